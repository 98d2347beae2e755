/*
 * Checks the word-art path and its brush through their public calls, from packing a colour up to
 * finished picture files. A path gathers points through the Append calls, which can also open a
 * new section. Scale, angle and Move then form the display matrix, and Render paints the placed
 * points once per keyed brush, in key order. Warping changes the raw points behind handle(), so
 * those tests copy the points first and compare afterwards. In the drawing tests each painter goes
 * out of scope before the image is examined.
 */
#include "engine/text/word_art_path.h"
#include "engine/text/word_art_brush.h"

#include "test_support.h"

#include <QPainter>

#include <array>

namespace {

constexpr int kRed = 0x0000FF;  // stored colours keep red in the low byte

// --- brush -------------------------------------------------------------------------------------

TEST(WordArtBrush, PacksColourAndOpacity) {
  struct Case {
    int opacity;
    std::uint32_t alpha;
  };
  // Alpha is the size of the opacity times 255 / 100, capped at 255, with ties going to the even
  // number: 50 gives 127.5 and becomes 128, while 30 gives 76.5 and becomes 76. The sign is
  // dropped, so -50 packs like 50.
  for (const Case c : {Case{100, 255}, Case{80, 204}, Case{50, 128}, Case{30, 76}, Case{10, 26},
                       Case{-50, 128}, Case{150, 255}, Case{-150, 255}}) {
    EXPECT_EQ(WordArtBrush::ColorToARGB(kRed, c.opacity), (c.alpha << 24) | 0xFF0000u) << c.opacity;
  }
  int color = 0;
  int opacity = 0;
  // The way back swaps the channels again: 0x11 is red in the packed value and ends in the low
  // byte of the colour. Alpha 0xCC is 204, which is 80 per cent of 255.
  WordArtBrush::ARGBToColor(0xCC112233u, color, opacity);
  EXPECT_EQ(opacity, 80);
  EXPECT_EQ(color, 0x332211);
}

TEST(WordArtBrush, SolidFillAndItsQuery) {
  WordArtBrush brush;
  brush.SetSolidFillAttributes(kRed, 80);
  // Starting at -1 shows whether the query really writes its outputs, since neither expected value
  // is negative.
  int color = -1, opacity = -1;
  std::uint32_t packed = 0;
  ASSERT_TRUE(brush.GetSolidFillAttributes(color, opacity, packed));
  EXPECT_EQ(color, kRed);
  EXPECT_EQ(opacity, 80);
  ASSERT_TRUE(brush.FillHandle());
  EXPECT_EQ(brush.FillHandle()->color(), QColor(255, 0, 0, 204));
  // A packed value wins over colour and opacity.
  brush.SetSolidFillAttributes(0, 0, static_cast<std::uint32_t>(static_cast<std::int32_t>(0xFF0000FF)));
  EXPECT_EQ(brush.FillHandle()->color(), QColor(0, 0, 255, 255));
  // An emptied brush still answers the solid query with true, so callers must tell "no fill" by
  // the zero colour and opacity, not by the return value.
  brush.RemoveFill();
  ASSERT_TRUE(brush.GetSolidFillAttributes(color, opacity, packed));
  EXPECT_EQ(color, 0);
  EXPECT_EQ(opacity, 0);
  // A hatch fill answers no solid query and leaves the outputs alone.
  brush.SetHatchBrushAttributes(kRed, 0xFFFFFF, 60, 100, 100);
  EXPECT_EQ(brush.GradientStyle(), kFillHatch);
  color = 7;
  EXPECT_FALSE(brush.GetSolidFillAttributes(color, opacity, packed));
  EXPECT_EQ(color, 7);
}

TEST(WordArtBrush, TexturesGradientsAndPens) {
  WordArtBrush brush;
  // A null picture yields no usable fill, yet the style and the wrap mode are kept. The wrap mode
  // is folded into the style number, here kFillTexture + 2, and the query still succeeds and hands
  // back the null picture.
  brush.SetTextureBrush(QImage(), 2);
  EXPECT_FALSE(brush.FillHandle());
  EXPECT_EQ(brush.GradientStyle(), kFillTexture + 2);
  QImage texture;
  int wrap = -1;
  ASSERT_TRUE(brush.GetTextureBrush(texture, wrap));
  EXPECT_EQ(wrap, 2);
  EXPECT_TRUE(texture.isNull());

  brush.SetSolidFillAttributes(kRed, 100);
  // Style 5 is not accepted and the brush stays solid; style 2 is. Choosing a gradient only marks
  // it as pending, because its extent depends on a path the brush has not seen yet.
  brush.SetGradientStyle(5);
  EXPECT_EQ(brush.GradientStyle(), kFillSolid);
  brush.SetGradientStyle(2);
  EXPECT_TRUE(brush.UpdateGradientBounds());
  EXPECT_EQ(brush.FillHandle()->style(), Qt::SolidPattern);  // until the path next draws
  QPainterPath square;
  square.addRect(0, 0, 10, 10);
  // The path's bounds turn the pending gradient into a real one. After that UpdateGradientBounds
  // answers false, so it reports work still to do and not whether the brush has a gradient.
  ASSERT_TRUE(brush.AssignGradientBrush(&square));
  EXPECT_EQ(brush.FillHandle()->style(), Qt::LinearGradientPattern);
  const QGradientStops stops = brush.FillHandle()->gradient()->stops();
  EXPECT_EQ(stops.front().second, stops.back().second);  // secondary 0 became the primary colour
  EXPECT_FALSE(brush.UpdateGradientBounds());

  WordArtBrush empty;
  empty.SetGradientStyle(0);
  EXPECT_FALSE(empty.AssignGradientBrush(&square));  // primary colour 0

  // The negative width is raised to 0, and dash 7 and cap 9 both fall back to 0, as the query
  // below reads them.
  brush.SetOutlineAttributes(kRed, 100, -3, 7, 9);
  ASSERT_TRUE(brush.OutlineHandle());  // a pen of width 0 still draws a hairline
  int color, opacity, width, dash, cap;
  std::uint32_t packed;
  brush.GetOutlineAttributes(color, opacity, width, dash, cap, packed);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(dash, 0);
  EXPECT_EQ(cap, 0);
  EXPECT_EQ(brush.OutlineHandle()->style(), Qt::SolidLine);
}

// --- path --------------------------------------------------------------------------------------

TEST(WordArtPath, AnglesAndTheDisplayMatrix) {
  WordArtPath path;
  // Whole turns are removed but the sign stays: -725 + 720 leaves -5, not 355. Code that reads the
  // angle must therefore expect negative values.
  for (const auto& [written, read] : std::array<std::pair<float, float>, 4>{
           {{370.5F, 10.5F}, {-725.0F, -5.0F}, {-370.25F, -10.25F}, {-10.5F, -10.5F}}}) {
    path.SetAngle(written);
    EXPECT_FLOAT_EQ(path.Angle(), read) << written;
  }
  WordArtPath rect;
  ASSERT_TRUE(rect.Append_Rectangle(5, 5, 10, 20, false));
  rect.SetScaleX(2);
  rect.SetScaleY(1);
  // Move names where the top left corner is shown, so the matrix has to cancel the path's own
  // origin: dx = 100 - 2 × 5 = 90 and dy = 50 - 1 × 5 = 45.
  ASSERT_TRUE(rect.Move(100, 50, false, false));
  const std::optional<DisplayMatrix> m = rect.DisplayTransform();
  ASSERT_TRUE(m);
  EXPECT_FLOAT_EQ(m->m11, 2);
  EXPECT_FLOAT_EQ(m->m22, 1);
  EXPECT_FLOAT_EQ(m->m12, 0);
  EXPECT_FLOAT_EQ(m->dx, 90);
  EXPECT_FLOAT_EQ(m->dy, 45);
  EXPECT_FLOAT_EQ(rect.DisplayWidth(), 20);
  rect.SetAngle(90);
  // Rotation turns about the middle of the shape. The path's centre (10, 15) goes to (2 × 10 + 90,
  // 15 + 45) = (110, 60) without rotation, and has to stay there at 90 degrees.
  const PathPoint centre = rect.DisplayTransform()->Map({10, 15});
  EXPECT_NEAR(centre.x, 110, 1e-3);
  EXPECT_NEAR(centre.y, 60, 1e-3);

  // The hit test and the corner points follow the display.
  rect.SetAngle(0);
  // Taken back through the matrix, 105 is x = 7.5 in the path, inside the span 5 to 15, while 95
  // is x = 2.5 and falls to the left of it.
  EXPECT_TRUE(rect.IsMouseOverPath(105, 55));
  EXPECT_FALSE(rect.IsMouseOverPath(95, 55));
  std::array<PathPoint, 4> corners;
  // Corners run round the shape, so index 2 is the bottom right one. Its path point is (14, 24),
  // which maps to (2 × 14 + 90, 24 + 45) = (118, 69).
  ASSERT_EQ(rect.GetBoundingPoints_PTR(true, true, corners), 4);
  EXPECT_EQ(corners[0], (PathPoint{100, 50}));
  EXPECT_EQ(corners[2], (PathPoint{118, 69}));  // left + width − 1, mapped

  WordArtPath box;
  ASSERT_TRUE(box.Append_Rectangle(0, 0, 40, 20, false));
  // With the last argument true the given point is the centre: half of 40 × 20 is taken off,
  // giving 180 and 90.
  box.Move(200, 100, false, true);
  EXPECT_FLOAT_EQ(box.DisplayLeft(), 180);
  EXPECT_FLOAT_EQ(box.DisplayTop(), 90);
}

TEST(WordArtPath, PaintLayersByKey) {
  WordArtPath path;
  // An empty key gives null and adds no layer. A key not seen before creates its layer, so merely
  // asking for a brush changes what Render will paint.
  EXPECT_EQ(path.Brush(QString()), nullptr);
  EXPECT_EQ(path.BrushCount(), 0);
  const auto fill = path.Brush(QStringLiteral("Fill"));
  // Keys ignore case, but the list keeps the spelling that was used first.
  EXPECT_EQ(path.Brush(QStringLiteral("fill")), fill);
  EXPECT_EQ(path.BrushCount(), 1);
  path.Brush(QStringLiteral("Emboss"));
  path.Brush(QStringLiteral("Outline"));
  // Setting a null brush removes the layer, again whatever the case of the key.
  path.SetBrush(QStringLiteral("EMBOSS"), nullptr);
  QStringList keys;
  path.BrushKeys(keys);
  EXPECT_EQ(keys, (QStringList{QStringLiteral("Fill"), QStringLiteral("Outline")}));
  EXPECT_FALSE(path.BrushZOrder(QStringLiteral("Missing"), true));
  // True moves a layer towards the start of the list, which is painted first, and false towards
  // the end. Fill is already first here, and the call still answers true; only an unknown key
  // gives false.
  EXPECT_TRUE(path.BrushZOrder(QStringLiteral("Fill"), true));
  EXPECT_TRUE(path.BrushZOrder(QStringLiteral("Fill"), false));
  path.BrushKeys(keys);
  EXPECT_EQ(keys, (QStringList{QStringLiteral("Outline"), QStringLiteral("Fill")}));
  path.SetBrush(QStringLiteral("Outline"), nullptr);
  path.SetBrush(QStringLiteral("Fill"), nullptr);
  EXPECT_EQ(path.BrushCount(), 0);
}

TEST(WordArtPath, TextOutlinesHaveOneSectionPerCharacter) {
  WordArtPath text;
  ASSERT_TRUE(text.Append_String(0, 0, QStringLiteral("A B"), QStringLiteral("Liberation Sans"), 40, 0));
  ASSERT_EQ(text.MarkerCount(), 2);  // the blank adds none
  float l1, t1, w1, h1, l2, t2, w2, h2;
  // Sections count from 1; elsewhere in these tests 0 stands for the whole path.
  ASSERT_TRUE(text.GetBoundingBox(false, l1, t1, w1, h1, 1));
  ASSERT_TRUE(text.GetBoundingBox(false, l2, t2, w2, h2, 2));
  // The blank has no section of its own but still advances the pen, so a gap remains between the
  // two boxes.
  EXPECT_GT(l2, l1 + w1);
  EXPECT_NEAR(h1, h2, 1);
  EXPECT_NEAR(t1, 40 * (0.905 - 0.716), 1.5);  // the top of the line is at y; caps start below the ascent
  WordArtPath cjk;
  ASSERT_TRUE(cjk.Append_String(0, 0, QStringLiteral("我的婚禮"), QStringLiteral("新細明體"), 30, 1));
  EXPECT_EQ(cjk.MarkerCount(), 4);

  WordArtPath single;
  ASSERT_TRUE(single.Append_Rectangle(0, 0, 5, 5, true));
  EXPECT_EQ(single.MarkerCount(), 1);
  // Clearing the markers leaves one section that covers the whole path, which is why cloning
  // section 1 returns exactly the same points.
  single.ClearMarkers();
  EXPECT_EQ(single.MarkerCount(), 1);
  const std::optional<RawPath> copy = single.ClonePath(1, false);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->points, single.handle()->points);
}

