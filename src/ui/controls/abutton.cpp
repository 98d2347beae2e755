/*
 * Paints a push button in one of fourteen looks and turns mouse events into hover, press, click
 * and check-box behaviour. PaintFace renders the face, caption and picture into the retained image
 * surface_, and paintEvent just copies that image to the screen. The looks read derived data, not
 * the properties themselves: DeriveSchemeColors fills colours_, LayoutCaption places the caption
 * and then the picture, so these must run after a property changes and before PaintFace.
 * last_state_ lets a setter repaint the button as it stands, while drawing_enabled_, set on show
 * or Refresh and cleared on hide or DisableRefresh, holds painting back.
 */
#include "ui/controls/abutton.h"

#include "engine/core/numbers.h"
#include "ui/controls/stored_properties.h"

#include <QBuffer>
#include <QEvent>
#include <QFontMetrics>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// The colour shifts of the derived shades.
constexpr int kShadowShift = -64;
constexpr int kLightShift = 31;
constexpr int kHighlightShift = 47;
constexpr int kDarkShadowShift = -192;
constexpr int kAccentShift = -128;
constexpr int kRaisedShift = 48;
constexpr int kAccentWashLevel = 176;
constexpr int kReliefShift = 40;
// Opacities of the picture, in per cent.
constexpr int kOpacityAway = 90;
constexpr int kOpacityFull = 100;
constexpr int kOpacityDisabled = 20;
constexpr int kOpacityDisabledSoft = 80;
// The faint copy that the Office XP look leaves one pixel down and right of the picture while the
// mouse is over the button.
constexpr int kOpacityGhost = 30;
// Mouse buttons and modifiers as the events carry them.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kMiddleButton = 4;
constexpr int kPointerDefault = 0;
constexpr int kPointerArrow = 1;
constexpr int kPointerCustom = 99;
enum PictureKind { kPictureUp, kPictureDown, kPictureDisabled };
constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

// An OleColour keeps red in its lowest byte and blue in its third, the reverse of the usual RGB
// notation: 0xFF0000 is pure blue here. Values that meet Qt pixels therefore go through FromBgr or
// ToOleColour.
int Red(OleColour c) { return int(c & 0xFF); }
int Green(OleColour c) { return int((c >> 8) & 0xFF); }
int Blue(OleColour c) { return int((c >> 16) & 0xFF); }
// Each channel must already lie in 0 to 255. Nothing is masked here, so a larger value would spill
// into the next channel.
OleColour Bgr(int r, int g, int b) { return OleColour(r) | OleColour(g) << 8 | OleColour(b) << 16; }

// Takes a set of held buttons as well as a single one, so the result may be a sum: left and right
// together give 3. Buttons other than these three give 0.
int ButtonBits(Qt::MouseButtons buttons) {
  return (buttons & Qt::LeftButton ? kLeftButton : 0) | (buttons & Qt::RightButton ? kRightButton : 0) |
         (buttons & Qt::MiddleButton ? kMiddleButton : 0);
}
int ButtonBit(Qt::MouseButton button) { return ButtonBits(Qt::MouseButtons(button)); }
// Shift counts 1, Control 2 and Alt 4, so Control with Shift gives 3.
int ShiftBits(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
         (modifiers & Qt::AltModifier ? 4 : 0);
}

// A null image gives an empty array, which ReadProperties turns back into a null image, so "no
// picture" survives a write and a read. PNG keeps the alpha channel.
QByteArray ImageBytes(const QImage& image) {
  QByteArray bytes;
  if (image.isNull()) return bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}
}  // namespace

// The drawing primitives of the looks, in client pixels, over the retained surface. Lines leave out
// their end point, rectangles run from (x, y) over w x h.
class AButton::Painter {
 public:
  // The QPainter is active on the surface for the whole life of this object. PaintFace therefore
  // keeps it in an inner block, so that painting has ended before the colours are put back and the
  // surface is shown.
  Painter(AButton& button, QImage& surface) : button_(button), painter_(&surface) {}
  QPainter& Raw() { return painter_; }
  QColor C(OleColour value) const { return button_.Resolve(value); }
  void Box(int x, int y, int w, int h, OleColour colour, bool outline_only) {
    // On small buttons the looks ask for sizes such as w - 4 that drop to zero or below; those are
    // simply not drawn.
    if (w <= 0 || h <= 0) return;
    const QColor c = C(colour);
    if (!outline_only) {
      painter_.fillRect(QRect(x, y, w, h), c);
      return;
    }
    painter_.fillRect(QRect(x, y, w, 1), c);
    painter_.fillRect(QRect(x, y + h - 1, w, 1), c);
    painter_.fillRect(QRect(x, y, 1, h), c);
    painter_.fillRect(QRect(x + w - 1, y, 1, h), c);
  }
  // With the end point left out, segments can be chained without painting the joint twice. It
  // holds in both directions: from x 5 to x 2 the pixels 5, 4 and 3 are filled.
  void Segment(int x1, int y1, int x2, int y2, OleColour colour) {
    const QColor c = C(colour);
    if (y1 == y2) {
      if (x2 > x1) painter_.fillRect(QRect(x1, y1, x2 - x1, 1), c);
      if (x2 < x1) painter_.fillRect(QRect(x2 + 1, y1, x1 - x2, 1), c);
      return;
    }
    if (x1 == x2) {
      if (y2 > y1) painter_.fillRect(QRect(x1, y1, 1, y2 - y1), c);
      if (y2 < y1) painter_.fillRect(QRect(x1, y2 + 1, 1, y1 - y2), c);
      return;
    }
    // A slanted line pixel by pixel, its end point left out.
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    // Bresenham's walk with dy kept negative, so one error term serves both axes and a step may
    // move along either or both. From (1, 2) to (2, 0), dx is 1, dy is -2 and error starts at -1;
    // the pixels painted are (1, 2) and (2, 1).
    while (x1 != x2 || y1 != y2) {
      painter_.fillRect(QRect(x1, y1, 1, 1), c);
      const int e2 = 2 * error;
      if (e2 >= dy) error += dy, x1 += sx;
      if (e2 <= dx) error += dx, y1 += sy;
    }
  }
  void Dot(int x, int y, OleColour colour) { painter_.fillRect(QRect(x, y, 1, 1), C(colour)); }
  // The four pixels one in from the corners.
  void Corners(OleColour colour) {
    const int w = button_.width_, h = button_.height_;
    Dot(1, 1, colour), Dot(1, h - 2, colour), Dot(w - 2, 1, colour), Dot(w - 2, h - 2, colour);
  }
  void Oval(int x, int y, int w, int h, OleColour border, OleColour fill) {
    // Saved and restored so that the antialiasing and the wide pen do not reach the one-pixel
    // lines and texts drawn afterwards.
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setPen(QPen(C(border), 2));
    painter_.setBrush(C(fill));
    // The 2-pixel pen is centred on the outline, so the ellipse is inset by 1 on each side to keep
    // its whole border within w x h.
    painter_.drawEllipse(QRectF(x + 1, y + 1, w - 2, h - 2));
    painter_.restore();
  }
  // Two polylines along the edge: c1 left and top, c2 right and bottom; inside them c3 and c4.
  void Bevel(OleColour c1, OleColour c2, OleColour c3, OleColour c4, int offset, bool outer_only = false) {
    // Offset 0 puts the outer line on the edge of the button; -1 moves it one pixel in, leaving
    // room for a frame. At a width of 75, offset 0 runs from x 0 to 74 and offset -1 from x 1 to
    // 73.
    const int a = std::abs(offset);
    const int r = button_.width_ - 1 + offset;
    const int b = button_.height_ - 1 + offset;
    Segment(a, b, a, a, c1);
    Segment(a, a, r, a, c1);
    Segment(r, a, r, b, c2);
    // Ending at a - 1 makes the line include x = a, so the bottom left corner pixel ends up in c2,
    // painted over the c1 that the first segment put there.
    Segment(r, b, a - 1, b, c2);
    if (outer_only) return;
    Segment(a + 1, b - 1, a + 1, a + 1, c3);
    Segment(a + 1, a + 1, r - 1, a + 1, c3);
    Segment(r - 1, a + 1, r - 1, b - 1, c4);
    Segment(r - 1, b - 1, a, b - 1, c4);
  }
  void Text(const QRect& rect, const QColor& colour, const QString& text) {
    painter_.setPen(colour);
    painter_.drawText(rect, kCaptionFlags, text);
  }

 private:
  AButton& button_;
  QPainter painter_;
};

AButton::AButton(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // Hovering is found in mouseMoveEvent from moves with no button held, and Qt sends those only
  // with tracking on.
  setMouseTracking(true);
  setAttribute(Qt::WA_Hover, false);
  DeriveSchemeColors();
}

AButton::~AButton() { drawing_enabled_ = false; }

QColor AButton::Resolve(OleColour value) const { return ResolveColour(value, palette()); }

