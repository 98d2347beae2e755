// The MD5 digest of a file as the programs use it (photo copies are named by it, the updater checks
// its download with it): the main program and the updater alike ask Veskor, libVeskor.so in the
// program folder. There is no other MD5 in the programs.
#pragma once

#include "platform/result.h"

#include <QString>

// The digest takes this many characters; every caller uses all of them.
inline constexpr int kFileMd5Length = 32;

// Which files count as present before Veskor is asked. The main program counts hidden files (names
// that begin with "."); the updater does not.
enum class HiddenFiles { Count, Skip };

// The 32 characters for the file at path (a path of the file system, as ResolvePath gives it):
// - a missing file, a folder, or a hidden file that does not count: 32 blanks, which never equal a
//   digest; Veskor is not asked;
// - a file that Veskor cannot open or read to its end: "ERROR" and 27 blanks;
// - otherwise the 32 lowercase hexadecimal digits of the MD5 of the file's content.
// Fails only when libVeskor.so in app_folder cannot be loaded or lacks md5ctl_filename; a caller
// that goes on regardless takes MissingFileMd5() in its place.
[[nodiscard]] Result<QString> GetFileMd5(const QString& app_folder, const QString& path,
                                         HiddenFiles hidden = HiddenFiles::Count);

// The answer for a missing file: 32 blanks.
QString MissingFileMd5();
