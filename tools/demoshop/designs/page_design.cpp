/*
 * Builds the layers of a page design and turns them into a picture or a file. The layer functions
 * return DesignLayer values with rectangles in design pixels, and their order in PageDesign is the
 * painting order, from the bottom up. RenderDesign paints them at a chosen size, while
 * DesignLayerStream writes the same layers as groups of surface objects, which the template and
 * layout encoders put behind a header and a preview. Photos are matched to photo places by layer
 * order alone, so reordering the layers also changes which photo goes where.
 */
#include "page_design.h"

#include "drawing.h"
#include "sample_photos.h"

#include "engine/core/ansi_text.h"
#include "engine/core/design_file.h"
#include "engine/core/template_file.h"
#include "engine/layers/layer_info.h"
#include "engine/text/rich_text_renderer.h"
#include "engine/text/rtf_writer.h"
#include "imaging/jpeg_codec.h"
#include "imaging/layer_stream.h"
#include "imaging/page_surface.h"
#include "platform/block_container.h"
#include "platform/rounding.h"

#include <QPainter>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Field offsets of the template and layout headers (docs/formats.md).
constexpr qsizetype kAtId = 8;
constexpr qsizetype kAtVersion = 40;
constexpr qsizetype kTemplateAtAlbumSize = 44;
constexpr qsizetype kTemplateAtWidth = 48;
constexpr qsizetype kTemplateAtHeight = 52;
constexpr qsizetype kTemplateAtLayerCount = 60;
constexpr qsizetype kTemplateAtPageCount = 64;
// Head zeroes the whole record, so bytes that no offset here covers, such as 56 to 59, start out
// as zero.
constexpr qsizetype kTemplateHeadSize = 76;
constexpr qsizetype kLayoutAtShapeCode = 44;
constexpr qsizetype kLayoutAtLayerCount = 68;
constexpr qsizetype kLayoutAtPhotoCount = 72;
constexpr qsizetype kLayoutHeadSize = 84;

// A text layer's picture is drawn at the template resolution: a size of p points is p × 254 / 72
// pixels (the text editor's ratio, TextDpi / 72 × 0.75, at 96 dots per inch).
constexpr float kTextRatio = float(kPhotoBookDpi) / 72.0f * 0.75f;
// Rows of clear pixels kept above and below a text's glyphs, so that no accent or descender is cut.
constexpr int kTextPadding = 6;

// The tone and line of a photo place that has no photo, in the page drawings.
constexpr QRgb kEmptyPlace = 0xE6E4DF;
constexpr QRgb kEmptyPlaceLine = 0xC9C5BD;

// The text editor's alignment codes (V35).
constexpr std::int32_t kTextLeft = 0;
constexpr std::int32_t kTextRight = 1;
constexpr std::int32_t kTextCentred = 2;

// A photo place's picture object in the layer stream holds a small pale picture: the applier gives an
// empty place the empty-photo picture, and a photo replaces it.
constexpr int kPlaceholderSide = 16;

int Whole(double value) { return static_cast<int>(RoundHalfEven(value)); }

// RGB32 ignores the alpha bits, so a colour written without them, such as 0xFFFFFF, still fills
// opaquely.
QImage PlainPicture(QSize size, QRgb colour) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(colour);
  return picture;
}

// A grey plane as a picture object holds it.
QImage GreyAsColour(const QImage& grey) {
  // The step through one grey channel makes red, green and blue equal, whatever format the plane
  // came in.
  return grey.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
}

QRectF Scaled(const QRect& rect, double scale) {
  return QRectF(rect.x() * scale, rect.y() * scale, rect.width() * scale, rect.height() * scale);
}