// Shifts each channel by the amount. With blue_proportional, blue moves by its own share, blue *
// amount / 192: a shift of 48 raises a blue of 192 by 48 but a blue of 96 by only 24. Expects
// plain channel values, so a system colour must be resolved first.
OleColour AButton::OffsetColor(OleColour colour, int amount, bool soft_bevel, bool blue_proportional) {
  if (soft_bevel) amount /= 2;  // truncates toward zero
  int r = Red(colour) + amount;
  int g = Green(colour) + amount;
  int b = blue_proportional ? Blue(colour) + (Blue(colour) * amount) / 192 : Blue(colour) + amount;
  // A shift can leave the range only on the side it moves toward, so one bound is checked for each
  // sign.
  if (amount > 0) r = std::min(r, 255), g = std::min(g, 255), b = std::min(b, 255);
  if (amount < 0) r = std::max(r, 0), g = std::max(g, 0), b = std::max(b, 0);
  return Bgr(r, g, b);
}

// The level is what a channel of 0 becomes, and 255 stays 255; the values between are squeezed
// into that span. At level 176 a channel of 128 gives 176 + 79 * 128 / 255 = 215. A lower level
// keeps more of the colour.
OleColour AButton::MixTowardWhite(OleColour colour, int level) {
  const auto mix = [level](int c) { return std::min(255, level + (255 - level) * c / 255); };
  return Bgr(mix(Red(colour)), mix(Green(colour)), mix(Blue(colour)));
}

// Finds the letter after the mnemonic mark, in lower case: "&Open" gives o. A doubled ampersand is
// a literal one and is stepped over, so "Save && &Close" gives c. A caption without a mark, or
// with it as the last character, gives a null QChar.
QChar AButton::AccessKey(const QString& caption) {
  if (caption.size() < 2) return QChar();
  const qsizetype p = caption.indexOf('&');
  if (p < 0 || p == caption.size() - 1) return QChar();
  if (caption[p + 1] != '&') return caption[p + 1].toLower();
  const qsizetype q = caption.indexOf('&', p + 2);
  if (q < 0 || q == caption.size() - 1 || caption[q + 1] == '&') return QChar();
  return caption[q + 1].toLower();
}

void AButton::DeriveSchemeColors() {
  const QPalette& pal = palette();
  const auto system = [](SystemColour n) { return SystemColourValue(n); };
  // Resolves a value that may name a system colour into plain channels, which the shifting and
  // mixing need. The text colours can stay unresolved, since they are resolved when they are
  // drawn.
  const auto plain = [&pal](OleColour c) { return ToOleColour(ResolveColour(c, pal)); };
  const auto offset = [this](OleColour c, int n) { return OffsetColor(c, n, soft_bevel_); };
  Colours c;
  switch (colour_scheme_) {
    case kSchemeCustom:
      c.face = plain(back_colour_);
      c.text = fore_colour_;
      c.hover_text = fore_over_;
      c.shadow = offset(c.face, kShadowShift);
      c.light = offset(c.face, kLightShift);
      c.highlight = offset(c.face, kHighlightShift);
      c.dark_shadow = offset(c.face, kDarkShadowShift);
      c.accent = offset(c.face, kAccentShift);
      // In the custom scheme the wash is the face itself. As PaintFace swaps in the over colour
      // while hovering, the Office XP look then fills its hovered face with that over colour.
      c.accent_wash = c.face;
      break;
    case kSchemeForced:
      c = {0xC0C0C0, 0xDFDFDF, 0xFFFFFF, 0x808080, 0, 0, 0, 0x800000, 0xD1ADAD};
      break;
    case kSchemeContainer: {
      // A button without a parent falls back on its own palette.
      const QPalette parent_palette = parentWidget() ? parentWidget()->palette() : pal;
      c.face = ToOleColour(parent_palette.color(QPalette::Window));
      c.text = c.hover_text = ToOleColour(parent_palette.color(QPalette::WindowText));
      c.shadow = offset(c.face, kShadowShift);
      c.light = offset(c.face, kLightShift);
      c.highlight = offset(c.face, kHighlightShift);
      c.dark_shadow = offset(c.face, kDarkShadowShift);
      c.accent = plain(system(kSysHighlight));
      c.accent_wash = MixTowardWhite(c.accent, kAccentWashLevel);
      break;
    }
    // A scheme number that matches no case is treated as the system scheme.
    default:
      c.face = plain(system(kSysButtonFace));
      c.text = c.hover_text = system(kSysButtonText);
      c.shadow = plain(system(kSysButtonShadow));
      c.light = plain(system(kSysLight));
      c.highlight = plain(system(kSysButtonHighlight));
      c.dark_shadow = plain(system(kSysDarkShadow));
      c.accent = plain(system(kSysHighlight));
      c.accent_wash = MixTowardWhite(c.accent, kAccentWashLevel);
      break;
  }
  c.mask = plain(mask_colour_);
  // Depends on the look as well as on the face, because the XP look lifts blue in proportion. A
  // change of button_type_ therefore needs the colours derived again.
  c.raised = OffsetColor(c.face, kRaisedShift, soft_bevel_, button_type_ == kLookXp);
  colours_ = c;
}

// Caches the size that both layout methods and the over picture use, so it must run after picture_
// changes and before the picture is placed.
void AButton::MeasurePicture() {
  picture_w_ = picture_.Width();
  picture_h_ = picture_.Height();
}

// Picks the area the picture leaves free, measures the wrapped caption in it, then centres caption
// and picture together. Positions 0 to 3 put the picture left, right, above and below; 4 puts the
// caption over it. Example for position 0 with a 100 x 30 button, a 16-wide picture and a 40 x 14
// caption: left starts at 17, dx is (100 - 57) / 2 = 21, so the caption sits at x 38 and the
// picture at 18, with gap 4.
void AButton::LayoutCaption() {
  const int w = width_, h = height_, pw = picture_w_, ph = picture_h_;
  // A position outside 0 to 4 starts from the present rectangle and keeps its corner. Width and
  // height are added by hand because QRect::right() and bottom() are one less than the edge meant
  // here.
  int left = caption_rect_.left(), top = caption_rect_.top();
  int right = left + caption_rect_.width(), bottom = top + caption_rect_.height();
  switch (picture_position_) {
    case 0:
      left = pw + 1, top = 1, right = w - 2, bottom = h - 2;
      break;
    case 1:
      left = 1, top = 1, right = w - pw - 2, bottom = h - 2;
      break;
    case 2:
      left = 1, top = ph + 1, right = w - 2, bottom = h - 2;
      break;
    case 3:
      left = 1, top = 1, right = w - 2, bottom = h - ph - 2;
      break;
    case 4:
      left = 1, top = 1, right = w - 2, bottom = h - 2;
      break;
    default:
      break;
  }
  // The great height lets the text wrap over as many lines as it needs, so only the width limits
  // it. The width is held at 0 when the picture is wider than the button.
  const QRect measured = QFontMetrics(font()).boundingRect(
      QRect(left, top, std::max(0, right - left), 100000), Qt::TextWordWrap | Qt::TextShowMnemonic, caption_);
  right = left + (caption_.isEmpty() ? 0 : measured.width());
  bottom = top + (caption_.isEmpty() ? 0 : measured.height());
  int dx = 0, dy = 0;
  if (picture_position_ == 1) {
    // The picture and its gap of 4 are taken off before halving, since they stand right of the
    // caption. In a width of 100 with a 16-wide picture and a 40-wide caption, dx is (100 - 41 -
    // 16 - 4) / 2 = 19: the caption covers 20 to 59, the picture starts at 64, and 20 pixels stay
    // free at each end.
    dx = (w - right - pw - 4) / 2, dy = (h - bottom) / 2;
  } else if (picture_position_ == 3) {
    dx = (w - right) / 2, dy = (h - bottom - ph - 4) / 2;
  } else if (picture_position_ >= 0 && picture_position_ <= 4) {
    dx = (w - right) / 2, dy = (h - bottom) / 2;
  }
  caption_rect_ = QRect(left + dx, top + dy, right - left, bottom - top);
  // One pixel down and right, for the pressed caption and also for the light copy that engraves a
  // disabled one.
  pressed_caption_rect_ = caption_rect_.translated(1, 1);
  // Must come last, as the picture is placed from the finished caption_rect_.
  PlacePicture();
}

// Puts the picture beside the caption with a gap of 4 pixels, or above or below it with a gap of
// 2. A caption of nothing but spaces counts as none, and then, as in position 4, the picture is
// centred on the button.
void AButton::PlacePicture() {
  const int w = width_, h = height_, pw = picture_w_, ph = picture_h_;
  if (!caption_.trimmed().isEmpty() && picture_position_ != 4) {
    switch (picture_position_) {
      case 0:
        picture_x_ = caption_rect_.left() - pw - 4, picture_y_ = (h - ph) / 2;
        break;
      case 1:
        picture_x_ = caption_rect_.left() + caption_rect_.width() + 4, picture_y_ = (h - ph) / 2;
        break;
      case 2:
        picture_x_ = (w - pw) / 2, picture_y_ = caption_rect_.top() - ph - 2;
        break;
      case 3:
        picture_x_ = (w - pw) / 2, picture_y_ = caption_rect_.top() + caption_rect_.height() + 2;
        break;
      default:
        break;
    }
    return;
  }
  picture_x_ = (w - pw) / 2;
  picture_y_ = (h - ph) / 2;
}

