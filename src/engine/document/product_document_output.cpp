// The output members shared by the book products: the print blocks of the pages, the upload package
// in its spread layout, and the order summary posted to the shop's cart.
#include "engine/core/language_texts.h"
#include "engine/document/product_document.h"

#include "engine/core/file_md5.h"
#include "engine/core/numbers.h"
#include "engine/core/path_texts.h"
#include "engine/core/utf8_text.h"
#include "engine/document/spread_halves.h"
#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_info.h"
#include "engine/layers/layer_photos.h"
#include "engine/layers/photo_corrections.h"
#include "imaging/imaging_ops.h"
#include "imaging/jpeg_codec.h"
#include "imaging/layer_stream.h"
#include "imaging/page_surface.h"
#include "imaging/picture_file.h"
#include "imaging/print_page.h"
#include "imaging/steps_in_order.h"
#include "platform/block_container.h"
#include "platform/paths.h"
#include "platform/safe_file.h"

#include <QFileInfo>
#include <QUrl>

#include <atomic>
#include <cmath>
#include <memory>
#include <optional>

using namespace ModuleLayer;

namespace {

constexpr int kPrintJpegQuality = 90;      // the print blocks' layer pictures
constexpr int kPackageQualityFactor = 20;  // thumbnails and the preview of the package
constexpr double kThumbnailPhase = 20;     // the bar's share of the head and the thumbnails
constexpr double kPrintPhase = 80;
constexpr int kPreviewWideWidth = 200;  // a preview at least twice as wide as high
constexpr int kPreviewHeight = 100;
constexpr int kPreviewWhiteBorder = 3;
constexpr int kPreviewGreyBorder = 1;
constexpr int kCoverFront = 0;
constexpr int kCoverBack = 1;
constexpr int kCoverSquare = 2;
constexpr int kNoteBookSpread = 0;  // the note book's views: the spread at its own size
constexpr int kNoteBookFitted = 1;  // and fitted into 140 x 140
constexpr int kSpreadPreviewEntry = 2;
constexpr int kDigestLength = 32;
constexpr char kCartWithMachineId[] = "/cartd.aspx?id=";
constexpr char kAddToCart[] = "/Upload_ASHX/AddProToCart2.ashx?sf=1";
constexpr char kUploadFileFailedWords[] = "無法產生上傳檔案。";
constexpr char kOrderNotSentWords[] = "無法送出訂單資料，請回到預覽再上傳一次。";

// The print size of a layer shown at width x height: the work's print pixels per view pixel, and on
// the photo book's cover its enlargement.
QSize PrintSize(int width, int height, double scale, double enlargement) {
  int w = int(RoundHalfEven(width * scale));
  int h = int(RoundHalfEven(height * scale));
  if (enlargement != 1.0) {
    w = int(RoundHalfEven(w * enlargement));
    h = int(RoundHalfEven(h * enlargement));
  }
  return QSize(w, h);
}

// 32 hexadecimal digits: a digest, not the blanks of a missing file nor "ERROR" of an unreadable one.
bool IsFileDigest(const QString& text) {
  if (text.size() != kDigestLength) return false;
  for (const QChar c : text) {
    if (!c.isDigit() && !(c >= QLatin1Char('a') && c <= QLatin1Char('f')) &&
        !(c >= QLatin1Char('A') && c <= QLatin1Char('F')))
      return false;
  }
  return true;
}

}  // namespace

