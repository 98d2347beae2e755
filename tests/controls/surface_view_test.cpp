/*
 * Shows a composed page in a view and checks what is drawn, how zoom and scrolling map between
 * page and control, and which signals tell of a change. One helper builds the same 600 by 400 page
 * for each test, which then attaches it to a view and waits until the window is exposed. The
 * surface holds the zoom and scroll that the tests read back, while the view fits, draws and
 * reports. Each test declares the surface before the view, so the surface outlives the view that
 * was given its address.
 */
#include "ui/controls/surface_view.h"

#include "imaging/page_surface.h"
#include "test_support.h"

#include <QDir>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// A page of a background, a masked photo and a plain frame, with a margin guide and a layer box.
void BuildPage(PageSurface& s) {
  s.NewPicture(0, 600, 400);
  s.Fill(0, QStringLiteral("250,247,240"));
  QImage photo(300, 200, QImage::Format_RGB32);
  // Red runs from 40 to 139 and blue stays at 160, well apart from the page's 250 and 240, so one
  // channel tells photo from page.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x) photo.setPixel(x, y, qRgb(40 + x / 3, 90 + y / 3, 160));
  const int picture = s.AddObject();
  s.SetPicture(picture, photo);
  s.SetRect(picture, QRect(80, 60, 300, 200));
  const int mask = s.AddObject();
  QImage round(300, 200, QImage::Format_Grayscale8);
  round.fill(0);
  QPainter painter(&round);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::white);
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(QRect(0, 0, 300, 200), 40, 40);
  painter.end();
  s.SetPicture(mask, round);
  // The mask has the photo's own rectangle, so its white rounded shape lies exactly over the photo
  // and its black corners hide the photo's.
  s.SetRect(mask, QRect(80, 60, 300, 200));
  s.SetMasksBelow(mask, true);
  const int frame = s.AddObject();
  QImage white(320, 220, QImage::Format_RGB32);
  white.fill(Qt::white);
  s.SetPicture(frame, white);
  QImage ring(320, 220, QImage::Format_Grayscale8);
  ring.fill(255);
  QPainter hole(&ring);
  // The frame starts 10 pixels left of and above the photo, so this hole, 10 pixels in, falls
  // exactly on the photo and leaves a white border around it.
  hole.fillRect(QRect(10, 10, 300, 200), Qt::black);
  hole.end();
  s.SetAlpha(frame, ring);
  s.SetRect(frame, QRect(70, 50, 320, 220));
  const int margin = s.AddVector();
  // Only the first entry spells out std::pair; it fixes the element type for the braces after it.
  for (auto [k, v] : {std::pair{"KIND", "2"},
                      {"PENCOLOR", "200,200,200"},
                      {"LEFT", "10"},
                      {"TOP", "10"},
                      {"WIDTH", "581"},
                      {"HEIGHT", "381"},
                      {"TRANSPARENCY", "235"},
                      {"PENSTYLE", "0"},
                      {"BRUSHSTYLE", "1"},
                      {"PENWIDTH", "2"},
                      {"NAME", "Margin"}})
    s.SetVectorProperty(margin, QString::fromLatin1(k), QString::fromLatin1(v));
  const int box = s.AddVector();
  for (auto [k, v] : {std::pair{"KIND", "6"},
                      {"PENCOLOR", "100,100,100"},
                      {"PENSTYLE", "2"},
                      {"BRUSHSTYLE", "1"},
                      {"LEFT", "420"},
                      {"TOP", "80"},
                      {"WIDTH", "150"},
                      {"HEIGHT", "90"},
                      {"FONTHEIGHT", "14"},
                      {"TEXTALIGN", "2"},
                      {"TEXT", "雙擊加入文字"}})
    s.SetVectorProperty(box, QString::fromLatin1(k), QString::fromUtf8(v));
}

void SaveShot(QWidget& widget, const char* name) {
  const QString folder = qEnvironmentVariable("VELLORAN_SCREENS") + QStringLiteral("/imaging");
  QDir().mkpath(folder);
  // The result of the save is not checked, so a picture that cannot be written does not fail the
  // test.
  widget.grab().save(folder + QLatin1Char('/') + QLatin1String(name));
}

