// frmTemplateView, the page on which the customer chooses a theme: the shop's themes for one product
// (or the cached list when the service does not answer) as thumbnails with their names, a large
// preview with the theme's page and photo counts, a caption filter for the products that have one,
// and the theme's pages as a preview. As a wizard step, Next sets the new work up from the theme;
// as a dialog from the editor, OK gives the open work the theme's templates. The list itself comes
// from engine/templates/theme_list.h, the rules from theme_rules.h; the preview builders are in
// theme_preview.cpp. Cancel unloads the page (deleteLater), so its holder keeps it by QPointer, and
// every wait here (the list's request, the download dialog, pending events) asks afterwards whether
// the page is still there; Cancel during the list's request ends the request.
#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <vector>

struct AppState;
class Dunmorelle;
class QComboBox;
class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QPushButton;
class ThemeWizardSteps;
class ThumbnailListModel;
class ThumbnailListView;
class WindowServices;

class frmTemplateView : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::int16_t kWizardMode = 0;
  static constexpr std::int16_t kDialogMode = 1;

  frmTemplateView(AppState& state, WindowServices& services, ThemeWizardSteps& steps,
                  QWidget* parent = nullptr);
  ~frmTemplateView() override;

  // Public variables of the page.
  QString FilterStr;            // a caption filter chosen once after the next list load
  std::int16_t PhotoCount = 0;  // photo count of the theme selected last

  void ShowFormType(std::int16_t mode);
  void LoadTemplateList(const QString& pType, const QString& PId, bool IsSelect);

  // Next and OK (also the list's double click by mode) and the preview button.
  void Command2_Click();  // next
  void Command3_Click();  // OK
  void Command1_Click();  // the theme's preview

  // The state the other steps read.
  std::int16_t FormMode() const { return form_mode_; }
  bool ListIsOnline() const { return list_is_online_; }
  QString ListProType() const { return list_pro_type_; }
  QString ListProID() const { return list_pro_id_; }
  int ThemeCount() const { return int(theme_nodes_.size()); }

  // The controls, for the shell and the tests.
  ThumbnailListView* ImageView() const { return image_view_; }
  ThumbnailListView* tptViewer() const { return tpt_viewer_; }
  QComboBox* ComboFilter() const { return combo_filter_; }
  QLabel* CountLab() const { return count_lab_; }
  QLabel* Label1() const { return label1_; }  // the theme's name and pages
  QLabel* LabelInfo(int index) const;
  QLabel* PreviewPicture() const { return preview_; }
  Dunmorelle* BusyIndicator() const { return busy_; }
  QPushButton* Command(int index) const;
  QPushButton* HideTpt() const { return hide_tpt_; }
  // The large preview once it has loaded (null until then), for the tests.
  bool PreviewShown() const { return preview_loaded_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void LayOut();
  void LayOutContainer();
  void ShowBusy(bool show, QWidget* over);
  void SelectTheme(int item);
  void LoadPreview(const QString& location, bool online);
  void ShowPreviewPicture();
  void FilterClicked();
  void HideThemePreview();
  void Previous();
  void Home();
  void Cancel();
  // The theme element of the list item (through its caption line 0), or a null node.
  pugi::xml_node ThemeOfItem(int item) const;
  // A path or address of a theme picture from the list, or empty when it is unsafe.
  QString PictureLocation(const QString& stored, bool online) const;
  // Asks the service to prepare the theme and fetches its templates (frmDownload's job).
  void DownloadThemeSet(const QString& request);
  QString Text(int number, const char* fallback) const;

  // The theme preview builders.
  void PreviewMiddlePicSpreads(const QString& address, const QString& request);
  void PreviewMiddlePics(const QString& address, const QString& request);
  void PreviewTemplateBlocks(const QString& uwid, bool as_jpeg);
  void StartPreview();
  void PreviewSucceeded();
  void PreviewFailed();
  void SetBusyCaption(int i, int n);
  QString PreviewFolder();
  QString TemporaryPicture(const QString& suffix);

  AppState& state_;
  WindowServices& services_;
  ThemeWizardSteps& steps_;

  QWidget* container_;    // PictureContainer
  QWidget* title_strip_;  // PictureTitle
  QLabel* title_;         // LabelInfo(4)
  QLabel* shape_label_;   // LabelInfo(0)
  QLabel* filter_label_;  // LabelInfo(1)
  QComboBox* combo_filter_;
  QLabel* count_lab_;
  ThumbnailListModel* image_model_;
  ThumbnailListView* image_view_;
  QWidget* preview_frame_;  // ImageEnX1's white box
  QLabel* preview_;         // ImageEnX1
  QWidget* picture1_;       // Picture1, the panel under the theme's name
  QLabel* label1_;          // Label1, the theme's name and pages
  Dunmorelle* busy_;        // dunmorelleFlash
  QWidget* preview_cover_;  // hides the browser while its preview pages are shown
  ThumbnailListModel* tpt_model_;
  ThumbnailListView* tpt_viewer_;
  QPushButton* hide_tpt_;
  QPushButton* previous_;        // Command4
  QPushButton* home_;            // Command6
  QPushButton* preview_button_;  // Command1
  QPushButton* next_;            // Command2
  QPushButton* ok_;              // Command3
  QPushButton* cancel_;          // Command5

  std::unique_ptr<pugi::xml_document> document_;
  std::vector<pugi::xml_node> theme_nodes_;
  bool list_is_online_ = false;
  QString list_pro_type_, list_pro_id_;
  std::int16_t form_mode_ = kWizardMode;
  bool loading_list_ = false;
  bool fetching_list_ = false;  // the list's request is on its way
  bool busy_with_step_ = false;
  bool busy_over_list_ = false;
  bool in_filter_ = false;
  QRect preview_area_;  // where the preview pages and their busy indicator stand

  QNetworkAccessManager* network_;
  QPointer<QNetworkReply> preview_reply_;
  QImage preview_image_;
  bool preview_loaded_ = false;
};
