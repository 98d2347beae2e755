// The text of an answer's bytes: as UTF-8 when the caller asks for it, otherwise as the programs'
// ANSI text (UTF-8, or Big5 when the bytes are no UTF-8).
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>

// The empty text for no bytes.
[[nodiscard]] Result<QString> DecodeAnswerText(QByteArray bytes, bool utf8);
