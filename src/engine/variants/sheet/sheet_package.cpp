// The sheets' pictures in the upload package: the cover of the first sheet fitted into 140 x 140
// (the multi-page products' own in ClassMultiPage::PackageCover) and one picture per sheet at its own
// size, the calendars' in their mock-ups, the wall calendar's chosen by each sheet's index. The rest
// of the package, and the order summary posted to the cart, are the shared members'.
#include "engine/variants/sheet/sheet_document.h"

namespace {

constexpr int kPackageQualityFactor = 20;
constexpr int kBoxed = 1;
constexpr int kOwnSize = 0;

}  // namespace

Result<QByteArray> SheetDocument::PackageCover(const QString& cover_file) {
  return SheetPicture(cover_file, kBoxed, 0, false, kPackageQualityFactor);
}

Result<QByteArray> SheetDocument::PackageEntryPicture(const QString& page_file, int index) {
  return SheetPicture(page_file, kOwnSize, index, false, kPackageQualityFactor);
}