PrintPage ProductDocument::PrepareUploadPage(const QString& page_file, int index) {
  PrintPage job;
  job.jpeg_quality = kPrintJpegQuality;
  const auto failed = [&job](const QString& error) {
    job.failure = error;
    return std::move(job);
  };
  if (!QFileInfo(ResolvePath(page_file)).isFile()) return failed(Text(Texts::kPageFileUnreadable));
  const AppState& state = State();
  QByteArray layers;
  if (!ReadBLOBPage(page_file, QStringLiteral("LYR"), layers))
    return failed(Text(Texts::kPageFileUnreadable));
  PageSurface& page = job.page;
  if (!ReadLayerStream(layers, page)) return failed(Text(Texts::kPageFileUnreadable));
  if (const QString error = CheckPageByImageEN(index, page); !error.isEmpty()) return failed(error);
  layers.clear();

  const double enlargement = Constants().enlarge_cover_print && index == 0 ? kCoverPrintEnlargement : 1.0;
  for (int n = GetLayerCount(page); n >= 1; --n) {
    const LayerObjectIndexes objects = *GetLayerObjectIndexes(n);
    const LayerInfo info = XmlToLayerInfo(page.Text(objects.picture));
    const QString name = GetSourceValueOfKind(info.picture_source, SourceKind::File);
    if (name.isEmpty()) continue;
    const bool photo = info.kind == kLayerPhoto;
    const bool text = info.kind == kLayerText || info.kind == kLayerTitleText;
    if (!photo && !text) continue;
    const QString stored = WorkPhotoPath(state, info.picture_source);
    const QString path = stored.isEmpty() ? QString() : ResolvePath(stored);
    if (path.isEmpty() || !QFileInfo(path).isFile()) return failed(Text(Texts::kPhotoFileMissing));
    PrintPicture wanted;
    wanted.picture_object = objects.picture;
    wanted.mask_object = objects.mask;
    wanted.path = path;
    if (text) {
      wanted.text = true;
      wanted.failure = Text(Texts::kTextPictureUnloadable);
      job.pictures.push_back(std::move(wanted));
      continue;
    }
    // A photo of an unknown type, or whose content is of another type than its name says, is named
    // in the page's problem, so that the check list shows why the package failed.
    const int type = GetImageFileType(path);
    const Result<PictureInfo> header =
        type == kFileTypeUnknown ? Result<PictureInfo>(Fail(QString())) : ReadPictureFileInfo(path);
    if (!header || header->file_type != type)
      return failed(Text(Texts::kPhotoUnloadable) + QLatin1Char(' ') + name);
    const QSize print =
        PrintSize(page.Width(objects.picture), page.Height(objects.picture), state.PreviewScale, enlargement);
    const bool turned = OrientationSwapsSize(header->orientation);
    const QSize upright =
        turned ? QSize(header->height, header->width) : QSize(header->width, header->height);
    // The target has the photo's orientation: a square photo counts as landscape.
    const bool photo_wide = upright.width() >= upright.height();
    const bool print_wide = print.width() >= print.height();
    const QSize target = photo_wide == print_wide ? print : print.transposed();
    DecodeOptions options;
    options.expected_type = type;
    options.min_size = target;  // decoded at the smallest scale that still covers the target
    wanted.options = options;
    wanted.target = target;
    wanted.corrections = ModuleLayer::CorrectionsOf(info);
    wanted.mirror = info.mirror_left_right == kYes;
    wanted.flip = info.flip_top_bottom == kYes;
    wanted.angle = info.angle;
    wanted.turned_target = print;
    wanted.failure = Text(Texts::kPhotoUnloadable);
    job.pictures.push_back(std::move(wanted));
  }
  return job;
}

bool ProductDocument::RenderUploadPage(SafeFileWriter& package, const QString& page_file, int index,
                                       QString& error) {
  const Result<void> appended = AppendUploadPage(package, page_file, index);
  if (!appended) error = appended.error();
  return appended.has_value();
}

Result<void> ProductDocument::AppendUploadPage(SafeFileWriter& package, const QString& page_file, int index) {
  PrintPage job = PrepareUploadPage(page_file, index);
  const std::atomic<bool> never_stopped{false};
  const Result<QByteArray> block = ComposePrintPage(job, never_stopped);
  if (!block) return Fail(block.error());
  WriteBlock(package, *block);
  return Ok();
}

bool ProductDocument::RenderUploadPages(SafeFileWriter& package) {
  const int n = PagesCount();
  // The pages compose on all cores; they are read, written into the package and counted on the bar
  // here, one after another in page order.
  std::vector<std::optional<Result<QByteArray>>> blocks(static_cast<std::size_t>(n));
  InOrderSteps steps;
  steps.between = [this] {
    Host().ProcessEvents();
    return !State().CancelLoading;
  };
  steps.prepare = [this, &blocks](int i) -> StepWork {
    auto job =
        std::make_shared<PrintPage>(PrepareUploadPage(WorkPath(pages_[std::size_t(i)].PagesFilename), i));
    std::optional<Result<QByteArray>>& block = blocks[std::size_t(i)];
    return [job, &block, budget = &State().DecodeMemory](const std::atomic<bool>& stopping) {
      block = ComposePrintPage(*job, stopping, budget);
    };
  };
  steps.finish = [this, &blocks, &package, n](int i) {
    const Result<QByteArray> block = std::move(*blocks[std::size_t(i)]);
    blocks[std::size_t(i)].reset();
    if (!block) {
      pages_[std::size_t(i)].PagesResult = block.error();
      return false;
    }
    WriteBlock(package, *block);
    // The sheets' bar keeps its fraction; the books' is taken down to whole numbers.
    double bar = double(i + 1) / n * kPrintPhase + kThumbnailPhase;
    if (PackageLayout() != UploadLayout::Sheets) bar = std::floor(bar);
    Host().SetProgress(bar);
    Host().SetStatus(Host().StatusTag() + QString::number(RoundHalfEven(bar)) + QLatin1Char('%'));
    return true;
  };
  return RunStepsInOrder(n, steps);
}

