#include "imaging/decode_budget.h"

#include "imaging/decode_memory.h"
#include "imaging/jpeg_decoder.h"
#include "imaging/photo_decoders.h"
#include "imaging/picture_file.h"
#include "imaging/picture_problem.h"
#include "imaging/steps_in_order.h"
#include "made_photos.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr std::int64_t kMiB = 1024 * 1024;
constexpr std::int64_t kGiB = 1024 * kMiB;
constexpr auto kLongEnough = std::chrono::seconds(10);
// How long a decode that must wait is watched not starting; a wait that shows nothing happens.
constexpr auto kWatched = std::chrono::milliseconds(100);

// A Take on its own thread, and whether it has come back.
class Taker {
 public:
  Taker(DecodeBudget& budget, std::int64_t bytes)
      : thread_([this, &budget, bytes] {
          DecodeBudget::Hold hold = budget.Take(bytes);
          {
            const std::lock_guard<std::mutex> lock(mutex_);
            taken_ = true;
          }
          changed_.notify_all();
          std::unique_lock<std::mutex> lock(mutex_);
          changed_.wait(lock, [this] { return give_back_; });
        }) {}
  ~Taker() {
    GiveBack();
    thread_.join();
  }
  bool TakenWithin(std::chrono::milliseconds time) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, time, [this] { return taken_; });
  }
  void GiveBack() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      give_back_ = true;
    }
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool taken_ = false, give_back_ = false;
  std::thread thread_;
};

QByteArray ProgressiveScene(QSize size) {
  QImage picture(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) picture.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setProgressiveScanWrite(true);
  EXPECT_TRUE(writer.write(picture));
  return bytes;
}

QByteArray Encoded(const QImage& picture, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(QImageWriter(&buffer, format).write(picture)) << format;
  return bytes;
}

}  // namespace

TEST(DecodeBudget, ADecodeWaitsWhileTheSumWouldPassTheBudgetAndStartsWhenRoomIsGiven) {
  DecodeBudget budget(100);
  DecodeBudget::Hold first = budget.Take(60);
  {
    Taker fits(budget, 40);  // 60 + 40 is the budget exactly
    ASSERT_TRUE(fits.TakenWithin(kLongEnough));
  }
  Taker too_many(budget, 50);
  EXPECT_FALSE(too_many.TakenWithin(kWatched));
  EXPECT_EQ(budget.Held(), 60);
  first = DecodeBudget::Hold();  // the first decode ends
  EXPECT_TRUE(too_many.TakenWithin(kLongEnough));
  EXPECT_LE(budget.PeakHeld(), 100);
}

TEST(DecodeBudget, OneDecodeAlwaysRunsAndOneLargerThanTheBudgetRunsAlone) {
  DecodeBudget budget(100);
  {
    DecodeBudget::Hold alone = budget.Take(500);  // nothing else runs: it starts at once
    EXPECT_EQ(budget.Held(), 500);
    Taker after(budget, 1);
    EXPECT_FALSE(after.TakenWithin(kWatched));
    alone = DecodeBudget::Hold();
    EXPECT_TRUE(after.TakenWithin(kLongEnough));
  }
  EXPECT_EQ(budget.Held(), 0);
  DecodeBudget::Hold small = budget.Take(10);
  Taker large(budget, 500);
  EXPECT_FALSE(large.TakenWithin(kWatched));
  small = DecodeBudget::Hold();
  EXPECT_TRUE(large.TakenWithin(kLongEnough));
}

TEST(DecodeBudget, ManyDecodesAtOnceNeverHoldMoreThanTheBudget) {
  DecodeBudget budget(100);
  RunSideBySide(64, [&](int i) {
    const DecodeBudget::Hold hold = budget.Take(10 + (i * 7) % 50);
    EXPECT_LE(budget.Held(), 100);
    std::this_thread::yield();
  });
  EXPECT_EQ(budget.Held(), 0);
  EXPECT_LE(budget.PeakHeld(), 100);
  if (StepsAtOnce() > 1) {
    EXPECT_GT(budget.PeakRunning(), 1);
  }
}