TEST(WordArtPath, ByteFormRoundTripsAndIsChecked) {
  WordArtPath path;
  ASSERT_TRUE(path.Append_Ellipse(1, 2, 30, 20, true));
  ASSERT_TRUE(path.Append_Line(0, 0, 5, 5, false));
  QByteArray bytes;
  ASSERT_TRUE(path.ExportPath(bytes));
  const int n = path.PointCount();
  // The size fits a four-byte count, then two four-byte coordinates and one type byte per point,
  // and one closing byte. A longer or shorter point record would break pictures of this form
  // already stored.
  EXPECT_EQ(bytes.size(), 4 + 9 * n + 1);
  WordArtPath again;
  ASSERT_TRUE(again.ImportPath(bytes));
  EXPECT_EQ(again.handle()->points, path.handle()->points);
  EXPECT_EQ(again.handle()->types, path.handle()->types);
  EXPECT_EQ(again.handle()->fill_mode, PathFillMode::kWinding);
  EXPECT_FALSE(again.DisplayTransform());  // a new object has no scale until it is given one

  // One byte too few is refused outright, so the count in the front and the length of the array
  // have to agree.
  EXPECT_FALSE(again.ImportPath(bytes.left(bytes.size() - 1)));
  QByteArray negative = bytes;
  // The count is stored low byte first, so byte 3 carries its sign bit and this makes it negative.
  negative[3] = '\x80';
  EXPECT_FALSE(again.ImportPath(negative));
  // The count becomes 0x7FFFFFFF. Nine times that does not fit 32 bits, so a length check done in
  // int could wrap round; the import has to refuse it before reserving room for the points.
  QByteArray huge = bytes;
  huge[0] = huge[1] = huge[2] = '\xFF';
  huge[3] = '\x7F';
  EXPECT_FALSE(again.ImportPath(huge));
  EXPECT_EQ(again.handle()->points, path.handle()->points);  // a refused array leaves the path

  // Both values lie outside the accepted range and are ignored, not clamped: 0.6 would otherwise
  // have left 0.5. The limit 0.5 itself is accepted.
  path.SetCurveMeasurementPrecision(0.0005F);
  path.SetCurveMeasurementPrecision(0.6F);
  EXPECT_FLOAT_EQ(path.CurveMeasurementPrecision(), 0.02F);
  path.SetCurveMeasurementPrecision(0.5F);
  EXPECT_FLOAT_EQ(path.CurveMeasurementPrecision(), 0.5F);
}

