// The photo book's output members; filled in with the output Parts.
#include "engine/document/class_photobook.h"

QByteArray ClassPhotobook::CreateThumb(const QString&, const QString&, std::int32_t, bool, std::int32_t) {
  return {};
}
