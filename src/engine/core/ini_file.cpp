#include "engine/core/ini_file.h"

#include "engine/core/ansi_text.h"
#include "platform/paths.h"
#include "platform/read_gate.h"
#include "platform/safe_file.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr qsizetype kByteOrderMarkLength = 3;

enum class LineKind { kOther, kComment, kSection, kKey };

struct ParsedLine {
  LineKind kind = LineKind::kOther;
  QString name;               // the section or key name, less its outer blanks
  QString value;              // a key's value, less its outer blanks
  qsizetype value_start = 0;  // where a key's value starts in the line's text
};

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

QString TrimBlanks(QStringView text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.mid(first, last - first).toString();
}

ParsedLine ParseLine(const QString& text) {
  ParsedLine line;
  qsizetype first = 0;
  while (first < text.size() && IsBlank(text[first])) ++first;
  if (first == text.size()) return line;
  if (text[first] == QLatin1Char(';')) {
    line.kind = LineKind::kComment;
    return line;
  }
  if (text[first] == QLatin1Char('[')) {
    const qsizetype close = text.indexOf(QLatin1Char(']'), first + 1);
    const qsizetype end = close < 0 ? text.size() : close;
    line.kind = LineKind::kSection;
    line.name = TrimBlanks(QStringView(text).mid(first + 1, end - first - 1));
    return line;
  }
  const qsizetype equals = text.indexOf(QLatin1Char('='), first);
  if (equals < 0) return line;
  line.name = TrimBlanks(QStringView(text).mid(first, equals - first));
  if (line.name.isEmpty()) return line;
  line.kind = LineKind::kKey;
  line.value_start = equals + 1;
  while (line.value_start < text.size() && IsBlank(text[line.value_start])) ++line.value_start;
  line.value = TrimBlanks(QStringView(text).mid(line.value_start));
  return line;
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString CutValue(QString value) {
  if (value.size() <= kIniValueMaxLength) return value;
  qsizetype length = kIniValueMaxLength;
  if (value[length - 1].isHighSurrogate()) --length;  // never keep half of a character
  value.truncate(length);
  return value;
}

bool HoldsLineBreakOrNul(const QString& text) {
  for (QChar c : text) {
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() == 0) return true;
  }
  return false;
}

Result<QByteArray> ReadWholeFile(const QString& path) {
  return ReadRegularFile(path, ReadLimits::kSettingsFile);
}

}  // namespace

IniDocument IniDocument::Parse(QByteArrayView bytes) {
  IniDocument document;
  if (bytes.startsWith(QByteArrayView(kByteOrderMark, kByteOrderMarkLength))) {
    document.byte_order_mark_ = true;
    bytes = bytes.sliced(kByteOrderMarkLength);
  }
  const QString text = DecodeAnsiText(bytes);
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
    const qsizetype ending_length =
        (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ? 2 : 1;
    document.lines_.append(Line{text.mid(start, i - start), text.mid(i, ending_length)});
    i += ending_length - 1;
    start = i + 1;
  }
  if (start < text.size()) document.lines_.append(Line{text.mid(start), QString()});
  if (!document.lines_.isEmpty() && !document.lines_.front().ending.isEmpty()) {
    document.new_line_ending_ = document.lines_.front().ending;
  }
  return document;
}

qsizetype IniDocument::FindSection(const QString& section) const {
  const QString wanted = TrimBlanks(section);
  for (qsizetype i = 0; i < lines_.size(); ++i) {
    const ParsedLine line = ParseLine(lines_[i].text);
    if (line.kind == LineKind::kSection && SameName(line.name, wanted)) return i;
  }
  return -1;
}

qsizetype IniDocument::SectionEnd(qsizetype header) const {
  qsizetype i = header + 1;
  while (i < lines_.size() && ParseLine(lines_[i].text).kind != LineKind::kSection) ++i;
  return i;
}

QString IniDocument::Value(const QString& section, const QString& key) const {
  const qsizetype header = FindSection(section);
  if (header < 0) return {};
  const QString wanted = TrimBlanks(key);
  const qsizetype end = SectionEnd(header);
  for (qsizetype i = header + 1; i < end; ++i) {
    const ParsedLine line = ParseLine(lines_[i].text);
    if (line.kind == LineKind::kKey && SameName(line.name, wanted)) return CutValue(line.value);
  }
  return {};
}

