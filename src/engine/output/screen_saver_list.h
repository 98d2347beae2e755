// The programs list of the user's screen-saver settings file (~/.xscreensaver): one resource
// "programs:" whose value runs over continued lines (each ended by a backslash), the entries parted
// by "\n", an entry itself continued over lines where the screen saver wraps it. Sollenwick's entry
// is found again by its quoted name and replaced whole; the "selected:" index keeps naming the saver
// it named; every other byte of the file is kept. The screen saver reads the value with every
// backslash pair "\X" turned into X ("\n", "\r" and "\t" into control characters), takes an entry
// whose command's first word is not a plain path as not installed, and splits commands at blanks.
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>

// The name the entry is listed and found by.
inline constexpr char kScreenSaverListName[] = "Sollenwick";

// True for a path that the screen saver takes as a command's first word as it is written: absolute,
// of ASCII letters and digits and "/._+-" only (no blank, quote, backslash or other character that
// the screen saver or sh would read otherwise).
bool IsPlainCommandPath(const QString& path);

// Sollenwick's entry for the program at the plain path as the file holds it:
// "Sollenwick" <path> -root.
QByteArray ScreenSaverListEntry(const QString& plain_path);

// The file's text with Sollenwick's entry for plain_path: every entry of that name replaced whole,
// over its continued lines (a leading "-" that turns it off and a visual prefix kept), else the entry
// added as the list's first and "selected:" moved with the entry it named. Fails for a path that
// IsPlainCommandPath refuses, a file without a programs list, one larger than
// kMaxScreenSaverSettings, or one holding a NUL byte.
[[nodiscard]] Result<QByteArray> WithScreenSaverEntry(const QByteArray& settings, const QString& plain_path);

inline constexpr qsizetype kMaxScreenSaverSettings = 4 * 1024 * 1024;
