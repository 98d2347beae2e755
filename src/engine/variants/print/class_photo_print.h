// ClassPhotoPrint: the product document of the photo prints (product type "100000", sign "PRNT").
// The order's photos are not held here but in its print list (print_list.h), which the print list
// window shows and edits; the document writes the work file, the order XML "ProInfo" and the upload
// file from that list, and refills it when a stored order opens. Of the product document's members
// it answers only those of a print order; it has no pages.
#pragma once

#include "engine/document/product_document.h"
#include "engine/variants/print/print_info.h"
#include "engine/variants/print/print_list.h"

#include <vector>

// One Photo element of a stored order.
struct StoredPrintPhoto {
  QString file_name;    // "fileName": the copy's name in the work's image folder, as stored
  PrintPhotoInfo info;  // Count held to 0..kMostPrintsOfAPhoto, as the information box holds it
};

// The order as a work file holds it.
struct StoredPrintOrder {
  QByteArray thumbnail;
  QString album_name, product_name, pro_type, pro_id, pcid, license_id;
  std::int32_t resolution = 0;
  std::int32_t resolution_tpt = 0;
  std::vector<StoredPrintPhoto> photos;
  // A Photo element lacks one of its read attributes, or holds no number there: the photos before it
  // are read, and the reading stopped there.
  bool stopped_at_bad_photo = false;
};

// Reads a print order's work file (a stored path): "PRNT", the thumbnail's length and bytes, the
// order XML's length and its UTF-8 bytes. Every length is checked against the bytes there (a negative
// one, or one past the end, is a failure); an empty or unparsable order XML is a failure.
Result<StoredPrintOrder> ReadPrintWork(const QString& path);
// The order XML of a work file.
Result<StoredPrintOrder> ParsePrintOrder(QByteArray order_xml);

// The photo's display name: its file name without the extension, without the digest prefix of a copy,
// and once more without any part from its last "." ("<digest>_a.b.jpg" gives "a").
QString PrintPhotoDisplayName(const QString& photo_path);

class ClassPhotoPrint : public ProductDocument {
 public:
  explicit ClassPhotoPrint(DocumentServices& services);

  ProductClass Class() const override { return ProductClass::PhotoPrint; }

  // frmPhotoPrint.PictureList: the order's photos.
  PrintList& PictureList() { return picture_list_; }
  const PrintList& PictureList() const { return picture_list_; }

  // The order XML "ProInfo" with a digest ("Md5" is written only when it is not empty), of the photos
  // the order sends (PrintList::OrderedItems); a Photo element's Photoindex is the photo's place among
  // them, which is its record's in the upload file.
  Result<QString> OrderXml(const QString& md5) const;
  // CreateSaveXml's text: the order XML of every photo of the list, without a digest, a count of 0
  // included, so that a photo of no prints comes back with its crop and settings when the work opens.
  Result<QString> WorkDescription() override;

  // The work file, built whole in memory and written through the safe writer (an empty list gives a
  // valid file with a thumbnail of length 0); a failure leaves the old file as it was.
  Result<void> SaveAlbum(const QString& file_name) override;
  // Opens a stored order into the print list. A file that is no print order leaves the list as it
  // was; one whose order XML cannot be read fails with the list empty. Photos whose copies are gone,
  // or whose stored name is no plain file name, are passed over; a Photo element that cannot be read
  // stops the reading with text 246, the photos before it staying in the list.
  Result<void> LoadAlbum(const QString& album_path) override;
  // A print order has no pages to check.
  bool CheckAllPages() override { return true; }

  // The work thumbnail (CreateThumb): the first photo in the print mock-up P0.abt, boxed into
  // 140 x 140 on white for a thumbtype other than 0, of the quality factor.
  Result<QByteArray> CoverMockup(const QString& fname, std::int32_t thumbtype, bool black_background,
                                 std::int32_t quality) override;

  // GetProcessCropImage: the print and small picture of a photo for the shop, of the quality factor,
  // at the document's resolution. Both arrays change only on success.
  bool GetProcessCropImage(const QString& fname, const QString& xml_str, QByteArray& ret_buf,
                           QByteArray& ret_thumb_buf, std::int32_t quality);

  // The upload file: "PRNT", the order XML, the thumbnail (quality factor 10), the item count and one
  // record per item (its Info text, print and small picture). A photo that cannot be processed is
  // named with its reason; a cancel (CancelLoading after a photo), a photo that failed or a write
  // that failed leaves no file behind, so that nothing incomplete reaches the uploader.
  Result<void> WriteUploadPackage(const QString& fname) override;

  // What a print order does not have.
  void RefreshAlbumNames() override {}
  QString CheckPage() override { return {}; }
  void ImageUsedCount() override {}
  void ShowMargin(bool) override {}

 private:
  QString TextOr(int number, const char* words) const;
  // What the order XML does with an item whose count is 0 or less: the order sends no such photo,
  // the work file keeps it.
  enum class NoPrints { kLeftOut, kKept };
  // The order XML of the list's items at `items`, in that order.
  Result<QString> OrderXmlOf(const QString& md5, const std::vector<int>& items, NoPrints no_prints) const;
  PrintList picture_list_;
};
