// Both page-flip exports run from the real progress window on a photo book made from the demo
// shop's theme: the e-album folder (description, pictures, player, music and its play list) and the
// screen saver (program, movie, settings in the registry store, its line in the user's list).
#include "book_world.h"
#include "drawn_photos.h"
#include "ealbum_fixtures.h"
#include "screen_shots.h"

#include "engine/output/movie_exports.h"
#include "platform/paths.h"
#include "platform/registry_store.h"
#include "ui/output/progress_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QtTest/QTest>

#include <pugixml.hpp>

namespace {

const QString kScreens = QStringLiteral(VELLORAN_SCREENS_DIR);
// The player program's start and its first turn (after 4 s), with room for a busy machine.
constexpr int kPlayerMs = 20000;
const QString kBuild = QStringLiteral(VELLORAN_APP_DIR);

// Finds the window through Qt's list of top-level widgets, so no caller has to hand it over.
// Hidden ones are passed over, and the answer is null while none is shown.
frmprograss* OpenProgressWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<frmprograss*>(widget); window && window->isVisible()) return window;
  }
  return nullptr;
}

// The desktop of the test: the window's bar and messages are the real ones; the programs that the
// exports start and the file manager are recorded.
class RecordingDesktop : public DesktopExportHost {
 public:
  RecordingDesktop(AppState& state, TaskHost& task, QString shot)
      : DesktopExportHost(state, task), shot_(shot) {}
  void SetProgress(double percent) override {
    // The real bar is moved first, so that a picture taken below already has this percentage.
    DesktopExportHost::SetProgress(percent);
    // The picture is taken at the first value strictly between 0 and 100, when the bar is partly
    // filled: of 0, 8 and 50, it is 8. The name is then cleared, even when no window was found, so
    // one desktop makes one attempt.
    if (!shot_.isEmpty() && percent > 0 && percent < 100) {
      if (frmprograss* window = OpenProgressWindow()) SaveWidgetShot(*window, kScreens, shot_);
      shot_.clear();
    }
  }
  // Reports success without starting anything. Each record is one list with the program first and
  // its arguments after it.
  bool StartProgram(const QString& program, const QStringList& arguments) override {
    started.append(QStringList{program} + arguments);
    return true;
  }
  // Knows just the screen saver's settings program, so the result does not depend on what the
  // machine has installed. Other names get an empty string.
  QString FindProgram(const QString& name) const override {
    return name == QLatin1String(MovieExports::kScreenSaverSettingsProgram)
               ? QStringLiteral("/usr/bin/") + name
               : QString();
  }
  bool ShowFileInFolder(const QString& file) override {
    shown.append(file);
    return true;
  }
  bool OpenFolder(const QString&) override { return false; }

  QList<QStringList> started;
  QStringList shown;

 private:
  QString shot_;
};

// Runs the real export code for the task runner, with a new RecordingDesktop for each export. That
// desktop dies when the method returns, so its records are taken over into last and shown for the
// test to read.
class ExportWindows : public TaskWindowsDouble {
 public:
  ExportWindows(AppState& state, TaskHost& host) : state_(state), host_(host) {}
  void MakeEAlbum(const QString& music_path) override {
    RecordingDesktop desktop(state_, host_, shot);
    MovieExports::MakeEAlbum(state_, desktop, music_path);
    last = std::move(desktop.started);
    shown = desktop.shown;
  }
  // shown is left alone here and keeps the value of the last e-album export.
  void MakeScreenSaver(const QString& program_path) override {
    RecordingDesktop desktop(state_, host_, shot);
    MovieExports::MakeScreenSaver(state_, desktop, program_path);
    last = std::move(desktop.started);
  }
  QString shot;
  QList<QStringList> last;
  QStringList shown;

 private:
  AppState& state_;
  TaskHost& host_;
};

// pugixml walks attributes in document order, so comparing this list with kSettingsOrder checks
// the order as well as the names. A description that cannot be loaded fails the test and gives an
// empty list.
QStringList SettingsNames(const QString& description) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_file(QFile::encodeName(description).constData()));
  QStringList names;
  for (pugi::xml_attribute a : document.child("PageflipDataSet").child("Settings").attributes())
    names.append(QString::fromUtf8(a.name()));
  return names;
}

