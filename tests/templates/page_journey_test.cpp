// A page side built the way a customer builds one: a template laid by hand from the byte layouts,
// photos put into its frames, turned, re-stacked, given a mask and a frame, then another layout that
// keeps the side's photos and texts. Every step is checked on the objects, records and pictures.
#include "design_builders.h"
#include "engine/layers/layer_box.h"
#include "engine/layers/layer_frames.h"
#include "engine/layers/layer_geometry.h"
#include "engine/layers/layer_masks.h"
#include "engine/layers/layer_order.h"
#include "engine/layers/layer_photos.h"
#include "engine/layers/layer_selection.h"
#include "engine/templates/apply_template.h"
#include "imaging/compositor.h"
#include "layer_fixtures.h"
#include "template_doubles.h"
#include "test_photos.h"
#include "test_support.h"

#include <QPainter>

using namespace ModuleLayer;
using namespace ModuleTemplate;

namespace {

QByteArray Jpeg(const QImage& image) { return *EncodeJpeg(image, JpegForQuality(95)); }

QImage Ellipse(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::white);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRectF(0, 0, w, h));
  return image;
}

// A frame's opacity: opaque in a band of the width along its edge, clear inside.
QImage FrameOpacity(int w, int h, int band) {
  QImage image(w, h, QImage::Format_Grayscale8);
  image.fill(255);
  QPainter p(&image);
  p.fillRect(band, band, w - 2 * band, h - 2 * band, Qt::black);
  return image;
}

QRect PictureRect(const LayerInfo& i) {
  return QRect(i.picture_left, i.picture_top, i.picture_width, i.picture_height);
}
QRect MaskRect(const LayerInfo& i) { return QRect(i.mask_left, i.mask_top, i.mask_width, i.mask_height); }

// Every layer's objects are whole, its record matches its objects, and a record that names a photo
// shows it.
void ExpectConsistentPage(const PageSurface& surface) {
  ASSERT_EQ((surface.ObjectCount() - 1) % 3, 0);
  for (int n = 1; n <= GetLayerCount(surface); ++n) {
    const LayerInfo info = GetLayerInfo(surface, n);
    SCOPED_TRACE(testing::Message() << "layer " << n);
    EXPECT_NE(info.kind, kLayerNone);
    EXPECT_TRUE(surface.Object(3 * n - 1).masks_below);
    if (info.kind == kLayerPhoto && info.has_picture == kYes) {
      EXPECT_FALSE(surface.IsEmpty(3 * n - 2));
      EXPECT_TRUE(info.picture_source.startsWith(QLatin1String("FILE=")));
    }
    if (info.kind == kLayerPhoto && info.has_picture == kNo) {
      EXPECT_TRUE(info.picture_source.isEmpty());
    }
    EXPECT_EQ(surface.Rect(3 * n - 2), PictureRect(info));
    if (info.has_mask == kYes) {
      EXPECT_EQ(surface.Rect(3 * n - 1), MaskRect(info));
    }
    if (KindHasBox(info.kind)) {
      EXPECT_GE(GetLayerBoxObject(surface, n), 1);
    }
  }
}

struct Journey : WorkFolderBench {
  Journey() {
    state.PreviewScale = 2;
    // The photos of the work: A taken wide, B taken upright on a camera that stores it turned.
    folder.Put("image/a.jpg", JpegWithOrientation(QuarterPicture(400, 300), 0));
    folder.Put("image/b.jpg", JpegWithOrientation(StoredForOrientation(QuarterPicture(300, 400), 6), 6));
  }
  QString Image(const char* name) const {
    return folder.File(QStringLiteral("image/") + QString::fromLatin1(name));
  }
  std::vector<LayerInfo> Records() const {
    std::vector<LayerInfo> records;
    for (int n = 1; n <= GetLayerCount(surface); ++n) records.push_back(GetLayerInfo(surface, n));
    return records;
  }
  void Store(int layer, const LayerInfo& info) {
    ASSERT_TRUE(SetLayerInfo(surface, layer, info).has_value());
    UpdateLayerBox(context, layer, info);
  }
};