void AButton::PaintFace(int state, bool forced) {
  // A checked check-box button is drawn down whatever state was asked for. The change comes before
  // the comparison below, so last_state_ holds the state as drawn.
  if (check_box_ && value_) state = kStateDown;
  if (!drawing_enabled_ || height_ == 0 || width_ == 0) return;
  // Lets the mouse handlers ask for a state on every move without redrawing. Only caption and
  // state are compared, so after a change of colour, size, font or hovering the caller must pass
  // forced.
  if (!forced && caption_ == last_caption_ && state == last_state_) return;
  last_state_ = state;
  last_caption_ = caption_;
  const qreal ratio = devicePixelRatioF();
  // The surface is sized in device pixels and rounded up, so no edge is lost at a fractional
  // scale: a width of 75 at ratio 1.5 needs 112.5 and gets 113.
  const QSize pixels(int(std::ceil(width_ * ratio)), int(std::ceil(height_ * ratio)));
  if (surface_.size() != pixels) surface_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
  // With the ratio set, the looks go on drawing in logical pixels. A newly made QImage starts at
  // 1, so this follows the allocation.
  surface_.setDevicePixelRatio(ratio);
  surface_.fill(Qt::transparent);
  const bool swap = hovering_ && colour_scheme_ == kSchemeCustom;
  const OleColour kept = back_colour_;
  // Over a custom-coloured button the over colour stands in for the back colour during one paint,
  // and every shade is derived from it, so that bevels and relief match the hovered face.
  if (swap) {
    back_colour_ = back_over_;
    DeriveSchemeColors();
  }
  {
    Painter p(*this, surface_);
    p.Raw().setFont(font());
    p.Box(0, 0, width_, height_, colours_.face, false);
    // A disabled button is painted as state -1, while last_state_ keeps the state that was asked
    // for.
    PaintLook(p, enabled_ ? state : -1);
  }
  if (swap) {
    // The property must get its own value back, or the getter and WriteProperties would see the
    // over colour. The shades are derived again because later paints use colours_ without deriving
    // them.
    back_colour_ = kept;
    DeriveSchemeColors();
  }
  update();
}

// Each look paints its face and caption for the state; the picture goes on top of every look alike.
void AButton::PaintLook(Painter& p, int state) {
  using LookPainter = void (AButton::*)(Painter&, const LookState&);
  // By look number, from kLookWin95 (1) to kLookKde (14).
  static constexpr std::array<LookPainter, 14> kLookPainters = {
      &AButton::PaintWin95Look,       &AButton::PaintWindowsLook,
      &AButton::PaintXpLook,          &AButton::PaintMacLook,
      &AButton::PaintJavaLook,        &AButton::PaintNetscapeLook,
      &AButton::PaintSimpleFlatLook,  &AButton::PaintFlatPictureLook,
      &AButton::PaintOfficeXpLook,    &AButton::PaintTransparentPictureLook,
      &AButton::PaintTransparentLook, &AButton::PaintFlatHighlightLook,
      &AButton::PaintOvalLook,        &AButton::PaintKdeLook,
  };
  // hot_style doubles as the caption style of a button that is up: 0 for the normal text colour, 1
  // for the hover colour.
  const LookState s{state == kStateUp, state == kStateDown, state == -1, hovering_ ? 1 : 0};
  if (!s.up && !s.down && !s.disabled) return;
  // The table is indexed by look number less one, so its order must follow the look numbers. A
  // number outside the range paints just the plain face and the picture.
  if (button_type_ >= kLookWin95 && button_type_ <= kLookKde)
    (this->*kLookPainters[std::size_t(button_type_ - kLookWin95)])(p, s);
  PaintPicture(p, s.disabled ? kPictureDisabled : s.down ? kPictureDown : kPictureUp);
}

OleColour AButton::Shade(OleColour colour, int amount) const {
  return OffsetColor(colour, amount, soft_bevel_);
}
OleColour AButton::ShadeBlue(OleColour colour, int amount) const {
  return OffsetColor(colour, amount, soft_bevel_, true);
}

void AButton::PaintWin95Look(Painter& p, const LookState& s) {
  const Colours& c = colours_;
  // The caption goes down before the bevel and the frame, so a text too long for the button is
  // covered at the edges.
  PaintCaption(p, s.disabled ? 3 : s.down ? 2 : s.hot_style);
  if (s.down) {
    // The same pair outside and inside makes a bevel two pixels thick, and offset -1 leaves the
    // outermost pixel to the dark frame. Pressing only swaps light and shadow.
    p.Bevel(c.shadow, c.highlight, c.shadow, c.highlight, -1);
  } else {
    p.Bevel(c.highlight, c.shadow, c.highlight, c.shadow, -1);
  }
  p.Box(0, 0, width_, height_, c.dark_shadow, true);
}

void AButton::PaintWindowsLook(Painter& p, const LookState& s) {
  const Colours& c = colours_;
  const int w = width_, h = height_;
  const bool as_default = show_focus_rect_ && display_as_default_;
  if (s.up) {
    PaintCaption(p, s.hot_style);
    // A default button gets a dark frame on its edge, so its bevel moves in by one pixel to make
    // room.
    if (as_default) {
      p.Bevel(c.highlight, c.dark_shadow, c.light, c.shadow, -1);
      p.Box(0, 0, w, h, c.dark_shadow, true);
    } else {
      p.Bevel(c.highlight, c.dark_shadow, c.light, c.shadow, 0);
    }
  } else if (s.down) {
    PaintCaption(p, 2);
    if (as_default) {
      p.Box(0, 0, w, h, c.dark_shadow, true);
      p.Box(1, 1, w - 2, h - 2, c.shadow, true);
    } else {
      p.Bevel(c.dark_shadow, c.highlight, c.shadow, c.light, 0);
    }
  } else {
    PaintCaption(p, 3);
    p.Bevel(c.highlight, c.dark_shadow, c.light, c.shadow, 0);
  }
}

void AButton::PaintXpLook(Painter& p, const LookState& s) {
  const int w = width_, h = height_;
  const OleColour r = colours_.raised;
  if (s.disabled) {
    p.Box(0, 0, w, h, ShadeBlue(r, -24), false);
    PaintCaption(p, 5);
    p.Box(0, 0, w, h, ShadeBlue(r, -84), true);
    p.Corners(ShadeBlue(r, -72));
    return;
  }
  // Shading: one line per row, darker toward the bottom (or from the bottom when pressed).
  const OleColour base = s.down ? ShadeBlue(r, -32) : r;
  // The darkening reaches 25 at the last row whatever the height. With h = 50 the step is 0.5, and
  // row 25 gives 12.5, rounded to the even 12, so that row is shifted by -12. A soft bevel halves
  // the shift once more.
  const float step = 25.0f / float(h);
  for (int i = 1; i <= h; ++i) {
    const int n = -int(RoundHalfEven(double(step * float(i))));
    // Up, the rows run from 1, and row 0 is covered by the frame later. Pressed, they run from h -
    // 1 up to 0, so the darkest row is at the top.
    const int y = s.down ? h - i : i;
    p.Segment(0, y, w, y, ShadeBlue(base, n));
  }
  PaintCaption(p, s.down ? 2 : s.hot_style);
  p.Box(0, 0, w, h, 0x733C00, true);
  p.Corners(0x7B4D10);
  if (s.down) {
    const OleColour pb = ShadeBlue(r, -32);
    p.Segment(2, h - 2, w - 2, h - 2, ShadeBlue(pb, 16));
    p.Segment(1, h - 3, w - 2, h - 3, ShadeBlue(pb, 10));
    p.Segment(w - 2, 2, w - 2, h - 2, ShadeBlue(pb, 5));
    p.Segment(w - 3, 3, w - 3, h - 3, r);
    p.Segment(2, 1, w - 2, 1, ShadeBlue(pb, -32));
    p.Segment(1, 2, w - 2, 2, ShadeBlue(pb, -24));
    p.Segment(1, 2, 1, h - 2, ShadeBlue(pb, -32));
    p.Segment(2, 2, 2, h - 2, ShadeBlue(pb, -22));
  } else if (hovering_ || (show_focus_rect_ && display_as_default_)) {
    static constexpr OleColour kHot[5] = {0x31B2FF, 0x0096E7, 0xCEF3FF, 0x8CDBFF, 0x6BCBFF};
    static constexpr OleColour kDefault[5] = {0xE7AE8C, 0xEF826B, 0xFFE7CE, 0xF7D7BD, 0xF0D1B5};
    // Both tables use the same slots: inner frame, bottom line, first and second top line, and the
    // two side lines. Hovering wins over the default mark. The lines partly overlap, so their
    // order matters.
    const OleColour* k = hovering_ ? kHot : kDefault;
    p.Box(1, 2, w - 2, h - 4, k[0], true);
    p.Segment(2, h - 2, w - 2, h - 2, k[1]);
    p.Segment(2, 1, w - 2, 1, k[2]);
    p.Segment(1, 2, w - 1, 2, k[3]);
    p.Segment(2, 3, 2, h - 3, k[4]);
    p.Segment(w - 3, 3, w - 3, h - 3, k[4]);
  } else {
    p.Segment(2, h - 2, w - 2, h - 2, ShadeBlue(r, -48));
    p.Segment(1, h - 3, w - 2, h - 3, ShadeBlue(r, -32));
    p.Segment(w - 2, 2, w - 2, h - 2, ShadeBlue(r, -36));
    p.Segment(w - 3, 3, w - 3, h - 3, ShadeBlue(r, -24));
    p.Segment(2, 1, w - 2, 1, ShadeBlue(r, 16));
    p.Segment(1, 2, w - 2, 2, ShadeBlue(r, 10));
    p.Segment(1, 2, 1, h - 2, ShadeBlue(r, -5));
    p.Segment(2, 3, 2, h - 3, ShadeBlue(r, -10));
  }
}