const QStringList kSettingsOrder = {"PageWidth",
                                    "PageHeight",
                                    "AutoSize",
                                    "StartPage",
                                    "Hardcover",
                                    "LargeCover",
                                    "HcoverAngle",
                                    "ClickArea",
                                    "AutoFlipArea",
                                    "GotoPageSpeed",
                                    "MousePursuitSpeed",
                                    "OnReleaseSpeed",
                                    "FlippingEnabled",
                                    "TransparencyEnabled",
                                    "BackgroundColour",
                                    "ZoomAreaWidth",
                                    "ZoomAreaHeight",
                                    "ThumbnailsEnabled",
                                    "ThumbnailsOnEachSide",
                                    "ThumbnailsOnFacingPages",
                                    "ThumbnailMargin",
                                    "ThumbnailPadding",
                                    "ThumbnailBorderWidth",
                                    "ThumbnailBorderColor",
                                    "ThumbnailBorderHoverColor",
                                    "MouseHandler",
                                    "FlipBeforeLoaded",
                                    "MinPagesBeforeFlip"};

// The expected play list, byte for byte, with CRLF line ends and songs counted from 1. One arg
// call fills both places of %1, so the first song gets the path mp3/1.mp3 and the title 1.
QByteArray PlayListOf(int songs) {
  QByteArray text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      "<player showDisplay=\"yes\" showPlaylist = \"no\" autoStart=\"yes\">\r\n";
  for (int k = 1; k <= songs; ++k)
    text += QStringLiteral("<song path=\"mp3/%1.mp3\" title=\"%1\"/>\r\n").arg(k).toUtf8();
  return text + "</player>\r\n";
}

// The mean colour of a picture's middle, to tell the covers apart.
QColor Middle(const QImage& picture) { return picture.pixelColor(picture.width() / 2, picture.height() / 2); }

}  // namespace

