/*
 * Holds one 32-bit premultiplied picture, loads it from a file, a byte array, a resource or a Qt
 * picture, and draws, copies and saves it. File, stream and resource loads end in TryReaders,
 * which offers the bytes to the format readers in turn and gives them this object to fill.
 * InitializeDIB drops the old picture before it makes one of the new size, so a failure there
 * leaves none. Drawing, copying, scaling and saving do nothing without a picture, which they test
 * by handle(). Saving writes a bitmap whatever format was loaded; the loaded bytes themselves are
 * kept only on request.
 */
#include "engine/imageload/alpha_bitmap.h"

#include "engine/core/numbers.h"
#include "engine/imageload/bmp_reader.h"
#include "engine/imageload/gif_reader.h"
#include "engine/imageload/icon_reader.h"
#include "engine/imageload/png_reader.h"
#include "imaging/bmp_decoder.h"
#include "imaging/imaging_ops.h"
#include "imaging/picture_file.h"
#include "platform/safe_file.h"

#include <QFileInfo>
#include <QPainter>
#include <QPixmap>

#include <cmath>
#include <cstring>
#include <limits>

namespace {
constexpr int kBmpHeaderSize = 54;
constexpr int kInfoHeaderSize = 40;

void PutU16(QByteArray& out, qsizetype at, std::uint16_t value) {
  out[at] = char(value & 0xFF);
  out[at + 1] = char(value >> 8);
}
// Writes the low byte first whatever the machine's own order, as the bitmap format needs: 54
// becomes 36 00 00 00 in hexadecimal. The array must already be long enough.
void PutU32(QByteArray& out, qsizetype at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = char((value >> (8 * i)) & 0xFF);
}
}  // namespace

void AlphaBitmap::DestroyDIB() {
  // The kept source bytes are dropped together with a picture; when there is no picture they stay
  // as they are.
  if (!image_.isNull()) source_bytes_.clear();
  image_ = QImage();
  width_ = height_ = 0;
  image_type_ = PicNone;
  alpha_ = false;
}

bool AlphaBitmap::InitializeDIB(std::int32_t width, std::int32_t height) {
  DestroyDIB();
  if (width < 0) return false;
  // The smallest 32-bit number has no positive counterpart, so it must be refused before the sign
  // is turned.
  if (height == std::numeric_limits<std::int32_t>::min()) return false;
  if (height < 0) height = -height;
  if (height == 0 || width == 0) return false;
  // Counted in 64 bits, as the product can pass the 32-bit range: 30000 x 20000 needs
  // 2,400,000,000 bytes and is refused.
  const std::int64_t bytes = std::int64_t{width} * height * 4;
  if (bytes > std::numeric_limits<std::int32_t>::max()) return false;
  if (std::int64_t{width} * height > kMaxBitmapPixels) return false;
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return false;
  image.fill(0);  // a fresh picture is fully transparent black
  image_ = std::move(image);
  width_ = width;
  height_ = height;
  return true;
}

bool AlphaBitmap::LoadPicture_Stream(const QByteArray& in_stream, int icon_cx, int icon_cy,
                                     qsizetype stream_start, qsizetype stream_length, bool save_format) {
  if (in_stream.isEmpty()) return false;
  if (stream_start < 0) stream_start = 0;
  if (stream_start >= in_stream.size()) return false;
  // A length of 0 stands for the rest of the array: 1000 bytes with a start of 200 give 800.
  if (stream_length == 0) stream_length = in_stream.size() - stream_start;
  if (stream_length < kMinPictureBytes) return false;
  // A range past the end of the array is refused rather than trusted.
  if (stream_length > in_stream.size() - stream_start) return false;
  return TryReaders(QString(), in_stream, icon_cx, icon_cy, stream_start, stream_length, save_format);
}

