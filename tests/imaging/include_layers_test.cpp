// The house as ARCHITECTURE.md draws it: every folder of src/ includes and links only itself and the
// folders of the rows below its own, every include names its file from src/, and the files of one
// folder depend on each other one way only. The linker holds the folders apart only where a library
// does not link the one above; these tests hold them apart everywhere. The checks read any tree, so
// that small planted trees show each breach refused.
#include "test_support.h"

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

QString ReadText(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return QString::fromUtf8(file.readAll());
}

// The project headers a file of `sources` includes, as written ("imaging/page_flip.h"): every
// quoted include, and an include in angle brackets that names a file below `sources` (it compiles,
// as every library has src/ on its include path). Lines are joined where a backslash ends one, as
// the compiler joins them before it reads a directive.
QStringList IncludesOf(const QString& sources, const QString& file) {
  QString text = ReadText(sources + QLatin1Char('/') + file);
  static const QRegularExpression continued(QStringLiteral("\\\\\\r?\\n"));
  text.remove(continued);
  static const QRegularExpression include(
      QStringLiteral("^[ \\t]*#(?:[ \\t]|/\\*(?:[^*]|\\*(?!/))*\\*/)*include"
                     "(?:[ \\t]|/\\*(?:[^*]|\\*(?!/))*\\*/)*(?:\"([^\"\\n]+)\"|<([^>\\n]+)>)"),
      QRegularExpression::MultilineOption);
  QStringList found;
  for (const QRegularExpressionMatch& match : include.globalMatch(text)) {
    if (match.hasCaptured(1))
      found.append(match.captured(1));
    else if (QFileInfo::exists(sources + QLatin1Char('/') + match.captured(2)))
      found.append(match.captured(2));
  }
  return found;
}

// Every source file below `sources`, as its path there ("imaging/page_flip.cpp").
QStringList AllFiles(const QString& sources, const QStringList& patterns) {
  QStringList files;
  QDirIterator it(sources, patterns, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) files.append(QDir(sources).relativeFilePath(it.next()));
  files.sort();
  return files;
}