TEST(PageJourney, FromTemplateToAnotherLayout) {
  Journey j;

  // 1. A new page from a template: background, two photo frames (the first with an oval mask and a
  //    frame picture of its own), a caption.
  //    The design is drawn at twice the page's size.
  DesignLayer first =
      WithFrame(WithMask(DesignOf(kLayerPhoto, {80, 80, 500, 360}), {80, 80, 500, 360}), {60, 60, 540, 400});
  first.mask_image = Ellipse(500, 360);
  first.frame_alpha = FrameOpacity(540, 400, 20);
  const std::vector<DesignLayer> design{
      DesignOf(kLayerBackground, {0, 0, 1200, 800}, QColor(245, 235, 215)),
      first,
      WithMask(DesignOf(kLayerPhoto, {660, 120, 440, 560}), {660, 120, 440, 560}),
      TextOf({80, 600, 500, 80}, "Our day"),
  };
  const QString tpt = j.folder.Put("Data/template/spring.tpt", TemplateFile({1200, 800}, design));
  ASSERT_OK(ApplyTemplateToPage(j.template_context, tpt, 0, true));
  DrawLayerPlaceholders(j.context);
  ASSERT_EQ(GetLayerCount(j.surface), 4);
  EXPECT_EQ(j.Records().size(), 4u);
  EXPECT_EQ(GetLayerInfo(j.surface, 2).has_picture, kNo);
  EXPECT_EQ(MaskRect(GetLayerInfo(j.surface, 2)), QRect(40, 40, 250, 180));  // the design at half size
  EXPECT_EQ(j.surface.VectorCount(), 3);                                     // the background has no box
  EXPECT_EQ(j.template_work.template_ids.size(), 1u);
  ExpectConsistentPage(j.surface);

  // 2. Photos into the frames.
  LayerInfo a = GetLayerInfo(j.surface, 2);
  ASSERT_OK(PutListPhotoInLayer(j.context, 2, a, j.Image("a.jpg"), false));
  LayerInfo b = GetLayerInfo(j.surface, 3);
  ASSERT_OK(PutListPhotoInLayer(j.context, 3, b, j.Image("b.jpg"), false));
  EXPECT_EQ(a.picture_source, QStringLiteral("FILE=A.JPG"));
  EXPECT_EQ(QSize(b.photo_width, b.photo_height), QSize(300, 400));  // upright by its tag
  EXPECT_TRUE(Upright(j.surface.Picture(7)));
  EXPECT_EQ(j.state.CurrentLayerIndex, 3);
  ExpectConsistentPage(j.surface);

  // 3. B turned a quarter: its box turns with it.
  b.angle = 90;
  ASSERT_OK(ReloadLayerPhoto(j.context, 3, b, false));
  EXPECT_EQ(QSize(b.photo_width, b.photo_height), QSize(400, 300));
  EXPECT_EQ(QuarterAt(j.surface.Picture(7), 0.2, 0.2), Quarter::Blue);
  ExpectConsistentPage(j.surface);

  // 4. A goes above B.
  ASSERT_TRUE(MoveLayerUp(j.context, 2, false));
  EXPECT_EQ(GetLayerInfo(j.surface, 2).picture_source, QStringLiteral("FILE=B.JPG"));
  EXPECT_EQ(GetLayerInfo(j.surface, 3).picture_source, QStringLiteral("FILE=A.JPG"));
  EXPECT_EQ(j.state.CurrentLayerIndex, 3);
  ExpectConsistentPage(j.surface);

  // 5. B takes a round mask (its frame removed first), A a frame from the border collection.
  b = GetLayerInfo(j.surface, 2);
  b.has_frame = kNo;
  ASSERT_OK(SetLayerFrame(j.context, 2, QString(), b, false));
  const QByteArray round = Jpeg(Ellipse(100, 100));
  QByteArray mask_file = ByteLayout()
                             .Put(0, "VNMK")
                             .Put(8, QByteArray("MASK-ROUND").leftJustified(32, ' '))
                             .Long(44, 100)
                             .Long(48, 100)
                             .Long(52, 3)
                             .Put(56, "pre")
                             .Long(59, std::uint32_t(round.size()))
                             .Put(63, round)
                             .Bytes();
  ASSERT_OK(StampDesignFile(mask_file, 36));
  ASSERT_OK(SetLayerMask(j.context, 2, j.folder.Put("Data/Mask/round.msk", mask_file), b));
  PlaceLayerObjects(j.surface, 2, b);
  ASSERT_OK(ReloadLayerPhoto(j.context, 2, b, false));
  EXPECT_EQ(MaskRect(b), QRect(300, 60, 280, 280));  // its height kept, square about its centre
  j.Store(2, b);

  a = GetLayerInfo(j.surface, 3);
  a.has_frame = kYes;
  a.frame_type = kFrameFromFile;
  a.frame_transparency = 255;
  ByteLayout frame_layout;
  frame_layout.Put(0, "VNRM")
      .Put(8, QByteArray("FRAME-GOLD").leftJustified(32, ' '))
      .Put(40, QByteArray("FRAME-GOLD-MASK").leftJustified(32, ' '))
      .Long(84, 10)
      .Long(88, 10)
      .Long(92, 100)
      .Long(96, 100)
      .Long(100, 10)
      .Long(104, 10);
  qsizetype at = 108;
  for (const QByteArray& part :
       {QByteArray("pre"), Jpeg(Filled(120, 120, QColor(190, 150, 50))),
        Encoded(FrameOpacity(120, 120, 10), "PNG"), Jpeg(Filled(100, 100, Qt::white))}) {
    frame_layout.Long(at, std::uint32_t(part.size())).Put(at + 4, part);
    at += 4 + part.size();
  }
  QByteArray frame_file = frame_layout.Bytes();
  ASSERT_OK(StampDesignFile(frame_file, 72));
  ASSERT_OK(SetLayerFrame(j.context, 3, j.folder.Put("Data/Border/gold.frm", frame_file), a, false));
  PlaceLayerObjects(j.surface, 3, a);
  ApplyLayerObjectState(j.surface, 3, a);
  j.Store(3, a);
  EXPECT_EQ(MaskRect(a), QRect(75, 40, 180, 180));  // square, as the opening
  EXPECT_EQ(QRect(a.frame_left, a.frame_top, a.frame_width, a.frame_height), QRect(57, 22, 216, 216));
  EXPECT_TRUE(j.surface.Object(9).visible);
  ExpectConsistentPage(j.surface);

  // 6. Another layout: the side keeps its background (the answer is No), its two photos fill the
  //    layout's two places in their stacking order, and the caption comes back on top.
  const std::vector<DesignLayer> layout{
      DesignOf(kLayerBackground, {0, 0, 600, 400}, Qt::darkGreen),
      WithMask(DesignOf(kLayerPhoto, {20, 20, 260, 360}), {20, 20, 260, 360}),
      WithMask(DesignOf(kLayerPhoto, {320, 20, 260, 360}), {320, 20, 260, 360}),
  };
  j.questions.answers = {false};
  ASSERT_OK(ApplyLayoutToPage(j.template_context,
                              j.folder.Put("Data/layout/two.lyt", LayoutFile({600, 400}, layout)), 0, false,
                              false));
  DrawLayerPlaceholders(j.context);
  EXPECT_EQ(j.questions.asked, std::vector<QString>{QStringLiteral("<354>")});
  const std::vector<LayerInfo> records = j.Records();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].kind, kLayerBackground);
  EXPECT_EQ(QColor(j.surface.Picture(1).pixel(1, 1)), QColor(245, 235, 215));  // the side's, kept
  EXPECT_EQ(records[1].picture_source, QStringLiteral("FILE=B.JPG"));          // the lower photo, lower
  EXPECT_EQ(records[2].picture_source, QStringLiteral("FILE=A.JPG"));
  EXPECT_EQ(records[1].angle, 0);  // a photo moved into a new layer starts unturned
  EXPECT_EQ(PictureRect(records[1]), QRect(15, 20, 270, 360));
  EXPECT_EQ(PictureRect(records[2]), QRect(210, 20, 480, 360));
  EXPECT_EQ(records[2].has_frame, kNo);
  EXPECT_FALSE(j.surface.Object(9).visible);
  EXPECT_EQ(records[3].text, QStringLiteral("Our day"));
  EXPECT_EQ(j.surface.Rect(10), QRect(40, 300, 250, 40));  // where the caption stood
  EXPECT_TRUE(Upright(j.surface.Picture(4)));
  EXPECT_TRUE(j.template_work.template_ids.size() == 1u);
  ExpectConsistentPage(j.surface);

  // The merged page shows the photos inside their masks and the caption over them.
  const QImage page = RenderSurfaceObjects(j.surface);
  EXPECT_EQ(QuarterAt(page.copy(20, 20, 260, 360), 0.1, 0.1), Quarter::Red);
  EXPECT_EQ(QColor(page.pixel(60, 320)), QColor(Qt::black));
  EXPECT_EQ(QColor(page.pixel(700, 200)), QColor(Qt::white));  // the other side is untouched
}

}  // namespace
