/*
 * Turns a surface's picture objects into one byte stream and back. Writing first encodes, in
 * parallel, the planes whose kept bytes do not fit the wanted coding, hands the results to the
 * surface, and then lays down a header and one length-prefixed record per object. Reading walks
 * and checks all the records first, collecting a decode task per plane, then decodes in parallel,
 * and touches the surface only when everything has succeeded. The two directions must agree field
 * for field, so a change to the record's layout has to be made in both and in kMinRecordBytes.
 */
#include "imaging/layer_stream.h"

#include "imaging/colour_text.h"
#include "imaging/jpeg_codec.h"
#include "imaging/page_surface.h"
#include "imaging/picture_file.h"

#include <QtConcurrent/QtConcurrentMap>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Bounds a reader checks before it allocates.
// Object indexes are 16-bit numbers: object 0 and three objects for each of a page's 10922 layers.
constexpr std::uint32_t kMaxObjects = 32767;
// The records share this allowance, so many pictures that each keep within the picture limit
// cannot together ask for unbounded memory; four planes of the full size use it up.
constexpr std::int64_t kMaxStreamPixels = 4 * kMaxPicturePixels;  // all planes of one stream together
constexpr int kMaxTextBytes = 16 * 1024 * 1024;
// Deflate expands by at most about 1032 to 1, so a plane whose stored bytes are fewer than its pixel
// bytes / kMaxDeflateRatio cannot be genuine and is refused before its pixels are allocated.
constexpr std::int64_t kMaxDeflateRatio = 1032;
constexpr int kDeflateLevel = 1;  // fast: page files are written on every page change

// Bits of a record's flags byte: a visible object that also masks those below is written as 3.
// Other bits are ignored when read.
constexpr std::uint8_t kFlagVisible = 1;
constexpr std::uint8_t kFlagMasksBelow = 2;

// ---- writing ----

class Writer {
 public:
  void U8(std::uint8_t v) { bytes_.append(char(v)); }
  void U16(std::uint16_t v) { Raw(&v, 2); }
  void U32(std::uint32_t v) { Raw(&v, 4); }
  void I32(std::int32_t v) { Raw(&v, 4); }
  void F64(double v) { Raw(&v, 8); }
  void Raw(const void* data, qsizetype size) { bytes_.append(static_cast<const char*>(data), size); }
  qsizetype Size() const { return bytes_.size(); }
  // Overwrites four bytes that are already there and grows nothing, so `at` must be a place where
  // U32 wrote earlier.
  void PatchU32(qsizetype at, std::uint32_t v) { std::memcpy(bytes_.data() + at, &v, 4); }
  QByteArray& Bytes() { return bytes_; }

 private:
  QByteArray bytes_;  // the stream is little-endian, as the machine is
};

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the layer stream code assumes a little-endian machine");

// Channels of a plane: 3 for colour (red, green, blue), 1 for alpha.
QByteArray FilteredRows(const QImage& image, int channels) {
  // Each sample is stored as its difference from the same channel of the pixel to its left, modulo
  // 256, starting from 0 in each row: 10, 12, 9 becomes 10, 2, 253. Even areas turn into runs of
  // zeros, which deflate well. InflateRows undoes this by adding.
  const int w = image.width(), h = image.height();
  // Rows are packed without the padding a QImage may have at their ends. Widening w first keeps
  // the product out of int arithmetic.
  QByteArray raw(qsizetype(w) * h * channels, Qt::Uninitialized);
  uchar* out = reinterpret_cast<uchar*>(raw.data());
  for (int y = 0; y < h; ++y) {
    const uchar* in = image.constScanLine(y);
    if (channels == 1) {
      uchar previous = 0;
      for (int x = 0; x < w; ++x) {
        *out++ = uchar(in[x] - previous);
        previous = in[x];
      }
    } else {
      uchar pr = 0, pg = 0, pb = 0;
      for (int x = 0; x < w; ++x, in += 4) {
        // A 32-bit pixel lies in memory as blue, green, red, alpha on a little-endian machine; the
        // stream takes red first.
        const uchar r = in[2], g = in[1], b = in[0];
        *out++ = uchar(r - pr);
        *out++ = uchar(g - pg);
        *out++ = uchar(b - pb);
        pr = r, pg = g, pb = b;
      }
    }
  }
  return raw;
}