// --- geometry ----------------------------------------------------------------------------------

TEST(WordArtPathGeometry, NavigatesAStraightGuide) {
  WordArtPath guide;
  ASSERT_TRUE(guide.Append_Line(0, 0, 100, 0, false));
  EXPECT_DOUBLE_EQ(guide.Length(0), 100);
  struct Case {
    double distance;
    float x;
    bool exact;
  };
  // Distances beyond either end still write the nearest end point and return false, so the result
  // says whether the distance lay on the path, not whether x and y are usable. 25 and 25.7 give
  // the same place: callers must not rely on fractions of a unit.
  for (const Case c : {Case{25, 24.991F, true}, Case{25.7, 24.991F, true}, Case{0, 0, true},
                       Case{-5, 0, false}, Case{100, 100, true}, Case{130, 100, false}}) {
    float x = -1, y = -1;
    EXPECT_EQ(guide.NavigatePath(c.distance, x, y, 0, false), c.exact) << c.distance;
    EXPECT_NEAR(x, c.x, 0.01) << c.distance;
    EXPECT_FLOAT_EQ(y, 0) << c.distance;
  }
  float x, y;
  WordArtPath two;
  ASSERT_TRUE(two.Append_Line(0, 0, 100, 0, true));
  ASSERT_TRUE(two.Append_Path(RawPath{{{0, 50}, {200, 50}}, {kPathPointStart, kPathPointLine}}, false, true));
  EXPECT_EQ(two.MarkerCount(), 2);
  // Only the drawn lines count, 100 + 200; the jump from (100, 0) to (0, 50) adds nothing.
  // Distance 150 therefore uses up the first line and lands 50 into the second.
  EXPECT_DOUBLE_EQ(two.Length(0), 300);
  EXPECT_DOUBLE_EQ(two.Length(2), 200);
  ASSERT_TRUE(two.NavigatePath(150, x, y, 0, false));
  EXPECT_NEAR(x, 50, 0.03);
  EXPECT_FLOAT_EQ(y, 50);
  EXPECT_FALSE(WordArtPath().NavigatePath(1, x, y, 0, false));
}

