#include "imaging/compositor.h"

#include "imaging/colour_text.h"
#include "imaging/imaging_ops.h"
#include "imaging/page_surface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <any>
#include <cmath>
#include <memory>

namespace {

QPainter::CompositionMode ModeFor(int blend) {
  switch (blend) {
    case kBlendShade:
      return QPainter::CompositionMode_Multiply;
    case kBlendOverlay:
      return QPainter::CompositionMode_Overlay;
    default:
      return QPainter::CompositionMode_SourceOver;
  }
}

// Maps the object's own rectangle (0, 0, width, height) onto the surface, turned about its centre.
QTransform ObjectTransform(const SurfaceObject& o) {
  QTransform t;
  t.translate(o.left + o.width / 2.0, o.top + o.height / 2.0);
  if (o.rotation != 0) t.rotate(o.rotation);
  t.translate(-o.width / 2.0, -o.height / 2.0);
  return t;
}

// The picture with its alpha laid in and its channels shifted; kept with the object until the picture,
// the alpha or the shift changes (a dragged layer is drawn at every step).
const QImage& DrawablePicture(const SurfaceObject& o) {
  if (o.alpha.isNull() && o.channel_shift == std::array<int, 3>{}) return o.picture;
  const qint64 picture_key = o.picture.cacheKey(), alpha_key = o.alpha.cacheKey();
  if (!o.drawable.isNull() && o.drawable_picture_key == picture_key && o.drawable_alpha_key == alpha_key &&
      o.drawable_shift == o.channel_shift)
    return o.drawable;
  QImage picture = o.alpha.isNull() ? o.picture : CombineAlpha(o.picture, o.alpha);
  if (o.channel_shift != std::array<int, 3>{}) {
    ShiftChannels(picture, o.channel_shift[0], o.channel_shift[1], o.channel_shift[2]);
  }
  o.drawable = picture;
  o.drawable_picture_key = picture_key;
  o.drawable_alpha_key = alpha_key;
  o.drawable_shift = o.channel_shift;
  return o.drawable;
}

// The picture as it is drawn through to_device: at half its size or more as it stands; smaller, reduced
// by area to the halving that leaves it between one and two times the size it is drawn at, since the
// smooth transform reads only the few pixels nearest each one it draws, and fine lines and type would
// break up.
const QImage& ReducedFor(const SurfaceObject& o, const QImage& picture, const QTransform& to_device) {
  if (o.filter == kFilterNone || picture.isNull()) return picture;
  const double across = std::hypot(to_device.m11(), to_device.m12()) * o.width / picture.width();
  const double down = std::hypot(to_device.m21(), to_device.m22()) * o.height / picture.height();
  const double scale = std::max(across, down);
  if (!(scale > 0) || scale >= 0.5) return picture;
  const int level = int(std::floor(std::log2(1.0 / scale)));
  const qint64 key = picture.cacheKey();
  if (!o.reduced.isNull() && o.reduced_key == key && o.reduced_level == level) return o.reduced;
  const double factor = std::ldexp(1.0, -level);
  const QSize size(std::max(1, int(std::ceil(picture.width() * factor))),
                   std::max(1, int(std::ceil(picture.height() * factor))));
  o.reduced = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  o.reduced_key = key;
  o.reduced_level = level;
  return o.reduced;
}

// The mask object's picture as coverage: its grey level, times its own alpha when it has one. It is
// kept with the object until its picture or alpha changes.
const QImage& MaskCoverage(const SurfaceObject& mask) {
  const qint64 picture_key = mask.picture.cacheKey(), alpha_key = mask.alpha.cacheKey();
  if (!mask.coverage.isNull() && mask.coverage_picture_key == picture_key &&
      mask.coverage_alpha_key == alpha_key)
    return mask.coverage;
  QImage grey = mask.picture.convertToFormat(QImage::Format_Grayscale8);
  const int width = grey.width();
  if (!mask.alpha.isNull()) {
    for (int y = 0; y < grey.height(); ++y) {
      uchar* g = grey.scanLine(y);
      const uchar* a = mask.alpha.constScanLine(y);
      for (int x = 0; x < width; ++x) g[x] = uchar(g[x] * a[x] / 255);
    }
  }
  // Grey levels and coverage are both one byte a pixel: the bytes are the coverage as they stand.
  grey.reinterpretAsFormat(QImage::Format_Alpha8);
  bool opaque = true;
  for (int y = 0; y < grey.height() && opaque; ++y) {
    const uchar* row = grey.constScanLine(y);
    opaque = std::all_of(row, row + width, [](uchar c) { return c == 255; });
  }
  mask.coverage = grey;
  mask.coverage_opaque = opaque;
  mask.coverage_picture_key = picture_key;
  mask.coverage_alpha_key = alpha_key;
  return mask.coverage;
}

// Each premultiplied pixel of the layer times the coverage at the same place (what the
// destination-in composition does with the coverage as its source).
void MultiplyByCoverage(QImage& layer, const QImage& coverage) {
  const int width = layer.width();
  for (int y = 0; y < layer.height(); ++y) {
    QRgb* p = reinterpret_cast<QRgb*>(layer.scanLine(y));
    const uchar* c = coverage.constScanLine(y);
    for (int x = 0; x < width; ++x) {
      const uint a = c[x];
      if (a == 255) continue;
      uint t = (p[x] & 0xff00ff) * a;
      t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
      uint u = ((p[x] >> 8) & 0xff00ff) * a;
      u = (u + ((u >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
      p[x] = u | t;
    }
  }
}

QRect DeviceRect(const QPainter& painter) {
  const QPaintDevice* device = painter.device();
  return device ? QRect(0, 0, device->width(), device->height()) : QRect();
}

// Where a painter that clips may draw, in device pixels; the whole device when it does not clip.
QRect DrawableDeviceRect(const QPainter& painter) {
  const QRect device = DeviceRect(painter);
  if (!painter.hasClipping()) return device;
  return painter.worldTransform().mapRect(painter.clipBoundingRect()).toAlignedRect().adjusted(-1, -1, 1, 1) &
         device;
}

void PaintObject(const PageSurface& surface, QPainter& painter, int index) {
  const SurfaceObject& o = surface.Object(index);
  if (!o.visible || o.masks_below || o.picture.isNull() || o.width <= 0 || o.height <= 0 ||
      o.transparency <= 0)
    return;
  const SurfaceObject& next = surface.Object(index + 1);
  const bool masked = surface.HasObject(index + 1) && next.masks_below && !next.picture.isNull() &&
                      next.width > 0 && next.height > 0;
  const QRectF own(0, 0, o.width, o.height);
  // Nothing of it lies where the painter may draw (a view repainting a small part of itself).
  const QRect reach = DrawableDeviceRect(painter);
  if (!(ObjectTransform(o) * painter.worldTransform()).mapRect(own).toAlignedRect().intersects(reach)) return;
  const QImage& picture = DrawablePicture(o);

  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, o.filter != kFilterNone);
  painter.setOpacity(painter.opacity() * o.transparency / 255.0);
  painter.setCompositionMode(ModeFor(o.blend));
  const QTransform world = painter.worldTransform();
  if (!masked) {
    painter.setWorldTransform(ObjectTransform(o) * world);
    painter.drawImage(own, ReducedFor(o, picture, painter.worldTransform()));
    painter.restore();
    return;
  }
  // The object is drawn into a layer of its own, cut down to where the mask covers it, and that layer
  // is laid onto the device.
  const QTransform to_device = ObjectTransform(o) * world;
  const QTransform mask_to_device = ObjectTransform(next) * world;
  const QRectF mask_own(0, 0, next.width, next.height);
  const QRect area =
      to_device.mapRect(own).intersected(mask_to_device.mapRect(mask_own)).toAlignedRect().intersected(reach);
  if (area.isEmpty()) {
    painter.restore();
    return;
  }
  const QImage& coverage_picture = MaskCoverage(next);
  if (next.coverage_opaque && mask_to_device.type() <= QTransform::TxScale) {
    // A window that lets all of the object through, lying square on the device, is its rectangle:
    // the object is drawn straight, cut to the pixels that the raster engine fills for that
    // rectangle (the edges rounded to the nearest pixel boundary, halves up).
    const QRectF m = mask_to_device.mapRect(mask_own);
    auto edge = [](double v) { return int(std::floor(v + 0.5)); };
    const QRect window(QPoint(edge(m.left()), edge(m.top())),
                       QPoint(edge(m.right()) - 1, edge(m.bottom()) - 1));
    painter.resetTransform();
    painter.setClipRect(window, Qt::IntersectClip);
    painter.setWorldTransform(to_device);
    painter.drawImage(own, ReducedFor(o, picture, to_device));
    painter.restore();
    return;
  }
  const QTransform shift = QTransform::fromTranslate(-area.left(), -area.top());
  QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  QImage coverage(area.size(), QImage::Format_Alpha8);
  coverage.fill(0);
  {
    QPainter cover(&coverage);
    cover.setRenderHint(QPainter::SmoothPixmapTransform, next.filter != kFilterNone);
    cover.setWorldTransform(mask_to_device * shift);
    cover.drawImage(mask_own, coverage_picture);
  }
  {
    QPainter lp(&layer);
    lp.setRenderHint(QPainter::SmoothPixmapTransform, o.filter != kFilterNone);
    lp.setWorldTransform(to_device * shift);
    lp.drawImage(own, ReducedFor(o, picture, to_device));
  }
  MultiplyByCoverage(layer, coverage);
  painter.resetTransform();
  painter.drawImage(area.topLeft(), layer);
  painter.restore();
}

// A vector object's properties as drawing reads them, read once and kept with the object until a
// property changes.
struct VectorLook {
  bool visible = false;
  int kind = kVectorBox;
  QRectF rect;
  QColor pen_colour, brush_colour;
  int pen_style = kPenSolid, brush_style = kBrushNone;
  double pen_width = 1;
  double opacity = 1;
  int blend = kBlendNormal;
  QString text, font_name;
  int font_height = 0, text_align = 0;
  bool font_bold = false, font_underline = false;
};

// A property's text straight from the object's own list (its names are upper case), or its default.
QString PropertyOf(const PageSurface& s, const VectorObject& v, QLatin1StringView name) {
  for (const auto& [key, text] : v.properties)
    if (key == name) return text;
  return s.VectorProperty(v.id, QString(name));
}

const VectorLook& LookOf(const PageSurface& s, const VectorObject& v) {
  if (v.look) {
    if (const auto* look = std::any_cast<VectorLook>(v.look.get())) return *look;
  }
  auto text = [&](const char* name) { return PropertyOf(s, v, QLatin1StringView(name)); };
  VectorLook look;
  look.visible = text("VISIBLE") == QLatin1String("1");
  look.kind = text("KIND").toInt();
  look.rect = QRectF(text("LEFT").toDouble(), text("TOP").toDouble(), text("WIDTH").toDouble(),
                     text("HEIGHT").toDouble());
  look.pen_colour = ParseColourText(text("PENCOLOR")).value_or(Qt::black);
  look.brush_colour = ParseColourText(text("BRUSHCOLOR")).value_or(Qt::white);
  look.pen_style = text("PENSTYLE").toInt();
  look.brush_style = text("BRUSHSTYLE").toInt();
  look.pen_width = std::max(0.0, text("PENWIDTH").toDouble());
  look.opacity = std::clamp(text("TRANSPARENCY").toInt(), 0, 255) / 255.0;
  look.blend = text("BLENDOPERATION").toInt();
  look.text = text("TEXT");
  look.font_name = text("FONTNAME");
  look.font_height = text("FONTHEIGHT").toInt();
  look.font_bold = text("FONTBOLD") == QLatin1String("1");
  look.font_underline = text("FONTUNDERLINE") == QLatin1String("1");
  look.text_align = text("TEXTALIGN").toInt();
  v.look = std::make_shared<const std::any>(std::move(look));
  return *std::any_cast<VectorLook>(v.look.get());
}

// A vector object's pen width is in pixels of the view, whatever the zoom (the callers widen the margin
// guide with the zoom themselves); 0 is the thinnest line, one pixel.
QPen PenOf(const VectorLook& look) {
  if (look.pen_style == kPenNone) return QPen(Qt::NoPen);
  QPen pen(look.pen_colour);
  pen.setCosmetic(true);
  pen.setWidthF(std::max(1.0, look.pen_width));
  switch (look.pen_style) {
    case kPenDash:
      pen.setStyle(Qt::DashLine);
      break;
    case kPenDot:
      pen.setStyle(Qt::DotLine);
      break;
    case kPenDashDot:
      pen.setStyle(Qt::DashDotLine);
      break;
    case kPenDashDotDot:
      pen.setStyle(Qt::DashDotDotLine);
      break;
    default:
      pen.setStyle(Qt::SolidLine);
      break;
  }
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

void PaintVector(const PageSurface& s, const VectorObject& v, QPainter& painter, bool reveal_clears) {
  // Nothing of it lies where the painter may draw: its pen, as wide in view pixels as it says (one at
  // least), reaches at most that far beyond the rectangle.
  const VectorLook& look = LookOf(s, v);
  if (painter.hasClipping()) {
    const QTransform t = painter.worldTransform();
    const double scale = std::hypot(t.m11(), t.m12());
    const double reach = (std::max(look.pen_width, 1.0) + 1) / (scale > 0 ? std::min(scale, 1.0) : 1.0);
    const QRectF rect = look.rect.normalized();
    if (!painter.clipBoundingRect().intersects(rect.adjusted(-reach, -reach, reach, reach))) return;
  }
  if (look.opacity <= 0) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, look.kind == kVectorLine);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  double opacity = look.opacity;
  if (look.blend == kBlendShade) opacity *= 0.5;
  painter.setOpacity(painter.opacity() * opacity);
  if (look.blend == kBlendReveal && reveal_clears) {
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(look.rect.normalized(), Qt::black);
    painter.restore();
    return;
  }
  QRectF rect = look.rect.normalized();
  QPen pen = PenOf(look);
  if (look.pen_style == kPenInsideFrame && pen.widthF() > 1) {
    // Half the pen, in view pixels, brought back to surface pixels.
    const QTransform t = painter.worldTransform();
    const double scale = std::hypot(t.m11(), t.m12());
    const double half = scale > 0 ? pen.widthF() / 2 / scale : 0;
    rect = rect.adjusted(half, half, -half, -half);
  }
  switch (look.kind) {
    case kVectorLine:
      painter.setPen(pen);
      painter.drawLine(look.rect.topLeft(), look.rect.bottomRight());
      break;
    case kVectorPicture:
      if (!v.picture.isNull()) painter.drawImage(rect, v.picture);
      break;
    case kVectorTextBox:
    case kVectorBox:
    default: {
      painter.setPen(pen);
      painter.setBrush(look.brush_style == kBrushSolid ? QBrush(look.brush_colour) : QBrush(Qt::NoBrush));
      painter.drawRect(rect);
      const QString& text = look.text;
      if (look.kind == kVectorTextBox && !text.isEmpty()) {
        QFont font(look.font_name.isEmpty() ? QStringLiteral("Noto Sans CJK TC") : look.font_name);
        font.setPixelSize(std::max(1, look.font_height));
        font.setBold(look.font_bold);
        font.setUnderline(look.font_underline);
        painter.setFont(font);
        painter.setPen(look.pen_colour);
        const int align = look.text_align;
        const Qt::Alignment h = align == kTextAlignCentre  ? Qt::AlignHCenter
                                : align == kTextAlignRight ? Qt::AlignRight
                                                           : Qt::AlignLeft;
        // A box sized to its text (a hint box is the font height times the characters wide) keeps the
        // text on one line; a longer text wraps inside the box.
        constexpr double kFitSlack = 0.5;
        const bool one_line = !text.contains(QLatin1Char('\n')) &&
                              QFontMetricsF(font).horizontalAdvance(text) <= rect.width() + kFitSlack;
        painter.drawText(rect, int(h | Qt::AlignVCenter | (one_line ? Qt::TextSingleLine : Qt::TextWordWrap)),
                         text);
      }
      break;
    }
  }
  painter.restore();
}

bool Visible(const PageSurface& s, const VectorObject& v) { return LookOf(s, v).visible; }

int BlendOf(const PageSurface& s, const VectorObject& v) { return LookOf(s, v).blend; }

}  // namespace

void PaintObjects(const PageSurface& surface, QPainter& painter) {
  for (int i = 0; i < surface.ObjectCount(); ++i) PaintObject(surface, painter, i);
}

void PaintObjects(const PageSurface& surface, QPainter& painter, int first, int last) {
  for (int i = std::max(0, first); i <= std::min(last, surface.ObjectCount() - 1); ++i)
    PaintObject(surface, painter, i);
}

void PaintVectors(const PageSurface& surface, QPainter& painter, bool behind_only) {
  bool any_reveal = false;
  for (const VectorObject& v : surface.Vectors()) {
    if (!Visible(surface, v)) continue;
    const int blend = BlendOf(surface, v);
    if (!behind_only && blend == kBlendReveal) any_reveal = true;
  }
  auto wanted = [&](const VectorObject& v) {
    if (!Visible(surface, v)) return false;
    const bool behind = BlendOf(surface, v) == kBlendBehind;
    return behind == behind_only;
  };
  if (!any_reveal) {
    for (const VectorObject& v : surface.Vectors())
      if (wanted(v)) PaintVector(surface, v, painter, false);
    return;
  }
  // A reveal takes back what earlier vector objects laid over the pictures, so they are drawn into an
  // overlay of their own first.
  const QRect device = DeviceRect(painter);
  if (device.isEmpty()) return;
  QImage overlay(device.size(), QImage::Format_ARGB32_Premultiplied);
  overlay.fill(Qt::transparent);
  {
    QPainter op(&overlay);
    op.setWorldTransform(painter.worldTransform());
    for (const VectorObject& v : surface.Vectors())
      if (wanted(v)) PaintVector(surface, v, op, true);
  }
  painter.save();
  painter.resetTransform();
  painter.drawImage(0, 0, overlay);
  painter.restore();
}

void PaintSurface(const PageSurface& surface, QPainter& painter, bool with_vectors) {
  if (with_vectors) PaintVectors(surface, painter, true);
  PaintObjects(surface, painter);
  if (with_vectors) PaintVectors(surface, painter, false);
}

QImage RenderSurfaceObjects(const PageSurface& surface) {
  const QSize size = surface.PageSize();
  if (size.isEmpty()) return QImage();
  QImage out(size, QImage::Format_RGB32);
  out.fill(surface.Background());
  QPainter painter(&out);
  PaintObjects(surface, painter);
  return out;
}

QImage RenderSurfaceWithVectors(const PageSurface& surface) {
  const QSize size = surface.PageSize();
  if (size.isEmpty()) return QImage();
  QImage out(size, QImage::Format_RGB32);
  out.fill(surface.Background());
  QPainter painter(&out);
  painter.setRenderHint(QPainter::Antialiasing, true);
  PaintSurface(surface, painter, true);
  return out;
}

void MergeSurfaceObjects(PageSurface& surface) { surface.ReplaceAllWithPage(RenderSurfaceObjects(surface)); }
