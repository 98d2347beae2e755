// The e-album and screen-saver exports over a drawn photo book, with the desktop around them
// replaced by a double; and the two text formats they write into: the play list and the user's
// screen-saver list.
#include "movie_world.h"

#include "engine/core/language_texts.h"
#include "engine/output/movie_exports.h"
#include "engine/output/play_list.h"
#include "engine/output/screen_saver_list.h"
#include "platform/paths.h"
#include "platform/registry_store.h"
#include "platform/safe_file.h"

#include <QProcess>
#include <QRegularExpression>

#include <sys/stat.h>

namespace {

class ExportHostDouble : public MovieExportHost {
 public:
  void SetProgress(double percent) override { progress.push_back(percent); }
  void ProcessEvents() override { ++events; }
  bool CancelRequested() const override { return cancel_after_events >= 0 && events > cancel_after_events; }
  void ShowMessage(const QString& text) override { messages.append(text); }
  bool StartProgram(const QString& program, const QStringList& arguments) override {
    started.append(QStringList{program} + arguments);
    return true;
  }
  QString FindProgram(const QString& name) const override { return installed.value(name); }
  bool ShowFileInFolder(const QString& file) override {
    shown.append(file);
    return file_manager;
  }
  bool OpenFolder(const QString& folder) override {
    opened.append(folder);
    return true;
  }

  std::vector<double> progress;
  int events = 0;
  int cancel_after_events = -1;
  QStringList messages, shown, opened;
  QList<QStringList> started;
  QMap<QString, QString> installed;
  bool file_manager = true;
};

QByteArray Bytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

bool Runnable(const QString& path) { return QFileInfo(path).permissions() & QFileDevice::ExeOwner; }

// The program folder's Data is the build's, except flash/, which holds a player of the test's own.
struct ExportWorld : MovieWorld {
  ExportWorld() {
    QFile::remove(program.File("Data"));
    QDir().mkpath(program.File("Data/flash"));
    const QDir build_data(QStringLiteral(VELLORAN_APP_DIR "/Data"));
    for (const QString& entry : build_data.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
      if (entry != QLatin1String("flash"))
        QFile::link(build_data.filePath(entry), program.File("Data/" + entry));
    }
    player = program.Put("Data/flash/Lumaret", "player program");
    music.Put("song a.mp3", "first song");
    music.Put("b.mp3", "second song");
    music.Put("c.mp3", "third song");
  }
  QString EAlbum(const QString& relative) const {
    return state.CurrentWorkFolder + QStringLiteral("/eAlbum/") + relative;
  }
  // A multiple selection: the folder, then each name, parted by NUL.
  QString Selection(const QStringList& names) const {
    return (QStringList{music.Path() + QLatin1Char('/')} + names).join(QChar(0));
  }

  ScratchFolder music;
  QString player;
  ExportHostDouble desktop;
};

QByteArray PlayList(const QList<int>& numbers) {
  QByteArray text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      "<player showDisplay=\"yes\" showPlaylist = \"no\" autoStart=\"yes\">\r\n";
  for (const int k : numbers)
    text += QStringLiteral("<song path=\"mp3/%1.mp3\" title=\"%1\"/>\r\n").arg(k).toUtf8();
  return text + "</player>\r\n";
}

}  // namespace

TEST(EAlbumExport, OneSongThenThreeThenNone) {
  ExportWorld world;
  world.Book(3);
  MovieExports::MakeEAlbum(world.state, world.desktop, world.music.File("song a.mp3"));

  EXPECT_EQ(PageFiles(world.EAlbum("Photo/pagedata.xml")).size(), 6);
  const QString player = world.EAlbum("trip-player");
  EXPECT_EQ(Bytes(player), "player program");
  EXPECT_TRUE(Runnable(player));
  EXPECT_EQ(Bytes(world.EAlbum("mp3/1.mp3")), "first song");
  EXPECT_EQ(Bytes(world.EAlbum("mp3/mp3player.xml")), PlayList({1}));
  EXPECT_EQ(world.desktop.shown, QStringList{player});
  EXPECT_TRUE(world.desktop.opened.isEmpty());
  EXPECT_TRUE(world.desktop.messages.isEmpty());
  EXPECT_EQ(world.desktop.progress.back(), 100);

  // The player of an earlier export stays, whatever it holds; the songs follow the selection.
  ASSERT_OK(WriteFileSafely(player, "player of an earlier export"));
  world.desktop = ExportHostDouble();
  MovieExports::MakeEAlbum(world.state, world.desktop, world.Selection({"c.mp3", "song a.mp3", "b.mp3"}));
  EXPECT_EQ(Bytes(player), "player of an earlier export");
  EXPECT_EQ(Bytes(world.EAlbum("mp3/1.mp3")), "third song");
  EXPECT_EQ(Bytes(world.EAlbum("mp3/2.mp3")), "first song");
  EXPECT_EQ(Bytes(world.EAlbum("mp3/3.mp3")), "second song");
  EXPECT_EQ(Bytes(world.EAlbum("mp3/mp3player.xml")), PlayList({1, 2, 3}));
  std::vector<double> copies;
  for (const double p : world.desktop.progress)
    if (p > 0 && p < 100) copies.push_back(p);
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_NEAR(copies[0], 100.0 / 3, 1e-9);
  EXPECT_NEAR(copies[1], 200.0 / 3, 1e-9);

  // Fewer songs: the higher copy stays, the list names only the new ones.
  MovieExports::MakeEAlbum(world.state, world.desktop, world.Selection({"b.mp3", "c.mp3"}));
  EXPECT_EQ(Bytes(world.EAlbum("mp3/mp3player.xml")), PlayList({1, 2}));
  EXPECT_TRUE(QFileInfo::exists(world.EAlbum("mp3/3.mp3")));

  MovieExports::MakeEAlbum(world.state, world.desktop, QString());
  EXPECT_FALSE(QFileInfo::exists(world.EAlbum("mp3")));
  EXPECT_EQ(PageFiles(world.EAlbum("Photo/pagedata.xml")).size(), 6);
}