TEST(WordArtPathGeometry, MeasuresCurves) {
  WordArtPath arc;
  // The y axis points down, so a sweep of 180 from the left passes through the top of the circle.
  // Half the length is then the point (100, 0).
  ASSERT_TRUE(arc.Append_Arc(0, 0, 200, 200, 180, 180, false));  // upper half, left to right
  EXPECT_NEAR(arc.Length(0), 100 * 3.14159265, 0.1);
  float x, y;
  ASSERT_TRUE(arc.NavigatePath(arc.Length(0) / 2, x, y, 0, false));
  EXPECT_NEAR(x, 100, 0.5);
  EXPECT_NEAR(y, 0, 0.5);
  // A coarser precision may change how the curve is stepped, but the length has to stay within the
  // same 0.1.
  arc.SetCurveMeasurementPrecision(0.03F);
  EXPECT_NEAR(arc.Length(0), 100 * 3.14159265, 0.1);
}

TEST(WordArtPathGeometry, WavesAlongALine) {
  WordArtPath wave;
  ASSERT_TRUE(wave.Append_Wave(0, 0, 300, 0, 10, 3, false));
  // Each wave is one cubic curve over 100 units, with both control points at its middle and 3 × 10
  // to either side of the line. The curve itself only swings about 8.7 away. Three waves share
  // their end points, which makes 3 × 3 + 1 = 10 points.
  const std::vector<PathPoint> expected{{0, 0},     {50, 30}, {50, -30}, {100, 0},   {150, 30},
                                        {150, -30}, {200, 0}, {250, 30}, {250, -30}, {300, 0}};
  ASSERT_EQ(wave.handle()->points.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(wave.handle()->points[i].x, expected[i].x, 1e-3) << i;
    EXPECT_NEAR(wave.handle()->points[i].y, expected[i].y, 1e-3) << i;
  }
  // Zero waves would leave no wave length to divide the line into; the call is refused and adds no
  // points.
  EXPECT_FALSE(wave.Append_Wave(0, 0, 300, 0, 10, 0, false));
  EXPECT_EQ(wave.handle()->points.size(), expected.size());
}

