// One picture as 32-bit premultiplied pixels (blue, green, red, alpha bytes), the image loader's only
// entry. It loads PNG, GIF, ICO/CUR and BMP bytes through its readers (tried in that order), draws
// with per-pixel alpha at a constant opacity, and writes itself out as a 32-bit BMP, the form in
// which the picture button stores its picture.
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>

class QPainter;
class QPixmap;

// Image-type codes of a loaded picture.
enum ImageTypeCode : int {
  PicNone = 0,
  PicBitmap = 1,  // no usable alpha: fewer than 32 bits, or 32 bits with every alpha byte 0
  PicMetafile = 2,
  PicIconMasked = 3,
  PicEnhMetafile = 4,
  PicCursorMasked = 5,
  PicBitmapStraightAlpha = 6,
  PicBitmapPremultiplied = 7,
  PicIconAlpha = 8,
  PicGif = 9,
  PicPng = 10,
  PicIconPng = 11,
  PicCursorAlpha = 12,
};

// The largest picture any reader makes; a header that asks for more is refused before anything is
// allocated.
inline constexpr std::int64_t kMaxBitmapPixels = 64LL * 1024 * 1024;

// Every load shorter than this is refused before a reader runs.
inline constexpr qsizetype kMinPictureBytes = 57;

// Written by SaveToStream into the BMP file header's reserved field (offset 6, otherwise 0) when a
// picture with alpha has every alpha byte 0. Such bytes would otherwise read back as a picture
// without alpha, drawn opaque black; with the mark they read back fully transparent.
inline constexpr qsizetype kBmpReservedOffset = 6;
inline constexpr std::uint32_t kBmpTransparentMark = 0x48504C41;  // "ALPH"

// The question SaveToFile asks before it replaces a file.
inline constexpr const char* kOverwriteQuestion = "Overwrite current file?";
inline constexpr const char* kOverwriteTitle = "Overwrite Confirmation";

class AlphaBitmap {
 public:
  AlphaBitmap() = default;

  void CopyImageTo(AlphaBitmap* target, bool copy_original_format) const;
  void DestroyDIB();
  bool GetOrginalFormat(QByteArray& out_stream) const;
  // The bytes the picture was loaded from, when they were kept.
  Result<QByteArray> OriginalFormat() const;
  bool InitializeDIB(std::int32_t width, std::int32_t height);
  // A pixmap stands for a GDI handle; it is copied, never kept.
  bool LoadPicture_ByHandle(const QPixmap& pixmap);
  bool LoadPicture_File(const QString& file_name, int icon_cx = 0, int icon_cy = 0, bool save_format = false);
  // A Qt resource path (":/...") stands for the program's resource table.
  bool LoadPicture_Resource(const QString& resource_path, int icon_cx = 0, int icon_cy = 0,
                            qsizetype stream_start = 0, qsizetype stream_length = 0);
  // A decoded picture stands for a picture object of type bitmap.
  bool LoadPicture_StdPicture(const QImage& picture);
  // Reads stream_length bytes from stream_start (0: to the end). A range outside the array is refused.
  bool LoadPicture_Stream(const QByteArray& in_stream, int icon_cx = 0, int icon_cy = 0,
                          qsizetype stream_start = 0, qsizetype stream_length = 0, bool save_format = false);
  // Draws the picture at (x, y) in dx x dy (below 1: the picture's own size, written back) at an
  // opacity in per cent (|opacity| mod 100, 0 meaning 100; an opacity of 0 draws nothing).
  bool Render(QPainter* destination, int x, int y, int& dx, int& dy, int opacity) const;
  bool Render(QPainter* destination, int x, int y, int opacity) const;
  // confirm_overwrite, when given, is asked (kOverwriteQuestion) before an existing file is replaced.
  bool SaveToFile(const QString& file_name, const std::function<bool()>& confirm_overwrite = {}) const;
  // The picture as a 32-bit BMP; out_stream stays as it was without a picture.
  bool SaveToStream(QByteArray& out_stream) const;
  Result<QByteArray> BmpBytes() const;
  void ScaleImage(int dest_width, int dest_height, int& new_width, int& new_height, int scale_mode) const;

  bool Alpha() const { return alpha_; }
  // Non-zero while a picture is held.
  std::int64_t handle() const { return image_.isNull() ? 0 : image_.cacheKey(); }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  int ImageType() const { return image_type_; }
  bool isWin95Alpha() const { return false; }
  bool ManageOwnDC() const { return manage_own_dc_; }
  void SetManageOwnDC(bool manage) { manage_own_dc_ = manage; }
  std::int32_t ScanWidth() const { return width_ * 4; }

  // The pixels as Qt sees them (ARGB32_Premultiplied has the byte order blue, green, red, alpha on
  // little-endian machines). Null without a picture.
  const QImage& Image() const { return image_; }

  // For the readers: the bytes of a row counted from the bottom, as the stored BMP keeps them.
  std::uint8_t* RowFromBottom(std::int32_t y) { return image_.scanLine(height_ - 1 - y); }
  const std::uint8_t* RowFromBottom(std::int32_t y) const { return image_.constScanLine(height_ - 1 - y); }
  std::uint8_t* Row(std::int32_t y) { return image_.scanLine(y); }
  void SetAlpha(bool alpha) { alpha_ = alpha; }
  void SetImageType(int type) { image_type_ = type; }
  void SetOriginalFormat(const QByteArray& bytes) { source_bytes_ = bytes; }

 private:
  bool TryReaders(const QString& file_name, QByteArray in_stream, int icon_cx, int icon_cy,
                  qsizetype stream_start, qsizetype stream_length, bool save_format);

  QImage image_;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  int image_type_ = PicNone;
  bool alpha_ = false;
  bool manage_own_dc_ = false;
  QByteArray source_bytes_;
};

// Shared by the bitmap and its readers.
namespace ImageHelpers {
// Bytes of one DWORD-aligned row of width pixels at bit_count bits.
std::int64_t AlignedScanWidth(std::uint8_t bit_count, std::int64_t width);
// The photo decoders over bytes (imaging/picture_file.h): a null image when they cannot decode them
// whole or the picture is larger than kMaxBitmapPixels.
QImage ArrayToStdPicture(QByteArrayView bytes);
std::uint32_t SwapLong(std::uint32_t value);
// Premultiplies one colour byte by alpha, dropping the remainder.
inline std::uint8_t Premultiply(std::uint8_t colour, std::uint8_t alpha) {
  return static_cast<std::uint8_t>((unsigned{colour} * alpha) / 255);
}
// Little-endian reads from a view whose size the caller has checked.
inline std::uint16_t ReadU16(QByteArrayView bytes, qsizetype at) {
  return static_cast<std::uint16_t>(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8);
}
inline std::uint32_t ReadU32(QByteArrayView bytes, qsizetype at) {
  return std::uint32_t(std::uint8_t(bytes[at])) | std::uint32_t(std::uint8_t(bytes[at + 1])) << 8 |
         std::uint32_t(std::uint8_t(bytes[at + 2])) << 16 | std::uint32_t(std::uint8_t(bytes[at + 3])) << 24;
}
inline std::uint32_t ReadU32BigEndian(QByteArrayView bytes, qsizetype at) {
  return SwapLong(ReadU32(bytes, at));
}
}  // namespace ImageHelpers
