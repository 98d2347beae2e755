// ClassPhotobook: the photo book ("2400000"), the reference class of the product family. Every page
// entry is one spread edited as a single side; entry 0 is the cover (back on the left, front on the
// right). It adds to the shared members its captions, its page check, its tray labels, its guides and
// its cover mock-up.
#pragma once

#include "engine/document/product_document.h"

class ClassPhotobook : public ProductDocument {
 public:
  explicit ClassPhotobook(DocumentServices& services) : ProductDocument(services) {}

  ProductClass Class() const override { return ProductClass::Photobook; }

  void RefreshAlbumNames() override;
  QString CheckPage() override;
  void ImageUsedCount() override;
  void ShowMargin(bool visible) override;
  Result<QByteArray> CoverMockup(const QString& fname, std::int32_t cover_type, bool black_background,
                                 std::int32_t quality) override;
};
