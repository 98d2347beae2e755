// The backgrounds: quiet paper tones, soft gradients and faint patterns, each covering a spread of
// the photo book.
#include "drawing.h"
#include "materials.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {

const QString kPaperSubject = QString::fromUtf8("紙張");
const QString kGradientSubject = QString::fromUtf8("漸層");
const QString kPatternSubject = QString::fromUtf8("紋樣");

QImage Paper(QRgb colour, const PaperGrain& grain, const QString& id) {
  QImage canvas = NewOpaqueCanvas(kPhotoBookSpread, colour);
  AddPaperGrain(canvas, grain, SeedOf(id));
  return canvas;
}

// The spread lit from its middle, deepening gently toward its outer edges and corners.
void PaintVignette(QImage& canvas, QRgb centre, QRgb edge) {
  const double half_width = canvas.width() / 2.0, half_height = canvas.height() / 2.0;
  for (int y = 0; y < canvas.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(canvas.scanLine(y));
    for (int x = 0; x < canvas.width(); ++x) {
      const double d = std::hypot((x + 0.5 - half_width) / half_width, (y + 0.5 - half_height) / half_height);
      const double t = std::clamp((d - 0.25) / 1.15, 0.0, 1.0);
      row[x] = Mix(centre, edge, t * t * (3 - 2 * t)).rgb();
    }
  }
}

Material Background(const QString& subject, const char* id, const DesignPalette& palette,
                    std::function<QImage(const QString&)> draw) {
  Material material = MaterialOf(MaterialKind::Background, subject, id, palette);
  material.draw_picture = [draw = std::move(draw), id = material.id]() { return draw(id); };
  return material;
}

// A paper of the spread's size under a gradient of three stops, the middle one at `middle_at`, from
// the top left corner down or to the bottom right corner; with its grain.
QImage GradientPaper(QRgb paper, const GradientStops& stops, double middle_at, bool diagonal,
                     const QString& id) {
  QImage canvas = NewOpaqueCanvas(kPhotoBookSpread, paper);
  {
    QPainter painter(&canvas);
    QLinearGradient light(0, 0, diagonal ? canvas.width() : 0, canvas.height());
    light.setColorAt(0, QColor(stops.from));
    light.setColorAt(middle_at, QColor(stops.middle));
    light.setColorAt(1, QColor(stops.to));
    painter.fillRect(canvas.rect(), light);
  }
  AddPaperGrain(canvas, PaperGrain{}, SeedOf(id));
  return canvas;
}

QImage Dawn(const QString& id) { return GradientPaper(kClassicPalette.paper, kDawnGradient, 0.5, true, id); }

QImage SeaMist(const QString& id) {
  return GradientPaper(kFreshPalette.paper, kSeaMistGradient, 0.55, false, id);
}

QImage Sage(const QString& id) {
  return GradientPaper(kFreshPalette.paper, kMeadowGradient, 0.45, false, id);
}

QImage Champagne(const QString& id) {
  QImage canvas = NewOpaqueCanvas(kPhotoBookSpread, kClassicPalette.paper);
  PaintVignette(canvas, kChampagneVignette.from, kChampagneVignette.to);
  AddPaperGrain(canvas, PaperGrain{}, SeedOf(id));
  return canvas;
}

// A half-drop grid of small dots, a centimetre and a quarter apart, the same on both pages.
QImage Dots(const QString& id) {
  QImage canvas = NewOpaqueCanvas(kPhotoBookSpread, kClassicPalette.paper);
  {
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Colour(kClassicPalette.accent_soft, 170));
    constexpr double kPitch = 125, kRadius = 6.5;
    for (int row = 0; row * kPitch < canvas.height(); ++row) {
      const double shift = row % 2 == 0 ? kPitch / 4 : kPitch * 3 / 4;
      for (int column = 0; column * kPitch < canvas.width(); ++column)
        painter.drawEllipse(QPointF(shift + column * kPitch, kPitch / 2 + row * kPitch), kRadius, kRadius);
    }
  }
  AddPaperGrain(canvas, PaperGrain{}, SeedOf(id));
  return canvas;
}

