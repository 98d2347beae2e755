/*
 * Keeps two strip windows beside a form and paints a fading shadow into them. Shadow comes first:
 * it hooks the form's events and creates the strips, and from then on OnSubclassMessage records
 * the form's frame in owner_pos_ and passes control to FollowOwnerPosition. That method repaints a
 * strip whose length changed, then places both and shows or hides them. The colour, depth and
 * transparency setters store their value and repaint through PaintShadows, using the same
 * owner_pos_, so that rectangle must be current before anything is painted.
 */
#include "ui/controls/cls_shadow.h"

#include "engine/core/numbers.h"
#include "ui/controls/x11_compositor.h"

#include <QGuiApplication>
#include <QPainter>
#include <QWindow>

// One strip: a frameless tool window owned by the form, transparent for input, never focused.
class ShadowStrip : public QWidget {
 public:
  ShadowStrip(QWidget* owner, bool translucent)
      : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                           Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint) {
    // Set in the constructor because Qt needs the translucent attribute before the native window
    // exists.
    setAttribute(Qt::WA_TranslucentBackground, translucent);
    // Without this, showing a strip could take activation away from the form.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
  }
  void SetPicture(QImage picture) {
    picture_ = std::move(picture);
    update();
  }
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // Source mode replaces the old pixels together with their alpha; the default mode would blend
    // a translucent picture over what was painted before.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(rect(), picture_);
  }

 private:
  QImage picture_;
};

clsShadow::clsShadow() = default;

clsShadow::~clsShadow() {
  // Detached first, so no event of the form reaches this object while its strips are going away.
  // The strips are children of the form: if the form died first, the QPointers are already null
  // and the deletes do nothing.
  subclasser_.DetachAllSubclasses();
  delete right_;
  delete bottom_;
}

// The strip starts one depth below the form's top and ends one depth below its bottom, so it also
// covers the corner. A 300 x 200 form at (100, 100) with depth 7 gives x 400, y 107, 7 wide, 200
// high.
QRect clsShadow::RightStripRect(const QRect& form, int depth) {
  return QRect(form.x() + form.width(), form.y() + depth, depth, form.height());
}

// Ends where the right strip begins, so the two never overlap: the same form gives x 107, y 300,
// 293 wide, 7 high, which stops at x 400.
QRect clsShadow::BottomStripRect(const QRect& form, int depth) {
  // A depth beyond the form's width leaves no bottom strip.
  return QRect(form.x() + depth, form.y() + form.height(), std::max(0, form.width() - depth), depth);
}

QImage clsShadow::PaintShadowStrip(int w, int h, bool right_strip, QColor colour) {
  // Also keeps the divisions by w and h below from dividing by zero.
  if (w <= 0 || h <= 0) return QImage();
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(0);
  for (int r = 0; r < h; ++r) {  // r counts rows from the bottom
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(h - 1 - r));
    for (int x = 0; x < w; ++x) {
      int alpha = 0;
      if (right_strip) {
        // Fades both ends of the strip over a length equal to its width. With w 7 and h 200, row 3
        // from the bottom gets 3 * 255 / 7 = 109, rows 7 to 192 get 255, and the top row, r = 199,
        // gets 36.
        const int ramp = r < w ? r * 255 / w : r < h - w ? 255 : (h - r) * 255 / w;
        // Fades across the strip, away from the form: full ramp at x = 0, a seventh of it at x = 6
        // when w is 7.
        alpha = (w - x) * ramp / w;
      } else {
        // Only the left end fades here, because the right end meets the corner that the right
        // strip covers.
        const int ramp = x < h ? x * 255 / h : 255;
        alpha = ramp * r / h;
      }
      // The image format is premultiplied, so each channel is scaled by alpha and must not exceed
      // it: 200 at alpha 128 becomes 100.
      const auto channel = [alpha](int c) { return int(RoundHalfEven(c * (alpha / 255.0))); };
      row[x] = qRgba(channel(colour.red()), channel(colour.green()), channel(colour.blue()), alpha);
    }
  }
  return image;
}

QImage clsShadow::BlendOverBackdrop(const QImage& strip, std::uint8_t transparency, QColor backdrop) {
  QImage out(strip.size(), QImage::Format_RGB32);
  out.fill(backdrop);
  QPainter p(&out);
  p.setOpacity(transparency / 255.0);
  p.drawImage(0, 0, strip);
  return out;
}

void AttachShadow(clsShadow& shadow, QWidget* form) {
  if (!shadow.Shadow(form))
    qInfo("%s goes without its drop shadow", form ? qPrintable(form->objectName()) : "a window");
}

bool clsShadow::Shadow(QWidget* form) {
  if (attached_ || form == nullptr) return false;
  // Set before the form is hooked, so a failed attempt also uses up this object and later calls
  // return false.
  attached_ = true;
  owner_ = form;
  if (!subclasser_.AttachSubclass(form)) return false;
  subclasser_.AddSubclassMessages(
      form, WindowSubclasser::kBefore,
      {QEvent::Move, QEvent::Resize, QEvent::Show, QEvent::Hide, QEvent::WindowStateChange});
  CreateShadowWindows();
  // A form already on screen sends no further Show event, so the work of that event is done here.
  if (form->isVisible()) {
    owner_pos_ = form->frameGeometry();
    FollowOwnerPosition(true, false);
  }
  return true;
}

