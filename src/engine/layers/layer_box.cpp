/*
 * Creates the outline box of a layer and keeps it in step with the layer's record and its place on
 * the surface. A box is an ordinary vector object whose properties are set as text by name; the
 * layer finds it through GetLayerBoxObject, and the box finds its warning icon by name.
 * UpdateLayerBox does the recurring work: it places the box, then chooses hint and warning from
 * the layer's kind and whether it has a picture. The surface's repaint is held back during these
 * changes, and the canvas tools are redrawn after it resumes.
 */
#include "engine/layers/layer_box.h"

#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/core/numbers.h"
#include "engine/layers/layer_addressing.h"
#include "imaging/page_surface.h"

#include <QPainter>
#include <QPainterPath>

namespace ModuleLayer {

namespace {

// The icon is drawn at this size and shown at kWarningIconSize, so it is scaled down from 48 to 32
// on the surface.
constexpr int kWarningPictureSize = 48;
const QString kWarningTransparency = QStringLiteral("180");

QString Number(std::int64_t value) { return QString::number(value); }

void RedrawVisibleTools(LayerCanvas& canvas) {
  for (CanvasTool tool : {CanvasTool::Adorn, CanvasTool::Text, CanvasTool::Picture, CanvasTool::Drag})
    if (canvas.ToolVisible(tool)) canvas.RedrawTool(tool);
}

}  // namespace

// The new box belongs to no layer yet: the caller has to store the returned number with
// SetLayerBoxObject before UpdateLayerBox can find it. The FONTHEIGHT set here is read back there
// to size the hint of an empty text layer.
int AddLayerBox(PageSurface& surface, const QRect& rect) {
  const std::pair<const char*, QString> properties[] = {
      {"KIND", Number(kVectorTextBox)},
      {"PENCOLOR", kBoxPenNormal},
      {"PENSTYLE", Number(kBoxPenStyleNormal)},
      {"PENWIDTH", QStringLiteral("1")},
      {"LEFT", Number(rect.left())},
      {"TOP", Number(rect.top())},
      {"WIDTH", Number(rect.width())},
      {"HEIGHT", Number(rect.height())},
      {"TRANSPARENCY", Number(kOpaque)},
      {"BRUSHSTYLE", Number(kBrushNone)},
      {"BRUSHCOLOR", QStringLiteral("240,240,240")},
      {"FONTHEIGHT", QStringLiteral("12")},
      {"FONTBOLD", QStringLiteral("0")},
      {"TEXT", QString()},
      {"TEXTALIGN", Number(kTextAlignCentre)},
      {"FONTQUALITY", QStringLiteral("0")},
      {"FONTUNDERLINE", QStringLiteral("0")},
      {"FONTSTRIKEOUT", QStringLiteral("0")},
      {"VISIBLE", QStringLiteral("1")},
  };
  const int box = surface.AddVector();
  for (const auto& [name, value] : properties)
    surface.SetVectorProperty(box, QString::fromLatin1(name), value);
  return box;
}

QString WarningObjectName(int box) { return QStringLiteral("WARNING_") + QString::number(box); }

QImage LowResolutionWarningPicture() {
  const int s = kWarningPictureSize;
  QImage picture(s, s, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels, so the area around the triangle must be cleared before
  // painting.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath triangle;
  triangle.moveTo(s / 2.0, 3);
  triangle.lineTo(s - 2.5, s - 5);
  triangle.lineTo(2.5, s - 5);
  triangle.closeSubpath();
  painter.setPen(QPen(QColor(0x9A, 0x3A, 0x06), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(QColor(0xF0, 0x8A, 0x1C));
  painter.drawPath(triangle);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  // The mark's bar spans y 15 to 32 and its dot 34 to 40, which leaves a gap of 2 between them and
  // keeps both above the triangle's base at 43.
  painter.drawRoundedRect(QRectF(s / 2.0 - 2.5, 15, 5, 17), 2.5, 2.5);
  painter.drawEllipse(QPointF(s / 2.0, 37), 3, 3);
  return picture;
}

bool IsPrintedEnlarged(int shown_width, int shown_height, double preview_scale, int photo_width,
                       int photo_height) {
  // Without this test a photo size of zero would divide to infinity and count as enlarged.
  if (photo_width <= 0 || photo_height <= 0) return false;
  // The product with the double scale comes first, so no integer division takes place. 400 units
  // at scale 5 over 1000 pixels give 2.0, which is beyond the limit; 350 units give exactly 1.75,
  // which is not.
  const float across = float(shown_width * preview_scale / photo_width);
  const float down = float(shown_height * preview_scale / photo_height);
  return across > kEnlargementLimit || down > kEnlargementLimit;
}

void UpdateLayerBox(LayerContext& context, int layer, const LayerInfo& info) {
  PageSurface& surface = context.surface;
  if (!HasLayer(surface, layer)) return;
  // HasLayer has bounded the number to 1..kMaxLayerNumber, so the indexes fit and the result can
  // be dereferenced unchecked.
  const LayerObjectIndexes o = *GetLayerObjectIndexes(layer);
  const QRect box_rect = surface.Rect(info.has_mask == kYes ? o.mask : o.picture);
  // The enlargement is judged by the whole picture's size, even when the box follows a smaller
  // mask.
  const QSize shown = surface.Rect(o.picture).size();
  const int box = GetLayerBoxObject(surface, layer);
  if (box < 0) return;

  // From here to ResumeRepaint there is no return; an early exit added in between would have to
  // resume repainting itself.
  surface.SuspendRepaint();
  surface.SetVectorProperty(box, QStringLiteral("LEFT"), Number(box_rect.left()));
  surface.SetVectorProperty(box, QStringLiteral("TOP"), Number(box_rect.top()));
  surface.SetVectorProperty(box, QStringLiteral("WIDTH"), Number(box_rect.width()));
  surface.SetVectorProperty(box, QStringLiteral("HEIGHT"), Number(box_rect.height()));
  const int warning = surface.FindVector(WarningObjectName(box));
  const QString kVisible = QStringLiteral("VISIBLE");

  if (info.kind == kLayerPhoto && info.has_picture == 0) {
    // An icon may remain from a picture the frame held before. It is hidden rather than removed,
    // so that it can be found by name and shown again.
    if (warning >= 1) surface.SetVectorProperty(warning, kVisible, QStringLiteral("0"));
    surface.SetVectorProperty(box, QStringLiteral("TEXT"),
                              LanguageText(context.state, Texts::kEmptyPhotoHint));
  } else if (info.kind == kLayerPhoto && info.has_picture == kYes) {
    surface.SetVectorProperty(box, QStringLiteral("TEXT"), QString());
    if (IsPrintedEnlarged(shown.width(), shown.height(), context.state.PreviewScale, info.photo_width,
                          info.photo_height)) {
      // Centres the icon in the box: width 101 at left 10 gives 34.5 + 10 = 44.5, rounded half to
      // even to 44. In a box narrower than the icon the offset is negative, and the icon overhangs
      // both sides evenly.
      const std::int64_t ix = RoundHalfEven((box_rect.width() - kWarningIconSize) / 2.0 + box_rect.left());
      const std::int64_t iy = RoundHalfEven((box_rect.height() - kWarningIconSize) / 2.0 + box_rect.top());
      const QString size = Number(kWarningIconSize);
      if (warning < 1) {
        const int mark = surface.AddVector();
        // Later updates find the icon by this name alone; without it each update of an enlarged
        // photo would add another one.
        surface.SetVectorProperty(mark, QStringLiteral("NAME"), WarningObjectName(box));
        surface.SetVectorProperty(mark, QStringLiteral("KIND"), Number(kVectorPicture));
        surface.SetVectorPicture(mark, LowResolutionWarningPicture());
        surface.SetVectorProperty(mark, QStringLiteral("LEFT"), Number(ix));
        surface.SetVectorProperty(mark, QStringLiteral("TOP"), Number(iy));
        surface.SetVectorProperty(mark, QStringLiteral("WIDTH"), size);
        surface.SetVectorProperty(mark, QStringLiteral("HEIGHT"), size);
        surface.SetVectorProperty(mark, QStringLiteral("TRANSPARENCY"), kWarningTransparency);
        surface.SetVectorProperty(mark, kVisible, QStringLiteral("1"));
        surface.SetVectorProperty(mark, QStringLiteral("SELECTABLE"), QStringLiteral("0"));
        surface.SetVectorProperty(mark, QStringLiteral("MOVEABLE"), QStringLiteral("0"));
        surface.SetVectorProperty(mark, QStringLiteral("SIZEABLE"), QStringLiteral("0"));
      } else {
        surface.SetVectorProperty(warning, QStringLiteral("LEFT"), Number(ix));
        surface.SetVectorProperty(warning, QStringLiteral("TOP"), Number(iy));
        surface.SetVectorProperty(warning, QStringLiteral("WIDTH"), size);
        surface.SetVectorProperty(warning, QStringLiteral("HEIGHT"), size);
        surface.SetVectorProperty(warning, kVisible, QStringLiteral("1"));
      }
    } else if (warning >= 1) {
      surface.SetVectorProperty(warning, kVisible, QStringLiteral("0"));
    }
  } else if ((info.kind == kLayerText || info.kind == kLayerTitleText) && info.has_picture == 0) {
    const QString hint = LanguageText(context.state, Texts::kEmptyTextHint);
    surface.SetVectorProperty(box, QStringLiteral("TEXT"), hint);
    const std::int64_t f =
        RoundHalfEven(ValLeadingNumber(surface.VectorProperty(box, QStringLiteral("FONTHEIGHT"))));
    // Replaces the size set from the layer's rectangle above, so it has to come after it; left and
    // top stay. With font height 12, a hint of 10 characters gives a box of 120 x 12.
    surface.SetVectorProperty(box, QStringLiteral("WIDTH"), Number(f * hint.size()));
    surface.SetVectorProperty(box, QStringLiteral("HEIGHT"), Number(f));
  } else {
    surface.SetVectorProperty(box, QStringLiteral("TEXT"), QString());
  }
  surface.ResumeRepaint();
  RedrawVisibleTools(context.canvas);
}

}  // namespace ModuleLayer