QString ProductDocument::CreateUploadFile(const QString& fname) { return WriteUploadPackage(fname).error(); }

Result<void> ProductDocument::WriteUploadPackage(const QString& fname) {
  Services().windows.SetBusyPointer(true);
  struct PointerBack {
    DocumentWindows& windows;
    ~PointerBack() { windows.SetBusyPointer(false); }
  } pointer_back{Services().windows};
  // Every failure starts with text 153; without the language file the built-in words stand in, so
  // that no failure can read as the empty text of success.
  QString failed = Text(Texts::kUploadFileFailed);
  if (failed.isEmpty()) failed = QString::fromUtf8(kUploadFileFailedWords);
  if (PagesCount() < 1) return Fail(failed);
  // The package lies in the work folder, and only there once links are resolved.
  const Result<QString> inside = RealPathInFolder(State().CurrentWorkFolder, fname);
  if (!inside) return Fail(failed + QLatin1Char(' ') + inside.error());
  const QString& path = *inside;
  // A package of an earlier order goes first; a failed build leaves none behind.
  SkipFailedStep(RemoveFileInFolder(State().CurrentWorkFolder, path), "removing the older upload package");
  CreateFolderTree(GetParentFolder(path));
  SafeFileWriter package(path);
  package.Write(ClassSign().toLatin1());
  const Result<QString> description = WorkDescription();
  if (!description) return Fail(failed + QLatin1Char(' ') + description.error());
  WriteBlock(package, StringToUtf8(*description));
  const QString cover_file = WorkPath(pages_[0].PagesFilename);
  const bool spreads = PackageLayout() == UploadLayout::Spreads;
  // A package without its cover could not be ordered: the cart reads it. A picture that comes back
  // without bytes is as much a failure as one that cannot be made.
  const auto picture_failed = [&failed](const Result<QByteArray>& picture) -> Result<void> {
    if (!picture) return Fail(failed + QLatin1Char(' ') + picture.error());
    if (picture->isEmpty()) return Fail(failed + QStringLiteral(" a picture of the package came out empty"));
    return Ok();
  };
  const Result<QByteArray> drawn_cover = PackageCover(cover_file);
  if (Result<void> bad = picture_failed(drawn_cover); !bad) return bad;
  const QByteArray& cover = *drawn_cover;
  WriteBlock(package, cover);

  // The preview: the page picture of entry 2 (the note book's first spread), framed in white and grey;
  // the cover when it cannot be read.
  const int preview_entry = spreads ? kSpreadPreviewEntry : 0;
  QByteArray preview = cover;
  QByteArray thumb;
  if (PagesCount() > preview_entry && ReadBLOBPage(WorkPath(pages_[std::size_t(preview_entry)].PagesFilename),
                                                   QStringLiteral("THUMB"), thumb)) {
    const Result<QImage> picture = DecodeJpeg(thumb);
    if (picture && picture->height() > 0) {
      const bool wide = double(picture->width()) / picture->height() >= 2;
      QImage small = wide ? ResizePicture(*picture, kPreviewWideWidth, 0, kFilterPreview)
                          : ResizePicture(*picture, 0, kPreviewHeight, kFilterPreview);
      QImage framed =
          BlankPicture(small.width() + 2 * kPreviewWhiteBorder, small.height() + 2 * kPreviewWhiteBorder);
      CopyInto(framed, small, kPreviewWhiteBorder, kPreviewWhiteBorder);
      QImage outer = BlankPicture(framed.width() + 2 * kPreviewGreyBorder,
                                  framed.height() + 2 * kPreviewGreyBorder, QColor(128, 128, 128));
      CopyInto(outer, framed, kPreviewGreyBorder, kPreviewGreyBorder);
      const Result<QByteArray> encoded = EncodeJpeg(outer, JpegForQualityFactor(kPackageQualityFactor));
      if (encoded) preview = *encoded;
    }
  }
  WriteBlock(package, preview);

  const int n = PagesCount();
  package.Write(Int32Bytes(n));
  for (int i = 0; i < n; ++i) {
    Host().ProcessEvents();
    const QString page_file = WorkPath(pages_[std::size_t(i)].PagesFilename);
    if (!spreads) {
      // One picture per entry: the note book's spread as it stands, with its binding, or the sheet.
      const Result<QByteArray> entry = PackageEntryPicture(page_file, i);
      if (Result<void> bad = picture_failed(entry); !bad) return bad;
      WriteBlock(package, *entry);
      // The bar is not floored here; its caption rounds it. A cancel is seen once the print blocks
      // begin.
      const double bar = double(i + 1) / n * kThumbnailPhase;
      Host().SetProgress(bar);
      Host().SetStatus(Host().StatusTag() + QString::number(RoundHalfEven(bar)) + QLatin1Char('%'));
      continue;
    }
    if (i == 0) {
      for (const int view : {kCoverBack, kCoverFront}) {
        const Result<QByteArray> face = CoverMockup(cover_file, view, false, kPackageQualityFactor);
        if (!face) return Fail(failed + QLatin1Char(' ') + face.error());
        WriteBlock(package, *face);
      }
    } else {
      QByteArray page_thumb;
      if (!ReadBLOBPage(page_file, QStringLiteral("THUMB"), page_thumb))
        return Fail(failed + QLatin1Char(' ') + Text(Texts::kPageFileUnreadable));
      const Result<QImage> picture = DecodeJpeg(page_thumb);
      if (!picture) return Fail(failed + QLatin1Char(' ') + picture.error());
      const SpreadHalves halves = SplitSpread(picture->size());
      for (const QRect& rect : {halves.left, halves.right}) {
        const Result<QByteArray> encoded =
            EncodeJpeg(CropPicture(*picture, rect), JpegForQualityFactor(kPackageQualityFactor));
        if (!encoded) return Fail(failed + QLatin1Char(' ') + encoded.error());
        WriteBlock(package, *encoded);
      }
    }
    const double bar = std::floor(double(i + 1) / n * kThumbnailPhase);
    Host().SetProgress(bar);
    Host().SetStatus(Host().StatusTag() + QString::number(RoundHalfEven(bar)) + QLatin1Char('%'));
    if (State().CancelLoading) return Fail(failed);
  }
  if (!RenderUploadPages(package)) return Fail(failed);
  if (const Result<void> written = package.Commit(); !written)
    return Fail(failed + QLatin1Char(' ') + written.error());
  return Ok();
}

