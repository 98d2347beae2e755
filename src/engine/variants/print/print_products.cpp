/*
 * Gives the product factory a maker that builds a new ClassPhotoPrint at each call.
 */
#include "engine/variants/print/print_products.h"

#include "engine/document/product_factory.h"
#include "engine/variants/print/class_photo_print.h"

void RegisterPrintProducts(ProductFactory& factory) {
  // The lambda captures nothing, so it can outlive this call.
  factory.Register(ProductClass::PhotoPrint,
                   [](DocumentServices& services) { return std::make_shared<ClassPhotoPrint>(services); });
}
