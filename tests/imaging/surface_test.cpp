// The effects of the page surface that its callers rely on: counts, "none" values, re-stacking,
// transparency, colours, masks, repaint suspension, snapshots and the view's mapping.
#include "imaging/colour_text.h"
#include "imaging/compositor.h"
#include "imaging/layer_stream.h"
#include "imaging/page_surface.h"
#include "test_pictures.h"
#include "test_support.h"

#include <QPainter>
#include <QStringList>

namespace {

// A surface whose objects carry their index as text, to follow them through moves.
PageSurface Labelled(int objects) {
  PageSurface s;
  s.NewPicture(0, 40, 30);
  s.SetText(0, QStringLiteral("0"));
  for (int i = 1; i < objects; ++i) s.SetText(s.AddObject(), QString::number(i));
  return s;
}

QString Order(const PageSurface& s) {
  QStringList texts;
  for (int i = 0; i < s.ObjectCount(); ++i) texts << s.Text(i);
  return texts.join(QLatin1Char(' '));
}

TEST(SurfaceContract, LayerCountIsObjectsLessOneOverThreeRoundedHalfToEven) {
  const struct {
    int objects, layers;
  } cases[] = {{1, 0}, {2, 0}, {3, 1} /* 2/3 */, {4, 1}, {5, 1}, {6, 2} /* 5/3 */, {7, 2}, {31, 10}};
  for (auto c : cases) EXPECT_EQ(Labelled(c.objects).LayerCount(), c.layers) << c.objects;
}

TEST(SurfaceContract, MovesCloseTheGapAndKeepLayerObjectsTogether) {
  const struct {
    int from, to;
    const char* order;
  } cases[] = {
      {1, 3, "0 2 3 1 4 5 6"},  // moved up: the objects between move down one place
      {5, 2, "0 1 5 2 3 4 6"},  // moved down
      {6, 6, "0 1 2 3 4 5 6"},
  };
  for (auto c : cases) {
    PageSurface s = Labelled(7);
    EXPECT_TRUE(s.MoveObject(c.from, c.to));
    EXPECT_EQ(Order(s), QString::fromLatin1(c.order)) << c.from << "->" << c.to;
  }
  // Layer 1 (objects 1..3) to the top of two layers: frame, mask, picture each to its place.
  PageSurface s = Labelled(7);
  const int c = s.ObjectCount();
  s.MoveObject(3, c - 1);
  s.MoveObject(2, c - 2);
  s.MoveObject(1, c - 3);
  EXPECT_EQ(Order(s), QStringLiteral("0 4 5 6 1 2 3"));
  PageSurface out = Labelled(3);
  EXPECT_FALSE(out.MoveObject(0, 3));
  EXPECT_FALSE(out.MoveObject(-1, 0));
}

TEST(SurfaceContract, RemovingKeepsThePageObject) {
  PageSurface s = Labelled(4);
  EXPECT_TRUE(s.RemoveObject(2));
  EXPECT_EQ(Order(s), QStringLiteral("0 1 3"));
  EXPECT_TRUE(s.RemoveObject(0));
  EXPECT_EQ(s.ObjectCount(), 3);
  EXPECT_TRUE(s.IsEmpty(0));
  EXPECT_FALSE(s.RemoveObject(7));
  s.RemoveAllObjects();
  EXPECT_EQ(s.ObjectCount(), 1);
  EXPECT_EQ(s.CurrentObject(), 0);
}

TEST(SurfaceContract, VectorNumbersStartAtOneAreNeverReusedAndNoneIsMinusOne) {
  PageSurface s;
  const int a = s.AddVector(), b = s.AddVector(), c = s.AddVector();
  EXPECT_EQ(a, 1);
  s.SetVectorProperty(b, QStringLiteral("NAME"), QStringLiteral("Margin"));
  s.SetVectorProperty(c, QStringLiteral("name"), QStringLiteral("PageInfo"));
  EXPECT_TRUE(s.RemoveVector(a));
  EXPECT_EQ(s.FindVector(QStringLiteral("Margin")), b);  // numbers stay when others go
  EXPECT_EQ(s.FindVector(QStringLiteral("PageInfo")), c);
  EXPECT_EQ(s.FindVector(QStringLiteral("margin")), PageSurface::kNone);
  EXPECT_EQ(s.FindVector(QStringLiteral("Nothing")), -1);
  s.RemoveAllVectors();
  EXPECT_GT(s.AddVector(), c);
  EXPECT_EQ(s.VectorProperty(99, QStringLiteral("KIND")), QString());
  EXPECT_FALSE(s.SetVectorProperty(99, QStringLiteral("KIND"), QStringLiteral("2")));
}

TEST(SurfaceContract, VectorPropertiesAreTextAndTheTwoRestacksGoToOppositeEnds) {
  PageSurface s;
  const int a = s.AddVector(), b = s.AddVector(), c = s.AddVector();
  s.SetVectorProperty(a, QStringLiteral("LEFT"), QStringLiteral("12.5"));
  EXPECT_EQ(s.VectorProperty(a, QStringLiteral("LEFT")), QStringLiteral("12.5"));
  EXPECT_EQ(s.VectorProperty(a, QStringLiteral("VISIBLE")), QStringLiteral("1"));
  EXPECT_TRUE(s.BringVectorToFront(a, -1));
  EXPECT_EQ(s.Vectors().back().id, a);
  EXPECT_TRUE(s.SendVectorToBack(c, -1));
  EXPECT_EQ(s.Vectors().front().id, c);
  EXPECT_EQ(s.Vectors()[1].id, b);
  // Only selectable, visible objects are found at a point; the topmost wins.
  for (int id : {a, b, c}) {
    s.SetVectorProperty(id, QStringLiteral("WIDTH"), QStringLiteral("50"));
    s.SetVectorProperty(id, QStringLiteral("HEIGHT"), QStringLiteral("50"));
    s.SetVectorProperty(id, QStringLiteral("SELECTABLE"), QStringLiteral("0"));
  }
  EXPECT_EQ(s.VectorAt(QPointF(20, 20)), PageSurface::kNone);
  s.SetVectorProperty(b, QStringLiteral("SELECTABLE"), QStringLiteral("1"));
  EXPECT_EQ(s.VectorAt(QPointF(20, 20)), b);
  EXPECT_EQ(s.VectorAt(QPointF(80, 20)), PageSurface::kNone);
}

TEST(SurfaceContract, ColoursAreRgbTextAndNumbersWithRedInTheLowByte) {
  EXPECT_EQ(ColourFromNumber(0x0000FF), QColor(255, 0, 0));
  EXPECT_EQ(ColourFromNumber(0xFF0000), QColor(0, 0, 255));
  EXPECT_EQ(ColourNumber(QColor(1, 2, 3)), 1 + 2 * 256 + 3 * 65536);
  EXPECT_EQ(ParseColourText(QStringLiteral(" 200, 10 ,0")), QColor(200, 10, 0));
  for (const char* bad : {"", "1,2", "1,2,3,4", "256,0,0", "-1,0,0", "a,b,c", "&HFF"})
    EXPECT_FALSE(ParseColourText(QString::fromLatin1(bad)).has_value()) << bad;
  PageSurface s;
  s.NewPicture(0, 4, 4);
  EXPECT_TRUE(s.Fill(0, QStringLiteral("10,20,30")));
  EXPECT_EQ(s.PixelColourText(0, 3, 3), QStringLiteral("10,20,30"));
  EXPECT_FALSE(s.Fill(0, QStringLiteral("red")));
  EXPECT_EQ(s.PixelColourText(0, 4, 0), QString());
}

TEST(SurfaceContract, Transparency255IsOpaque) {
  const struct { int transparency, red; } cases[] = {{255, 255}, {0, 0}, {128, 128}};
  for (auto c : cases) {
    PageSurface s;
    s.SetBackground(Qt::black);
    s.NewPicture(0, 10, 10);
    const int o = s.AddObject();
    s.SetPicture(o, Solid(10, 10, Qt::red));
    s.SetTransparency(o, c.transparency);
    const QColor got = RenderSurfaceObjects(s).pixelColor(5, 5);
    EXPECT_NEAR(got.red(), c.red, 1) << c.transparency;
  }
}

TEST(SurfaceContract, AMaskObjectLimitsTheObjectBelowToWhereItIsWhite) {
  PageSurface s;
  s.NewPicture(0, 20, 10);  // white page
  const int picture = s.AddObject();
  s.SetPicture(picture, Solid(20, 10, Qt::blue));
  const int mask = s.AddObject();
  QImage half = Grey(10, 10, 255);
  s.SetPicture(mask, half);
  s.SetRect(mask, QRect(10, 0, 10, 10));  // white only over the right half
  s.SetMasksBelow(mask, true);
  s.SetVisible(mask, false);  // a hidden mask still masks
  const QImage merged = RenderSurfaceObjects(s);
  EXPECT_EQ(merged.pixelColor(3, 5), QColor(Qt::white));
  EXPECT_EQ(merged.pixelColor(15, 5), QColor(Qt::blue));
  // A black mask hides it all; an empty one masks nothing.
  s.SetPicture(mask, Grey(10, 10, 0));
  EXPECT_EQ(RenderSurfaceObjects(s).pixelColor(15, 5), QColor(Qt::white));
  s.ClearPicture(mask);
  EXPECT_EQ(RenderSurfaceObjects(s).pixelColor(3, 5), QColor(Qt::blue));
}

// A window that lets everything through is drawn as its rectangle without the mask's own picture;
// it must cut the photo at the very pixels that the full masking does, at any zoom and offset. The
// full masking is made to run by one pixel of the window short of white, where no photo lies: the
// window reaches past the photo's bottom-right (case 0) or top-left (case 1) and cuts its other edges.
TEST(SurfaceContract, AnOpenWindowCutsAtThePixelsOfTheFullMasking) {
  const QRect pictures[] = {QRect(0, 0, 25, 22), QRect(20, 15, 30, 25)};
  const QRect windows[] = {QRect(10, 5, 30, 20), QRect(5, 3, 30, 20)};
  const QPoint short_pixel[] = {QPoint(29, 19), QPoint(0, 0)};
  for (int c = 0; c < 2; ++c) {
    for (double zoom : {0.936, 1.37, 2.5, 3.1}) {
      for (QPointF offset : {QPointF(0, 0), QPointF(0.3, 0.7), QPointF(0.5, 0.5), QPointF(-0.25, 1.5)}) {
        auto render = [&](bool open) {
          PageSurface s;
          s.NewPicture(0, 50, 40);
          const int picture = s.AddObject();
          QImage photo(60, 50, QImage::Format_RGB32);
          for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 60; ++x) photo.setPixel(x, y, qRgb(x * 4, y * 5, 90));
          s.SetPicture(picture, photo);
          s.SetRect(picture, pictures[c]);
          const int mask = s.AddObject();
          QImage white = Grey(30, 20, 255);
          if (!open) white.setPixel(short_pixel[c], 254);
          s.SetPicture(mask, white);
          s.SetRect(mask, windows[c]);
          s.SetMasksBelow(mask, true);
          QImage out(160, 130, QImage::Format_RGB32);
          out.fill(Qt::white);
          QPainter p(&out);
          p.translate(offset);
          p.scale(zoom, zoom);
          PaintSurface(s, p, true);
          return out;
        };
        const QImage open = render(true), full = render(false);
        int worst = 0;
        for (int y = 0; y < open.height(); ++y)
          for (int x = 0; x < open.width(); ++x) {
            const QRgb a = open.pixel(x, y), b = full.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
          }
        EXPECT_LE(worst, 1) << "case " << c << " zoom " << zoom << " offset " << offset.x() << ","
                            << offset.y();
      }
    }
  }
}

