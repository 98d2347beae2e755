/*
 * Turns a drawn material into the bytes of its design file and a JPEG preview. EncodeMaterial
 * chooses an encoder by kind; the encoder runs the material's drawing function, fills a fixed-size
 * header, compresses the pictures and adds them as blocks in the order that its format expects.
 * Finish then closes the container and stamps the CRC, so it must come last. A failing step
 * returns its error at once, and no half-filled EncodedMaterial leaves these functions. The three
 * preview painters share OnPaper and can also be called on their own.
 */
#include "material_files.h"

#include "drawing.h"

#include "engine/core/ansi_text.h"
#include "engine/core/design_file.h"
#include "engine/core/frame_file.h"
#include "engine/core/mask_file.h"
#include "engine/core/mrs_file.h"
#include "imaging/jpeg_codec.h"
#include "platform/block_container.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

namespace {

// Field offsets of the header records (docs/formats.md).
constexpr qsizetype kAtId = 8;
constexpr qsizetype kMrsAtSizeMode = 40;
constexpr qsizetype kMrsAtWidth = 48;
constexpr qsizetype kMrsAtHeight = 52;
// A header ends with its last field: the height at 52 takes four bytes, which gives 56. A field
// added behind it must raise this size too, because Head allocates exactly this many bytes.
constexpr qsizetype kMrsHeadSize = 56;
// The mask's identifier has the bytes from 40 up to the list number at 72, which is 32 bytes.
constexpr qsizetype kFrameAtMaskId = 40;
constexpr qsizetype kFrameAtListNumber = 72;
constexpr qsizetype kFrameAtMarginLeft = 84;
constexpr qsizetype kFrameAtMarginTop = 88;
constexpr qsizetype kFrameAtOpeningWidth = 92;
constexpr qsizetype kFrameAtOpeningHeight = 96;
constexpr qsizetype kFrameAtMarginRight = 100;
constexpr qsizetype kFrameAtMarginBottom = 104;
constexpr qsizetype kFrameHeadSize = 108;
constexpr qsizetype kMaskAtListNumber = 40;
constexpr qsizetype kMaskAtWidth = 44;
constexpr qsizetype kMaskAtHeight = 48;
constexpr qsizetype kMaskHeadSize = 52;

// A dropped background is fitted to its page; a dropped adornment takes its size from the header.
constexpr std::int32_t kSizeFitted = 0;

// The mask that comes with a frame is named after it.
QString FrameMaskId(const QString& frame_id) { return frame_id + QStringLiteral("-m"); }

// Starts a header with the four signature bytes and fills the rest with zeros, so a field that the
// caller leaves out reads as zero. The size must cover each offset that the caller writes
// afterwards.
QByteArray Head(const char* signature, qsizetype size, const QString& id) {
  QByteArray head(signature, 4);
  head.resize(size, '\0');
  PutFixedText(head, kAtId, kDesignIdWidth, id);
  return head;
}

// The conversion to RGB32 drops the opacity, so a caller that needs it must split it off first and
// store it as a picture of its own. Grey pictures pass through as three equal channels.
Result<QByteArray> Jpeg(const QImage& picture, int quality, int dpi = 0) {
  return EncodeJpeg(picture.convertToFormat(QImage::Format_RGB32), JpegSettings{quality, true, dpi});
}

// Writes the PNG into memory through a buffer over the returned bytes, as a single 8-bit channel.
Result<QByteArray> GreyPng(const QImage& grey) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(grey.convertToFormat(QImage::Format_Grayscale8)))
    return Fail(QStringLiteral("PNG encoding failed: %1").arg(writer.errorString()));
  return bytes;
}

// The stamp goes into the finished bytes, so the header and the blocks must be complete by then; a
// byte changed later in the stamped range would no longer match the CRC. The start of that range
// differs by format and comes from the caller.
Result<QByteArray> Finish(const BlockContainerWriter& writer, qint64 crc_start) {
  Result<QByteArray> bytes = writer.Finish();
  if (!bytes) return bytes;
  if (Result<void> stamped = StampDesignFile(*bytes, crc_start); !stamped) return Fail(stamped.error());
  return bytes;
}