// The player is named after the work with "-player", so a work named as one of the album's own
// folders, in any letter case, still gets its player, and the folder keeps what it holds.
TEST(EAlbumExport, ThePlayerIsNamedApartFromTheAlbumsFolders) {
  for (const QString& name :
       {QStringLiteral("Photo"), QStringLiteral("photo"), QStringLiteral("mp3"), QStringLiteral("MP3")}) {
    SCOPED_TRACE(name.toStdString());
    ExportWorld world;
    world.Book(2).name = name;
    MovieExports::MakeEAlbum(world.state, world.desktop, world.music.File("b.mp3"));
    const QString player = world.EAlbum(name + "-player");
    EXPECT_EQ(Bytes(player), "player program");
    EXPECT_TRUE(Runnable(player));
    EXPECT_EQ(world.desktop.shown, QStringList{player});
    EXPECT_EQ(PageFiles(world.EAlbum("Photo/pagedata.xml")).size(), 4);
    EXPECT_EQ(Bytes(world.EAlbum("mp3/1.mp3")), "second song");
    EXPECT_EQ(Bytes(world.EAlbum("mp3/mp3player.xml")), PlayList({1}));
    EXPECT_TRUE(world.desktop.messages.isEmpty());
  }
}

TEST(EAlbumExport, ASongLineOnlyForACopyAndACancelEndsTheList) {
  ExportWorld world;
  world.Book(2);
  // The second song is missing, the fourth names a path outside the folder.
  MovieExports::MakeEAlbum(world.state, world.desktop,
                           world.Selection({"b.mp3", "gone.mp3", "c.mp3", "../b.mp3"}));
  EXPECT_EQ(Bytes(world.EAlbum("mp3/mp3player.xml")), PlayList({1, 3}));
  EXPECT_FALSE(QFileInfo::exists(world.EAlbum("mp3/2.mp3")));
  EXPECT_FALSE(QFileInfo::exists(world.EAlbum("mp3/4.mp3")));

  ExportWorld cancelled;
  cancelled.Book(2);
  // The cancel is asked while the first song is copied: the list ends after it.
  cancelled.desktop.cancel_after_events = 1;
  MovieExports::MakeEAlbum(cancelled.state, cancelled.desktop, cancelled.Selection({"b.mp3", "c.mp3"}));
  EXPECT_EQ(Bytes(cancelled.EAlbum("mp3/mp3player.xml")), PlayList({1}));
  EXPECT_FALSE(QFileInfo::exists(cancelled.EAlbum("mp3/2.mp3")));
  EXPECT_TRUE(QFileInfo::exists(cancelled.EAlbum("trip-player")));
}

TEST(EAlbumExport, TheMusicOfOneDialog) {
  const QChar nul(0);
  EXPECT_EQ(MovieExports::MusicPathOf({}), QString());
  EXPECT_EQ(MovieExports::MusicPathOf({"/m/a.mp3"}), QStringLiteral("/m/a.mp3"));
  EXPECT_EQ(MovieExports::MusicPathOf({"/m/a.mp3", "/m/b.mp3"}),
            QStringLiteral("/m") + nul + "a.mp3" + nul + "b.mp3");
  // At the root the folder keeps its one separator, which the export trims.
  EXPECT_EQ(MovieExports::MusicPathOf({"/a.mp3", "/b.mp3"}),
            QStringLiteral("/") + nul + "a.mp3" + nul + "b.mp3");
}