// compressBound gives the worst case for this input, so the output has room even when the data
// does not shrink. `capacity` goes in as the room and comes back as the bytes used, hence the
// truncate.
Result<QByteArray> Deflate(const QByteArray& raw) {
  uLongf capacity = compressBound(uLong(raw.size()));
  QByteArray out(qsizetype(capacity), Qt::Uninitialized);
  const int status =
      compress2(reinterpret_cast<Bytef*>(out.data()), &capacity,
                reinterpret_cast<const Bytef*>(raw.constData()), uLong(raw.size()), kDeflateLevel);
  if (status != Z_OK) return Fail(QStringLiteral("deflate failed"));
  out.truncate(qsizetype(capacity));
  return out;
}

// One plane to encode. RunEncode sets either `result` or `failure`. The image is only pointed to,
// so it must stay in place until the parallel map has returned.
struct EncodeTask {
  const QImage* image = nullptr;
  int channels = 3;
  int coding = kPlaneNone;
  int quality = 0;
  std::shared_ptr<const EncodedPlane> result;
  QString failure;
};

// Runs on pool threads and writes to nothing but its own task, so it needs no lock. An error is
// left in the task for the caller to find after the map.
void RunEncode(EncodeTask& task) {
  auto plane = std::make_shared<EncodedPlane>();
  plane->coding = task.coding;
  plane->quality = task.quality;
  if (task.coding == kPlaneJpeg) {
    Result<QByteArray> jpeg = EncodeJpeg(*task.image, JpegForQuality(task.quality));
    if (!jpeg) {
      task.failure = jpeg.error();
      return;
    }
    plane->storage = *jpeg;
  } else {
    Result<QByteArray> deflated = Deflate(FilteredRows(*task.image, task.channels));
    if (!deflated) {
      task.failure = deflated.error();
      return;
    }
    plane->storage = *deflated;
  }
  plane->size = plane->storage.size();
  task.result = plane;
}

// Quality counts for JPEG alone: a kept JPEG of quality 80 serves a request for 80 but not for 90,
// while a deflated plane fits whatever quality it carries.
bool Reusable(const std::shared_ptr<const EncodedPlane>& code, int coding, int quality) {
  return code && code->coding == coding && (coding != kPlaneJpeg || code->quality == quality);
}

// A plane record is 17 bytes (the coding, then width, height, quality and size) followed by the
// data. A missing plane is written with zeros throughout, and ReadPlane refuses a kPlaneNone
// record whose width, height or size is anything else.
void WritePlane(Writer& w, const QImage& image, const std::shared_ptr<const EncodedPlane>& code) {
  if (image.isNull() || !code) {
    w.U8(kPlaneNone);
    w.U32(0);
    w.U32(0);
    w.U32(0);
    w.U32(0);
    return;
  }
  w.U8(std::uint8_t(code->coding));
  w.U32(std::uint32_t(image.width()));
  w.U32(std::uint32_t(image.height()));
  w.U32(std::uint32_t(code->quality));
  w.U32(std::uint32_t(code->size));
  w.Raw(code->Data(), code->size);
}

// ---- reading ----

class Reader {
 public:
  // Keeps a reference, not a copy: the array must outlive the reader.
  explicit Reader(const QByteArray& bytes) : bytes_(bytes) {}
  bool Has(std::int64_t n) const { return n >= 0 && n <= Remaining(); }
  std::int64_t Remaining() const { return bytes_.size() - at_; }
  qsizetype At() const { return at_; }
  bool U8(std::uint8_t& v) { return Take(&v, 1); }
  bool U16(std::uint16_t& v) { return Take(&v, 2); }
  bool U32(std::uint32_t& v) { return Take(&v, 4); }
  bool I32(std::int32_t& v) { return Take(&v, 4); }
  bool F64(double& v) { return Take(&v, 8); }
  bool Skip(std::int64_t n) {
    if (!Has(n)) return false;
    at_ += qsizetype(n);
    return true;
  }
  const char* Here() const { return bytes_.constData() + at_; }

