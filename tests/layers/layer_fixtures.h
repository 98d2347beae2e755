// Small pages that the layer tests build by code: a page picture and layers of three objects, each
// with its record, the way the template system lays them.
#pragma once

#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_info.h"
#include "imaging/page_surface.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

inline QImage SolidPicture(int w, int h, QColor c) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(c);
  return image;
}

// A page of the size with a white page picture.
inline void MakePage(PageSurface& surface, int width, int height) {
  surface.Reset();
  surface.SetPicture(0, SolidPicture(width, height, Qt::white));
}

// Appends a layer: picture, mask (marked as the mask of the picture) and frame objects, the record
// stored on the picture object. Answers the layer's number.
inline int AppendLayer(PageSurface& surface, const LayerInfo& info) {
  const int picture = surface.AddObject();
  const int mask = surface.AddObject();
  surface.SetMasksBelow(mask, true);
  surface.SetVisible(mask, false);
  const int frame = surface.AddObject();
  surface.SetVisible(frame, false);
  const int layer = frame / 3;
  (void)picture;
  EXPECT_TRUE(ModuleLayer::SetLayerInfo(surface, layer, info).has_value());
  return layer;
}

inline LayerInfo Record(std::int32_t kind, std::int32_t side = 0) {
  LayerInfo info;
  info.kind = kind;
  info.side = side;
  info.transparency = 255;
  return info;
}