Result<QByteArray> ProductDocument::PackageCover(const QString& cover_file) {
  const bool spreads = PackageLayout() == UploadLayout::Spreads;
  return CoverMockup(cover_file, spreads ? kCoverSquare : kNoteBookFitted, false, kPackageQualityFactor);
}

Result<QByteArray> ProductDocument::PackageEntryPicture(const QString& page_file, int) {
  return CoverMockup(page_file, kNoteBookSpread, false, kPackageQualityFactor);
}

QString ProductDocument::CartAddress() const {
  const AppState& state = State();
  const QString base = state.Build.OrderPageAddress.endsWith(QLatin1Char('/'))
                           ? state.Build.OrderPageAddress.chopped(1)
                           : state.Build.OrderPageAddress;
  switch (Constants().cart_address) {
    case CartKind::WithMachineId:
      return base + QLatin1String(kCartWithMachineId) +
             QString::fromLatin1(QUrl::toPercentEncoding(state.MachineHddID));
    case CartKind::AddToCart:
    case CartKind::OwnForm:
      break;
  }
  return base + QLatin1String(kAddToCart);
}

void ProductDocument::ShowOrderInfo(const QString& filepath) {
  DocumentWindows& windows = Services().windows;
  windows.SetBusyPointer(true);
  const AppState& state = State();
  const QString package = ResolvePath(filepath);
  // The upload has started by now: a summary that cannot be made is said, never skipped in silence,
  // and never posted with a digest that is not the package's.
  const auto not_sent = [&]() {
    windows.SetBusyPointer(false);
    QString text = Text(Texts::kOrderNotSent);
    if (text.isEmpty()) text = QString::fromUtf8(kOrderNotSentWords);
    Host().ShowMessage(text, Text(Texts::kMessageTitle), MessageIcon::Warning);
  };
  const Result<QString> digest = GetFileMd5(state.AppFolder, package);
  if (!digest || !IsFileDigest(*digest)) return not_sent();
  QByteArray description, cover;
  if (!ReadBLOBUploadFile(filepath, QStringLiteral("XML"), description) ||
      !ReadBLOBUploadFile(filepath, QStringLiteral("THUMB"), cover)) {
    return not_sent();
  }
  QByteArray body = ClassSign().toLatin1();
  body += Int32Bytes(kDigestLength);
  body += digest->toLatin1();
  body += Int32Bytes(std::int32_t(description.size()));
  body += description;
  body += Int32Bytes(std::int32_t(cover.size()));
  body += cover;
  windows.ShowOrderPage(CartAddress(), body);
  windows.SetBusyPointer(false);
}