 private:
  // A read that does not fit moves nothing and leaves `out` as it was, so callers can chain reads
  // with || and stop at the first failure.
  bool Take(void* out, int n) {
    if (!Has(n)) return false;
    std::memcpy(out, bytes_.constData() + at_, size_t(n));
    at_ += n;
    return true;
  }
  const QByteArray& bytes_;
  qsizetype at_ = 0;
};

// Where a plane's bytes lie, with `offset` counted from the start of the whole stream. ReadPlane
// has checked the range before a task uses it.
struct PlaneRef {
  int coding = kPlaneNone;
  int width = 0, height = 0, quality = 0;
  qsizetype offset = 0, size = 0;
};

struct DecodeTask {
  const QByteArray* stream = nullptr;
  PlaneRef ref;
  int channels = 3;
  QImage image;
  QString failure;
};

// Inflates row by row into a small buffer, so the filtered plane need not stand in memory beside
// the picture. The image must already have its size and format: one byte a pixel for one channel,
// four for three. False when the data is too short, too long or damaged.
bool InflateRows(const char* data, qsizetype size, QImage& image, int channels) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
  z.avail_in = uInt(size);
  const int w = image.width();
  std::vector<uchar> row(size_t(w) * size_t(channels));
  bool ok = true;
  for (int y = 0; y < image.height() && ok; ++y) {
    z.next_out = row.data();
    z.avail_out = uInt(row.size());
    // inflate may return before the row is full. When the input has run out, a further call makes
    // no progress and returns Z_BUF_ERROR, which counts as a failure, so the loop cannot spin.
    // Z_STREAM_END is accepted only if it comes just as the row fills.
    while (z.avail_out > 0) {
      const int status = inflate(&z, Z_NO_FLUSH);
      if (status == Z_STREAM_END && z.avail_out > 0) ok = false;
      if (status != Z_OK && status != Z_STREAM_END) ok = false;
      if (!ok || status == Z_STREAM_END) break;
    }
    if (!ok || z.avail_out != 0) {
      ok = false;
      break;
    }
    uchar* out = image.scanLine(y);
    const uchar* in = row.data();
    if (channels == 1) {
      uchar previous = 0;
      // The running sum wraps as the filter did: 10, 2, 253 gives 10, 12, and then 265, which is 9
      // again.
      for (int x = 0; x < w; ++x) out[x] = previous = uchar(previous + in[x]);
    } else {
      uchar r = 0, g = 0, b = 0;
      for (int x = 0; x < w; ++x, in += 3, out += 4) {
        r = uchar(r + in[0]);
        g = uchar(g + in[1]);
        b = uchar(b + in[2]);
        out[0] = b;
        out[1] = g;
        out[2] = r;
        out[3] = 0xFF;
      }
    }
  }
  if (ok) {
    // The rows are all there; the stream must end here too, which also checks its Adler-32 sum.
    uchar spare = 0;
    // The spare byte must stay unused: a stream holding more than the picture's rows would fill it
    // and leave avail_out at 0.
    z.next_out = &spare;
    z.avail_out = 1;
    ok = inflate(&z, Z_FINISH) == Z_STREAM_END && z.avail_out == 1;
  }
  inflateEnd(&z);
  return ok;
}

