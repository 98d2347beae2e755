// The pictures of the preview window for a book: the cover mock-up (back view left, front view right)
// and the THUMB picture of every other page entry, each written as a JPEG into the preview folder of
// the temporary folder; the note book shows one still picture instead, its first spread with the
// binding. An entry whose picture cannot be made gets a placeholder marked as missing, so that no
// page is ever shown with another page's picture.
#pragma once

#include "platform/result.h"

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

struct AppState;
class ProductDocument;

inline constexpr char kPreviewFolderName[] = "Mirkflash";
inline constexpr char16_t kCoverCaption[] = u"封面";

struct PreviewRowPicture {
  QString path;     // the JPEG, with "/" separators
  QString caption;  // "封面" for the cover, else the entry's number
  bool missing = false;
};

struct PreviewRow {
  std::vector<PreviewRowPicture> pictures;
  bool complete = false;  // every entry got its own picture
};

// The preview folder (TempFolder + "\Mirkflash"), emptied and made again.
Result<QString> RecreatePreviewFolder(const AppState& state);

// The busy caption after entry i of n: text 150 followed by the share done, rounded half to even,
// and "%" (5, 10, 14, ... for 21 entries).
QString PreviewBusyCaption(const AppState& state, int i, int n);

// CreateThumbImageArray of the book documents. busy receives each entry's caption before the entry
// is made (the caller lets events run there). A failure only when the folder or a file cannot be
// written; the entries made so far stay in the folder. The note book's form has no cover entry: every
// entry shows its THUMB picture, captioned with its number counted from 1.
Result<PreviewRow> CreateThumbImageArray(ProductDocument& work, const AppState& state,
                                         const std::function<void(const QString&)>& busy);

// CreatePreview of the note book: busy receives text 150, then the spread picture of entry 0 with its
// binding is made at its own size. A failure when it cannot be made.
Result<QImage> CreatePreview(ProductDocument& work, const AppState& state,
                             const std::function<void(const QString&)>& busy);
