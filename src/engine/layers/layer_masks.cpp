/*
 * Puts a mask file's picture on a layer in two stages: reading, checking and computing come first,
 * with the new fields collected in a copy of the record, and only then are the page and the
 * caller's record changed. A refusal on the way therefore leaves both as they were. The mask
 * header supplies the proportions and the identifier, the decoded section only the pixels.
 */
#include "engine/layers/layer_masks.h"

#include "engine/core/mask_file.h"
#include "engine/core/paths.h"
#include "engine/layers/layer_addressing.h"
#include "imaging/page_surface.h"
#include "imaging/picture_file.h"
#include "platform/rounding.h"

namespace ModuleLayer {

Result<void> SetLayerMask(LayerContext& context, int layer, const QString& mask_file, LayerInfo& info) {
  PageSurface& surface = context.surface;
  if (!HasLayer(surface, layer)) return Fail(QStringLiteral("the page holds no layer %1").arg(layer));
  const QString name = GetFileNameOfPath(mask_file);
  ModuleMaskFile::MaskHeader header;
  QByteArray bytes;
  if (!ModuleMaskFile::ReadMaskHeader(mask_file, header) ||
      !ModuleMaskFile::ReadMaskSection(mask_file, QStringLiteral("MASK"), bytes))
    return Fail(QStringLiteral("%1 is no readable mask").arg(name));
  // A damaged or cut file can claim a picture of no size; the scale is then undefined.
  if (header.MaskWidth <= 0 || header.MaskHeight <= 0)
    return Fail(QStringLiteral("%1 describes a mask of no size").arg(name));
  DecodeOptions jpeg;
  jpeg.expected_type = kFileTypeJpeg;
  Result<DecodedPicture> mask = DecodePicture(bytes, jpeg);
  if (!mask || mask->colour.isNull()) return Fail(QStringLiteral("the picture of %1 is damaged").arg(name));

  const double x = info.mask_left, y = info.mask_top, w = info.mask_width, h = info.mask_height;
  // The old height sets the scale. A rectangle of 400 x 300 at (100, 50) and a mask of 800 x 800
  // give r = 0.375, so the new rectangle is 300 x 300 at (150, 50).
  const double r = h / header.MaskHeight;
  LayerInfo next = info;
  next.mask_width = int(RoundHalfEven(header.MaskWidth * r));
  next.mask_height = int(RoundHalfEven(header.MaskHeight * r));
  next.mask_left = int(RoundHalfEven((w - next.mask_width) / 2 + x));
  next.mask_top = int(RoundHalfEven((h - next.mask_height) / 2 + y));
  next.backup_mask_width = next.mask_width;
  next.backup_mask_height = next.mask_height;
  next.mask_source = MakeSource(SourceKind::Id, header.MaskId);

  const int m = GetLayerObjectIndexes(layer)->mask;
  surface.SetCurrentObject(m);
  surface.SetPicture(m, mask->colour);
  surface.SetRect(m, QRect(next.mask_left, next.mask_top, next.mask_width, next.mask_height));
  info = next;
  return Ok();
}

}  // namespace ModuleLayer