void AButton::PaintMacLook(Painter& p, const LookState& s) {
  const Colours& c = colours_;
  const int w = width_, h = height_;
  // Up and disabled share one drawing and differ only in the caption style.
  if (!s.down) {
    p.Box(1, 1, w - 2, h - 2, c.light, false);
    PaintCaption(p, s.disabled ? 3 : s.hot_style);
    p.Box(0, 0, w, h, c.dark_shadow, true);
    p.Corners(c.dark_shadow);
    p.Segment(1, 2, 2, 0, c.face);
    p.Segment(3, 2, w - 3, 2, c.highlight);
    p.Segment(2, 2, 2, h - 3, c.highlight);
    p.Dot(3, 3, c.highlight);
    p.Segment(w - 3, 1, w - 3, h - 3, c.face);
    p.Segment(1, h - 3, w - 3, h - 3, c.face);
    p.Dot(w - 4, h - 4, c.face);
    p.Segment(w - 2, 2, w - 2, h - 2, c.shadow);
    p.Segment(2, h - 2, w - 2, h - 2, c.shadow);
    p.Dot(w - 3, h - 3, c.shadow);
    return;
  }
  const OleColour s16 = Shade(c.shadow, -16), s32 = Shade(c.shadow, -32), s64 = Shade(c.shadow, -64);
  p.Box(1, 1, w - 2, h - 2, s16, false);
  // The pressed caption's relief is shaded from the pressed face.
  const OleColour raised = colours_.raised;
  colours_.raised = s16;
  PaintCaption(p, 2);
  // colours_ outlives this paint, so the pressed shade must not stay in it.
  colours_.raised = raised;
  p.Box(0, 0, w, h, c.dark_shadow, true);
  p.Box(1, 1, w - 2, h - 2, s64, true);
  p.Box(2, 2, w - 4, h - 4, s32, true);
  p.Dot(2, 2, s64);
  p.Dot(3, 3, s32);
  p.Corners(c.dark_shadow);
  p.Segment(w - 3, 1, w - 3, h - 3, c.shadow);
  p.Segment(1, h - 3, w - 2, h - 3, c.shadow);
  p.Dot(w - 4, h - 4, c.shadow);
  p.Segment(w - 2, 3, w - 2, h - 2, s16);
  p.Segment(3, h - 2, w - 2, h - 2, s16);
  // A diagonal of two pixels, (w - 2, h - 3) and (w - 3, h - 2), which rounds the inner bottom
  // right corner; the end point is not painted.
  p.Segment(w - 2, h - 3, w - 4, h - 1, s32);
  p.Dot(2, h - 2, s32);
  p.Dot(w - 2, 2, s32);
}

void AButton::PaintJavaLook(Painter& p, const LookState& s) {
  const Colours& c = colours_;
  const int w = width_, h = height_;
  if (s.up) {
    p.Box(1, 1, w - 1, h - 1, Shade(c.face, 12), false);
    PaintCaption(p, s.hot_style);
    p.Box(1, 1, w - 1, h - 1, c.highlight, true);
    // Drawn after the light frame, which lies one pixel further down and right, so the dark one
    // wins where they cross. The light one stays visible inside the top and left edges and outside
    // the bottom and right ones.
    p.Box(0, 0, w - 1, h - 1, Shade(c.shadow, -26), true);
    p.Dot(1, h - 2, Shade(c.shadow, 26));
    p.Dot(w - 2, 1, Shade(c.shadow, 26));
  } else if (s.down) {
    p.Box(1, 1, w - 2, h - 2, Shade(c.shadow, 16), false);
    p.Box(0, 0, w - 1, h - 1, Shade(c.shadow, -26), true);
    p.Segment(w - 1, 1, w - 1, h, c.highlight);
    p.Segment(1, h - 1, w - 1, h - 1, c.highlight);
    // In this look a pressed caption does not move, so it is drawn here directly and not through
    // style 2, which shifts it by a pixel. PaintPicture keeps the over picture in place for the
    // same reason.
    p.Text(caption_rect_, Resolve(c.hover_text), caption_);
  } else {
    PaintCaption(p, 4);
    p.Box(0, 0, w, h, c.shadow, true);
  }
}

void AButton::PaintNetscapeLook(Painter& p, const LookState& s) {
  const Colours& c = colours_;
  PaintCaption(p, s.disabled ? 4 : s.down ? 2 : s.hot_style);
  if (s.down) {
    p.Bevel(c.shadow, Shade(c.light, 8), c.shadow, Shade(c.light, 8), 0);
  } else {
    p.Bevel(Shade(c.light, 8), c.shadow, Shade(c.light, 8), c.shadow, 0);
  }
}

void AButton::PaintSimpleFlatLook(Painter& p, const LookState& s) {
  const Colours& c = colours_;
  PaintCaption(p, s.disabled ? 3 : s.down ? 2 : s.hot_style);
  if (s.down) {
    // With outer_only set, the two inner colours are never drawn, so the zeros stand for nothing.
    p.Bevel(c.shadow, c.highlight, 0, 0, 0, true);
  } else {
    p.Bevel(c.highlight, c.shadow, 0, 0, 0, true);
  }
}

void AButton::PaintFlatPictureLook(Painter& p, const LookState& s) {
  const Colours& c = colours_;
  const int w = width_, h = height_;
  PaintCaption(p, s.disabled ? 3 : s.down ? 2 : s.hot_style);
  if (s.down && check_box_) {
    // The sunken line of a pressed or checked check-box button.
    p.Segment(0, h - 1, 0, 0, c.shadow);
    p.Segment(0, 0, w - 1, 0, c.shadow);
    p.Segment(w - 1, 0, w - 1, h - 1, c.highlight);
    // The end at -1 is left out, so the line reaches x = 0.
    p.Segment(w - 1, h - 1, -1, h - 1, c.highlight);
  }
}

void AButton::PaintOfficeXpLook(Painter& p, const LookState& s) {
  const Colours& c = colours_;
  const int w = width_, h = height_;
  if (s.up && !hovering_) {
    // The ramp begins with the second gradient colour at the left or top. Direction 0 paints
    // nothing and leaves the face that PaintFace has already filled.
    PaintGradientFill(p, 0, 0, w, h, grad_colour2_, grad_colour1_, gradient_dir_);
    PaintCaption(p, 0);
  } else if (s.up) {
    p.Box(1, 1, w, h, c.accent_wash, false);
    PaintCaption(p, 1);
    p.Box(0, 0, w, h, c.accent, true);
  } else if (s.down) {
    // A checked button with the mouse elsewhere keeps the plain face and shows its state by the
    // accent frame alone. Under the mouse it takes a deeper tone than the hover wash, as level 128
    // mixes in less white than 176.
    if (hovering_) {
      p.Box(0, 0, w, h,
            colour_scheme_ == kSchemeCustom ? Shade(c.accent_wash, -32) : MixTowardWhite(c.accent, 128),
            false);
    }
    PaintCaption(p, 2);
    p.Box(0, 0, w, h, c.accent, true);
  } else {
    PaintCaption(p, 4);
  }
}

// The picture alone, on nothing.
void AButton::PaintTransparentPictureLook(Painter&, const LookState&) {}

void AButton::PaintTransparentLook(Painter& p, const LookState& s) {
  // Covers the face colour with the captured picture of what lies behind the button. Until one has
  // been captured, the face colour shows.
  if (!underlay_.isNull()) p.Raw().drawImage(QRect(0, 0, width_, height_), underlay_);
  PaintCaption(p, s.disabled ? 3 : s.down ? 2 : s.hot_style);
}

