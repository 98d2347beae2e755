#include "platform/registry_store.h"

#include "platform/read_gate.h"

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

// The store's file passes the read gate before QSettings reads or writes it, since QSettings opens it
// by name and would wait for good on a named pipe in its place: what is there must be a regular file
// within the settings' limit. A file that is not there is an empty store, which a write creates.
Result<void> PassGate(const QString& file) {
  ReadRefusal refusal = ReadRefusal::kNone;
  const Result<std::int64_t> size = RegularFileSize(file, LinkRule::kFollow, &refusal);
  if (!size) {
    if (refusal == ReadRefusal::kNotThere) return Ok();
    return Fail(QStringLiteral("the registry %1 cannot be read: %2").arg(file, size.error()));
  }
  if (*size > ReadLimits::kSettingsFile)
    return Fail(
        QStringLiteral("the registry %1 holds %2 bytes, more than a settings file").arg(file).arg(*size));
  return Ok();
}

}  // namespace

RegistryStore::RegistryStore() : file_(UserStoreFile()) {}

QString RegistryStore::UserStoreFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/Velloran/registry.ini");
}

Result<void> RegistryStore::WriteString(const QString& group, const QString& name, const QString& text) {
  if (name.isEmpty()) return Fail(QStringLiteral("a registry value needs a name (group %1)").arg(group));
  if (Result<void> passed = PassGate(file_); !passed) return Fail(passed.error());
  QSettings settings(file_, QSettings::IniFormat);
  if (!settings.isWritable()) return Fail(QStringLiteral("cannot write %1").arg(file_));
  settings.setValue(ValueKey(group, name), text);
  settings.sync();
  if (settings.status() != QSettings::NoError) return Fail(QStringLiteral("cannot write %1").arg(file_));
  return Ok();
}

QString RegistryStore::ReadString(const QString& group, const QString& name, const QString& fallback) const {
  if (name.isEmpty()) return fallback;
  if (Result<void> passed = PassGate(file_); !passed) {
    LogSkippedStep("read the registry", passed.error());
    return fallback;
  }
  const QSettings settings(file_, QSettings::IniFormat);
  const QVariant value = settings.value(ValueKey(group, name));
  return value.isValid() ? value.toString() : fallback;
}
