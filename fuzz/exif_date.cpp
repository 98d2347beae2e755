// Reads any bytes as a photo's header and takes the viewer's date from it, the Exif date text also
// checked on its own.
#include "ui/photoedit/photo_date.h"

#include <QDateTime>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const QDateTime file_date(QDate(2020, 1, 2), QTime(3, 4, 5));
  if (Result<PictureInfo> info = ReadPictureInfo(bytes)) {
    const QString date = PhotoDateText(*info, file_date);
    if (date.size() != 10) __builtin_trap();  // always a whole "YYYY:MM:DD"
  }
  (void)ExifDateText(QString::fromLatin1(bytes.left(64)));  // any text may stand where the date does
  return 0;
}
