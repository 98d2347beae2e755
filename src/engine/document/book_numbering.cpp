/*
 * Turns the position of a page entry or template into the text shown for it, as stateless
 * functions that read the language texts from the application state. ClassPhotobook calls them for
 * the strip, the tray and the template list, passing its own numbering. Position 0 is the cover in
 * each scheme, apart from template lists that show the items' names or split the cover into two
 * positions.
 */
#include "engine/document/book_numbering.h"

#include "engine/core/language.h"
#include "engine/core/language_texts.h"

namespace {

QString Pair(int a, int b, bool blanks) {
  return QString::number(a) + (blanks ? QStringLiteral(" | ") : QStringLiteral("|")) + QString::number(b);
}

QString CoverCaption(const AppState& state) {
  return LanguageText(state, Texts::kBackCover) + QStringLiteral(" | ") +
         LanguageText(state, Texts::kFrontCover);
}

}  // namespace

QString StripCaption(BookNumbering numbering, const AppState& state, int entry) {
  if (entry == 0) return CoverCaption(state);
  // Entry 3 reads "5 | 6", but "6 | 7" with Openings. The Photobook case leaves the switch for the
  // shared return below; without a default label, a compiler can warn about a numbering not
  // handled here.
  switch (numbering) {
    case BookNumbering::TitledSpreads:
    case BookNumbering::NamedSpreads:
      if (entry == 1) return LanguageText(state, Texts::kTitleSpreadCaption);
      return Pair(2 * entry - 1, 2 * entry, true);
    case BookNumbering::Openings:
      return Pair(2 * entry, 2 * entry + 1, true);
    case BookNumbering::Photobook:
      break;
  }
  return Pair(2 * entry - 1, 2 * entry, true);
}

QString TrayPageLabel(BookNumbering numbering, const AppState& state, int entry, int side) {
  const QString mark = LanguageText(state, Texts::kPageMark);
  switch (numbering) {
    case BookNumbering::TitledSpreads:
    case BookNumbering::NamedSpreads:
      if (entry == 0) return LanguageText(state, side == 0 ? Texts::kBackCover : Texts::kFrontCover);
      // Each half has its own number, so entry 2 gives 3 on the left and 4 on the right. The other
      // numberings name both pages and ignore the side.
      return mark + QString::number(side == 0 ? 2 * entry - 1 : 2 * entry);
    case BookNumbering::Openings:
      if (entry == 0) return LanguageText(state, Texts::kCoverLabel);
      return mark + Pair(2 * entry, 2 * entry + 1, false);
    case BookNumbering::Photobook:
      break;
  }
  if (entry == 0) return LanguageText(state, Texts::kCoverLabel);
  return mark + Pair(2 * entry - 1, 2 * entry, false);
}

QString TemplateCaption(BookNumbering numbering, const AppState& state, int position, const QString& tpname) {
  switch (numbering) {
    case BookNumbering::TitledSpreads:
      if (position == 0) return LanguageText(state, Texts::kBackCover);
      if (position == 1) return LanguageText(state, Texts::kFrontCover);
      // Two positions go to the cover halves, so position 2 is page 1. The mark follows the number
      // here, whereas the tray puts it first.
      return QString::number(position - 1) + LanguageText(state, Texts::kPageMark);
    case BookNumbering::NamedSpreads:
      return tpname;
    case BookNumbering::Openings:
      if (position == 0) return LanguageText(state, Texts::kCoverLabel);
      return Pair(2 * position, 2 * position + 1, true);
    case BookNumbering::Photobook:
      break;
  }
  if (position == 0) return LanguageText(state, Texts::kCoverLabel);
  return Pair(2 * position - 1, 2 * position, true);
}
