// The interface texts by number: line n of the language file is text n. The program and the updater
// read the file once at start into AppState::LanguageTexts and ask for texts by number.
#pragma once

#include "engine/core/app_state.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The texts of a language file's bytes (ANSI text, see ansi_text.h): index 0 stays empty, index n
// holds line n. A line ends at CR LF or at a lone CR; a lone LF stays part of the text. A last line
// without an ending counts; an ending at the very end opens no further line. A line is kept exactly
// as read, blanks included.
QStringList ParseLanguageTexts(QByteArrayView bytes);

// Reads the language file at path (a stored path, see platform/paths.h) into state.LanguageTexts.
// A missing file, or one that cannot be read, leaves the texts as they were.
void LoadLanguageFile(AppState& state, const QString& path);

// Text number `number`; empty for 0, for a negative number, for a number past the last line, and
// when no file was read.
QString LanguageText(const AppState& state, int number);

// What the user reads when a call fails: text `text` of the language file, chosen by the caller for
// the kind of failure, while "WHAT failed: REASON" goes to the log (`what`, a few words for the
// developer; `reason`, the call's own words). Where the language file lacks the text, the reason
// stands in.
QString FailureText(const AppState& state, int text, const char* what, const QString& reason);

// The first `most` of a message's lines, one a line, then a line that counts the others: text
// `before`, their number and text `after`. A message box of thousands of lines would reach past the
// screen.
QString LinesAtMost(const AppState& state, const QStringList& lines, qsizetype most, int before, int after);