// Draws a picture into a rectangle of the page drawing, scaled smoothly first (QPainter's own
// scaling filters poorly when it shrinks much).
void DrawScaled(QPainter& painter, const QImage& picture, const QRectF& target) {
  const QRect pixels = target.toAlignedRect();
  // A null picture or an empty target draws nothing. Targets thinner than a pixel pass this test
  // and are scaled to at least one pixel, so fine layers do not vanish from small drawings.
  if (pixels.isEmpty() || picture.isNull()) return;
  const QImage scaled =
      picture.scaled(std::max(1, Whole(target.width())), std::max(1, Whole(target.height())),
                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  painter.drawImage(QPointF(Whole(target.x()), Whole(target.y())), scaled);
}

// Describes a layer for the program that opens the file. It must agree with the objects that
// DesignLayerStream adds for the same layer, since both state where picture, mask and frame lie.
LayerInfo RecordOf(const DesignLayer& layer) {
  LayerInfo info;
  info.kind = layer.kind;
  info.transparency = kOpaque;
  info.picture_left = layer.rect.x();
  info.picture_top = layer.rect.y();
  info.picture_width = layer.rect.width();
  info.picture_height = layer.rect.height();
  if (layer.kind == kLayerPhoto) {
    // A photo place has no picture yet but always a mask, which covers the whole place. The early
    // return below keeps the picture and text fields at their defaults.
    info.has_picture = kNo;
    info.has_mask = kYes;
    info.mask_left = layer.rect.x();
    info.mask_top = layer.rect.y();
    info.mask_width = layer.rect.width();
    info.mask_height = layer.rect.height();
    info.mask_source = layer.photo.shape_source;
    // The frame has its own rectangle, usually reaching beyond the place, and is recorded only
    // when there is a frame picture.
    if (!layer.photo.frame.isNull()) {
      info.has_frame = kYes;
      info.frame_type = kFrameFromFile;
      info.frame_transparency = kOpaque;
      info.frame_source = layer.photo.frame_source;
      info.frame_left = layer.photo.frame_rect.x();
      info.frame_top = layer.photo.frame_rect.y();
      info.frame_width = layer.photo.frame_rect.width();
      info.frame_height = layer.photo.frame_rect.height();
    }
    return info;
  }
  info.has_picture = kYes;
  info.picture_source = layer.source;
  // These are the pixels of the stored picture, which may differ from the rectangle that it is
  // shown in.
  info.photo_width = layer.picture.width();
  info.photo_height = layer.picture.height();
  if (layer.kind == kLayerText) {
    // Latin-1 maps each byte to one character, so the RTF code comes through unchanged.
    info.text = QString::fromLatin1(layer.rtf);
    info.font_name = layer.text.family;
    info.font_size = static_cast<std::int32_t>(RoundHalfEven(layer.text.points));
    // Red goes into the lowest byte and blue into the third, the reverse of QRgb: 0x336699 becomes
    // 0x996633.
    info.text_colour = static_cast<std::int32_t>(qRed(layer.text.colour) | qGreen(layer.text.colour) << 8 |
                                                 qBlue(layer.text.colour) << 16);
    // Any alignment that is neither centred nor right, justified text included, is recorded as
    // left.
    info.text_alignment = layer.text.alignment & Qt::AlignHCenter ? kTextCentred
                          : layer.text.alignment & Qt::AlignRight ? kTextRight
                                                                  : kTextLeft;
  }
  return info;
}

// Returns the new object's index, so that the caller can attach text to it. A null picture still
// takes up an object, which keeps the numbering of the objects behind it.
int AddObject(PageSurface& surface, const QImage& picture, const QRect& rect) {
  const int object = surface.AddObject();
  if (!picture.isNull()) surface.SetPicture(object, picture);
  surface.SetRect(object, rect);
  return object;
}

QByteArray Head(const char* signature, qsizetype size, const QString& id) {
  QByteArray head(signature, 4);
  head.resize(size, '\0');
  PutFixedText(head, kAtId, kDesignIdWidth, id);
  PutInt32At(head, kAtVersion, ModuleTemplate::kDesignVersion);
  return head;
}

}  // namespace

// A cell that spans several tracks also covers the gutters between them: with tracks of 100 and
// gutters of 20, three columns are 340 wide. Pages lie side by side, so page 1 starts one page
// width further right.
QRect GridRect(int page, int column, int row, int columns, int rows) {
  const int step = kGridTrack + kGridGutter;
  return QRect(page * kPhotoBookPage.width() + kGridMargin + column * step, kGridMargin + row * step,
               columns * kGridTrack + (columns - 1) * kGridGutter,
               rows * kGridTrack + (rows - 1) * kGridGutter);
}

