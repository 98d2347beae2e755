#include "engine/text/hard_wrap.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr char16_t kLineSeparator = u'\u2028';

// Positions after every character (grapheme) of every paragraph.
std::vector<int> CharacterEnds(const QTextDocument& document) {
  std::vector<int> positions;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
      if (text[end - 1] == QChar(kLineSeparator)) continue;
      positions.push_back(block.position() + static_cast<int>(end));
    }
  }
  return positions;
}

// Positions where the layout wrapped a line: the end of every line but the last of each paragraph.
std::vector<int> WrapPlaces(const QTextDocument& document) {
  (void)document.documentLayout()->documentSize();  // lays the document out when it is not
  std::vector<int> positions;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    if (layout == nullptr) continue;
    const QString text = block.text();
    for (int i = 0; i + 1 < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      const int end = line.textStart() + line.textLength();
      if (end <= 0 || end > text.size() || text[end - 1] == QChar(kLineSeparator)) continue;
      positions.push_back(block.position() + end);
    }
  }
  return positions;
}

}  // namespace

std::unique_ptr<QTextDocument> HardWrapRichText(const QTextDocument& source, bool every_character,
                                                bool wrap_lines) {
  std::vector<int> positions;
  if (every_character) {
    positions = CharacterEnds(source);
  } else if (wrap_lines) {
    positions = WrapPlaces(source);
  }
  std::unique_ptr<QTextDocument> target(source.clone());
  // From the end backwards, so that every position still names the place it was taken from.
  std::sort(positions.begin(), positions.end(), std::greater<>());
  QTextCursor cursor(target.get());
  for (const int position : positions) {
    cursor.setPosition(position);
    cursor.insertBlock(cursor.blockFormat(), cursor.charFormat());
  }
  return target;
}
