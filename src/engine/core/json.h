// The lenient JSON reader for the theme data and requests of the shop's web service, and the
// growable text buffer that the reader and the script evaluator collect their text in. The reader
// never fails: it skips comments, blanks and parentheses between tokens, takes single-quoted texts
// and unquoted keys, and lists what it could not read in an error text, one line per problem.
#pragma once

#include "platform/result.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <variant>

struct JsonMember;

enum class JsonKind { Empty, Null, Boolean, Integer, Real, Text, Array, Object };

// A parsed value. Empty means that nothing was read (an absent key, a number that ran into the end
// of the text); null is JSON's own null. Values are immutable and cheap to copy: containers share
// their members.
class JsonValue {
 public:
  JsonValue() = default;  // the empty value
  static JsonValue Null();
  explicit JsonValue(bool value) : data_(value) {}
  explicit JsonValue(std::int32_t value) : data_(value) {}
  explicit JsonValue(double value) : data_(value) {}
  explicit JsonValue(QString value) : data_(std::move(value)) {}

  JsonKind Kind() const { return static_cast<JsonKind>(data_.index()); }
  bool IsEmpty() const { return Kind() == JsonKind::Empty; }
  bool IsNull() const { return Kind() == JsonKind::Null; }
  bool IsNumber() const { return Kind() == JsonKind::Integer || Kind() == JsonKind::Real; }
  bool IsText() const { return Kind() == JsonKind::Text; }
  bool IsArray() const { return Kind() == JsonKind::Array; }
  bool IsObject() const { return Kind() == JsonKind::Object; }

  // The leaf itself; false, 0 or the empty text for a value of another kind. AsReal also reads an
  // integer.
  bool AsBoolean() const;
  std::int32_t AsInteger() const;
  double AsReal() const;
  const QString& AsText() const;

  // The value as the callers use it in a text: a text as it is; an integer in decimal; a real in the
  // general format with up to 15 digits and "." as the decimal point, whatever the locale ("2.5",
  // "1200", "1e+20"); "true" or "false"; the empty text for null, empty and containers.
  QString ToText() const;

  // Objects: the member of a key (keys compare exactly; an absent key or a value that is no object
  // gives the empty value), whether the key is there, and the keys in the order they were read.
  const JsonValue& Member(const QString& key) const;
  bool Contains(const QString& key) const;
  QStringList Keys() const;
  std::span<const JsonMember> Members() const;

  // Arrays: the member at a 1-based index (the empty value outside 1..Count), and the members in
  // order for iteration.
  const JsonValue& Item(qsizetype index) const;
  std::span<const JsonValue> Items() const;

  // The number of members of an object or an array; 0 for a leaf.
  qsizetype Count() const;

 private:
  friend class JsonReader;
  struct NullTag {};
  struct ArrayData;
  struct ObjectData;
  explicit JsonValue(std::shared_ptr<const ArrayData> items) : data_(std::move(items)) {}
  explicit JsonValue(std::shared_ptr<const ObjectData> members) : data_(std::move(members)) {}

  // In the order of JsonKind.
  std::variant<std::monostate, NullTag, bool, std::int32_t, double, QString, std::shared_ptr<const ArrayData>,
               std::shared_ptr<const ObjectData>>
      data_;
};

struct JsonMember {
  QString Key;
  JsonValue Value;
};

struct ParsedJson {
  // The object or array read, as far as it could be read; none when the text, after filler, does
  // not begin with "{" or "[".
  std::optional<JsonValue> Value;
  // One line per problem, each ending in CR LF ("Invalid JSON" alone when there was no value); the
  // empty text when the reader found no problem.
  QString JsonParserErrors;

  // The value read, or the empty value when there was none.
  const JsonValue& Root() const;
};

// Containers nested deeper than this end with an error line: the text comes from the network, and
// every level costs stack.
inline constexpr int kMaxJsonDepth = 256;
// Error lines quote at most this much of the text that follows the problem, so that many problems
// in a large text cost memory in proportion to the text, not to its square.
inline constexpr qsizetype kJsonErrorQuoteLength = 80;

// Reads the object or array at the start of the text; what follows it is not looked at.
ParsedJson JsonParse(const QString& text);

// A growable text buffer counted in UTF-16 code units. Its capacity grows and shrinks by whole
// chunks (8192 code units unless ChunkSize is changed), so that text collected one character at a
// time costs few reallocations.
class StringBuilder {
 public:
  enum class CompareMode { Binary, IgnoreCase };
  static constexpr qsizetype kDefaultChunkSize = 8192;

  qsizetype Length() const { return length_; }
  qsizetype CaPacity() const { return buffer_.size(); }
  qsizetype ChunkSize() const { return chunk_size_; }
  // A step below 1 would never make room; it is taken as 1.
  void SetChunkSize(qsizetype chunk_size);

  QString toString() const { return buffer_.left(length_); }
  // Replaces the content; the empty text empties the buffer like Clear.
  void TheString(const QString& text);
  void Clear();

  void APPend(QStringView text);
  void APPend(QChar c);
  void APPendByVal(QStringView text) { APPend(text); }
  void APPendNL(QStringView text);
  // Inserts at a 0-based position; fails, changing nothing, when the position lies outside 0..Length.
  Result<void> Insert(qsizetype index, QStringView text);
  Result<void> InsertByVal(qsizetype index, QStringView text) { return Insert(index, text); }
  // Removes count code units from a 0-based position; fails, changing nothing, when the range does
  // not lie inside the used text.
  Result<void> Remove(qsizetype index, qsizetype count);
  // The 1-based position of the first occurrence at or after the 1-based start (from the first code
  // unit when start is 0 or less); 0 when there is none.
  qsizetype Find(QStringView text, qsizetype start = 1, CompareMode mode = CompareMode::Binary) const;
  // Gives back whole chunks while more than one chunk lies unused.
  void HeaPMinimize();

 private:
  void Reserve(qsizetype needed);

  QString buffer_;  // capacity code units; blanks beyond the used length
  qsizetype length_ = 0;
  qsizetype chunk_size_ = kDefaultChunkSize;
};
