/*
 * Turns a photo's Exif text or its file times into one date text, with colons between the parts.
 * ReadPhotoDate reads the header and hands it, with the file's date, to PhotoDateText, which tries
 * ExifDateText first and falls back on FileDateText. An unreadable header ends in a failure,
 * whereas a photo with no usable date gives an empty text.
 */
#include "ui/photoedit/photo_date.h"

#include <QDate>
#include <QFileInfo>

namespace {
constexpr int kDatePartLength = 10;  // "YYYY:MM:DD"
}

std::optional<QString> ExifDateText(const QString& exif) {
  const QString text = exif.trimmed();
  if (text.size() < kDatePartLength) return std::nullopt;
  QString date = text.left(kDatePartLength);
  const QChar first = date.at(4), second = date.at(7);
  auto separator = [](QChar c) {
    return c == QLatin1Char(':') || c == QLatin1Char('-') || c == QLatin1Char('/');
  };
  // Both separators must be the same character: "2024-05-01" goes on as 2024:05:01, "2024-05/01"
  // is turned down.
  if (!separator(first) || first != second) return std::nullopt;
  date[4] = date[7] = QLatin1Char(':');
  // isDigit also accepts the decimal digits of other scripts; the comparison with '9' keeps those
  // out.
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!date.at(i).isDigit() || date.at(i).unicode() > '9') return std::nullopt;
  // Anything after the date must be a time, not more digits of a longer number.
  if (text.size() > kDatePartLength && !text.at(kDatePartLength).isSpace() &&
      text.at(kDatePartLength) != QLatin1Char('T'))
    return std::nullopt;
  // Digits in the right places may still name no day, as 2023:02:30 does.
  const QDate parsed = QDate::fromString(date, QStringLiteral("yyyy:MM:dd"));
  if (!parsed.isValid() || parsed.year() < 1) return std::nullopt;
  return date;
}

QString FileDateText(const QDateTime& date) {
  if (!date.isValid()) return QString();
  return date.toLocalTime().date().toString(QStringLiteral("yyyy:MM:dd"));
}

QString PhotoDateText(const PictureInfo& info, const QDateTime& file_date) {
  if (std::optional<QString> exif = ExifDateText(info.date_time_original)) return *exif;
  return FileDateText(file_date);
}

QDateTime FileCreationDate(const QString& path) {
  const QFileInfo file(path);
  if (!file.exists()) return QDateTime();
  const QDateTime birth = file.birthTime();
  return birth.isValid() ? birth : file.lastModified();
}

Result<QString> ReadPhotoDate(const QString& path) {
  Result<PictureInfo> info = ReadPictureFileInfo(path);
  if (!info) return Fail(info.error());
  return PhotoDateText(*info, FileCreationDate(path));
}
