// The one gate through which the programs read a file: what is opened must be a regular file, judged
// by the opened descriptor (a named pipe or a device never holds an open or a read), links followed
// only where the caller allows it, and a file read whole is refused past a size limit fit for its
// kind. Every read of a file in src/ comes here; tests/platform/read_gate_scan_test.cpp holds the rule.
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>

// Why the gate refused a file, for callers that tell the customer which (a photo that is not there is
// another message than one that is too large).
enum class ReadRefusal {
  kNone,
  kNotThere,     // nothing at the path, or a link that leads nowhere
  kNotRegular,   // a folder, a named pipe, a device, a socket
  kLinkRefused,  // a link where the caller follows none
  kTooLarge,     // larger than the limit of its kind
  kUnreadable,   // no permission, or a read that failed
};

// How the gate treats a link in the file's own place.
enum class LinkRule { kFollow, kRefuse };

// The size limits of the kinds of file that are read whole.
namespace ReadLimits {
inline constexpr std::int64_t kSettingsFile = 16LL << 20;  // INI files, the registry
inline constexpr std::int64_t kTextFile = 64LL << 20;      // language file, XML, JSON, lists
inline constexpr std::int64_t kDesignFile = 512LL << 20;   // the shop's design files, page files
inline constexpr std::int64_t kPhotoFile = 2LL << 30;      // a photo read whole for its decode
}  // namespace ReadLimits

// Opens path to read into file, only when it is a regular file: opened without waiting and judged by
// what the opened descriptor is, since a check of the path beforehand could be overtaken by a change.
// `refusal`, when given, says why it failed (kNone on success). The file keeps no name once opened
// (Qt's open of a descriptor clears it): callers name the path themselves in what they tell.
[[nodiscard]] Result<void> OpenRegularFile(QFile& file, const QString& path,
                                           LinkRule links = LinkRule::kFollow,
                                           ReadRefusal* refusal = nullptr);

// The bytes of the regular file at path, read whole through OpenRegularFile; a file of more than
// `limit` bytes is refused (kTooLarge) before any of it is read.
[[nodiscard]] Result<QByteArray> ReadRegularFile(const QString& path, std::int64_t limit,
                                                 LinkRule links = LinkRule::kFollow,
                                                 ReadRefusal* refusal = nullptr);

// The first `count` bytes (fewer when the file is shorter) of the regular file at path: for a sniff
// of its type or its header.
[[nodiscard]] Result<QByteArray> ReadRegularFileHead(const QString& path, std::int64_t count,
                                                     LinkRule links = LinkRule::kFollow,
                                                     ReadRefusal* refusal = nullptr);

// The bytes of a resource built into the program (a name that begins with ":/", never a file on the
// disk), within `limit`.
[[nodiscard]] Result<QByteArray> ReadBuiltInResource(const QString& name,
                                                     std::int64_t limit = ReadLimits::kTextFile);

// The size of the regular file at path, by its opened descriptor; a failure as OpenRegularFile fails.
[[nodiscard]] Result<std::int64_t> RegularFileSize(const QString& path, LinkRule links = LinkRule::kFollow,
                                                   ReadRefusal* refusal = nullptr);
