// What the photo chooser asks of the windows around it when it hands its choice on or is left: the
// new-work wizard's other steps, the progress window's photo tasks and the main window's caption.
// The main window implements it; tests use a double.
#pragma once

#include <QString>
#include <QStringList>

// The open work as the chooser's next step needs it.
struct ChooserWork {
  QString pro_type;
  QString pro_id;
  QString product_name;
};

class PhotoChooserSteps {
 public:
  virtual ~PhotoChooserSteps() = default;

  // The work-settings step for the open work's product type, shown in the page container with its
  // work-name box focused; the choice is in AppState::NewWorkPhotoList.
  virtual void ShowWorkSettings() = 0;
  // The way back of the wizard: the theme page, or for photo prints the product category page.
  virtual void ShowThemePage() = 0;
  virtual void ShowProductCategoryPage() = 0;
  // The main window's caption back to its base (its Tag).
  virtual void RestoreMainCaption() = 0;
  // Runs a photo task of the progress window ("COPYPICTURE" into the open work and its photo tray,
  // "COPYPRINTPICTURE" into the print list) over the chosen paths, and returns when it has ended. The
  // task copies the paths it is given, whatever the chooser's list shows at that moment.
  virtual void RunPhotoTask(const QString& task, const QStringList& paths) = 0;
  virtual ChooserWork CurrentWork() const = 0;
  // An information box over the main window.
  virtual void ShowInformation(const QString& text, const QString& title) = 0;
};
