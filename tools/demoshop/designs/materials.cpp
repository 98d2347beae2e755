/*
 * Names the folders of the material kinds, fills in a material's common fields and joins the
 * kinds' lists into one.
 */
#include "materials.h"

QString MaterialKindFolder(MaterialKind kind) {
  switch (kind) {
    case MaterialKind::Background:
      return QStringLiteral("background");
    case MaterialKind::Adornment:
      return QStringLiteral("accessorize");
    case MaterialKind::Border:
      return QStringLiteral("border");
    case MaterialKind::Mask:
      return QStringLiteral("mask");
  }
  return {};
}

// Keeps the palette's address, so the palette must outlive the material. The caller still has to
// set the drawing function.
Material MaterialOf(MaterialKind kind, const QString& subject, const char* id, const DesignPalette& palette) {
  Material material;
  material.kind = kind;
  material.subject = subject;
  material.id = QString::fromLatin1(id);
  material.palette = &palette;
  return material;
}

std::vector<Material> AllMaterials() {
  std::vector<Material> all;
  for (auto* list : {&BackgroundMaterials, &AdornmentMaterials, &BorderMaterials, &MaskMaterials}) {
    // Each list is a fresh temporary, so its materials can be moved out.
    for (Material& material : list()) all.push_back(std::move(material));
  }
  return all;
}
