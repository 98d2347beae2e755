// Small routines that many windows use: the pixel-density factor (Qt scales the windows itself), a
// window's translucency, and the balloon tip that stays while the pointer rests and goes when it moves.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <memory>

class QWidget;
class TooltipWindow;

// The screen's twips per pixel rounded half to even, divided by 15: 1 at 96 dpi, 0.8 at 120 dpi.
double DpiScaleFactor(double twips_per_pixel);

// The name the windows call at load. Qt's own high-DPI scaling already sizes every control and font
// for the screen, so nothing is scaled a second time here.
void ScaleFormForDpi(QWidget* window, bool scale_window);

// Kept for the start-up steps: the styled controls need no registration.
bool InitXpStyle();

// The window's opacity as alpha 0 to 255; no window or an alpha outside that range changes nothing.
void SetFormAlpha(QWidget* window, int alpha);

// The balloon tip, one for the whole program. It never blocks: Show returns at once and the tip goes
// when the pointer moves away from where it rested.
class BalloonTip : public QObject {
  Q_OBJECT

 public:
  enum Icon { kNoIcon = 0, kInformation = 1, kWarning = 2, kError = 3 };

  BalloonTip();
  ~BalloonTip() override;

  // Shows the tip over the window at the pointer; nothing when the pointer rests where a tip was last
  // shown. An empty text only removes a tip.
  void ShowBalloonTip(QWidget* window, const QString& text, const QString& title, Icon icon);
  void HideBalloonTip();
  bool Shown() const { return shown_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::unique_ptr<TooltipWindow> tip_;
  QPoint rest_{-1, -1};
  bool shown_ = false;
};
