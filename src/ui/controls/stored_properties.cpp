/*
 * Holds a map of named values and hands them back converted to the type asked for. The readers all
 * start with Find: a missing key yields the fallback, and a value that does not convert yields
 * nullopt. Write clears each spelling of a name before storing it.
 */
#include "ui/controls/stored_properties.h"

StoredProperties::StoredProperties(QVariantMap values) : values_(std::move(values)) {}

// Scans the map because QMap compares keys by case, so a direct lookup of "width" would miss
// "Width". The pointer leads into the map, so it must not be kept across Write or Remove.
const QVariant* StoredProperties::Find(const QString& key) const {
  for (auto it = values_.constBegin(); it != values_.constEnd(); ++it)
    if (it.key().compare(key, Qt::CaseInsensitive) == 0) return &it.value();
  return nullptr;
}

bool StoredProperties::Contains(const QString& key) const { return Find(key) != nullptr; }

void StoredProperties::Write(const QString& key, const QVariant& value) {
  Remove(key);
  values_.insert(key, value);
}

void StoredProperties::Remove(const QString& key) {
  for (auto it = values_.begin(); it != values_.end();) {
    if (it.key().compare(key, Qt::CaseInsensitive) == 0) {
      it = values_.erase(it);
    } else {
      ++it;
    }
  }
}

std::optional<std::int32_t> StoredProperties::ReadInt(const QString& key, std::int32_t fallback) const {
  const QVariant* value = Find(key);
  if (!value) return fallback;
  bool ok = false;
  const qlonglong number = value->toLongLong(&ok);
  // The range spans signed and unsigned 32 bits: 4294967295 passes and comes back as -1, while
  // 4294967296 gives nullopt.
  if (!ok || number < INT32_MIN || number > UINT32_MAX) return std::nullopt;
  return std::int32_t(std::uint32_t(number));  // colours above 0x7FFFFFFF keep their bits
}

std::optional<double> StoredProperties::ReadDouble(const QString& key, double fallback) const {
  const QVariant* value = Find(key);
  if (!value) return fallback;
  bool ok = false;
  const double number = value->toDouble(&ok);
  if (!ok) return std::nullopt;
  return number;
}

std::optional<bool> StoredProperties::ReadBool(const QString& key, bool fallback) const {
  const QVariant* value = Find(key);
  if (!value) return fallback;
  if (value->typeId() == QMetaType::Bool) return value->toBool();
  bool ok = false;
  // Numbers come before words, so a stored 2 or the text "0" is settled here, and the words true
  // and false are tried after.
  const int number = value->toInt(&ok);
  if (ok) return number != 0;
  const QString text = value->toString().trimmed().toLower();
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

std::optional<QString> StoredProperties::ReadText(const QString& key, const QString& fallback) const {
  const QVariant* value = Find(key);
  if (!value) return fallback;
  if (!value->canConvert<QString>()) return std::nullopt;
  return value->toString();
}

std::optional<QByteArray> StoredProperties::ReadBytes(const QString& key, const QByteArray& fallback) const {
  const QVariant* value = Find(key);
  if (!value) return fallback;
  // Nothing is converted here: stored text is refused, although QVariant could turn it into bytes.
  if (value->typeId() != QMetaType::QByteArray) return std::nullopt;
  return value->toByteArray();
}

std::optional<QFont> StoredProperties::ReadFont(const QString& key, const QFont& fallback) const {
  const QVariant* value = Find(key);
  if (!value) return fallback;
  if (value->typeId() == QMetaType::QFont) return value->value<QFont>();
  QFont font;
  if (value->canConvert<QString>() && font.fromString(value->toString())) return font;
  return std::nullopt;
}
