// A soft drop shadow along the right and bottom edges of one top-level window: two frameless,
// click-through tool windows owned by the form, each painted with a premultiplied ramp that fades
// away from the form, and kept beside it as it moves, resizes, shows and hides (X11).
#pragma once

#include "ui/controls/ole_colour.h"
#include "ui/controls/window_subclass.h"

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <cstdint>

class ShadowStrip;

class clsShadow : public SubclassHandler {
 public:
  static constexpr int kDefaultDepth = 7;
  static constexpr std::uint8_t kDefaultTransparency = 140;

  clsShadow();
  ~clsShadow() override;
  clsShadow(const clsShadow&) = delete;
  clsShadow& operator=(const clsShadow&) = delete;

  // Attaches the shadow to the form; false for a second form or when the form cannot be watched.
  bool Shadow(QWidget* form);

  OleColour Color() const { return colour_; }
  void SetColor(OleColour value);
  std::int32_t Depth() const { return depth_; }
  void SetDepth(std::int32_t value);
  std::uint8_t Transparency() const { return transparency_; }
  // Only the low 8 bits are kept: 300 is stored as 44.
  void SetTransparency(std::int32_t value);

  // The strips' pixels (alpha only matters; colours premultiplied), rows from the top.
  static QImage PaintShadowStrip(int w, int h, bool right_strip, QColor colour);
  // The same strip blended at the transparency over a plain backdrop, for a screen without a
  // compositing manager, where the strips cannot be translucent.
  static QImage BlendOverBackdrop(const QImage& strip, std::uint8_t transparency, QColor backdrop);
  bool Translucent() const { return translucent_; }
  // The strips' places for a form at (x, y) of cx x cy.
  static QRect RightStripRect(const QRect& form, int depth);
  static QRect BottomStripRect(const QRect& form, int depth);

  // For tests: the strips (null before Shadow) and how often each was painted.
  QWidget* RightStrip() const;
  QWidget* BottomStrip() const;
  int RightPaints() const { return right_paints_; }
  int BottomPaints() const { return bottom_paints_; }

  void OnSubclassMessage(bool before, bool& handled, QObject* window, QEvent* event,
                         std::int32_t& user_value) override;

 private:
  void CreateShadowWindows();
  void PaintShadows();
  QColor Backdrop() const;
  void PaintRight();
  void PaintBottom();
  void FollowOwnerPosition(bool shown, bool hidden);
  void SetShadowsVisible(bool visible, bool force);

  WindowSubclasser subclasser_{this};
  QPointer<QWidget> owner_;
  QPointer<ShadowStrip> right_;
  QPointer<ShadowStrip> bottom_;
  OleColour colour_ = 0;
  std::int32_t depth_ = kDefaultDepth;
  std::uint8_t transparency_ = kDefaultTransparency;
  bool attached_ = false;
  bool translucent_ = true;
  bool shadows_visible_ = false;
  QRect owner_pos_;
  int last_width_ = 0;
  int last_height_ = 0;
  int right_paints_ = 0;
  int bottom_paints_ = 0;
};

// The load step of a window with a shadow: a window whose shadow cannot be attached goes without
// one, and the log says so.
void AttachShadow(clsShadow& shadow, QWidget* form);
