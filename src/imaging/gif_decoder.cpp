#include "imaging/gif_decoder.h"

#include "imaging/picture_file_limits.h"
#include "imaging/surface_codes.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kGraphicsControl = 0xF9;
constexpr int kGraphicsControlBytes = 4;
constexpr int kHasTransparency = 0x01;
// giflib's own tables beside the line: its LZW stack, prefixes and suffixes.
constexpr std::int64_t kGiflibTableBytes = 64 * 1024;

class GifDecoder final : public PhotoDecoder {
 public:
  explicit GifDecoder(QByteArrayView bytes) : bytes_(bytes) {}
  ~GifDecoder() override {
    if (gif_) (void)DGifCloseFile(gif_, nullptr);  // closing a reader of memory cannot fail
  }

  // The screen, then the blocks before the first image up to its descriptor: none of its data yet.
  bool ReadHead() {
    header_.file_type = kFileTypeGif;
    int error = 0;
    gif_ = DGifOpen(this, ReadBytes, &error);
    if (!gif_)
      return HeaderFails(error == D_GIF_ERR_READ_FAILED ? DecodeReport::kCutShort : DecodeReport::kDamaged,
                         QStringLiteral("damaged GIF header (%1)").arg(error));
    header_.width = gif_->SWidth;
    header_.height = gif_->SHeight;
    if (std::int64_t(header_.width) * header_.height > kMaxPicturePixels) return true;  // too large as it is
    while (true) {
      GifRecordType record = UNDEFINED_RECORD_TYPE;
      if (DGifGetRecordType(gif_, &record) == GIF_ERROR) return HeadFailed();
      if (record == TERMINATE_RECORD_TYPE)
        return HeaderFails(DecodeReport::kDamaged, QStringLiteral("the GIF file holds no picture"));
      if (record == EXTENSION_RECORD_TYPE) {
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif_, &code, &block) == GIF_ERROR) return HeadFailed();
        if (code == kGraphicsControl && block && block[0] >= kGraphicsControlBytes) {
          transparent_ = (block[1] & kHasTransparency) ? block[4] : -1;
        }
        while (block) {
          if (DGifGetExtensionNext(gif_, &block) == GIF_ERROR) return HeadFailed();
        }
        continue;
      }
      if (record != IMAGE_DESC_RECORD_TYPE)
        return HeaderFails(DecodeReport::kDamaged, QStringLiteral("damaged GIF file"));
      if (DGifGetImageDesc(gif_) == GIF_ERROR) return HeadFailed();
      break;
    }
    const GifImageDesc& frame = gif_->Image;
    if (frame.Width <= 0 || frame.Height <= 0)
      return HeaderFails(DecodeReport::kDamaged, QStringLiteral("the GIF picture has no size"));
    // The picture is the screen, or the frame's extent on a screen of no size.
    if (header_.width == 0 || header_.height == 0) {
      header_.width = frame.Left + frame.Width;
      header_.height = frame.Top + frame.Height;
    }
    // The frame is decoded whole, however far it reaches past the screen.
    header_.decoded_pixels = std::int64_t(frame.Width) * frame.Height;
    header_.working_bytes = frame.Width + kGiflibTableBytes;
    // Transparent where its colour says so, and where its frame does not cover its picture.
    header_.may_have_alpha = transparent_ >= 0 || frame.Left > 0 || frame.Top > 0 ||
                             frame.Left + frame.Width < header_.width ||
                             frame.Top + frame.Height < header_.height;
    return true;
  }

  DecodeReport Decode(QImage& picture, const std::atomic<bool>* stop) override {
    const GifImageDesc& frame = gif_->Image;
    const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif_->SColorMap;
    if (!map || !map->Colors) {
      message_ = QStringLiteral("the GIF picture has no colours");
      return DecodeReport::kDamaged;
    }
    QRgb colours[256];
    for (int i = 0; i < 256; ++i) {
      // An index past the colour table is left as the picture was filled, as a pixel the file does not
      // give.
      colours[i] = i < map->ColorCount && i != transparent_
                       ? qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue)
                       : (header_.may_have_alpha ? 0u : 0xFF000000u);
    }
    std::vector<GifPixelType> line(std::size_t(frame.Width));
    // The rows in the order the file gives them: interlaced in four passes.
    std::vector<int> rows;
    rows.reserve(std::size_t(frame.Height));
    if (frame.Interlace) {
      const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < frame.Height; y += steps[pass]) rows.push_back(y);
    } else {
      for (int y = 0; y < frame.Height; ++y) rows.push_back(y);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (stop && stop->load(std::memory_order_relaxed)) return DecodeReport::kStopped;
      const bool last = i + 1 == rows.size();
      // The last line is read up to its last pixel first: giflib then reads past the image's data to its
      // end, and only what fails before that last pixel is the picture's damage.
      const int before_last = last ? frame.Width - 1 : frame.Width;
      if (before_last > 0 && DGifGetLine(gif_, line.data(), before_last) == GIF_ERROR) return LineFailed();
      if (last && DGifGetLine(gif_, line.data() + before_last, 1) == GIF_ERROR &&
          gif_->Error != D_GIF_ERR_READ_FAILED)
        return LineFailed();
      const int y = frame.Top + rows[i];
      if (y < 0 || y >= picture.height()) continue;
      auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
      const int from = std::max(0, -frame.Left), to = std::min(frame.Width, picture.width() - frame.Left);
      for (int x = from; x < to; ++x) out[frame.Left + x] = colours[line[std::size_t(x)]];
    }
    return DecodeReport::kWhole;
  }

 private:
  bool HeadFailed() {
    const bool ran_out = gif_->Error == D_GIF_ERR_READ_FAILED;
    return HeaderFails(ran_out ? DecodeReport::kCutShort : DamageAt(bytes_, at_),
                       QStringLiteral("damaged GIF header (%1)").arg(gif_->Error));
  }

  DecodeReport LineFailed() {
    message_ = QStringLiteral("giflib error %1").arg(gif_->Error);
    // The data ends before the picture: the file runs out, a block of no bytes comes where the image's
    // data goes on, or its end code comes too soon.
    if (gif_->Error == D_GIF_ERR_READ_FAILED || gif_->Error == D_GIF_ERR_EOF_TOO_SOON ||
        (gif_->Error == D_GIF_ERR_IMAGE_DEFECT && last_read_was_empty_block_))
      return DecodeReport::kCutShort;
    return DamageAt(bytes_, at_);
  }

  static int ReadBytes(GifFileType* gif, GifByteType* out, int count) {
    auto* self = static_cast<GifDecoder*>(gif->UserData);
    const int n = int(std::clamp<std::int64_t>(self->bytes_.size() - self->at_, 0, count));
    std::memcpy(out, self->bytes_.data() + self->at_, std::size_t(n));
    self->at_ += n;
    self->last_read_was_empty_block_ = count == 1 && n == 1 && out[0] == 0;
    return n;
  }

  QByteArrayView bytes_;
  std::int64_t at_ = 0;
  bool last_read_was_empty_block_ = false;
  GifFileType* gif_ = nullptr;
  int transparent_ = -1;
};

}  // namespace

