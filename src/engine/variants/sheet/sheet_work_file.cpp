// The sheet products' work file: the stored AlbumType kept, the edition named, the first sheet as the
// cover picture, and the card's narrow page guide.
#include "engine/variants/sheet/sheet_document.h"
#include "engine/variants/sheet/sheet_product_types.h"

namespace {

constexpr std::int32_t kBoxedView = 1;  // the picture fitted into the 140-pixel box
constexpr std::int32_t kBestQuality = 2;

}  // namespace

Result<std::int32_t> SheetDocument::AlbumTypeOnOpening(const Result<std::int32_t>& stored) const {
  if (!stored) return Fail(stored.error());
  return *stored;
}

QByteArray SheetDocument::WorkFileCover() {
  if (!HasPage(0)) return {};
  return CreateThumb(WorkPath(pages_[0].PagesFilename), QString(), kBoxedView, false, kBestQuality);
}

QByteArray ClassMultiPage::WorkFileCover() { return CreateThumb2(kBoxedView, QString()); }

void ClassMultiPage::SetGuideMarginsOnOpening() {
  if (ProType == QLatin1String(kProductCard)) State().PageGuideMargin = kCardPageGuideMargin;
}
