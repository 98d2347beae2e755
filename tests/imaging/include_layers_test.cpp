// The house as ARCHITECTURE.md draws it: every folder of src/ includes only from itself and from the
// folders of the rows below its own, every include names its file from src/, and the files of one
// folder depend on each other one way only. The linker holds the folders apart only where a library
// does not link the one above; these tests hold them apart everywhere.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <vector>

namespace {

const QString kSources = QStringLiteral(VELLORAN_SOURCE_DIR "/src");

// ARCHITECTURE.md's table of src/, its top row first. The folders of one row use nothing of each
// other; a folder uses only the rows below its own.
const std::vector<QStringList> kRows{
    {QStringLiteral("app"), QStringLiteral("updater"), QStringLiteral("screensaver"),
     QStringLiteral("ealbum")},
    {QStringLiteral("ui/shell")},
    {QStringLiteral("ui/panel"), QStringLiteral("ui/photoedit"), QStringLiteral("ui/print"),
     QStringLiteral("ui/works")},
    {QStringLiteral("ui/editor"), QStringLiteral("ui/output"), QStringLiteral("ui/templates"),
     QStringLiteral("ui/text"), QStringLiteral("ui/arrange")},
    {QStringLiteral("ui/online")},
    {QStringLiteral("ui/controls")},
    {QStringLiteral("engine/output"), QStringLiteral("engine/variants/book"),
     QStringLiteral("engine/variants/sheet"), QStringLiteral("engine/variants/print")},
    {QStringLiteral("engine/document")},
    {QStringLiteral("engine/templates"), QStringLiteral("engine/text")},
    {QStringLiteral("engine/layers"), QStringLiteral("engine/online"), QStringLiteral("engine/imageload")},
    {QStringLiteral("engine/core")},
    {QStringLiteral("imaging")},
    {QStringLiteral("platform"), QStringLiteral("digest")},
};

// The one circle that stays: the image loader's bitmap is both what its readers fill and the entry
// that runs them.
const QSet<QString> kImageLoaderCircle{
    QStringLiteral("engine/imageload/alpha_bitmap"), QStringLiteral("engine/imageload/bmp_reader"),
    QStringLiteral("engine/imageload/gif_reader"),   QStringLiteral("engine/imageload/icon_reader"),
    QStringLiteral("engine/imageload/png_reader"),
};

// The project headers a file includes, as written ("imaging/page_flip.h").
QStringList IncludesOf(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                          QRegularExpression::MultilineOption);
  QStringList found;
  for (const QRegularExpressionMatch& match : include.globalMatch(QString::fromUtf8(file.readAll())))
    found.append(match.captured(1));
  return found;
}

// Every source file below src/, as its path there ("imaging/page_flip.cpp").
QStringList AllSources() {
  QStringList files;
  QDirIterator it(kSources, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) files.append(QDir(kSources).relativeFilePath(it.next()));
  files.sort();
  return files;
}

QString FolderOf(const QString& file) { return QFileInfo(file).path(); }

QString UnitOf(const QString& file) { return file.left(file.size() - QFileInfo(file).suffix().size() - 1); }

// The row of each folder of the table, 0 at the top.
QMap<QString, int> RowOfFolder() {
  QMap<QString, int> row_of;
  for (int row = 0; row < int(kRows.size()); ++row)
    for (const QString& folder : kRows[size_t(row)]) row_of.insert(folder, row);
  return row_of;
}

// A circle through `unit` among the units of one folder, as the units in order; empty when none.
QStringList CircleThrough(const QString& unit, const QMap<QString, QSet<QString>>& uses, QStringList& path,
                          QSet<QString>& done) {
  if (path.contains(unit)) return path.mid(path.indexOf(unit)) << unit;
  if (done.contains(unit)) return {};
  path.append(unit);
  QStringList used = uses.value(unit).values();
  used.sort();
  for (const QString& next : used) {
    const QStringList circle = CircleThrough(next, uses, path, done);
    if (!circle.isEmpty()) return circle;
  }
  path.removeLast();
  done.insert(unit);
  return {};
}

}  // namespace

TEST(IncludeLayers, EveryFolderIncludesOnlyFromItselfAndTheRowsBelow) {
  const QMap<QString, int> row_of = RowOfFolder();
  QSet<QString> seen;
  for (const QString& file : AllSources()) {
    const QString folder = FolderOf(file);
    ASSERT_TRUE(row_of.contains(folder)) << file.toStdString() << " lies in a folder the table does not name";
    seen.insert(folder);
    for (const QString& header : IncludesOf(kSources + QLatin1Char('/') + file)) {
      const QString from = FolderOf(header);
      const bool allowed =
          from == folder || (row_of.contains(from) && row_of.value(from) > row_of.value(folder));
      EXPECT_TRUE(allowed) << file.toStdString() << " includes " << header.toStdString();
    }
  }
  for (auto folder = row_of.begin(); folder != row_of.end(); ++folder)
    EXPECT_TRUE(seen.contains(folder.key()))
        << "the table names " << folder.key().toStdString() << ", which holds no source";
}

TEST(IncludeLayers, EveryIncludeNamesItsFileFromSrc) {
  for (const QString& file : AllSources())
    for (const QString& header : IncludesOf(kSources + QLatin1Char('/') + file))
      EXPECT_TRUE(QFileInfo::exists(kSources + QLatin1Char('/') + header))
          << file.toStdString() << " includes " << header.toStdString();
}

TEST(IncludeLayers, TheFilesOfAFolderDependOneWay) {
  // A unit is a header with its source; it uses the units of its own folder that either includes.
  QMap<QString, QSet<QString>> uses;
  for (const QString& file : AllSources()) {
    const QString unit = UnitOf(file);
    for (const QString& header : IncludesOf(kSources + QLatin1Char('/') + file)) {
      const QString used = UnitOf(header);
      if (used == unit || FolderOf(used) != FolderOf(unit)) continue;
      if (kImageLoaderCircle.contains(unit) && kImageLoaderCircle.contains(used)) continue;
      uses[unit].insert(used);
    }
  }
  QSet<QString> done;
  for (auto unit = uses.begin(); unit != uses.end(); ++unit) {
    QStringList path;
    const QStringList circle = CircleThrough(unit.key(), uses, path, done);
    EXPECT_TRUE(circle.isEmpty()) << "a circle: " << circle.join(QStringLiteral(" -> ")).toStdString();
  }
}