// Rounds each edge from the start of the page instead of adding up rounded tracks, so errors do
// not pile up. If a track and its gutter take 66.4 pixels, the edges fall 0, 66, 133 and 199
// behind the margin. A cell ends one gutter before the next one begins, so gaps stay exact while
// cell sizes may differ by a pixel.
QRect PageGrid::Cell(int page_index, int column, int row, int columns, int rows) const {
  const auto edges = [&](int length, int from, int count) {
    const double track = double(length - 2 * margin - (kGridTracks - 1) * gutter) / kGridTracks;
    const auto edge = [&](int at) { return margin + int(RoundHalfEven(at * (track + gutter))); };
    return std::pair{edge(from), edge(from + count) - gutter};
  };
  const auto [left, right] = edges(page.width(), column, columns);
  const auto [top, bottom] = edges(page.height(), row, rows);
  return QRect(page_index * page.width() + left, top, right - left, bottom - top);
}

// Measures the first row; because of the rounding in Cell, other rows may be a pixel higher or
// lower.
int PageGrid::RowHeight() const { return Cell(0, 0, 0, 1, 1).height(); }

// Gives the longer side the wanted length and keeps the proportions, enlarging small sizes as
// well: 300 by 200 with a side of 120 becomes 120 by 80. The size must not be empty, as its ratio
// is needed.
QSize FittedInto(QSize size, int side) {
  if (size.width() >= size.height())
    return QSize(side, int(RoundHalfEven(double(side) * size.height() / size.width())));
  return QSize(int(RoundHalfEven(double(side) * size.width() / size.height())), side);
}

QRect PageRect(int page) { return QRect(QPoint(page * kPhotoBookPage.width(), 0), kPhotoBookPage); }

int PageDesign::PhotoPlaceCount() const {
  return static_cast<int>(std::count_if(layers.begin(), layers.end(),
                                        [](const DesignLayer& layer) { return layer.kind == kLayerPhoto; }));
}

std::vector<QRect> PageDesign::PhotoRects() const {
  std::vector<QRect> rects;
  for (const DesignLayer& layer : layers)
    if (layer.kind == kLayerPhoto) rects.push_back(layer.rect);
  return rects;
}

// Pads the identifier with spaces to the width of the header field. A longer identifier is not
// cut.
QString MaterialSource(const QString& id) {
  return QStringLiteral("ID=") + id.leftJustified(int(kDesignIdWidth), QLatin1Char(' '));
}

// Crops the picture around its centre to the proportions of the design, without scaling it. The
// result is opaque, so any opacity in the picture is lost.
DesignLayer BackgroundLayer(const QImage& picture, const QString& material_id, QSize design) {
  DesignLayer layer;
  layer.kind = kLayerBackground;
  layer.rect = QRect(QPoint(0, 0), design);
  QRect part = picture.rect();
  const double wanted = double(design.width()) / design.height();
  // The spare pixel keeps a picture whose proportions differ merely by rounding from being cut.
  // For a design of 200 by 100, a picture of 300 by 100 is too wide: it keeps 200 columns, and 50
  // go on either side.
  if (picture.width() > wanted * picture.height() + 1) {
    part.setWidth(int(RoundHalfEven(wanted * picture.height())));
  } else if (picture.width() + 1 < wanted * picture.height()) {
    part.setHeight(int(RoundHalfEven(picture.width() / wanted)));
  }
  part.moveCenter(picture.rect().center());
  layer.picture =
      (part == picture.rect() ? picture : picture.copy(part)).convertToFormat(QImage::Format_RGB32);
  layer.source = MaterialSource(material_id);
  return layer;
}

// Fits the whole picture into the box, centred and undistorted: 400 by 200 in a box of 100 by 100
// is scaled by 0.25 and lies 25 below the box's top. The pixels stay at full size and only the
// rectangle shrinks. An empty picture would make the scale a division by zero.
DesignLayer AdornmentLayer(const QImage& picture, const QString& material_id, const QRectF& box) {
  DesignLayer layer;
  layer.kind = kLayerAdornment;
  const double scale = std::min(box.width() / picture.width(), box.height() / picture.height());
  const QSizeF size(picture.width() * scale, picture.height() * scale);
  layer.rect = QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size).toRect();
  layer.picture = picture;
  layer.source = MaterialSource(material_id);
  return layer;
}

