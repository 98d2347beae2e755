#include "engine/core/json.h"

#include <QHash>

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <vector>

struct JsonValue::ArrayData {
  std::vector<JsonValue> items;
};

struct JsonValue::ObjectData {
  // Small objects are searched member by member; a hash pays only for itself in large ones.
  static constexpr std::size_t kIndexFrom = 16;

  std::vector<JsonMember> members;
  QHash<QString, qsizetype> index;  // key -> place in members, once there are kIndexFrom of them

  const JsonValue* Find(const QString& key) const {
    if (members.size() < kIndexFrom) {
      for (const JsonMember& member : members) {
        if (member.Key == key) return &member.Value;
      }
      return nullptr;
    }
    const auto found = index.constFind(key);
    return found == index.cend() ? nullptr : &members[static_cast<std::size_t>(*found)].Value;
  }

  void Add(QString key, JsonValue value) {
    members.push_back(JsonMember{std::move(key), std::move(value)});
    if (members.size() == kIndexFrom) {
      index.reserve(static_cast<qsizetype>(kIndexFrom) * 2);
      for (std::size_t i = 0; i < members.size(); ++i)
        index.insert(members[i].Key, static_cast<qsizetype>(i));
    } else if (members.size() > kIndexFrom) {
      index.insert(members.back().Key, static_cast<qsizetype>(members.size() - 1));
    }
  }
};

static const JsonValue& EmptyJsonValue() {
  static const JsonValue empty;
  return empty;
}

JsonValue JsonValue::Null() {
  JsonValue value;
  value.data_.emplace<NullTag>();
  return value;
}

bool JsonValue::AsBoolean() const {
  const bool* value = std::get_if<bool>(&data_);
  return value && *value;
}

std::int32_t JsonValue::AsInteger() const {
  const std::int32_t* value = std::get_if<std::int32_t>(&data_);
  return value ? *value : 0;
}

double JsonValue::AsReal() const {
  if (const double* value = std::get_if<double>(&data_)) return *value;
  return AsInteger();
}

const QString& JsonValue::AsText() const {
  static const QString empty;
  const QString* value = std::get_if<QString>(&data_);
  return value ? *value : empty;
}

QString JsonValue::ToText() const {
  constexpr int kGeneralDigits = 15;
  switch (Kind()) {
    case JsonKind::Text:
      return AsText();
    case JsonKind::Integer:
      return QString::number(AsInteger());
    case JsonKind::Real:
      return QString::number(AsReal(), 'g', kGeneralDigits);  // QString::number ignores the locale
    case JsonKind::Boolean:
      return AsBoolean() ? QStringLiteral("true") : QStringLiteral("false");
    default:
      return QString();
  }
}

const JsonValue& JsonValue::Member(const QString& key) const {
  const auto* object = std::get_if<std::shared_ptr<const ObjectData>>(&data_);
  const JsonValue* found = object ? (*object)->Find(key) : nullptr;
  return found ? *found : EmptyJsonValue();
}

bool JsonValue::Contains(const QString& key) const {
  const auto* object = std::get_if<std::shared_ptr<const ObjectData>>(&data_);
  return object && (*object)->Find(key);
}

QStringList JsonValue::Keys() const {
  QStringList keys;
  for (const JsonMember& member : Members()) keys.append(member.Key);
  return keys;
}

std::span<const JsonMember> JsonValue::Members() const {
  const auto* object = std::get_if<std::shared_ptr<const ObjectData>>(&data_);
  if (!object) return {};
  return (*object)->members;
}

const JsonValue& JsonValue::Item(qsizetype index) const {
  const std::span<const JsonValue> items = Items();
  if (index < 1 || index > static_cast<qsizetype>(items.size())) return EmptyJsonValue();
  return items[static_cast<std::size_t>(index - 1)];
}

std::span<const JsonValue> JsonValue::Items() const {
  const auto* array = std::get_if<std::shared_ptr<const ArrayData>>(&data_);
  if (!array) return {};
  return (*array)->items;
}

qsizetype JsonValue::Count() const {
  if (IsArray()) return static_cast<qsizetype>(Items().size());
  if (IsObject()) return static_cast<qsizetype>(Members().size());
  return 0;
}

const JsonValue& ParsedJson::Root() const { return Value ? *Value : EmptyJsonValue(); }

// The reader proper. Positions are 0-based here and shown 1-based in the error lines.
class JsonReader {
 public:
  explicit JsonReader(QStringView text) : text_(text) {}

