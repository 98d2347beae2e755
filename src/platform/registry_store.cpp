#include "platform/registry_store.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace {

// QSettings takes both '/' and '\' in a key as the step into a subgroup, so a name that holds them
// (a program path, for one) is escaped before it reaches it. '%' is escaped so that the escape
// itself reads back unchanged.
QString EscapeSegment(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (c == QLatin1Char('%')) {
      out += QStringLiteral("%25");
    } else if (c == QLatin1Char('/')) {
      out += QStringLiteral("%2F");
    } else if (c == QLatin1Char('\\')) {
      out += QStringLiteral("%5C");
    } else {
      out += c;
    }
  }
  return out;
}

QString GroupKey(const QString& group) {
  QStringList parts = group.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
  for (QString& part : parts) part = EscapeSegment(part);
  return parts.join(QLatin1Char('/'));
}

QString ValueKey(const QString& group, const QString& name) {
  const QString prefix = GroupKey(group);
  return prefix.isEmpty() ? EscapeSegment(name) : prefix + QLatin1Char('/') + EscapeSegment(name);
}

}  // namespace

RegistryStore::RegistryStore() : file_(UserStoreFile()) {}

QString RegistryStore::UserStoreFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Velloran/registry.ini");
}

Result<void> RegistryStore::WriteString(const QString& group, const QString& name, const QString& text) {
  if (name.isEmpty()) return Fail(QStringLiteral("a registry value needs a name (group %1)").arg(group));
  QSettings settings(file_, QSettings::IniFormat);
  if (!settings.isWritable()) return Fail(QStringLiteral("cannot write %1").arg(file_));
  settings.setValue(ValueKey(group, name), text);
  settings.sync();
  if (settings.status() != QSettings::NoError) return Fail(QStringLiteral("cannot write %1").arg(file_));
  return Ok();
}

QString RegistryStore::ReadString(const QString& group, const QString& name, const QString& fallback) const {
  if (name.isEmpty()) return fallback;
  const QSettings settings(file_, QSettings::IniFormat);
  const QVariant value = settings.value(ValueKey(group, name));
  return value.isValid() ? value.toString() : fallback;
}
