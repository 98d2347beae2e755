#include "ui/controls/virtual_dc.h"

#include "engine/core/numbers.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

namespace {
constexpr int kScreenDpi = 96;
constexpr double kPointsPerInch = 72.0;
}  // namespace

bool VirtualDC::Create(const QWidget* parent, int pixel_width, int pixel_height) {
  Destroy();
  if (pixel_width <= 0 || pixel_height <= 0) return false;
  palette_ = parent ? parent->palette() : QPalette();
  width_ = pixel_width;
  height_ = pixel_height;
  surface_ = QImage(pixel_width, pixel_height, QImage::Format_RGB32);
  surface_.fill(Qt::white);
  back_colour_ = ToOleColour(palette_.color(QPalette::Window));
  fore_colour_ = ToOleColour(palette_.color(QPalette::WindowText));
  back_mode_ = kOpaque;
  font_ = parent ? parent->font() : QFont();
  return !surface_.isNull();
}

void VirtualDC::Destroy() {
  surface_ = QImage();
  width_ = height_ = 0;
}

QColor VirtualDC::GetColor(OleColour colour) const { return ResolveColour(colour, palette_); }

void VirtualDC::Cls() {
  if (!IsCreated()) return;
  surface_.fill(GetColor(back_colour_));
}

void VirtualDC::FillArea(int left, int top, int right, int bottom, OleColour colour) {
  if (!IsCreated()) return;
  QPainter p(&surface_);
  p.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), GetColor(colour));
}

int VirtualDC::FontHeight() const { return IsCreated() ? QFontMetrics(font_).height() : 0; }

void VirtualDC::Paint(QPainter* target, int x, int y, int target_width, int target_height, int offset_x,
                      int offset_y) const {
  if (!IsCreated() || target == nullptr) return;
  if (target_width < 0) target_width = width_;
  if (target_height < 0) target_height = height_;
  target->save();
  target->setCompositionMode(QPainter::CompositionMode_Source);
  target->drawImage(QPoint(x, y), surface_, QRect(offset_x, offset_y, target_width, target_height));
  target->restore();
}

void VirtualDC::PrintText(const QString& text, int left, int top, int right, int bottom, int flags) {
  if (!IsCreated()) return;
  int qt_flags = 0;
  qt_flags |= flags & kDtCenter ? Qt::AlignHCenter : flags & kDtRight ? Qt::AlignRight : Qt::AlignLeft;
  if (flags & kDtSingleLine) {
    qt_flags |= flags & kDtVCenter ? Qt::AlignVCenter : flags & kDtBottom ? Qt::AlignBottom : Qt::AlignTop;
  } else {
    qt_flags |= Qt::AlignTop;
    if (flags & kDtWordBreak) qt_flags |= Qt::TextWordWrap;
  }
  if (flags & kDtNoClip) qt_flags |= Qt::TextDontClip;
  if (!(flags & kDtNoPrefix)) qt_flags |= Qt::TextShowMnemonic;
  const QRect rect(QPoint(left, top), QPoint(right - 1, bottom - 1));
  QPainter p(&surface_);
  p.setFont(font_);
  if (back_mode_ == kOpaque) {
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(GetColor(back_colour_));
  }
  p.setPen(GetColor(fore_colour_));
  QString shown = text;
  if (flags & kDtEndEllipsis) shown = QFontMetrics(font_).elidedText(text, Qt::ElideRight, rect.width());
  p.drawText(rect, qt_flags, shown);
}

void VirtualDC::SetBackColor(OleColour value) {
  if (IsCreated()) back_colour_ = ToOleColour(GetColor(value));
}
void VirtualDC::SetForeColor(OleColour value) {
  if (IsCreated()) fore_colour_ = ToOleColour(GetColor(value));
}
void VirtualDC::SetBackStyle(int value) {
  if (IsCreated()) back_mode_ = value + 1;
}

int VirtualDC::CellHeightForPoints(double points, int dpi) {
  const auto rounded = RoundHalfEven(points);
  return int(RoundHalfEven(double(rounded) * dpi / kPointsPerInch));
}

std::optional<QFont> VirtualDC::Font() const {
  if (!IsCreated()) return std::nullopt;
  QFont description = font_;
  const int cell = font_.pixelSize() > 0 ? font_.pixelSize() : QFontMetrics(font_).height();
  description.setPointSizeF(cell * kPointsPerInch / kScreenDpi);
  return description;
}

void VirtualDC::SetFont(const QFont& font) {
  if (!IsCreated()) return;
  font_ = font;
  font_.setPixelSize(CellHeightForPoints(font.pointSizeF(), kScreenDpi));
}

// The attribute writers change the surface's font through the Font setter.
void VirtualDC::SetFontAttributes(bool bold, bool italic, bool strikethrough, bool underline) {
  auto font = Font();
  if (!font) return;
  font->setBold(bold);
  font->setItalic(italic);
  font->setStrikeOut(strikethrough);
  font->setUnderline(underline);
  SetFont(*font);
}

std::optional<bool> VirtualDC::FontBold() const {
  auto f = Font();
  return f ? std::optional<bool>(f->bold()) : std::nullopt;
}
std::optional<bool> VirtualDC::FontItalic() const {
  auto f = Font();
  return f ? std::optional<bool>(f->italic()) : std::nullopt;
}
std::optional<bool> VirtualDC::FontStrikethru() const {
  auto f = Font();
  return f ? std::optional<bool>(f->strikeOut()) : std::nullopt;
}
std::optional<bool> VirtualDC::FontUnderline() const {
  auto f = Font();
  return f ? std::optional<bool>(f->underline()) : std::nullopt;
}
void VirtualDC::SetFontBold(bool value) {
  if (auto f = Font()) f->setBold(value), SetFont(*f);
}
void VirtualDC::SetFontItalic(bool value) {
  if (auto f = Font()) f->setItalic(value), SetFont(*f);
}
void VirtualDC::SetFontStrikethru(bool value) {
  if (auto f = Font()) f->setStrikeOut(value), SetFont(*f);
}
void VirtualDC::SetFontUnderline(bool value) {
  if (auto f = Font()) f->setUnderline(value), SetFont(*f);
}
