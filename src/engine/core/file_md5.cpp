#include "engine/core/file_md5.h"

#include "digest/veskor.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>

namespace {

using Md5Function = decltype(&md5ctl_filename);

constexpr char kVeskorFile[] = "libVeskor.so";
constexpr char kMd5Entry[] = "md5ctl_filename";

}  // namespace

QString MissingFileMd5() { return QString(kFileMd5Length, QLatin1Char(' ')); }

Result<QString> GetFileMd5(const QString& app_folder, const QString& path, HiddenFiles hidden) {
  const QFileInfo file(path);
  if (path.isEmpty() || !file.isFile() || (hidden == HiddenFiles::Skip && file.isHidden())) {
    return MissingFileMd5();
  }
  // The library stays loaded once loaded (QLibrary does not unload it when it goes), so later calls
  // only look the function up again.
  QLibrary veskor(app_folder + QLatin1Char('/') + QLatin1String(kVeskorFile));
  const auto md5 = reinterpret_cast<Md5Function>(veskor.resolve(kMd5Entry));
  if (md5 == nullptr) {
    return Fail(QStringLiteral("cannot use the digest library: %1").arg(veskor.errorString()));
  }

  char answer[VESKOR_MD5_RETURN_SIZE] = {};
  md5(QFile::encodeName(path).constData(), answer);
  const qsizetype length = static_cast<qsizetype>(qstrnlen(answer, sizeof answer - 1));
  return QString::fromLatin1(answer, length).leftJustified(kFileMd5Length, QLatin1Char(' '), true);
}