TEST(SurfaceContract, PictureAlphaAndRectangleRules) {
  PageSurface s;
  s.NewPicture(0, 100, 100);
  const int o = s.AddObject();
  s.SetPicture(o, Solid(40, 20, Qt::green));
  EXPECT_EQ(s.Rect(o), QRect(0, 0, 40, 20));  // an empty object takes the picture's size
  s.SetRect(o, QRect(5, 6, 80, 40));
  s.SetPicture(o, Solid(60, 30, Qt::red));
  EXPECT_EQ(s.Rect(o), QRect(5, 6, 80, 40));  // a placed object keeps its rectangle
  EXPECT_FALSE(s.HasAlpha(o));
  s.SetAlpha(o, Grey(30, 15, 100));  // stretched to the picture
  EXPECT_EQ(s.Alpha(o).size(), QSize(60, 30));
  EXPECT_TRUE(s.Resample(o, 30, -1));
  EXPECT_EQ(s.Picture(o).size(), QSize(30, 15));
  EXPECT_EQ(s.Alpha(o).size(), QSize(30, 15));
  EXPECT_EQ(qAlpha(s.PictureWithAlpha(o).pixel(1, 1)), 100);
  s.RemoveAlpha(o);
  EXPECT_FALSE(s.HasAlpha(o));
  EXPECT_TRUE(s.EnlargeCanvas(o, 40, 25, Qt::black));
  EXPECT_EQ(s.PixelColourText(o, 0, 0), QStringLiteral("0,0,0"));
  EXPECT_EQ(s.PixelColourText(o, 20, 12), QStringLiteral("255,0,0"));
  s.ClearPicture(o);
  EXPECT_TRUE(s.IsEmpty(o));
  EXPECT_FALSE(s.Fill(o, QStringLiteral("1,2,3")));
}