// The inset is the share of the box that the picture may fill, not the width of a margin. A box of
// 200 by 160 with an inset of 0.9 leaves the picture at most 180 by 144, so 10 pixels of paper
// stay free at the left and right and 8 above and below.
QImage OnPaper(const QImage& picture, const DesignPalette& palette, QSize box, double inset) {
  QImage preview = NewOpaqueCanvas(box, palette.paper);
  const QImage fitted = FitInside(
      picture, QSize(static_cast<int>(box.width() * inset), static_cast<int>(box.height() * inset)));
  QPainter painter(&preview);
  painter.drawImage((box.width() - fitted.width()) / 2, (box.height() - fitted.height()) / 2, fitted);
  return preview;
}

// Backgrounds and adornments share one layout and differ in size mode, resolution, preview and
// opacity block.
Result<EncodedMaterial> EncodeResource(const Material& material) {
  const bool background = material.kind == MaterialKind::Background;
  const QImage picture = material.draw_picture();
  const int dpi = background ? kPhotoBookDpi : kAdornmentDpi;
  QByteArray head = Head(ModuleMrsFIle::kMrsSignature, kMrsHeadSize, material.id);
  PutInt32At(head, kMrsAtSizeMode, background ? kSizeFitted : ModuleMrsFIle::kMrsSizeFromHeader);
  PutInt32At(head, kMrsAtWidth, picture.width());
  PutInt32At(head, kMrsAtHeight, picture.height());

  // A background is opaque, so it needs no paper behind it and is just fitted into a box of its
  // own.
  const QImage preview_picture = background
                                     ? FitInside(picture, kBackgroundPreviewBox)
                                     : AdornmentPreviewPicture(picture, *material.palette, kPreviewBox);
  Result<QByteArray> preview = Jpeg(preview_picture, kPreviewJpegQuality);
  if (!preview) return Fail(preview.error());
  // A background is opaque and carries no opacity; an adornment carries its own.
  QByteArray alpha_bytes;
  QImage colour = picture;
  if (!background) {
    // JPEG has no opacity channel, so the opacity travels as a second picture beside the colours.
    const Planes planes = SplitPlanes(picture);
    colour = planes.colour;
    Result<QByteArray> alpha = Jpeg(planes.alpha, kPictureJpegQuality);
    if (!alpha) return Fail(alpha.error());
    alpha_bytes = *alpha;
  }
  Result<QByteArray> image = Jpeg(colour, kPictureJpegQuality, dpi);
  if (!image) return Fail(image.error());

  BlockContainerWriter writer(head);
  writer.AddBlock(*preview);
  writer.AddBlock(*image);
  // Added for a background too, though empty, so that both kinds have preview, picture and opacity
  // at the same block positions.
  writer.AddBlock(alpha_bytes);
  Result<QByteArray> file = Finish(writer, ModuleMrsFIle::kMrsCrcStart);
  if (!file) return Fail(file.error());
  return EncodedMaterial{*file, *preview, QStringLiteral("mrs")};
}

