// Small shared routines for the program's path texts, files, colours and a few values. Paths are
// texts whose parts are joined by '\' as the program stores them; '/' separates as well, and an
// absolute path starts with '/'. A folder is written without a trailing separator, so the root
// folder is the empty text and a path below it is "" + "\" + name.
#pragma once

#include "imaging/surface_codes.h"

#include <QString>
#include <QStringList>
#include <Qt>

#include <cstdint>

// Mouse buttons and held keys as the picture controls report them to the editing code.
inline constexpr std::int32_t kMouseButtonNone = 0;
inline constexpr std::int32_t kMouseButtonLeft = 1;
inline constexpr std::int32_t kMouseButtonRight = 2;
inline constexpr std::int32_t kMouseButtonMiddle = 4;
inline constexpr std::int32_t kKeyMaskShift = 1;
inline constexpr std::int32_t kKeyMaskCtrl = 2;
inline constexpr std::int32_t kKeyMaskAlt = 4;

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

// The bytes of a stored colour, red in the low byte.
void SplitColor(std::int32_t colour, std::int32_t& red, std::int32_t& green, std::int32_t& blue);

// "red,green,blue" in decimal, no blanks: 0x00FF8040 gives "64,128,255".
[[nodiscard]] QString ColorToRgbText(std::int32_t colour);

// "1023 B", "1.0 KB" from 1024 on, "1.00 MB" from 1048576 on; halves round to even, and the decimal
// sign is that of the default locale.
[[nodiscard]] QString FormatByteSize(std::int32_t byte_count);

// The special-folder number of a position in the folder browser's root list: 1 and below give 0
// (the desktop), 2 to 11 stay, 12 and above add 4.
[[nodiscard]] std::int32_t MapListIndex(std::int16_t position);

// The folder that a special-folder number stands for on this system (the desktop for 0); the home
// folder for a number that has no counterpart here.
[[nodiscard]] QString SpecialFolderPath(std::int32_t folder_number);

// The first when it is greater (less) than the second, else the second.
template <class T>
[[nodiscard]] T MaxOf(const T& first, const T& second) {
  return first > second ? first : second;
}
template <class T>
[[nodiscard]] T MinOf(const T& first, const T& second) {
  return first < second ? first : second;
}

// The button and key mask of a mouse event: the button is kMouseButtonLeft when the left one is
// held, else Right, else Middle, else None; the mask adds Shift, Ctrl and Alt.
void ParseMouseKeyText(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, std::int32_t& button,
                       std::int32_t& key_mask);

// The position of the first item equal to text, compared in upper case; -1 when there is none.
[[nodiscard]] std::int16_t FindComboItem(const QStringList& items, const QString& text);
