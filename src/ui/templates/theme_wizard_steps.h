// What the theme browser reaches beyond itself: the main window's shared download control and its
// caption, the pages before and after it in the new-work wizard (the category page, the photo
// chooser, the work settings) and the editor panel's template box. The shell implements it; tests
// put a double in its place.
#pragma once

#include <QString>

#include <cstdint>

class FileDownloader;

class ThemeWizardSteps {
 public:
  virtual ~ThemeWizardSteps() = default;
  // frmmain.FileDownloader1, the download control that the whole program shares.
  virtual FileDownloader& SharedDownloader() = 0;
  // frmmain.Tag, the main window's base caption, and writing the caption.
  virtual QString MainCaptionBase() const = 0;
  virtual void SetMainCaption(const QString& caption) = 0;
  // Shows the product category page (with the state it had) in the main window.
  virtual void ShowProductCategoryPage() = 0;
  // frmAlbumName.DefaultPage: the work settings' proposed page count.
  virtual void SetWorkSettingsDefaultPage(std::int16_t pages) = 0;
  // frmSelectPhoto in its wizard mode with LabelInfo1 set to the photo count text; shown in the main
  // window, or, when show is false, its next step run at once (a theme that needs no photos).
  virtual void ShowPhotoChooser(const QString& photo_count_text, bool show) = 0;
  // frmPicture.Combo10: adds the theme with its uwid as item data and selects it.
  virtual void AddTemplateComboEntry(const QString& caption, std::int32_t uwid) = 0;
};
