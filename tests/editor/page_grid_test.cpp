/*
 * Checks that ShowGrid draws a grid of vector objects over a white page and takes it away again.
 * Each test builds its own surface, gives it a page picture to set the size, switches the grid on
 * or off, then counts objects by name or reads their properties. Names alone tell grid lines from
 * other objects here.
 */
#include "ui/editor/page_grid.h"

#include "imaging/page_surface.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

int CountNamed(const PageSurface& s, const QString& name) {
  int n = 0;
  for (const VectorObject& v : s.Vectors())
    if (s.VectorProperty(v.id, QStringLiteral("NAME")) == name) ++n;
  return n;
}

void MakePage(PageSurface& s, int w, int h) {
  QImage page(w, h, QImage::Format_RGB32);
  page.fill(Qt::white);
  s.SetPicture(0, page);
}

TEST(PageGrid, LinesEveryTwentyPixelsIncludingTheEdge) {
  // Both widths give 21 vertical lines, at 0, 20 and so on to 400: 410 leaves a rest of 10 that
  // earns no line. The height of 300 gives 300 / 20 + 1 = 16.
  for (int width : {400, 410}) {
    PageSurface s;
    MakePage(s, width, 300);
    ShowGrid(s, true);
    EXPECT_EQ(CountNamed(s, QStringLiteral("VLine")), 21) << width;
    EXPECT_EQ(CountNamed(s, QStringLiteral("HLine")), 16) << width;
  }
  PageSurface s;
  MakePage(s, 400, 300);
  ShowGrid(s, true);
  const int last = s.FindVector(QStringLiteral("HLine"));
  EXPECT_EQ(s.VectorProperty(last, QStringLiteral("TRANSPARENCY")), QStringLiteral("128"));
  EXPECT_EQ(s.VectorProperty(last, QStringLiteral("WIDTH")), QStringLiteral("400"));
  EXPECT_EQ(s.VectorProperty(last, QStringLiteral("PENCOLOR")), QStringLiteral("0,128,0"));
}

TEST(PageGrid, ShownTwiceIsOneGridAndHidingKeepsOtherObjects) {
  PageSurface s;
  MakePage(s, 100, 60);
  const int margin = s.AddVector();  // the first vector object, number 1
  s.SetVectorProperty(margin, QStringLiteral("NAME"), QStringLiteral("Margin"));
  ShowGrid(s, true);
  ShowGrid(s, true);
  EXPECT_EQ(CountNamed(s, QStringLiteral("VLine")), 6);
  EXPECT_EQ(CountNamed(s, QStringLiteral("HLine")), 4);
  ShowGrid(s, false);
  EXPECT_EQ(s.VectorCount(), 1);
  // Comparing the number as well shows that the object made before the grid kept its identity.
  EXPECT_EQ(s.FindVector(QStringLiteral("Margin")), margin);
  EXPECT_FALSE(s.RepaintSuspended());
}

TEST(PageGrid, FirstObjectIsRemovedToo) {
  PageSurface s;
  MakePage(s, 40, 40);
  ShowGrid(s, true);  // the first line is object 1
  ShowGrid(s, false);
  EXPECT_EQ(s.VectorCount(), 0);
}

}  // namespace
