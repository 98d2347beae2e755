// A page design of the demo shop, a template or a layout, as its designer lays it: layer by layer,
// lowest first, in the design's own pixels (a spread of the photo book, 100 pixels to the
// centimetre). This unit turns a design into the programs' files and into pictures: the layer stream
// of five objects per layer with each layer's record (docs/formats.md, "Template file"), the template
// and layout containers around it, and the page drawn as it is meant to look with photos in its
// places, which makes the shop's previews and is what the tests hold the program's own build of the
// page against.
#pragma once

#include "design_style.h"

#include "platform/result.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

// The grid of an inner page: margins of 2.2 cm round a square of twelve columns and twelve rows with
// gutters of 0.6 cm, the same on every page of both themes and of the layouts.
inline constexpr int kGridMargin = 220;
inline constexpr int kGridGutter = 60;
inline constexpr int kGridTracks = 12;
inline constexpr int kGridTrack =
    (kPhotoBookPage.width() - 2 * kGridMargin - (kGridTracks - 1) * kGridGutter) / kGridTracks;
static_assert(kGridTracks * kGridTrack + (kGridTracks - 1) * kGridGutter + 2 * kGridMargin ==
              kPhotoBookPage.width());

// The pages of a spread.
enum SpreadPage : int { kLeftPage = 0, kRightPage = 1 };

// The cells of the grid from column `column` and row `row`, `columns` wide and `rows` high, on a page
// of the spread.
QRect GridRect(int page, int column, int row, int columns, int rows);
// The whole of a page of the spread.
QRect PageRect(int page);

// The grid of a page of any size, as the book variants' themes lay theirs: margins round twelve
// columns and twelve rows with gutters, the tracks as even as whole pixels allow. Page 0 lies at the
// left of the design, page 1 beside it.
struct PageGrid {
  QSize page;
  int margin = kGridMargin;
  int gutter = kGridGutter;

  QRect Cell(int page_index, int column, int row, int columns, int rows) const;
  QRect Page(int page_index) const { return QRect(QPoint(page_index * page.width(), 0), page); }
  // The height of one track.
  int RowHeight() const;
};

// The size of `size` fitted into a square box of `side`, keeping its proportions.
QSize FittedInto(QSize size, int side);

// A place for a photo: where it shows (the layer's mask), its shape, and a frame laid over it.
struct PhotoPlace {
  QImage shape;          // grey, white where the photo shows, of any size (stretched); null: all of it
  QString shape_source;  // "ID=" of the shop's mask it is, when it is one
  QImage frame;          // premultiplied ARGB, null for none
  QRect frame_rect;
  QString frame_source;  // "ID=" of the shop's border it is, when it is one
};

// The style of a text layer.
struct TextStyle {
  QString family;
  double points = 12;
  QRgb colour = 0;
  Qt::Alignment alignment = Qt::AlignLeft;
  bool bold = false;
};

struct DesignLayer {
  std::int32_t kind = 0;  // LayerKind
  QRect rect;             // the picture's rectangle; a photo's is its mask's
  QImage picture;         // premultiplied ARGB; none for a photo place
  QString source;         // "ID=" source of the shop material that the picture is
  PhotoPlace photo;       // photo places
  QByteArray rtf;         // text layers: the rich text
  TextStyle text;         // text layers: the style the text was written in
};

struct PageDesign {
  QString id;  // the template's or layout's identifier: at most 32 bytes, lower case
  QSize size = kPhotoBookSpread;
  std::vector<DesignLayer> layers;

  int PhotoPlaceCount() const;
  std::vector<QRect> PhotoRects() const;  // the photo places, lowest first
};

// ---- making layers ----

// The shop's "ID=" source text of a material: the prefix and the identifier padded to 32 characters.
QString MaterialSource(const QString& id);
// A background covering the whole design (of the photo book's spread size unless given): a picture of
// other proportions gives the middle part that has the design's.
DesignLayer BackgroundLayer(const QImage& picture, const QString& material_id,
                            QSize design = kPhotoBookSpread);
// A picture (an adornment) fitted into the box, keeping its proportions, centred in it.
DesignLayer AdornmentLayer(const QImage& picture, const QString& material_id, const QRectF& box);
// A photo place.
DesignLayer PhotoLayer(const QRect& rect, PhotoPlace place = {});
// A text laid in the box: its lines wrapped at the box's width, and the box shrunk to the text's
// height, placed at the box's top, centre or bottom by `vertical`. Lines are separated by "\n".
Result<DesignLayer> TextLayer(const QString& text, const TextStyle& style, const QRect& box,
                              Qt::Alignment vertical = Qt::AlignVCenter);

// ---- the shapes and frames of photo places, drawn at their own size ----

QImage RoundedShape(QSize size, double radius);
// A fine line round the place, `gap` pixels outside it.
PhotoPlace HairlineFrame(const QRect& place, int gap, double width, QColor colour);
// A photo print: a white border of `border` pixels round the place, lying on a soft shadow.
PhotoPlace PrintFrame(const QRect& place, int border, QRgb card);
// A shop border whose opening is put on the place (the place's proportions must be the opening's):
// the frame scaled with it, the opening's shape as the place's.
PhotoPlace BorderFrame(const QImage& frame, const QRect& opening, const QImage& opening_shape,
                       const QRect& place, const QString& border_id);

// ---- files and pictures ----

// The design's layer stream: object 0 a white page of the design's size, then five objects per layer
// (5n-4 the frame's opacity, 5n-3 the frame, 5n-2 the picture's opacity, 5n-1 the picture with the
// layer's record as its text, 5n the mask), every rectangle in design pixels.
Result<QByteArray> DesignLayerStream(const PageDesign& design);

// The page as meant, drawn at `size` (the design's proportions): every layer in order, and the photos,
// lowest place first, covering their places through their shapes, with their frames over them. A
// place with no photo shows an empty frame: a pale tone with a fine outline.
QImage RenderDesign(const PageDesign& design, QSize size, const std::vector<QImage>& photos);

// Sample photos for the places of a design, one scene after another from `first_scene`, each of the
// shape that suits its place.
std::vector<QImage> SamplePhotosFor(const PageDesign& design, int first_scene, int long_side);

// A template file (.tpt): signature `sign` (the photo book's "TPLT" unless given), its identifier, version 6,
// the design's size and layer count, the product's page count, the preview in "PRE" and the layer stream in
// "LYR", stamped with its CRC.
Result<QByteArray> EncodeTemplateFile(const PageDesign& design, const QByteArray& preview_jpeg,
                                      std::int32_t album_size, std::int32_t product_page_count,
                                      const char* sign = "TPLT");
// A layout file (.lyt): signature "LOUT", its identifier, version 6, the shape code of the page it
// fits, its layer and photo-place counts, "PRE" and "LYR".
Result<QByteArray> EncodeLayoutFile(const PageDesign& design, const QByteArray& preview_jpeg,
                                    std::int32_t shape_code);

// A picture as a JPEG of the shop's preview quality.
Result<QByteArray> PreviewJpeg(const QImage& picture, int quality = kPreviewJpegQuality);
