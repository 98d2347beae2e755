// The lowest folders stay below the rest: what src/platform, src/digest and src/imaging include comes
// from their own folder or from one below it, and the movie library's files depend on each other one
// way only. The linker holds the folders apart only where a library does not link the one above.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

const QString kSources = QStringLiteral(VELLORAN_SOURCE_DIR "/src");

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

// Every source file of a folder, as its path below src/ ("imaging/page_flip.cpp").
QStringList SourcesOf(const QString& folder) {
  QStringList files;
  QDirIterator it(kSources + QLatin1Char('/') + folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                  QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) files.append(QDir(kSources).relativeFilePath(it.next()));
  return files;
}

QString UnitOf(const QString& file) { return file.left(file.size() - QFileInfo(file).suffix().size() - 1); }

}  // namespace

TEST(IncludeLayers, TheLowestFoldersIncludeNothingFromAbove) {
  const QMap<QString, QStringList> reach{
      {QStringLiteral("platform"), {QStringLiteral("platform/")}},
      {QStringLiteral("digest"), {QStringLiteral("digest/"), QStringLiteral("platform/")}},
      {QStringLiteral("imaging"), {QStringLiteral("imaging/"), QStringLiteral("platform/")}},
  };
  for (auto folder = reach.begin(); folder != reach.end(); ++folder) {
    const QStringList files = SourcesOf(folder.key());
    EXPECT_FALSE(files.isEmpty()) << folder.key().toStdString();
    for (const QString& file : files) {
      for (const QString& header : IncludesOf(kSources + QLatin1Char('/') + file)) {
        const bool below = std::any_of(folder.value().begin(), folder.value().end(),
                                       [&](const QString& start) { return header.startsWith(start); });
        EXPECT_TRUE(below) << file.toStdString() << " includes " << header.toStdString();
      }
    }
  }
}

TEST(IncludeLayers, TheMovieFilesDependOneWay) {
  // The movie library: the description and the turn, the movie file over it, the moved picture.
  const QStringList units{QStringLiteral("imaging/page_flip"), QStringLiteral("imaging/movie_file"),
                          QStringLiteral("imaging/moved_picture")};
  QMap<QString, QSet<QString>> uses;
  for (const QString& unit : units) {
    for (const QString& suffix : {QStringLiteral(".h"), QStringLiteral(".cpp")}) {
      const QString path = kSources + QLatin1Char('/') + unit + suffix;
      if (!QFileInfo::exists(path)) continue;
      for (const QString& header : IncludesOf(path))
        if (UnitOf(header) != unit) uses[unit].insert(UnitOf(header));
    }
  }
  for (const QString& a : units)
    for (const QString& b : units)
      EXPECT_FALSE(a < b && uses[a].contains(b) && uses[b].contains(a))
          << a.toStdString() << " and " << b.toStdString() << " include each other";
}
