// The demo shop's web pages (cart, order status, prices, registration, remote help) and its news
// document. Every text that came with a request is escaped before it stands in a page.
#pragma once

#include "order_summary.h"

#include <QByteArray>
#include <QList>
#include <QString>

// One order that the cart received.
struct ReceivedOrder {
  int number = 0;
  QString machine_id;   // the customer's cart key; empty for carts addressed without one
  QString received_at;  // local time, "yyyy-MM-dd HH:mm"
  OrderSummary summary;
};

// The price of a product in whole New Taiwan dollars: a base price and one per page.
int ProductPrice(const QString& protype, int page_count);
// The product's name by its four-letter sign or its type code; the code itself when unknown.
QString ProductNameBySign(const QByteArray& sign);
QString ProductNameByType(const QString& protype);

QByteArray CartPage(const ReceivedOrder& order);
QByteArray CartFailurePage(const QString& reason);
QByteArray OrderStatusPage(const QString& machine_id, const QList<ReceivedOrder>& orders);
// The price page for a work: with the posted cover picture when there is one.
QByteArray PricePage(const QString& protype, const QString& shape, int page_count,
                     const QByteArray& cover_jpeg);
QByteArray RegistrationPage();
QByteArray RemoteHelpPage();
QByteArray BlankPage();

// The news document as rich text.
QByteArray NewsDocument();
