// Our writer of the rich text that text layers keep: the same subset that rtf_reader.h reads (font
// and colour tables, bold, italic, underline, font, size, colour, paragraph alignment, line breaks
// and tabs), every character outside ASCII written as a Unicode escape.
#pragma once

#include <QByteArray>

class QTextDocument;

// The document as RTF. Reading the result with ReadRtf gives back the same text and formats; a
// font keeps the name it was read with, not its substitute.
QByteArray WriteRtf(const QTextDocument& document);