void AButton::PaintFlatHighlightLook(Painter& p, const LookState& s) {
  const Colours& c = colours_;
  if (s.up) {
    PaintCaption(p, s.hot_style);
    if (hovering_) p.Bevel(c.highlight, c.dark_shadow, c.light, c.shadow, 0);
  } else if (s.down) {
    PaintCaption(p, 2);
    p.Bevel(c.dark_shadow, c.highlight, c.shadow, c.light, 0);
  } else {
    PaintCaption(p, 3);
  }
}

void AButton::PaintOvalLook(Painter& p, const LookState& s) {
  const Colours& c = colours_;
  const int w = width_, h = height_;
  if (s.up) {
    // When the mouse is away, the border has the colour of the face and so cannot be seen.
    p.Oval(0, 0, w, h, hovering_ ? c.shadow : c.face, c.face);
    PaintCaption(p, s.hot_style);
  } else if (s.down) {
    p.Oval(0, 0, w, h, c.dark_shadow, Shade(c.face, -32));
    PaintCaption(p, 2);
  } else {
    PaintCaption(p, 3);
  }
}

void AButton::PaintKdeLook(Painter& p, const LookState& s) {
  const Colours& c = colours_;
  const int w = width_, h = height_;
  const auto shading = [&]() {
    // Darkens the highlight colour by up to 58 toward the bottom, spread over the height. Row 0 is
    // not touched here, since frame() covers it.
    const float step = 58.0f / float(h);
    for (int i = 1; i <= h; ++i)
      p.Segment(0, i, w, i, Shade(c.highlight, -int(RoundHalfEven(double(step * float(i))))));
  };
  const auto frame = [&]() {
    p.Box(0, 0, w, h, Shade(c.shadow, -50), true);
    p.Box(1, 1, w - 2, h - 2, Shade(c.face, -9), true);
    p.Box(2, 2, w - 4, 2, c.highlight, false);
    p.Box(2, 4, 2, h - 6, c.highlight, false);
  };
  if (s.up) {
    if (hovering_) {
      p.Box(0, 0, w, h, c.light, false);
    } else {
      shading();
    }
    // The default button's caption is bold.
    QFont bold = font();
    // The caption is bold for a default button even when the button's font is not. The plain font
    // is set again right after it.
    bold.setBold(font().bold() || display_as_default_);
    p.Raw().setFont(bold);
    PaintCaption(p, s.hot_style);
    p.Raw().setFont(font());
    frame();
  } else if (s.down) {
    p.Box(1, 1, w, h, Shade(c.face, -9), false);
    p.Box(0, 0, w, h, Shade(c.shadow, -48), true);
    p.Segment(2, h - 2, w - 2, h - 2, c.highlight);
    p.Segment(w - 2, 2, w - 2, h - 1, c.highlight);
    PaintCaption(p, 7);
  } else {
    shading();
    frame();
    PaintCaption(p, 6);
  }
}

// Draws copies of the caption one pixel off, under the text that follows. Effect 1 puts a light
// copy up and left and a dark one down and right, so the text looks raised; effect 2 swaps them,
// so it looks engraved; other positive values give just the dark copy down and right.
void AButton::PaintCaptionRelief(Painter& p) {
  int base = colours_.face;
  // The relief has to be shaded from the colour that lies under the caption, and these looks paint
  // their faces from the raised shade.
  if (button_type_ == kLookXp || button_type_ == kLookMac || button_type_ == kLookKde) base = colours_.raised;
  if (button_type_ == kLookOfficeXp && hovering_ && colour_scheme_ != kSchemeCustom)
    base = colours_.accent_wash;
  const OleColour lighter = OffsetColor(base, kReliefShift, soft_bevel_);
  const OleColour darker = OffsetColor(base, -kReliefShift, soft_bevel_);
  const QRect rect = last_caption_style_ == 2 ? pressed_caption_rect_ : caption_rect_;
  p.Text(rect.translated(1, 1), Resolve(special_effect_ == 2 ? lighter : darker), caption_);
  if (special_effect_ == 1 || special_effect_ == 2)
    p.Text(rect.translated(-1, -1), Resolve(special_effect_ == 2 ? darker : lighter), caption_);
}

void AButton::PaintCaption(Painter& p, int style) {
  // Stored before anything is drawn: the relief reads it to choose the shifted rectangle, and
  // PaintPicture uses it to repeat the caption over the picture.
  last_caption_style_ = style;
  if (caption_.isEmpty()) return;
  // Styles from 3 up belong to disabled buttons and the pressed KDE look, which bring their own
  // shading.
  if (style <= 2 && special_effect_ > 0) PaintCaptionRelief(p);
  const Colours& c = colours_;
  const auto draw = [&](const QRect& rect, OleColour colour) {
    last_text_colour_ = Resolve(colour);
    p.Text(rect, last_text_colour_, caption_);
  };
  switch (style) {
    case 0:
      draw(caption_rect_, c.text);
      break;
    case 1:
      draw(caption_rect_, c.hover_text);
      break;
    case 2:
      draw(pressed_caption_rect_, button_type_ == kLookMac ? c.light : c.hover_text);
      break;
    case 3:
      // The light copy goes first and the shadow-coloured text over it, one pixel up and left,
      // which makes the caption look engraved. In the other order the light copy would cover the
      // text.
      draw(pressed_caption_rect_, c.highlight);
      draw(caption_rect_, c.shadow);
      break;
    case 4:
      draw(caption_rect_, c.shadow);
      break;
    case 5:
      draw(caption_rect_, OffsetColor(c.raised, -104, soft_bevel_, true));
      break;
    case 6:
      draw(pressed_caption_rect_, c.highlight);
      draw(caption_rect_, c.face);
      break;
    case 7:
      draw(pressed_caption_rect_, OffsetColor(c.shadow, -50, soft_bevel_));
      draw(caption_rect_, c.highlight);
      break;
    default:
      p.Text(caption_rect_, last_text_colour_, caption_);
      break;
  }
}

// Works from the position that PlacePicture left. The picture is slightly faded until the mouse is
// over it, moves by a pixel when pressed, and is mostly transparent when disabled, less so in the
// looks counted as soft.
void AButton::PaintPicture(Painter& p, int kind) {
  const int x = picture_x_, y = picture_y_;
  if (kind == kPictureUp) {
    if (!hovering_) {
      picture_.Render(&p.Raw(), x, y, kOpacityAway);
    } else if (button_type_ == kLookOfficeXp) {
      // The faint copy must be drawn first, so that the full picture, lifted by a pixel, lies over
      // it like an object over its shadow.
      picture_.Render(&p.Raw(), x + 1, y + 1, kOpacityGhost);
      picture_.Render(&p.Raw(), x - 1, y - 1, kOpacityFull);
    } else {
      picture_.Render(&p.Raw(), x, y, kOpacityFull);
    }
  } else if (kind == kPictureDown) {
    // The over picture replaces the normal one only while the button is down, and never in the
    // Office XP look. It is cut to the normal picture's size.
    if (picture_over_.isNull() || button_type_ == kLookOfficeXp) {
      picture_.Render(&p.Raw(), x + 1, y + 1, kOpacityFull);
    } else {
      const int at = button_type_ == kLookJava ? 0 : 1;
      BlitMaskedPicture(p, x + at, y + at, picture_w_, picture_h_, picture_over_, colours_.mask, -1, false,
                        false, false);
    }
  } else {
    const bool soft = button_type_ == kLookXp || button_type_ == kLookJava || button_type_ == kLookNetscape ||
                      button_type_ == kLookOfficeXp;
    picture_.Render(&p.Raw(), x + 1, y + 1, soft ? kOpacityDisabledSoft : kOpacityDisabled);
  }
  // A caption over the picture is drawn once more on top of it.
  if (picture_position_ == 4) PaintCaption(p, last_caption_style_);
}