TEST(EAlbumExport, WithoutAFileManagerTheFolderOpens) {
  ExportWorld world;
  world.Book(2);
  world.desktop.file_manager = false;
  MovieExports::MakeEAlbum(world.state, world.desktop, QString());
  EXPECT_EQ(world.desktop.opened, QStringList{QFileInfo(world.EAlbum("trip-player")).absolutePath()});
}

// A movie that cannot be made (here: the cover's page file is gone) writes nothing further, and
// the user is told.
TEST(MovieExports, NoMovieWritesNothingFurther) {
  ExportWorld world;
  world.Book(2);
  ASSERT_TRUE(QFile::remove(world.state.CurrentWorkFolder + QStringLiteral("/page/0.pag")));
  MovieExports::MakeEAlbum(world.state, world.desktop, world.music.File("b.mp3"));
  EXPECT_EQ(world.desktop.messages, QStringList{"t626"});
  EXPECT_FALSE(QFileInfo::exists(world.EAlbum("trip-player")));
  EXPECT_FALSE(QFileInfo::exists(world.EAlbum("mp3")));
  EXPECT_FALSE(QFileInfo::exists(world.EAlbum("Photo/pagedata.xml")));
  EXPECT_TRUE(world.desktop.shown.isEmpty() && world.desktop.opened.isEmpty());

  ScratchFolder config;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.Path()));
  world.program.Put("Sollenwick", "screen saver");
  world.desktop = ExportHostDouble();
  world.desktop.installed[QStringLiteral("xscreensaver-settings")] =
      QStringLiteral("/usr/bin/xscreensaver-settings");
  MovieExports::MakeScreenSaver(world.state, world.desktop,
                                world.state.AppFolder + "\\data\\ScreenSaver\\Velloran.scr");
  EXPECT_EQ(world.desktop.messages, QStringList{"t626"});
  EXPECT_FALSE(QFileInfo::exists(RegistryStore::UserStoreFile()));
  EXPECT_TRUE(world.desktop.started.isEmpty());
  qunsetenv("XDG_CONFIG_HOME");
}

struct ScreenSaverWorld : ExportWorld {
  ScreenSaverWorld() {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.Path()));
    qputenv("HOME", QFile::encodeName(home.Path()));
    // The user's data folder is ~/.local/share.
    qunsetenv("XDG_DATA_HOME");
    source = program.Put("Sollenwick", "screen saver, first build");
    desktop.installed[QStringLiteral("xscreensaver-settings")] =
        QStringLiteral("/usr/bin/xscreensaver-settings");
    Book(2);
  }
  ~ScreenSaverWorld() {
    qunsetenv("XDG_CONFIG_HOME");
    qputenv("HOME", old_home);
    if (!old_data_home.isNull()) qputenv("XDG_DATA_HOME", old_data_home);
  }
  void Export() {
    MovieExports::MakeScreenSaver(state, desktop,
                                  state.AppFolder + QStringLiteral("\\data\\ScreenSaver\\Velloran.scr"));
  }
  QString Installed() const { return program.File("Data/ScreenSaver/Velloran.scr"); }

  QByteArray old_home = qgetenv("HOME");
  QByteArray old_data_home = qgetenv("XDG_DATA_HOME");
  ScratchFolder config, home;
  QString source;
};