void clsShadow::CreateShadowWindows() {
  if (!owner_) return;
  // Asked once, here; both strips and later paints keep to this answer.
  translucent_ = CompositingManagerRunning();
  right_ = new ShadowStrip(owner_, translucent_);
  bottom_ = new ShadowStrip(owner_, translucent_);
}

QWidget* clsShadow::RightStrip() const { return right_; }
QWidget* clsShadow::BottomStrip() const { return bottom_; }

QColor clsShadow::Backdrop() const {
  // What usually lies behind a dialog: the window it belongs to, else the program's window colour.
  const QWidget* behind = owner_ ? owner_->parentWidget() : nullptr;
  return behind ? behind->window()->palette().color(QPalette::Window)
                : QGuiApplication::palette().color(QPalette::Window);
}

// With a compositor, the picture keeps its own alpha and the transparency goes to the window's
// opacity, 140 giving about 0.55. Without one, both are blended into an opaque picture.
void clsShadow::PaintRight() {
  if (!right_) return;
  ++right_paints_;
  const QRect place = RightStripRect(owner_pos_, depth_);
  const QImage strip = PaintShadowStrip(place.width(), place.height(), true, FromBgr(colour_));
  if (translucent_) {
    right_->SetPicture(strip);
    right_->setWindowOpacity(transparency_ / 255.0);
  } else {
    right_->SetPicture(BlendOverBackdrop(strip, transparency_, Backdrop()));
  }
  right_->setGeometry(place);
}

void clsShadow::PaintBottom() {
  if (!bottom_) return;
  ++bottom_paints_;
  const QRect place = BottomStripRect(owner_pos_, depth_);
  const QImage strip = PaintShadowStrip(place.width(), place.height(), false, FromBgr(colour_));
  if (translucent_) {
    bottom_->SetPicture(strip);
    bottom_->setWindowOpacity(transparency_ / 255.0);
  } else {
    bottom_->SetPicture(BlendOverBackdrop(strip, transparency_, Backdrop()));
  }
  if (place.width() > 0) bottom_->setGeometry(place);
}

// Painting also sets each strip's geometry, so a new depth moves the strips as well as redrawing
// them.
void clsShadow::PaintShadows() {
  if (!owner_ || !owner_->isVisible()) return;
  PaintRight();
  PaintBottom();
}

void clsShadow::SetColor(OleColour value) {
  // A system colour is resolved when it is assigned, and the plain colour is kept.
  if (value & kSystemColourFlag)
    value = ToOleColour(ResolveColour(value, owner_ ? owner_->palette() : QPalette()));
  // Compared after resolving, so a system colour that resolves to the current plain colour causes
  // no repaint.
  if (value == colour_) return;
  colour_ = value;
  PaintShadows();
}

void clsShadow::SetDepth(std::int32_t value) {
  if (value == depth_) return;
  depth_ = value;
  PaintShadows();
}

void clsShadow::SetTransparency(std::int32_t value) {
  const auto low = std::uint8_t(value & 0xFF);
  // Compares the kept byte, not the argument: 396 is stored as 140 and changes nothing when 140 is
  // already set.
  if (low == transparency_) return;
  transparency_ = low;
  PaintShadows();
}

void clsShadow::SetShadowsVisible(bool visible, bool force) {
  if (!force && visible == shadows_visible_) return;
  shadows_visible_ = visible;
  for (ShadowStrip* strip : {right_.data(), bottom_.data()}) {
    // A strip may already have been deleted along with the form.
    if (!strip) continue;
    if (visible && strip->width() > 0) {
      strip->show();
    } else {
      strip->hide();
    }
  }
}

// Callers refresh owner_pos_ first, and hidden takes precedence over shown. The last sizes start
// at 0, so the first call for a form with a real size paints both strips before they are shown.
void clsShadow::FollowOwnerPosition(bool shown, bool hidden) {
  if (hidden) {
    SetShadowsVisible(false, false);
    return;
  }
  // Only the strip whose length changed is painted again; a move only moves them.
  if (owner_pos_.width() != last_width_) {
    last_width_ = owner_pos_.width();
    PaintBottom();
  }
  if (owner_pos_.height() != last_height_) {
    last_height_ = owner_pos_.height();
    PaintRight();
  }
  // Needed even when the right strip was not repainted: its x depends on the form's width.
  if (right_) right_->setGeometry(RightStripRect(owner_pos_, depth_));
  const QRect bottom = BottomStripRect(owner_pos_, depth_);
  if (bottom_ && bottom.width() > 0) bottom_->setGeometry(bottom);
  if (shown) SetShadowsVisible(true, false);
}

void clsShadow::OnSubclassMessage(bool, bool&, QObject* window, QEvent* event, std::int32_t&) {
  if (window != owner_ || !owner_) return;
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
      // The frame geometry includes the window manager's title bar and borders, so the strips lie
      // outside them. A hidden form only has its place recorded.
      owner_pos_ = owner_->frameGeometry();
      if (owner_->isVisible()) FollowOwnerPosition(false, false);
      break;
    case QEvent::Show:
      owner_pos_ = owner_->frameGeometry();
      FollowOwnerPosition(true, false);
      break;
    case QEvent::Hide:
      FollowOwnerPosition(false, true);
      break;
    case QEvent::WindowStateChange:
      // Restored from a minimised state: the strips come back.
      if (!(owner_->windowState() & Qt::WindowMinimized) && owner_->isVisible())
        SetShadowsVisible(true, false);
      break;
    default:
      break;
  }
}
