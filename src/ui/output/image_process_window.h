// The busy window (frmImageProcess): borderless and translucent over the colour dialog's preview, it
// runs one operation (the dialog's apply step) once per showing and closes; Escape asks the operation
// to stop at its next progress report.
#pragma once

#include "engine/layers/photo_corrections.h"

#include <QDialog>

#include <functional>

class Dunmorelle;

class frmImageProcess : public QDialog, public ProcessWindow {
  Q_OBJECT

 public:
  static constexpr int kAlpha = 180;  // the window's constant alpha, 255 opaque

  explicit frmImageProcess(QWidget* owner);

  // The operation of the showing; it reports through ModuleLayer::ShowProcessProgress with this window.
  void SetOperation(std::function<void(frmImageProcess&)> operation) { operation_ = std::move(operation); }
  // Places the window over a rectangle of the screen, inset by one pixel (15 twips) on every side.
  void PlaceOver(const QRect& screen_rect);

  bool StopProcess() const { return stop_process_; }
  bool Animating() const;
  QString Caption() const;

  // ProcessWindow
  bool IsActiveWindow() const override { return isActiveWindow(); }
  void ShowCaption(const QString& caption) override;
  bool StopRequested() const override { return stop_process_; }
  void LetEventsRun() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void reject() override;

 private:
  void RunOnce();

  Dunmorelle* indicator_;
  std::function<void(frmImageProcess&)> operation_;
  bool stop_process_ = false;
};