// A travel journal's squared paper: pale lines a centimetre apart, every fifth a little stronger.
QImage Grid(const QString& id) {
  QImage canvas = NewOpaqueCanvas(kPhotoBookSpread, kFreshPalette.paper);
  {
    QPainter painter(&canvas);
    for (int at = kPixelsPerCm / 2, n = 0; at < canvas.width(); at += kPixelsPerCm, ++n) {
      const QColor line = Colour(kFreshPalette.accent_soft, n % 5 == 2 ? 150 : 95);
      painter.fillRect(QRectF(at - 1, 0, 2, canvas.height()), line);
      if (at < canvas.height()) painter.fillRect(QRectF(0, at - 1, canvas.width(), 2), line);
    }
  }
  AddPaperGrain(canvas, PaperGrain{}, SeedOf(id));
  return canvas;
}

// The soft shadows of fern fronds reaching into the outer corners of the spread.
QImage LeafShade(const QString& id) {
  constexpr int kReduce = 4;  // drawn small and blurred, then laid over the page at full size
  const QSize small = kPhotoBookSpread / kReduce;
  QImage shade = NewCanvas(small, Qt::black);
  {
    QPainter painter(&shade);
    painter.setRenderHint(QPainter::Antialiasing);
    Scatter scatter(SeedOf(id));
    SprigStyle frond;
    frond.leaf_count = 22;
    frond.leaf = LeafShape{56, 12, 0.1};
    frond.spread_degrees = 58;
    frond.tip_scale = 0.3;
    frond.stem_width = 3;
    frond.first_leaf = 0.05;
    frond.stem = frond.leaf_light = frond.leaf_dark = qRgb(255, 255, 255);  // drawn as a grey plane
    frond.vein_alpha = 0;
    SprigStyle short_frond = frond;
    short_frond.leaf_count = 15;
    short_frond.leaf = LeafShape{44, 10, 0.1};
    for (int corner = 0; corner < 2; ++corner) {
      painter.save();
      if (corner == 1) {  // the same fronds turned half round into the far corner
        painter.translate(small.width(), small.height());
        painter.rotate(180);
      }
      DrawSprig(painter, Bezier({-40, -20}, {90, 40}, {200, 120}, {300, 260}), frond, scatter);
      DrawSprig(painter, Bezier({-40, 190}, {50, 170}, {140, 180}, {235, 225}), short_frond, scatter);
      painter.restore();
    }
  }
  QImage grey = shade.convertToFormat(QImage::Format_Grayscale8);
  BlurGrey(grey, 2);
  grey = grey.scaled(kPhotoBookSpread, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QImage canvas = NewOpaqueCanvas(kPhotoBookSpread, kFreshPalette.paper);
  {
    QPainter painter(&canvas);
    painter.drawImage(0, 0, TintedPlane(grey, kFreshPalette.leaf_deep, 0.12));
  }
  AddPaperGrain(canvas, PaperGrain{}, SeedOf(id));
  return canvas;
}

}  // namespace

std::vector<Material> BackgroundMaterials() {
  const auto paper = [](QRgb colour, PaperGrain grain = {}) {
    return [colour, grain](const QString& id) { return Paper(colour, grain, id); };
  };
  PaperGrain linen;
  linen.weave = 3.2;
  linen.fibre = 0.6;
  return {
      Background(kPaperSubject, "bg-paper-01-ivory", kClassicPalette, paper(kClassicPalette.paper)),
      Background(kPaperSubject, "bg-paper-02-linen", kClassicPalette, paper(kLinenPaper, linen)),
      Background(kPaperSubject, "bg-paper-03-warmgrey", kClassicPalette, paper(kWarmGreyPaper)),
      Background(kPaperSubject, "bg-paper-04-blush", kClassicPalette, paper(kBlushPaper)),
      Background(kPaperSubject, "bg-paper-05-mist", kFreshPalette, paper(kMistPaper)),
      Background(kPaperSubject, "bg-paper-06-sand", kFreshPalette, paper(kSandPaper)),
      Background(kGradientSubject, "bg-gradient-01-dawn", kClassicPalette, Dawn),
      Background(kGradientSubject, "bg-gradient-02-seamist", kFreshPalette, SeaMist),
      Background(kGradientSubject, "bg-gradient-03-sage", kFreshPalette, Sage),
      Background(kGradientSubject, "bg-gradient-04-champagne", kClassicPalette, Champagne),
      Background(kPatternSubject, "bg-pattern-01-dots", kClassicPalette, Dots),
      Background(kPatternSubject, "bg-pattern-02-grid", kFreshPalette, Grid),
      Background(kPatternSubject, "bg-pattern-03-leafshade", kFreshPalette, LeafShade),
  };
}