bool AlphaBitmap::LoadPicture_File(const QString& file_name, int icon_cx, int icon_cy, bool save_format) {
  const QFileInfo info(file_name);
  if (!info.exists() || !info.isFile()) return false;
  if (info.size() < kMinPictureBytes) return false;
  // The empty array and zero range are placeholders; TryReaders fills them in once it has read the
  // file.
  return TryReaders(file_name, QByteArray(), icon_cx, icon_cy, 0, 0, save_format);
}

// in_stream is taken by value so that the bytes survive DestroyDIB, even if the caller passed this
// picture's own kept bytes.
bool AlphaBitmap::TryReaders(const QString& file_name, QByteArray in_stream, int icon_cx, int icon_cy,
                             qsizetype stream_start, qsizetype stream_length, bool save_format) {
  DestroyDIB();
  if (icon_cx < 0) icon_cx = 0;
  if (icon_cy < 0) icon_cy = 0;
  bool claimed = false;
  if (!file_name.isEmpty()) {
    Result<QByteArray> bytes = ReadRegularFile(file_name, ReadLimits::kDesignFile);
    if (!bytes) return false;
    in_stream = std::move(*bytes);
    stream_start = 0;
    stream_length = in_stream.size();
    claimed = PngReader().LoadStream(in_stream, *this);
  } else {
    claimed = PngReader().LoadStream(QByteArrayView(in_stream).sliced(stream_start, stream_length), *this);
  }
  if (!claimed) {
    const QByteArrayView range = QByteArrayView(in_stream).sliced(stream_start, stream_length);
    // The chain stops at the first reader that claims the bytes, so the order decides which one
    // gets them. The icon reader alone is given the wanted size.
    claimed = GifReader().LoadStream(range, *this) ||
              IconReader().LoadStream(range, icon_cx, icon_cy, *this) || BmpReader().LoadStream(range, *this);
  }
  // A claim only keeps later readers away; whether a picture now exists decides the result.
  if (handle() == 0) return false;
  if (save_format) {
    // The whole array is kept, even when only a range of it was decoded.
    source_bytes_ = in_stream;
  }
  return true;
}

bool AlphaBitmap::LoadPicture_StdPicture(const QImage& picture) {
  if (picture.isNull()) return false;
  // Converting into a separate object leaves the present picture untouched when the conversion
  // fails.
  AlphaBitmap converted;
  if (!BmpReader().ConvertstdPicTo32bpp(picture, converted, 0)) return handle() != 0;
  *this = std::move(converted);
  return handle() != 0;
}

bool AlphaBitmap::LoadPicture_ByHandle(const QPixmap& pixmap) {
  if (pixmap.isNull()) return false;
  return LoadPicture_StdPicture(pixmap.toImage());
}

bool AlphaBitmap::LoadPicture_Resource(const QString& resource_path, int icon_cx, int icon_cy,
                                       qsizetype stream_start, qsizetype stream_length) {
  // The old picture goes before the read, so a resource that cannot be read leaves no picture.
  DestroyDIB();
  Result<QByteArray> bytes = resource_path.startsWith(QLatin1String(":/"))
                                 ? ReadBuiltInResource(resource_path, ReadLimits::kDesignFile)
                                 : ReadRegularFile(resource_path, ReadLimits::kDesignFile);
  if (!bytes) return false;
  return LoadPicture_Stream(*bytes, icon_cx, icon_cy, stream_start, stream_length, false);
}

bool AlphaBitmap::GetOrginalFormat(QByteArray& out_stream) const {
  return TakeValue(OriginalFormat(), out_stream);
}

Result<QByteArray> AlphaBitmap::OriginalFormat() const {
  if (source_bytes_.isEmpty()) return Fail(QStringLiteral("the picture's own bytes were not kept"));
  return source_bytes_;
}

