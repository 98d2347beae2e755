#include "engine/document/product_factory.h"

#include "engine/core/language.h"
#include "engine/document/class_photobook.h"
#include "engine/layers/layer_addressing.h"

namespace {

constexpr char kPhotoPrintProductName[] = "相片沖印";

}  // namespace

void ProductFactory::Register(ProductClass product_class, ProductMaker maker) {
  makers_[std::size_t(product_class)] = std::move(maker);
}

bool ProductFactory::Offers(ProductClass product_class) const {
  return bool(makers_[std::size_t(product_class)]);
}

std::shared_ptr<ProductDocument> ProductFactory::Make(ProductClass product_class,
                                                      DocumentServices& services) const {
  const ProductMaker& maker = makers_[std::size_t(product_class)];
  return maker ? maker(services) : nullptr;
}

void RegisterDocumentProducts(ProductFactory& factory) {
  factory.Register(ProductClass::Photobook,
                   [](DocumentServices& services) { return std::make_shared<ClassPhotobook>(services); });
}

bool CreateProductByType(DocumentServices& services, const ProductFactory& factory, const QString& code) {
  // The photo prints have no row of the page-based products; their class gives itself its values.
  if (code == QLatin1String(kProductPhotoPrint)) {
    std::shared_ptr<ProductDocument> prints = factory.Make(ProductClass::PhotoPrint, services);
    if (!prints) return false;
    prints->ProductName = QString::fromUtf8(kPhotoPrintProductName);
    services.state.CurrentWork = std::move(prints);
    return true;
  }
  const ProductRow* row = FindProductRow(code);
  if (!row) return false;
  std::shared_ptr<ProductDocument> document = factory.Make(row->product_class, services);
  if (!document) return false;
  document->ProductName = row->name_text != 0 ? LanguageText(services.state, row->name_text)
                                              : QString::fromUtf8(row->built_in_name);
  services.state.CurrentWork = std::move(document);
  return true;
}

bool IsCurrentSideEmpty(const AppState& state, const PageSurface& surface) {
  return ModuleLayer::IsCurrentSideEmpty(surface, state.CurrentPageSide);
}