DesignLayer PhotoLayer(const QRect& rect, PhotoPlace place) {
  DesignLayer layer;
  layer.kind = kLayerPhoto;
  layer.rect = rect;
  layer.photo = std::move(place);
  return layer;
}

// Sets the text in a document, renders it and trims the picture to the visible rows. Picture and
// RTF come from the same document, so the text that is shown and the text that can be edited
// agree.
Result<DesignLayer> TextLayer(const QString& text, const TextStyle& style, const QRect& box,
                              Qt::Alignment vertical) {
  QTextDocument document;
  QTextCursor cursor(&document);
  QTextCharFormat characters;
  characters.setFontFamilies({style.family});
  characters.setFontPointSize(style.points);
  characters.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
  characters.setForeground(QColor(style.colour));
  QTextBlockFormat block;
  block.setAlignment(style.alignment);
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (int i = 0; i < lines.size(); ++i) {
    // A new document already holds one block. The first line formats that one, because inserting
    // another would leave an empty paragraph at the top.
    if (i == 0)
      cursor.setBlockFormat(block);
    else
      cursor.insertBlock(block);
    cursor.insertText(lines[i], characters);
  }
  // Drawn into a box far taller than the text, then cut to the rows that the glyphs use.
  Result<QImage> drawn = RenderRichText(document, kTextRatio, box.width(), std::max(box.height(), 2000));
  if (!drawn) return Fail(drawn.error());
  // Starts with an impossible range, so that bottom stays at -1 when no pixel is visible.
  int top = drawn->height(), bottom = -1;
  for (int y = 0; y < drawn->height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(drawn->constScanLine(y));
    for (int x = 0; x < drawn->width(); ++x) {
      if (qAlpha(row[x]) == 0) continue;
      top = std::min(top, y);
      bottom = y;
      // One visible pixel is enough to count the row.
      break;
    }
  }
  // Happens for an empty text or one of spaces alone.
  if (bottom < 0) return Fail(QStringLiteral("the text \"%1\" draws nothing").arg(text));
  top = std::max(0, top - kTextPadding);
  bottom = std::min(drawn->height() - 1, bottom + kTextPadding);
  // Both ends are included. Glyphs in rows 40 to 99 are padded to 34 to 105, which makes 72 rows.
  // The padding counts towards the check against the box below.
  const int height = bottom - top + 1;
  if (height > box.height()) return Fail(QStringLiteral("the text \"%1\" is taller than its box").arg(text));
  int y = box.y() + (box.height() - height) / 2;
  if (vertical & Qt::AlignTop) y = box.y();
  // QRect::bottom() is the last row inside the box, hence the one added.
  if (vertical & Qt::AlignBottom) y = box.bottom() + 1 - height;
  DesignLayer layer;
  layer.kind = kLayerText;
  layer.rect = QRect(box.x(), y, box.width(), height);
  // Cuts rows only. The full width stays, because the alignment of the lines is part of the
  // picture.
  layer.picture = drawn->copy(0, top, drawn->width(), height);
  layer.rtf = WriteRtf(document);
  layer.text = style;
  return layer;
}

// White shows the photo and black hides it; the smoothed corners end up as greys in between. The
// radius is in pixels of the given size.
QImage RoundedShape(QSize size, double radius) {
  QImage shape = NewCanvas(size, Qt::black);
  {
    QPainter painter(&shape);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(shape.rect()), radius, radius);
  }
  return shape.convertToFormat(QImage::Format_Grayscale8);
}

