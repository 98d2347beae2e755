// The upload package of a book product: the one file through which an ordered work leaves the
// program. Its head is the product sign, then blocks of a 32-bit length and its bytes: the work
// description, the cover picture, the preview, the entry count, the page thumbnails and one print
// block per page entry (docs/formats.md, "Upload package").
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>

// Block "XML" (the work description) or "THUMB" (the cover picture, not the preview) of a package
// that begins with sign. A failure for another sign, another name, an empty block, or a length that
// runs past the end of the file.
Result<QByteArray> ReadPackageHeadBlock(const QString& path, const QString& sign, const QString& read_type);
