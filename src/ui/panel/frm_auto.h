// frmAuto, the automatic-fill dialog of the main window's toolbar: fill the page being edited or
// every page with the tray's unused photos, after sorting the tray by the chosen order. Whether frames
// take photos of their own orientation is the program-wide AppState::FillFramesByOrientation, which
// the dialog shows and sets.
#pragma once

#include "ui/controls/cls_shadow.h"

#include <QDialog>

struct AppState;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

// What the dialog's start asks of the windows around it.
class AutoFillSteps {
 public:
  virtual ~AutoFillSteps() = default;
  // The tray sorted by an order of its sort box (0 name, 1 date taken, 2 hue, 3 similarity).
  virtual void SortTray(int order) = 0;
  // The page being edited into its page file, when a page is shown.
  virtual void SaveCurrentPage() = 0;
  // The empty photo frames of the page being edited filled.
  virtual void FillCurrentPage() = 0;
  // Every page filled by the AUTOFILL task in the progress window.
  virtual void FillAllPages() = 0;
};

class frmAuto : public QDialog {
  Q_OBJECT

 public:
  frmAuto(AppState& state, AutoFillSteps& steps, QWidget* owner);
  ~frmAuto() override;

  QRadioButton* Option1() const { return all_pages_; }
  QRadioButton* Option2() const { return this_page_; }
  QComboBox* Combo1() const { return order_; }
  QCheckBox* Check1() const { return by_orientation_; }
  QPushButton* Command4() const { return start_; }
  QPushButton* CommandExit() const { return cancel_; }

  void Command4_Click();  // start: fill the chosen pages

 private:
  AppState& state_;
  AutoFillSteps& steps_;
  QRadioButton* this_page_;
  QRadioButton* all_pages_;
  QComboBox* order_;
  QCheckBox* by_orientation_;
  QPushButton* start_;
  QPushButton* cancel_;
  clsShadow shadow_;
};
