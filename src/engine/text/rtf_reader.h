// Our reader of the rich text that text layers keep (their V22 slot): the RTF that the program's
// text boxes write, from this version and from older works and downloaded templates. Only a subset
// is read: the font and colour tables, bold, italic, underline, font, size and colour of the
// characters, paragraph alignment, paragraph and line breaks, tabs, Unicode characters and
// code-page bytes (Big5 in works from Traditional Chinese systems). Everything else is passed over;
// embedded objects, pictures, fields and unknown destinations are skipped whole, so nothing in the
// text can embed content or reach outside it. The subset is described in docs/formats.md.
#pragma once

#include "platform/result.h"

#include <QByteArrayView>

class QTextDocument;

// Rich texts longer than this are refused: a text layer's text is a few lines.
inline constexpr qsizetype kMaxRtfBytes = 1 << 20;
// Groups nested deeper than this are refused.
inline constexpr int kMaxRtfGroupDepth = 128;

// Replaces the document's content with the text of `rtf`. Bytes that do not start with "{\rtf"
// (after blanks) are taken as plain text in the ANSI code page, as the text boxes take them. Fonts
// that this machine lacks keep their names and draw with a substitute (font_substitution.h).
// Fails, leaving the document empty, for input beyond the limits above.
Result<void> ReadRtf(QByteArrayView rtf, QTextDocument& document);
