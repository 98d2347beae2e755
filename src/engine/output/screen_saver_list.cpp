#include "engine/output/screen_saver_list.h"

#include <QByteArrayList>

#include <cctype>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The text without its leading and trailing blanks, in the one sense of a blank used here.
QByteArray WithoutBlanks(const QByteArray& text) {
  qsizetype from = 0, to = text.size();
  while (from < to && IsBlank(text[from])) ++from;
  while (to > from && IsBlank(text[to - 1])) --to;
  return text.mid(from, to - from);
}

// A line continues the resource on the next when its last non-blank byte is a backslash.
bool Continues(const QByteArray& line) {
  qsizetype end = line.size();
  while (end > 0 && IsBlank(line[end - 1])) --end;
  return end > 0 && line[end - 1] == '\\';
}

// The position after "programs:" when the line starts that resource, else -1.
qsizetype ProgramsValueStart(const QByteArray& line) {
  qsizetype at = 0;
  while (at < line.size() && IsBlank(line[at])) ++at;
  if (at < line.size() && line[at] == '*') ++at;
  static const QByteArray key("programs");
  if (line.mid(at, key.size()) != key) return -1;
  at += key.size();
  while (at < line.size() && IsBlank(line[at])) ++at;
  if (at >= line.size() || line[at] != ':') return -1;
  return at + 1;
}

// Where an entry's text starts in a list line: after the blanks, the "-" that turns it off and a
// visual prefix ("GL:"); -1 when the line holds no entry of that name.
qsizetype EntryOfName(const QByteArray& line) {
  qsizetype at = 0;
  const auto skip_blanks = [&] {
    while (at < line.size() && IsBlank(line[at])) ++at;
  };
  skip_blanks();
  if (at < line.size() && line[at] == '-') {
    ++at;
    skip_blanks();
  }
  qsizetype word = at;
  while (word < line.size() &&
         (std::isalnum(static_cast<unsigned char>(line[word])) || line[word] == '_' || line[word] == '-'))
    ++word;
  if (word > at && word < line.size() && line[word] == ':') {
    at = word + 1;
    skip_blanks();
  }
  const QByteArray quoted = QByteArray("\"") + kScreenSaverListName + '"';
  if (line.mid(at, quoted.size()) != quoted) return -1;
  const qsizetype after = at + quoted.size();
  if (after < line.size() && !IsBlank(line[after])) return -1;
  return at;
}

// The end of an entry's text: before the "\n" that parts it from the next and the continuation.
qsizetype EntryEnd(const QByteArray& line) {
  qsizetype end = line.size();
  while (end > 0 && IsBlank(line[end - 1])) --end;
  if (end > 0 && line[end - 1] == '\\') --end;
  while (end > 0 && IsBlank(line[end - 1])) --end;
  if (end >= 2 && line[end - 2] == '\\' && line[end - 1] == 'n') end -= 2;
  while (end > 0 && IsBlank(line[end - 1])) --end;
  return end;
}

}  // namespace

QByteArray ShellQuoted(const QString& path) {
  QByteArray quoted("'");
  for (const char c : path.toUtf8()) {
    if (c == '\'')
      quoted += "'\"'\"'";
    else
      quoted += c;
  }
  return quoted + '\'';
}

QByteArray ScreenSaverListEntry(const QString& program_path) {
  const QByteArray command = ShellQuoted(program_path) + " -root";
  QByteArray written;
  for (const char c : command) {
    if (c == '\\') written += '\\';
    written += c;
  }
  return QByteArray("\"") + kScreenSaverListName + "\" " + written;
}

bool CanListProgram(const QString& program_path) {
  return !program_path.contains(QLatin1Char('\n')) && !program_path.contains(QLatin1Char('\r'));
}

Result<QByteArray> WithScreenSaverEntry(const QByteArray& settings, const QString& program_path) {
  if (!CanListProgram(program_path))
    return Fail(QStringLiteral("the program path %1 holds a line break").arg(program_path));
  if (settings.size() > kMaxScreenSaverSettings)
    return Fail(QStringLiteral("the screen-saver settings file is larger than %1 bytes")
                    .arg(kMaxScreenSaverSettings));
  if (settings.contains('\0')) return Fail(QStringLiteral("the screen-saver settings file holds a NUL byte"));
  QByteArrayList lines = settings.split('\n');
  qsizetype programs = -1;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (ProgramsValueStart(lines[i]) >= 0) {
      programs = i;
      break;
    }
    // A resource continued over lines may hold a "programs:" text that starts no resource.
    while (i < lines.size() && Continues(lines[i])) ++i;
  }
  if (programs < 0) return Fail(QStringLiteral("the screen-saver settings file has no programs list"));
  const QByteArray entry = ScreenSaverListEntry(program_path);

  qsizetype last = programs;
  while (last + 1 < lines.size() && Continues(lines[last])) ++last;
  bool found = false;
  for (qsizetype i = programs; i <= last; ++i) {
    // The key's own line may hold an entry after "programs:".
    const qsizetype offset = i == programs ? ProgramsValueStart(lines[i]) : 0;
    const QByteArray text = lines[i].mid(offset);
    const qsizetype start = EntryOfName(text);
    if (start < 0) continue;
    const qsizetype end = EntryEnd(text);
    if (end < start) continue;
    lines[i] = lines[i].left(offset) + text.left(start) + entry + text.mid(end);
    found = true;
  }
  if (!found) {
    QByteArray& head = lines[programs];
    if (Continues(head)) {
      lines.insert(programs + 1, "\t\t\t\t" + entry + " \\n\\");
    } else {
      // The list ends on its own line: its value (if any) moves below Sollenwick's entry.
      const qsizetype value_start = ProgramsValueStart(head);
      QByteArray value = head.mid(value_start);
      const bool carriage_return = value.endsWith('\r');
      if (carriage_return) value.chop(1);
      const QByteArray cr = carriage_return ? "\r" : "";
      head = head.left(value_start) + "\t\t\t\t\t\t\t\t      \\" + cr;
      const QByteArray kept = WithoutBlanks(value);
      if (kept.isEmpty()) {
        lines.insert(programs + 1, "\t\t\t\t" + entry + " \\n" + cr);
      } else {
        lines.insert(programs + 1, "\t\t\t\t" + entry + " \\n\\" + cr);
        lines.insert(programs + 2, "\t\t\t\t" + kept + cr);
      }
    }
  }
  return lines.join('\n');
}