bool IniDocument::SectionHasKeys(const QString& section) const {
  const qsizetype header = FindSection(section);
  if (header < 0) return false;
  const qsizetype end = SectionEnd(header);
  for (qsizetype i = header + 1; i < end; ++i) {
    if (ParseLine(lines_[i].text).kind == LineKind::kKey) return true;
  }
  return false;
}

Result<void> IniDocument::SetValue(const QString& section, const QString& key, const QString& value) {
  const QString section_name = TrimBlanks(section);
  const QString key_name = TrimBlanks(key);
  if (section_name.isEmpty() || section_name.contains(QLatin1Char(']')) || HoldsLineBreakOrNul(section)) {
    return Fail(QStringLiteral("\"%1\" cannot be a section name").arg(section));
  }
  if (key_name.isEmpty() || key_name.contains(QLatin1Char('=')) || key_name.startsWith(QLatin1Char('[')) ||
      key_name.startsWith(QLatin1Char(';')) || HoldsLineBreakOrNul(key)) {
    return Fail(QStringLiteral("\"%1\" cannot be a key name").arg(key));
  }
  if (HoldsLineBreakOrNul(value))
    return Fail(QStringLiteral("the value of %1 holds a line break").arg(key_name));

  // The line before an insertion may be the file's last one, which need not have an ending.
  auto insert_line = [this](qsizetype at, const QString& text) {
    if (at > 0 && lines_[at - 1].ending.isEmpty()) lines_[at - 1].ending = new_line_ending_;
    lines_.insert(at, Line{text, new_line_ending_});
  };
  const QString key_line = key_name + QLatin1Char('=') + value;

  const qsizetype header = FindSection(section_name);
  if (header < 0) {
    insert_line(lines_.size(), QLatin1Char('[') + section_name + QLatin1Char(']'));
    insert_line(lines_.size(), key_line);
    return Ok();
  }
  const qsizetype end = SectionEnd(header);
  qsizetype last_filled = header;
  for (qsizetype i = header + 1; i < end; ++i) {
    const ParsedLine line = ParseLine(lines_[i].text);
    if (line.kind == LineKind::kKey && SameName(line.name, key_name)) {
      // The key keeps its spelling and the blanks around "="; only the value changes.
      lines_[i].text = lines_[i].text.left(line.value_start) + value;
      return Ok();
    }
    if (!TrimBlanks(lines_[i].text).isEmpty()) last_filled = i;
  }
  // After the section's last filled line, so that blank lines between sections stay where they are.
  insert_line(last_filled + 1, key_line);
  return Ok();
}

QByteArray IniDocument::ToBytes() const {
  QString text;
  for (const Line& line : lines_) text += line.text + line.ending;
  QByteArray bytes = byte_order_mark_ ? QByteArray(kByteOrderMark, kByteOrderMarkLength) : QByteArray();
  bytes += EncodeAnsiText(text);
  return bytes;
}

IniDocument LoadIniDocument(const QString& path) {
  const QString resolved = ResolvePath(path);
  if (!QFileInfo(resolved).isFile()) return {};
  const Result<QByteArray> bytes = ReadWholeFile(resolved);
  return bytes ? IniDocument::Parse(*bytes) : IniDocument();
}

QString ReadIniValue(const QString& section, const QString& key, const QString& path) {
  return LoadIniDocument(path).Value(section, key);
}

Result<void> WriteIniValue(const QString& section, const QString& key, const QString& value,
                           const QString& path) {
  const QString resolved = ResolvePath(path);
  IniDocument document;
  if (QFileInfo::exists(resolved)) {
    const Result<QByteArray> bytes = ReadWholeFile(resolved);
    if (!bytes) return Fail(bytes.error());
    document = IniDocument::Parse(*bytes);
  }
  if (auto set = document.SetValue(section, key, value); !set) return set;
  return WriteFileSafely(resolved, document.ToBytes());
}

bool IniSectionExists(const QString& section, const QString& path) {
  return LoadIniDocument(path).SectionHasKeys(section);
}
