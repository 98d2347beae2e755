// The materials put to use by the layer model, as the editor does when one is dropped on the page:
// every resource container read as a layer picture, every border put on a photo layer and every mask
// given to one.
#include "designs_test_support.h"
#include "layer_doubles.h"
#include "layer_fixtures.h"

#include "engine/core/design_file.h"
#include "engine/core/frame_file.h"
#include "engine/core/mask_file.h"
#include "engine/layers/layer_frames.h"
#include "engine/layers/layer_masks.h"
#include "engine/layers/picture_loading.h"
#include "platform/rounding.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace ModuleLayer;

namespace {

QString Source(const QString& id) { return QStringLiteral("ID=") + id.leftJustified(kDesignIdWidth, u' '); }

// A spread of the photo book as the page view holds it, with one photo layer whose mask, 300 x 200
// at (300, 120), holds a white picture: the layer that a border or a mask is dropped on.
struct PhotoLayerBench : LayerBench {
  static constexpr QRect kMask{300, 120, 300, 200};
  int layer = 0;
  LayerInfo info;
  PhotoLayerBench() {
    MakePage(surface, 900, 450);
    info = Record(kLayerPhoto);
    info.has_mask = kYes;
    info.mask_left = kMask.x(), info.mask_top = kMask.y();
    info.mask_width = kMask.width(), info.mask_height = kMask.height();
    layer = AppendLayer(surface, info);
    surface.SetPicture(MaskObject(), SolidPicture(40, 40, Qt::white));
    surface.SetRect(MaskObject(), kMask);
  }
  int MaskObject() const { return 3 * layer - 1; }
  int FrameObject() const { return 3 * layer; }
  QRect MaskRect() const { return QRect(info.mask_left, info.mask_top, info.mask_width, info.mask_height); }
  QRect FrameRect() const {
    return QRect(info.frame_left, info.frame_top, info.frame_width, info.frame_height);
  }
};

std::vector<FoundMaterial> Found(const char* kind) {
  std::vector<FoundMaterial> items;
  for (const FoundMaterial& found : FindMaterials(BuiltDesignFolder()))
    if (found.kind == QLatin1String(kind)) items.push_back(found);
  return items;
}

}  // namespace

TEST(MaterialsInUse, EveryBackgroundAndAdornmentReadsAsALayerPicture) {
  for (const char* kind : {"background", "accessorize"}) {
    for (const FoundMaterial& found : Found(kind)) {
      Result<ResourcePicture> picture = ReadResourcePicture(found.path);
      ASSERT_OK(picture);
      EXPECT_EQ(picture->colour.size(), QSize(picture->header.Width, picture->header.Height)) << found.path;
      EXPECT_EQ(picture->alpha.isNull(), QLatin1String(kind) == QLatin1String("background")) << found.path;
      if (!picture->alpha.isNull()) {
        EXPECT_EQ(picture->alpha.size(), picture->colour.size()) << found.path;
      }
    }
  }
}

TEST(MaterialsInUse, EveryBorderSurroundsThePhotoItIsPutOn) {
  for (const FoundMaterial& found : Found("border")) {
    SCOPED_TRACE(found.path.toStdString());
    ModuleFrameFile::FrameHeader header;
    ASSERT_TRUE(ModuleFrameFile::ReadFrameHeader(found.path, header));
    PhotoLayerBench bench;
    bench.info.has_frame = kYes;
    bench.info.frame_type = kFrameFromFile;
    bench.info.frame_transparency = 255;
    ASSERT_OK(SetLayerFrame(bench.context, bench.layer, found.path, bench.info, false));
    EXPECT_EQ(bench.info.has_frame, kYes);
    EXPECT_EQ(bench.info.frame_source, Source(found.id));
    EXPECT_EQ(bench.info.mask_source, Source(found.id + QStringLiteral("-m")));
    // The photo keeps its height and centre and takes the opening's proportions.
    const QRect mask = bench.MaskRect();
    EXPECT_EQ(mask.height(), PhotoLayerBench::kMask.height());
    EXPECT_EQ(mask.width(),
              RoundHalfEven(double(header.OpeningWidth) * mask.height() / header.OpeningHeight));
    EXPECT_NEAR(mask.center().x(), PhotoLayerBench::kMask.center().x(), 1);
    // The frame lies round it and is shown, with its picture and the opening's shape in place.
    EXPECT_TRUE(bench.FrameRect().contains(mask)) << bench.FrameRect().x() << "," << bench.FrameRect().y();
    EXPECT_TRUE(bench.surface.Object(bench.FrameObject()).visible);
    EXPECT_FALSE(bench.surface.Picture(bench.FrameObject()).isNull());
    EXPECT_FALSE(bench.surface.Alpha(bench.FrameObject()).isNull());
    EXPECT_EQ(bench.surface.Picture(bench.MaskObject()).size(),
              QSize(header.OpeningWidth, header.OpeningHeight));
  }
}

TEST(MaterialsInUse, EveryMaskReshapesThePhotoItIsGivenTo) {
  for (const FoundMaterial& found : Found("mask")) {
    SCOPED_TRACE(found.path.toStdString());
    ModuleMaskFile::MaskHeader header;
    ASSERT_TRUE(ModuleMaskFile::ReadMaskHeader(found.path, header));
    PhotoLayerBench bench;
    ASSERT_OK(SetLayerMask(bench.context, bench.layer, found.path, bench.info));
    EXPECT_EQ(bench.info.mask_source, Source(found.id));
    const QRect mask = bench.MaskRect();
    EXPECT_EQ(mask.height(), PhotoLayerBench::kMask.height());
    EXPECT_EQ(mask.width(), RoundHalfEven(double(header.MaskWidth) * mask.height() / header.MaskHeight));
    EXPECT_EQ(bench.surface.Picture(bench.MaskObject()).size(), QSize(header.MaskWidth, header.MaskHeight));
  }
}