TEST(DecodeBudget, ADecodeGivesItsMemoryBackWhetherItSucceedsOrFails) {
  DecodeBudget budget(kGiB);
  const QByteArray photo = ProgressiveScene({640, 480});
  const QByteArray cut = CutInHalf(photo);
  QByteArray unreadable = photo;
  unreadable.truncate(unreadable.indexOf("\xFF\xDA") + 4);  // the headers and no scan at all
  DecodeOptions options;
  options.budget = &budget;
  EXPECT_TRUE(DecodePicture(photo, options));
  EXPECT_EQ(budget.Held(), 0);
  EXPECT_GT(budget.PeakHeld(), 0);
  for (const QByteArray& bytes : {cut, unreadable}) {
    (void)DecodePicture(bytes, options);  // whether it fails or is marked, its hold must end
    EXPECT_EQ(budget.Held(), 0);
  }
  EXPECT_FALSE(DecodeThumbnail(QByteArray("not a picture"), {100, 100}, &budget));
  EXPECT_TRUE(DecodeThumbnail(photo, {100, 100}, &budget));
  EXPECT_EQ(budget.Held(), 0);
  // From a file, the memory is held before the bytes are read, and given back as well.
  ScratchFolder folder;
  EXPECT_TRUE(LoadThumbnailFile(folder.Put("whole.jpg", photo), {100, 100}, &budget));
  (void)LoadThumbnailFile(folder.Put("cut.jpg", cut), {100, 100}, &budget);  // its hold must end
  EXPECT_FALSE(LoadThumbnailFile(folder.Put("unreadable.jpg", unreadable), {100, 100}, &budget));
  EXPECT_FALSE(LoadThumbnailFile(folder.File("missing.jpg"), {100, 100}, &budget));
  EXPECT_EQ(budget.Held(), 0);
  EXPECT_EQ(budget.PeakRunning(), 1);
}

TEST(DecodeBudget, TheBudgetIsAQuarterOfTheMachinesMemoryAndAtMostOneAndAnEighthGiB) {
  const struct {
    std::int64_t physical, budget;
  } cases[] = {{23 * kGiB, 1152 * kMiB}, {4 * kGiB, kGiB}, {2 * kGiB, 512 * kMiB}, {0, 1152 * kMiB}};
  for (const auto& c : cases) EXPECT_EQ(DecodeBudgetFor(c.physical), c.budget) << c.physical;
  EXPECT_LE(DecodeBudget().Limit(), 1152 * kMiB);
  EXPECT_GT(DecodeBudget().Limit(), 0);
}

TEST(DecodeBudget, AProgressiveJpegCostsItsCoefficientsAtAnyScaleABaselineOneOnlyItsRows) {
  const QByteArray progressive = PlainJpeg(4000, 3000, qRgb(90, 120, 200), true);
  const QByteArray baseline = PlainJpeg(4000, 3000, qRgb(90, 120, 200), false);
  const Result<PictureInfo> info = ReadPictureInfo(progressive);
  ASSERT_TRUE(info);
  const std::int64_t rows_at_eighth = 500 * 375 * 4;
  const std::int64_t coefficients = ReadJpegDecodeLayout(progressive).coefficient_bytes;
  EXPECT_GT(coefficients, 4000 * 3000);  // 4:2:0: 1.5 blocks of 128 bytes for each 64 pixels
  EXPECT_EQ(EstimateDecodeBytes(progressive, progressive.size(), *info, 8, false),
            progressive.size() + rows_at_eighth + coefficients);
  EXPECT_EQ(EstimateDecodeBytes(baseline, baseline.size(), *info, 8, false),
            baseline.size() + rows_at_eighth);
  // The turned copy comes beside the rows.
  EXPECT_EQ(EstimateDecodeBytes(baseline, baseline.size(), *info, 8, true),
            baseline.size() + 2 * rows_at_eighth);
  PictureInfo png = *info;
  png.file_type = kFileTypePng;
  png.has_alpha = true;
  EXPECT_EQ(EstimateDecodeBytes(QByteArray(), 10, png, 8, false), 10 + 4000LL * 3000 * (4 + 4 + 1));
}

TEST(DecodeBudget, AWaitGivesUpWhenItsStopIsCalledAndOnlyItsOwn) {
  DecodeBudget budget(100);
  DecodeBudget::Hold full = budget.Take(100);
  DecodeStop stop, other;
  auto waiting = std::async(std::launch::async, [&] { return budget.Take(50, &stop).has_value(); });
  auto others = std::async(std::launch::async, [&] { return budget.Take(50, &other).has_value(); });
  while (budget.Waiting() < 2) std::this_thread::yield();
  budget.CallOff(stop);
  ASSERT_EQ(waiting.wait_for(kLongEnough), std::future_status::ready);
  EXPECT_FALSE(waiting.get());
  EXPECT_EQ(others.wait_for(kWatched), std::future_status::timeout);  // its own stop was not called
  EXPECT_EQ(budget.Begun(), 1);
  // A wait that comes after the call gives up at once, even with room.
  EXPECT_FALSE(budget.Take(0, &stop));
  full = DecodeBudget::Hold();
  EXPECT_TRUE(others.get());
  EXPECT_EQ(budget.Begun(), 2);
  EXPECT_EQ(budget.Held(), 0);
}