bool LooksLikeGif(QByteArrayView bytes) {
  return bytes.startsWith(QByteArrayView("GIF87a")) || bytes.startsWith(QByteArrayView("GIF89a"));
}

std::unique_ptr<PhotoDecoder> OpenGifDecoder(QByteArrayView bytes) {
  auto decoder = std::make_unique<GifDecoder>(bytes);
  (void)decoder->ReadHead();  // what it found is the decoder's header report
  return decoder;
}

// The quick check: the blocks walked without decoding.

namespace {

// A GIF's logical screen and its first frame, as the quick check reads them from its blocks.
struct GifHeader {
  int screen_width = 0, screen_height = 0;
  int left = 0, top = 0, width = 0, height = 0;  // the first frame
  std::int64_t coded_bytes = 0;                  // the first frame's LZW data
};

WalkEnd WalkGif(QByteArrayView bytes, GifHeader& header) {
  constexpr int kHeaderBytes = 6 + 7;  // signature and version, logical screen descriptor
  constexpr uchar kExtension = 0x21, kImage = 0x2C, kTrailer = 0x3B;
  constexpr uchar kHasColourTable = 0x80, kColourTableBits = 0x07;
  constexpr qsizetype kScreenWidthAt = 6, kScreenHeightAt = 8, kScreenPackedAt = 10;
  const qsizetype size = bytes.size();
  auto at = [&](qsizetype i) { return uchar(bytes[i]); };
  auto table_bytes = [](uchar packed) {
    return (packed & kHasColourTable) ? qsizetype(3) << ((packed & kColourTableBits) + 1) : 0;
  };
  // Passes a run of sub-blocks (a length byte, that many bytes, ... a zero length); -1 when cut short.
  auto skip_blocks = [&](qsizetype i, std::int64_t* data) -> qsizetype {
    while (i < size) {
      const int n = at(i++);
      if (n == 0) return i;
      if (data) *data += n;
      i += n;
    }
    return -1;
  };
  if (size < kHeaderBytes) return WalkEnd::kCutShort;
  header.screen_width = int(Le16(bytes, kScreenWidthAt));
  header.screen_height = int(Le16(bytes, kScreenHeightAt));
  qsizetype i = kHeaderBytes + table_bytes(at(kScreenPackedAt));
  while (i >= 0 && i < size) {
    const uchar block = at(i++);
    if (block == kExtension) {
      i = i < size ? skip_blocks(i + 1, nullptr) : -1;  // past the label
    } else if (block == kImage) {
      constexpr int kDescriptorBytes = 9;  // left, top, width, height, packed
      if (i + kDescriptorBytes + 1 > size) return WalkEnd::kCutShort;
      header.left = int(Le16(bytes, i));
      header.top = int(Le16(bytes, i + 2));
      header.width = int(Le16(bytes, i + 4));
      header.height = int(Le16(bytes, i + 6));
      i += kDescriptorBytes + table_bytes(at(i + kDescriptorBytes - 1)) + 1;  // and the LZW code size
      if (i > size || skip_blocks(i, &header.coded_bytes) < 0) return WalkEnd::kCutShort;
      return WalkEnd::kWhole;
    } else {
      return block == kTrailer ? WalkEnd::kNoPicture : WalkEnd::kDamaged;
    }
  }
  return WalkEnd::kCutShort;
}

}  // namespace

bool GifEndsEarly(QByteArrayView bytes) {
  GifHeader header;
  return WalkGif(bytes, header) == WalkEnd::kCutShort;
}
