// What the demo shop checks of what the programs send it: an upload package walked block by block in
// the layout of its product (the spread layout of the photo book, album, magazine and mini album, the
// layout of one picture per entry of the note book, the sheet products and the calendars, or only the
// head of another product's package), and the signs each cart address takes.
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>

#include <vector>

struct ReceivedPackage {
  QByteArray sign;
  QByteArray description;  // the "AlbumInfo" work description, UTF-8
  QByteArray cover;        // JPEG
  // The rest, for the layouts the shop knows (empty for another product's package).
  bool walked = false;
  QByteArray preview;  // JPEG
  qint32 entries = 0;
  std::vector<QByteArray> thumbnails;  // two per entry in the spread layout, one in the others
  std::vector<QByteArray> prints;      // one layer stream per entry
};

// Reads a package whole; every length is checked against the bytes that are there, every picture must
// be a JPEG and every print block a layer stream, and nothing may follow the last block.
[[nodiscard]] Result<ReceivedPackage> CheckUploadPackage(const QByteArray& bytes);

// The two cart addresses: the one addressed with the machine identifier ("cartd.aspx") and the one
// without ("AddProToCart2.ashx", for the magazine and the mini album).
enum class CartAddressKind { WithMachineId, AddToCart };

// A failure naming why when a cart body of that sign does not belong at the address.
[[nodiscard]] Result<void> CheckCartSign(CartAddressKind address, const QByteArray& sign);
