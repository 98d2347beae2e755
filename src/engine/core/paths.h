// Small shared routines for the program's path texts and files, byte sizes and the special folders.
// Paths are texts whose parts are joined by '\' as the program stores them; '/' separates as well,
// and an absolute path starts with '/'. A folder is written without a trailing separator, so the
// root folder is the empty text and a path below it is "" + "\" + name.
#pragma once

#include "imaging/surface_codes.h"

#include <QString>

#include <cstdint>

// A photo copied into a work is named by the 32 hexadecimal digits of its digest, "_" and its own
// file name.
inline constexpr qsizetype kDigestPrefixLength = 32;

// The text without its leading and trailing blanks (only the blank: a tab or a line end stays).
[[nodiscard]] QString TrimBlanks(const QString& text);

// When the path, less its outer blanks, ends in a separator: that trimmed text less one separator.
// Otherwise the path as it was, blanks included. "\" gives "".
[[nodiscard]] QString TrimTrailingBackslash(const QString& path);

// The path less its last part, without a trailing separator: "C:\a\b.jpg" gives "C:\a"; "C:\" and
// a bare name give "".
[[nodiscard]] QString GetParentFolder(const QString& path);

// The last part of the path after TrimTrailingBackslash: "C:\a\" gives "a".
[[nodiscard]] QString GetFileNameOfPath(const QString& path);

// The last part up to its last "."; the whole part when it holds none.
[[nodiscard]] QString GetFileBaseName(const QString& path);

// The text after the last "." of the last part, as written; empty when the part holds no ".".
[[nodiscard]] QString GetFileExtension(const QString& path);

// The base name; when its first "_" follows exactly kDigestPrefixLength characters, only the text
// after that "_" (the photo's own base name). The prefix characters themselves are not tested.
[[nodiscard]] QString StripHashPrefix(const QString& path);

// Creates every missing folder along the path, from the root down. A part that exists in another
// letter case is used as it is (the path resolver finds it), so no second folder that differs only
// in case is made. A part that cannot be created is skipped. Answers whether the folder exists
// afterwards.
bool CreateFolderTree(const QString& path);

// A name that the user may give a work or a file: it passes IsPlainFileName (not empty, not "." or
// "..", no control character, no leading or trailing blank or dot, at most 255 bytes) and holds none
// of \ / : * ? " < > |.
[[nodiscard]] bool IsValidFileName(const QString& name);

// The size of the file in bytes; 0 when there is no file at the path (a folder too).
[[nodiscard]] std::int64_t GetFileLength(const QString& path);

// The picture type of the file's extension, compared in upper case (PictureFileType); a file of any
// other type is no photo the program takes.
[[nodiscard]] std::int32_t GetImageFileType(const QString& path);

// "1023 B", "1.0 KB" from 1024 on, "1.00 MB" from 1048576 on; halves round to even, and the decimal
// sign is that of the default locale.
[[nodiscard]] QString FormatByteSize(std::int32_t byte_count);

// The special-folder number of a position in the folder browser's root list: 1 and below give 0
// (the desktop), 2 to 11 stay, 12 and above add 4.
[[nodiscard]] std::int32_t MapListIndex(std::int16_t position);

// The folder that a special-folder number stands for on this system (the desktop for 0); the home
// folder for a number that has no counterpart here.
[[nodiscard]] QString SpecialFolderPath(std::int32_t folder_number);