// Draws a line around the place at a distance of gap, in a picture that reaches past the line by
// at least two clear pixels, so that its smoothed edge is not cut.
PhotoPlace HairlineFrame(const QRect& place, int gap, double width, QColor colour) {
  const int reach = gap + static_cast<int>(std::ceil(width)) + 2;
  PhotoPlace photo;
  photo.frame_rect = place.adjusted(-reach, -reach, reach, reach);
  photo.frame = NewCanvas(photo.frame_rect.size());
  QPainter painter(&photo.frame);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(Qt::NoBrush);
  // The pen is centred on its path, so the path runs half a width inside the line's outer edge. A
  // gap of 10 and a width of 3 give a reach of 15 and an inset of 3.5: the line covers 2 to 5, and
  // the place begins at 15, 10 further in.
  const double inset = reach - gap - width / 2;
  painter.drawRect(QRectF(photo.frame.rect()).adjusted(inset, inset, -inset, -inset));
  return photo;
}

PhotoPlace PrintFrame(const QRect& place, int border, QRgb card) {
  // The shadow falls a little below the card and spreads by its blur.
  constexpr int kBlur = 14, kDrop = 8, kRoom = 3 * kBlur + kDrop;
  constexpr int kOverlap = 2;  // the card covers the photo's edge, so that no seam shows
  PhotoPlace photo;
  const int reach = border + kRoom;
  photo.frame_rect = place.adjusted(-reach, -reach, reach, reach);
  const QSize size = photo.frame_rect.size();
  const QRectF face(kRoom, kRoom, place.width() + 2 * border, place.height() + 2 * border);
  QPainterPath card_path;
  // With the odd-even rule the inner rectangle becomes a hole for the photo. For a border of 40
  // the room is 50, the photo's edge lies at 90 and the hole begins at 92, two pixels inside the
  // photo.
  card_path.setFillRule(Qt::OddEvenFill);
  card_path.addRect(face);
  card_path.addRect(
      face.adjusted(border + kOverlap, border + kOverlap, -border - kOverlap, -border - kOverlap));
  QImage shadow = NewGreyPlane(size, 0);
  {
    // Uses the same ring as the card, since a solid shape would darken the whole photo beneath the
    // frame. The inner block ends the painter before the plane is blurred.
    QPainter shade(&shadow);
    shade.setRenderHint(QPainter::Antialiasing);
    shade.setPen(Qt::NoPen);
    shade.setBrush(Qt::white);
    shade.translate(0, kDrop);
    shade.drawPath(card_path);
  }
  BlurGrey(shadow, kBlur);
  photo.frame = NewCanvas(size);
  QPainter painter(&photo.frame);
  painter.setRenderHint(QPainter::Antialiasing);
  // The shadow goes under the card, so it shows only where the card does not cover it.
  painter.drawImage(0, 0, TintedPlane(shadow, kShadowInk, 0.22));
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(card));
  painter.drawPath(card_path);
  return photo;
}

// Scales the frame so that its opening is as wide as the place. The height follows the same scale,
// so opening and place need the same proportions to meet at the bottom.
PhotoPlace BorderFrame(const QImage& frame, const QRect& opening, const QImage& opening_shape,
                       const QRect& place, const QString& border_id) {
  const double scale = double(place.width()) / opening.width();
  PhotoPlace photo;
  photo.frame = frame;
  // Moves the frame back by the scaled offset of its opening. An opening at 100 and 600 wide, on a
  // place at 500 and 300 wide, gives a scale of 0.5 and a frame that starts at 450.
  photo.frame_rect = QRectF(place.x() - opening.x() * scale, place.y() - opening.y() * scale,
                            frame.width() * scale, frame.height() * scale)
                         .toRect();
  photo.frame_source = MaterialSource(border_id);
  photo.shape = opening_shape;
  return photo;
}

