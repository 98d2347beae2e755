/*
 * Looks a product type code up in kSheetProTypes by whole, case-sensitive text.
 */
#include "engine/variants/sheet/sheet_product_types.h"

#include <algorithm>

bool IsSheetProType(const QString& pro_type) {
  return std::any_of(kSheetProTypes.begin(), kSheetProTypes.end(),
                     [&](const char* code) { return pro_type == QLatin1String(code); });
}
