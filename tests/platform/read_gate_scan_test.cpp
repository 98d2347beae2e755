// The rule that every file the programs read passes the gate in src/platform: a scan over src/ for
// the forms that open a file by its path to read it, anywhere outside src/platform. The same scan is
// shown finding each form in a tree of planted cases, and passing over what only looks like one.
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

// What the scan found: the file below the scanned root, its line and the form that line takes.
struct Finding {
  QString file;
  int line = 0;
  QString form;
};

std::ostream& operator<<(std::ostream& out, const Finding& f) {
  return out << f.file.toStdString() << ":" << f.line << ": " << f.form.toStdString();
}

struct Form {
  const char* name;
  QRegularExpression pattern;
};

// The forms of a read by path. An open of a QBuffer reads memory, a file name given to a QFile only
// names it, and a web view loads an address: each is told apart by the name the object was declared
// under in the same file.
const std::vector<Form>& Forms() {
  static const std::vector<Form> forms = {
      {"QFile open to read",
       QRegularExpression(QStringLiteral(
           R"((\b\w+)\s*(\.|->)\s*open\s*\(\s*(QIODevice|QFile|QFileDevice)::[^;]*(ReadOnly|ReadWrite))"))},
      {"std::ifstream", QRegularExpression(QStringLiteral(R"(\b(std::)?(w?ifstream|w?fstream)\b)"))},
      {"fopen", QRegularExpression(QStringLiteral(R"(\b(fopen|freopen|fdopen)\s*\()"))},
      {"open by path", QRegularExpression(QStringLiteral(R"((^|[^\w.>])::open(at)?\s*\()"))},
      {"QSettings", QRegularExpression(QStringLiteral(R"(\bQSettings\b\s*(\w+\s*)?[({])"))},
      {"QImageReader on a path",
       QRegularExpression(QStringLiteral(R"(\bQImageReader\b\s*(\w+\s*)?\(\s*(?!&|\w+\s*\.get\(\)))"))},
      {"QImageReader on a path",
       QRegularExpression(QStringLiteral(R"((\b\w+)\s*(\.|->)\s*setFileName\s*\()"))},
      {"load from a path",
       QRegularExpression(QStringLiteral(
           R"((\b\w+)\s*(\.|->)\s*load\s*\(\s*(?!reinterpret_cast|&|\)|std::memory_order)\S)"))},
      {"load from a path", QRegularExpression(QStringLiteral(R"(\bload_file\s*\()"))},
      {"picture from a path",
       QRegularExpression(QStringLiteral(
           R"(\b(QImage|QPixmap|QIcon|QMovie|QSvgRenderer)\b\s*(\w+\s*)?[({]\s*(QString|QStringLiteral|QLatin1String|"|\w*(path|file|name|location)\w*\s*[,)}]))"))},
      {"copy from a path", QRegularExpression(QStringLiteral(R"(\bQFile::copy\s*\()"))},
      {"media from a path", QRegularExpression(QStringLiteral(R"(\bsetSource\s*\()"))},
  };
  return forms;
}

// The line without what a comment holds (strings that hold "//", such as addresses, are kept).
QString CodeOf(const QString& line) {
  bool in_string = false;
  for (qsizetype i = 0; i + 1 < line.size(); ++i) {
    const QChar c = line[i];
    if (c == QLatin1Char('\\') && in_string) {
      ++i;
    } else if (c == QLatin1Char('"')) {
      in_string = !in_string;
    } else if (!in_string && c == QLatin1Char('/') && line[i + 1] == QLatin1Char('/')) {
      return line.left(i);
    }
  }
  return line;
}

// Every read by path in the .cpp and .h files below root, outside root/platform and root/digest.
std::vector<Finding> ScanForReads(const QString& root) {
  std::vector<Finding> found;
  static const QRegularExpression kBuffer(QStringLiteral(R"(\bQBuffer\b\s*\*?\s*(\w+))"));
  static const QRegularExpression kReader(QStringLiteral(R"(\bQImageReader\b\s*\*?\s*(\w+))"));
  static const QRegularExpression kWebView(QStringLiteral(R"(^(web_?)?view_?$)"));
  QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                  QDirIterator::Subdirectories);
  QStringList files;
  while (it.hasNext()) files << it.next();
  files.sort();
  for (const QString& path : files) {
    const QString relative = QDir(root).relativeFilePath(path);
    // The platform's line: the gate itself, and the digest library beside it, which has no Qt and so
    // keeps the gate's rule in its one open (tests/digest holds it to that).
    if (relative.startsWith(QLatin1String("platform/")) || relative.startsWith(QLatin1String("digest/")))
      continue;
    const QStringList lines = QString::fromUtf8(FileBytes(path)).split(QLatin1Char('\n'));
    QSet<QString> buffers;
    QSet<QString> readers;
    for (const QString& line : lines) {
      for (auto m = kBuffer.globalMatch(CodeOf(line)); m.hasNext();) buffers << m.next().captured(1);
      for (auto m = kReader.globalMatch(CodeOf(line)); m.hasNext();) readers << m.next().captured(1);
    }
    for (qsizetype n = 0; n < lines.size(); ++n) {
      const QString code = CodeOf(lines[n]);
      for (const Form& form : Forms()) {
        const QRegularExpressionMatch m = form.pattern.match(code);
        if (!m.hasMatch()) continue;
        const QString form_name = QLatin1String(form.name);
        if (form_name == QLatin1String("QFile open to read") && buffers.contains(m.captured(1))) continue;
        if (form.pattern.pattern().contains(QLatin1String("setFileName")) && !readers.contains(m.captured(1)))
          continue;
        if (form_name == QLatin1String("load from a path") && kWebView.match(m.captured(1)).hasMatch())
          continue;
        found.push_back({relative, int(n + 1), QLatin1String(form.name)});
        break;
      }
    }
  }
  return found;
}