TEST(DecodeBudget, APictureOfAnotherTypeCostsWhatItsDecoderHolds) {
  // Bytes a pixel: the picture its decoder fills at 8 bits a channel, whatever the file's depth, and
  // where it may have transparency, the colour and alpha planes it is split into; beside them what the
  // decoder holds itself (its rows or its strips).
  const struct {
    QImage::Format format;
    const char* type;
    int bytes_per_pixel;
  } cases[] = {
      {QImage::Format_RGB32, "png", 4},       {QImage::Format_ARGB32, "png", 4 + 4 + 1},
      {QImage::Format_RGBX64, "png", 4},      {QImage::Format_RGBA64, "png", 4 + 4 + 1},
      {QImage::Format_Grayscale16, "png", 4}, {QImage::Format_Grayscale8, "png", 4},
      {QImage::Format_RGBX64, "tiff", 4},     {QImage::Format_RGBA64, "tiff", 4 + 4 + 1},
      {QImage::Format_RGB32, "bmp", 4},
  };
  QImage scene(64, 48, QImage::Format_RGB32);
  scene.fill(qRgb(30, 60, 90));
  for (const auto& c : cases) {
    const QByteArray bytes = Encoded(scene.convertToFormat(c.format), c.type);
    const Result<PictureInfo> info = ReadPictureInfo(bytes);
    ASSERT_TRUE(info) << c.type << " " << c.format;
    const std::unique_ptr<PhotoDecoder> decoder = OpenPhotoDecoder(bytes, info->file_type);
    ASSERT_TRUE(decoder && decoder->HeaderReport() == DecodeReport::kWhole) << c.type;
    const std::int64_t working = decoder->Header().working_bytes;
    EXPECT_GE(working, 0);
    EXPECT_LE(working, 64 * 48 * 8) << c.type << " " << c.format;  // a strip or two rows at most
    EXPECT_EQ(EstimateDecodeBytes(bytes, bytes.size(), *info, 1, false),
              bytes.size() + 64 * 48 * c.bytes_per_pixel + working)
        << c.type << " " << c.format;
  }
}

// A decode can hand its share on to its caller, who works on the picture within it (a thumbnail shrunk
// from it) and gives it back when done; from bytes and from a file, whose share is taken before it is read.
TEST(DecodeBudget, ADecodesShareCanBeKeptByItsCallerUntilItIsDoneWithThePicture) {
  QImage noisy(1200, 900, QImage::Format_ARGB32);
  for (int y = 0; y < noisy.height(); ++y)
    for (int x = 0; x < noisy.width(); ++x)
      noisy.setPixel(x, y, qRgba((x * 7919 + y * 104729) % 256, (x * y) % 256, (x ^ y) % 256, 128 + x % 128));
  ScratchFolder folder;
  const QByteArray png = Encoded(noisy, "png");
  const QString path = folder.Put(QStringLiteral("a.png"), png);
  const std::int64_t least = png.size() + std::int64_t(noisy.width()) * noisy.height() * 4;
  for (const bool from_file : {false, true}) {
    SCOPED_TRACE(from_file ? "from its file" : "from its bytes");
    DecodeBudget budget(kGiB);
    DecodeBudget::Hold share;
    DecodeOptions options;
    options.budget = &budget;
    options.keep_share = &share;
    ASSERT_TRUE(from_file ? LoadPictureFile(path, options) : DecodePicture(png, options));
    EXPECT_GE(budget.Held(), least);
    share = DecodeBudget::Hold();
    EXPECT_EQ(budget.Held(), 0);
  }
  DecodeBudget budget(kGiB);
  ASSERT_TRUE(LoadThumbnailFile(path, {100, 100}, &budget));
  EXPECT_EQ(budget.Held(), 0);
}

TEST(DecodeBudget, TheCheckOfAFailedDecodeHoldsItsShareAndGivesUpWhenCalledOff) {
  const QByteArray photo = ProgressiveScene({640, 480});
  const QByteArray cut = photo.left(photo.size() * 85 / 100);  // its end marker gone with the rest
  const std::int64_t coefficients = ReadJpegDecodeLayout(photo).coefficient_bytes;
  ASSERT_GT(coefficients, 0);
  {
    DecodeBudget budget(kGiB);
    EXPECT_EQ(ProblemOfFailedDecode(cut, &budget), PictureProblem::kCutShort);
    EXPECT_EQ(budget.Begun(), 1);  // the one decode at the smallest scale, with every coefficient
    EXPECT_GE(budget.PeakHeld(), coefficients);
    EXPECT_EQ(budget.Held(), 0);
  }
  {
    DecodeBudget budget(kGiB);
    DecodeStop stop;
    budget.CallOff(stop);
    (void)ProblemOfFailedDecode(cut, &budget, &stop);  // called off: what it answers is dropped
    EXPECT_EQ(budget.Begun(), 0);
  }
  ScratchFolder folder;
  DecodeBudget budget(kGiB);
  EXPECT_EQ(CheckPictureFile(folder.Put("cut.jpg", cut), &budget), PictureProblem::kCutShort);
  EXPECT_EQ(budget.Begun(), 1);
  EXPECT_GE(budget.PeakHeld(), coefficients);
}

