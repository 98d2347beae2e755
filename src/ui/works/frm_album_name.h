// frmAlbumName, the work-settings step of the new-work wizard: a full-page step in the main window
// where the user names the new work, chooses its page count, the tray's sort order and the filling
// options, and creates it from the theme through the progress window's creation task. The previous
// button leads back to the photo chooser or the theme browser.
#pragma once

#include <QWidget>

#include <cstdint>

struct AppState;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class WorkShell;

class frmAlbumName : public QWidget {
  Q_OBJECT

 public:
  frmAlbumName(AppState& state, WorkShell& shell, QWidget* parent = nullptr);
  ~frmAlbumName() override;

  // Shows the settings that apply to the product type code and offers the page counts of the open
  // work.
  void InitAppearanceByProType(const QString& product_type);
  // The page count offered first (set by the theme browser).
  std::int16_t DefaultPage() const { return default_page_; }
  void SetDefaultPage(std::int16_t pages);

  // The sort order chosen for the tray (0 name, 1 date taken, 2 hue, 3 similarity).
  int SortOrder() const;
  // Creates the work.
  void Command1_Click();  // create
  // The previous step.
  void Command2_Click();  // previous

  QLineEdit* Text6() const { return name_; }
  QComboBox* Combo1() const { return pages_; }
  QComboBox* Combo4() const { return sort_; }
  QCheckBox* Check1() const { return orientation_; }
  QCheckBox* CheckAutoFill() const { return auto_fill_; }
  QCheckBox* Check2() const { return sort_after_import_; }
  QCheckBox* Check3() const { return colour_off_; }
  QPushButton* CreateButton() const { return create_; }
  QPushButton* PreviousButton() const { return previous_; }
  QLabel* LabelInfo() const { return summary_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FillPageCounts();
  void LayOut();

  AppState& state_;
  WorkShell& shell_;
  QString product_type_;
  std::int16_t default_page_ = 0;
  QWidget* container_;
  QWidget* title_strip_;
  QLabel* title_;
  QWidget* card_;
  QLabel* summary_;  // the product, the theme and the photos chosen
  QLabel* name_label_;
  QLineEdit* name_;
  QLabel* pages_label_;
  QComboBox* pages_;
  QLabel* sort_label_;
  QComboBox* sort_;
  QCheckBox* orientation_;
  QCheckBox* auto_fill_;
  QCheckBox* sort_after_import_;
  QCheckBox* colour_off_;
  QPushButton* create_;
  QPushButton* previous_;
};