ino_t Inode(const QString& path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

TEST(ScreenSaverExport, ProgramMovieSettingsAndTheOneListLine) {
  ScreenSaverWorld world;
  const QByteArray list =
      "# kept\ntimeout:\t0:10:00\nprograms:\t\t\t\t\t\t\t\t      \\\n"
      "\t\t\t\tmaze -root\t\t\t\t    \\n\\\n"
      "  -\t\t\t\tattraction -root\t\t    \\n\\\n"
      "\n\nmode:\t\trandom\n";
  world.home.Put(".xscreensaver", list);
  world.Export();
  EXPECT_TRUE(world.desktop.messages.isEmpty()) << world.desktop.messages.join('|').toStdString();
  EXPECT_EQ(Bytes(world.Installed()), "screen saver, first build");
  EXPECT_TRUE(Runnable(world.Installed()));
  const QString description = world.program.File("Data/ScreenSaver/Photo/pagedata.xml");
  EXPECT_EQ(PageFiles(description).size(), 4);

  const RegistryStore store;
  EXPECT_EQ(store.ReadString("ZarerOvivu\\File", "Anim"), description);
  EXPECT_EQ(store.ReadString("ZarerOvivu\\Option", "BackColor"), "0");
  EXPECT_EQ(store.ReadString("ZarerOvivu\\Option", "ShowCursor"), "0");
  EXPECT_EQ(store.ReadString("ZarerOvivu\\Option", "EmbededSwf"), "0");
  EXPECT_EQ(store.ReadString("ZarerOvivu\\Option", "Quality"), "Best");

  // The program folder's name is not plain: the list names the program by its link.
  const QString listed = world.home.File(".local/share/velloran-sollenwick");
  EXPECT_EQ(QFileInfo(listed).canonicalFilePath(), QFileInfo(world.Installed()).canonicalFilePath());
  const QByteArray line = "\t\t\t\t\"Sollenwick\" " + QFile::encodeName(listed) + " -root \\n\\\n";
  const QByteArray expected = QByteArray(list).replace("      \\\n", "      \\\n" + line);
  EXPECT_EQ(Bytes(world.home.File(".xscreensaver")), expected);
  ASSERT_EQ(world.desktop.started.size(), 1);
  EXPECT_EQ(world.desktop.started[0], QStringList{"/usr/bin/xscreensaver-settings"});
  EXPECT_EQ(world.desktop.progress.back(), 100);

  // Again with the same program: the installed file is left alone and the list keeps one line.
  const ino_t first = Inode(world.Installed());
  world.Export();
  EXPECT_EQ(Inode(world.Installed()), first);
  EXPECT_EQ(Bytes(world.home.File(".xscreensaver")), expected);

  // A program of the same size with other bytes, or a cut one, is replaced.
  ASSERT_OK(WriteFileSafely(world.source, "screen saver, other build"));
  world.Export();
  EXPECT_EQ(Bytes(world.Installed()), "screen saver, other build");
  ASSERT_OK(WriteFileSafely(world.Installed(), "screen"));
  world.Export();
  EXPECT_EQ(Bytes(world.Installed()), "screen saver, other build");
  EXPECT_TRUE(Runnable(world.Installed()));
}

TEST(ScreenSaverExport, WithoutAListOrAProgram) {
  ScreenSaverWorld world;
  world.Export();
  EXPECT_EQ(world.desktop.messages, QStringList{"t627"});
  EXPECT_FALSE(QFileInfo::exists(world.home.File(".xscreensaver")));
  EXPECT_EQ(RegistryStore().ReadString("ZarerOvivu\\Option", "Quality"), "Best");
  EXPECT_EQ(world.desktop.started.size(), 1);

  // A settings file without a programs list is not given one.
  world.home.Put(".xscreensaver", "timeout: 0:10:00\n");
  world.desktop = ExportHostDouble();
  world.desktop.installed[QStringLiteral("xscreensaver")] = QStringLiteral("/usr/bin/xscreensaver");
  world.Export();
  EXPECT_EQ(world.desktop.messages, QStringList{"t627"});
  EXPECT_EQ(Bytes(world.home.File(".xscreensaver")), "timeout: 0:10:00\n");

  // No program to install: the export ends there.
  ScreenSaverWorld bare;
  QFile::remove(bare.source);
  bare.home.Put(".xscreensaver", "programs: maze -root\n");
  bare.Export();
  ASSERT_EQ(bare.desktop.messages.size(), 1);
  EXPECT_TRUE(bare.desktop.messages[0].startsWith("t628\n"));
  EXPECT_FALSE(QFileInfo::exists(bare.Installed()));
  EXPECT_FALSE(QFileInfo::exists(RegistryStore::UserStoreFile()));
  EXPECT_EQ(Bytes(bare.home.File(".xscreensaver")), "programs: maze -root\n");
}

// Without a screen-saver host the movie is still made and the list line written where a settings
// file exists; the customer reads what to install, and no settings file is made.
TEST(ScreenSaverExport, WithoutAHostTheCustomerIsToldWhatToInstall) {
  const QString without_list = QStringLiteral("t%1").arg(Texts::kNoScreenSaverHost);
  const QString listed = QStringLiteral("t%1").arg(Texts::kNoScreenSaverHostListed);
  ScreenSaverWorld world;
  world.desktop.installed.clear();
  world.Export();
  EXPECT_EQ(world.desktop.messages, QStringList{without_list});
  EXPECT_EQ(PageFiles(world.program.File("Data/ScreenSaver/Photo/pagedata.xml")).size(), 4);
  EXPECT_EQ(Bytes(world.Installed()), "screen saver, first build");
  EXPECT_FALSE(QFileInfo::exists(world.home.File(".xscreensaver")));
  EXPECT_TRUE(world.desktop.started.isEmpty());

  world.home.Put(".xscreensaver", "programs: maze -root\n");
  world.desktop = ExportHostDouble();
  world.Export();
  EXPECT_EQ(world.desktop.messages, QStringList{listed});
  EXPECT_TRUE(Bytes(world.home.File(".xscreensaver")).contains("\"Sollenwick\" /"));
  EXPECT_TRUE(world.desktop.started.isEmpty());

  // A settings file without a programs list gets none.
  world.home.Put(".xscreensaver", "timeout: 0:10:00\n");
  world.desktop = ExportHostDouble();
  world.Export();
  EXPECT_EQ(world.desktop.messages, QStringList{without_list});
  EXPECT_EQ(Bytes(world.home.File(".xscreensaver")), "timeout: 0:10:00\n");
}

// The programs list as the screen saver reads it back: the value of "programs:" over its continued
// lines (a backslash at a line's end joins the next line, indented as the screen saver indents it),
// every backslash pair undone (\\n, \\r and \\t into control characters, any other into the
// character), then one entry per line, empty ones skipped.
QByteArrayList ListedEntries(const QByteArray& settings) {
  QByteArray value;
  bool in_programs = false, continued = false;
  for (const QByteArray& line : settings.split('\n')) {
    if (!in_programs) {
      // A line continuing another resource starts none.
      const bool starts = !continued && line.startsWith("programs:");
      continued = line.endsWith('\\');
      if (!starts) continue;
      in_programs = true;
      value = line.mid(qsizetype(sizeof("programs:")) - 1);
    } else {
      value += line;
    }
    if (!value.endsWith('\\')) break;
    value.chop(1);
  }
  QByteArray read;
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      read += value[i];
      continue;
    }
    const char next = value[++i];
    read += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next;
  }
  QByteArrayList entries;
  for (const QByteArray& entry : read.split('\n'))
    if (!entry.trimmed().isEmpty()) entries.append(entry.trimmed());
  return entries;
}

