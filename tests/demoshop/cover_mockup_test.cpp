// The demo shop's drawing of the cover mock-ups (build/demoshop/cover-mockups), read back as layer
// streams: a base that gives the size, one front placeholder of its shape group's proportions, and
// the light over it. A theme's cover, built by the applier, is laid on each the way a finished book's
// cover is (the cover spread widened by the spine allowance and wrap, its front half cut out and
// stretched into the placeholder); the pictures go to build/screens/designs/themes.
#include "cover_mockups.h"
#include "designs_test_support.h"
#include "theme_files.h"
#include "themes_test_support.h"

#include "engine/templates/apply_template.h"
#include "imaging/compositor.h"
#include "imaging/layer_stream.h"
#include "imaging/page_surface.h"
#include "platform/rounding.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

QString MockupPath(const QString& name) { return QStringLiteral(VELLORAN_COVER_MOCKUPS "/") + name; }

int Nearest(double value) { return static_cast<int>(RoundHalfEven(value)); }

// The front half of a photo book's cover as the program cuts it from the cover spread's picture at
// the page view's size: widened by the spine allowance of a book of `entries` page entries and by the
// wrap round the boards (2.5 cm at 254 dots per inch), then the right half less the wrap.
QImage FrontHalf(const QImage& thumb, int entries) {
  constexpr double kDpi = 254, kCoverGuideCm = 2.5;
  const double scale = PhotoBookPreviewScale();
  const int margin = Nearest(kCoverGuideCm * kDpi / 2.54 / scale);
  const int spine_mm = Nearest((entries - 1) * 0.48 + 9.8) + 46;
  const int width = Nearest(thumb.width() + spine_mm * kDpi / 25.4 / scale + 2 * margin);
  const int height = Nearest(thumb.height() + 40 * kDpi / 25.4 / scale + 2 * margin);
  const QImage widened = thumb.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return widened.copy(width / 2, margin, width / 2 - margin, height - 2 * margin);
}

struct Loaded {
  PageSurface surface;
  std::vector<int> fronts;
};

Loaded Load(const QString& path) {
  Loaded loaded;
  EXPECT_OK(ReadLayerStream(FileBytes(path), loaded.surface));
  for (int object = 0; object < loaded.surface.ObjectCount(); ++object) {
    if (loaded.surface.Text(object).compare(QLatin1String(kMockupFrontName), Qt::CaseInsensitive) == 0)
      loaded.fronts.push_back(object);
  }
  return loaded;
}

QImage CoverOf(const ThemeDesign& theme) {
  SpreadBench bench;
  EXPECT_OK(ModuleTemplate::ApplyTemplateToPage(
      bench.template_context,
      BuiltDesignFolder() + QStringLiteral("/themes/%1/%2/%3.tpt")
                                .arg(QLatin1String(kPhotoBookType), theme.uwid, theme.entries.front()),
      0, true));
  bench.PutPhotos(SamplePhotosFor(theme.templates.front(), FirstSceneOf(theme, 0), kPreviewPhotoSide));
  return bench.Rendered(PhotoBookViewSize());
}

}  // namespace

TEST(CoverMockups, EachIsALayerStreamWithAFrontOfItsShapeGroupsProportions) {
  const std::vector<CoverMockup> mockups = CoverMockups();
  ASSERT_EQ(mockups.size(), 5u);
  for (const CoverMockup& mockup : mockups) {
    SCOPED_TRACE(mockup.file_name.toStdString());
    const Loaded loaded = Load(MockupPath(mockup.file_name));
    EXPECT_EQ(loaded.surface.PageSize(), kMockupSize) << "the base gives the mock-up's size";
    ASSERT_EQ(loaded.fronts.size(), 1u);
    const QRect front = loaded.surface.Rect(loaded.fronts.front());
    EXPECT_TRUE(QRect(QPoint(0, 0), kMockupSize).contains(front));
    EXPECT_NEAR(double(front.width()) / front.height(), mockup.face_ratio, 0.01);
    for (int object = 0; object < loaded.surface.ObjectCount(); ++object) {
      const QString& name = loaded.surface.Text(object);
      EXPECT_FALSE(name.compare(QStringLiteral("BACK"), Qt::CaseInsensitive) == 0);
      EXPECT_TRUE(loaded.surface.Object(object).visible);
    }
  }
  // Drawn again, they are the same bytes as the installed files.
  Result<std::vector<DesignFile>> files = CoverMockupFiles();
  ASSERT_OK(files);
  for (const DesignFile& file : *files)
    EXPECT_TRUE(file.bytes == FileBytes(MockupPath(file.path))) << file.path;
  // Wide, square and tall groups, as the shapes pick them.
  EXPECT_GT(mockups[0].face_ratio, 1.2);
  EXPECT_NEAR(mockups[1].face_ratio, 1.0, 0.05);
  for (std::size_t tall = 2; tall < mockups.size(); ++tall) EXPECT_LT(mockups[tall].face_ratio, 0.8);
}

TEST(CoverMockups, AThemesCoverLiesOnTheSquareBookUndistorted) {
  for (const ThemeDesign& theme : Themes()) {
    SCOPED_TRACE(theme.uwid.toStdString());
    const QImage front = FrontHalf(CoverOf(theme), int(theme.entries.size()));
    for (const CoverMockup& mockup : CoverMockups()) {
      Loaded loaded = Load(MockupPath(mockup.file_name));
      ASSERT_FALSE(loaded.fronts.empty());
      const int object = loaded.fronts.front();
      const QRect place = loaded.surface.Rect(object);
      loaded.surface.SetPicture(object, front);
      loaded.surface.SetRect(object, place);  // the cover is stretched into the placeholder
      const QImage shown = RenderSurfaceObjects(loaded.surface);
      const QString name =
          QStringLiteral("/mockup-%1-%2.png").arg(QFileInfo(mockup.file_name).baseName(), theme.uwid);
      EXPECT_TRUE(shown.save(ThemeScreensFolder() + name));
      if (mockup.file_name != QLatin1String("1.abt")) continue;
      // The square book's front takes the cut half with its own proportions, and shows it under
      // no more than a light sheen.
      EXPECT_NEAR(double(front.width()) / front.height(), double(place.width()) / place.height(), 0.03);
      const PictureDifference difference = Difference(
          shown.copy(place), front.scaled(place.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
          QSize(24, 24));
      EXPECT_LE(difference.mean, 12.0);
    }
  }
}
