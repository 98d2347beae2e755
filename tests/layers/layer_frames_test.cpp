/*
 * Checks how a layer gets its frame and mask from design files, from a plain border or from the
 * clipboard. FrameFile and MaskFile lay out small files byte by byte, a scratch folder holds them,
 * and FrameBench supplies a photo layer with a mask. SetLayerFrame and SetLayerMask then change
 * both the record passed to them and the layer's mask and frame objects, so the tests compare the
 * two. Refused files must leave both as they were, which is why each such case starts from a new
 * bench.
 */
#include "engine/layers/layer_frames.h"

#include "engine/core/design_file.h"
#include "engine/layers/layer_masks.h"
#include "layer_doubles.h"
#include "layer_fixtures.h"
#include "test_photos.h"
#include "test_support.h"

using namespace ModuleLayer;

namespace {

const QByteArray kFrameId = "FRAME-GOLD-0001";
const QByteArray kFrameMaskId = "FRAME-GOLD-0001-MASK";
const QByteArray kMaskId = "MASK-HEART-0002";

// Ids are stored in fields of 32 characters filled up with blanks, and the blanks stay in the
// source text, so an expected value must carry them too.
QString Id(const QByteArray& id) {
  return QStringLiteral("ID=") + QString::fromLatin1(id.leftJustified(32, ' '));
}

// The left, top, right and bottom values are margins around the opening, not coordinates. The
// whole frame is left + width + right across, for example 40 + 300 + 50 = 390, and top + height +
// bottom down.
struct Opening {
  int left, top, width, height, right, bottom;
};

// A frame file laid from its byte table and stamped with its CRC (from offset 72).
QByteArray FrameFile(Opening o, const QByteArray& image, const QByteArray& mask, const QByteArray& alpha = {},
                     const char* signature = "VNRM") {
  ByteLayout layout;
  layout.Put(0, signature)
      .Put(8, kFrameId.leftJustified(32, ' '))
      .Put(40, kFrameMaskId.leftJustified(32, ' '))
      .Long(72, 1)
      .Long(84, o.left)
      .Long(88, o.top)
      .Long(92, o.width)
      .Long(96, o.height)
      .Long(100, o.right)
      .Long(104, o.bottom);
  // The parts follow one another, each behind its own four-byte length, so an empty part still
  // takes four bytes. The three-byte first part puts the image's length at 108 + 4 + 3 = 115. In
  // the file the alpha comes before the mask, unlike in the parameter list.
  qsizetype at = 108;
  for (const QByteArray& part : {QByteArray("pre"), image, alpha, mask}) {
    layout.Long(at, std::uint32_t(part.size())).Put(at + 4, part);
    at += 4 + part.size();
  }
  QByteArray bytes = layout.Bytes();
  // Stamping comes last, because the checksum has to cover the finished bytes.
  EXPECT_TRUE(StampDesignFile(bytes, 72).has_value());
  return bytes;
}

// A mask file laid from its byte table and stamped with its CRC (from offset 36).
QByteArray MaskFile(int width, int height, const QByteArray& mask, const char* signature = "VNMK") {
  ByteLayout layout;
  layout.Put(0, signature)
      .Put(8, kMaskId.leftJustified(32, ' '))
      .Long(40, 2)
      .Long(44, width)
      .Long(48, height);
  // The same scheme with fixed offsets: a length at 52, three bytes at 56, the mask's length at 59
  // and its bytes at 63.
  layout.Long(52, 3).Put(56, "pre").Long(59, std::uint32_t(mask.size())).Put(63, mask);
  QByteArray bytes = layout.Bytes();
  EXPECT_TRUE(StampDesignFile(bytes, 36).has_value());
  return bytes;
}

QByteArray Jpeg(const QImage& image) { return *EncodeJpeg(image, JpegForQuality(95)); }

// A photo layer with a mask at (100, 100, 400, 400) that holds a white picture.
struct FrameBench : LayerBench {
  // info is a working copy that the tests edit and pass on; AppendLayer stored its first state,
  // and later edits do not reach that stored record by themselves. The mask picture is 40 pixels
  // wide but shown 400 wide, so picture size and place on the page can be told apart.
  ScratchFolder folder;
  int layer = 0;
  LayerInfo info;
  FrameBench() {
    MakePage(surface, 1200, 800);
    info = Record(kLayerPhoto);
    info.has_mask = kYes;
    info.has_frame = kYes;
    info.frame_type = kFrameFromFile;
    info.frame_transparency = 255;
    info.mask_left = 100, info.mask_top = 100, info.mask_width = 400, info.mask_height = 400;
    layer = AppendLayer(surface, info);
    surface.SetPicture(2, SolidPicture(40, 40, Qt::white));
    surface.SetRect(2, QRect(100, 100, 400, 400));
  }
  QRect FrameRect() const {
    return QRect(info.frame_left, info.frame_top, info.frame_width, info.frame_height);
  }
  QRect MaskRect() const { return QRect(info.mask_left, info.mask_top, info.mask_width, info.mask_height); }
};

// The frame is the mask's rectangle grown by the border width on each side: 100 - 5 = 95 and 200 +
// 2 x 5 = 210. The mask's place is taken from the record, since object 2 still lies at its old
// rectangle here.
TEST(LayerFrames, APlainBorderSurroundsTheMask) {
  FrameBench bench;
  bench.info.frame_type = kFramePlainBorder;
  bench.info.border_width = 5;
  bench.info.border_colour = 0x0000C0;  // red in the low byte
  bench.info.mask_left = 100, bench.info.mask_top = 80, bench.info.mask_width = 200,
  bench.info.mask_height = 150;
  // An old source has to be cleared, because a plain border comes from no file.
  bench.info.frame_source = QStringLiteral("ID=OLD");
  ASSERT_OK(SetLayerFrame(bench.context, bench.layer, QString(), bench.info, false));
  EXPECT_EQ(bench.FrameRect(), QRect(95, 75, 210, 160));
  EXPECT_EQ(bench.info.frame_offset_x, 5);
  EXPECT_EQ(bench.info.frame_offset_y, 5);
  EXPECT_EQ(bench.info.frame_layout_width, 210);
  EXPECT_EQ(bench.info.frame_layout_height, 160);
  EXPECT_EQ(bench.info.frame_source, QString());
  EXPECT_TRUE(bench.surface.Object(3).visible);
  EXPECT_EQ(bench.surface.Picture(3).size(), QSize(210, 160));
  // Colours hold red in the low byte, so 0x0000C0 reads as 192,0,0.
  EXPECT_EQ(bench.surface.PixelColourText(3, 100, 80), QStringLiteral("192,0,0"));
  // The border shows in a band round(5 x 1.2) = 6 wide along the mask's outline; the window is clear.
  const QImage alpha = bench.surface.Alpha(3);
  ASSERT_FALSE(alpha.isNull());
  // In the 210 x 160 picture, column 2 lies in the left band and row 157 in the bottom one, which
  // covers rows 154 to 159; (105, 80) is the middle of the window.
  EXPECT_EQ(qGray(alpha.pixel(2, 80)), 255);
  EXPECT_EQ(qGray(alpha.pixel(105, 80)), 0);
  EXPECT_EQ(qGray(alpha.pixel(105, 157)), 255);

  // A mask without picture: a solid rectangle of the border colour.
  FrameBench solid;
  solid.info.frame_type = kFramePlainBorder;
  solid.info.border_width = 3;
  // With no mask picture there is no outline to follow, so no alpha is made. The rectangle is 100
  // - 3 = 97 and 400 + 6 = 406.
  solid.surface.ClearPicture(2);
  ASSERT_OK(SetLayerFrame(solid.context, solid.layer, QString(), solid.info, false));
  EXPECT_TRUE(solid.surface.Alpha(3).isNull());
  EXPECT_EQ(solid.FrameRect(), QRect(97, 97, 406, 406));

  QImage mask = SolidPicture(10, 10, Qt::white);
  LayerInfo no_width;
  EXPECT_FALSE(ApplyFrameEdgeEffect(no_width, mask));  // the stretched mask stays as it is
  EXPECT_EQ(mask, SolidPicture(10, 10, Qt::white));
}

TEST(LayerFrames, AFrameFileGivesTheMaskItsOpeningAndSurroundsIt) {
  FrameBench bench;
  const QString path = bench.folder.Put(
      "gold.frm", FrameFile({40, 30, 300, 200, 50, 60}, Jpeg(SolidPicture(390, 290, QColor(200, 160, 40))),
                            Jpeg(SolidPicture(300, 200, Qt::white)),
                            Encoded(SolidPicture(390, 290, QColor(128, 128, 128)), "PNG")));
  // The mask becomes 300 x 2 = 600 wide about its centre at 300, so its left edge moves to 0. The
  // frame starts at 0 - 40 x 2 = -80 and 100 - 30 x 2 = 40, and measures 390 x 2 = 780 by 290 x 2
  // = 580. Negative positions are kept, not cut to the page.
  ASSERT_OK(SetLayerFrame(bench.context, bench.layer, path, bench.info, false));
  // r = 400 / 200 = 2: the mask keeps its height and centre, and takes the opening's proportions.
  EXPECT_EQ(bench.MaskRect(), QRect(0, 100, 600, 400));
  EXPECT_EQ(bench.info.backup_mask_width, 600);
  EXPECT_EQ(bench.FrameRect(), QRect(-80, 40, 780, 580));
  EXPECT_EQ(bench.info.frame_offset_x, 80);
  EXPECT_EQ(bench.info.frame_offset_y, 60);
  EXPECT_EQ(bench.info.frame_source, Id(kFrameId));
  // The frame brings its own mask, so the mask source changes along with the frame source.
  EXPECT_EQ(bench.info.mask_source, Id(kFrameMaskId));
  EXPECT_EQ(bench.surface.Rect(2), QRect(0, 100, 600, 400));
  EXPECT_EQ(bench.surface.Rect(3), QRect(-80, 40, 780, 580));
  // The picture keeps the file's pixels; only the object's rectangle is scaled.
  EXPECT_EQ(bench.surface.Picture(3).size(), QSize(390, 290));
  EXPECT_NEAR(qGray(bench.surface.Alpha(3).pixel(5, 5)), 128, 3);
  EXPECT_TRUE(bench.surface.Object(3).visible);
}

TEST(LayerFrames, FrameWidthsAreTruncatedAndPositionsRounded) {
  FrameBench bench;
  // The two margins are added before the cut. Cutting 41 / 3 and 50 / 3 one by one would give 13 +
  // 16 = 29 and a frame of 129, not 130.
  bench.info.mask_height = 100;  // r = 100 / 300
  const QString path = bench.folder.Put(
      "thin.frm", FrameFile({41, 13, 300, 300, 50, 21}, Jpeg(SolidPicture(391, 333, Qt::black)),
                            Jpeg(SolidPicture(300, 300, Qt::white))));
  ASSERT_OK(SetLayerFrame(bench.context, bench.layer, path, bench.info, false));
  EXPECT_EQ(bench.MaskRect(), QRect(250, 100, 100, 100));
  // left inset 41 / 3 = 13.67 rounds to 14; (41 + 50) / 3 = 30.33 is cut to 30; (13 + 21) / 3 to 11.
  EXPECT_EQ(bench.FrameRect(), QRect(250 - 14, 100 - 4, 130, 111));
}

// Apart from the last, the files carry a valid checksum, so it is the named defect that gets them
// refused and not a failed checksum. The opening's height must not be zero because the scale
// divides by it.
TEST(LayerFrames, ARefusedFrameFileChangesNothing) {
  const QByteArray image = Jpeg(SolidPicture(30, 30, Qt::black));
  const QByteArray mask = Jpeg(SolidPicture(30, 30, Qt::white));
  struct Case {
    const char* what;
    QByteArray file;
  } cases[] = {
      {"a wrong signature", FrameFile({1, 1, 20, 20, 1, 1}, image, mask, {}, "VNMK")},
      {"no mask part", FrameFile({1, 1, 20, 20, 1, 1}, image, QByteArray())},
      {"an opening of no height", FrameFile({1, 1, 20, 0, 1, 1}, image, mask)},
      {"an opening of no width", FrameFile({1, 1, 0, 20, 1, 1}, image, mask)},
      {"a negative margin", FrameFile({-5, 1, 20, 20, 1, 1}, image, mask)},
      {"not a frame at all", QByteArray("VNRM")},
  };
  for (const Case& c : cases) {
    FrameBench bench;
    const LayerInfo before = bench.info;
    const QString path = bench.folder.Put("f.frm", c.file);
    EXPECT_FALSE(SetLayerFrame(bench.context, bench.layer, path, bench.info, false).has_value()) << c.what;
    EXPECT_TRUE(bench.info == before) << c.what;
    EXPECT_EQ(bench.surface.Rect(2), QRect(100, 100, 400, 400)) << c.what;
    EXPECT_TRUE(bench.surface.IsEmpty(3)) << c.what;
  }
}

// A well-formed file whose image cannot be decoded is not refused: the call succeeds and takes the
// frame away. The mask keeps its place, although the file names an opening of its own.
TEST(LayerFrames, AFrameWithoutPicturesIsRemoved) {
  FrameBench bench;
  const QString path = bench.folder.Put(
      "damaged.frm", FrameFile({1, 1, 20, 20, 1, 1}, "not a jpeg", Jpeg(SolidPicture(30, 30, Qt::white))));
  ASSERT_OK(SetLayerFrame(bench.context, bench.layer, path, bench.info, false));
  EXPECT_EQ(bench.info.has_frame, kNo);
  EXPECT_EQ(bench.info.frame_source, QString());
  EXPECT_FALSE(bench.surface.Object(3).visible);
  EXPECT_EQ(bench.MaskRect(), QRect(100, 100, 400, 400));
}

// With the last argument true the pictures come from the context's clipboard and the path is not
// needed. The steps share one bench, so each begins with what the step before it left in the
// record and on the page.
TEST(LayerFrames, TheClipboardRemovalAndOtherTypes) {
  FrameBench bench;
  bench.clipboard.frame_picture = SolidPicture(50, 50, Qt::red);
  bench.clipboard.frame_alpha = SolidPicture(50, 50, Qt::gray).convertToFormat(QImage::Format_Grayscale8);
  bench.clipboard.mask_picture = SolidPicture(20, 20, Qt::white);
  ASSERT_OK(SetLayerFrame(bench.context, bench.layer, QString(), bench.info, true));
  EXPECT_EQ(bench.surface.Picture(3).size(), QSize(50, 50));
  EXPECT_FALSE(bench.surface.Alpha(3).isNull());
  // The clipboard's mask replaces the layer's own, whose picture was 40 wide.
  EXPECT_EQ(bench.surface.PictureWidth(2), 20);
  EXPECT_TRUE(bench.surface.Object(3).visible);
  EXPECT_EQ(bench.info.has_frame, kYes);

  bench.clipboard.mask_picture = QImage();  // a copy without its mask takes the frame away
  ASSERT_OK(SetLayerFrame(bench.context, bench.layer, QString(), bench.info, true));
  EXPECT_EQ(bench.info.has_frame, kNo);
  EXPECT_FALSE(bench.surface.Object(3).visible);

  // The step before cleared has_frame, so it is set again; otherwise the call would end in removal
  // and the unknown type would go untested.
  bench.info.has_frame = kYes;
  bench.info.frame_type = 2;  // no such type: nothing at all
  const LayerInfo before = bench.info;
  ASSERT_OK(SetLayerFrame(bench.context, bench.layer, QString(), bench.info, false));
  EXPECT_TRUE(bench.info == before);

  bench.info.has_frame = kNo;  // no frame wanted: the frame object is emptied and hidden
  bench.info.frame_source = QStringLiteral("ID=X");
  // The frame object is hidden by now and is shown again, so that the check below sees the call
  // hide it.
  bench.surface.SetVisible(3, true);
  ASSERT_OK(SetLayerFrame(bench.context, bench.layer, QString(), bench.info, false));
  EXPECT_EQ(bench.info.frame_source, QString());
  EXPECT_TRUE(bench.surface.IsEmpty(3));
  EXPECT_FALSE(bench.surface.Object(3).visible);
}

// The mask keeps its top and height and takes the file's proportions: 100 x 300 / 400 = 75 wide,
// with its left edge at 50 + (200 - 75) / 2 = 112.5. In the last case the width grows from 100 to
// 400, so the left edge moves to -150.
TEST(LayerMasks, AMaskFileReshapesTheMaskAboutItsCentre) {
  struct Case {
    QRect before;
    QSize file;
    QRect after;
  } cases[] = {
      {{50, 60, 200, 100}, {300, 400}, {112, 60, 75, 100}},  // round(112.5) = 112
      {{0, 0, 400, 100}, {100, 100}, {150, 0, 100, 100}},    // a square narrows a wide mask
      {{0, 0, 100, 400}, {100, 100}, {-150, 0, 400, 400}},   // and widens a tall one beyond its edges
  };
  for (const Case& c : cases) {
    FrameBench bench;
    bench.info.mask_left = c.before.left(), bench.info.mask_top = c.before.top();
    bench.info.mask_width = c.before.width(), bench.info.mask_height = c.before.height();
    // A 9 x 9 picture on the frame object serves as a marker: its width shows afterwards whether
    // the call replaced it.
    bench.surface.SetPicture(3, SolidPicture(9, 9, Qt::black));
    const QString path =
        bench.folder.Put("m.msk", MaskFile(c.file.width(), c.file.height(),
                                           Jpeg(SolidPicture(c.file.width(), c.file.height(), Qt::white))));
    ASSERT_OK(SetLayerMask(bench.context, bench.layer, path, bench.info));
    EXPECT_EQ(bench.MaskRect(), c.after);
    EXPECT_EQ(bench.info.backup_mask_width, c.after.width());
    EXPECT_EQ(bench.info.backup_mask_height, c.after.height());
    EXPECT_EQ(bench.info.mask_source, Id(kMaskId));
    EXPECT_EQ(bench.surface.Rect(2), c.after);
    EXPECT_EQ(bench.surface.Picture(2).size(), c.file);
    EXPECT_EQ(bench.surface.PictureWidth(3), 9);  // the frame is never touched
  }
}

// Unlike a frame file, a mask file whose picture cannot be decoded is refused with an error, and
// the layer keeps the mask it had.
TEST(LayerMasks, ARefusedMaskFileChangesNothing) {
  const QByteArray mask = Jpeg(SolidPicture(30, 30, Qt::white));
  const std::pair<const char*, QByteArray> cases[] = {
      {"a wrong signature", MaskFile(30, 30, mask, "VNRM")},
      {"no mask part", MaskFile(30, 30, QByteArray())},
      {"a picture of no height", MaskFile(30, 0, mask)},
      {"a damaged picture", MaskFile(30, 30, "not a jpeg")},
  };
  for (const auto& [what, file] : cases) {
    FrameBench bench;
    const LayerInfo before = bench.info;
    EXPECT_FALSE(
        SetLayerMask(bench.context, bench.layer, bench.folder.Put("m.msk", file), bench.info).has_value())
        << what;
    EXPECT_TRUE(bench.info == before) << what;
    // The bench's mask picture is 40 wide and the files' are 30, so the width tells which one the
    // layer holds.
    EXPECT_EQ(bench.surface.PictureWidth(2), 40) << what;
  }
}

}  // namespace
