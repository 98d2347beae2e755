// The demo shop on loopback for the tests that reach the shop: the shop's service and its order pages
// on free ports, serving the build's demo shop designs, and what it receives kept in a folder of the
// test's own.
#pragma once

#include "demoshop/demo_shop.h"
#include "test_support.h"

#include <QString>

#include <memory>

class ShopOnLoopback {
 public:
  ShopOnLoopback() = default;  // no shop runs yet
  ~ShopOnLoopback();
  // A shop of the options (its designs and data folders are this one's) in place of the one before;
  // it binds a free port for the service and one for the order pages unless the options name them.
  [[nodiscard]] Result<void> Start(DemoShopOptions options = {});
  void Stop();

  // The shop started last.
  DemoShop& Shop() { return *shop_; }
  QString Address() const { return shop_->Address(); }
  QString OrderPagesAddress() const { return shop_->OrderPagesAddress(); }
  // A file or folder of what the shop received: "requests.log", "carts/0001.bin", "uploads".
  QString Received(const QString& relative) const { return data_.File(relative); }
  // The carts received so far.
  int CartCount() const;

 private:
  ScratchFolder data_;
  std::unique_ptr<DemoShop> shop_;
};
