// What the demo shop checks of what the programs send it: an upload package walked block by block in
// the layout of its product (the spread layout of the photo book, album, magazine and mini album, the
// layout of one picture per entry of the note book, the sheet products and the calendars, or only the
// head of another product's package), and the signs each cart address takes.
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>

#include <vector>

// One photo of a print order's package: its print settings and its two pictures.
struct ReceivedPrint {
  QByteArray info;   // the "Info" text
  QByteArray print;  // JPEG at the paper's pixel sides
  QByteArray small;  // JPEG
  int width = 0, height = 0, dpi = 0;
};

struct ReceivedPackage {
  QByteArray sign;
  QByteArray description;  // the "AlbumInfo" work description, UTF-8
  QByteArray cover;        // JPEG
  // The rest, for the layouts the shop knows (empty for another product's package).
  bool walked = false;
  QByteArray preview;  // JPEG
  qint32 entries = 0;
  std::vector<QByteArray> thumbnails;       // two per entry in the spread layout, one in the others
  std::vector<QByteArray> prints;           // one layer stream per entry
  std::vector<ReceivedPrint> photo_prints;  // a print order's photos, one per item of its list
};

// Reads a package whole; every length is checked against the bytes that are there, every picture must
// be a JPEG and every print block a layer stream, and nothing may follow the last block. A print
// order ("PRNT") is walked in its own layout: the "ProInfo" order XML, the thumbnail, the item count
// and one record per item (its "Info" text, the print and the small picture). Each Photo element of
// the order must name a record of the same count and size, and the records of a count above 0 a
// Photo element; each print's JPEG sides must be its size's paper (lying either way) and its
// resolution field the order's "Resolution".
[[nodiscard]] Result<ReceivedPackage> CheckUploadPackage(const QByteArray& bytes);

// The two cart addresses: the one addressed with the machine identifier ("cartd.aspx") and the one
// without ("AddProToCart2.ashx", for the magazine and the mini album).
enum class CartAddressKind { WithMachineId, AddToCart };

// A failure naming why when a cart body of that sign does not belong at the address.
[[nodiscard]] Result<void> CheckCartSign(CartAddressKind address, const QByteArray& sign);
