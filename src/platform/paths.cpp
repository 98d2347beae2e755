#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

bool Exists(const QString& path) {
  // Dangling links count as present: they name an entry that must not be shadowed.
  QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

QString FindCaseInsensitive(const QString& folder, const QString& segment) {
  QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
  const QStringList entries =
      dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  const QString key = PathNameKey(segment);
  for (const QString& entry : entries) {
    if (PathNameKey(entry) == key) return entry;
  }
  return {};
}

bool IsSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

// A real path with repeated '/' folded into one and a trailing one dropped; its '\' stay.
QString WithSingleSlashes(const QString& path) {
  QString out;
  out.reserve(path.size());
  for (QChar c : path) {
    if (c == QLatin1Char('/') && out.endsWith(QLatin1Char('/'))) continue;
    out.append(c);
  }
  if (out.size() > 1 && out.endsWith(QLatin1Char('/'))) out.chop(1);
  return out;
}

}  // namespace

QString ToSlashPath(const QString& path) {
  QString out;
  out.reserve(path.size());
  for (QChar c : path) {
    if (c == QLatin1Char('\\')) c = QLatin1Char('/');
    if (c == QLatin1Char('/') && out.endsWith(QLatin1Char('/'))) continue;
    out.append(c);
  }
  if (out.size() > 1 && out.endsWith(QLatin1Char('/'))) out.chop(1);
  return out;
}

QString ResolvePath(const QString& path) {
  // The longest leading part that exists as written is a real file or folder (the program's folder,
  // a folder the user picked) and is kept as written, a '\' in its names included; only what follows
  // it is resolved. Without that, a '\' in the program folder's name would become a folder step.
  for (qsizetype end = path.size(); end > 0; --end) {
    if (end < path.size() && !IsSeparator(path[end])) continue;
    const QString head = path.left(end);
    if (Exists(head)) {
      const QString kept = WithSingleSlashes(head);
      return end == path.size() ? kept : ResolveBelow(kept, path.mid(end));
    }
  }
  const QString slashed = ToSlashPath(path);
  if (slashed.isEmpty() || Exists(slashed)) return slashed;
  const bool absolute = slashed.startsWith(QLatin1Char('/'));
  return ResolveBelow(absolute ? QStringLiteral("/") : QString(), absolute ? slashed.mid(1) : slashed);
}

QString ResolveBelow(const QString& folder, const QString& relative) {
  const QStringList segments = ToSlashPath(relative).split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString current = folder;
  auto joined = [&current](const QString& name) {
    if (current.isEmpty()) return name;
    return current.endsWith(QLatin1Char('/')) ? current + name : current + QLatin1Char('/') + name;
  };
  for (qsizetype i = 0; i < segments.size(); ++i) {
    const QString& segment = segments[i];
    QString next = joined(segment);
    if (!Exists(next)) {
      const QString match = FindCaseInsensitive(current, segment);
      // Nothing further can exist below a missing entry: keep the rest as written.
      if (match.isEmpty()) return joined(segments.mid(i).join(QLatin1Char('/')));
      next = joined(match);
    }
    current = next;
  }
  return current;
}

QString PathNameKey(const QString& name) { return name.toCaseFolded(); }

QString ResolveIn(const QString& folder, const QString& relative) {
  return ResolvePath(folder + QLatin1Char('/') + relative);
}

bool IsPlainFileName(const QString& name) {
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
  if (name.toUtf8().size() > 255) return false;
  for (QChar c : name) {
    const char16_t u = c.unicode();
    if (u == u'/' || u == u'\\' || u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F)) return false;
  }
  auto edge_bad = [](QChar c) { return c.isSpace() || c == QLatin1Char('.'); };
  return !edge_bad(name.front()) && !edge_bad(name.back());
}
