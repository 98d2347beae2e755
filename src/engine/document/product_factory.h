// The product document factory: the one place where a page-based product document is made, from a
// product type code through the product table. Each library that holds product classes registers
// its makers; a class without a maker is not offered yet, and its codes make nothing.
#pragma once

#include "engine/core/product_tables.h"
#include "engine/document/document_services.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

class PageSurface;
class ProductDocument;

using ProductMaker = std::function<std::shared_ptr<ProductDocument>(DocumentServices&)>;

class ProductFactory {
 public:
  void Register(ProductClass product_class, ProductMaker maker);
  bool Offers(ProductClass product_class) const;
  // A new empty document of the class, or null when no maker is registered for it.
  std::shared_ptr<ProductDocument> Make(ProductClass product_class, DocumentServices& services) const;

 private:
  std::array<ProductMaker, kProductClassCount> makers_;
};

// Registers the classes of this library: ClassPhotobook.
void RegisterDocumentProducts(ProductFactory& factory);

// Replaces services.state.CurrentWork by a new empty document of the class that the code selects and
// gives it the row's ProductName (a language text is fetched now); the photo prints' code, which has
// no row, makes their class. False, changing nothing, for another code without a row or a class that
// is not offered.
bool CreateProductByType(DocumentServices& services, const ProductFactory& factory, const QString& code);

// The side being edited (AppState::CurrentPageSide) holds no layer of the surface.
bool IsCurrentSideEmpty(const AppState& state, const PageSurface& surface);
