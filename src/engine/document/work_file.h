// Work files: the product sign of the class, then two blocks, each a 32-bit length and its bytes: the
// cover picture (JPEG) and the work description (the "AlbumInfo" XML in UTF-8). This unit holds the
// format for every product; the product document writes and reads the description.
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>

struct WorkFileParts {
  QByteArray cover;
  QByteArray description;  // UTF-8, at least one byte
};

// The file (a stored path) begins with the four characters of sign. A missing file answers false, and
// so does one that links lead out of its folder or that is no regular file (neither is opened); a file
// that exists but cannot be read answers true, so that its reader meets the failure.
bool FileStartsWithSign(const QString& path, const QString& sign);

// Both blocks of a work file that carries sign; a failure for another sign, a description block that
// is empty, or a length that is negative or runs past the end of the file.
Result<WorkFileParts> ReadWorkFile(const QString& path, const QString& sign);

// The bytes of a work file.
Result<QByteArray> BuildWorkFile(const QString& sign, const QByteArray& cover, const QByteArray& description);
