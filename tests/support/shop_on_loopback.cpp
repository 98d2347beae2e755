#include "shop_on_loopback.h"

#include <QDir>

ShopOnLoopback::~ShopOnLoopback() { Stop(); }

Result<void> ShopOnLoopback::Start(DemoShopOptions options) {
  Stop();
  options.designs_folder = QStringLiteral(VELLORAN_DEMOSHOP_DESIGNS);
  options.data_folder = data_.Path();
  shop_ = std::make_unique<DemoShop>(options);
  return shop_->Start();
}

void ShopOnLoopback::Stop() {
  if (shop_) shop_->Stop();
}

int ShopOnLoopback::CartCount() const {
  // Each cart's body; its machine identifier and any note of a refusal lie beside it.
  return int(
      QDir(Received(QStringLiteral("carts"))).entryList({QStringLiteral("*.bin")}, QDir::Files).size());
}
