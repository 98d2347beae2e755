// The photo book's page check and its guides over the page being edited.
#include "engine/core/language_texts.h"
#include "engine/document/class_photobook.h"

#include "engine/core/numbers.h"
#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_info.h"
#include "engine/layers/layer_photos.h"
#include "imaging/page_surface.h"
#include "platform/paths.h"

#include <QFileInfo>

#include <array>

using namespace ModuleLayer;

namespace {

constexpr char kGuideGrey[] = "200,200,200";
constexpr char kHingeColour[] = "255,215,155";
constexpr char kHintPen[] = "100,100,100";
constexpr char kHintBrush[] = "240,240,240";
constexpr int kProIdWithoutCoverGuides = 65;
constexpr int kProIdWithEdgeBands = 39;
constexpr char kNarrowCoverProId[] = "1114";

const std::array<const char*, 6> kMarginGuides{"Margin",      "MarginCenter", "MarginLeft",
                                               "MarginRight", "MarginLeft2",  "MarginRight2"};

int Nearest(double value) { return int(RoundHalfEven(value)); }

struct GuideLook {
  QString pen_colour, brush_colour;  // brush "" is not set
  int transparency, pen_style, brush_style, pen_width;
};

// Finds the guide or adds it, then sets its look and place in the order the surface is given them.
void PlaceGuide(PageSurface& surface, const char* name, const QRect& place, const GuideLook& look) {
  int id = surface.FindVector(QString::fromLatin1(name));
  if (id == PageSurface::kNone) id = surface.AddVector();
  const auto set = [&](const char* property, const QString& value) {
    surface.SetVectorProperty(id, QString::fromLatin1(property), value);
  };
  set("KIND", QString::number(kVectorBox));
  set("PENCOLOR", look.pen_colour);
  if (!look.brush_colour.isEmpty()) set("BRUSHCOLOR", look.brush_colour);
  set("LEFT", QString::number(place.left()));
  set("TOP", QString::number(place.top()));
  set("WIDTH", QString::number(place.width()));
  set("HEIGHT", QString::number(place.height()));
  set("TRANSPARENCY", QString::number(look.transparency));
  set("PENSTYLE", QString::number(look.pen_style));
  set("BRUSHSTYLE", QString::number(look.brush_style));
  set("PENWIDTH", QString::number(look.pen_width));
  set("NAME", QString::fromLatin1(name));
  set("VISIBLE", QStringLiteral("1"));
}

}  // namespace

QString ClassPhotobook::CheckPage() { return CheckPageWith(kPageCheckTexts); }

QString ClassPhotobook::CheckPageWith(const PageCheckTexts& texts) const {
  bool frames_filled = true, photos_there = true, texts_there = true;
  std::array<bool, 2> side_used{false, false};
  const PageSurface& surface = Surface();
  // Every layer is visited: a later one may name another problem.
  for (int n = 1; n <= GetLayerCount(surface); ++n) {
    const LayerInfo info = GetLayerInfo(surface, n);
    const QString value = GetSourceValueOfKind(info.picture_source, SourceKind::File);
    if (info.side == 0 || info.side == 1) side_used[std::size_t(info.side)] = true;
    // A name that is no plain file name cannot be in the image folder.
    const auto missing = [&] {
      const QString path = WorkPhotoPath(State(), info.picture_source);
      return path.isEmpty() || !QFileInfo(ResolvePath(path)).isFile();
    };
    if (value.isEmpty() && info.kind == kLayerPhoto) frames_filled = false;
    if (!value.isEmpty() && info.kind == kLayerPhoto && missing()) photos_there = false;
    if ((info.kind == kLayerText || info.kind == kLayerTitleText) && !value.isEmpty() && missing())
      texts_there = false;
  }
  bool empty_half = !side_used[0];
  if (EditDoublePage()) {
    // The title spread's left half is no page, so only its right half must hold something.
    const bool title_spread = HasTitlePage() && State().CurrentPageIndex == 1;
    empty_half = title_spread ? !side_used[1] : !side_used[0] || !side_used[1];
  }
  const QString comma = texts.comma_before_notes ? QStringLiteral(",") : QString();
  QString result;
  if (!frames_filled) result = Text(texts.empty_frame);
  if (!photos_there) result += comma + Text(texts.missing_photo);
  if (!texts_there) result += comma + Text(texts.missing_text);
  if (empty_half) result += comma + Text(texts.empty_half);
  return result;
}

