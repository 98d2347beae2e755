// Text to UTF-8 bytes and back, for the XML texts of work files, page files, upload packages and the
// service's answers. The pair keeps two old rules that stored files rely on: the empty text is
// stored as the one byte 0, and a single byte reads back as the empty text.
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>

// The UTF-8 bytes of the text, without a byte-order mark and without a terminating zero. The empty
// text gives the one byte 0. A lone surrogate is written as U+FFFD.
QByteArray StringToUtf8(const QString& text);

// The text of the UTF-8 bytes. A leading byte-order mark (EF BB BF) is dropped from the caller's
// array itself; an array of exactly one byte gives the empty text; bytes that are no UTF-8 read as
// U+FFFD. An empty array is a failure: there is nothing that could have been stored.
Result<QString> Utf8ToString(QByteArray& bytes);
