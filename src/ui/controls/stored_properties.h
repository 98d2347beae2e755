// The stored settings of a control: named, typed values kept by the window that holds it (its form
// data), read one key at a time with a default and written back whole. Names match without regard
// to case. A value that cannot be read as the asked type keeps the caller's current value.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>
#include <optional>

class StoredProperties {
 public:
  StoredProperties() = default;
  explicit StoredProperties(QVariantMap values);

  bool Contains(const QString& key) const;
  void Write(const QString& key, const QVariant& value);
  void Remove(const QString& key);

  // Each reader gives the stored value, the default when the key is missing, or nullopt when the
  // stored value cannot be read as that type (the caller then keeps what it has).
  std::optional<std::int32_t> ReadInt(const QString& key, std::int32_t fallback) const;
  std::optional<double> ReadDouble(const QString& key, double fallback) const;
  std::optional<bool> ReadBool(const QString& key, bool fallback) const;
  std::optional<QString> ReadText(const QString& key, const QString& fallback) const;
  std::optional<QByteArray> ReadBytes(const QString& key, const QByteArray& fallback) const;
  std::optional<QFont> ReadFont(const QString& key, const QFont& fallback) const;

  const QVariantMap& Values() const { return values_; }

 private:
  const QVariant* Find(const QString& key) const;
  QVariantMap values_;
};
