// The date a photo was taken as the photo viewer shows it, "YYYY:MM:DD": the Exif date taken when
// the file's header carries a valid one, else the file's creation date (its birth time where the file
// system keeps one, else its modification time). The header bytes are read by the picture readers
// (ReadPictureInfo); what they hand over is a text from outside and is checked here before use.
#pragma once

#include "imaging/picture_file.h"
#include "platform/result.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The date part of an Exif date text ("YYYY:MM:DD HH:MM:SS"; "-" or "/" also taken between the
// parts) as "YYYY:MM:DD"; nothing when the text holds no valid calendar date (cameras write
// "0000:00:00 00:00:00" or blanks when their clock was not set).
std::optional<QString> ExifDateText(const QString& exif);
// A file date as "YYYY:MM:DD" in local time; "" for an invalid date.
QString FileDateText(const QDateTime& date);
// The date of a photo whose header said `info`, the file's own date standing in.
QString PhotoDateText(const PictureInfo& info, const QDateTime& file_date);
// The creation date of a file: its birth time, else its modification time; invalid without a file.
QDateTime FileCreationDate(const QString& path);
// The date of the photo at the path, its header read; a failure when the file cannot be read or is
// no picture.
Result<QString> ReadPhotoDate(const QString& path);