// Copies a picture pixel by pixel, leaving out those in the mask colour. A negative solid keeps
// the picture's own colours, made grey or blended if asked; otherwise each remaining pixel becomes
// the solid colour, which gives a silhouette.
void AButton::BlitMaskedPicture(Painter& p, int x, int y, int w, int h, const QImage& picture,
                                OleColour mask_value, int solid, bool dark_only, bool grey, bool blend) {
  // A size of 0 draws nothing, while a negative one stands for the picture's own size.
  if (w == 0 || h == 0 || picture.isNull()) return;
  if (w < 0) w = picture.width();
  if (h < 0) h = picture.height();
  // An icon with alpha is first laid on the mask colour, as the masked copy compares colours only.
  QImage source(w, h, QImage::Format_RGB32);
  source.fill(FromBgr(mask_colour_));
  {
    QPainter onto(&source);
    onto.drawImage(0, 0, picture);
  }
  // What is already painted under the picture, for blending. The surface counts in device pixels,
  // so the area is scaled up for the copy and the copy is brought back to w x h.
  const QImage under =
      surface_
          .copy(QRect(QPoint(x, y) * surface_.devicePixelRatio(), QSize(w, h) * surface_.devicePixelRatio()))
          .scaled(w, h)
          .convertToFormat(QImage::Format_RGB32);
  QImage out(w, h, QImage::Format_ARGB32);
  out.fill(Qt::transparent);
  const QRgb mask = FromBgr(mask_value).rgb();
  const QColor solid_colour = Resolve(OleColour(solid));
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      const QRgb pixel = source.pixel(i, j) | 0xFF000000u;
      // Both sides carry full alpha, so the comparison depends on the colour alone. The skipped
      // pixel stays transparent in the result.
      if (use_mask_colour_ && pixel == mask) continue;
      QRgb result = pixel;
      if (solid < 0) {
        if (grey) {
          // A brightness-weighted grey in which the red share is rounded on its own first: pure
          // red gives 76.5, which becomes the even 76.
          const int level = int(
              RoundHalfEven(0.59 * qGreen(pixel) + RoundHalfEven(0.3 * qRed(pixel)) + 0.11 * qBlue(pixel)));
          result = qRgb(level, level, level);
        } else if (blend) {
          const QRgb back = under.pixel(i, j);
          // Two parts picture to one part background: 210 over 60 gives (420 + 60) / 3 = 160.
          result = qRgb((2 * qRed(pixel) + qRed(back)) / 3, (2 * qGreen(pixel) + qGreen(back)) / 3,
                        (2 * qBlue(pixel) + qBlue(back)) / 3);
        }
      } else {
        // Leaves out the lighter pixels, those whose channels average above 128: a grey of 128
        // sums to 384 and is still drawn.
        if (dark_only && qRed(pixel) + qGreen(pixel) + qBlue(pixel) > 384) continue;
        result = solid_colour.rgb();
      }
      out.setPixel(i, j, result | 0xFF000000u);
    }
  }
  p.Raw().drawImage(QPoint(x, y), out);
}

void AButton::PaintPictureRelief(Painter& p, const QImage& picture, int offset) {
  if (special_effect_ <= 0 || button_type_ == kLookXp || picture.isNull()) return;
  const OleColour base =
      offset == -1 && colour_scheme_ != kSchemeCustom ? colours_.accent_wash : colours_.face;
  const OleColour lighter = OffsetColor(base, kReliefShift, soft_bevel_);
  const OleColour darker = OffsetColor(base, -kReliefShift, soft_bevel_);
  const int x = picture_x_ + offset, y = picture_y_ + offset;
  BlitMaskedPicture(p, x + 1, y + 1, picture.width(), picture.height(), picture, colours_.mask,
                    int(special_effect_ == 2 ? lighter : darker), false, false, false);
  if (special_effect_ == 1 || special_effect_ == 2)
    BlitMaskedPicture(p, x - 1, y - 1, picture.width(), picture.height(), picture, colours_.mask,
                      int(special_effect_ == 2 ? darker : lighter), false, false, false);
}

void AButton::PaintGradientFill(Painter& p, int x, int y, int w, int h, OleColour first, OleColour second,
                                int direction) {
  if (direction == 0) return;
  // The ramp is computed on channels, so colours that name a system colour have to be resolved
  // first.
  first = ToOleColour(Resolve(first));
  second = ToOleColour(Resolve(second));
  if (direction == 2) {
    // Directions 2 and 4 run to the second colour in the middle and back again, as two ramps with
    // their colours exchanged.
    FillRamp(p, x, y, int(RoundHalfEven(w / 2.0)), h, first, second, 1);
    FillRamp(p, int(RoundHalfEven(w / 2.0 + x - 1)), y, int(RoundHalfEven(w / 2.0)), h, second, first, 1);
  } else if (direction == 4) {
    FillRamp(p, x, y, w, int(RoundHalfEven(h / 2.0)), first, second, 3);
    // Starts one row early, so the two halves share the middle row, which has the second colour in
    // both. With y = 0 and h = 30 the first half covers rows 0 to 14 and the other, 16 rows high,
    // rows 14 to 29.
    FillRamp(p, x, int(RoundHalfEven(h / 2.0 + y - 1)), w, int(RoundHalfEven(h / 2.0 + 1)), second, first, 3);
  } else {
    FillRamp(p, x, y, w, h, first, second, direction);
  }
}

// Gives n + 1 colours with both ends included: a channel going from 0 to 100 with n = 4 takes 0,
// 25, 50, 75 and 100. For n = 0 there is no span to divide by, so the single entry is the middle
// of the two colours.
QList<OleColour> AButton::RampColours(OleColour first, OleColour second, int n) {
  QList<OleColour> ramp;
  if (n == 0) {
    ramp.append(Bgr(Red(first) / 2 + Red(second) / 2, Green(first) / 2 + Green(second) / 2,
                    Blue(first) / 2 + Blue(second) / 2));
    return ramp;
  }
  for (int i = 0; i <= n; ++i) {
    const auto channel = [i, n](int a, int b) { return a + (b - a) * i / n; };
    ramp.append(Bgr(channel(Red(first), Red(second)), channel(Green(first), Green(second)),
                    channel(Blue(first), Blue(second))));
  }
  return ramp;
}

void AButton::FillRamp(Painter& p, int x, int y, int w, int h, OleColour first, OleColour second,
                       int direction) {
  if (w < 1 || h < 1) return;
  // The highest entry that a pixel can ask for. On a diagonal it belongs to the far corner: in a 4
  // x 3 block j + r reaches 3 + 2 = 5, which is w + h - 2.
  const int n = direction == 1 ? w - 1 : direction == 3 ? h - 1 : w + h - 2;
  const QList<OleColour> ramp = RampColours(first, second, n);
  QImage block(w, h, QImage::Format_RGB32);
  block.fill(Qt::black);
  for (int r = 0; r < h; ++r) {
    for (int j = 0; j < w; ++j) {
      int entry = -1;
      if (direction == 1) entry = j;
      if (direction == 3) entry = r;
      if (direction == 5) entry = j + r;
      // Counts the rows from the bottom, so this diagonal starts in the lower left corner;
      // direction 5 starts in the upper left.
      if (direction == 6) entry = j + (h - 1 - r);
      if (entry >= 0) block.setPixel(j, r, FromBgr(ramp[std::min<int>(entry, int(ramp.size()) - 1)]).rgb());
    }
  }
  p.Raw().drawImage(QPoint(x, y), block);
}

void AButton::CaptureUnderlay() {
  QWidget* parent = parentWidget();
  // capturing_ keeps a capture from starting inside another, as rendering the parent can come back
  // to this control. Without a parent or a size the former underlay stays.
  if (parent == nullptr || capturing_ || width_ <= 0 || height_ <= 0) return;
  capturing_ = true;
  QPixmap background(size() * devicePixelRatioF());
  background.setDevicePixelRatio(devicePixelRatioF());
  background.fill(Qt::transparent);
  // While capturing, this control paints nothing, so the parent's own drawing shows through.
  parent->render(&background, QPoint(), QRegion(geometry()),
                 QWidget::DrawWindowBackground | QWidget::DrawChildren);
  underlay_ = background.toImage();
  capturing_ = false;
}

// Cuts out of the widget the corner pixels that the look leaves unpainted, so what lies behind
// shows there. It depends on size and look, so it has to run again when either changes.
void AButton::ApplyRegion() {
  const int w = width_, h = height_;
  if (w <= 0 || h <= 0) return;
  QRegion region(0, 0, w, h);
  const auto cut = [&region](int x, int y, int cw, int ch) { region -= QRegion(x, y, cw, ch); };
  switch (button_type_) {
    case kLookWin95:
    case kLookKde:
      cut(0, 0, 1, 1), cut(w - 1, 0, 1, 1), cut(0, h - 1, 1, 1), cut(w - 1, h - 1, 1, 1);
      break;
    case kLookXp:
    case kLookMac:
      for (const QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)}) {
        // The steps point inward from each corner, so three pixels in an L are cut: at the top
        // right (w - 1, 0), (w - 2, 0) and (w - 1, 1).
        const int dx = corner.x() == 0 ? 1 : -1, dy = corner.y() == 0 ? 1 : -1;
        cut(corner.x(), corner.y(), 1, 1), cut(corner.x() + dx, corner.y(), 1, 1),
            cut(corner.x(), corner.y() + dy, 1, 1);
      }
      break;
    case kLookJava:
      // The two corners that neither of this look's shifted frames covers.
      cut(0, h - 1, 1, 1), cut(w - 1, 0, 1, 1);
      break;
    case kLookOval:
      region = QRegion(0, 0, w, h, QRegion::Ellipse);
      break;
    default:
      // Drops the mask that an earlier look may have set.
      clearMask();
      return;
  }
  setMask(region);
}

void AButton::ApplyAccessKey() {
  delete access_key_;
  const QChar key = AccessKey(caption_);
  if (key.isNull()) return;
  access_key_ = new QShortcut(QKeySequence(QStringLiteral("Alt+") + key), this);
  // The shortcut moves the focus to the button and does not emit Click.
  connect(access_key_, &QShortcut::activated, this, [this] { setFocus(Qt::ShortcutFocusReason); });
}