TEST(SurfaceContract, SnapshotsPutOneObjectBackWhole) {
  PageSurface s;
  s.NewPicture(0, 50, 50);
  const int o = s.AddObject();
  s.SetPicture(o, Solid(10, 10, Qt::red));
  s.SetAlpha(o, Grey(10, 10, 77));
  s.SetRect(o, QRect(1, 2, 30, 40));
  const ObjectSnapshot snapshot = s.TakeSnapshot(o);
  s.SetPicture(o, Solid(5, 5, Qt::blue));
  s.SetRect(o, QRect(9, 9, 9, 9));
  ASSERT_TRUE(s.RestoreSnapshot(snapshot));
  EXPECT_EQ(s.Rect(o), QRect(1, 2, 30, 40));
  EXPECT_EQ(s.PixelColourText(o, 0, 0), QStringLiteral("255,0,0"));
  EXPECT_EQ(qGray(s.Alpha(o).pixel(0, 0)), 77);
  EXPECT_FALSE(s.RestoreSnapshot(ObjectSnapshot{}));
}

TEST(SurfaceContract, APageSnapshotPutsEveryObjectBack) {
  PageSurface s;
  s.NewPicture(0, 50, 50);
  const int o = s.AddObject();
  s.SetPicture(o, Solid(10, 10, Qt::red));
  s.SetText(o, QStringLiteral("record"));
  const int box = s.AddVector();
  s.SetVectorProperty(box, QStringLiteral("NAME"), QStringLiteral("box"));
  const PageSnapshot snapshot = s.TakePageSnapshot();

  s.SetPicture(o, Solid(5, 5, Qt::blue));
  s.AddObject();
  s.RemoveVector(box);
  const int later = s.AddVector();
  s.SuspendRepaint();
  s.RestorePageSnapshot(snapshot);
  EXPECT_TRUE(s.RepaintSuspended());  // the repaint state is the caller's
  s.ResumeRepaint();
  EXPECT_EQ(s.ObjectCount(), 2);
  EXPECT_EQ(s.PixelColourText(o, 0, 0), QStringLiteral("255,0,0"));
  EXPECT_EQ(s.Text(o), QStringLiteral("record"));
  EXPECT_EQ(s.FindVector(QStringLiteral("box")), box);
  EXPECT_EQ(s.Vector(later), nullptr);
  EXPECT_GT(s.AddVector(), later);  // numbers stay unique
}

