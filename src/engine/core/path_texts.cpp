/*
 * Takes stored path texts apart, makes and measures files and folders, and words byte sizes and
 * special folders. The splitting routines build on one another: TrimTrailingBackslash drops a
 * closing separator, LastSeparator finds the cut, and the base name and extension come from the
 * last part so found. They work on the text alone; the routines that touch the disk pass the path
 * through ResolvePath first.
 */
#include "engine/core/path_texts.h"

#include "engine/core/numbers.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

namespace {

constexpr std::int32_t kKilobyte = 1024;
constexpr std::int32_t kMegabyte = 1024 * 1024;

// Special-folder numbers that the folder browser's root list uses and that have a place here.
constexpr std::int32_t kSpecialFolderDesktop = 0;
constexpr std::int32_t kSpecialFolderDocuments = 5;
constexpr std::int32_t kSpecialFolderMusic = 13;
constexpr std::int32_t kSpecialFolderVideos = 14;
constexpr std::int32_t kSpecialFolderDesktopFolder = 16;
constexpr std::int32_t kSpecialFolderFonts = 20;
constexpr std::int32_t kSpecialFolderPictures = 39;

// The positions of the folder browser's root list below this give the desktop; those from the
// second bound on skip four numbers that have no entry in the list.
constexpr std::int16_t kFirstMappedPosition = 2;
constexpr std::int16_t kFirstShiftedPosition = 12;
constexpr std::int32_t kShiftedPositionOffset = 4;

bool IsSeparator(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }

// The -1 for a path without separators is relied on: callers add 1, so a bare name is cut at 0 and
// gives an empty parent and itself as the last part.
qsizetype LastSeparator(const QString& path) {
  for (qsizetype i = path.size() - 1; i >= 0; --i) {
    if (IsSeparator(path[i])) return i;
  }
  return -1;
}

}  // namespace

QString TrimBlanks(const QString& text) {
  qsizetype first = 0;
  // `last` is one past the end. In a text of blanks only, `first` runs up to it and the slice is
  // empty.
  qsizetype last = text.size();
  while (first < last && text[first] == u' ') ++first;
  while (last > first && text[last - 1] == u' ') --last;
  return text.sliced(first, last - first);
}

QString TrimTrailingBackslash(const QString& path) {
  QString trimmed = TrimBlanks(path);  // a tab or a line break is part of a stored path
  // Returns the untouched path, not the trimmed one, so outer blanks survive when there is no
  // separator to drop. Testing for empty first keeps back() off an empty text.
  if (trimmed.isEmpty() || !IsSeparator(trimmed.back())) return path;
  trimmed.chop(1);
  return trimmed;
}

QString GetParentFolder(const QString& path) {
  const QString trimmed = TrimTrailingBackslash(path);
  // The cut keeps the separator and the second trim removes it: "C:\a\b.jpg" is cut to "C:\a\" and
  // gives "C:\a". For "/a" the cut leaves "/", which gives the empty root.
  return TrimTrailingBackslash(trimmed.left(LastSeparator(trimmed) + 1));
}

QString GetFileNameOfPath(const QString& path) {
  const QString trimmed = TrimTrailingBackslash(path);
  return trimmed.mid(LastSeparator(trimmed) + 1);
}

QString GetFileBaseName(const QString& path) {
  const QString name = GetFileNameOfPath(path);
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // Only the last dot counts: "a.b.jpg" gives "a.b", and ".jpg" gives an empty base name.
  return dot < 0 ? name : name.left(dot);
}

QString GetFileExtension(const QString& path) {
  const QString name = GetFileNameOfPath(path);
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : name.mid(dot + 1);
}

QString StripHashPrefix(const QString& path) {
  const QString base = GetFileBaseName(path);
  // The first "_" decides. In "my_photo" it stands at 2, so the name stays whole; at 32 the text
  // from 33 on is returned, and later underscores stay in it.
  if (base.indexOf(QLatin1Char('_')) != kDigestPrefixLength) return base;
  return base.mid(kDigestPrefixLength + 1);
}

