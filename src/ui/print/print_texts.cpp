/*
 * Turns a print size index and a caption kind into a language text number through three parallel
 * tables, and that number into the text of the loaded language. Zero stands for a size outside the
 * range, and PrintSizeName answers it with an empty string instead of looking it up.
 */
#include "ui/print/print_texts.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/variants/print/print_info.h"

#include <array>

namespace {

using SizeTexts = std::array<int, kPrintSizeCount>;
// The position in a table is the size index, so the three tables must keep the same order: index 2
// is the seven-inch entry in each.
constexpr SizeTexts kListTexts = {Texts::kPrintSizeList6Inch, Texts::kPrintSizeListPanoramic6Inch,
                                  Texts::kPrintSizeList7Inch, Texts::kPrintSizeList8Inch,
                                  Texts::kPrintSizeList10Inch};
constexpr SizeTexts kShortTexts = {Texts::kPrintSizeShort6Inch, Texts::kPrintSizeShortPanoramic6Inch,
                                   Texts::kPrintSizeShort7Inch, Texts::kPrintSizeShort8Inch,
                                   Texts::kPrintSizeShort10Inch};
constexpr SizeTexts kGroupTexts = {Texts::kPrintSizeGroup6Inch, Texts::kPrintSizeGroupPanoramic6Inch,
                                   Texts::kPrintSizeGroup7Inch, Texts::kPrintSizeGroup8Inch,
                                   Texts::kPrintSizeGroup10Inch};

}  // namespace

int PrintSizeText(PrintSizeCaption kind, int size) {
  // Must come before the lookup, because operator[] of the array does not check its index.
  if (!ModulePhotoPrint::IsPrintSize(size)) return 0;
  const SizeTexts& texts = kind == PrintSizeCaption::List    ? kListTexts
                           : kind == PrintSizeCaption::Short ? kShortTexts
                                                             : kGroupTexts;
  return texts[std::size_t(size)];
}

QString PrintSizeName(const AppState& state, PrintSizeCaption kind, int size) {
  const int number = PrintSizeText(kind, size);
  return number == 0 ? QString() : LanguageText(state, number);
}
