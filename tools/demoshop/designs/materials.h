// The demo shop's materials: every background, adornment, border and mask that it offers, with the
// subject it is listed under, its identifier, the palette it belongs to and how it is drawn. The shop
// lists subjects and items in the name order of their folders and files, so an identifier begins
// with its kind, its subject and its place in the subject.
#pragma once

#include "design_style.h"
#include "drawing.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

enum class MaterialKind { Background, Adornment, Border, Mask };

// The folder of a kind below "materials" in the design folder.
QString MaterialKindFolder(MaterialKind kind);

// A border as drawn: the frame picture with its opacity, the place of the opening in it (the part
// that shows the photo) and the opening's shape, white where the photo shows, of the opening's size.
struct FrameArt {
  QImage picture;  // premultiplied ARGB
  QRect opening;
  QImage opening_mask;  // grey
};

struct Material {
  MaterialKind kind = MaterialKind::Background;
  QString subject;  // the subject's folder: a Chinese name
  QString id;       // the file's name without its extension, and the identifier in its header
  const DesignPalette* palette = &kClassicPalette;
  // Backgrounds (opaque) and adornments: the picture, premultiplied ARGB. Masks: the mask, grey.
  std::function<QImage()> draw_picture;
  std::function<FrameArt()> draw_frame;  // borders
};

// A material of the kind with its subject, identifier and palette, not yet drawn.
Material MaterialOf(MaterialKind kind, const QString& subject, const char* id, const DesignPalette& palette);

// A drawing that takes its numbers from the seed of the material's identifier.
template <typename Art>
std::function<Art()> Seeded(std::function<Art(Scatter&)> draw, const QString& id) {
  return [draw = std::move(draw), seed = SeedOf(id)]() {
    Scatter scatter(seed);
    return draw(scatter);
  };
}

std::vector<Material> BackgroundMaterials();
std::vector<Material> AdornmentMaterials();
std::vector<Material> BorderMaterials();
std::vector<Material> MaskMaterials();
// All of them, kind by kind.
std::vector<Material> AllMaterials();
