// A page's print block in the making. The page's layer stream is read into a surface, and for each
// layer whose print takes its picture from a file of its own (a photo at its print size, a text's
// rendered picture) the file and what to do with it are noted; composing the page then decodes those
// files, brings each photo down to its target, puts the pictures in and writes the page's layer stream
// with colour as JPEG. Composing touches only what the page holds, so pages compose on any core.
#pragma once

#include "imaging/correction_chain.h"
#include "imaging/page_surface.h"
#include "imaging/picture_file.h"
#include "platform/result.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <atomic>
#include <optional>
#include <vector>

struct PrintPicture {
  int picture_object = 0;
  int mask_object = 0;
  QString path;  // the file, resolved
  // A text picture goes in as it stands, its alpha (or white) into the mask. A photo is decoded with
  // `options` and reduced to `target` when larger on both sides (never enlarged), its alpha with it;
  // then it takes the layer's corrections, mirror, flip and turn, as the page's own picture of the
  // layer has them, and a turned photo is reduced again to `turned_target`, the layer's print size.
  bool text = false;
  DecodeOptions options;
  QSize target;
  PhotoCorrections corrections;
  bool mirror = false, flip = false;
  int angle = 0;
  QSize turned_target;
  QString failure;  // what composing answers when the file cannot be decoded
};

struct PrintPage {
  PageSurface page;
  std::vector<PrintPicture> pictures;  // put in in this order
  // A failure that reading the page found after the pictures above; composing answers it unless one
  // of those pictures fails first. A page that could not be read holds only this.
  std::optional<QString> failure;
  int jpeg_quality = 90;
};

// The page's print block, or the first failure. When `stopping` turns true it ends early, failing.
// With a budget, each decode holds its memory from it (worker threads only).
Result<QByteArray> ComposePrintPage(PrintPage& print, const std::atomic<bool>& stopping,
                                    DecodeBudget* budget = nullptr);