bool CreateFolderTree(const QString& path) {
  const QString folder = TrimTrailingBackslash(path);
  if (folder.isEmpty()) return false;
  // The resolver keeps the folders that exist as they are (a real folder's '\' included) and finds
  // the rest in any letter case; only the parts that match nothing are created, as written.
  const QString real = ResolvePath(folder);
  if (QFileInfo(real).isDir()) return true;
  QDir().mkpath(real);
  // The answer comes from the disk rather than from mkpath, so a plain file standing at that place
  // gives false.
  return QFileInfo(real).isDir();
}

bool IsValidFileName(const QString& name) {
  if (!IsPlainFileName(name)) return false;
  constexpr QStringView kForbidden = u"\\/:*?\"<>|";
  for (QChar c : name) {
    if (kForbidden.contains(c)) return false;
  }
  return true;
}

std::int64_t GetFileLength(const QString& path) {
  const QFileInfo info(ResolvePath(path));
  return info.isFile() ? info.size() : 0;
}

// Goes by the name alone; the file is neither opened nor required to exist.
std::int32_t GetImageFileType(const QString& path) {
  const QString extension = GetFileExtension(path).toUpper();
  if (extension == QLatin1String("TIF") || extension == QLatin1String("TIFF")) return kFileTypeTiff;
  if (extension == QLatin1String("GIF")) return kFileTypeGif;
  if (extension == QLatin1String("JPG") || extension == QLatin1String("JPEG")) return kFileTypeJpeg;
  if (extension == QLatin1String("BMP")) return kFileTypeBmp;
  if (extension == QLatin1String("PNG")) return kFileTypePng;
  return kFileTypeUnknown;
}

QString FormatByteSize(std::int32_t byte_count) {
  if (byte_count < kKilobyte) return QStringLiteral("%1 B").arg(byte_count);
  // count * 10 / 1024 and count * 100 / 1048576 are exact in a double, so the rounding sees the
  // true halves.
  const bool megabytes = byte_count >= kMegabyte;
  const int decimals = megabytes ? 2 : 1;
  const std::int64_t scale = megabytes ? 100 : 10;
  // Counts in tenths of a KB or hundredths of a MB: 1280 bytes are 12.5 tenths, which round to 12
  // and give "1.2 KB". The product is formed in double because a large count times 100 would
  // overflow 32 bits.
  const std::int64_t units = RoundHalfEven(static_cast<double>(byte_count) * static_cast<double>(scale) /
                                           (megabytes ? kMegabyte : kKilobyte));
  // Padding with zeros keeps the places: 105 hundredths leave 5, written "05", for "1.05 MB" and
  // not "1.5 MB".
  const QString fraction = QStringLiteral("%1").arg(units % scale, decimals, 10, QLatin1Char('0'));
  return QStringLiteral("%1%2%3 %4")
      .arg(units / scale)
      .arg(QLocale().decimalPoint(), fraction, megabytes ? QStringLiteral("MB") : QStringLiteral("KB"));
}

std::int32_t MapListIndex(std::int16_t position) {
  if (position < kFirstMappedPosition) return kSpecialFolderDesktop;
  if (position < kFirstShiftedPosition) return position;
  // Position 11 still gives 11, while 12 gives 16.
  return position + kShiftedPositionOffset;
}

QString SpecialFolderPath(std::int32_t folder_number) {
  // Stays in force for each number without a case below.
  QStandardPaths::StandardLocation location = QStandardPaths::HomeLocation;
  switch (folder_number) {
    case kSpecialFolderDesktop:
    case kSpecialFolderDesktopFolder:
      location = QStandardPaths::DesktopLocation;
      break;
    case kSpecialFolderDocuments:
      location = QStandardPaths::DocumentsLocation;
      break;
    case kSpecialFolderMusic:
      location = QStandardPaths::MusicLocation;
      break;
    case kSpecialFolderVideos:
      location = QStandardPaths::MoviesLocation;
      break;
    case kSpecialFolderFonts:
      location = QStandardPaths::FontsLocation;
      break;
    case kSpecialFolderPictures:
      location = QStandardPaths::PicturesLocation;
      break;
    default:
      break;
  }
  return QStandardPaths::writableLocation(location);
}
