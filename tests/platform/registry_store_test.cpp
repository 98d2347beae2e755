/*
 * Writes named texts into groups of an INI file and reads them back, through a store that is given
 * its path or finds it below XDG_CONFIG_HOME. Values are read back both through the same store and
 * through a second one opened on the same file. The remaining tests give the store a place or a
 * name that it cannot use and expect a failed write, or the caller's default from a read, without
 * a wait.
 */
#include "platform/registry_store.h"

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kLayers =
    QStringLiteral("Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers");

}  // namespace

TEST(RegistryStore, LivesInTheUsersConfigFolder) {
  ScratchFolder scratch;
  // Set before the store is made, since the store without a path takes its place from the
  // environment.
  qputenv("XDG_CONFIG_HOME", scratch.Path().toUtf8());
  RegistryStore store;
  EXPECT_EQ(store.File(), scratch.File(QStringLiteral("Velloran/registry.ini")));
  ASSERT_OK(store.WriteString(QStringLiteral("ZarerOvivu\\Settings"), QStringLiteral("Movie"),
                              QStringLiteral("a")));
  EXPECT_TRUE(QFileInfo::exists(store.File()));
}

TEST(RegistryStore, NamesAndTextsComeBackAsWritten) {
  ScratchFolder scratch;
  const QString file = scratch.File(QStringLiteral("Velloran/registry.ini"));
  // The rows hold what an INI file can easily change: spaces at either end, slashes and percent
  // signs in names, commas that could split a text into a list, quotes, line breaks, letters
  // beyond ASCII, and the name General, which QSettings treats specially as a section.
  const struct {
    QString group, name, text;
  } values[] = {
      {kLayers, QStringLiteral("/home/photo user/.local/share/velloran/Uploader"),
       QStringLiteral(" WIN2000")},
      {kLayers, QStringLiteral("C:\\Program Files\\x\\uploader.exe"), QStringLiteral("WIN2000 ")},
      {kLayers, QStringLiteral("100%/done%2F"), QStringLiteral("a, b, c")},
      {QStringLiteral("ZarerOvivu\\Settings"), QStringLiteral("名稱 = x;y"),
       QStringLiteral("@相簿 \"引號\" \\n")},
      {QStringLiteral("ZarerOvivu\\Settings"), QStringLiteral("General"), QString()},
      {QStringLiteral("General"), QStringLiteral("line"), QStringLiteral("one\ntwo\tthree")},
  };
  {
    // The block ends this store's life before the next one opens the file, so the texts must
    // outlast the object that wrote them.
    RegistryStore store(file);
    for (const auto& v : values) ASSERT_OK(store.WriteString(v.group, v.name, v.text));
  }
  const RegistryStore again(file);
  for (const auto& v : values) {
    // A lost value would read as "none". The row with a null QString also passes on an empty text,
    // because Qt compares the two as equal.
    EXPECT_EQ(again.ReadString(v.group, v.name, QStringLiteral("none")), v.text) << v.name;
  }
}

TEST(RegistryStore, GroupsKeepTheirOwnValuesAndWritesReplace) {
  ScratchFolder scratch;
  RegistryStore store(scratch.File(QStringLiteral("registry.ini")));
  ASSERT_OK(store.WriteString(QStringLiteral("A\\B"), QStringLiteral("v"), QStringLiteral("1")));
  // Group A is a prefix of A\B and both use the name v, so a store that mixed up the levels would
  // give 2 where 3 is expected, or the reverse.
  ASSERT_OK(store.WriteString(QStringLiteral("A"), QStringLiteral("v"), QStringLiteral("2")));
  ASSERT_OK(store.WriteString(QStringLiteral("A\\B"), QStringLiteral("v"), QStringLiteral("3")));
  EXPECT_EQ(store.ReadString(QStringLiteral("A\\B"), QStringLiteral("v")), QStringLiteral("3"));
  EXPECT_EQ(store.ReadString(QStringLiteral("A"), QStringLiteral("v")), QStringLiteral("2"));
  EXPECT_EQ(store.ReadString(QStringLiteral("A\\C"), QStringLiteral("v"), QStringLiteral("none")),
            QStringLiteral("none"));
}

TEST(RegistryStore, WriteThatCannotLandFails) {
  ScratchFolder scratch;
  const QString not_a_folder = scratch.Put(QStringLiteral("file"), "x");
  // A regular file stands where a folder is needed, so the folder Velloran cannot be made below
  // it.
  RegistryStore store(not_a_folder + QStringLiteral("/Velloran/registry.ini"));
  EXPECT_FALSE(store.WriteString(kLayers, QStringLiteral("p"), QStringLiteral("v")).has_value());
  // The place is writable here; it is the empty name that must make the write fail.
  EXPECT_FALSE(RegistryStore(scratch.File(QStringLiteral("r.ini")))
                   .WriteString(kLayers, QString(), QStringLiteral("v"))
                   .has_value());
}

// A store file that is a named pipe, or a link to one, or a folder, is read as an empty store and
// refuses a write, at once: QSettings alone would wait on the pipe for good.
TEST(RegistryStore, AStoreThatIsNoRegularFileIsPassedOverAtOnce) {
  ScratchFolder scratch;
  ASSERT_NO_FATAL_FAILURE(MakeNamedPipe(scratch.File(QStringLiteral("pipe/registry.ini"))));
  ASSERT_NO_FATAL_FAILURE(MakeNamedPipe(scratch.File(QStringLiteral("target"))));
  QDir().mkpath(scratch.File(QStringLiteral("linked")));
  ASSERT_TRUE(QFile::link(scratch.File(QStringLiteral("target")),
                          scratch.File(QStringLiteral("linked/registry.ini"))));
  QDir().mkpath(scratch.File(QStringLiteral("folder/registry.ini")));
  // Each place holds its own registry.ini: the pipe itself, a link to a second pipe, and a folder
  // of that name.
  for (const char* place : {"pipe", "linked", "folder"}) {
    SCOPED_TRACE(place);
    RegistryStore store(scratch.File(QLatin1String(place) + QStringLiteral("/registry.ini")));
    EXPECT_TRUE(StepEndsWithin(5000, [&] {
      return store.ReadString(QStringLiteral("ZarerOvivu\\File"), QStringLiteral("Anim"),
                              QStringLiteral("none")) == QStringLiteral("none");
    }));
    // The write is timed apart from the read, so a write that waits is told from a read that
    // waits.
    EXPECT_TRUE(StepEndsWithin(5000, [&] {
      return !store.WriteString(QStringLiteral("ZarerOvivu\\File"), QStringLiteral("Anim"),
                                QStringLiteral("x"));
    }));
  }
}