TEST(DecodeBudget, ADecodeBegunEndsBetweenItsRowsOnceItsStopIsCalled) {
  // The stop called once the rows are asked for (its scans read), and before any scan is read.
  struct Watched {
    std::atomic<bool> stop{false};
    bool stop_when_rows_come = false;
    int rows_asked = 0;
    std::vector<std::uint8_t> rows;
  };
  const auto allocate = [](void* context, int width, int height, std::ptrdiff_t* stride) -> std::uint8_t* {
    auto* watched = static_cast<Watched*>(context);
    ++watched->rows_asked;
    if (watched->stop_when_rows_come) watched->stop = true;
    *stride = std::ptrdiff_t(width) * 4;
    watched->rows.assign(std::size_t(*stride) * std::size_t(height), 0);
    return watched->rows.data();
  };
  QImage scene(320, 240, QImage::Format_RGB32);
  scene.fill(qRgb(30, 60, 90));
  for (const QByteArray& photo : {ProgressiveScene({320, 240}), Encoded(scene, "jpeg")}) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(photo.constData());
    for (const bool when_rows_come : {true, false}) {
      Watched watched;
      watched.stop_when_rows_come = when_rows_come;
      watched.stop = !when_rows_come;
      EXPECT_EQ(DecodeJpegRows(data, std::size_t(photo.size()), 1, false, kMaxPicturePixels, allocate,
                               &watched, nullptr, &watched.stop),
                JpegDecodeStatus::kStopped)
          << when_rows_come;
    }
    Watched unstopped;
    EXPECT_EQ(DecodeJpegRows(data, std::size_t(photo.size()), 1, false, kMaxPicturePixels, allocate,
                             &unstopped, nullptr, &unstopped.stop),
              JpegDecodeStatus::kOk);
  }
  // Through the picture decoder, with no budget to wait for, and within one: a called stop fails the
  // decode of every type rather than letting it run to its end.
  DecodeStop stop;
  stop.Call();
  DecodeOptions options;
  options.stop = &stop;
  for (const QByteArray& photo : {ProgressiveScene({320, 240}), Encoded(scene, "png")}) {
    ASSERT_TRUE(DecodePicture(photo));
    const Result<DecodedPicture> stopped = DecodePicture(photo, options);
    ASSERT_FALSE(stopped);
    EXPECT_TRUE(stopped.error().contains(QStringLiteral("stopped"))) << stopped.error();
  }
}

TEST(DecodeBudget, AShareIsHeldBeforeItsFileIsReadEvenWhereItsHeaderLiesFarIn) {
  // A JPEG whose frame comes after a colour profile of 420 KB, and a TIFF whose directory comes last:
  // the first 256 KiB of either tell nothing of its size.
  QImage scene(640, 480, QImage::Format_RGB32);
  scene.fill(qRgb(30, 60, 90));
  const QByteArray jpeg = Encoded(scene, "jpeg");
  QByteArray profile_jpeg = jpeg.left(2);
  for (int k = 0; k < 7; ++k) {
    const QByteArray block = QByteArray("ICC_PROFILE") + '\0' + QByteArray(60000, '\x11');
    profile_jpeg +=
        QByteArray("\xFF\xE2", 2) + char((block.size() + 2) >> 8) + char((block.size() + 2) & 0xFF) + block;
  }
  profile_jpeg += jpeg.mid(2);
  QImage noisy(640, 480, QImage::Format_RGB32);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      noisy.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 256, (x * y) % 256, (x ^ y) % 256));
  const QByteArray tiff = Encoded(noisy, "tiff");  // Qt's writer puts its directory last
  ASSERT_GT(tiff.size(), 256 * 1024);
  ScratchFolder folder;
  for (const QString& path : {folder.Put(QStringLiteral("profile.jpg"), profile_jpeg),
                              folder.Put(QStringLiteral("last.tif"), tiff)}) {
    SCOPED_TRACE(path.toStdString());
    DecodeBudget budget(kGiB);
    DecodeOptions options;
    options.budget = &budget;
    DecodeBudget::Hold held;
    bool holding = false;
    const Result<QByteArray> bytes = ReadPictureFileHolding(path, options, held, holding);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(holding);
    EXPECT_EQ(budget.Begun(), 1);
    EXPECT_GE(budget.Held(), bytes->size() + 640 * 480 * 4);  // the file's bytes and the picture
    const Result<PictureInfo> info = ReadPictureFileInfo(path);
    ASSERT_TRUE(info);
    EXPECT_EQ(QSize(info->width, info->height), QSize(640, 480));
  }
}
