// A demo shop on a free loopback port over a scratch folder, for the tests of the online code.
#pragma once

#include "demoshop/demo_shop.h"

#include "test_support.h"

#include <memory>

class ShopFixture : public ::testing::Test {
 protected:
  void SetUp() override { StartShop(); }

  void StartShop(DemoShopOptions options = {}) {
    if (shop_) shop_->Stop();
    options.designs_folder = scratch_.File(QStringLiteral("designs"));
    options.data_folder = scratch_.File(QStringLiteral("shop"));
    options.faults = true;
    shop_ = std::make_unique<DemoShop>(options);
    ASSERT_OK(shop_->Start());
  }
  QString Url(const QString& path) const { return shop_->Address() + path; }
  // An address of the order pages (cart, order query, prices), which the programs reach through an
  // address of their own.
  QString OrderUrl(const QString& path) const { return shop_->OrderPagesAddress() + path; }
  QString Design(const QString& relative, const QByteArray& bytes) const {
    return scratch_.Put(QStringLiteral("designs/") + relative, bytes);
  }

  ScratchFolder scratch_;
  std::unique_ptr<DemoShop> shop_;
};