void RunDecode(DecodeTask& task) {
  const PlaneRef& ref = task.ref;
  const char* data = task.stream->constData() + ref.offset;
  if (ref.coding == kPlaneJpeg) {
    // Wraps the bytes inside the stream without copying them; the stream outlives this call.
    const QByteArray jpeg = QByteArray::fromRawData(data, ref.size);
    Result<QImage> image = DecodeJpeg(jpeg);
    if (!image) {
      task.failure = image.error();
      return;
    }
    // The pixel limits were applied to the size in the record, so a JPEG of another size would not
    // have been counted against them.
    if (image->width() != ref.width || image->height() != ref.height) {
      task.failure = QStringLiteral("a layer picture's size differs from its record");
      return;
    }
    task.image = task.channels == 1 ? image->convertToFormat(QImage::Format_Grayscale8) : *image;
    return;
  }
  QImage image(ref.width, ref.height, task.channels == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
  if (image.isNull()) {
    task.failure = QStringLiteral("not enough memory for a layer picture");
    return;
  }
  if (!InflateRows(data, ref.size, image, task.channels)) {
    task.failure = QStringLiteral("a layer picture is damaged");
    return;
  }
  task.image = image;
}

// Checks one plane record and steps over its data without decoding it. Alpha has one channel and
// is accepted only as deflated rows, since JPEG would change its values.
Result<PlaneRef> ReadPlane(Reader& r, int channels, std::int64_t& pixel_budget) {
  PlaneRef ref;
  std::uint8_t coding = 0;
  std::uint32_t w = 0, h = 0, quality = 0, size = 0;
  if (!r.U8(coding) || !r.U32(w) || !r.U32(h) || !r.U32(quality) || !r.U32(size))
    return Fail(QStringLiteral("the layer stream ends inside a picture record"));
  if (coding == kPlaneNone) {
    if (w != 0 || h != 0 || size != 0) return Fail(QStringLiteral("an empty layer picture has a size"));
    return ref;
  }
  if (coding != kPlaneDeflate && !(coding == kPlaneJpeg && channels == 3))
    return Fail(QStringLiteral("unknown layer picture coding %1").arg(coding));
  // After this both sides fit an int, and their product stays below 2^62, so the 64-bit pixel
  // count cannot overflow.
  if (w == 0 || h == 0 || w > 0x7FFF'FFFF || h > 0x7FFF'FFFF)
    return Fail(QStringLiteral("a layer picture has no size"));
  const std::int64_t pixels = std::int64_t(w) * h;
  if (pixels > kMaxPicturePixels || pixels > pixel_budget)
    return Fail(QStringLiteral("a layer picture is larger than the limit"));
  if (!r.Has(size)) return Fail(QStringLiteral("a layer picture runs past the end of the stream"));
  // For example, 1000 x 1000 in colour is 3,000,000 bytes, so 2906 stored bytes are refused and
  // 2907 pass.
  if (coding == kPlaneDeflate && std::int64_t(size) * kMaxDeflateRatio < pixels * channels)
    return Fail(QStringLiteral("a layer picture is too short for its size"));
  if (coding == kPlaneJpeg && std::int64_t(size) * kMaxJpegPixelsPerByte < pixels)
    return Fail(QStringLiteral("a layer picture is too short for its size"));
  // The caller passes the same budget for each plane, so what is taken here is gone for the later
  // ones.
  pixel_budget -= pixels;
  ref.coding = coding;
  ref.width = int(w);
  ref.height = int(h);
  // Capped while still unsigned, so a huge value cannot turn negative in the int.
  ref.quality = int(std::min<std::uint32_t>(quality, 100));
  ref.offset = r.At();
  ref.size = qsizetype(size);
  r.Skip(size);
  return ref;
}

}  // namespace