// An entry's name: its first word after the "-" that turns it off and a visual prefix ("GL:").
QByteArray EntryName(const QByteArray& entry) {
  QByteArrayList words = entry.simplified().split(' ');
  if (words.value(0) == "-") words.removeFirst();
  if (words.value(0).startsWith('-')) words[0] = words[0].mid(1);
  if (words.value(0).endsWith(':')) words.removeFirst();
  return words.value(0);
}

// The command of the entry of that name as the screen saver reads it.
QByteArray CommandListedAs(const QByteArray& settings, const QByteArray& name) {
  const QByteArray quoted = '"' + name + '"';
  for (const QByteArray& entry : ListedEntries(settings))
    if (EntryName(entry) == quoted) return entry.mid(entry.indexOf(quoted) + quoted.size()).trimmed();
  return {};
}

// The name of the entry that "selected:" names by its index in the list; empty for none.
QByteArray SelectedEntry(const QByteArray& settings) {
  for (const QByteArray& line : settings.split('\n')) {
    if (!line.startsWith("selected:")) continue;
    bool ok = false;
    const int index = line.mid(qsizetype(sizeof("selected:")) - 1).trimmed().toInt(&ok);
    return ok ? EntryName(ListedEntries(settings).value(index)) : QByteArray();
  }
  return {};
}

// The screen saver takes an entry as installed only when its command's first word is a path of
// plain characters, and splits the command at blanks: no quote may stand in it.
void ExpectPlainCommand(const QByteArray& command) {
  static const QRegularExpression plain(QStringLiteral("^/[A-Za-z0-9/._+-]+( |\\t|$)"));
  EXPECT_TRUE(plain.match(QString::fromUtf8(command)).hasMatch()) << command.toStdString();
  EXPECT_FALSE(command.contains('\'') || command.contains('"')) << command.toStdString();
}

