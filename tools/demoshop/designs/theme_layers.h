// What the themes lay their spreads with: the look a theme gives its layers, and a spread laid layer
// by layer from the shop's materials, keeping the first failure.
#pragma once

#include "page_design.h"
#include "themes.h"

#include <QRectF>
#include <QString>

#include <functional>
#include <utility>

// A box of the given size centred on a point.
inline QRectF Around(QPointF centre, double width, double height) {
  return QRectF(centre.x() - width / 2, centre.y() - height / 2, width, height);
}

// The look that a theme gives the layers of its spreads.
struct ThemeStyle {
  TextStyle cover_title, title, body, caption;
  std::function<PhotoPlace(const QRect&)> place;  // a plain photo place
};

// Lays one spread, keeping the first failure.
class Spread {
 public:
  Spread(MaterialShelf& shelf, const ThemeStyle& style, QString id, QSize size = kPhotoBookSpread)
      : shelf_(shelf), style_(style) {
    design_.id = std::move(id);
    design_.size = size;
  }

  Spread& Background(const char* id) {
    if (Result<QImage> picture = shelf_.Picture(QLatin1String(id)))
      design_.layers.push_back(BackgroundLayer(*picture, QLatin1String(id), design_.size));
    else
      Failed(picture.error());
    return *this;
  }
  Spread& Adornment(const char* id, const QRectF& box) {
    if (Result<QImage> picture = shelf_.Picture(QLatin1String(id)))
      design_.layers.push_back(AdornmentLayer(*picture, QLatin1String(id), box));
    else
      Failed(picture.error());
    return *this;
  }
  // A photo place whose shape is one of the shop's masks.
  Spread& Shaped(const QRect& rect, const char* mask_id) {
    Result<QImage> shape = shelf_.Picture(QLatin1String(mask_id));
    if (!shape) {
      Failed(shape.error());
      return *this;
    }
    PhotoPlace place;
    place.shape = shape->convertToFormat(QImage::Format_Grayscale8);
    place.shape_source = MaterialSource(QLatin1String(mask_id));
    return Photo(rect, std::move(place));
  }
  // A photo place in the theme's plain look.
  Spread& Photo(const QRect& rect) { return Photo(rect, style_.place(rect)); }
  Spread& Photo(const QRect& rect, PhotoPlace place) {
    design_.layers.push_back(PhotoLayer(rect, std::move(place)));
    return *this;
  }
  // A shop border round a place of the border's opening proportions, `width` wide, whose top-left
  // corner lies at `at`; answers the opening's rectangle.
  QRect Bordered(const char* border_id, QPoint at, int width) {
    Result<FrameArt> art = shelf_.Frame(QLatin1String(border_id));
    if (!art) {
      Failed(art.error());
      return {};
    }
    const QRect place(at, QSize(width, width * art->opening.height() / art->opening.width()));
    Photo(place, BorderFrame(art->picture, art->opening, art->opening_mask, place, QLatin1String(border_id)));
    return place;
  }
  Spread& Text(const QString& text, const TextStyle& style, const QRect& box,
               Qt::Alignment vertical = Qt::AlignVCenter) {
    if (Result<DesignLayer> layer = TextLayer(text, style, box, vertical))
      design_.layers.push_back(std::move(*layer));
    else
      Failed(QStringLiteral("%1: %2").arg(design_.id, layer.error()));
    return *this;
  }
  const ThemeStyle& Style() const { return style_; }
  QSize Size() const { return design_.size; }

  Result<PageDesign> Done() {
    if (!failure_.isEmpty()) return Fail(failure_);
    return std::move(design_);
  }

 private:
  void Failed(const QString& why) {
    if (failure_.isEmpty()) failure_ = why;
  }
  MaterialShelf& shelf_;
  const ThemeStyle& style_;
  PageDesign design_;
  QString failure_;
};
