// The drawing tools that the demo shop's materials share: deterministic noise and scattering, paper
// grain, curves with their tapered strokes, leaves and sprigs, blurred grey planes, and the split of
// a drawn picture into the colour and opacity planes that the design files hold. Everything here is
// a pure function of its arguments, so that the shop's files are the same bytes at every run.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRgb>
#include <QSize>

#include <cstdint>
#include <functional>

class QPainter;

// A canvas to draw on: premultiplied ARGB, filled with `fill`.
QImage NewCanvas(QSize size, QColor fill = Qt::transparent);
// An opaque canvas of one colour.
QImage NewOpaqueCanvas(QSize size, QRgb colour);
// A grey plane (8 bits) of one level.
QImage NewGreyPlane(QSize size, int level);

// Each material draws from its own seed, taken from its identifier, so that changing one material
// leaves the bytes of the others alone.
std::uint32_t SeedOf(const QString& text);

// A stream of deterministic numbers.
class Scatter {
 public:
  explicit Scatter(std::uint32_t seed) : state_(seed) {}
  double Next();  // in [0, 1)
  double Range(double low, double high) { return low + (high - low) * Next(); }

 private:
  std::uint32_t state_;
};

// Smooth value noise in [0, 1]: lattice values from an integer hash, blended with smoothstep.
double ValueNoise(double x, double y, std::uint32_t seed);
// Octaves of value noise, each at twice the frequency and half the weight, kept in [0, 1].
double FractalNoise(double x, double y, int octaves, std::uint32_t seed);

// The grain of a paper, in grey levels either side of the colour beneath.
struct PaperGrain {
  double mottle = 2.0;  // a slow cloudiness over features of about mottle_scale pixels
  double mottle_scale = 520;
  double fibre = 0.9;  // a finer unevenness over features of about fibre_scale pixels
  double fibre_scale = 70;
  double weave = 0;  // a linen weave: each row and each column a thread of its own
};
// Adds the grain to an opaque canvas. The grain varies smoothly, so that a page file, which keeps
// pictures losslessly, stays small.
void AddPaperGrain(QImage& canvas, const PaperGrain& grain, std::uint32_t seed);

QColor Mix(QRgb from, QRgb to, double t, int alpha = 255);

// A curve by its parameter from 0 to 1.
using Spine = std::function<QPointF(double)>;
Spine Bezier(QPointF p0, QPointF p1, QPointF p2, QPointF p3);
// A circle's arc; angles in degrees, growing clockwise on the page (y points down).
Spine Arc(QPointF centre, double radius, double from_degrees, double to_degrees);
// The direction of the curve at t, in degrees as above.
double AngleAt(const Spine& spine, double t);
// The outline of a stroke along the curve from `from` to `to` whose width runs from `start_width` to
// `end_width`, with round ends.
QPainterPath TaperedStroke(const Spine& spine, double start_width, double end_width, double from = 0,
                           double to = 1);

// A leaf whose base is at the origin and whose tip lies `length` along its axis.
struct LeafShape {
  double length = 100;
  double width = 30;
  double roundness = 0.3;  // 0 a slender pointed leaf, 1 a round one
};
QPainterPath LeafPath(QPointF base, double angle_degrees, const LeafShape& shape);
// A leaf filled with `colour`, with a midrib of `vein` along most of its length (none when clear).
void DrawLeaf(QPainter& painter, QPointF base, double angle_degrees, const LeafShape& shape, QColor colour,
              QColor vein);

// A sprig: a tapered stem along a spine with leaves that grow smaller toward its tip, where one more
// leaf ends it.
struct SprigStyle {
  int leaf_count = 9;
  LeafShape leaf;
  double tip_scale = 0.55;     // the size of the last leaves against the first
  double spread_degrees = 38;  // the angle between a leaf and the stem
  bool paired = true;          // opposite pairs, or one leaf to a side in turn
  double stem_width = 6;
  double first_leaf = 0.1;  // where along the stem the leaves begin
  QRgb stem = 0;
  QRgb leaf_light = 0;
  QRgb leaf_dark = 0;
  double vein_alpha = 0.35;  // the midrib: the leaf's colour lightened, this opaque
  bool terminal_leaf = true;
};
void DrawSprig(QPainter& painter, const Spine& spine, const SprigStyle& style, Scatter& scatter);

// Blurs a grey plane with three box passes each way (close to a Gaussian of about the radius).
void BlurGrey(QImage& grey, int radius);

// The soft shadow of a shape on a canvas of `size`, cast by `offset` and blurred by `blur`, in `ink`.
void DrawSoftShadow(QPainter& painter, QSize size, const QPainterPath& shape, QPointF offset, int blur,
                    QRgb ink, double opacity);

// The planes of a drawn picture as the design files hold them: the colour, not premultiplied, with
// the colours of the edge carried out into the clear pixels (so that JPEG's blur at an edge mixes
// the right colours), and the opacity as grey levels.
struct Planes {
  QImage colour;  // Format_RGB32
  QImage alpha;   // Format_Grayscale8
};
Planes SplitPlanes(const QImage& picture);

// A grey plane as the opacity of one colour, premultiplied.
QImage TintedPlane(const QImage& grey, QRgb colour, double opacity = 1.0);

// The part of a picture that holds anything not clear, with `padding` clear pixels around it.
QImage TrimToContent(const QImage& picture, int padding);

// The picture scaled down smoothly to fit in `box`, keeping its proportions; never enlarged.
QImage FitInside(const QImage& picture, QSize box);

// A quiet drawn scene that stands for a customer's photo in previews: sky, a low sun and hills.
QImage PlaceholderPhoto(QSize size);

// `picture` through a grey mask of any size (stretched over it): white shows, black is clear.
QImage Masked(const QImage& picture, const QImage& mask);
