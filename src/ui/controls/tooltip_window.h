// A self-drawn tooltip: armed for a target widget with a title, a text and an optional icon, it
// waits until the pointer rests on the target, then shows a frameless tip next to the cursor, a
// rectangle or a speech balloon with a pointer, filled solid, with a gradient or a tiled picture,
// blended over what the screen showed behind it, and removes it after KillTime ticks or when the
// pointer leaves. Ticks come every 16 ms, the pace at which the timings were set.
#pragma once

#include "ui/controls/ole_colour.h"
#include "ui/controls/window_subclass.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>

class TipWindow;

class TooltipWindow : public QObject, public SubclassHandler {
  Q_OBJECT

 public:
  static constexpr int kTickMilliseconds = 16;
  static constexpr int kPointerBand = 17;
  enum Style { kRectangle = 0, kBalloon = 1 };
  enum BackStyle { kSolid = 1, kHorizontalGradient = 2, kTiledPicture = 4 };
  enum Icon { kNoIcon = 0, kInfoIcon = 1, kWarningIcon = 2, kErrorIcon = 3 };

  explicit TooltipWindow(QObject* parent = nullptr);
  ~TooltipWindow() override;

  // Arms the tip for target. alpha is the tip's opacity in per cent (0-100).
  void ShowToolTip(QWidget* target, const QString& title, const QString& text, int icon, int alpha);
  void KillTip();
  // Shows the armed tip now, as the tick does once the pointer has rested (the gallery and tests).
  bool ShowNow() { return tip_shown_ = alive_ && ShowTipWindow(); }

  // Settings (kept across tips; only a tip's own state is reset when it goes).
  bool Alive() const { return alive_; }
  OleColour BackColor = SystemColourValue(kSysTooltipBack);
  int BackStyleValue = kSolid;
  int DelayTime = 100;
  QFont Font;
  OleColour GradientColorEnd = SystemColourValue(kSysDesktop);
  OleColour GradientColorStart = SystemColourValue(kSysTooltipBack);
  int IconSize = 16;
  int KillTime = 500;
  QImage Picture;
  bool Shadow = false;
  OleColour TextColor = SystemColourValue(kSysButtonText);
  int ToolTipStyle = kRectangle;

  // For tests: the tip window (null when none), its size and the balloon's shape.
  QWidget* TipWidget() const;
  QSize MeasuredSize() const { return {width_, height_}; }
  static QRegion BuildTipRegion(int w, int h, int dx, int dy, bool balloon);
  // Where the tip goes for a cursor on a screen: origin and pointer offsets.
  struct Placement {
    QPoint origin;
    int dx = 0;
    int dy = 0;
  };
  static Placement PlaceTipWindow(QPoint cursor, QSize tip, QSize screen, bool balloon);
  // The tip over the background at alpha per cent, per channel with halves to even.
  static QImage BlendOver(const QImage& tip, const QImage& background, int alpha);

  void OnSubclassMessage(bool before, bool& handled, QObject* window, QEvent* event,
                         std::int32_t& user_value) override;

 private:
  void MeasureTipText();
  bool StartTracking();
  bool ShowTipWindow();
  void RemoveTip();
  void Tick();
  QImage PaintTip(int w, int h, qreal ratio) const;
  bool PointerOnTarget() const;

  WindowSubclasser subclasser_{this};
  QTimer timer_;
  QPointer<QWidget> target_;
  QPointer<TipWindow> tip_;
  QString title_;
  QString text_;
  int icon_ = kNoIcon;
  int alpha_ = 100;
  int width_ = 0;
  int height_ = 0;
  int dx_ = 0;
  int dy_ = 0;
  QPoint cursor_;
  QPoint previous_cursor_;
  int counter_ = 0;
  bool tracking_ = false;
  bool tip_shown_ = false;
  bool alive_ = false;
};