void ClassPhotobook::ShowMargin(bool visible) {
  PageSurface& surface = Surface();
  if (surface.Picture(0).isNull()) return;
  if (!visible) {
    for (const char* name : kMarginGuides) {
      const int id = surface.FindVector(QString::fromLatin1(name));
      if (id != PageSurface::kNone)
        surface.SetVectorProperty(id, QStringLiteral("VISIBLE"), QStringLiteral("0"));
    }
    return;
  }
  const AppState& state = State();
  const double scale = state.PreviewScale;
  if (scale <= 0) return;  // no theme set up yet: the guides have no size
  const bool cover = state.CurrentPageIndex == 0;
  const double margin = cover ? state.CoverGuideMargin : state.PageGuideMargin;
  const double zoom = surface.Zoom() > 0 ? surface.Zoom() : 100;
  int w = Nearest(margin * 2 * resolution / 2.54 / scale);
  w = Nearest(w / 2.0);
  const int pen = Nearest(zoom / 100 * w);
  int left = Nearest(pen / 2.0);
  int width = album_width_ - pen;
  int height = album_height_ - pen;
  if (zoom > 100) {
    left = Nearest(100 / zoom * (pen / 2.0) - 1);
    width = Nearest(album_width_ - 100 / zoom * pen + 1);
    height = Nearest(album_height_ - 100 / zoom * pen + 1);
  }
  const int pro_id = int(RoundHalfEven(ValLeadingNumber(ProID)));
  if (!(cover && pro_id == kProIdWithoutCoverGuides)) {
    PlaceGuide(surface, "Margin", QRect(left, left, width + 1, height + 1),
               {QString::fromLatin1(kGuideGrey), QString(), 235, kPenSolid, kBrushNone, pen});
  }
  if (!cover) {
    const int x = std::int16_t(Nearest(album_width_ / 2.0 - 1));
    PlaceGuide(
        surface, "MarginCenter", QRect(x, 0, 2, album_height_),
        {QString::fromLatin1(kGuideGrey), QString::fromLatin1(kGuideGrey), 150, kPenDot, kBrushSolid, 2});
  } else if (pro_id != kProIdWithoutCoverGuides) {
    const bool narrow = ProID == QLatin1String(kNarrowCoverProId);
    const double spine_base = narrow ? 4.5 : 9.8;   // millimetres
    const double hinge_width = narrow ? 0.8 : 1.3;  // centimetres
    const int band_transparency = narrow ? 50 : 130;
    const int spine = Nearest(((PagesCount() - 1) * 0.48 + spine_base) * resolution / 25.4 / scale);
    const int hinge = Nearest(hinge_width * resolution / 2.54 / scale);
    const int x1 = Nearest((album_width_ - spine) / 2.0 - hinge);
    const int x2 = x1 + hinge + spine;
    const int y = Nearest(100 / zoom * (pen - 1) - 1);
    const int h = album_height_ - 2 * y + 1;
    const GuideLook hinge_look{QString::fromLatin1(kGuideGrey),
                               QString::fromLatin1(kHingeColour),
                               band_transparency,
                               kPenDash,
                               kBrushSolid,
                               1};
    PlaceGuide(surface, "MarginLeft", QRect(x1, y, hinge, h), hinge_look);
    PlaceGuide(surface, "MarginRight", QRect(x2, y, hinge, h), hinge_look);
    if (pro_id == kProIdWithEdgeBands) {
      const int band = std::int16_t(Nearest(3 * resolution / 2.54 / scale));
      const GuideLook edge{
          QString::fromLatin1(kGuideGrey), QString::fromLatin1(kGuideGrey), 235, kPenDash, kBrushSolid, 0};
      // "MarginRight2" stands along the left edge and "MarginLeft2" along the right one.
      PlaceGuide(surface, "MarginRight2", QRect(y, y, band, h), edge);
      PlaceGuide(surface, "MarginLeft2", QRect(album_width_ - y - band, y, band, h), edge);
    }
  }
  int info = surface.FindVector(QStringLiteral("PageInfo"));
  if (info == PageSurface::kNone) {
    info = surface.AddVector();
    surface.SetVectorProperty(info, QStringLiteral("NAME"), QStringLiteral("PageInfo"));
  }
  if (!CheckPageIsEmpty(0)) {
    surface.SetVectorProperty(info, QStringLiteral("VISIBLE"), QStringLiteral("0"));
    return;
  }
  const std::pair<const char*, QString> hint[] = {
      {"KIND", QString::number(kVectorTextBox)},
      {"PENCOLOR", QString::fromLatin1(kHintPen)},
      {"LEFT", QStringLiteral("0")},
      {"TOP", QStringLiteral("0")},
      {"WIDTH", QString::number(pageWidth)},
      {"HEIGHT", QString::number(pageHeight)},
      {"TRANSPARENCY", QStringLiteral("255")},
      {"PENSTYLE", QString::number(kPenInsideFrame)},
      {"BRUSHSTYLE", QString::number(kBrushSolid)},
      {"BRUSHCOLOR", QString::fromLatin1(kHintBrush)},
      {"PENWIDTH", QStringLiteral("1")},
      {"FONTHEIGHT", QStringLiteral("12")},
      {"FONTBOLD", QStringLiteral("0")},
      {"TEXT", Text(Texts::kEmptyPageHint)},
      {"TEXTALIGN", QString::number(kTextAlignCentre)},
      {"FONTQUALITY", QStringLiteral("0")},
      {"FONTUNDERLINE", QStringLiteral("1")},
      {"VISIBLE", QStringLiteral("1")},
  };
  for (const auto& [property, value] : hint)
    surface.SetVectorProperty(info, QString::fromLatin1(property), value);
}