void AButton::ApplyPointer() {
  // A custom icon goes before the hand. Pointer numbers without a case here leave the cursor to
  // the parent widget.
  if (mouse_pointer_ == kPointerCustom && !mouse_icon_.isNull()) {
    setCursor(QCursor(QPixmap::fromImage(mouse_icon_)));
  } else if (mouse_pointer_ == kPointerCustom && hand_pointer_) {
    setCursor(Qt::PointingHandCursor);
  } else if (mouse_pointer_ == kPointerArrow) {
    setCursor(Qt::ArrowCursor);
  } else {
    unsetCursor();
  }
}

bool AButton::PointerInside(QPointF position) const {
  // A child over the control counts as outside.
  return rect().contains(position.toPoint()) && childAt(position.toPoint()) == nullptr;
}

void AButton::Refresh() {
  // The capture comes first, because the repaint at the end draws the underlay.
  if (button_type_ == kLookTransparent) CaptureUnderlay();
  DeriveSchemeColors();
  LayoutCaption();
  drawing_enabled_ = true;
  PaintFace(last_state_, true);
}

// Setters called from here on still update colours and layout but paint nothing; Refresh then
// shows all their changes in one paint.
void AButton::DisableRefresh() { drawing_enabled_ = false; }

void AButton::SetDisplayAsDefault(bool is_default) {
  display_as_default_ = is_default;
  PaintFace(last_state_, true);
}

void AButton::paintEvent(QPaintEvent*) {
  if (capturing_) return;
  // Makes the image on first use, and again when the window moves to a screen with another pixel
  // ratio. If drawing is off there may be no image, and then nothing is drawn.
  if (surface_.isNull() || surface_.devicePixelRatio() != devicePixelRatioF()) PaintFace(kStateUp, true);
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), surface_);
}

void AButton::resizeEvent(QResizeEvent*) {
  if (capturing_) return;
  // The looks, the layout and the mask work from these stored sizes, so they are updated before
  // anything else.
  width_ = width();
  height_ = height();
  LayoutCaption();
  ApplyRegion();
  if (height_ != 0) PaintFace(kStateUp, true);
}

void AButton::showEvent(QShowEvent*) {
  if (button_type_ == kLookTransparent) CaptureUnderlay();
  // Has to be set before PaintFace, which returns at once while drawing is off. The colours are
  // derived again as well, since the palette may differ from when they were last computed.
  drawing_enabled_ = true;
  DeriveSchemeColors();
  PaintFace(kStateUp, true);
}

void AButton::hideEvent(QHideEvent*) { drawing_enabled_ = false; }

void AButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange ||
      event->type() == QEvent::ParentChange) {
    DeriveSchemeColors();
    // A new font changes the size of the caption. The setters for single font attributes rely on
    // this: they just call setFont, and the event does the layout and the painting.
    if (event->type() == QEvent::FontChange) LayoutCaption();
    PaintFace(last_state_, true);
  }
  QWidget::changeEvent(event);
}

void AButton::Pressed(int button, int shift, QPointF position) {
  // Remembered for the release, which makes a click only after a left press, and for the double
  // click.
  last_button_ = button;
  // The right button is reported but does not push the button in.
  if (button != kRightButton) PaintFace(kStateDown, false);
  emit MouseDown(button, shift, float(position.x()), float(position.y()));
}

void AButton::mousePressEvent(QMouseEvent* event) {
  after_double_click_ = false;
  Pressed(ButtonBit(event->button()), ShiftBits(event->modifiers()), event->position());
}

void AButton::mouseMoveEvent(QMouseEvent* event) {
  const int button = ButtonBits(event->buttons());
  emit MouseMove(button, ShiftBits(event->modifiers()), float(event->position().x()),
                 float(event->position().y()));
  // Moves with the right or middle button held, or with several at once, are reported by the
  // signal but change nothing on the face.
  if (button > kLeftButton) return;
  if (!PointerInside(event->position())) {
    // Dragging off the button lets it come up; coming back with the left button still held pushes
    // it in again below.
    PaintFace(kStateUp, false);
    return;
  }
  if (button == 0 && !hovering_) {
    hovering_ = true;
    PaintFace(kStateUp, true);
    emit MouseOver();
  } else if (button == kLeftButton) {
    // Set just for this paint, so the pressed face gets the hover colours. Cleared right after, so
    // that the first move once the button is released counts as entering and emits MouseOver.
    hovering_ = true;
    PaintFace(kStateDown, false);
    hovering_ = false;
  }
}

void AButton::mouseReleaseEvent(QMouseEvent* event) {
  const int button = ButtonBit(event->button());
  emit MouseUp(button, ShiftBits(event->modifiers()), float(event->position().x()),
               float(event->position().y()));
  if (button != kRightButton) PaintFace(kStateUp, true);
  update();
  // The click that follows a press and release over the control; a double click makes one only.
  const bool click = rect().contains(event->position().toPoint()) && !after_double_click_;
  after_double_click_ = false;
  // A click needs the release inside the button, a left press before it and the button enabled.
  // Those are tested after MouseUp has been emitted and the face has come up.
  if (!click || last_button_ != kLeftButton || !enabled_) return;
  // Flipped before the repaint and before Click, so the face and whoever handles the signal see
  // the new value.
  if (check_box_) value_ = !value_;
  PaintFace(kStateUp, true);
  emit Click();
}

void AButton::mouseDoubleClickEvent(QMouseEvent* event) {
  if (ButtonBit(event->button()) != kLeftButton || last_button_ != kLeftButton) return;
  // Qt sends press, release, double click, release. The first release has already clicked, so this
  // flag keeps the second from clicking again; that release clears it.
  after_double_click_ = true;
  Pressed(kLeftButton, 0, QPointF(0, 0));
}

void AButton::leaveEvent(QEvent*) {
  if (!hovering_) return;
  hovering_ = false;
  PaintFace(kStateUp, true);
  emit MouseOut();
}

// Properties.