// Files of src/imaging whose photo reads move to the gate in the work on the decoders, which lands
// beside this rule. The list is to be emptied when that work is merged: the test below fails while it
// names a file in which the scan no longer finds a read.
TEST(ReadGateScan, NoFileInTheProgramsIsReadAroundTheGate) {
  for (const Finding& f : ScanForReads(QStringLiteral(VELLORAN_SOURCE_DIR "/src"))) ADD_FAILURE() << f;
}

TEST(ReadGateScan, FindsEachFormAndPassesOverWhatOnlyLooksLikeOne) {
  ScratchFolder scratch;
  const struct {
    const char* line;
    const char* form;  // none: the line is no read by path
  } cases[] = {
      {"  if (!file.open(QIODevice::ReadOnly)) return;", "QFile open to read"},
      {"  file->open(QFile::ReadWrite | QFile::Unbuffered);", "QFile open to read"},
      {"  std::ifstream in(path.toStdString());", "std::ifstream"},
      {"  std::fstream both(name);", "std::ifstream"},
      {"  FILE* f = fopen(name, \"rb\");", "fopen"},
      {"  const int fd = ::open(name, O_RDONLY);", "open by path"},
      {"  QSettings settings(path, QSettings::IniFormat);", "QSettings"},
      {"  const QSettings ini{file, QSettings::IniFormat};", "QSettings"},
      {"  QImageReader reader(path);", "QImageReader on a path"},
      {"  const QSize size = QImageReader(ResolvePath(name)).size();", "QImageReader on a path"},
      {"  QImageReader reader;", nullptr},
      {"  reader.setFileName(path);", "QImageReader on a path"},
      {"  if (!picture.load(path)) return false;", "load from a path"},
      {"  translator.load(QStringLiteral(\"x\"), folder);", "load from a path"},
      {"  document.load_file(name);", "load from a path"},
      {"  const QImage image(path);", "picture from a path"},
      {"  QPixmap pixmap(QStringLiteral(\"/x.png\"));", "picture from a path"},
      {"  return QIcon(file_name);", "picture from a path"},
      {"  return QFile::copy(source, target);", "copy from a path"},
      {"  player_->setSource(QUrl::fromLocalFile(song));", "media from a path"},
      // Not reads by path:
      {"  buffer.open(QIODevice::ReadOnly);", nullptr},
      {"  out.open(QIODevice::WriteOnly);", nullptr},
      {"  held.open(descriptor, QIODevice::ReadWrite, QFileDevice::DontCloseHandle);", nullptr},
      {"  // file.open(QIODevice::ReadOnly) in a comment", nullptr},
      {"  const QString address = \"http://x\";  // fopen(", nullptr},
      {"  bool Called() const { return called_.load(); }", nullptr},
      {"  if (stop && stop->load(std::memory_order_relaxed)) return;", nullptr},
      {"  QImageReader reader(&buffer, \"png\");", nullptr},
      {"  QImage picture(size, QImage::Format_RGB32);", nullptr},
      {"  picture.loadFromData(bytes);", nullptr},
      {"  translator.load(reinterpret_cast<const uchar*>(held.constData()), int(held.size()));", nullptr},
      {"  const QPixmap none = QPixmap();", nullptr},
      {"  file.setFileName(path);", nullptr},
      {"  view_->load(address);", nullptr},
  };
  QByteArray planted = "#include <QBuffer>\nQBuffer buffer;\n";
  const int first_line = 3;
  for (const auto& c : cases) planted += QByteArray(c.line) + '\n';
  scratch.Put(QStringLiteral("src/ui/planted.cpp"), planted);
  // The same lines inside platform/ are the gate's own.
  scratch.Put(QStringLiteral("src/platform/gate.cpp"), planted);
  scratch.Put(QStringLiteral("src/ui/platform/not_the_gate.cpp"), "  std::ifstream in(path);\n");

  const std::vector<Finding> found = ScanForReads(scratch.File(QStringLiteral("src")));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].line);
    const int line = first_line + int(i);
    const auto at =
        std::find_if(found.begin(), found.end(), [&](const Finding& f) { return f.line == line; });
    if (cases[i].form) {
      ASSERT_NE(at, found.end());
      EXPECT_EQ(at->file, QStringLiteral("ui/planted.cpp"));
      EXPECT_EQ(at->form, QLatin1String(cases[i].form));
    } else {
      EXPECT_EQ(at, found.end()) << *at;
    }
  }
  for (const Finding& f : found)
    EXPECT_TRUE(f.file == QStringLiteral("ui/planted.cpp") ||
                f.file == QStringLiteral("ui/platform/not_the_gate.cpp"))
        << f;
  EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const Finding& f) {
    return f.file == QStringLiteral("ui/platform/not_the_gate.cpp");
  }));
}

}  // namespace