QStringList AllSources(const QString& sources) {
  return AllFiles(sources, {QStringLiteral("*.h"), QStringLiteral("*.cpp")});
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

// Whether `folder` may use `used`: its own, or a folder of a row below.
bool MayUse(const QMap<QString, int>& row_of, const QString& folder, const QString& used) {
  return used == folder ||
         (row_of.contains(used) && row_of.contains(folder) && row_of[used] > row_of[folder]);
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

// The includes of `sources` that break the rows, one line each.
QStringList LayerFindings(const QString& sources) {
  const QMap<QString, int> row_of = RowOfFolder();
  QStringList findings;
  for (const QString& file : AllSources(sources)) {
    const QString folder = FolderOf(file);
    if (!row_of.contains(folder)) {
      findings.append(file + QStringLiteral(" lies in a folder the table does not name"));
      continue;
    }
    for (const QString& header : IncludesOf(sources, file))
      if (!MayUse(row_of, folder, FolderOf(header)))
        findings.append(file + QStringLiteral(" includes ") + header);
  }
  return findings;
}

QStringList IncludePathFindings(const QString& sources) {
  QStringList findings;
  for (const QString& file : AllSources(sources))
    for (const QString& header : IncludesOf(sources, file))
      if (!QFileInfo::exists(sources + QLatin1Char('/') + header))
        findings.append(file + QStringLiteral(" includes ") + header +
                        QStringLiteral(", not named from src/"));
  return findings;
}

QStringList CircleFindings(const QString& sources) {
  // A unit is a header with its source; it uses the units of its own folder that either includes.
  QMap<QString, QSet<QString>> uses;
  for (const QString& file : AllSources(sources)) {
    const QString unit = UnitOf(file);
    for (const QString& header : IncludesOf(sources, file)) {
      const QString used = UnitOf(header);
      if (used == unit || FolderOf(used) != FolderOf(unit)) continue;
      if (kImageLoaderCircle.contains(unit) && kImageLoaderCircle.contains(used)) continue;
      uses[unit].insert(used);
    }
  }
  QStringList findings;
  QSet<QString> done;
  for (auto unit = uses.begin(); unit != uses.end(); ++unit) {
    QStringList path;
    const QStringList circle = CircleThrough(unit.key(), uses, path, done);
    if (!circle.isEmpty())
      findings.append(QStringLiteral("a circle: ") + circle.join(QStringLiteral(" -> ")));
  }
  return findings;
}

struct CmakeCommand {
  QString folder;  // of the CMake list, below src/
  QString name;
  QStringList arguments;
};

// The commands of every CMake list below `sources`, comments left out.
std::vector<CmakeCommand> CmakeCommands(const QString& sources) {
  static const QRegularExpression comment(QStringLiteral("#[^\\n]*"));
  static const QRegularExpression command(
      QStringLiteral("([A-Za-z_][A-Za-z0-9_]*)\\s*\\(([^()]*(?:\\([^()]*\\)[^()]*)*)\\)"));
  static const QRegularExpression space(QStringLiteral("\\s+"));
  std::vector<CmakeCommand> commands;
  for (const QString& list : AllFiles(sources, {QStringLiteral("CMakeLists.txt")})) {
    const QString text = ReadText(sources + QLatin1Char('/') + list).remove(comment);
    for (const QRegularExpressionMatch& match : command.globalMatch(text)) {
      QStringList arguments = match.captured(2).split(space, Qt::SkipEmptyParts);
      for (QString& argument : arguments)
        if (argument.size() >= 2 && argument.startsWith(QLatin1Char('"')) &&
            argument.endsWith(QLatin1Char('"')))
          argument = argument.mid(1, argument.size() - 2);
      commands.push_back({FolderOf(list), match.captured(1).toLower(), arguments});
    }
  }
  return commands;
}

// The links of each folder's targets that break the rows, one line each. A link names a library of
// the tree's own (any target a folder makes, or any velloran_ name); other libraries are the system's.
QStringList LinkFindings(const QString& sources) {
  const std::vector<CmakeCommand> commands = CmakeCommands(sources);
  QMap<QString, QString> folder_of_target;
  for (const CmakeCommand& c : commands)
    if ((c.name == QLatin1String("velloran_library") || c.name == QLatin1String("add_library") ||
         c.name == QLatin1String("add_executable")) &&
        !c.arguments.isEmpty())
      folder_of_target.insert(c.arguments.first(), c.folder);

  static const QSet<QString> kLinkKeywords{
      QStringLiteral("PRIVATE"),     QStringLiteral("PUBLIC"),
      QStringLiteral("INTERFACE"),   QStringLiteral("LINK_PRIVATE"),
      QStringLiteral("LINK_PUBLIC"), QStringLiteral("LINK_INTERFACE_LIBRARIES"),
      QStringLiteral("debug"),       QStringLiteral("optimized"),
      QStringLiteral("general"),
  };
  const QMap<QString, int> row_of = RowOfFolder();
  QStringList findings;
  for (const CmakeCommand& c : commands) {
    if (c.arguments.isEmpty()) continue;
    QStringList links;
    if (c.name == QLatin1String("target_link_libraries")) {
      links = c.arguments.mid(1);
    } else if (c.name == QLatin1String("velloran_library")) {
      const qsizetype from = c.arguments.indexOf(QStringLiteral("LINKS"));
      if (from < 0) continue;
      for (const QString& argument : c.arguments.mid(from + 1)) {
        if (argument == QLatin1String("SOURCES")) break;
        links.append(argument);
      }
    } else {
      continue;
    }
    const QString target = c.arguments.first();
    const QString folder = folder_of_target.value(target, c.folder);
    for (const QString& link : links) {
      if (kLinkKeywords.contains(link)) continue;
      if (!folder_of_target.contains(link)) {
        if (link.startsWith(QLatin1String("velloran_")))
          findings.append(target + QStringLiteral(" links ") + link +
                          QStringLiteral(", which no folder makes"));
        continue;
      }
      const QString used = folder_of_target.value(link);
      if (!MayUse(row_of, folder, used))
        findings.append(target + QStringLiteral(" (") + folder + QStringLiteral(") links ") + link +
                        QStringLiteral(" (") + used + QStringLiteral(")"));
    }
  }
  return findings;
}

QStringList HouseFindings(const QString& sources) {
  return LayerFindings(sources) + IncludePathFindings(sources) + CircleFindings(sources) +
         LinkFindings(sources);
}

}  // namespace

TEST(IncludeLayers, EveryFolderIncludesOnlyFromItselfAndTheRowsBelow) {
  const QStringList findings = LayerFindings(kSources);
  EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n'));
  QSet<QString> seen;
  for (const QString& file : AllSources(kSources)) seen.insert(FolderOf(file));
  for (const QStringList& row : kRows)
    for (const QString& folder : row)
      EXPECT_TRUE(seen.contains(folder))
          << "the table names " << folder.toStdString() << ", which holds no source";
}

TEST(IncludeLayers, EveryIncludeNamesItsFileFromSrc) {
  const QStringList findings = IncludePathFindings(kSources);
  EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n'));
}

TEST(IncludeLayers, TheFilesOfAFolderDependOneWay) {
  const QStringList findings = CircleFindings(kSources);
  EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n'));
}

TEST(IncludeLayers, EveryFolderLinksOnlyItselfAndTheRowsBelow) {
  const QStringList findings = LinkFindings(kSources);
  EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n'));
}

TEST(IncludeLayers, PlantedBreachesAreRefused) {
  // A small house that keeps its rows; each case plants one file into it.
  const QMap<QString, QByteArray> house{
      {QStringLiteral("platform/result.h"), "#pragma once\n"},
      {QStringLiteral("platform/CMakeLists.txt"), "velloran_library(velloran_platform SOURCES result.cpp)\n"},
      {QStringLiteral("engine/core/numbers.h"),
       "#pragma once\n#include <platform/result.h>\n#include <vector>\n"},
      {QStringLiteral("engine/core/CMakeLists.txt"),
       "# Not velloran_ui_shell: the core stays below the windows.\n"
       "velloran_library(velloran_core SOURCES numbers.cpp\n  LINKS velloran_platform Qt6::Core)\n"},
      {QStringLiteral("engine/layers/layer_box.h"), "#pragma once\n#include \"engine/core/numbers.h\"\n"},
      {QStringLiteral("engine/layers/CMakeLists.txt"),
       "velloran_library(velloran_layers SOURCES layer_box.cpp LINKS velloran_core)\n"},
      {QStringLiteral("engine/online/login.h"), "#pragma once\n"},
      {QStringLiteral("engine/online/CMakeLists.txt"),
       "velloran_library(velloran_online SOURCES login.cpp LINKS velloran_core Qt6::Network)\n"},
      {QStringLiteral("ui/shell/frm_main.h"), "#pragma once\n#include <engine/layers/layer_box.h>\n"},
      {QStringLiteral("ui/shell/CMakeLists.txt"),
       "velloran_library(velloran_ui_shell SOURCES frm_main.cpp\n"
       "  LINKS velloran_layers velloran_online Qt6::Widgets)\n"},
  };
  struct Plant {
    const char* what;
    const char* file;
    QByteArray text;
    QString finding;
  };
  const std::vector<Plant> plants{
      {"nothing", nullptr, {}, {}},
      {"an include in angle brackets, upward", "engine/core/numbers.cpp", "#include <ui/shell/frm_main.h>\n",
       QStringLiteral("engine/core/numbers.cpp includes ui/shell/frm_main.h")},
      {"an include continued over a line, upward", "engine/core/numbers.cpp",
       "#include \\\n  \"ui/shell/frm_main.h\"\n",
       QStringLiteral("engine/core/numbers.cpp includes ui/shell/frm_main.h")},
      {"a directive cut inside its name, with Windows line ends, sideways", "engine/layers/layer_box.cpp",
       "#inc\\\r\nlude /* the login */ <engine/online/login.h>\r\n",
       QStringLiteral("engine/layers/layer_box.cpp includes engine/online/login.h")},
      {"a link upward", "engine/core/CMakeLists.txt",
       "velloran_library(velloran_core SOURCES numbers.cpp\n  LINKS velloran_platform\n    "
       "velloran_ui_shell)\n",
       QStringLiteral("velloran_core (engine/core) links velloran_ui_shell (ui/shell)")},
      {"a link sideways, by target_link_libraries", "engine/online/CMakeLists.txt",
       "velloran_library(velloran_online SOURCES login.cpp LINKS velloran_core)\n"
       "target_link_libraries(velloran_online PRIVATE \"velloran_layers\")\n",
       QStringLiteral("velloran_online (engine/online) links velloran_layers (engine/layers)")},
      {"a link to a library no folder makes", "engine/layers/CMakeLists.txt",
       "velloran_library(velloran_layers SOURCES layer_box.cpp LINKS velloran_core velloran_shell)\n",
       QStringLiteral("velloran_layers links velloran_shell, which no folder makes")},
  };
  for (const Plant& plant : plants) {
    SCOPED_TRACE(plant.what);
    const ScratchFolder tree;
    for (auto file = house.begin(); file != house.end(); ++file)
      tree.Put(QStringLiteral("src/") + file.key(), file.value());
    if (plant.file) tree.Put(QStringLiteral("src/") + QString::fromLatin1(plant.file), plant.text);
    const QStringList expected = plant.finding.isEmpty() ? QStringList{} : QStringList{plant.finding};
    EXPECT_EQ(HouseFindings(tree.File(QStringLiteral("src"))), expected);
  }
}
