// frmSplash, the splash window: a borderless, always-on-top picture with the start-up's status line,
// its percentage and a thin progress bar. Its timer starts the start-up routine 1100 ms after the
// window first shows; Escape asks running loaders to stop.
#pragma once

#include "engine/core/app_state.h"

#include <QDialog>
#include <QTimer>

#include <functional>

class QLabel;

class frmSplash : public QDialog {
  Q_OBJECT

 public:
  static constexpr QSize kSize{500, 300};
  static constexpr int kStartDelayMs = 1100;

  explicit frmSplash(AppState& state, QWidget* parent = nullptr);

  // What Timer1's one tick runs (the start-up routine).
  void SetStartup(std::function<void()> startup) { startup_ = std::move(startup); }
  // ShowPrograss (so spelled): the bar's fill and the percentage, drawn at once.
  void ShowPrograss(int percent);
  // The status line, drawn at once.
  void SetStatus(const QString& text);
  QString Status() const;
  QString Percentage() const;
  int BarFillWidth() const;
  QTimer& Timer1() { return timer_; }  // starts the start-up once shown

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  AppState& state_;
  QWidget* bar_ = nullptr;     // ProgressBar1
  QWidget* fill_ = nullptr;    // Shape1
  QLabel* percent_ = nullptr;  // Label1
  QLabel* status_ = nullptr;   // SkinLabel1
  QTimer timer_;               // Timer1, starts the start-up once shown
  std::function<void()> startup_;
};