// The program folder under any name: the list names the installed program by its own path where
// that is plain, else by a link in the user's data folder; the command read back starts it through
// sh with the host's argument.
TEST(ScreenSaverList, TheLineReadBackStartsTheProgramWithItsPathWhole) {
  const QString names[] = {
      QStringLiteral("plain-folder_1.2+x"),
      QStringLiteral("with blank"),
      QStringLiteral("it's"),
      QStringLiteral("back\\slash"),
      QStringLiteral("literal\\n"),
      QStringLiteral("say \"hi\""),
      QStringLiteral("$HOME"),
      QStringLiteral("`id`"),
      QStringLiteral("海邊 #1"),
      QStringLiteral("line\nbreak"),
      QStringLiteral("all 'of' \\t\"$`海\\\\"),
  };
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    ScreenSaverWorld world;
    const QString data = world.home.File(".local/share");
    // The name alone decides: the folder it is in has a plain path.
    const ScratchFolder parent;
    world.state.AppFolder = parent.File(name);
    // A program that prints the path it was started by and its arguments, each ended by NUL.
    const QString source = parent.Put(name + "/Sollenwick", "#!/bin/sh\nprintf '%s\\0' \"$0\" \"$@\"\n");
    ASSERT_TRUE(QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(QFile::link(world.program.File("Data"), parent.File(name + "/Data")));
    world.home.Put(".xscreensaver", "programs: \\\n  maze -root \\n\n");
    world.Export();
    EXPECT_TRUE(world.desktop.messages.isEmpty()) << world.desktop.messages.join('|').toStdString();
    const QString installed = parent.File(name + "/Data/ScreenSaver/Velloran.scr");
    ASSERT_EQ(Bytes(installed), Bytes(source));

    const QByteArray list = Bytes(world.home.File(".xscreensaver"));
    const QByteArray command = CommandListedAs(list, kScreenSaverListName);
    ExpectPlainCommand(command);
    const bool plain = name.startsWith(QLatin1String("plain"));
    const QString named = plain ? installed : data + "/velloran-sollenwick";
    EXPECT_EQ(command, QFile::encodeName(named) + " -root");
    EXPECT_EQ(QFileInfo(data + "/velloran-sollenwick").isSymLink(), !plain);
    EXPECT_EQ(QFileInfo(named).canonicalFilePath(), QFileInfo(installed).canonicalFilePath());
    EXPECT_EQ(ListedEntries(list).size(), 2) << list.toStdString();
    QProcess sh;
    sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromUtf8(command)});
    ASSERT_TRUE(sh.waitForFinished(10000));
    EXPECT_EQ(sh.exitCode(), 0) << sh.readAllStandardError().toStdString();
    EXPECT_EQ(sh.readAllStandardOutput(), QFile::encodeName(named) + '\0' + "-root" + '\0');
  }
}

// Where the program's path is not plain and no plain path for a link can be had (the data folder's
// own path is not plain, or a file of the customer's stands where the link goes), the list stays as
// it is and the customer reads why; the program and its movie are installed all the same.
TEST(ScreenSaverExport, WithoutAPlainPathTheListStaysAndTheCustomerIsTold) {
  const QByteArray before = "programs: \\\n  maze -root \\n\nselected: 0\n";
  for (const bool blocked_link : {false, true}) {
    SCOPED_TRACE(blocked_link);
    ScreenSaverWorld world;
    const QString data = world.home.File(blocked_link ? "data" : "my data");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    if (blocked_link) world.home.Put("data/velloran-sollenwick", "the customer's own file");
    world.state.AppFolder = world.program.File("海邊");
    world.program.Put("海邊/Sollenwick", "screen saver");
    ASSERT_TRUE(QFile::link(world.program.File("Data"), world.program.File("海邊/Data")));
    world.home.Put(".xscreensaver", before);
    world.Export();
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(world.desktop.messages, QStringList{QStringLiteral("t%1").arg(Texts::kScreenSaverNoPlainPath)});
    EXPECT_EQ(Bytes(world.home.File(".xscreensaver")), before);
    EXPECT_EQ(Bytes(world.program.File("海邊/Data/ScreenSaver/Velloran.scr")), "screen saver");
    if (blocked_link) {
      EXPECT_EQ(Bytes(data + "/velloran-sollenwick"), "the customer's own file");
    } else {
      EXPECT_FALSE(QFileInfo::exists(data));
    }
    EXPECT_EQ(world.desktop.started.size(), 1) << "the settings program opens all the same";
  }
}

// A '\' in the program folder's name is part of that name: the movie goes under the folder, and the
// settings name it there as written.
TEST(ScreenSaverExport, TheMovieGoesUnderAProgramFolderWithABackslashInItsName) {
  ScreenSaverWorld world;
  const QString name = QStringLiteral("back\\slash");
  world.state.AppFolder = world.program.File(name);
  world.program.Put(name + "/Sollenwick", "screen saver");
  ASSERT_TRUE(QDir().mkpath(world.program.File(name + "/Data")));
  world.home.Put(".xscreensaver", "programs: \\\n  maze -root \\n\n");
  world.Export();
  EXPECT_TRUE(world.desktop.messages.isEmpty()) << world.desktop.messages.join('|').toStdString();
  const QString movie = world.program.File(name + "/Data/ScreenSaver");
  const QString description = movie + "/Photo/pagedata.xml";
  const QStringList pages = PageFiles(description);
  EXPECT_EQ(pages.size(), 4);
  for (const QString& page : pages) EXPECT_FALSE(Jpeg(movie + '/' + page).isNull()) << page.toStdString();
  EXPECT_EQ(RegistryStore().ReadString("ZarerOvivu\\File", "Anim"), description);
  EXPECT_EQ(Bytes(movie + "/Velloran.scr"), "screen saver");
  EXPECT_FALSE(QFileInfo::exists(world.program.File("back"))) << "no folder tree of the name's parts";
}