void AButton::SetAutoRedraw(bool value) {
  auto_redraw_ = value;
  Notify();
}
// The order shared by most of the setters: store, derive, paint, notify. Painting before deriving
// would show the old colour, as the looks read colours_ and not the property.
void AButton::SetBackColor(OleColour value) {
  back_colour_ = value;
  DeriveSchemeColors();
  PaintFace(last_state_, true);
  Notify();
}
void AButton::SetBackOver(OleColour value) {
  back_over_ = value;
  DeriveSchemeColors();
  PaintFace(last_state_, true);
  Notify();
}
void AButton::SetButtonType(int value) {
  button_type_ = value;
  // Needed at once only when the button may paint; otherwise showEvent or Refresh makes the
  // capture.
  if (value == kLookTransparent && drawing_enabled_) CaptureUnderlay();
  DeriveSchemeColors();
  width_ = width();
  height_ = height();
  LayoutCaption();
  ApplyRegion();
  if (height_ != 0) PaintFace(kStateUp, true);
  Notify();
}
void AButton::SetCaption(const QString& value) {
  caption_ = value;
  ApplyAccessKey();
  LayoutCaption();
  PaintFace(kStateUp, true);
  Notify();
}
void AButton::SetCheckBoxBehaviour(bool value) {
  check_box_ = value;
  PaintFace(last_state_, true);
  Notify();
}
void AButton::SetColorScheme(int value) {
  colour_scheme_ = value;
  DeriveSchemeColors();
  PaintFace(kStateUp, true);
  Notify();
}
void AButton::SetEnabled(bool value) {
  // Set before painting, because PaintFace chooses the disabled drawing from this field and not
  // from the widget's own state.
  enabled_ = value;
  PaintFace(kStateUp, true);
  QWidget::setEnabled(value);
  Notify();
}
void AButton::SetButtonFont(const QFont& font) {
  setFont(font);
  LayoutCaption();
  PaintFace(kStateUp, true);
  Notify();
}
void AButton::SetFontBold(bool value) {
  QFont f = font();
  f.setBold(value);
  setFont(f);
}
void AButton::SetFontItalic(bool value) {
  QFont f = font();
  f.setItalic(value);
  setFont(f);
}
void AButton::SetFontUnderline(bool value) {
  QFont f = font();
  f.setUnderline(value);
  setFont(f);
}
void AButton::SetFontName(const QString& name) {
  QFont f = font();
  f.setFamily(name);
  setFont(f);
}
// Halves go to the even number, so 8.5 gives 8. A font sized in pixels has no point size, and Qt
// reports -1 for it.
int AButton::FontSize() const { return int(RoundHalfEven(font().pointSizeF())); }
void AButton::SetFontSize(int points) {
  QFont f = font();
  // QFont accepts only sizes above 0; other values leave the size as it is.
  if (points > 0) f.setPointSize(points);
  setFont(f);
}
void AButton::SetForeColor(OleColour value) {
  fore_colour_ = value;
  DeriveSchemeColors();
  PaintFace(last_state_, true);
  Notify();
}
void AButton::SetForeOver(OleColour value) {
  fore_over_ = value;
  DeriveSchemeColors();
  PaintFace(last_state_, true);
  Notify();
}
void AButton::SetGradColor1(OleColour value) {
  grad_colour1_ = value;
  PaintFace(last_state_, true);
  Notify();
}
void AButton::SetGradColor2(OleColour value) {
  grad_colour2_ = value;
  PaintFace(last_state_, true);
  Notify();
}
void AButton::SetGradientDir(int value) {
  gradient_dir_ = value;
  PaintFace(last_state_, true);
  Notify();
}
void AButton::SetHandPointer(bool value) {
  hand_pointer_ = value;
  if (value) {
    // The icon is dropped because ApplyPointer would prefer it to the hand. Turning the hand off
    // drops it too and leaves the arrow.
    mouse_icon_ = QImage();
    mouse_pointer_ = kPointerCustom;
  } else {
    mouse_icon_ = QImage();
    mouse_pointer_ = kPointerArrow;
  }
  ApplyPointer();
  Notify();
}
QByteArray AButton::Imagen() const {
  QByteArray bytes;
  picture_.SaveToStream(bytes);
  return bytes;
}
void AButton::SetImagen(const QByteArray& bytes) {
  // Bytes that do not decode leave no picture; an empty array leaves the picture as it is.
  if (bytes.isEmpty()) return;
  picture_.LoadPicture_Stream(bytes);
  update();
  // The new size has to be known before the picture is placed, and the place before the face is
  // painted.
  MeasurePicture();
  PlacePicture();
  PaintFace(last_state_, true);
  Notify();
}
void AButton::SetMaskColor(OleColour value) {
  mask_colour_ = value;
  DeriveSchemeColors();
  PaintFace(last_state_, true);
  Notify();
}
void AButton::SetMousePointer(int value) {
  mouse_pointer_ = value;
  ApplyPointer();
  Notify();
}
void AButton::SetMouseIcon(const QImage& icon) {
  mouse_icon_ = icon;
  ApplyPointer();
  Notify();
}
void AButton::SetPictureNormal(const QImage& picture) {
  picture_normal_ = picture;
  MeasurePicture();
  LayoutCaption();
  PaintFace(last_state_, true);
  Notify();
}
void AButton::SetPictureOver(const QImage& picture) {
  picture_over_ = picture;
  if (hovering_) PaintFace(last_state_, true);
  Notify();
}
void AButton::SetPicturePosition(int value) {
  picture_position_ = value;
  Notify();
  LayoutCaption();
  PaintFace(last_state_, true);
}
void AButton::SetShowFocusRect(bool value) {
  show_focus_rect_ = value;
  PaintFace(last_state_, true);
  Notify();
}
void AButton::SetSoftBevel(bool value) {
  soft_bevel_ = value;
  DeriveSchemeColors();
  PaintFace(last_state_, true);
  Notify();
}
void AButton::SetSpecialEffect(int value) {
  special_effect_ = value;
  PaintFace(last_state_, true);
  Notify();
}
void AButton::SetUseGreyscale(bool value) {
  use_greyscale_ = value;
  if (!picture_normal_.isNull()) PaintFace(last_state_, true);
  Notify();
}
void AButton::SetUseMaskColor(bool value) {
  use_mask_colour_ = value;
  if (!picture_normal_.isNull()) PaintFace(last_state_, true);
  Notify();
}
void AButton::SetValue(bool value) {
  value_ = value;
  // Asks for up and not for last_state_: a checked button has left the down state there, and
  // repeating it would keep the button pushed in after unchecking. PaintFace turns up into down by
  // itself when the value is set.
  if (check_box_) PaintFace(kStateUp, true);
  Notify();
}

void AButton::ReadProperties(const StoredProperties& s) {
  // Each key in turn; one that cannot be read keeps the field as it is.
  const auto integer = [&s](const char* key, int fallback, int& field) {
    if (auto v = s.ReadInt(key, fallback)) field = *v;
  };
  const auto colour = [&s](const char* key, OleColour fallback, OleColour& field) {
    if (auto v = s.ReadInt(key, std::int32_t(fallback))) field = OleColour(*v);
  };
  const auto flag = [&s](const char* key, bool fallback, bool& field) {
    if (auto v = s.ReadBool(key, fallback)) field = *v;
  };
  const auto picture = [&s](const char* key, QImage& field) {
    // Empty bytes, which is also the default for an absent key, clear the picture.
    if (auto v = s.ReadBytes(key, {})) field = v->isEmpty() ? QImage() : QImage::fromData(*v);
  };
  integer("BTYPE", 2, button_type_);
  if (auto v = s.ReadText("TX", "")) caption_ = *v;
  flag("ENAB", true, enabled_);
  if (auto v = s.ReadFont("FONT", font())) setFont(*v);
  integer("COLTYPE", kSchemeSystem, colour_scheme_);
  flag("FOCUSR", true, show_focus_rect_);
  colour("BCOL", SystemColourValue(kSysButtonFace), back_colour_);
  // The default is the back colour read just above, so without a colour of its own the hovered
  // button keeps its face. The order of the two reads matters; FCOL and FCOLO below work the same
  // way.
  colour("BCOLO", back_colour_, back_over_);
  colour("FCOL", SystemColourValue(kSysButtonText), fore_colour_);
  colour("FCOLO", fore_colour_, fore_over_);
  colour("MCOL", kDefaultMaskColour, mask_colour_);
  integer("MPTR", kPointerDefault, mouse_pointer_);
  picture("MICON", mouse_icon_);
  picture("PICN", picture_normal_);
  picture("PICH", picture_over_);
  flag("UMCOL", true, use_mask_colour_);
  flag("SOFT", false, soft_bevel_);
  integer("PICPOS", 0, picture_position_);
  flag("NGREY", false, use_greyscale_);
  integer("FX", 0, special_effect_);
  // Read into a local that starts as false, so unlike the other keys an unreadable one turns the
  // hand off and does not keep the former setting.
  bool hand = false;
  flag("HAND", false, hand);
  hand_pointer_ = hand;
  // Applied as its setter does, the hand pointer overrides "MPTR" and "MICON" either way.
  mouse_pointer_ = hand ? kPointerCustom : kPointerArrow;
  mouse_icon_ = QImage();
  flag("CHECK", false, check_box_);
  flag("VALUE", false, value_);
  if (auto v = s.ReadText("PATHICON", "")) path_icon_ = *v;
  colour("GCOLOR1", SystemColourValue(kSysButtonFace), grad_colour1_);
  colour("GCOLOR2", SystemColourValue(kSysButtonFace), grad_colour2_);
  integer("GRADDIR", 0, gradient_dir_);
  QByteArray bytes;
  if (auto v = s.ReadBytes("PICPNG", {})) bytes = *v;
  // The former picture goes first, so that empty bytes leave the button without one, whereas
  // SetImagen ignores them.
  picture_.DestroyDIB();
  if (!bytes.isEmpty()) picture_.LoadPicture_Stream(bytes);
  QWidget::setEnabled(enabled_);
  // The layout needs the picture's size, the widget's size, the caption and the font, so it comes
  // after all of them. This method derives no colours and paints nothing itself; showEvent and
  // Refresh do both.
  MeasurePicture();
  width_ = width();
  height_ = height();
  LayoutCaption();
  ApplyAccessKey();
  ApplyPointer();
  flag("AutoRedraw", false, auto_redraw_);
}

void AButton::WriteProperties(StoredProperties& s) const {
  s.Write("BTYPE", button_type_);
  s.Write("TX", caption_);
  s.Write("ENAB", enabled_);
  s.Write("FONT", font().toString());
  s.Write("COLTYPE", colour_scheme_);
  s.Write("FOCUSR", show_focus_rect_);
  s.Write("BCOL", qint64(back_colour_));
  s.Write("BCOLO", qint64(back_over_));
  s.Write("FCOL", qint64(fore_colour_));
  s.Write("FCOLO", qint64(fore_over_));
  s.Write("MCOL", qint64(mask_colour_));
  s.Write("MPTR", mouse_pointer_);
  s.Write("MICON", ImageBytes(mouse_icon_));
  // The key is written only for a picture that exists; on reading, an absent key gives a null
  // picture again.
  if (!picture_normal_.isNull()) s.Write("PICN", ImageBytes(picture_normal_));
  if (!picture_over_.isNull()) s.Write("PICH", ImageBytes(picture_over_));
  s.Write("UMCOL", use_mask_colour_);
  s.Write("SOFT", soft_bevel_);
  s.Write("PICPOS", picture_position_);
  s.Write("NGREY", use_greyscale_);
  s.Write("FX", special_effect_);
  s.Write("HAND", hand_pointer_);
  s.Write("CHECK", check_box_);
  s.Write("VALUE", value_);
  s.Write("PATHICON", path_icon_);
  s.Write("PICPNG", Imagen());
  s.Write("GCOLOR1", qint64(grad_colour1_));
  s.Write("GCOLOR2", qint64(grad_colour2_));
  s.Write("GRADDIR", gradient_dir_);
  // Left out when false, which is the default that ReadProperties assumes.
  if (auto_redraw_) s.Write("AutoRedraw", true);
}