TEST(SurfaceView, DrawsThePageCentredOnTheDeskAtTheZoom) {
  PageSurface surface;
  BuildPage(surface);
  SurfaceView view;
  view.resize(900, 600);
  view.SetSurface(&surface);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  // Slightly under the fitting zoom, the page leaves a strip of desk on every side, which the
  // corner and shadow samples need. At 900 by 600 the fit is about 150 percent; 95 percent of that
  // makes the page 570 pixels high, with some 15 left below it.
  surface.SetZoom(view.FitZoom() * 0.95);
  QApplication::processEvents();
  const QImage shot = view.grab().toImage();
  // Points of the view in the shot's pixels (twice as many on a screen scaled by 2).
  auto at = [&](QPoint p) { return shot.pixel((QPointF(p) * shot.devicePixelRatio()).toPoint()); };
  SaveShot(view, "surface-view.png");
  EXPECT_EQ(QColor(at(QPoint(3, 3))), QColor(0xD9, 0xD9, 0xD4));  // the desk
  const QPoint page_middle = view.SurfaceToControl(QPointF(230, 160)).toPoint();
  EXPECT_LT(qRed(at(page_middle)), 160);  // the photo shows inside its mask
  // This point is 3 pixels inside the photo's corner but about 52 from the centre of the rounding,
  // whose radius is 40, so the mask hides the photo there.
  const QPoint masked_corner = view.SurfaceToControl(QPointF(83, 63)).toPoint();
  EXPECT_GT(qBlue(at(masked_corner)), 230);  // the rounded mask leaves the corner to the page
  EXPECT_GT(surface.Offset().x(), 0);
  // A soft shadow below the page: darkest at the edge, fading out into the desk.
  const QPoint below = view.SurfaceToControl(QPointF(300, 400)).toPoint();
  auto desk_shade = [&](int dy) { return qGray(at(below + QPoint(0, dy))); };
  // The desk's grey is 216, so the shadow must be below 204 at its edge and within 3 of 216 where
  // it has faded.
  const int desk = qGray(QColor(0xD9, 0xD9, 0xD4).rgb());
  EXPECT_LT(desk_shade(1), desk - 12);
  EXPECT_LT(desk_shade(1), desk_shade(5));
  EXPECT_LT(desk_shade(5), desk_shade(9));
  EXPECT_NEAR(desk_shade(14), desk, 3);
}

TEST(SurfaceView, FitModeFollowsTheViewAndObjectChangesAreTold) {
  PageSurface surface;
  BuildPage(surface);
  SurfaceView view;
  view.resize(700, 500);
  view.SetSurface(&surface);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  QSignalSpy objects(&view, &SurfaceView::ObjectsChanged);
  QSignalSpy views(&view, &SurfaceView::ViewChanged);
  view.SetFitMode(true);
  EXPECT_DOUBLE_EQ(surface.Zoom(), view.FitZoom());
  EXPECT_EQ(objects.size(), 0);  // a zoom is a view change
  EXPECT_GE(views.size(), 1);
  // Now the width binds: 400 over 600 is less than 500 over 400.
  view.resize(400, 500);
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(surface.Zoom(), view.FitZoom());
  EXPECT_NEAR(surface.Zoom(), 100.0 * view.viewport()->width() / 600, 1e-9);
  surface.SetVectorProperty(surface.FindVector(QStringLiteral("Margin")), QStringLiteral("LEFT"),
                            QStringLiteral("12"));
  // Exactly one signal also shows that the refit after the resize was not reported as an object
  // change.
  EXPECT_EQ(objects.size(), 1);
  // Fit mode goes off before the zoom is set, or the resize below would fit the page again.
  view.SetFitMode(false);
  surface.SetZoom(100);
  view.resize(300, 300);
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(surface.Zoom(), 100);
}

TEST(SurfaceView, ReportsPointerEventsInControlPixelsAndViewChanges) {
  PageSurface surface;
  BuildPage(surface);
  SurfaceView view;
  view.resize(400, 300);
  view.SetSurface(&surface);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  QSignalSpy pressed(&view, &SurfaceView::MousePressed);
  QSignalSpy changed(&view, &SurfaceView::ViewChanged);
  // The viewport receives a scroll area's mouse events, so the press goes there and not to the
  // view itself.
  QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 40));
  ASSERT_EQ(pressed.size(), 1);
  EXPECT_EQ(pressed[0][2].toPoint(), QPoint(30, 40));
  EXPECT_EQ(pressed[0][1].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
  // At 200 percent the page is 1200 by 800, larger than the view both ways.
  surface.SetZoom(200);  // the page now overflows: the scroll bars take over
  EXPECT_GE(changed.size(), 1);
  view.horizontalScrollBar()->setValue(100);
  EXPECT_EQ(surface.Scroll().x(), 100);
  // Scrolling counts control pixels: 100 of them at twice the size are 50 on the page.
  EXPECT_EQ(view.ControlToSurface(QPointF(0, 0)).x(), 50);
  view.SetSurface(nullptr);
  surface.AddObject();  // no listener is left behind
}

}  // namespace