// Object 0 is the white page, and layer n owns the five objects 5n-4 to 5n: frame opacity, frame
// colours, picture opacity, picture and mask. The second layer thus has objects 6 to 10, with its
// picture in 9.
Result<QByteArray> DesignLayerStream(const PageDesign& design) {
  PageSurface surface;
  surface.SetPicture(0, PlainPicture(design.size, 0xFFFFFF));
  for (const DesignLayer& layer : design.layers) {
    const bool photo = layer.kind == kLayerPhoto;
    if (photo && !layer.photo.frame.isNull()) {
      const Planes frame = SplitPlanes(layer.photo.frame);
      AddObject(surface, GreyAsColour(frame.alpha), layer.photo.frame_rect);  // 5n-4
      AddObject(surface, frame.colour, layer.photo.frame_rect);               // 5n-3
    } else {
      // Empty objects hold the places of the missing frame; without them, the objects of the later
      // layers would move to wrong numbers.
      AddObject(surface, {}, {});
      AddObject(surface, {}, {});
    }
    int picture = 0;
    if (photo) {
      AddObject(surface, {}, layer.rect);  // 5n-2
      picture =
          AddObject(surface, PlainPicture({kPlaceholderSide, kPlaceholderSide}, kEmptyPlace), layer.rect);
      // A place without a shape gets a white mask, which shows the full rectangle.
      const QImage shape = layer.photo.shape.isNull()
                               ? PlainPicture({kPlaceholderSide, kPlaceholderSide}, 0xFFFFFF)
                               : GreyAsColour(layer.photo.shape);
      AddObject(surface, shape, layer.rect);  // 5n
    } else if (layer.kind == kLayerBackground) {
      AddObject(surface, {}, layer.rect);
      picture = AddObject(surface, layer.picture.convertToFormat(QImage::Format_RGB32), layer.rect);
      AddObject(surface, {}, {});
    } else {
      // Adornments and texts both carry opacity, which is stored in the object before their
      // colours.
      const Planes planes = SplitPlanes(layer.picture);
      AddObject(surface, GreyAsColour(planes.alpha), layer.rect);
      picture = AddObject(surface, planes.colour, layer.rect);
      AddObject(surface, {}, {});
    }
    // The layer's record hangs on its picture object, 5n-1, for each kind of layer.
    surface.SetText(picture, LayerInfoToXml(RecordOf(layer)));
  }
  return WriteLayerStream(surface);
}

// Takes the scale from the widths alone, so the size should have the proportions of the design.
// Places beyond the end of the photo list are drawn as empty ones, and surplus photos are ignored.
QImage RenderDesign(const PageDesign& design, QSize size, const std::vector<QImage>& photos) {
  QImage page(size, QImage::Format_ARGB32_Premultiplied);
  page.fill(Qt::white);
  const double scale = double(size.width()) / design.size.width();
  QPainter painter(&page);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  std::size_t next_photo = 0;
  for (const DesignLayer& layer : design.layers) {
    const QRectF target = Scaled(layer.rect, scale);
    if (layer.kind != kLayerPhoto) {
      DrawScaled(painter, layer.picture, target);
      continue;
    }
    const QSize pixels(std::max(1, Whole(target.width())), std::max(1, Whole(target.height())));
    QImage shown = NewCanvas(pixels);
    {
      QPainter place(&shown);
      place.setRenderHint(QPainter::SmoothPixmapTransform);
      if (next_photo < photos.size()) {
        const QImage& photo = photos[next_photo];
        const QRectF cover = CoverRect(photo.size(), QRectF(QPointF(0, 0), QSizeF(pixels)));
        // The photo is shrunk by one factor until it just covers the place. What sticks out is cut
        // off by the edges of the small canvas.
        const double shrink = cover.width() / photo.width();
        const QImage scaled = photo.scaled(std::max(1, Whole(photo.width() * shrink)),
                                           std::max(1, Whole(photo.height() * shrink)), Qt::IgnoreAspectRatio,
                                           Qt::SmoothTransformation);
        place.drawImage(cover.topLeft(), scaled);
      } else {
        place.fillRect(shown.rect(), QColor(kEmptyPlace));
        place.setPen(QPen(QColor(kEmptyPlaceLine), 1));
        // The half-pixel inset keeps the whole outline inside the canvas.
        place.drawRect(QRectF(shown.rect()).adjusted(0.5, 0.5, -0.5, -0.5));
      }
    }
    // Counts each photo place, filled or not, so that the index stays in step with PhotoRects.
    ++next_photo;
    // The shape cuts the photo before the frame is drawn, so the frame is not cut and can overlap
    // the photo's edge.
    if (!layer.photo.shape.isNull()) shown = Masked(shown, layer.photo.shape);
    painter.drawImage(QPointF(Whole(target.x()), Whole(target.y())), shown);
    if (!layer.photo.frame.isNull())
      DrawScaled(painter, layer.photo.frame, Scaled(layer.photo.frame_rect, scale));
  }
  return page;
}