void AlphaBitmap::CopyImageTo(AlphaBitmap* target, bool copy_original_format) const {
  // Copying onto itself must be excluded, because InitializeDIB on the target would destroy the
  // source.
  if (handle() == 0 || target == nullptr || target == this) return;
  if (!target->InitializeDIB(width_, height_)) return;
  // One copy covers all rows, since four bytes per pixel leave no padding at the row ends. Alpha
  // flag and type follow afterwards because InitializeDIB has reset them.
  std::memcpy(target->image_.bits(), image_.constBits(), std::size_t(width_) * 4 * height_);
  target->alpha_ = alpha_;
  target->image_type_ = image_type_;
  if (copy_original_format && !source_bytes_.isEmpty()) target->source_bytes_ = source_bytes_;
}

bool AlphaBitmap::Render(QPainter* destination, int x, int y, int opacity) const {
  // Sizes of 0 make the other overload draw at the picture's own size.
  int dx = 0;
  int dy = 0;
  return Render(destination, x, y, dx, dy, opacity);
}

bool AlphaBitmap::Render(QPainter* destination, int x, int y, int& dx, int& dy, int opacity) const {
  if (handle() == 0 || destination == nullptr) return false;
  // Fully transparent drawing counts as done, and dx and dy are left as passed.
  if (opacity == 0) return true;
  // Opacity wraps at 100 and ignores the sign: 130 and -30 both give 30, while 100 and 200 give 0,
  // which the next line turns into full opacity.
  opacity = std::abs(opacity) % 100;
  if (opacity == 0) opacity = 100;
  // A size below 1 is replaced by the picture's own, and the caller gets it back through the
  // reference.
  if (dx < 1) dx = width_;
  if (dy < 1) dy = height_;
  // The constant alpha of the blend, 0-255, as the stored opacity table gives it (30 -> 76, 50 -> 128).
  const auto constant_alpha = RoundHalfEven(opacity / 100.0 * 255.0);
  destination->save();
  destination->setOpacity(double(constant_alpha) / 255.0);
  if (dx != width_ || dy != height_) destination->setRenderHint(QPainter::SmoothPixmapTransform, true);
  const QRect target(x, y, dx, dy);
  if (alpha_) {
    destination->drawImage(target, image_);
  } else {
    // Without alpha the fourth byte means nothing and the picture is drawn opaque.
    const QImage opaque(image_.constBits(), width_, height_, image_.bytesPerLine(), QImage::Format_RGB32);
    // The opaque image is a view of the same pixel memory, not a copy, so it may be used only
    // while image_ stays unchanged.
    destination->drawImage(target, opaque);
  }
  destination->restore();
  return true;
}

// Modes 0 and 1 fit the picture into the destination with its proportions kept, mode 2 stretches
// it to the destination and any other mode gives its own size. Without a picture the outputs are
// not written.
void AlphaBitmap::ScaleImage(int dest_width, int dest_height, int& new_width, int& new_height,
                             int scale_mode) const {
  if (handle() == 0) return;
  if (scale_mode == 0 || scale_mode == 1) {
    float xr = float(dest_width) / float(width_);
    float yr = float(dest_height) / float(height_);
    // Mode 1 never enlarges: when both ratios exceed 1 the picture keeps its size.
    if (scale_mode == 1 && xr > 1 && yr > 1) xr = yr = 1;
    // The smaller ratio makes both sides fit: 200 x 100 into 50 x 50 has ratios 0.25 and 0.5 and
    // gives 50 x 25.
    const float r = xr < yr ? xr : yr;
    // The product is taken in double precision: 10 x 0.7f floors to 6.
    new_width = int(std::floor(double(width_) * double(r)));
    new_height = int(std::floor(double(height_) * double(r)));
  } else if (scale_mode == 2) {
    new_width = dest_width;
    new_height = dest_height;
  } else {
    new_width = width_;
    new_height = height_;
  }
}

bool AlphaBitmap::SaveToStream(QByteArray& out_stream) const { return TakeValue(BmpBytes(), out_stream); }

