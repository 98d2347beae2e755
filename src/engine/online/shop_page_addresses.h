// The addresses of the shop's pages that the program shows in its own browser: the price pages on
// the order pages' host (for a work with its cover picture posted, or by shape and page count alone)
// and the remote-help page. The price pages' values come from work files, so each one is
// percent-encoded into the query and cannot add a key of its own.
#pragma once

#include <QString>
#include <QUrl>

// The work's keys, in the order the page takes them.
struct PriceKeys {
  QString protype;
  QString proid;
  QString pcid;
  QString shape;  // goes out as "sort"
  QString pagecount;
  QString albumtype;
};

// order_pages_address + "/Pro_Price.aspx?protype=..&proid=..&pcid=..&sort=..&pagecount=..&Albumtype=..".
QUrl PriceWithCoverAddress(const QString& order_pages_address, const PriceKeys& keys);

// order_pages_address + "/Pro_Pricenoparam.aspx?size=<shape>&page=<n>", n the half of the leading
// number of the page-count text, rounded up: 20 pages give 10, 21 give 11, no number gives 0.
QUrl PriceByShapeAddress(const QString& order_pages_address, const QString& shape,
                         const QString& page_count_text);
int PriceSheetCount(const QString& page_count_text);

// The remote-help page's address: the setting as it stands, over https when the service address is.
QUrl RemoteHelpPageAddress(const QString& help_address, const QString& service_address);
