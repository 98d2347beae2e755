// The program's "ANSI" texts: the language file, the settings files and the data that other
// programs send. They are written as UTF-8; a text that is not valid UTF-8 comes from a system that
// wrote Big5 (the Traditional Chinese code page) and is read as such.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// UTF-8 when the bytes are valid UTF-8 as a whole (a leading byte-order mark is dropped), else Big5
// with its Windows extensions. Bytes that fit neither become U+FFFD; the result is never cut short
// except for a last Big5 lead byte that has no second byte.
QString DecodeAnsiText(QByteArrayView bytes);

// The bytes that the program writes for an ANSI text: UTF-8, without a byte-order mark.
QByteArray EncodeAnsiText(const QString& text);

// Puts a text into a fixed-width field of a design file's header (docs/formats.md) as an ANSI text,
// cut at a character boundary to fit and padded with blanks, growing the bytes with zeros when they
// are shorter.
void PutFixedText(QByteArray& bytes, qsizetype offset, qsizetype width, const QString& text);