Result<EncodedMaterial> EncodeBorder(const Material& material, std::int32_t list_number) {
  // A border must have draw_frame set; calling an empty std::function throws.
  const FrameArt art = material.draw_frame();
  const QRect& opening = art.opening;
  QByteArray head = Head(ModuleFrameFile::kFrameSignature, kFrameHeadSize, material.id);
  PutFixedText(head, kFrameAtMaskId, kDesignIdWidth, FrameMaskId(material.id));
  PutInt32At(head, kFrameAtListNumber, list_number);
  PutInt32At(head, kFrameAtMarginLeft, opening.left());
  PutInt32At(head, kFrameAtMarginTop, opening.top());
  PutInt32At(head, kFrameAtOpeningWidth, opening.width());
  PutInt32At(head, kFrameAtOpeningHeight, opening.height());
  // Derived from the width, since QRect::right() lies one pixel short of the edge. A picture 1000
  // wide with its opening at 120 and 700 wide has a right margin of 180, and the three numbers add
  // up to 1000 again.
  PutInt32At(head, kFrameAtMarginRight, art.picture.width() - opening.left() - opening.width());
  PutInt32At(head, kFrameAtMarginBottom, art.picture.height() - opening.top() - opening.height());

  Result<QByteArray> preview =
      Jpeg(BorderPreviewPicture(art, *material.palette, kPreviewBox), kPreviewJpegQuality);
  if (!preview) return Fail(preview.error());
  const Planes planes = SplitPlanes(art.picture);
  Result<QByteArray> image = Jpeg(planes.colour, kPictureJpegQuality, kPhotoBookDpi);
  if (!image) return Fail(image.error());
  // PNG keeps the opening's edge exact, where a JPEG would blur it.
  Result<QByteArray> alpha = GreyPng(planes.alpha);
  if (!alpha) return Fail(alpha.error());
  // The mask has the size of the opening, not of the whole frame, so it is placed by the margins
  // in the header.
  Result<QByteArray> mask = Jpeg(art.opening_mask, kPictureJpegQuality, kPhotoBookDpi);
  if (!mask) return Fail(mask.error());

  BlockContainerWriter writer(head);
  writer.AddBlock(*preview);
  writer.AddBlock(*image);
  writer.AddBlock(*alpha);
  writer.AddBlock(*mask);
  Result<QByteArray> file = Finish(writer, ModuleFrameFile::kFrameCrcStart);
  if (!file) return Fail(file.error());
  return EncodedMaterial{*file, *preview, QStringLiteral("frm")};
}

// A mask is a plain grey picture without opacity, so its file needs just the preview and the mask
// itself.
Result<EncodedMaterial> EncodeMask(const Material& material, std::int32_t list_number) {
  const QImage mask = material.draw_picture();
  QByteArray head = Head(ModuleMaskFile::kMaskSignature, kMaskHeadSize, material.id);
  PutInt32At(head, kMaskAtListNumber, list_number);
  PutInt32At(head, kMaskAtWidth, mask.width());
  PutInt32At(head, kMaskAtHeight, mask.height());
  Result<QByteArray> preview =
      Jpeg(MaskPreviewPicture(mask, *material.palette, kPreviewBox), kPreviewJpegQuality);
  if (!preview) return Fail(preview.error());
  Result<QByteArray> picture = Jpeg(mask, kPictureJpegQuality, kPhotoBookDpi);
  if (!picture) return Fail(picture.error());
  BlockContainerWriter writer(head);
  writer.AddBlock(*preview);
  writer.AddBlock(*picture);
  Result<QByteArray> file = Finish(writer, ModuleMaskFile::kMaskCrcStart);
  if (!file) return Fail(file.error());
  return EncodedMaterial{*file, *preview, QStringLiteral("msk")};
}

}  // namespace

QImage BorderPreviewPicture(const FrameArt& art, const DesignPalette& palette, QSize box) {
  QImage composed =
      NewOpaqueCanvas(art.picture.size(), palette.paper).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  {
    // The inner block ends the painter before OnPaper reads the picture. The photo goes in first
    // and the frame over it, so the frame's inner edge covers the photo's.
    QPainter painter(&composed);
    painter.drawImage(art.opening.topLeft(), Masked(PlaceholderPhoto(art.opening.size()), art.opening_mask));
    painter.drawImage(0, 0, art.picture);
  }
  return OnPaper(composed, palette, box, 0.9);
}

QImage MaskPreviewPicture(const QImage& mask, const DesignPalette& palette, QSize box) {
  return OnPaper(Masked(PlaceholderPhoto(mask.size()), mask), palette, box, 0.86);
}

QImage AdornmentPreviewPicture(const QImage& picture, const DesignPalette& palette, QSize box) {
  return OnPaper(picture, palette, box, 0.84);
}

// The list number goes into the headers of borders and masks; backgrounds and adornments ignore
// it.
Result<EncodedMaterial> EncodeMaterial(const Material& material, std::int32_t list_number) {
  switch (material.kind) {
    case MaterialKind::Background:
    case MaterialKind::Adornment:
      return EncodeResource(material);
    case MaterialKind::Border:
      return EncodeBorder(material, list_number);
    case MaterialKind::Mask:
      return EncodeMask(material, list_number);
  }
  // Reached when the kind holds a value outside the enumeration.
  return Fail(QStringLiteral("unknown kind of material %1").arg(material.id));
}