// The surface is const here, yet it is given the newly encoded planes, so that a later write with
// the same options can copy them.
Result<QByteArray> WriteLayerStream(const PageSurface& surface, const LayerStreamOptions& options) {
  const int count = surface.ObjectCount();
  const int colour_coding = options.jpeg_quality > 0 ? kPlaneJpeg : kPlaneDeflate;
  // Lossless planes carry quality 0; a requested 150 becomes 100.
  const int quality = options.jpeg_quality > 0 ? std::clamp(options.jpeg_quality, 1, 100) : 0;

  // Encode, in parallel, every plane that has no fitting bytes from an earlier read or write.
  std::vector<EncodeTask> tasks;
  std::vector<std::pair<int, bool>> owners;  // object index, alpha plane
  for (int i = 0; i < count; ++i) {
    const SurfaceObject& o = surface.Object(i);
    if (!o.picture.isNull() && !Reusable(o.picture_code, colour_coding, quality)) {
      tasks.push_back(EncodeTask{&o.picture, 3, colour_coding, quality, nullptr, {}});
      owners.emplace_back(i, false);
    }
    if (!o.alpha.isNull() && !Reusable(o.alpha_code, kPlaneDeflate, 0)) {
      tasks.push_back(EncodeTask{&o.alpha, 1, kPlaneDeflate, 0, nullptr, {}});
      owners.emplace_back(i, true);
    }
  }
  // Returns when all tasks are done. They point into the surface's objects, which must not change
  // before then.
  QtConcurrent::blockingMap(tasks, RunEncode);
  for (size_t t = 0; t < tasks.size(); ++t) {
    if (!tasks[t].failure.isEmpty()) return Fail(tasks[t].failure);
    const auto [index, is_alpha] = owners[t];
    // Looked up again for each task: when both planes of an object were encoded, the picture's
    // task comes first, and the alpha's turn must pass on the picture code just set.
    const SurfaceObject& o = surface.Object(index);
    if (is_alpha)
      surface.SetEncodedPlanes(index, o.picture_code, tasks[t].result);
    else
      surface.SetEncodedPlanes(index, tasks[t].result, o.alpha_code);
  }

  Writer w;
  w.Raw(kLayerStreamSignature, kLayerStreamSignatureLength);
  w.U32(kLayerStreamVersion);
  w.U32(std::uint32_t(ColourNumber(surface.Background())));
  w.U32(std::uint32_t(count));
  for (int i = 0; i < count; ++i) {
    const SurfaceObject& o = surface.Object(i);
    const qsizetype length_at = w.Size();
    // Holds the place of the record's length, which is known only at the end and does not count
    // its own four bytes. A first object without text or planes starts at byte 25 and ends at 111,
    // so 82 is patched in.
    w.U32(0);
    w.I32(o.left);
    w.I32(o.top);
    w.I32(o.width);
    w.I32(o.height);
    w.F64(o.rotation);
    w.U8(std::uint8_t(o.transparency));
    w.U8(std::uint8_t((o.visible ? kFlagVisible : 0) | (o.masks_below ? kFlagMasksBelow : 0)));
    w.I32(o.mode);
    w.I32(o.blend);
    w.I32(o.filter);
    // Negative shifts travel as two's complement: -5 is stored as 65531, and the reader casts it
    // back.
    for (int c = 0; c < 3; ++c) w.U16(std::uint16_t(std::int16_t(o.channel_shift[size_t(c)])));
    const QByteArray text = o.text.toUtf8();
    w.U32(std::uint32_t(text.size()));
    w.Raw(text.constData(), text.size());
    WritePlane(w, o.picture, o.picture_code);
    WritePlane(w, o.alpha, o.alpha_code);
    w.PatchU32(length_at, std::uint32_t(w.Size() - length_at - 4));
  }
  // Bytes() gives a reference, so without the move the whole stream would be copied.
  return std::move(w.Bytes());
}