  ParsedJson Parse() {
    ParsedJson parsed;
    SkipFiller();
    if (At('{')) {
      parsed.Value = ParseObject();
    } else if (At('[')) {
      parsed.Value = ParseArray();
    } else {
      errors_.TheString(QStringLiteral("Invalid JSON"));
    }
    parsed.JsonParserErrors = errors_.toString();
    return parsed;
  }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  bool At(char16_t c) const { return !AtEnd() && text_[pos_] == c; }
  QChar Current() const { return text_[pos_]; }
  QStringView Next(qsizetype count) const { return text_.mid(pos_, std::min(count, text_.size() - pos_)); }
  QStringView Rest() const { return Next(kJsonErrorQuoteLength); }

  void AddError(const QString& line) {
    errors_.APPend(line);
    errors_.APPend(QStringView(u"\r\n"));
  }
  void AddError(const QString& head, QStringView quoted) { AddError(head + quoted.toString()); }
  QString AtPosition(const char* what) const {
    return QStringLiteral("%1 at Position %2 : ").arg(QLatin1String(what)).arg(pos_ + 1);
  }

  // Blanks, line ends, tabs, parentheses, "//" line comments and "/* */" block comments. A lone "/"
  // or "*" outside a comment is skipped like a blank.
  void SkipFiller() {
    bool start_mark = false;
    bool in_comment = false;
    bool block_comment = false;
    for (; !AtEnd(); ++pos_) {
      const char16_t c = text_[pos_].unicode();
      if (c == u'\r' || c == u'\n') {
        if (!block_comment) start_mark = in_comment = false;
      } else if (c == u'\t' || c == u' ' || c == u'(' || c == u')') {
      } else if (c == u'/') {
        if (!block_comment) {
          if (start_mark) {
            start_mark = false;
            in_comment = true;
          } else {
            start_mark = true;
            in_comment = false;
            block_comment = false;
          }
        } else if (start_mark) {
          start_mark = in_comment = block_comment = false;
        }
      } else if (c == u'*') {
        if (start_mark) {
          start_mark = false;
          in_comment = block_comment = true;
        } else {
          start_mark = true;
        }
      } else if (!in_comment) {
        return;
      }
    }
  }

  Result<JsonValue> ParseValue() {
    SkipFiller();
    if (At('{') || At('[')) {
      if (depth_ >= kMaxJsonDepth)
        return Fail(QStringLiteral("Nesting deeper than %1 levels").arg(kMaxJsonDepth));
      return At('{') ? ParseObject() : ParseArray();
    }
    if (At('"') || At('\'')) return ParseString();
    if (At('t') || At('f')) return ParseBoolean();
    if (At('n')) return ParseNull();
    return ParseNumber();
  }

  JsonValue ParseObject() {
    auto object = std::make_shared<JsonValue::ObjectData>();
    SkipFiller();
    if (!At('{')) {
      AddError(AtPosition("Invalid Object"), Rest());
      return JsonValue(std::shared_ptr<const JsonValue::ObjectData>(std::move(object)));
    }
    ++pos_;
    ++depth_;
    while (true) {
      SkipFiller();
      if (At('}')) {
        ++pos_;
        break;
      }
      if (At(',')) {
        ++pos_;
        SkipFiller();
      }
      QString key = ParseKey();
      Result<JsonValue> value = ParseValue();
      if (!value) {
        AddError(value.error() + QStringLiteral(": ") + key);
        break;
      }
      if (object->Find(key)) {
        AddError(QStringLiteral("Key already present: ") + key);
        break;
      }
      object->Add(std::move(key), std::move(*value));
    }
    --depth_;
    return JsonValue(std::shared_ptr<const JsonValue::ObjectData>(std::move(object)));
  }

  JsonValue ParseArray() {
    auto array = std::make_shared<JsonValue::ArrayData>();
    SkipFiller();
    if (!At('[')) {
      AddError(AtPosition("Invalid Array"), Next(kArrayQuoteLength));
      return JsonValue(std::shared_ptr<const JsonValue::ArrayData>(std::move(array)));
    }
    ++pos_;
    ++depth_;
    while (true) {
      SkipFiller();
      if (At(']')) {
        ++pos_;
        break;
      }
      if (At(',')) {
        ++pos_;
        SkipFiller();
      }
      const qsizetype before = pos_;
      Result<JsonValue> value = ParseValue();
      if (!value) {
        AddError(value.error() + QStringLiteral(": "), Next(kArrayQuoteLength));
        break;
      }
      // A member that consumed nothing (the text ended, or a bad literal) would repeat for ever.
      if (pos_ == before) break;
      array->items.push_back(std::move(*value));
    }
    --depth_;
    return JsonValue(std::shared_ptr<const JsonValue::ArrayData>(std::move(array)));
  }

