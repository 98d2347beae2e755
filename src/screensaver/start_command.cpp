/*
 * Separates the host options from the classic rest of the arguments and settles on one request.
 * The order of the tests at the end is the ranking: a window id from an argument, then the
 * variable, then -root, then the classic mode. The small readers answer nothing for text they
 * cannot use, and ReadStartCommand turns that into a failure that names the problem.
 */
#include "screensaver/start_command.h"

#include <limits>

RunMode ClassicRunMode(const QString& command_line) {
  // Whatever follows the two characters is not looked at: "/p:1234" gives "/P" and "/screen" gives
  // "/S".
  const QString head = command_line.trimmed().toUpper().left(2);
  if (head == QLatin1String("/C")) return RunMode::Settings;
  if (head == QLatin1String("/S")) return RunMode::FullScreen;
  if (head == QLatin1String("/P")) return RunMode::Preview;
  return RunMode::Settings;
}

std::optional<std::uint32_t> GetPreviewParent(const QString& command_line) {
  const QString line = command_line.trimmed();
  qsizetype first = line.size();
  // Walks back from the end over ASCII digits: in "/P 1234" it stops at the blank with first at 3
  // and reads 1234. For "/P" first stays at the end, which means no number.
  while (first > 0 && line.at(first - 1) >= QLatin1Char('0') && line.at(first - 1) <= QLatin1Char('9'))
    --first;
  if (first == line.size()) return std::nullopt;
  bool ok = false;
  const qulonglong number = line.mid(first).toULongLong(&ok, 10);
  // ok turns false beyond 64 bits; the comparison catches what lies between, such as 4294967296.
  if (!ok || number > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(number);
}

std::optional<std::uint32_t> ReadWindowId(const QString& text) {
  const QString t = text.trimmed();
  bool ok = false;
  qulonglong number = 0;
  if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    const QString digits = t.mid(2);
    // The number parser would accept a leading '+' by itself, so "0x+1f" is refused before it gets
    // there.
    if (digits.isEmpty() || digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-')))
      return std::nullopt;
    number = digits.toULongLong(&ok, 16);
  } else {
    if (t.isEmpty() || !t.at(0).isDigit()) return std::nullopt;
    number = t.toULongLong(&ok, 10);
  }
  if (!ok || number == 0 || number > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(number);
}

Result<StartRequest> ReadStartCommand(const QStringList& arguments, const QString& xscreensaver_window) {
  std::optional<std::uint32_t> window;
  bool root = false;
  QStringList classic;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments.at(i);
    if (argument == QLatin1String("-window-id") || argument == QLatin1String("--window-id")) {
      if (i + 1 >= arguments.size()) return Fail(QStringLiteral("%1 needs a window id").arg(argument));
      // Each id given replaces the one before, so the last of several counts.
      window = ReadWindowId(arguments.at(i + 1));
      if (!window) return Fail(QStringLiteral("not a window id: %1").arg(arguments.at(i + 1)));
      // Steps over the id, which would otherwise be taken as part of the classic line.
      ++i;
    } else if (argument.startsWith(QLatin1String("-window-id=")) ||
               argument.startsWith(QLatin1String("--window-id="))) {
      const QString value = argument.mid(argument.indexOf(QLatin1Char('=')) + 1);
      window = ReadWindowId(value);
      if (!window) return Fail(QStringLiteral("not a window id: %1").arg(value));
    } else if (argument == QLatin1String("-root") || argument == QLatin1String("--root")) {
      root = true;
    } else {
      classic.append(argument);
    }
  }
  // Joining with blanks makes "/P" and "1234" as two arguments read the same as "/P 1234" in one.
  const QString command_line = classic.join(QLatin1Char(' '));
  const RunMode classic_mode = ClassicRunMode(command_line);
  // ClassicRunMode cannot answer this, as it gives Settings for an empty line too. With the
  // variable set, an empty line must play in the host's window, while "/C" must open the settings.
  const bool settings_asked = command_line.trimmed().toUpper().startsWith(QLatin1String("/C"));

  // A host names its window by argument, else by the variable (which a settings request ignores).
  if (!window && !settings_asked && !xscreensaver_window.trimmed().isEmpty()) {
    window = ReadWindowId(xscreensaver_window);
    if (!window)
      return Fail(QStringLiteral("XSCREENSAVER_WINDOW is not a window id: %1").arg(xscreensaver_window));
  }
  if (window) return StartRequest{RunMode::ForeignWindow, *window, false};
  if (root) return StartRequest{RunMode::ForeignWindow, 0, true};

  if (classic_mode == RunMode::Preview) {
    const std::optional<std::uint32_t> parent = GetPreviewParent(command_line);
    // GetPreviewParent lets 0 through, so "/P 0" is refused here along with a missing number.
    if (!parent || *parent == 0) return Fail(QStringLiteral("/P needs the number of the preview window"));
    return StartRequest{RunMode::Preview, *parent, false};
  }
  return StartRequest{classic_mode, 0, false};
}