// Every failure is told in the language file's words: text 628, then the text of the step.
TEST(ScreenSaverExport, AFailedStepIsToldInTheLanguageFilesWords) {
  ScreenSaverWorld world;
  world.home.Put(".xscreensaver", "programs: maze -root\n");
  // The program's folder cannot be made: a file stands where it goes.
  world.program.Put("Data/ScreenSaver", "a file");
  world.Export();
  EXPECT_EQ(
      world.desktop.messages,
      QStringList{
          QStringLiteral("t%1\nt%2").arg(Texts::kScreenSaverFailed).arg(Texts::kScreenSaverFolderNotMade)});

  // A list that cannot be read: a folder stands in its place.
  ScreenSaverWorld unreadable;
  ASSERT_TRUE(QDir().mkpath(unreadable.home.File(".xscreensaver")));
  unreadable.Export();
  EXPECT_EQ(
      unreadable.desktop.messages,
      QStringList{
          QStringLiteral("t%1\nt%2").arg(Texts::kScreenSaverFailed).arg(Texts::kScreenSaverListNotWritten)});
}

TEST(ScreenSaverList, OneLineFoundByItsNameEveryOtherKept) {
  struct Case {
    const char* name;
    QByteArray before, after;
  };
  const QByteArray entry = "\"Sollenwick\" /opt/v/Velloran.scr -root";
  const Case cases[] = {
      {"added first", "a: 1\nprograms: \\\n  maze -root \\n\\\n  xeyes -root \\n\n",
       "a: 1\nprograms: \\\n\t\t\t\t" + entry + " \\n\\\n  maze -root \\n\\\n  xeyes -root \\n\n"},
      {"rewritten in place, off and visual kept",
       "programs: \\\n  maze \\n\\\n-  GL: \"Sollenwick\" '/old/path' -root  \\n\\\n  xeyes \\n\n",
       "programs: \\\n  maze \\n\\\n-  GL: " + entry + "  \\n\\\n  xeyes \\n\n"},
      {"the last entry, no continuation", "programs: \\\n  maze \\n\\\n  \"Sollenwick\" 'x'\n",
       "programs: \\\n  maze \\n\\\n  " + entry + "\n"},
      {"an empty list", "programs:\nb: 2\n",
       "programs:\t\t\t\t\t\t\t\t      \\\n\t\t\t\t" + entry + " \\n\nb: 2\n"},
      {"one entry on the key's line", "programs: maze -root\n",
       "programs:\t\t\t\t\t\t\t\t      \\\n\t\t\t\t" + entry + " \\n\\\n\t\t\t\tmaze -root\n"},
      {"an entry on the key's line, the list continued", "programs: maze -root \\n\\\n  xeyes\n",
       "programs:\t\t\t\t\t\t\t\t      \\\n\t\t\t\t" + entry +
           " \\n\\\n\t\t\t\tmaze -root \\n \\\n  xeyes\n"},
      {"on the key's line", "programs: \"Sollenwick\" 'x' \\n\\\n  maze\n",
       "programs: " + entry + " \\n\\\n  maze\n"},
      {"a name that only starts the same", "programs: \\\n  \"Sollenwicker\" x \\n\n",
       "programs: \\\n\t\t\t\t" + entry + " \\n\\\n  \"Sollenwicker\" x \\n\n"},
      {"programs: inside another resource is none", "text: \\\nprograms: x\nprograms: \\\n  maze\n",
       "text: \\\nprograms: x\nprograms: \\\n\t\t\t\t" + entry + " \\n\\\n  maze\n"},
      // As the screen saver's settings window saves an earlier entry: wrapped over continued lines,
      // the blanks inside its quotes turned into tabs.
      {"an earlier entry over continued lines, replaced whole",
       "programs:\t\t\t\t\t\t\t\t      \\\n\t\t\t\tmaze -root\t\t\t\t    \\n\\\n"
       "  \"Sollenwick\" '/home/u/my\tfolder/a\\b/Velloran.scr'\t\t      \\\n"
       "\t\t  -root\t\t\t\t\t\t\t    \\n\\\n\t\t\t\txeyes -root\t\t\t\t    \\n\n",
       "programs:\t\t\t\t\t\t\t\t      \\\n\t\t\t\tmaze -root\t\t\t\t    \\n\\\n  " + entry +
           "\t\t\t\t\t\t\t    \\n\\\n\t\t\t\txeyes -root\t\t\t\t    \\n\n"},
      {"selected moves with the saver it names", "selected: 1\nprograms: \\\n  maze \\n\\\n  xeyes \\n\n",
       "selected: 2\nprograms: \\\n\t\t\t\t" + entry + " \\n\\\n  maze \\n\\\n  xeyes \\n\n"},
      {"selected stays when the entry stays in place",
       "selected:\t\t1\nprograms: \\\n  maze \\n\\\n  \"Sollenwick\" x \\n\\\n  xeyes \\n\n",
       "selected:\t\t1\nprograms: \\\n  maze \\n\\\n  " + entry + " \\n\\\n  xeyes \\n\n"},
      {"selected none stays", "programs: \\\n  maze \\n\nselected: -1\n",
       "programs: \\\n\t\t\t\t" + entry + " \\n\\\n  maze \\n\nselected: -1\n"},
  };
  for (const Case& c : cases) {
    const Result<QByteArray> updated = WithScreenSaverEntry(c.before, QStringLiteral("/opt/v/Velloran.scr"));
    SCOPED_TRACE(c.name);
    ASSERT_OK(updated);
    EXPECT_EQ(*updated, c.after) << c.name;
    // Read back as the screen saver reads it: Sollenwick's command whole, one entry of its name,
    // the others and the selected saver as they were.
    EXPECT_EQ(CommandListedAs(*updated, kScreenSaverListName), "/opt/v/Velloran.scr -root");
    QByteArrayList others = ListedEntries(*updated);
    EXPECT_EQ(others.removeIf([](const QByteArray& e) { return e.contains("\"Sollenwick\""); }), 1);
    QByteArrayList others_before = ListedEntries(c.before);
    others_before.removeIf([](const QByteArray& e) { return e.contains("\"Sollenwick\""); });
    EXPECT_EQ(others, others_before);
    if (!SelectedEntry(c.before).isEmpty()) {
      EXPECT_EQ(SelectedEntry(*updated), SelectedEntry(c.before));
    }
    // Updating again changes nothing.
    EXPECT_EQ(WithScreenSaverEntry(*updated, QStringLiteral("/opt/v/Velloran.scr")).value_or({}), c.after)
        << c.name;
  }
  EXPECT_FALSE(WithScreenSaverEntry("timeout: 1\n", QStringLiteral("/x")));
  EXPECT_FALSE(WithScreenSaverEntry(QByteArray("programs: a\n\0", 13), QStringLiteral("/x")));
  for (const char* path : {"/opt/a b/V", "/opt/it's", "/opt/a\\b", "/opt/海", "relative/V", "/a\nb", ""})
    EXPECT_FALSE(WithScreenSaverEntry("programs: maze\n", QString::fromUtf8(path))) << path;
}