  // Keys drop blanks and line ends wherever they stand, take either quote, and need no quotes at
  // all; a quote flips only its own kind, and ":" inside quotes belongs to the key.
  QString ParseKey() {
    SkipFiller();
    QString key;
    bool double_quoted = false;
    bool single_quoted = false;
    while (!AtEnd()) {
      const char16_t c = Current().unicode();
      if (c == u'"' || c == u'\'') {
        ++pos_;
        bool& flag = c == u'"' ? double_quoted : single_quoted;
        flag = !flag;
        if (!flag) {
          SkipFiller();
          if (!At(':')) {
            AddError(AtPosition("Invalid Key") + key);
            return key;
          }
        }
      } else if (c == u':') {
        ++pos_;
        if (!double_quoted && !single_quoted) return key;
        key.append(QLatin1Char(':'));
      } else if (c == u'\r' || c == u'\n' || c == u'\t' || c == u' ') {
        ++pos_;
      } else {
        key.append(Current());
        ++pos_;
      }
    }
    return key;
  }

  JsonValue ParseString() {
    SkipFiller();
    const QChar quote = Current();
    ++pos_;
    // Emptied without giving back its chunks, so that many short texts do not each allocate one.
    SkipFailedStep(text_builder_.Remove(0, text_builder_.Length()),
                   "the whole text is a range that is always there");
    while (!AtEnd()) {
      const QChar c = Current();
      ++pos_;
      if (c == quote) break;
      if (c != QLatin1Char('\\')) {
        text_builder_.APPend(c);
        continue;
      }
      if (AtEnd()) break;
      const char16_t escaped = Current().unicode();
      ++pos_;
      switch (escaped) {
        case u'b':
          text_builder_.APPend(QChar(8));
          break;
        case u'f':
          text_builder_.APPend(QChar(12));
          break;
        case u'n':
          text_builder_.APPend(QChar(u'\n'));
          break;
        case u'r':
          text_builder_.APPend(QChar(u'\r'));
          break;
        case u't':
          text_builder_.APPend(QChar(u'\t'));
          break;
        case u'u':
          text_builder_.APPend(ReadHexUnit());
          break;
        default:  // a quote, "\", "/" and any other character stand for themselves
          text_builder_.APPend(QChar(escaped));
          break;
      }
    }
    return JsonValue(text_builder_.toString());
  }

  // The four characters after "\u" are stepped over whatever they are; the hexadecimal digits at
  // their start give the code unit.
  QChar ReadHexUnit() {
    constexpr qsizetype kHexLength = 4;
    const QStringView digits = Next(kHexLength);
    char16_t unit = 0;
    for (const QChar d : digits) {
      const int value = HexDigit(d.unicode());
      if (value < 0) break;
      unit = static_cast<char16_t>(unit * 16 + value);
    }
    pos_ += digits.size();
    return QChar(unit);
  }

  static int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
  }

  Result<JsonValue> ParseNumber() {
    SkipFiller();
    const qsizetype start = pos_;
    while (!AtEnd() && QStringView(u"+-0123456789.eE").contains(Current())) ++pos_;
    // A number that runs into the end of the text is not read: the text was cut.
    if (AtEnd()) return JsonValue();
    const std::string token = text_.mid(start, pos_ - start).toLatin1().toStdString();
    const bool real = token.find_first_of(".eE") != std::string::npos;
    return real ? ConvertReal(token) : ConvertInteger(token);
  }

  static Result<JsonValue> ConvertInteger(const std::string& token) {
    const char* first = token.data();
    const char* last = first + token.size();
    bool negative = false;
    if (first != last && (*first == '+' || *first == '-')) negative = *first++ == '-';
    if (first == last ||
        token.find_first_of("+-", static_cast<std::size_t>(first - token.data())) != std::string::npos) {
      return Fail(QStringLiteral("Value cannot be converted"));
    }
    std::int64_t magnitude = 0;
    for (const char* p = first; p != last; ++p) {
      magnitude = magnitude * 10 + (*p - '0');
      if (magnitude > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) break;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
      return Fail(QStringLiteral("Number out of range"));
    }
    return JsonValue(static_cast<std::int32_t>(value));
  }

  // Optional sign, digits with at most one "." (digits on at least one side), then optionally "e"
  // or "E", an optional sign and digits. Always "." as the decimal point, whatever the locale.
  static Result<JsonValue> ConvertReal(const std::string& token) {
    std::size_t i = 0;
    const std::size_t n = token.size();
    auto digits = [&] {
      const std::size_t from = i;
      while (i < n && token[i] >= '0' && token[i] <= '9') ++i;
      return i - from;
    };
    if (i < n && (token[i] == '+' || token[i] == '-')) ++i;
    const std::size_t mantissa_start = i;
    std::size_t mantissa_digits = digits();
    if (i < n && token[i] == '.') {
      ++i;
      mantissa_digits += digits();
    }
    bool valid = mantissa_digits > 0;
    if (valid && i < n && (token[i] == 'e' || token[i] == 'E')) {
      ++i;
      if (i < n && (token[i] == '+' || token[i] == '-')) ++i;
      valid = digits() > 0;
    }
    if (!valid || i != n) return Fail(QStringLiteral("Value cannot be converted"));
    // from_chars takes no "+" and no sign at all before the mantissa; the sign is applied after.
    const bool negative = token[0] == '-';
    double value = 0;
    const auto [end, error] = std::from_chars(token.data() + mantissa_start, token.data() + n, value);
    if (error == std::errc::result_out_of_range) return Fail(QStringLiteral("Number out of range"));
    if (error != std::errc() || end != token.data() + n)
      return Fail(QStringLiteral("Value cannot be converted"));
    return JsonValue(negative ? -value : value);
  }

  JsonValue ParseBoolean() {
    SkipFiller();
    if (Next(4) == u"true") {
      pos_ += 4;
      return JsonValue(true);
    }
    if (Next(5) == u"false") {
      pos_ += 5;
      return JsonValue(false);
    }
    AddError(AtPosition("Invalid Boolean"), Rest());
    return JsonValue(false);
  }

  JsonValue ParseNull() {
    SkipFiller();
    if (Next(4) == u"null") {
      pos_ += 4;
      return JsonValue::Null();
    }
    AddError(AtPosition("Invalid null value"), Rest());
    return JsonValue();
  }

  static constexpr qsizetype kArrayQuoteLength = 20;

  QStringView text_;
  qsizetype pos_ = 0;
  int depth_ = 0;
  StringBuilder errors_;
  StringBuilder text_builder_;
};

