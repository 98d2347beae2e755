/*
 * Turns byte counts, times and status codes into the figures and messages shown to the user. The
 * functions depend on their arguments alone; only the percentage keeps a counter, for transfers of
 * unknown length, so one object has to serve all notices of a transfer.
 */
#include "engine/online/transfer_texts.h"

#include "engine/core/numbers.h"

#include <algorithm>

QString KilobyteText(std::int64_t bytes) {
  return QString::number(static_cast<double>(bytes) / 1024.0, 'f', 2) + QStringLiteral("KB");
}

QString SpeedText(std::int64_t bytes, std::int64_t elapsed_ms) {
  // Without elapsed time there is no speed to work out, and the division below would be by zero.
  if (elapsed_ms <= 0) return KilobyteText(0);
  return QString::number(static_cast<double>(bytes) / static_cast<double>(elapsed_ms) * 1000.0 / 1024.0, 'f',
                         2) +
         QStringLiteral("KB");
}

std::int16_t ProgressPercent::Next(std::int64_t received, std::int64_t expected) {
  if (expected > 0) {
    const std::int64_t percent =
        RoundHalfEven(static_cast<double>(received) * 100.0 / static_cast<double>(expected));
    // More bytes than announced give over 100, and the clamp keeps the cast in range: 1000
    // received of 1 expected is 100000 percent and returns 32767.
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(percent, INT16_MIN, INT16_MAX));
  }
  cycle_ = cycle_ >= 100 ? 0 : static_cast<std::int16_t>(cycle_ + 1);
  return cycle_;
}

std::optional<QString> StatusFailureText(int status, const QString& url, const QString& status_line) {
  switch (status) {
    case 200:
    case 206:
      return std::nullopt;
    case 204:
      return QStringLiteral("Nothing to download!");
    case 401:
      return QStringLiteral("Authorization failed!");
    case 404:
      return QStringLiteral("The file, \"%1\" was not found!").arg(url);
    // No HTTP answer has status 0; HeadFailureText passes it when there was no connection.
    case 0:
      return QStringLiteral("Cannot establish connection.");
    default:
      return QStringLiteral("The server returned the following response:\r\r") +
             (status_line.isEmpty() ? QStringLiteral("<nothing>") : status_line);
  }
}

QString EarlyFailureText(const QString& description) {
  return QStringLiteral("Error: %1 occurred.").arg(description);
}

QString ReadingFailureText(int number, const QString& description) {
  // The description goes in last, so a "%1" inside it is not taken for a place marker.
  return QStringLiteral("Cannot write file to disk.\r\rError %1: %2").arg(number).arg(description);
}
