// The upload file of a print order, which the shop's uploader sends: the order XML first, then the
// thumbnail, the item count and one record per item that the order sends (Count 0 included, so that
// record i belongs to the Photo element whose Photoindex is i); a photo that the list found unreadable
// is not sent.
#include "engine/variants/print/class_photo_print.h"

#include "engine/core/app_state.h"
#include "engine/core/language_texts.h"
#include "engine/core/path_texts.h"
#include "engine/core/utf8_text.h"
#include "engine/document/photo_problems.h"
#include "engine/variants/print/print_picture.h"
#include "imaging/picture_problem.h"
#include "platform/block_container.h"
#include "platform/paths.h"
#include "platform/safe_file.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <cmath>

using namespace ModulePhotoPrint;

namespace {

constexpr int kShopQualityFactor = 10;  // everything sent to the shop
constexpr int kThumbKindBoxed = 1;
constexpr char kMissingPhotoWords[] = "文件不存在:";
constexpr char kUnreadablePhotoWords[] = "無法讀取這張照片:";
constexpr char kBadPrintSizeWords[] = "這張相片的沖印尺寸無效:";
constexpr char kUploadFileFailedWords[] = "無法產生上傳檔案。";
constexpr char kOrderOfNothingWords[] = "這份衝印訂單沒有要衝印的照片：每張照片的數量都是 0。";
constexpr char kLineEnd[] = "\r\n";

}  // namespace

Result<void> ClassPhotoPrint::WriteUploadPackage(const QString& fname) {
  DocumentBusyPointer busy(Services().windows);
  AppState& state = State();
  TaskHost& host = Host();
  const QString failed = TextOr(Texts::kUploadFileFailed, kUploadFileFailedWords);
  // The file is named by the work's name: only a plain file name stays inside the work's folder.
  if (!IsPlainFileName(GetFileNameOfPath(fname)) || !IsPlainFileName(name))
    return Fail(failed + QStringLiteral(" the work's name is no plain file name"));
  const std::vector<int> ordered = picture_list_.OrderedItems();
  const int n = int(ordered.size());
  if (n < 1) return Fail(failed + QStringLiteral(" the order holds no photo"));
  // Photos that are all of count 0 would send the shop every picture with an order of none.
  if (!OrdersAnyPrint(picture_list_)) return Fail(TextOr(Texts::kPrintOrderOfNothing, kOrderOfNothingWords));
  // The file lies in the work folder, and only there once links are resolved.
  const Result<QString> inside = RealPathInFolder(state.CurrentWorkFolder, fname);
  if (!inside) return Fail(failed + QLatin1Char(' ') + inside.error());
  const QString& path = *inside;
  if (const Result<void> removed = RemoveFileInFolder(state.CurrentWorkFolder, path); !removed)
    return Fail(failed + QStringLiteral(" the older upload file cannot be removed: ") + removed.error());
  CreateFolderTree(GetParentFolder(path));
  // The package is written beside its place and renamed there only when it is complete: a cancel or a
  // failure leaves no file that the uploader could take.
  SafeFileWriter package(path);
  package.Write(ClassSign().toLatin1());
  const Result<QString> order = OrderXml(QString());
  if (!order) return Fail(failed + QLatin1Char(' ') + order.error());
  WriteBlock(package, StringToUtf8(*order));
  const Result<QByteArray> thumbnail =
      CoverMockup(picture_list_.Item(ordered.front()).photo, kThumbKindBoxed, false, kShopQualityFactor);
  if (!thumbnail) return Fail(failed + QLatin1Char(' ') + thumbnail.error());
  WriteBlock(package, *thumbnail);
  package.Write(Int32Bytes(n));

  QString errors;
  const QString tag = host.StatusTag();
  for (int i = 0; i < n; ++i) {
    host.ProcessEvents();
    // The list may have changed while events ran; the item is read afresh each time.
    if (picture_list_.OrderedItems() != ordered)
      return Fail(failed + QStringLiteral(" the print list changed during the upload"));
    const PrintItem item = picture_list_.Item(ordered[std::size_t(i)]);
    // A copy that links lead out of the work is not the work's: it is missing, and nothing of it is sent.
    const QString real = PathToReadFrom(state.CurrentWorkFolder, item.photo).value_or(QString());
    const PrintPhotoInfo info = ParsePrintInfo(item.info);
    // The customer reads the name the photo was brought in under, never the work's copy.
    const QString photo_name = CustomerPhotoName(item.photo);
    if (!QFileInfo(real).isFile()) {
      errors += TextOr(Texts::kPrintPhotoMissing, kMissingPhotoWords) + photo_name + QLatin1String(kLineEnd);
    } else if (!IsPrintSize(info.Size)) {
      errors += TextOr(Texts::kPrintSizeInvalid, kBadPrintSizeWords) + photo_name + QLatin1String(kLineEnd);
    } else {
      Result<ProcessedPrint> processed =
          ProcessPrintPhoto(item.photo, item.info, kShopQualityFactor, resolution);
      if (!processed) {
        qWarning().noquote() << "print picture not made:" << processed.error();
        PictureProblem problem = CheckPictureFile(real);
        if (problem == PictureProblem::kNone) problem = PictureProblem::kNotAPicture;
        errors += TextOr(Texts::kPrintPhotoCannotBeRead, kUnreadablePhotoWords) +
                  LeftOutPhotoLine(state, LeftOutPhoto{item.photo, problem}) + QLatin1String(kLineEnd);
      } else {
        WriteBlock(package, item.info.toUtf8());
        WriteBlock(package, processed->print);
        WriteBlock(package, processed->small);
      }
    }
    const int percent = int(std::floor(double(i + 1) / double(n) * 100.0));
    host.SetProgress(percent);
    host.SetStatus(tag + QString::number(percent) + QLatin1Char('%'));
    if (state.CancelLoading) return Fail(QStringLiteral("the upload was cancelled"));
  }
  if (!errors.isEmpty()) return Fail(errors);
  if (Result<void> written = package.Commit(); !written)
    return Fail(failed + QLatin1Char(' ') + written.error());
  return Ok();
}