ParsedJson JsonParse(const QString& text) { return JsonReader(text).Parse(); }

// StringBuilder

void StringBuilder::SetChunkSize(qsizetype chunk_size) { chunk_size_ = std::max<qsizetype>(chunk_size, 1); }

void StringBuilder::Reserve(qsizetype needed) {
  if (needed <= buffer_.size()) return;
  const qsizetype chunks = (needed - buffer_.size() + chunk_size_ - 1) / chunk_size_;
  buffer_.resize(buffer_.size() + chunks * chunk_size_, QLatin1Char(' '));
}

void StringBuilder::TheString(const QString& text) {
  if (text.isEmpty()) {
    Clear();
    return;
  }
  Reserve(text.size());
  std::copy(text.begin(), text.end(), buffer_.begin());
  // What the old text used beyond the new one reads as blanks again.
  if (length_ > text.size())
    std::fill(buffer_.begin() + text.size(), buffer_.begin() + length_, QLatin1Char(' '));
  length_ = text.size();
}

void StringBuilder::Clear() {
  buffer_.clear();
  length_ = 0;
}

void StringBuilder::APPend(QStringView text) {
  Reserve(length_ + text.size());
  std::copy(text.begin(), text.end(), buffer_.begin() + length_);
  length_ += text.size();
}

void StringBuilder::APPend(QChar c) { APPend(QStringView(&c, 1)); }

void StringBuilder::APPendNL(QStringView text) {
  APPend(text);
  APPend(QStringView(u"\r\n"));
}

Result<void> StringBuilder::Insert(qsizetype index, QStringView text) {
  if (index < 0 || index > length_) return Fail(QStringLiteral("Subscript out of range"));
  Reserve(length_ + text.size());
  std::copy_backward(buffer_.begin() + index, buffer_.begin() + length_,
                     buffer_.begin() + length_ + text.size());
  std::copy(text.begin(), text.end(), buffer_.begin() + index);
  length_ += text.size();
  return Ok();
}

Result<void> StringBuilder::Remove(qsizetype index, qsizetype count) {
  if (index < 0 || count < 0 || index > length_ || count > length_ - index) {
    return Fail(QStringLiteral("Subscript out of range"));
  }
  std::copy(buffer_.begin() + index + count, buffer_.begin() + length_, buffer_.begin() + index);
  std::fill(buffer_.begin() + length_ - count, buffer_.begin() + length_, QLatin1Char(' '));
  length_ -= count;
  return Ok();
}

qsizetype StringBuilder::Find(QStringView text, qsizetype start, CompareMode mode) const {
  const qsizetype from = std::max<qsizetype>(start, 1) - 1;
  if (from > length_) return 0;
  const Qt::CaseSensitivity sensitivity =
      mode == CompareMode::IgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
  const qsizetype found = QStringView(buffer_).left(length_).indexOf(text, from, sensitivity);
  return found + 1;
}

void StringBuilder::HeaPMinimize() {
  qsizetype capacity = buffer_.size();
  while (capacity - length_ > chunk_size_) capacity -= chunk_size_;
  if (capacity != buffer_.size()) {
    buffer_.truncate(capacity);
    buffer_.squeeze();
  }
}
