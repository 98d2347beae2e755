/*
 * Makes a layer's frame object on the page surface match its record, by one of three routes that
 * SetLayerFrame picks from the frame type and from_clipboard. A plain border is computed around
 * the existing mask; a frame file first gives the layer a new mask and then hangs the frame on it;
 * a copied frame replaces pictures and leaves the rectangles alone. The two computing routes work
 * in a copy of the record and assign it back at the end, so a refusal leaves record and surface as
 * they were.
 */
#include "engine/layers/layer_frames.h"

#include "engine/core/frame_file.h"
#include "engine/core/paths.h"
#include "engine/layers/layer_addressing.h"
#include "imaging/colour_text.h"
#include "imaging/imaging_ops.h"
#include "imaging/page_surface.h"
#include "imaging/picture_file.h"
#include "platform/rounding.h"

#include <cmath>
#include <limits>

namespace ModuleLayer {

namespace {

constexpr double kBorderBandFactor = 1.2;

int Round(double value) { return int(RoundHalfEven(value)); }
// Drops the fraction toward zero: 3.9 becomes 3, where Round gives 4.
int Truncate(double value) { return int(std::trunc(value)); }

// Takes 64-bit sizes so that callers can test a sum before narrowing it to int. The order of the
// tests matters: once both sides are known to fit an int, their product cannot overflow 64 bits.
bool FitsSurface(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= std::numeric_limits<int>::max() &&
         height <= std::numeric_limits<int>::max() && width * height <= kMaxPicturePixels;
}

// Empties the object as well as hiding it, but leaves the record to the caller.
void HideFrame(PageSurface& surface, int frame) {
  surface.SetCurrentObject(frame);
  surface.ClearPicture(frame);
  surface.SetVisible(frame, false);
}

// The frame is taken away for want of pictures: the record no longer claims one.
void RemoveFrame(PageSurface& surface, int frame, LayerInfo& info) {
  // With has_frame at kNo, the next SetLayerFrame for this record takes the early branch that
  // empties the frame object.
  info.has_frame = kNo;
  info.frame_source.clear();
  surface.SetVisible(frame, false);
}

// Turns a decoding failure into a null image, so callers test isNull instead of a Result.
QImage Decoded(const QByteArray& bytes, int expected_type) {
  DecodeOptions options;
  options.expected_type = expected_type;
  Result<DecodedPicture> picture = DecodePicture(bytes, options);
  return picture ? picture->colour : QImage();
}

Result<void> PlainBorder(PageSurface& surface, const LayerObjectIndexes& o, LayerInfo& info) {
  // The 64-bit width keeps the sums below from overflowing. A mask at 100,50 of 200 x 150 with a
  // border of 10 gives a frame at 90,40 of 220 x 170 and offsets of 10,10.
  const std::int64_t b = info.border_width;
  const std::int64_t width = info.mask_width + 2 * b, height = info.mask_height + 2 * b;
  if (!FitsSurface(width, height)) return Fail(QStringLiteral("the border does not fit around the mask"));
  LayerInfo next = info;
  next.frame_left = int(info.mask_left - b);
  next.frame_top = int(info.mask_top - b);
  next.frame_width = int(width);
  next.frame_height = int(height);
  next.frame_offset_x = next.mask_left - next.frame_left;
  next.frame_offset_y = next.mask_top - next.frame_top;
  next.frame_layout_width = next.frame_width;
  next.frame_layout_height = next.frame_height;
  next.frame_source.clear();

  // The whole rectangle is filled with the border colour; the window in the middle comes from the
  // alpha alone.
  QImage border = BlankPicture(next.frame_width, next.frame_height, ColourFromNumber(info.border_colour));
  QImage alpha;
  // The mask is stretched to the frame's size, not its own, so that its outline follows the
  // frame's outer edge and the alpha matches the border picture pixel for pixel. A layer whose
  // mask object is empty gets no alpha here.
  if (!surface.IsEmpty(o.mask)) {
    alpha = ResizePicture(surface.Picture(o.mask).convertToFormat(QImage::Format_Grayscale8),
                          next.frame_width, next.frame_height, kFilterSmooth);
    // A border of no width keeps the stretched mask as it is.
    if (Result<QImage> edged = FrameEdgeEffect(info, alpha); edged) alpha = std::move(*edged);
  }
  surface.SetCurrentObject(o.frame);
  surface.SetPicture(o.frame, border);
  if (!alpha.isNull()) surface.SetAlpha(o.frame, alpha);
  surface.SetRect(o.frame, QRect(next.frame_left, next.frame_top, next.frame_width, next.frame_height));
  surface.SetVisible(o.frame, true);
  info = next;
  return Ok();
}

void FromClipboard(const LayerContext& c, const LayerObjectIndexes& o, LayerInfo& info) {
  PageSurface& surface = c.surface;
  const FrameClipboard* clipboard = c.frame_clipboard;
  // Both pictures are needed because the mask is replaced together with the frame; the frame's
  // alpha is optional. The test comes before the first change, so the mask is not swapped without
  // its frame.
  if (!clipboard || clipboard->frame_picture.isNull() || clipboard->mask_picture.isNull()) {
    RemoveFrame(surface, o.frame, info);
    return;
  }
  surface.SetPicture(o.mask, clipboard->mask_picture);
  surface.SetCurrentObject(o.frame);
  surface.SetPicture(o.frame, clipboard->frame_picture);
  if (!clipboard->frame_alpha.isNull()) surface.SetAlpha(o.frame, clipboard->frame_alpha);
  surface.SetVisible(o.frame, true);
}

Result<void> FromFile(PageSurface& surface, const LayerObjectIndexes& o, const QString& path,
                      LayerInfo& info) {
  ModuleFrameFile::FrameHeader header;
  QByteArray image_bytes, mask_bytes, alpha_bytes;
  const QString name = GetFileNameOfPath(path);
  if (!ModuleFrameFile::ReadFrameHeader(path, header) ||
      !ModuleFrameFile::ReadFrameSection(path, QStringLiteral("IMAGE"), image_bytes) ||
      !ModuleFrameFile::ReadFrameSection(path, QStringLiteral("MASK"), mask_bytes))
    return Fail(QStringLiteral("%1 is no readable frame").arg(name));
  // A damaged or cut file can claim an opening of no size; the scale is then undefined.
  if (header.OpeningWidth <= 0 || header.OpeningHeight <= 0 || header.MarginLeft < 0 ||
      header.MarginTop < 0 || header.MarginRight < 0 || header.MarginBottom < 0)
    return Fail(QStringLiteral("%1 describes no frame opening").arg(name));

  QImage frame = Decoded(image_bytes, kFileTypeJpeg);
  QImage frame_alpha;
  // The opacity section is optional: without it, or when it does not decode, the frame goes in
  // with no alpha of its own.
  if (!frame.isNull() && ModuleFrameFile::ReadFrameSection(path, QStringLiteral("ALPHA"), alpha_bytes)) {
    // The shop writes the opacity as a grey PNG; any picture the decoders read will do.
    const QImage alpha = Decoded(alpha_bytes, kFileTypeUnknown);
    if (!alpha.isNull())
      frame_alpha =
          ResizePicture(alpha.convertToFormat(QImage::Format_Grayscale8), frame.width(), frame.height());
  }
  const QImage mask = Decoded(mask_bytes, kFileTypeJpeg);
  // Sections that were read but do not decode are no failure: the frame is dropped and the call
  // succeeds, so a caller learns of it from has_frame.
  if (frame.isNull() || mask.isNull()) {
    RemoveFrame(surface, o.frame, info);
    return Ok();
  }

  // The mask keeps its height and centre line and takes the opening's proportions.
  const double x = info.mask_left, y = info.mask_top, w = info.mask_width, h = info.mask_height;
  // One scale, taken from the height, serves opening and margins. An opening of 400 x 200 with
  // margins 40 left and right, 20 top and bottom, on a mask at 100,50 of 300 x 100, gives r = 0.5:
  // the mask becomes 200 x 100 at 150,50 and the frame 240 x 120 at 130,40.
  const double r = h / header.OpeningHeight;
  LayerInfo next = info;
  next.mask_width = Round(header.OpeningWidth * r);
  next.mask_height = Round(header.OpeningHeight * r);
  next.mask_left = Round((w - next.mask_width) / 2 + x);
  next.mask_top = Round((h - next.mask_height) / 2 + y);
  next.backup_mask_width = next.mask_width;
  next.backup_mask_height = next.mask_height;
  next.mask_source = MakeSource(SourceKind::Id, header.FrameMaskId);
  next.frame_source = MakeSource(SourceKind::Id, header.FrameId);
  const std::int64_t fx = next.mask_left - std::int64_t(Round(header.MarginLeft * r));
  const std::int64_t fy = next.mask_top - std::int64_t(Round(header.MarginTop * r));
  // The two margins are summed before scaling, so the far side absorbs the rounding: margins of 3
  // and 3 at r = 0.5 put the frame 2 pixels left of the mask but add 3 to its width, leaving 1 on
  // the right. The cast to double keeps the sum from overflowing.
  const std::int64_t fw =
      std::int64_t(Truncate((header.MarginLeft + double(header.MarginRight)) * r)) + next.mask_width;
  const std::int64_t fh =
      std::int64_t(Truncate((header.MarginTop + double(header.MarginBottom)) * r)) + next.mask_height;
  // The mask needs its own test: a very narrow opening can round to a width of 0 while the margins
  // still give the frame a size.
  if (!FitsSurface(fw, fh) || !FitsSurface(next.mask_width, next.mask_height))
    return Fail(QStringLiteral("%1 does not fit the layer").arg(name));
  next.frame_left = int(fx);
  next.frame_top = int(fy);
  next.frame_width = int(fw);
  next.frame_height = int(fh);
  next.frame_offset_x = int(next.mask_left - fx);
  next.frame_offset_y = int(next.mask_top - fy);
  next.frame_layout_width = next.frame_width;
  next.frame_layout_height = next.frame_height;

  surface.SetCurrentObject(o.mask);
  surface.SetPicture(o.mask, mask);
  surface.SetRect(o.mask, QRect(next.mask_left, next.mask_top, next.mask_width, next.mask_height));
  surface.SetCurrentObject(o.frame);
  surface.SetPicture(o.frame, frame);
  if (!frame_alpha.isNull()) surface.SetAlpha(o.frame, frame_alpha);
  surface.SetRect(o.frame, QRect(next.frame_left, next.frame_top, next.frame_width, next.frame_height));
  surface.SetVisible(o.frame, true);
  info = next;
  return Ok();
}

}  // namespace

bool ApplyFrameEdgeEffect(const LayerInfo& info, QImage& stretched_mask) {
  return TakeValue(FrameEdgeEffect(info, stretched_mask), stretched_mask);
}

Result<QImage> FrameEdgeEffect(const LayerInfo& info, const QImage& stretched_mask) {
  if (stretched_mask.isNull()) return Fail(QStringLiteral("there is no mask to take the border's edge"));
  if (info.border_width == 0) return Fail(QStringLiteral("a border of no width has no edge"));
  // A width of 3 gives 3.6 and so a band of 4 pixels; a width of 1 gives a band of 1.
  return FrameEdgeAlpha(stretched_mask, Round(info.border_width * kBorderBandFactor));
}

Result<void> SetLayerFrame(LayerContext& context, int layer, const QString& frame_file, LayerInfo& info,
                           bool from_clipboard) {
  PageSurface& surface = context.surface;
  // The dereference on the next line relies on this check.
  if (!HasLayer(surface, layer)) return Fail(QStringLiteral("the page holds no layer %1").arg(layer));
  const LayerObjectIndexes o = *GetLayerObjectIndexes(layer);
  // Only the frame's source is cleared in the record; its rectangle, type and has_frame keep their
  // values, also when it is the mask that is lacking.
  if (info.has_frame == kNo || info.has_mask == kNo) {
    info.frame_source.clear();
    HideFrame(surface, o.frame);
    return Ok();
  }
  switch (info.frame_type) {
    // A plain border ignores from_clipboard, since width and colour in the record are enough to
    // rebuild it.
    case kFramePlainBorder:
      return PlainBorder(surface, o, info);
    case kFrameFromFile:
      if (from_clipboard) {
        FromClipboard(context, o, info);
        return Ok();
      }
      return FromFile(surface, o, frame_file, info);
    default:
      return Ok();
  }
}

}  // namespace ModuleLayer