TEST(WordArtPathGeometry, WarpsByFourCorners) {
  // Warp corners go top left, top right, bottom left, bottom right. This is not the order of
  // GetBoundingPoints_PTR, where index 2 is the bottom right corner.
  const std::array<PathPoint, 4> square{{{0, 0}, {10, 0}, {0, 10}, {10, 10}}};
  for (const int style : {0, 1}) {
    WordArtPath path;
    ASSERT_TRUE(path.Append_Ellipse(2, 3, 5, 4, false));
    const std::vector<PathPoint> before = path.handle()->points;
    // The first array is the source and the second the target. With both the same, either style
    // has to give back the points it was given, apart from rounding.
    ASSERT_TRUE(path.WarpPath_PTR(square, square, style, 1)) << style;
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_NEAR(path.handle()->points[i].x, before[i].x, 1e-4);
      EXPECT_NEAR(path.handle()->points[i].y, before[i].y, 1e-4);
    }
    // A source whose bottom edge lies on its top edge has no height to measure positions against,
    // so both styles refuse it.
    const std::array<PathPoint, 4> flat{{{0, 0}, {10, 0}, {0, 0}, {10, 0}}};
    EXPECT_FALSE(path.WarpPath_PTR(flat, square, style, 1));
  }
  const std::array<PathPoint, 4> origin{};
  WordArtPath perspective;
  ASSERT_TRUE(perspective.Append_Rectangle(1, 1, 5, 5, false));
  const std::vector<PathPoint> before = perspective.handle()->points;
  // A target squeezed into one point is treated differently by the two styles: perspective refuses
  // it and leaves the path alone, while the bilinear style carries it out and puts each point on
  // that spot.
  EXPECT_FALSE(perspective.WarpPath_PTR(square, origin, 1, 1));
  EXPECT_EQ(perspective.handle()->points, before);
  WordArtPath bilinear;
  ASSERT_TRUE(bilinear.Append_Rectangle(1, 1, 5, 5, false));
  ASSERT_TRUE(bilinear.WarpPath_PTR(square, origin, 0, 1));
  for (const PathPoint& p : bilinear.handle()->points) EXPECT_EQ(p, (PathPoint{0, 0}));
  // A trapezium: the top edge doubled, the bottom kept.
  WordArtPath line;
  ASSERT_TRUE(line.Append_Line(0, 0, 10, 0, false));
  const std::array<PathPoint, 4> wide{{{-5, 0}, {15, 0}, {0, 10}, {10, 10}}};
  ASSERT_TRUE(line.WarpPath_PTR(square, wide, 1, 1));
  EXPECT_NEAR(line.handle()->points[0].x, -5, 1e-3);
  EXPECT_NEAR(line.handle()->points[1].x, 15, 1e-3);
}