Result<QByteArray> AlphaBitmap::BmpBytes() const {
  if (handle() == 0) return Fail(QStringLiteral("no picture"));
  const std::int64_t pixel_bytes = std::int64_t{width_} * height_ * 4;
  if (pixel_bytes + kBmpHeaderSize > std::numeric_limits<std::int32_t>::max())
    return Fail(QStringLiteral("a picture of %1 x %2 is too large for a BMP").arg(width_).arg(height_));
  // The zero fill also sets the header fields not written below, among them the compression, where
  // 0 means uncompressed.
  QByteArray bytes(kBmpHeaderSize + pixel_bytes, '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  PutU32(bytes, 2, std::uint32_t(kBmpHeaderSize + pixel_bytes));
  PutU32(bytes, 10, kBmpHeaderSize);
  PutU32(bytes, 14, kInfoHeaderSize);
  PutU32(bytes, 18, std::uint32_t(width_));
  // A positive height tells bitmap readers that the bottom row comes first, which is why the loop
  // takes its rows from the bottom.
  PutU32(bytes, 22, std::uint32_t(height_));
  PutU16(bytes, 26, 1);
  PutU16(bytes, 28, 32);
  PutU32(bytes, 34, std::uint32_t(pixel_bytes));
  char* pixels = bytes.data() + kBmpHeaderSize;
  const qsizetype row_bytes = qsizetype(width_) * 4;
  bool any_alpha = false;
  for (std::int32_t y = 0; y < height_; ++y) {
    std::memcpy(pixels + y * row_bytes, RowFromBottom(y), row_bytes);
    // Looks at the fourth byte of the pixels and stops searching at the first one that is not
    // zero.
    for (qsizetype x = 3; x < row_bytes && !any_alpha; x += 4) any_alpha = pixels[y * row_bytes + x] != 0;
  }
  // A wholly transparent picture has zeros in all its fourth bytes, just like one without alpha;
  // the mark in the header keeps the two apart.
  if (alpha_ && !any_alpha) PutU32(bytes, kBmpReservedOffset, kBmpTransparentMark);
  return bytes;
}

bool AlphaBitmap::SaveToFile(const QString& file_name, const std::function<bool()>& confirm_overwrite) const {
  if (file_name.isEmpty() || handle() == 0) return false;
  // Without a confirm callback an existing file is replaced without a question.
  if (QFileInfo::exists(file_name) && confirm_overwrite && !confirm_overwrite()) return false;
  const Result<QByteArray> bytes = BmpBytes();
  return bytes && WriteFileSafely(file_name, *bytes).has_value();
}

namespace ImageHelpers {
std::int64_t AlignedScanWidth(std::uint8_t bit_count, std::int64_t width) {
  return BmpRowStride(bit_count, width);
}

QImage ArrayToStdPicture(QByteArrayView bytes) {
  // The photo decoders, which judge what they decode: a file whose decoder reports damage gives no
  // picture, and a bitmap stored top row first reads as any other.
  const QByteArray copy = bytes.toByteArray();
  const Result<PictureInfo> info = ReadPictureInfo(copy);
  // The size comes from the picture's header, so an oversized picture is refused before it is
  // decoded.
  if (!info || std::int64_t{info->width} * info->height > kMaxBitmapPixels) return QImage();
  DecodeOptions options;
  // The picture is wanted as stored, not turned by its orientation entry.
  options.adjust_orientation = false;
  const Result<DecodedPicture> decoded = DecodePicture(copy, options);
  if (!decoded) return QImage();
  // Colour and alpha arrive as separate images and are joined only if there is an alpha image.
  return decoded->alpha.isNull() ? decoded->colour : CombineAlpha(decoded->colour, decoded->alpha);
}

// Reverses the four bytes: 0x11223344 becomes 0x44332211.
std::uint32_t SwapLong(std::uint32_t value) {
  return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}
}  // namespace ImageHelpers
