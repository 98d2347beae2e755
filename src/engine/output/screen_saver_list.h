// The programs list of the user's screen-saver settings file (~/.xscreensaver): one resource
// "programs:" whose value runs over continued lines (each ended by a backslash), one entry per line,
// the entries parted by "\n". Sollenwick's entry is found again by its quoted name; every other byte
// of the file is kept. The screen saver reads the value with every backslash pair "\X" turned into X
// ("\n", "\r" and "\t" into control characters) and hands each entry's command to /bin/sh.
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>

// The name the entry is listed and found by.
inline constexpr char kScreenSaverListName[] = "Sollenwick";

// The path quoted for sh: inside single quotes, a single quote written as '"'"' (no backslash).
QByteArray ShellQuoted(const QString& path);

// Sollenwick's entry for the program at path as the file holds it: "Sollenwick" '<path>' -root, with
// every backslash doubled so that the reader's pairs give the command back byte for byte. A path
// with a line break cannot be written (see WithScreenSaverEntry).
QByteArray ScreenSaverListEntry(const QString& program_path);

// True when a program path can stand in the list: it holds no line break (LF or CR), which would
// end the entry.
bool CanListProgram(const QString& program_path);

// The file's text with Sollenwick's entry for program_path: every entry of that name rewritten in
// place (a leading "-" that turns it off and a visual prefix kept), else the entry added as the
// list's first. Fails for a path that CanListProgram refuses, a file without a programs list, one
// larger than kMaxScreenSaverSettings, or one holding a NUL byte.
[[nodiscard]] Result<QByteArray> WithScreenSaverEntry(const QByteArray& settings,
                                                      const QString& program_path);

inline constexpr qsizetype kMaxScreenSaverSettings = 4 * 1024 * 1024;