// --- drawing and export ------------------------------------------------------------------------

QImage Canvas(int width, int height) {
  // A new QImage holds undefined pixels, so it is filled before anything is drawn or compared.
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  return image;
}

TEST(WordArtPathRender, LayersDrawInOrderWithOffsetsInPathUnits) {
  WordArtPath path;
  ASSERT_TRUE(path.Append_Rectangle(10, 10, 20, 20, false));
  QImage image = Canvas(100, 100);
  {
    QPainter painter(&image);
    path.Render(&painter, 0, 0);  // no layers: nothing
  }
  EXPECT_EQ(image, Canvas(100, 100));

  path.SetScaleX(2);
  path.SetScaleY(2);
  // The rectangle's corner (10, 10) is now shown at (0, 0). The fill offset is scaled with the
  // path, 3 × 2 = 6 pixels, so (5, 5) stays white and (7, 7) is red; an offset in pixels would
  // have coloured both.
  path.Move(0, 0, false, false);
  const auto fill = path.Brush(QStringLiteral("Fill"));
  fill->SetSolidFillAttributes(kRed, 100);
  fill->SetOffsets(3, 3);
  {
    QPainter painter(&image);
    path.Render(&painter, 0, 0);
  }
  EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(7, 7), QColor(255, 0, 0));  // shown at (0, 0), shifted by 2 × 3

  WordArtPath ring;
  ASSERT_TRUE(ring.Append_Rectangle(20, 20, 40, 40, false));
  ring.Move(20, 20, false, false);  // shown where it lies
  // The pen is centred on the edge at x = 20 and covers 15 to 25. Emboss was asked for first and
  // so lies beneath the fill, which leaves just the outer half, with x = 17, in green.
  ring.Brush(QStringLiteral("Emboss"))->SetOutlineAttributes(0x00FF00, 100, 10, 0, 0);
  ring.Brush(QStringLiteral("Fill"))->SetSolidFillAttributes(kRed, 100);
  QImage under = Canvas(100, 100);
  {
    QPainter painter(&under);
    ring.Render(&painter, 0, 0);
  }
  EXPECT_EQ(under.pixelColor(22, 40), QColor(255, 0, 0));  // the fill covers the pen's inner half
  EXPECT_EQ(under.pixelColor(17, 40), QColor(0, 255, 0));
  ring.BrushZOrder(QStringLiteral("Emboss"), false);
  QImage over = Canvas(100, 100);
  {
    QPainter painter(&over);
    ring.Render(&painter, 0, 0);
  }
  EXPECT_EQ(over.pixelColor(22, 40), QColor(0, 255, 0));
}

TEST(WordArtPathRender, TracingTheOutlineTwiceRestoresThePicture) {
  WordArtPath path;
  ASSERT_TRUE(path.Append_Ellipse(10, 10, 60, 40, false));
  ASSERT_TRUE(path.Append_String(5, 50, QStringLiteral("Ag"), QStringLiteral("Liberation Serif"), 30, 0));
  // Without an alpha channel the comparison rests on the colours alone. The changing background
  // would show a pixel that was overwritten instead of combined.
  QImage image(100, 100, QImage::Format_RGB32);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) image.setPixel(x, y, qRgb(x * 2, y * 2, (x + y) % 256));
  }
  const QImage before = image;
  const auto trace = [&]() {
    QPainter painter(&image);
    path.RenderOutline_XOR(&painter, qRgb(0, 0, 0), 1, Qt::DotLine, 0, 0);
  };
  trace();
  // The first pass has to change something, or the equality below would also hold for a call that
  // draws nothing. XOR undoes itself only if both passes touch the same pixels with the same
  // values.
  EXPECT_NE(image, before);
  trace();
  EXPECT_EQ(image, before);
}