// Returns one photo per place in the order of PhotoRects, as RenderDesign expects them. The first
// scene must not be negative, because its remainder picks an array element.
std::vector<QImage> SamplePhotosFor(const PageDesign& design, int first_scene, int long_side) {
  std::vector<QImage> photos;
  int scene = first_scene;
  for (const QRect& place : design.PhotoRects()) {
    // A place far wider than high takes a view that reads across: the sea, mountains or a lake.
    constexpr double kPanorama = 2.2;
    constexpr int kWideScenes[] = {kSceneSea, kSceneMountains, kSceneLake};
    // A place of 900 by 300 counts as wide, since 900 is more than 2.2 × 300 = 660. Scene 4 then
    // takes element 1, the mountains, and a long side of 600 gives a photo of 600 by 200.
    const bool wide = place.width() > kPanorama * place.height();
    const int chosen = wide ? kWideScenes[scene % 3] : scene;
    QSize size = SamplePhotoSize(place.size(), long_side);
    if (wide) size = QSize(long_side, long_side * place.height() / place.width());
    photos.push_back(SamplePhoto(chosen, size));
    // Moves on after a wide place too, so neighbouring places do not ask for the same scene
    // number.
    ++scene;
  }
  return photos;
}

// The caller passes the preview already encoded and chooses the four-byte signature. The layer
// count comes from the design, while album size and page count are written as given.
Result<QByteArray> EncodeTemplateFile(const PageDesign& design, const QByteArray& preview_jpeg,
                                      std::int32_t album_size, std::int32_t product_page_count,
                                      const char* sign) {
  Result<QByteArray> stream = DesignLayerStream(design);
  if (!stream) return Fail(stream.error());
  QByteArray head = Head(sign, kTemplateHeadSize, design.id);
  PutInt32At(head, kTemplateAtAlbumSize, album_size);
  PutInt32At(head, kTemplateAtWidth, design.size.width());
  PutInt32At(head, kTemplateAtHeight, design.size.height());
  PutInt32At(head, kTemplateAtLayerCount, static_cast<std::int32_t>(design.layers.size()));
  PutInt32At(head, kTemplateAtPageCount, product_page_count);
  BlockContainerWriter writer(head);
  writer.AddBlock(preview_jpeg);
  writer.AddBlock(*stream);
  Result<QByteArray> file = writer.Finish();
  if (!file) return file;
  // Stamped last, because the CRC has to cover the finished container.
  if (Result<void> stamped = StampDesignFile(*file, ModuleTemplate::kTemplateCrcStart); !stamped)
    return Fail(stamped.error());
  return file;
}

// Differs from a template in its header and in having no CRC stamp. The header has no page size,
// and its photo count is taken from the layers, so it agrees with the stream.
Result<QByteArray> EncodeLayoutFile(const PageDesign& design, const QByteArray& preview_jpeg,
                                    std::int32_t shape_code) {
  Result<QByteArray> stream = DesignLayerStream(design);
  if (!stream) return Fail(stream.error());
  QByteArray head = Head(ModuleTemplate::kLayoutSignature, kLayoutHeadSize, design.id);
  PutInt32At(head, kLayoutAtShapeCode, shape_code);
  PutInt32At(head, kLayoutAtLayerCount, static_cast<std::int32_t>(design.layers.size()));
  PutInt32At(head, kLayoutAtPhotoCount, design.PhotoPlaceCount());
  BlockContainerWriter writer(head);
  writer.AddBlock(preview_jpeg);
  writer.AddBlock(*stream);
  return writer.Finish();
}

// Opacity is dropped here, so the picture should already be drawn on an opaque ground, as
// RenderDesign does.
Result<QByteArray> PreviewJpeg(const QImage& picture, int quality) {
  return EncodeJpeg(picture.convertToFormat(QImage::Format_RGB32), JpegSettings{quality, true, 0});
}