TEST(SurfaceContract, AValueParsedFromATextLastsAsLongAsTheText) {
  PageSurface s;
  const int o = s.AddObject();
  s.SetText(o, QStringLiteral("<Values/>"));
  EXPECT_EQ(s.TextValue(o), nullptr);
  s.SetTextValue(o, 42);
  ASSERT_NE(s.TextValue(o), nullptr);
  EXPECT_EQ(std::any_cast<int>(*s.TextValue(o)), 42);
  const PageSurface copy = s;  // travels with the object
  EXPECT_EQ(std::any_cast<int>(*copy.TextValue(o)), 42);
  s.SetText(o, QStringLiteral("<Values><V02>1</V02></Values>"));
  EXPECT_EQ(s.TextValue(o), nullptr);
  EXPECT_EQ(s.TextValue(99), nullptr);
}

TEST(SurfaceContract, RepaintSuspensionNestsAndAnUnmatchedResumeIsHarmless) {
  PageSurface s;
  int told = 0;
  s.SetChangeListener([&] { ++told; });
  s.ResumeRepaint();  // unmatched
  s.SuspendRepaint();
  s.SuspendRepaint();
  s.AddObject();
  s.AddObject();
  s.ResumeRepaint();
  EXPECT_EQ(told, 0);
  s.ResumeRepaint();
  EXPECT_EQ(told, 1);  // once for everything that changed meanwhile
  s.AddObject();
  EXPECT_EQ(told, 2);
}

