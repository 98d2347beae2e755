// Templates and layouts laid by hand from their byte tables (docs/formats.md): the header fields at
// their offsets, the "PRE" and "LYR" blocks, and in "LYR" a layer stream of five objects per design
// layer (5n mask, 5n-1 picture with the layer's record as its text, 5n-2 the picture's alpha, 5n-3 the
// frame, 5n-4 the frame's alpha), its first 13 bytes a marker that the readers must write over.
#pragma once

#include "design_fixtures.h"
#include "engine/core/design_file.h"
#include "engine/layers/layer_info.h"
#include "imaging/layer_stream.h"
#include "imaging/page_surface.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>

#include <vector>

inline QImage Filled(int w, int h, QColor c) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(c);
  return image;
}

// One layer of a design, in the design's own pixels.
struct DesignLayer {
  LayerInfo record;
  QRect picture, mask, frame;
  QImage picture_image, picture_alpha, mask_image, frame_image, frame_alpha;
};

inline DesignLayer DesignOf(std::int32_t kind, QRect picture, QColor colour = Qt::gray) {
  DesignLayer layer;
  layer.record.kind = kind;
  layer.record.transparency = 255;
  layer.record.has_picture = kind == kLayerPhoto ? kNo : kYes;
  layer.picture = picture;
  layer.picture_image = Filled(std::max(1, picture.width()), std::max(1, picture.height()), colour);
  return layer;
}

inline DesignLayer WithMask(DesignLayer layer, QRect mask) {
  layer.record.has_mask = kYes;
  layer.mask = mask;
  layer.mask_image = Filled(std::max(1, mask.width()), std::max(1, mask.height()), Qt::white);
  return layer;
}

inline DesignLayer WithFrame(DesignLayer layer, QRect frame) {
  layer.record.has_frame = kYes;
  layer.record.frame_type = kFrameFromFile;
  layer.record.frame_transparency = 255;
  layer.frame = frame;
  layer.frame_image = Filled(std::max(1, frame.width()), std::max(1, frame.height()), QColor(180, 140, 40));
  return layer;
}

inline DesignLayer TextOf(QRect picture, const char* text, std::int32_t kind = kLayerText) {
  DesignLayer layer = DesignOf(kind, picture, Qt::black);
  layer.record.text = QString::fromUtf8(text);
  return layer;
}

// The layer stream of a design page of that size, with the marker in its signature's place.
inline QByteArray DesignStream(QSize page, const std::vector<DesignLayer>& layers) {
  PageSurface s;
  s.SetPicture(0, Filled(page.width(), page.height(), QColor(245, 240, 230)));
  auto put = [&](const QImage& image, const QRect& rect) {
    const int o = s.AddObject();
    if (!image.isNull()) s.SetPicture(o, image);
    s.SetRect(o, rect);
    return o;
  };
  for (const DesignLayer& l : layers) {
    put(l.frame_alpha, l.frame);                          // 5n-4
    put(l.frame_image, l.frame);                          // 5n-3
    put(l.picture_alpha, l.picture);                      // 5n-2
    const int picture = put(l.picture_image, l.picture);  // 5n-1
    s.SetText(picture, LayerInfoToXml(l.record));
    put(l.mask_image, l.mask);  // 5n
  }
  QByteArray stream = *WriteLayerStream(s);
  stream.replace(0, 13, "DESIGNMARKER!");
  return stream;
}

inline constexpr char kDesignTemplateId[] = "TEMPLATE-SPRING-01";

// A template: signature, CRC from offset 44, the header at 8, "PRE" at 76, then "LYR".
inline QByteArray TemplateFile(QSize page, const std::vector<DesignLayer>& layers,
                               const char* signature = "TPLT", int version = 6, int layer_count = -1) {
  const QByteArray lyr = DesignStream(page, layers);
  const QByteArray pre = "jpeg preview";
  QByteArray bytes = ByteLayout()
                         .Put(0, signature)
                         .Put(8, QByteArray(kDesignTemplateId).leftJustified(32, ' '))
                         .Long(40, std::uint32_t(version))
                         .Long(44, 3)
                         .Long(48, std::uint32_t(page.width()))
                         .Long(52, std::uint32_t(page.height()))
                         .Long(60, std::uint32_t(layer_count < 0 ? int(layers.size()) : layer_count))
                         .Long(64, 20)
                         .Long(76, std::uint32_t(pre.size()))
                         .Put(80, pre)
                         .Long(80 + pre.size(), std::uint32_t(lyr.size()))
                         .Put(84 + pre.size(), lyr)
                         .Bytes();
  EXPECT_TRUE(StampDesignFile(bytes, 44).has_value());
  return bytes;
}

// A layout: "LOUT", the header at 8 (shape code at 44, layer count at 68), "PRE" at 84, then "LYR".
inline QByteArray LayoutFile(QSize page, const std::vector<DesignLayer>& layers, int shape_code = 1,
                             int version = 6) {
  const QByteArray lyr = DesignStream(page, layers);
  const QByteArray pre = "jpeg preview";
  int photos = 0;
  for (const DesignLayer& l : layers) photos += l.record.kind == kLayerPhoto;
  return ByteLayout()
      .Put(0, "LOUT")
      .Put(8, QByteArray("LAYOUT-TWO").leftJustified(32, ' '))
      .Long(40, std::uint32_t(version))
      .Long(44, std::uint32_t(shape_code))
      .Long(68, std::uint32_t(layers.size()))
      .Long(72, std::uint32_t(photos))
      .Long(84, std::uint32_t(pre.size()))
      .Put(88, pre)
      .Long(88 + pre.size(), std::uint32_t(lyr.size()))
      .Put(92 + pre.size(), lyr)
      .Bytes();
}
