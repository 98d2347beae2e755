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

constexpr char kProgramsKey[] = "programs";
constexpr char kSelectedKey[] = "selected";
// How the entries that the list gains are indented, as the screen saver writes them.
constexpr char kEntryIndent[] = "\t\t\t\t";

// The position after "KEY:" when the line starts that resource, else -1.
qsizetype ValueStart(const QByteArray& line, const QByteArray& key) {
  qsizetype at = 0;
  while (at < line.size() && IsBlank(line[at])) ++at;
  if (at < line.size() && line[at] == '*') ++at;
  if (line.mid(at, key.size()) != key) return -1;
  at += key.size();
  while (at < line.size() && IsBlank(line[at])) ++at;
  if (at >= line.size() || line[at] != ':') return -1;
  return at + 1;
}

// Where the name starts in an entry's text: after the blanks, the "-" that turns it off and a
// visual prefix ("GL:"); -1 when the entry is of another name.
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

// An entry of the list: its text (each continuation read as a blank, backslash pairs as written),
// where each byte of that text lies in the file, and where the entry's last byte ends there.
struct ListEntry {
  QByteArray text;
  QList<qsizetype> at;
  qsizetype end = 0;
};

// After a backslash at from: the position after the line break when the backslash continues the
// line (only blanks between), else -1.
qsizetype ContinuationEnd(const QByteArray& bytes, qsizetype from, qsizetype to) {
  qsizetype at = from + 1;
  while (at < to && IsBlank(bytes[at])) ++at;
  if (at == to) return at < bytes.size() && bytes[at] == '\n' ? at + 1 : at;
  return bytes[at] == '\n' ? at + 1 : -1;
}

// The entries of the list value that lies in bytes from `from` to `to` (over its continued lines).
QList<ListEntry> EntriesOf(const QByteArray& bytes, qsizetype from, qsizetype to) {
  QList<ListEntry> entries;
  ListEntry entry;
  const auto part = [&] {
    if (!entry.at.isEmpty()) {
      while (!entry.text.isEmpty() && entry.text.back() == ' ') {
        entry.text.chop(1);
        entry.at.removeLast();
      }
      entries.append(entry);
    }
    entry = ListEntry();
  };
  const auto put = [&](char c, qsizetype at) {
    entry.text += c;
    entry.at.append(at);
  };
  for (qsizetype i = from; i < to;) {
    const char c = bytes[i];
    if (c == '\\') {
      if (const qsizetype next = ContinuationEnd(bytes, i, to); next >= 0) {
        if (!entry.at.isEmpty()) put(' ', i);
        i = next;
      } else if (bytes[i + 1] == 'n') {
        part();
        i += 2;
      } else {
        put(c, i);
        put(bytes[i + 1], i + 1);
        entry.end = i + 2;
        i += 2;
      }
    } else if (IsBlank(c) || c == '\n') {
      if (!entry.at.isEmpty()) put(' ', i);
      ++i;
    } else {
      put(c, i);
      entry.end = ++i;
    }
  }
  part();
  return entries;
}

// The first line of a resource KEY that starts a line of its own (not inside another resource
// continued over lines), else -1.
qsizetype ResourceLine(const QByteArrayList& lines, const QByteArray& key) {
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (ValueStart(lines[i], key) >= 0) return i;
    // A resource continued over lines may hold a "KEY:" text that starts no resource.
    while (i < lines.size() && Continues(lines[i])) ++i;
  }
  return -1;
}

// Every entry of Sollenwick's name replaced whole by entry, from its name to its last byte; false
// when the list holds none.
bool ReplaceEntries(QByteArray& settings, const QByteArrayList& lines, qsizetype programs,
                    const QByteArray& entry) {
  qsizetype from = 0;
  for (qsizetype i = 0; i < programs; ++i) from += lines[i].size() + 1;
  qsizetype to = from + lines[programs].size();
  for (qsizetype i = programs; i + 1 < lines.size() && Continues(lines[i]); ++i)
    to += 1 + lines[i + 1].size();
  from += ValueStart(lines[programs], kProgramsKey);
  const QList<ListEntry> entries = EntriesOf(settings, from, to);
  bool found = false;
  for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
    const qsizetype start = EntryOfName(it->text);
    if (start < 0) continue;
    settings.replace(it->at[start], it->end - it->at[start], entry);
    found = true;
  }
  return found;
}

