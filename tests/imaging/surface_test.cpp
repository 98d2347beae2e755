// The effects of the page surface that its callers rely on: counts, "none" values, re-stacking,
// transparency, colours, masks, repaint suspension, snapshots and the view's mapping.
#include "imaging/colour_text.h"
#include "imaging/page_surface.h"
#include "test_pictures.h"
#include "test_support.h"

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
    const QColor got = s.RenderMerged().pixelColor(5, 5);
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
  const QImage merged = s.RenderMerged();
  EXPECT_EQ(merged.pixelColor(3, 5), QColor(Qt::white));
  EXPECT_EQ(merged.pixelColor(15, 5), QColor(Qt::blue));
  // A black mask hides it all; an empty one masks nothing.
  s.SetPicture(mask, Grey(10, 10, 0));
  EXPECT_EQ(s.RenderMerged().pixelColor(15, 5), QColor(Qt::white));
  s.ClearPicture(mask);
  EXPECT_EQ(s.RenderMerged().pixelColor(3, 5), QColor(Qt::blue));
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
  s.MergeAll();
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
