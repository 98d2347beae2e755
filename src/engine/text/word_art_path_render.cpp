// Drawing a word-art path with its paint layers, tracing its outline reversibly, and exporting it as
// PNG, JPEG or BMP bytes.
#include "engine/text/word_art_path.h"

#include "platform/rounding.h"

#include <QBuffer>
#include <QPainter>

#include <cstring>

namespace {

// Requested JPEG qualities are clamped to this range: 10 is encoded as 30, and 120 as 100.
constexpr int kJpegQualityMin = 30;
constexpr int kJpegQualityMax = 100;
// The BMP file header of 14 bytes and the info header of 40 make up the 54 bytes before the
// pixels.
constexpr int kBmpHeaderSize = 54;
constexpr int kBmpInfoSize = 40;
// The path is drawn from pixel (1, 1), with this much more room than its extent.
constexpr int kExportMargin = 3;

int RoundToInt(double value) { return static_cast<int>(RoundHalfEven(value)); }

// Writes the lowest byte first whatever the machine's own order: 0x1234 in two bytes becomes 34
// 12. The array must already reach at + bytes.
void PutLittleEndian(QByteArray& out, qsizetype at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// 24 bits a pixel, bottom row first, rows padded to four bytes, after the 54-byte headers.
QByteArray BmpBytes(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
  const int width = rgb.width();
  const int height = rgb.height();
  // Rounds the row's bits up to whole 32-bit units: 3 pixels are 72 bits, giving 12 bytes, of
  // which 3 are padding.
  const qsizetype row_size = ((qsizetype{width} * 24 + 31) / 32) * 4;
  const qsizetype image_size = row_size * height;
  // The zero fill supplies the header fields not set below, such as no compression, as well as the
  // row padding.
  QByteArray out(kBmpHeaderSize + image_size, '\0');
  out[0] = 'B';
  out[1] = 'M';
  PutLittleEndian(out, 2, static_cast<std::uint32_t>(kBmpHeaderSize + image_size), 4);
  PutLittleEndian(out, 10, kBmpHeaderSize, 4);
  PutLittleEndian(out, 14, kBmpInfoSize, 4);
  PutLittleEndian(out, 18, static_cast<std::uint32_t>(width), 4);
  // A positive height declares the rows bottom-up, which is why the loop reads the picture from
  // its last line.
  PutLittleEndian(out, 22, static_cast<std::uint32_t>(height), 4);
  PutLittleEndian(out, 26, 1, 2);
  PutLittleEndian(out, 28, 24, 2);
  PutLittleEndian(out, 34, static_cast<std::uint32_t>(image_size), 4);
  for (int y = 0; y < height; ++y) {
    const uchar* line = rgb.constScanLine(height - 1 - y);
    char* row = out.data() + kBmpHeaderSize + row_size * y;
    for (int x = 0; x < width; ++x) {
      row[3 * x] = static_cast<char>(line[3 * x + 2]);  // blue, green, red
      row[3 * x + 1] = static_cast<char>(line[3 * x + 1]);
      row[3 * x + 2] = static_cast<char>(line[3 * x]);
    }
  }
  return out;
}

}  // namespace

void WordArtPath::Render(QPainter* painter, float offset_x, float offset_y) {
  if (painter == nullptr || !painter->isActive() || !path_ || brushes_.empty()) return;
  const std::optional<DisplayMatrix> matrix = DisplayTransform();
  if (!matrix) return;
  // The shape stays in path units and the painter's transform does the mapping, so pen widths and
  // gradients scale and turn with it.
  const QPainterPath shape = path_->ToPainterPath();
  painter->save();
  painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  const QTransform base = matrix->ToTransform(offset_x, offset_y);
  for (auto& [key, brush] : brushes_) {
    // A layer flagged for new bounds gets its gradient assigned from this shape before its handles
    // are read.
    if (brush->UpdateGradientBounds()) brush->AssignGradientBrush(&shape);
    if (!brush->FillHandle() && !brush->OutlineHandle()) continue;
    // Each layer starts again from the base, so one layer's offset does not carry over to the
    // next. At scale 2, a layer offset of 10 moves it by 20 pixels.
    QTransform transform = base;
    // The layer's offset is in path units: it turns and scales with the shape.
    if (brush->OffsetX() != 0 || brush->OffsetY() != 0)
      transform.translate(brush->OffsetX(), brush->OffsetY());
    // This replaces the painter's current transform instead of adding to it; restore() brings the
    // caller's back.
    painter->setTransform(transform);
    // Filling comes first, so the inner half of the outline lies over the fill.
    if (brush->FillHandle()) painter->fillPath(shape, *brush->FillHandle());
    if (brush->OutlineHandle()) painter->strokePath(shape, *brush->OutlineHandle());
  }
  painter->restore();
}

void WordArtPath::RenderOutline_XOR(QPainter* painter, QRgb pen_color, int pen_thickness, Qt::PenStyle style,
                                    float offset_x, float offset_y) {
  if (painter == nullptr || !painter->isActive() || !path_ || path_->points.size() < 2) return;
  const std::optional<DisplayMatrix> matrix = DisplayTransform();
  if (!matrix) return;
  // The figure in whole pixels of the display, as the trace is drawn.
  const auto shown = [&](const PathPoint& point) {
    const PathPoint mapped = matrix->Map(point);
    return QPointF(RoundToInt(mapped.x + offset_x), RoundToInt(mapped.y + offset_y));
  };
  QPainterPath trace;
  const std::vector<PathPoint>& points = path_->points;
  const std::vector<std::uint8_t>& types = path_->types;
  QPointF figure_start;
  // Curves take three points and leave i on their end point, where the close flag is then read.
  // The first point opens a figure whatever its type says.
  for (size_t i = 0; i < points.size(); ++i) {
    const std::uint8_t kind = types[i] & kPathPointKindMask;
    if (kind == kPathPointStart || i == 0) {
      figure_start = shown(points[i]);
      trace.moveTo(figure_start);
    } else if (kind == kPathPointBezier && i + 2 < points.size()) {
      trace.cubicTo(shown(points[i]), shown(points[i + 1]), shown(points[i + 2]));
      i += 2;
    } else {
      trace.lineTo(shown(points[i]));
    }
    // The figure is closed by a drawn line to its rounded start, so the next figure begins with
    // its own moveTo.
    if (types[i] & kPathPointClose) trace.lineTo(figure_start);
  }
  painter->save();
  // The points are already mapped to display pixels; the painter's transform would move them a
  // second time.
  painter->resetTransform();
  painter->setRenderHint(QPainter::Antialiasing, false);
  // Not-source-xor-destination applied twice gives the destination back.
  painter->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  // With a black pen a channel of 0x30 becomes 0xCF and, on the second trace, 0x30 again; a white
  // pen changes nothing. A thickness of 0 or less draws one pixel wide.
  QPen pen(QColor::fromRgb(pen_color), std::max(1, pen_thickness), style);
  pen.setCosmetic(true);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  painter->drawPath(trace);
  painter->restore();
}

bool WordArtPath::SaveToImageArray(QByteArray& out, int image_type, int bkg_color, int jpg_quality) {
  return TakeValue(ImageArray(image_type, bkg_color, jpg_quality), out);
}

Result<QByteArray> WordArtPath::ImageArray(int image_type, int bkg_color, int jpg_quality) {
  if (!path_) return Fail(QStringLiteral("the path holds no points"));
  // The export moves the path for a while and draws it through the ordinary Render. The override
  // and position are kept here, and every exit after the first change goes through restore().
  const std::optional<std::array<float, 6>> saved_override = override_;
  const float saved_left = display_left_;
  const float saved_top = display_top_;
  const auto restore = [&]() {
    override_ = saved_override;
    display_left_ = saved_left;
    display_top_ = saved_top;
    InvalidateDisplay();
    for (auto& entry : brushes_) entry.second->SetUpdateGradientBounds(true);
  };
  // Without the override and with the position at zero, the layers' extent is measured around the
  // path's own origin; Offset later shifts it into the picture.
  override_.reset();
  int left, top, width, height;
  GetBoundingBox_Long(true, left, top, width, height, 0);
  const int right = left + width;
  const int bottom = top + height;
  display_left_ = 0;
  display_top_ = 0;
  InvalidateDisplay();
  const std::optional<DisplayMatrix> matrix = DisplayTransform();
  if (!matrix) {
    restore();
    return Fail(QStringLiteral("the path has no display transform"));
  }

  // The extent: every corner of every layer's box, as shown, each adding its pixel.
  QRect extent;
  const auto add = [&](double l, double t, double r, double b) {
    // All four corners are mapped because under rotation any of them can be the outermost. Each
    // counts as a 1 × 1 rectangle, so corners at pixels 0 and 99 span 100 pixels, not 99.
    for (const PathPoint corner : {PathPoint{float(l), float(t)}, PathPoint{float(r), float(t)},
                                   PathPoint{float(r), float(b)}, PathPoint{float(l), float(b)}}) {
      const PathPoint shown = matrix->Map(corner);
      extent |= QRect(RoundToInt(shown.x), RoundToInt(shown.y), 1, 1);
    }
  };
  add(left, top, right, bottom);
  for (auto& [key, brush] : brushes_) {
    const int ox = RoundToInt(brush->OffsetX());
    const int oy = RoundToInt(brush->OffsetY());
    // An unshifted fill lies within the box added above, so only a shifted one can widen the
    // extent.
    if (brush->FillHandle() && (ox != 0 || oy != 0)) {
      brush->SetUpdateGradientBounds(true);
      add(left + ox, top + oy, right + ox, bottom + oy);
    }
    if (brush->OutlineHandle()) {
      // Half the pen lies outside the shape, on every side.
      const double half = std::max(1.0, brush->OutlineHandle()->widthF()) / 2;
      add(left + ox - half, top + oy - half, right + ox + half, bottom + oy + half);
    }
  }

  // An extent 100 pixels wide gives a picture of 103: one free column before the shape and two
  // after it.
  QImage picture(extent.width() + kExportMargin, extent.height() + kExportMargin,
                 QImage::Format_ARGB32_Premultiplied);
  if (picture.isNull()) {
    restore();
    return Fail(
        QStringLiteral("no memory for a picture of %1 x %2").arg(extent.width()).arg(extent.height()));
  }
  // PNG keeps the shape's own alpha on a transparent ground; JPEG and BMP, which have no alpha,
  // show it on the background colour (white when negative).
  const QColor background = bkg_color < 0
                                ? QColor(Qt::white)
                                : QColor(bkg_color & 0xFF, (bkg_color >> 8) & 0xFF, (bkg_color >> 16) & 0xFF);
  picture.fill(image_type == kImagePng ? QColor(Qt::transparent) : background);
  // Brings the extent's top-left corner to pixel (1, 1): a left edge at -12 is moved by 13.
  Offset(static_cast<float>(1 - extent.left()), static_cast<float>(1 - extent.top()));
  {
    // The inner block ends the painter before the picture is read for encoding.
    QPainter painter(&picture);
    Render(&painter, 0, 0);
  }
  // The display state is put back before encoding, so an encoding failure also leaves the path
  // where it was. Layers are flagged to fit their gradients again at the next Render.
  restore();

  // Any type other than PNG and JPEG is written as BMP, not only kImageBmp.
  if (image_type != kImagePng && image_type != kImageJpeg) return BmpBytes(picture);
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  const bool saved =
      image_type == kImagePng
          ? picture.save(&buffer, "PNG")
          : picture.convertToFormat(QImage::Format_RGB32)
                .save(&buffer, "JPEG", std::clamp(jpg_quality, kJpegQualityMin, kJpegQualityMax));
  buffer.close();
  if (!saved) return Fail(QStringLiteral("the picture could not be encoded"));
  return out;
}
