// How the photo viewer reads the photo it shows: the header first (type, size, orientation, date
// taken), which decides whether the photo is shown and at which JPEG scale, then the pixels, turned
// upright and decoded at that scale.
#pragma once

#include "platform/result.h"
#include "ui/photoedit/photo_view_rules.h"

#include <QImage>
#include <QSize>
#include <QString>

struct ViewerPhotoHeader {
  int file_type = -1;
  int jpeg_scale = 1;  // 1 full size, 2 half, 3 quarter, 4 eighth
  PhotoViewRules::PhotoFacts facts;
};

// The header of the photo at the path for a view of that size in screen pixels. A failure, and the
// photo is not shown, when its extension names no picture type, when its header cannot be read or
// tells another type than the extension, or when a JPEG's header gives no width or height.
Result<ViewerPhotoHeader> ReadViewerPhotoHeader(const QString& path, QSize view_px);
// The photo's pixels, upright, at the header's JPEG scale; a failure for a picture without a size.
Result<QImage> DecodeViewerPhoto(const QString& path, const ViewerPhotoHeader& header);
