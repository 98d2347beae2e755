// The figures and failure texts that both download controls report: amounts and speeds as
// "x.xxKB", the percentage of a transfer, and the messages of the status table.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// bytes / 1024 with two decimals and "KB": 1536 bytes give "1.50KB".
QString KilobyteText(std::int64_t bytes);
// bytes per elapsed milliseconds as kilobytes per second: 51200 bytes in 500 ms give "100.00KB".
QString SpeedText(std::int64_t bytes, std::int64_t elapsed_ms);

// The percentage of each progress notice: received x 100 / expected, rounded half to even, when a
// length was announced; otherwise a counter that runs 1, 2, ..., 100, 0, 1, ... from one notice to
// the next.
class ProgressPercent {
 public:
  std::int16_t Next(std::int64_t received, std::int64_t expected);

 private:
  std::int16_t cycle_ = 0;
};

// The message for an answer whose status is neither 200 nor 206, as the status table words it;
// none for 200 and 206. status_line is the answer's first line with its carriage return.
std::optional<QString> StatusFailureText(int status, const QString& url, const QString& status_line);

// Messages that several steps share.
inline constexpr char16_t kResetText[] = u"The connection with the server was reset.";
inline constexpr char16_t kFreeSpaceText[] = u"There is not enough free space on disk for this file.";
inline constexpr char16_t kBusyText[] = u"This control is still busy with another request.";
inline constexpr char16_t kGettingInformationText[] = u"Getting file information";

// "Error: " + description + " occurred.": a failure before the body is read.
QString EarlyFailureText(const QString& description);
// "Cannot write file to disk." + CR CR + "Error " + number + ": " + description: a failure while the
// body is read.
QString ReadingFailureText(int number, const QString& description);

// Numbers of the reading-phase failures of our own.
inline constexpr int kOutOfMemoryError = 7;    // an answer larger than a text request may hold
inline constexpr int kFileAccessError = 75;    // the destination cannot be created or written
inline constexpr int kPathNotFoundError = 76;  // the destination's parent folder is missing
