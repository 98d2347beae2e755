// The programs list of the user's screen-saver settings file (~/.xscreensaver): one resource
// "programs:" whose value runs over continued lines (each ended by a backslash), one entry per line,
// the entries parted by "\n". Sollenwick's entry is found again by its quoted name; every other byte
// of the file is kept.
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>

// The name the entry is listed and found by.
inline constexpr char kScreenSaverListName[] = "Sollenwick";

// The path quoted for sh: inside single quotes, a single quote written as '\''.
QByteArray ShellQuoted(const QString& path);

// Sollenwick's entry for the program at path: "Sollenwick" '<path>' -root.
QByteArray ScreenSaverListEntry(const QString& program_path);

// The file's text with Sollenwick's entry for program_path: every entry of that name rewritten in
// place (a leading "-" that turns it off and a visual prefix kept), else the entry added as the
// list's first. Fails for a file without a programs list, one larger than kMaxScreenSaverSettings,
// or one holding a NUL byte.
[[nodiscard]] Result<QByteArray> WithScreenSaverEntry(const QByteArray& settings,
                                                      const QString& program_path);

inline constexpr qsizetype kMaxScreenSaverSettings = 4 * 1024 * 1024;
