#include "ui/print/print_texts.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/variants/print/print_info.h"

int PrintSizeText(PrintSizeCaption kind, int size) {
  if (!ModulePhotoPrint::IsPrintSize(size)) return 0;
  switch (kind) {
    case PrintSizeCaption::List:
      return Texts::kPrintSizeList + size;
    case PrintSizeCaption::Short:
      return Texts::kPrintSizeShort + size;
    case PrintSizeCaption::Group:
      return Texts::kPrintSizeGroup + size;
  }
  return 0;
}

QString PrintSizeName(const AppState& state, PrintSizeCaption kind, int size) {
  const int number = PrintSizeText(kind, size);
  return number == 0 ? QString() : LanguageText(state, number);
}