Result<void> ReadLayerStream(const QByteArray& bytes, PageSurface& surface) {
  Reader r(bytes);
  if (bytes.size() < kLayerStreamSignatureLength ||
      std::memcmp(bytes.constData(), kLayerStreamSignature, kLayerStreamSignatureLength) != 0)
    return Fail(QStringLiteral("not a layer stream"));
  r.Skip(kLayerStreamSignatureLength);
  std::uint32_t version = 0, background = 0, count = 0;
  if (!r.U32(version) || !r.U32(background) || !r.U32(count))
    return Fail(QStringLiteral("the layer stream is cut short"));
  if (version != kLayerStreamVersion)
    return Fail(QStringLiteral("layer stream version %1 is not known").arg(version));
  // The smallest possible record, with no text and two empty planes: 86 bytes. A count of 1000
  // therefore needs at least 86,000 bytes to follow, which is checked before the objects are
  // allocated.
  constexpr int kMinRecordBytes = 4 + 16 + 8 + 2 + 12 + 6 + 4 + 2 * 17;
  if (count == 0 || count > kMaxObjects || std::int64_t(count) * kMinRecordBytes > r.Remaining())
    return Fail(QStringLiteral("the layer stream's object count does not fit its length"));

  std::vector<SurfaceObject> objects(count);
  std::vector<DecodeTask> tasks;
  std::vector<std::pair<int, bool>> owners;
  std::int64_t pixel_budget = kMaxStreamPixels;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t length = 0;
    if (!r.U32(length) || !r.Has(length))
      return Fail(QStringLiteral("an object record runs past the end of the stream"));
    // The record's own end. Has() knows only the end of the stream, so the text and the planes are
    // also held against this.
    const qsizetype end = r.At() + qsizetype(length);
    SurfaceObject& o = objects[i];
    std::int32_t left = 0, top = 0, width = 0, height = 0, mode = 0, blend = 0, filter = 0;
    double rotation = 0;
    std::uint8_t transparency = 0, flags = 0;
    std::uint16_t shift[3] = {};
    std::uint32_t text_size = 0;
    if (!r.I32(left) || !r.I32(top) || !r.I32(width) || !r.I32(height) || !r.F64(rotation) ||
        !r.U8(transparency) || !r.U8(flags) || !r.I32(mode) || !r.I32(blend) || !r.I32(filter) ||
        !r.U16(shift[0]) || !r.U16(shift[1]) || !r.U16(shift[2]) || !r.U32(text_size))
      return Fail(QStringLiteral("an object record is cut short"));
    if (width < 0 || height < 0 || !std::isfinite(rotation))
      return Fail(QStringLiteral("an object record holds an impossible rectangle"));
    // The first two tests come before the sum, so that only a length already known to fit is added
    // to the position.
    if (text_size > kMaxTextBytes || !r.Has(text_size) || r.At() + qsizetype(text_size) > end)
      return Fail(QStringLiteral("an object's text runs past its record"));
    o.left = left;
    o.top = top;
    o.width = width;
    o.height = height;
    o.rotation = rotation;
    o.transparency = transparency;
    o.visible = (flags & kFlagVisible) != 0;
    o.masks_below = (flags & kFlagMasksBelow) != 0;
    o.mode = mode;
    o.blend = blend;
    o.filter = filter;
    // The cast to int16 brings the sign back, then the value is held to the range of a channel.
    for (int c = 0; c < 3; ++c)
      o.channel_shift[size_t(c)] = std::clamp<int>(std::int16_t(shift[c]), -255, 255);
    o.text = QString::fromUtf8(r.Here(), qsizetype(text_size));
    r.Skip(text_size);
    // Picture first, then alpha, in the order WriteLayerStream puts them.
    for (int plane = 0; plane < 2; ++plane) {
      const int channels = plane == 0 ? 3 : 1;
      Result<PlaneRef> ref = ReadPlane(r, channels, pixel_budget);
      if (!ref) return Fail(ref.error());
      if (r.At() > end) return Fail(QStringLiteral("an object's pictures run past its record"));
      if (ref->coding == kPlaneNone) continue;
      tasks.push_back(DecodeTask{&bytes, *ref, channels, {}, {}});
      owners.emplace_back(int(i), plane == 1);
    }
    // Bytes left over are refused as well, so each record starts exactly where the one before it
    // ended.
    if (r.At() != end) return Fail(QStringLiteral("an object record's length does not match its content"));
  }

  // Decoding starts only when the whole stream has been walked, so a fault in the last record
  // costs no decoding.
  QtConcurrent::blockingMap(tasks, RunDecode);
  for (size_t t = 0; t < tasks.size(); ++t) {
    if (!tasks[t].failure.isEmpty()) return Fail(tasks[t].failure);
    const auto [index, is_alpha] = owners[t];
    SurfaceObject& o = objects[size_t(index)];
    auto plane = std::make_shared<EncodedPlane>();
    plane->coding = tasks[t].ref.coding;
    plane->quality = tasks[t].ref.quality;
    // QByteArray shares its data, so this copies nothing, but each plane keeps a hold on the whole
    // stream and not just its own part.
    plane->storage = bytes;
    plane->offset = tasks[t].ref.offset;
    plane->size = tasks[t].ref.size;
    if (is_alpha) {
      o.alpha = tasks[t].image;
      o.alpha_code = plane;
    } else {
      o.picture = tasks[t].image;
      o.picture_code = plane;
    }
  }
  // Checked after decoding, when both sizes are at hand; an alpha without a picture is refused
  // too.
  for (SurfaceObject& o : objects) {
    if (!o.alpha.isNull() && (o.picture.isNull() || o.alpha.size() != o.picture.size()))
      return Fail(QStringLiteral("an object's alpha does not match its picture"));
  }
  // The first change to the surface: all the ways to fail lie above.
  surface.SetBackground(ColourFromNumber(background));
  surface.ReplaceObjects(std::move(objects));
  return Ok();
}