// Runs four exports in a row on one book: an e-album with one song, with three songs, with none,
// and then the screen saver. The order matters, because the later e-album checks show that the
// music of the run before was replaced or removed in the same folder.
TEST(ExportWindow, EAlbumAndScreenSaverOfADemoShopBook) {
  ScratchFolder photos;
  ShopOnLoopback shop;
  ASSERT_OK(shop.Start());
  ProgramFolder program;
  program.LinkWorkPieces();
  ASSERT_OK(program.FetchTheme(shop));
  // The player and Sollenwick as the build leaves them, or stand-ins where they are not built.
  QDir().mkpath(program.File("Data/flash"));
  PutProgram(program.File("Data/flash/Lumaret"), kBuild + QStringLiteral("/Data/flash/Lumaret"), "player");
  PutProgram(program.File("Sollenwick"), kBuild + QStringLiteral("/Sollenwick"), "screen saver");

  ScratchFolder home, config, music;
  // Declared after the scratch folders, so the old variables are back before those folders are
  // destroyed. They are set before the world is built and the exports run, which keeps the user's
  // own screen saver list out of the test.
  const ScopedEnvironment env_home("HOME", home.Path()), env_config("XDG_CONFIG_HOME", config.Path());
  // A user's list with uneven tabs and spaces, one entry switched off by a leading dash, and a
  // setting after the programs. The last checks need all of it to survive unchanged around the
  // added line.
  const QByteArray list =
      "timeout:\t0:10:00\nprograms:\t\t\t\t\t\t\t\t      \\\n"
      "\t\t\t\tmaze -root\t\t\t\t    \\n\\\n  -\t\t\t\tattraction -root\t\t    \\n\n"
      "mode:\t\trandom\n";
  home.Put(".xscreensaver", list);

  ThemeBookWorld world(program, shop);
  ProductDocument& work = world.MakeBook(QStringLiteral("花園的夏天"));
  PhotoRoll roll;
  roll.count = 12;
  BuildOnTheme(world.tasks, world.state, world.window, DrawPhotos(photos.Path(), roll), true);
  ASSERT_TRUE(world.window.messages.isEmpty()) << world.window.messages.join('\n').toStdString();
  const int entries = work.PagesCount();
  ASSERT_GT(entries, 2);

  ForwardingTaskHost forwarding;
  ExportWindows windows(world.state, forwarding);
  WorkTasks tasks(world.services, windows);
  ProgressTaskRunner runner(world.state, forwarding, tasks, windows);
  QMainWindow main_window;
  main_window.resize(1024, 768);
  main_window.show();
  // The task code travels in the shared state and the music path in the inputs, so the code must
  // be set before Run. Events still queued are handled before the caller looks at the results.
  const auto run = [&](const char* code, const QString& music_path) {
    world.state.ProgressTask = QString::fromLatin1(code);
    TaskInputs inputs;
    inputs.MusicPath = music_path;
    EXPECT_TRUE(runner.Run(&main_window, inputs));
    QApplication::processEvents();
  };

  // The files hold WAV data under mp3 names, which is enough for comparing bytes. Three pitches
  // make three different files, so a song copied under the wrong number would show.
  const QStringList songs = {WriteTone(music.File("morning.mp3"), 440),
                             WriteTone(music.File("noon.mp3"), 523),
                             WriteTone(music.File("evening.mp3"), 659)};
  windows.shot = QStringLiteral("progress-ealbum");
  run(kTaskMakeEAlbum, songs[0]);
  const QString ealbum = ResolvePath(world.state.CurrentWorkFolder + QStringLiteral("\\eAlbum"));
  const QString description = ealbum + QStringLiteral("/Photo/pagedata.xml");
  EXPECT_EQ(SettingsNames(description), kSettingsOrder);
  const QStringList pages = EAlbumPageFiles(description);
  // Each entry of the book gives two e-album pages, so 5 entries would give 10. This is an ASSERT
  // because first(), last() and pages[1] below need a filled list.
  ASSERT_EQ(pages.size(), 2 * entries);
  for (const QString& page : pages)
    EXPECT_TRUE(page.startsWith(QLatin1String("Photo/tp"))) << page.toStdString();
  // The front cover opens the movie and the back cover closes it: each as the mock-up draws it.
  const QString drawn = world.program.File("front.jpg");
  const QString page0 = world.state.CurrentWorkFolder + QStringLiteral("\\page\\0.pag");
  // Front and back are both drawn from page file 0; the third argument, 0 here and 1 below, picks
  // which of them.
  work.CreateThumb(page0, drawn, 0, false, 2);
  const QImage front(ealbum + QLatin1Char('/') + pages.first(), "JPG"),
      back(ealbum + QLatin1Char('/') + pages.last(), "JPG");
  ASSERT_FALSE(front.isNull() || back.isNull());
  const QImage expected_front(drawn, "JPG");
  EXPECT_EQ(front.size(), expected_front.size());
  // Both pictures have been through JPEG, which is lossy, so the colours are compared with a
  // tolerance instead of for equality.
  EXPECT_LT(ColourDistance(Middle(front), Middle(expected_front)), 12);
  const QString drawn_back = world.program.File("back.jpg");
  work.CreateThumb(page0, drawn_back, 1, false, 2);
  const QImage expected_back(drawn_back, "JPG");
  EXPECT_EQ(back.size(), expected_back.size());
  EXPECT_LT(ColourDistance(Middle(back), Middle(expected_back)), 12);
  // The two views differ, so the order is seen.
  EXPECT_GT(ColourDistance(Middle(expected_front), Middle(expected_back)), 12);
  const QImage half(ealbum + QLatin1Char('/') + pages[1], "JPG");
  EXPECT_FALSE(half.isNull());
  const QString player = ealbum + QStringLiteral("/花園的夏天-player");
  EXPECT_EQ(FileBytes(player), FileBytes(program.File("Data/flash/Lumaret")));
  EXPECT_TRUE(QFileInfo(player).isExecutable());
  EXPECT_EQ(windows.shown, QStringList{player});
  EXPECT_EQ(FileBytes(ealbum + "/mp3/1.mp3"), FileBytes(songs[0]));
  EXPECT_EQ(FileBytes(ealbum + "/mp3/mp3player.xml"), PlayListOf(1));

  // Several songs travel in one string: the folder, then the bare file names, parted by null
  // characters. The three names here become 1.mp3 to 3.mp3 in that order.
  run(kTaskMakeEAlbum,
      (QStringList{music.Path()} + QStringList{"morning.mp3", "noon.mp3", "evening.mp3"}).join(QChar(0)));
  EXPECT_EQ(FileBytes(ealbum + "/mp3/mp3player.xml"), PlayListOf(3));
  EXPECT_EQ(FileBytes(ealbum + "/mp3/3.mp3"), FileBytes(songs[2]));

  // The player started on the e-album turns the book's pages: its window in the first turn (a page
  // holds 4 s, a turn takes 1.2 s).
  QProcess album;
  album.start(player, {});
  ASSERT_TRUE(album.waitForStarted(5000));
  const QImage turning = FirstTurnOfPlayer(QStringLiteral("花園的夏天"), kPlayerMs);
  EXPECT_FALSE(turning.isNull()) << "the player shows the cover, then turns it";
  // Still running after the picture, so the player did not end during its first turn.
  EXPECT_EQ(album.state(), QProcess::Running);
  EXPECT_TRUE(turning.save(kScreens + QStringLiteral("/ealbum-mid-turn.png")));
  // The player has to be gone before the next export works on the folder it runs from.
  album.terminate();
  EXPECT_TRUE(album.waitForFinished(5000));

  // An empty music path means an album without music: the mp3 folder of the run before must
  // disappear while the pages stay.
  run(kTaskMakeEAlbum, QString());
  EXPECT_FALSE(QFileInfo::exists(ealbum + "/mp3"));
  EXPECT_EQ(EAlbumPageFiles(description).size(), 2 * entries);

  run(kTaskMakeScreenSaver, QString());
  const QString saver = program.File("Data/ScreenSaver/Velloran.scr");
  EXPECT_EQ(FileBytes(saver), FileBytes(program.File("Sollenwick")));
  EXPECT_TRUE(QFileInfo(saver).isExecutable());
  const QString saver_movie = program.File("Data/ScreenSaver/Photo/pagedata.xml");
  EXPECT_EQ(EAlbumPageFiles(saver_movie).size(), 2 * entries);
  const RegistryStore store;
  EXPECT_EQ(store.ReadString("ZarerOvivu\\File", "Anim"), saver_movie);
  EXPECT_EQ(store.ReadString("ZarerOvivu\\Option", "BackColor"), "0");
  EXPECT_EQ(store.ReadString("ZarerOvivu\\Option", "ShowCursor"), "0");
  EXPECT_EQ(store.ReadString("ZarerOvivu\\Option", "EmbededSwf"), "0");
  EXPECT_EQ(store.ReadString("ZarerOvivu\\Option", "Quality"), "Best");
  // The program folder's name is not plain: the list names the screen saver by its link.
  const QString listed = qEnvironmentVariable("XDG_DATA_HOME", home.File(".local/share")) +
                         QStringLiteral("/velloran-sollenwick");
  // The listed path is a link, so both sides are resolved to the real file before they are
  // compared.
  EXPECT_EQ(QFileInfo(listed).canonicalFilePath(), QFileInfo(saver).canonicalFilePath());
  const QByteArray line = "\t\t\t\t\"Sollenwick\" " + QFile::encodeName(listed) + " -root \\n\\\n";
  // Six spaces before a backslash and line end occur once in the list, on the programs line. The
  // new entry is therefore expected directly below it, ahead of maze, and every other byte as it
  // was.
  EXPECT_EQ(FileBytes(home.File(".xscreensaver")),
            QByteArray(list).replace("      \\\n", "      \\\n" + line));
  // last now holds the screen saver run alone: one start, without arguments, at the path
  // FindProgram made up.
  ASSERT_EQ(windows.last.size(), 1);
  EXPECT_EQ(windows.last[0], QStringList{"/usr/bin/xscreensaver-settings"});
}
