/*
 * Carries a layer's geometry between its record and the page surface. Placing, turning and
 * applying the object state read the record and write the surface, while resetting the mask
 * changes both. The remaining functions touch no surface: they derive record fields from others or
 * compute with angles, GetRotatedSize building on the folded angle from NormalizeAngle.
 */
#include "engine/layers/layer_geometry.h"

#include "engine/layers/layer_addressing.h"
#include "imaging/page_surface.h"
#include "platform/rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ModuleLayer {

namespace {

constexpr int kQuarterTurn = 90;
constexpr int kWholeTurn = 360;
constexpr float kQuarterTurnNudge = 0.001f;
const QString kWhite = QStringLiteral("255,255,255");

// Callers compute in 64 bits and narrow here, so an extreme coordinate stops at the limit instead
// of wrapping to the other sign.
std::int32_t Saturate(std::int64_t value) {
  return std::int32_t(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                               std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void PlaceLayerObjects(PageSurface& surface, int layer, const LayerInfo& i) {
  if (!HasLayer(surface, layer)) return;
  const LayerObjectIndexes o = *GetLayerObjectIndexes(layer);
  surface.SetRect(o.mask, QRect(i.mask_left, i.mask_top, i.mask_width, i.mask_height));
  // For a plain border the stored frame rectangle is not read: it is derived from the mask again,
  // so a moved mask takes its border along. Every other frame type uses the stored fields.
  if (i.frame_type != kFramePlainBorder) {
    surface.SetRect(o.frame, QRect(i.frame_left, i.frame_top, i.frame_width, i.frame_height));
  } else {
    const std::int64_t b = i.border_width;
    surface.SetRect(o.frame, QRect(Saturate(i.mask_left - b), Saturate(i.mask_top - b),
                                   Saturate(i.mask_width + 2 * b), Saturate(i.mask_height + 2 * b)));
  }
  surface.SetRect(o.picture, QRect(i.picture_left, i.picture_top, i.picture_width, i.picture_height));
}

float SurfaceTurnOf(std::int32_t angle) {
  float a = float(angle);
  // 90 becomes 90.001 and -90 becomes -89.999, while 0 and 360 pass unchanged.
  if (angle % kQuarterTurn == 0 && angle % kWholeTurn != 0) a += kQuarterTurnNudge;
  return a;
}

void RotateLayer(PageSurface& surface, int layer, const LayerInfo& info) {
  if (!HasLayer(surface, layer)) return;
  const LayerObjectIndexes o = *GetLayerObjectIndexes(layer);
  // Repainting is held until all objects have turned; a return added before ResumeRepaint would
  // leave it suspended.
  surface.SuspendRepaint();
  const double a = SurfaceTurnOf(info.angle);
  surface.SetRotation(o.picture, a);
  if (info.has_mask != kNo) surface.SetRotation(o.mask, a);
  if (info.has_frame != kNo) surface.SetRotation(o.frame, a);
  surface.ResumeRepaint();
}

void ApplyLayerObjectState(PageSurface& surface, int layer, const LayerInfo& info) {
  if (!HasLayer(surface, layer)) return;
  const LayerObjectIndexes o = *GetLayerObjectIndexes(layer);
  surface.SetMode(o.picture, info.picture_mode);
  surface.SetTransparency(o.picture, info.transparency);
  // Only kYes counts as a frame here, whereas RotateLayer accepts any value but kNo.
  if (info.has_frame == kYes) surface.SetTransparency(o.frame, info.frame_transparency);
}

void ResetLayerMask(LayerContext& context, int layer, LayerInfo& info) {
  PageSurface& surface = context.surface;
  if (!HasLayer(surface, layer)) return;
  const int m = GetLayerObjectIndexes(layer)->mask;
  surface.SetCurrentObject(m);
  // A mask that exists and holds a picture is kept; for it only the backup size and the masking
  // flag below are refreshed.
  if (!(info.has_mask != kNo && !surface.IsEmpty(m))) {
    if (!context.work) return;
    const int width = context.work->PageWidth(), height = context.work->PageHeight();
    surface.ClearPicture(m);
    if (!surface.NewPicture(m, width, height)) return;
    // On a side 800 pixels wide, the mask of side 1 starts at x = 800; any other side value starts
    // at 0.
    const int left = info.side == 1 ? width : 0;
    info.mask_left = left;
    info.mask_top = 0;
    info.mask_width = width;
    info.mask_height = height;
    surface.SetRect(m, QRect(left, 0, width, height));
    surface.Fill(m, kWhite);
  }
  info.backup_mask_width = info.mask_width;
  info.backup_mask_height = info.mask_height;
  surface.SetMasksBelow(m, true);
}

void SyncMaskGeometry(LayerInfo& info, bool with_frame) {
  BackupMaskSize(info);
  if (with_frame) UpdateFrameOffsets(info);
}

void BackupMaskSize(LayerInfo& info) {
  info.backup_mask_width = info.mask_width;
  info.backup_mask_height = info.mask_height;
}

void UpdateFrameOffsets(LayerInfo& info) {
  info.frame_offset_x = Saturate(std::int64_t(info.mask_left) - info.frame_left);
  info.frame_offset_y = Saturate(std::int64_t(info.mask_top) - info.frame_top);
  info.frame_layout_width = info.frame_width;
  info.frame_layout_height = info.frame_height;
}

double NormalizeAngle(std::int32_t& angle) {
  // A true modulo: every angle at or below 0 lands in 0..359, however far below it was.
  if (angle <= 0) angle = ((angle % kWholeTurn) + kWholeTurn) % kWholeTurn;
  // Strictly greater, so 360 itself stays while 720 becomes 0. The returns below fold each
  // quadrant onto 0 to 90 degrees: 120 and 300 both answer 60 degrees, 200 answers 20.
  if (angle > kWholeTurn) angle %= kWholeTurn;
  const double a = angle;
  if (a <= 90) return a * kPi / 180;
  if (a <= 180) return (180 - a) * kPi / 180;
  if (a <= 270) return (a - 180) * kPi / 180;
  return (360 - a) * kPi / 180;
}

QSize GetRotatedSize(std::int32_t& angle, int width, int height) {
  const double r = NormalizeAngle(angle);
  // Angles of 0, 180 and 360 all fold to exactly 0 and keep the size without any rounding.
  if (r == 0) return QSize(width, height);
  const double c = std::cos(r), s = std::sin(r);
  // Sine and cosine are not negative for the folded angle, so the two parts add up. A 200 x 100
  // rectangle turned by 30 degrees needs 223 x 187.
  return QSize(int(RoundHalfEven(c * width + s * height)), int(RoundHalfEven(height * c + width * s)));
}

}  // namespace ModuleLayer