// The e-album is made in the work folder only: an e-album folder that a link puts outside the work is
// refused, and what it leads to keeps every file.
TEST(EAlbumExport, AnEAlbumFolderLinkedOutsideTheWorkIsRefused) {
  ExportWorld world;
  world.Book(3);
  ScratchFolder outside;
  const QString kept = outside.Put(QStringLiteral("Photo/holiday.jpg"), "a photo of the customer's");
  ASSERT_TRUE(
      QFile::link(outside.Path(), ResolvePath(world.state.CurrentWorkFolder) + QStringLiteral("/eAlbum")));
  MovieExports::MakeEAlbum(world.state, world.desktop, world.music.File("song a.mp3"));
  EXPECT_EQ(world.desktop.messages, QStringList{QStringLiteral("t484")});
  EXPECT_EQ(Bytes(kept), "a photo of the customer's");
  EXPECT_EQ(QDir(outside.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{QStringLiteral("Photo")});
  EXPECT_EQ(QDir(outside.File("Photo")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{QStringLiteral("holiday.jpg")});
}

TEST(PlayList, ReadBackAndUntrustedPaths) {
  EXPECT_EQ(ReadPlayList(PlayListText({1, 3})).value_or({}), QStringList({"mp3/1.mp3", "mp3/3.mp3"}));
  const QByteArray hostile =
      "<player><song path=\"/etc/passwd\"/><song path=\"mp3/../../x.mp3\"/>"
      "<song path=\"mp3\\2.mp3\"/><song path=\"\"/><song path=\"mp3/ok.mp3\"/></player>";
  EXPECT_EQ(ReadPlayList(hostile).value_or({}), QStringList{"mp3/ok.mp3"});
  EXPECT_FALSE(ReadPlayList("<player><song"));
  EXPECT_FALSE(ReadPlayList("<list/>"));
  QByteArray many = "<player>";
  for (int i = 0; i <= kMaxPlayListSongs; ++i) many += "<song path=\"a\"/>";
  EXPECT_FALSE(ReadPlayList(many + "</player>"));
}