TEST(SurfaceContract, TheOffsetIsNonZeroOnlyWhileThePageIsSmallerThanTheView) {
  PageSurface s;
  s.NewPicture(0, 400, 300);
  s.SetViewSize(QSize(1000, 500));
  s.SetZoom(100);
  EXPECT_EQ(s.Offset(), QPoint(300, 100));
  EXPECT_EQ(s.SurfaceToControl(QPointF(10, 10)), QPointF(310, 110));
  s.SetZoom(350.5);  // the zoom is an unrounded per cent
  EXPECT_DOUBLE_EQ(s.Zoom(), 350.5);
  EXPECT_EQ(s.Offset(), QPoint(0, 0));
  s.SetScroll(QPoint(50, 40));
  EXPECT_EQ(s.Scroll(), QPoint(50, 40));
  const QPointF control = s.SurfaceToControl(QPointF(100, 100));
  EXPECT_DOUBLE_EQ(control.x(), 100 * 3.505 - 50);
  EXPECT_EQ(s.ControlToSurface(control), QPointF(100, 100));
  s.SetScroll(QPoint(100000, -5));  // held to what the zoomed page allows
  EXPECT_EQ(s.Scroll(), QPoint(int(std::ceil(400 * 3.505)) - 1000, 0));
  // Zooming about a control point keeps the surface point under it.
  const QPointF before = s.ControlToSurface(QPointF(500, 250));
  s.SetZoomAt(400, QPointF(500, 250));
  EXPECT_NEAR(s.ControlToSurface(QPointF(500, 250)).x(), before.x(), 0.5);
}

TEST(SurfaceContract, MergeAllLeavesOneObjectWithTheComposite) {
  PageSurface s;
  s.NewPicture(0, 10, 10);
  const int o = s.AddObject();
  s.SetPicture(o, Solid(5, 5, Qt::red));
  s.SetRect(o, QRect(5, 5, 5, 5));
  MergeSurfaceObjects(s);
  EXPECT_EQ(s.ObjectCount(), 1);
  EXPECT_EQ(s.PixelColourText(0, 7, 7), QStringLiteral("255,0,0"));
  EXPECT_EQ(s.PixelColourText(0, 1, 1), QStringLiteral("255,255,255"));
}

TEST(SurfaceContract, ParametersReadAndWriteByName) {
  PageSurface s;
  EXPECT_TRUE(s.SetParameter(QStringLiteral("JPEG_SCALE"), QStringLiteral("4")));
  EXPECT_EQ(s.Parameter(QStringLiteral("jpeg_scale")), QStringLiteral("4"));
  EXPECT_FALSE(s.SetParameter(QStringLiteral("JPEG_SCALE"), QStringLiteral("9")));
  EXPECT_TRUE(s.SetParameter(QStringLiteral("JPEG_ENABLEADJUSTORIENTATION"), QStringLiteral("False")));
  EXPECT_EQ(s.Parameter(QStringLiteral("JPEG_ENABLEADJUSTORIENTATION")), QStringLiteral("False"));
  EXPECT_EQ(s.Parameter(QStringLiteral("FILETYPE")), QStringLiteral("-1"));  // a number as text
  EXPECT_FALSE(s.SetParameter(QStringLiteral("NO_SUCH"), QStringLiteral("1")));
}

}  // namespace

