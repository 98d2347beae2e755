// Line breaks written into a copy of a rich text, so that drawing the copy keeps the lines that the
// edit box showed: one after every character (vertical writing), and one wherever the box wrapped a
// line by itself because of its width. The text layer keeps the text without them.
#pragma once

#include <QTextDocument>

#include <memory>

// A copy of `source` with paragraph breaks inserted (each takes the format of the text before it):
// - `every_character`: after every character, the last one included, so the text stands one
//   character per line; a character that is itself a line break gets none;
// - `wrap_lines`: after every line of the source's present layout that the layout wrapped, i.e.
//   every line but the last of each paragraph; a line that ends in a break of its own gets none.
// With both, every wrap place already follows a character and gets its one break: the result is
// that of `every_character` alone. The source is laid out first when it is not, at its own width.
std::unique_ptr<QTextDocument> HardWrapRichText(const QTextDocument& source, bool every_character,
                                                bool wrap_lines);
