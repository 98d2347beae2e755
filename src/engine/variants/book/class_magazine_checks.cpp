// The magazine's page check: the notes of the album's check in the magazine's own words, which carry
// their own commas.
#include "engine/variants/book/class_magazine.h"

#include "engine/core/language_texts.h"

QString ClassMagazine::CheckPage() {
  static constexpr PageCheckTexts kMagazineTexts{Texts::kEmptyPhotoFrameComma, Texts::kPhotoFileMissingComma,
                                                 Texts::kTextPictureMissingComma, Texts::kEmptyHalfComma,
                                                 false};
  return CheckPageWith(kMagazineTexts);
}