namespace {

// Counts, along row y, the pixels whose red stands out from green and blue.
int RedRun(const QImage& image, int y) {
  int count = 0;
  for (int x = 0; x < image.width(); ++x) {
    const QRgb p = image.pixel(x, y);
    if (qRed(p) > 200 && qGreen(p) < 80) ++count;
  }
  return count;
}

void SetAll(PageSurface& s, int id, std::initializer_list<std::pair<const char*, const char*>> properties) {
  for (const auto& [name, value] : properties)
    s.SetVectorProperty(id, QString::fromLatin1(name), QString::fromUtf8(value));
}

TEST(SurfaceContract, VectorPenWidthsAreViewPixelsWhateverTheZoom) {
  // The margin guide's callers widen its pen with the zoom themselves, so the surface must not.
  PageSurface s;
  s.NewPicture(0, 60, 60);
  const int box = s.AddVector();
  SetAll(s, box,
         {{"KIND", "2"},
          {"LEFT", "10"},
          {"TOP", "10"},
          {"WIDTH", "40"},
          {"HEIGHT", "40"},
          {"PENCOLOR", "255,0,0"},
          {"PENSTYLE", "0"},
          {"BRUSHSTYLE", "1"},
          {"PENWIDTH", "4"}});
  const struct {
    double zoom;
    const char* width;
    int run;  // red pixels on a row through the box: both sides
  } cases[] = {{1, "4", 8}, {2, "4", 8}, {3, "4", 8}, {2, "0", 2}, {2, "1", 2}};
  for (const auto& c : cases) {
    s.SetVectorProperty(box, QStringLiteral("PENWIDTH"), QString::fromLatin1(c.width));
    QImage view(int(60 * c.zoom), int(60 * c.zoom), QImage::Format_RGB32);
    view.fill(Qt::white);
    QPainter painter(&view);
    painter.scale(c.zoom, c.zoom);
    PaintSurface(s, painter);
    painter.end();
    EXPECT_EQ(RedRun(view, int(30 * c.zoom)), c.run) << c.zoom << " " << c.width;
  }
  s.SetVectorProperty(box, QStringLiteral("PENWIDTH"), QStringLiteral("4"));
  EXPECT_EQ(RedRun(RenderSurfaceWithVectors(s), 30), 8);
  EXPECT_EQ(RedRun(RenderSurfaceObjects(s), 30), 0);  // the merged layers leave the vector objects out
}

// A picture drawn at under half its size is reduced by area first: fine lines keep their weight as grey
// instead of breaking into whole lines and gaps. A picture that is not smoothed is drawn as it stands.
TEST(SurfaceContract, APictureDrawnSmallKeepsItsFineLines) {
  PageSurface s;
  s.NewPicture(0, 100, 100);
  s.Fill(0, Qt::white);
  const int object = s.AddObject();
  QImage lines(400, 400, QImage::Format_RGB32);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 400; ++x) lines.setPixel(x, y, x % 4 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
  s.SetPicture(object, lines);
  s.SetRect(object, QRect(0, 0, 400, 400));
  for (const double zoom : {0.25, 0.1}) {
    SCOPED_TRACE(zoom);
    QImage view(int(400 * zoom), int(400 * zoom), QImage::Format_RGB32);
    view.fill(Qt::red);
    QPainter painter(&view);
    painter.scale(zoom, zoom);
    PaintSurface(s, painter, false);
    painter.end();
    // A line in every four pixels: three quarters white.
    for (const int x : {3, 10, 17, 24, 31})
      EXPECT_NEAR(qGray(view.pixel(x, view.height() / 2)), 191, 20) << x;
  }
  s.SetFilter(object, kFilterNone);
  QImage view(100, 100, QImage::Format_RGB32);
  QPainter painter(&view);
  painter.scale(0.25, 0.25);
  PaintSurface(s, painter, false);
  painter.end();
  EXPECT_EQ(qGray(view.pixel(10, 50)), 255);  // between the lines
}

TEST(SurfaceContract, AHintBoxAsWideAsItsTextHoldsItOnOneLine) {
  // An empty text layer's box is the font height times the hint's characters wide and one font
  // height high; its hint must not wrap to a second line.
  const QString hint = QString::fromUtf8("雙擊此處輸入文字");
  constexpr int kFont = 12, kTop = 30;
  PageSurface s;
  s.NewPicture(0, 200, 80);
  const int box = s.AddVector();
  SetAll(s, box,
         {{"KIND", "6"},
          {"PENSTYLE", "5"},
          {"BRUSHSTYLE", "1"},
          {"PENCOLOR", "0,0,0"},
          {"LEFT", "20"},
          {"TOP", "30"},
          {"FONTHEIGHT", "12"},
          {"TEXTALIGN", "2"}});
  s.SetVectorProperty(box, QStringLiteral("TEXT"), hint);
  s.SetVectorProperty(box, QStringLiteral("WIDTH"), QString::number(kFont * hint.size()));
  s.SetVectorProperty(box, QStringLiteral("HEIGHT"), QString::number(kFont));
  const QImage page = RenderSurfaceWithVectors(s);
  int top = page.height(), bottom = -1;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (qGray(page.pixel(x, y)) < 128) top = std::min(top, y), bottom = std::max(bottom, y);
  ASSERT_GE(bottom, 0) << "no text drawn";
  EXPECT_GE(top, kTop - kFont / 2);
  EXPECT_LE(bottom, kTop + kFont + kFont / 2);  // one line; a second would reach some 17 px lower
}

TEST(SurfaceContract, ObjectChangesAreToldApartFromViewChanges) {
  PageSurface s;
  s.NewPicture(0, 100, 100);
  const quint64 start = s.ContentRevision();
  s.SetViewSize(QSize(50, 50));
  s.SetZoom(250);
  s.SetScroll(QPoint(10, 10));
  EXPECT_EQ(s.ContentRevision(), start);
  const int id = s.AddVector();
  EXPECT_GT(s.ContentRevision(), start);
  // A vector object under a point of the view.
  SetAll(s, id, {{"WIDTH", "10"}, {"HEIGHT", "10"}});
  EXPECT_EQ(s.VectorAtControl(s.SurfaceToControl(QPointF(5, 5))), id);
  EXPECT_EQ(s.VectorAtControl(s.SurfaceToControl(QPointF(50, 50))), PageSurface::kNone);
}

TEST(SurfaceFiles, AJpegFileIsTwentyFourBitsWithTransparencyOnWhite) {
  ScratchFolder folder;
  PageSurface s;
  s.NewPicture(0, 40, 20);
  s.Fill(0, QStringLiteral("200,30,30"));
  QImage half = Grey(40, 20, 255);
  for (int y = 0; y < 20; ++y)
    for (int x = 20; x < 40; ++x) half.setPixel(x, y, 0);
  s.SetAlpha(0, half);
  const QString path = folder.File(QStringLiteral("page.jpg"));
  ASSERT_OK(s.SaveJpegFile(0, path));
  Result<DecodedPicture> back = LoadPictureFile(path);
  ASSERT_OK(back);
  EXPECT_EQ(back->info.file_type, kFileTypeJpeg);
  EXPECT_NEAR(QColor(back->colour.pixel(5, 10)).red(), 200, 8);
  EXPECT_GT(QColor(back->colour.pixel(35, 10)).green(), 245);  // transparent: white
  EXPECT_FALSE(s.SaveJpegFile(5, path).has_value());
}

TEST(SurfaceText, TextIsMeasuredAndDrawnInThePictureFont) {
  PageSurface s;
  s.NewPicture(0, 180, 60);
  s.Fill(0, QStringLiteral("255,255,255"));
  PictureTextFont font;
  font.size = 16;
  font.colour = Qt::black;
  s.SetTextFont(font);
  const QString name = QStringLiteral("Velloran");
  const QSize at16 = s.MeasureText(name);
  EXPECT_GT(at16.width(), 0);
  EXPECT_GT(s.MeasureText(name + name).width(), at16.width());
  font.size = 12;
  s.SetTextFont(font);
  const QSize at12 = s.MeasureText(name);
  EXPECT_LT(at12.width(), at16.width());
  EXPECT_LT(at12.height(), at16.height());
  // Drawn at (10, 5): the ink lies inside the measured box there, and the rest stays white.
  ASSERT_TRUE(s.DrawText(0, QPoint(10, 5), name));
  const QRect box(QPoint(10, 5), at12);
  int inside = 0, outside = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 180; ++x)
      if (qGray(s.Picture(0).pixel(x, y)) < 160) (box.contains(x, y) ? inside : outside)++;
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
  EXPECT_FALSE(s.DrawText(3, QPoint(0, 0), name));
}

}  // namespace