// The list gains entry as its first: on a line of its own after the key's line, what the key's line
// held moved below it.
void AddFirst(QByteArrayList& lines, qsizetype programs, const QByteArray& entry) {
  QByteArray& head = lines[programs];
  const qsizetype value_start = ValueStart(head, kProgramsKey);
  QByteArray value = head.mid(value_start);
  const bool carriage_return = value.endsWith('\r');
  if (carriage_return) value.chop(1);
  const QByteArray cr = carriage_return ? "\r" : "";
  const bool continues = Continues(value);
  QByteArray held = WithoutBlanks(value);
  if (continues) held = WithoutBlanks(held.chopped(1));
  if (held.isEmpty() && continues) {
    lines.insert(programs + 1, kEntryIndent + entry + " \\n\\" + cr);
    return;
  }
  head = head.left(value_start) + "\t\t\t\t\t\t\t\t      \\" + cr;
  if (held.isEmpty()) {
    lines.insert(programs + 1, kEntryIndent + entry + " \\n" + cr);
  } else {
    lines.insert(programs + 1, kEntryIndent + entry + " \\n\\" + cr);
    lines.insert(programs + 2, kEntryIndent + held + (continues ? " \\" : "") + cr);
  }
}

// "selected:" names a saver by its index in the list: one more once an entry is put before it. A
// negative index (none) and a value that is no number stay.
void MoveSelectedDown(QByteArrayList& lines) {
  const qsizetype line = ResourceLine(lines, kSelectedKey);
  if (line < 0) return;
  QByteArray& text = lines[line];
  qsizetype from = ValueStart(text, kSelectedKey);
  while (from < text.size() && IsBlank(text[from])) ++from;
  qsizetype to = from;
  while (to < text.size() && std::isdigit(static_cast<unsigned char>(text[to]))) ++to;
  if (to == from || (to < text.size() && !IsBlank(text[to]))) return;
  bool ok = false;
  const qlonglong index = text.mid(from, to - from).toLongLong(&ok);
  if (!ok) return;
  text.replace(from, to - from, QByteArray::number(index + 1));
}

}  // namespace

bool IsPlainCommandPath(const QString& path) {
  if (!path.startsWith(QLatin1Char('/'))) return false;
  for (const QChar c : path) {
    const char16_t u = c.unicode();
    const bool plain = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
                       u == u'/' || u == u'.' || u == u'_' || u == u'+' || u == u'-';
    if (!plain) return false;
  }
  return true;
}

QByteArray ScreenSaverListEntry(const QString& plain_path) {
  return QByteArray("\"") + kScreenSaverListName + "\" " + plain_path.toLatin1() + " -root";
}

Result<QByteArray> WithScreenSaverEntry(const QByteArray& settings, const QString& plain_path) {
  if (!IsPlainCommandPath(plain_path))
    return Fail(QStringLiteral("the program path %1 is no plain path").arg(plain_path));
  if (settings.size() > kMaxScreenSaverSettings)
    return Fail(QStringLiteral("the screen-saver settings file is larger than %1 bytes")
                    .arg(kMaxScreenSaverSettings));
  if (settings.contains('\0')) return Fail(QStringLiteral("the screen-saver settings file holds a NUL byte"));
  QByteArrayList lines = settings.split('\n');
  const qsizetype programs = ResourceLine(lines, kProgramsKey);
  if (programs < 0) return Fail(QStringLiteral("the screen-saver settings file has no programs list"));
  const QByteArray entry = ScreenSaverListEntry(plain_path);
  QByteArray updated = settings;
  if (ReplaceEntries(updated, lines, programs, entry)) return updated;
  AddFirst(lines, programs, entry);
  MoveSelectedDown(lines);
  return lines.join('\n');
}