TEST(WordArtPathRender, ExportsAPictureJustLargeEnough) {
  WordArtPath square;
  ASSERT_TRUE(square.Append_Rectangle(0, 0, 10, 10, false));
  square.Brush(QStringLiteral("Fill"))->SetSolidFillAttributes(kRed, 100);
  // A world transform that was set and then reset must leave no trace in the export.
  square.OverrideWorldTransform(1, 2, 3, 4, 0, 0);
  square.OverrideWorldTransformReset();
  square.Move(7, 9, false, false);
  QByteArray png;
  // The background -1 keeps the uncovered pixels transparent. Exporting moves the path into the
  // picture for a while, so its place at (7, 9) is checked again afterwards.
  ASSERT_TRUE(square.SaveToImageArray(png, kImagePng, -1, 70));
  const QImage picture = QImage::fromData(png, "PNG");
  EXPECT_EQ(picture.size(), QSize(14, 14));
  EXPECT_EQ(picture.pixelColor(1, 1), QColor(255, 0, 0));
  EXPECT_EQ(picture.pixelColor(0, 0).alpha(), 0);
  EXPECT_EQ(png.right(8).left(4), QByteArray("IEND"));  // nothing after the image's end
  EXPECT_FLOAT_EQ(square.DisplayLeft(), 7);
  EXPECT_FLOAT_EQ(square.DisplayTop(), 9);

  QByteArray bmp;
  ASSERT_TRUE(square.SaveToImageArray(bmp, kImageBmp, 0x00FF00, 70));
  EXPECT_TRUE(bmp.startsWith("BM"));
  // The headers take 54 bytes. A row of 14 pixels has 42 bytes of colour and is padded to a
  // multiple of four, 44, for each of the 14 rows.
  EXPECT_EQ(bmp.size(), 54 + 44 * 14);
  const QImage from_bmp = QImage::fromData(bmp, "BMP");
  EXPECT_EQ(from_bmp.pixelColor(0, 0), QColor(0, 255, 0));
  EXPECT_EQ(from_bmp.pixelColor(5, 5), QColor(255, 0, 0));

  QByteArray low, thirty, high, hundred;
  // JPEG quality is held between limits: 10 gives the same bytes as 30, and 150 the same as 100.
  // The last comparison makes sure that quality has an effect at all.
  ASSERT_TRUE(square.SaveToImageArray(low, kImageJpeg, -1, 10));
  ASSERT_TRUE(square.SaveToImageArray(thirty, kImageJpeg, -1, 30));
  ASSERT_TRUE(square.SaveToImageArray(high, kImageJpeg, -1, 150));
  ASSERT_TRUE(square.SaveToImageArray(hundred, kImageJpeg, -1, 100));
  EXPECT_EQ(low, thirty);
  EXPECT_EQ(high, hundred);
  EXPECT_NE(low, high);

  // A wide pen alone is not cut at the left and top.
  WordArtPath outline;
  ASSERT_TRUE(outline.Append_Rectangle(0, 0, 20, 20, false));
  outline.Brush(QStringLiteral("Emboss"))->SetOutlineAttributes(0, 100, 8, 0, 0);
  QByteArray outlined;
  ASSERT_TRUE(outline.SaveToImageArray(outlined, kImagePng, -1, 70));
  const QImage shown = QImage::fromData(outlined, "PNG");
  // The pen of 8 reaches 4 past each edge, so the ink spans 28. With the same 4 spare pixels as
  // the filled square above, 10 to 14, this makes 32.
  EXPECT_EQ(shown.size(), QSize(32, 32));
  for (int i = 0; i < shown.width(); ++i) {
    EXPECT_EQ(shown.pixelColor(i, 0).alpha(), 0);
    EXPECT_EQ(shown.pixelColor(0, i).alpha(), 0);
  }
  EXPECT_EQ(shown.pixelColor(1, 16).alpha(), 255);
}

}  // namespace
