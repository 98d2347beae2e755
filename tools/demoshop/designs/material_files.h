// The demo shop's materials in the programs' own file formats: backgrounds and adornments as resource
// containers (.mrs), borders as frame files (.frm) and masks as mask files (.msk), each stamped with
// its CRC, and the preview that the shop lists beside each file. Byte layouts: docs/formats.md.
#pragma once

#include "materials.h"

#include "platform/result.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

struct EncodedMaterial {
  QByteArray file;     // the design file
  QByteArray preview;  // the preview, JPEG: the bytes of the file's "PRE" block
  QString extension;   // "mrs", "frm" or "msk"
};

// Draws a material and encodes it. `list_number` is the number that the resource lists show under a
// border's or a mask's preview.
[[nodiscard]] Result<EncodedMaterial> EncodeMaterial(const Material& material, std::int32_t list_number);

// The preview of a border: the frame around a stand-in photo, on the theme's paper.
QImage BorderPreviewPicture(const FrameArt& art, const DesignPalette& palette, QSize box);
// The preview of a mask: a stand-in photo in the mask's shape, on the theme's paper.
QImage MaskPreviewPicture(const QImage& mask, const DesignPalette& palette, QSize box);
// The preview of an adornment on the theme's paper.
QImage AdornmentPreviewPicture(const QImage& picture, const DesignPalette& palette, QSize box);
