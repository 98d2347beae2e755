// The photo prints, offered through the product factory: ClassPhotoPrint for product type "100000".
#pragma once

class ProductFactory;

void RegisterPrintProducts(ProductFactory& factory);
