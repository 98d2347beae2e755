// Sollenwick run as the screen-saver hosts run it: a process with its command line, a scratch
// settings store and temporary folder, and windows of the test's own that it plays inside.
#include "imaging/movie_file.h"
#include "saver_fixtures.h"
#include "screen_changes.h"
#include "screen_shots.h"
#include "screensaver/saver_settings.h"
#include "screensaver/taskbar.h"
#include "screensaver/temp_movie.h"
#include "test_support.h"
#include "window_driving.h"
#include "x_windows.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

const QString kScreenCaption = QStringLiteral("Sollenwick Screen");
const QString kSettingsCaption = QStringLiteral("Tessaroq屏保设置");
// These are upper limits, not fixed delays: the longer one is for windows and pictures to appear,
// kEndMs for a process to end or a window to follow a new size.
constexpr int kStartMs = 15000;
constexpr int kEndMs = 8000;
// The three channels differ, so a swap of red and blue would show as 0x996633 and fail the
// comparison. The settings hold it as decimal text, 3368601.
constexpr std::int32_t kBackground = 0x336699;
// The share of the window that a page turning has changed about halfway over.
constexpr double kTurnedShare = 0.15;

// One scratch world of settings and temporary files, shared by the processes a test starts.
struct SaverWorld {
  // Declared first because the store's path is built from it. Members are destroyed in reverse
  // order, so the folder also outlasts the processes that use it.
  ScratchFolder scratch;
  // The path lies under the config folder that Start passes as XDG_CONFIG_HOME, so what a test
  // writes here is what the program reads.
  RegistryStore store{scratch.File("config/Velloran/registry.ini")};
  // Held by pointer so that the references Start returned stay valid when a later Start makes the
  // vector grow.
  std::vector<std::unique_ptr<QProcess>> processes;

  SaverWorld() {
    QDir().mkpath(scratch.File("run"));
    // XDG_RUNTIME_DIR must belong to the user alone, with mode 0700, so the folder gets exactly
    // the owner's three rights.
    QFile::setPermissions(scratch.File("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  ~SaverWorld() {
    // A failed ASSERT leaves the test early with its program still running. Such a program is
    // killed and waited for here, before the scratch folder goes.
    for (auto& process : processes)
      if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(kEndMs);
      }
  }
  void Set(const char* name, const QString& value) {
    EXPECT_OK(store.WriteString(QLatin1String(kSaverOptionGroup), QLatin1String(name), value));
  }
  void PlayMovie(const QString& movie) {
    EXPECT_OK(store.WriteString(QLatin1String(kSaverFileGroup), QLatin1String(kSaverAnim), movie));
    // The embedded movie is on by default, so naming a movie is not enough: it has to be switched
    // off for the named one to play.
    Set(kSaverEmbeddedMovie, "0");
  }
  // Starts a program inside this world and keeps ownership of the process; the reference is good
  // as long as the world. It returns once the process runs, which says nothing about its window,
  // so callers wait for that themselves.
  QProcess& Start(const QStringList& arguments, const QString& xscreensaver_window = QString(),
                  const QString& program = QStringLiteral(SOLLENWICK_PROGRAM)) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", scratch.File("config"));
    environment.insert("XDG_RUNTIME_DIR", scratch.File("run"));
    // The tests find and compare windows by their X ids, so the program has to use X even in a
    // session that offers another platform.
    environment.insert("QT_QPA_PLATFORM", "xcb");
    // The tests may themselves run with this variable set. Inherited, it would turn a plain /s
    // into play inside a foreign window, so it is removed first and set only when asked for.
    environment.remove("XSCREENSAVER_WINDOW");
    if (!xscreensaver_window.isEmpty()) environment.insert("XSCREENSAVER_WINDOW", xscreensaver_window);
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(program, arguments);
    EXPECT_TRUE(process->waitForStarted()) << process->errorString();
    processes.push_back(std::move(process));
    return *processes.back();
  }
  // The temporary movie copies left in the temporary folder.
  QStringList TempCopies() const {
    // A folder that does not exist yet gives an empty list, so this also works before the first
    // start.
    return QDir(scratch.File("run/velloran"))
        .entryList({QLatin1String(kTempMoviePrefix) + QLatin1Char('*')}, QDir::Files);
  }
};

bool Running(const QProcess& process) { return process.state() != QProcess::NotRunning; }

// Ends normally with code 0 within the time.
void ExpectEnds(QProcess& process, int timeout_ms = kEndMs) {
  EXPECT_TRUE(WaitFor([&] { return !Running(process); }, timeout_ms));
  // Both checks are needed: the exit code means something only when the process did not crash or
  // die of a signal.
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 0);
}

// SIGTERM kills a program that does not handle it, and ExpectEnds would report that as a crash.
// This passes only if the program catches the signal and leaves with code 0.
void Terminate(QProcess& process) {
  process.terminate();
  ExpectEnds(process);
}

// Sends real input through the X server, as a user's mouse and keyboard would. The ASSERT leaves
// only this helper: the test goes on after a tool that did not finish, with the failure recorded.
void Tool(const QStringList& arguments) {
  QProcess tool;
  tool.start(QStringLiteral("xdotool"), arguments);
  ASSERT_TRUE(tool.waitForFinished(kEndMs)) << arguments.join(' ').toStdString();
  EXPECT_EQ(tool.exitCode(), 0) << arguments.join(' ').toStdString();
}

// A window of the test's own, as a screen-saver host makes one for the program to play in.
std::unique_ptr<QWidget> HostWindow(QRect place = QRect(200, 150, 480, 320)) {
  auto host = std::make_unique<QWidget>();
  host->setWindowFlag(Qt::FramelessWindowHint);
  host->setWindowTitle(QStringLiteral("host"));
  host->setGeometry(place);
  host->show();
  // The window has to be on the screen before its id is handed to the program, which places its
  // own window inside it.
  EXPECT_TRUE(QTest::qWaitForWindowExposed(host.get()));
  return host;
}

// X window ids fit in 32 bits, while Qt's type for them is as wide as a pointer.
std::uint32_t Id(const QWidget& window) { return static_cast<std::uint32_t>(window.winId()); }

// The one window Sollenwick placed in host, once it is on the screen; 0 when none came.
std::uint32_t PlayingInside(const QWidget& host) {
  std::uint32_t child = 0;
  WaitFor(
      [&] {
        // A child can exist before it is shown, so being in the list is not enough. The result of
        // WaitFor is not needed, since child stays 0 when the time runs out.
        for (const std::uint32_t window : ChildWindows(Id(host)))
          if (IsShown(window)) child = window;
        return child != 0;
      },
      kStartMs);
  return child;
}

// Worked out afresh at each call in screen coordinates, so it is right after the host was resized
// too.
QRect PlaceOf(const QWidget& host) { return QRect(host.mapToGlobal(QPoint(0, 0)), host.size()); }

void SaveImage(const QImage& image, const QString& name) {
  EXPECT_TRUE(image.save(QStringLiteral(VELLORAN_SCREENS_DIR "/") + name + QStringLiteral(".png")));
}

// A copy of the program with a movie appended: the container, then a trailer naming
// claimed_length (the container's own length when none is given).
QString ProgramWithMovie(const ScratchFolder& scratch, const QByteArray& container,
                         std::optional<std::int64_t> claimed_length = std::nullopt) {
  const QString path = scratch.File("Sollenwick-with-movie");
  QFile out(path);
  EXPECT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(FileBytes(QStringLiteral(SOLLENWICK_PROGRAM)));
  out.write(container);
  // The trailer comes last, after the container it measures. A claimed length replaces only the
  // number written here; the container itself stays as given.
  out.write(EmbeddedMovieTrailer(claimed_length.value_or(container.size())));
  // Closed before the file is run: this writes out buffered bytes, and Linux refuses to execute a
  // file that is still open for writing.
  out.close();
  // A newly written file has no execute right, so the owner's is added to those it has.
  out.setPermissions(out.permissions() | QFile::ExeOwner);
  return path;
}

TEST(SollenwickProgram, CommandLinesOpenTheirWindows) {
  auto host = HostWindow();
  enum Shows { Settings, FullScreen, Preview };
  // Case and surrounding blanks do not matter, and /SAVER counts as /s. Without arguments, or with
  // an unknown letter such as /x, the settings open; the number in /C:1234 changes nothing.
  const std::pair<QStringList, Shows> cases[] = {
      {{"/c"}, Settings},     {{"/C:1234"}, Settings},  {{}, Settings},
      {{" /s "}, FullScreen}, {{"/SAVER"}, FullScreen}, {{"/p", QString::number(Id(*host))}, Preview},
      {{"/x"}, Settings},
  };
  for (const auto& [arguments, shows] : cases) {
    SCOPED_TRACE(arguments.join(QLatin1Char('|')).toStdString());
    // A new world for each case, so that the count of copies and the check for a settings file see
    // this start alone.
    SaverWorld world;
    QProcess& saver = world.Start(arguments);
    if (shows == Preview) {
      EXPECT_NE(PlayingInside(*host), 0u);
    } else {
      const QString caption = shows == Settings ? kSettingsCaption : kScreenCaption;
      std::uint32_t window = 0;
      // The condition also stores the id, which the checks after it use.
      EXPECT_TRUE(WaitFor([&] { return (window = ShownWindowNamed(caption)) != 0; }, kStartMs));
      // Neither window shows in the task bar.
      const Result<bool> off_taskbar = IsKeptOffTaskbar(window);
      EXPECT_TRUE(off_taskbar && *off_taskbar);
      if (shows == FullScreen) {
        // The test needs a screen of exactly this size.
        EXPECT_EQ(WindowSize(window), QSize(1920, 1080));
      }
    }
    // The embedded movie is played by default: its copy is there while the program runs, gone after.
    EXPECT_EQ(world.TempCopies().size(), 1);
    Terminate(saver);
    EXPECT_TRUE(world.TempCopies().isEmpty()) << world.TempCopies().join(' ').toStdString();
    EXPECT_FALSE(QFile::exists(world.store.File())) << "starting writes no setting";
  }
}

TEST(SollenwickProgram, FullScreenEndsOnAKeyOrAButtonButNotOnAMove) {
  SaverWorld world;
  world.PlayMovie(WriteSmallMovie(world.scratch.File("ScreenSaver")));
  QProcess& saver = world.Start({"/s"});
  ASSERT_TRUE(WaitFor([] { return ShownWindowNamed(kScreenCaption) != 0; }, kStartMs));
  // The empty rectangle stands for the whole screen. Asking for more than kSmallMoviePagesColours
  // colours keeps a still but empty background from passing as the movie.
  const QImage playing = WaitForStillScreen(QRect(), kSmallMoviePagesColours, kStartMs);
  ASSERT_FALSE(playing.isNull()) << "the pages show over the whole screen";
  SaveImage(playing, "full-screen");
  EXPECT_TRUE(world.TempCopies().isEmpty()) << "no copy without the embedded movie";

  // Input sent before the program holds it would go elsewhere, and the moves would then prove
  // nothing.
  ASSERT_TRUE(WaitFor(InputCapturedElsewhere, kStartMs));
  Tool({"mousemove", "10", "10"});
  Tool({"mousemove", "1800", "1000"});
  // A time in which nothing is to happen: the moves reached the program that holds the input.
  QTest::qWait(800);
  EXPECT_TRUE(Running(saver)) << "a move does not end play";

  // Started in the same world while the first still plays, this one has to end by itself with code
  // 0.
  QProcess& second = world.Start({"/S"});
  ExpectEnds(second);
  EXPECT_TRUE(Running(saver)) << "the second start leaves the first playing";

  // Shift types no character, so this shows that a modifier alone is enough to end play.
  Tool({"key", "shift"});
  ExpectEnds(saver);

  // The key ended the first program, so the button needs a new one. Its window cannot be mistaken
  // for the old one, whose process is gone.
  QProcess& again = world.Start({"/s"});
  ASSERT_TRUE(WaitFor([] { return ShownWindowNamed(kScreenCaption) != 0; }, kStartMs));
  ASSERT_TRUE(WaitFor(InputCapturedElsewhere, kStartMs));
  // Button 3 is the right one, so ending is not tied to the left button.
  Tool({"click", "3"});
  ExpectEnds(again);
}

TEST(SollenwickProgram, PreviewPlaysInItsWindowUntilItGoesOrIsClicked) {
  // The default settings play the embedded movie: its copy goes with the program, however it ends.
  SaverWorld world;
  auto host = HostWindow();
  QProcess& saver = world.Start({"/p", QString::number(Id(*host))});
  const std::uint32_t child = PlayingInside(*host);
  ASSERT_NE(child, 0u);
  EXPECT_EQ(WindowSize(child), host->size());
  EXPECT_EQ(world.TempCopies().size(), 1);
  // Only the host changes size; the program has to notice and fit its own window to it.
  host->resize(360, 240);
  EXPECT_TRUE(WaitFor([&] { return WindowSize(child) == QSize(360, 240); }, kEndMs));
  // Destroying the host also destroys the program's window inside it. The program must take that
  // as its end and leave with code 0, not fail on a lost window.
  host.reset();
  ExpectEnds(saver);
  EXPECT_TRUE(world.TempCopies().isEmpty());

  auto clicked = HostWindow();
  // This time the id is joined to the switch in one argument, where the first start passed it as a
  // second one.
  QProcess& other = world.Start({"/P:" + QString::number(Id(*clicked))});
  ASSERT_NE(PlayingInside(*clicked), 0u);
  const QPoint centre = clicked->mapToGlobal(clicked->rect().center());
  Tool({"mousemove", QString::number(centre.x()), QString::number(centre.y())});
  Tool({"click", "1"});
  ExpectEnds(other);
  EXPECT_TRUE(world.TempCopies().isEmpty());
}

TEST(SollenwickProgram, HostWindowsByArgumentOrVariableEndOnlyWhenTheHostSays) {
  struct HostCase {
    const char* name;
    bool by_variable;
    bool hex;
    bool destroy;  // else SIGTERM
  };
  // Together the cases cover both spellings of the argument, the variable, both number bases and
  // both ways to end, without trying every combination.
  const HostCase cases[] = {{"window-id-hex", false, true, true},
                            {"window-id-decimal", false, false, false},
                            {"root-with-variable", true, true, false}};
  for (const HostCase& c : cases) {
    SCOPED_TRACE(c.name);
    SaverWorld world;
    world.PlayMovie(WriteSmallMovie(world.scratch.File("ScreenSaver")));
    auto host = HostWindow();
    // An id of 42 becomes 0x2a in hexadecimal and 42 in decimal.
    const QString id = c.hex ? QStringLiteral("0x%1").arg(Id(*host), 0, 16) : QString::number(Id(*host));
    // The case's name takes part in the choice: one that contains "decimal" is started with two
    // dashes. Renaming a case can therefore change what is tested.
    QProcess& saver = c.by_variable                         ? world.Start({"-root"}, id)
                      : QString(c.name).contains("decimal") ? world.Start({"--window-id", id})
                                                            : world.Start({"-window-id", id});
    const std::uint32_t child = PlayingInside(*host);
    ASSERT_NE(child, 0u);
    EXPECT_EQ(WindowSize(child), host->size());
    const QImage still = WaitForStillScreen(PlaceOf(*host), kSmallMoviePagesColours, kStartMs);
    ASSERT_FALSE(still.isNull()) << "the pages show";
    // A page holds 4 s, then turns: the first case's shot shows the first page turning.
    if (c.destroy) {
      EXPECT_TRUE(WaitForScreenChange(PlaceOf(*host), still, kStartMs, kTurnedShare)) << "the page turns";
    }
    SaveImage(ScreenArea(PlaceOf(*host)), QStringLiteral("host-window-") + c.name);

    host->resize(560, 360);
    EXPECT_TRUE(WaitFor([&] { return WindowSize(child) == QSize(560, 360); }, kEndMs));
    // Taken after the resize, so the click lands in the middle of the window as it is now. In a
    // preview the same click ends the program.
    const QPoint centre = host->mapToGlobal(host->rect().center());
    Tool({"mousemove", QString::number(centre.x()), QString::number(centre.y())});
    Tool({"click", "1"});
    Tool({"key", "shift"});
    // A time in which nothing is to happen: the input reached the host's window.
    QTest::qWait(500);
    EXPECT_TRUE(Running(saver)) << "input does not end play in a host's window";
    if (c.destroy) {
      host.reset();
      ExpectEnds(saver);
    } else {
      Terminate(saver);
    }
  }
}

// A copy whose program was killed stays until the next start, which removes it; the copy of a
// program that still plays stays.
TEST(SollenwickProgram, TheNextStartRemovesAKilledOnesCopyButNeverALiveOnes) {
  // All three programs share this world and so one temporary folder; in worlds of their own, the
  // last could not find the killed one's copy.
  SaverWorld world;
  const QDir temp(world.scratch.File("run/velloran"));
  // Unlike TempCopies, this lists every file whatever its name, hidden ones too, so anything else
  // left in the folder would be counted.
  const auto copies = [&temp] { return temp.entryList(QDir::Files | QDir::Hidden); };
  // The three hosts stand side by side without overlapping: 100 to 420, 500 to 820 and 900 to 1220
  // across.
  auto killed_host = HostWindow(QRect(100, 100, 320, 240));
  QProcess& killed = world.Start({"/p", QString::number(Id(*killed_host))});
  ASSERT_NE(PlayingInside(*killed_host), 0u);
  const QStringList killed_copy = copies();
  ASSERT_EQ(killed_copy.size(), 1);
  auto live_host = HostWindow(QRect(500, 100, 320, 240));
  QProcess& live = world.Start({"/p", QString::number(Id(*live_host))});
  ASSERT_NE(PlayingInside(*live_host), 0u);
  QStringList live_copy = copies();
  // Copies carry no owner here, so the programs start one after the other: what remains without
  // the first one's name is the live one's copy.
  live_copy.removeOne(killed_copy.front());
  ASSERT_EQ(live_copy.size(), 1);

  // SIGKILL cannot be caught, so the program has no chance to remove its copy.
  killed.kill();
  ASSERT_TRUE(killed.waitForFinished(kEndMs));
  EXPECT_EQ(copies().size(), 2) << "a killed program leaves its copy";
  auto next_host = HostWindow(QRect(900, 100, 320, 240));
  QProcess& next = world.Start({"/p", QString::number(Id(*next_host))});
  ASSERT_NE(PlayingInside(*next_host), 0u);
  const QStringList now = copies();
  // The number is the same as before the start, since one copy went and one came. Only the names
  // below tell which went.
  EXPECT_EQ(now.size(), 2) << now.join(' ').toStdString();
  EXPECT_FALSE(now.contains(killed_copy.front()));
  EXPECT_TRUE(now.contains(live_copy.front()));
  Terminate(next);
  Terminate(live);
  EXPECT_TRUE(copies().isEmpty()) << copies().join(' ').toStdString();
}

TEST(SollenwickProgram, RootWithoutAWindowCoversTheScreen) {
  SaverWorld world;
  // Start clears the host's variable, so -root names no window here and the program falls back to
  // covering the screen itself.
  QProcess& saver = world.Start({"-root"});
  std::uint32_t window = 0;
  ASSERT_TRUE(WaitFor([&] { return (window = ShownWindowNamed(kScreenCaption)) != 0; }, kStartMs));
  EXPECT_EQ(WindowSize(window), QSize(1920, 1080));
  Terminate(saver);
  EXPECT_TRUE(world.TempCopies().isEmpty());
}

TEST(SollenwickProgram, AppendedMoviePlaysThroughItsTrailer) {
  SaverWorld world;
  const QString description = WriteSmallMovie(world.scratch.File("book"));
  // Built here as the expected bytes; the tool makes its own container from the same description.
  Result<QByteArray> container = BuildMovieFile(description);
  ASSERT_OK(container);
  const QString program = world.scratch.File("Sollenwick-with-movie");
  QProcess tool;
  tool.start(QStringLiteral(APPEND_MOVIE_TOOL), {QStringLiteral(SOLLENWICK_PROGRAM), description, program});
  ASSERT_TRUE(tool.waitForFinished(kEndMs));
  ASSERT_EQ(tool.exitCode(), 0);
  auto host = HostWindow();
  QProcess& saver = world.Start({"-window-id", QString::number(Id(*host))}, QString(), program);
  ASSERT_NE(PlayingInside(*host), 0u);
  // An ASSERT, because the next line takes the first name from the list, which must not be empty.
  ASSERT_EQ(world.TempCopies().size(), 1);
  // The copy must equal the container exactly, with no byte of the program before it or of the
  // trailer after it.
  EXPECT_EQ(FileBytes(world.scratch.File("run/velloran/" + world.TempCopies().constFirst())), *container);
  const QImage playing = WaitForStillScreen(PlaceOf(*host), kSmallMoviePagesColours, kStartMs);
  ASSERT_FALSE(playing.isNull()) << "the pages show";
  SaveImage(playing, "appended-movie");
  Terminate(saver);
  EXPECT_TRUE(world.TempCopies().isEmpty());
}

TEST(SollenwickProgram, DamagedMoviesShowTheBackgroundAndNeverCrash) {
  // Made once and kept outside the loop, so the damaged files outlast each case's world.
  ScratchFolder fixtures;
  const QString good_description = WriteSmallMovie(fixtures.File("good"));
  Result<QByteArray> container = BuildMovieFile(good_description);
  ASSERT_OK(container);
  const QString cut_movie = fixtures.Put("cut.movie", container->left(container->size() / 2));
  const QString damaged_description = WriteDamagedDescription(fixtures.File("damaged"));
  const QString garbage = fixtures.Put("garbage.movie", QByteArray(4096, '\x7f'));

  struct DamageCase {
    const char* name;
    QString anim;                         // played from the settings when set
    QByteArray appended;                  // else this container appended to the program
    std::optional<std::int64_t> claimed;  // the trailer's length when it lies
  };
  // The first four cases name a movie in the settings; the last two leave anim empty and append to
  // the program instead. The last container is whole, but its trailer claims 2^40 bytes, far more
  // than the file holds.
  const DamageCase cases[] = {
      {"damaged-description", damaged_description, {}, {}},
      {"cut-movie-file", cut_movie, {}, {}},
      {"garbage-movie-file", garbage, {}, {}},
      {"missing-movie-file", fixtures.File("nothing-here.xml"), {}, {}},
      {"appended-garbage", {}, QByteArray(3000, '\x01'), {}},
      {"trailer-longer-than-file", {}, *container, std::int64_t(1) << 40},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    SaverWorld world;
    world.Set(kSaverBackColor, QString::number(kBackground));
    QString program = QStringLiteral(SOLLENWICK_PROGRAM);
    // With a movie named, the embedded one is switched off. Otherwise the movie settings stay
    // untouched, and the default plays what was appended.
    if (!c.anim.isEmpty())
      world.PlayMovie(c.anim);
    else
      program = ProgramWithMovie(world.scratch, c.appended, c.claimed);
    auto host = HostWindow();
    QProcess& saver = world.Start({"-window-id", QString::number(Id(*host))}, QString(), program);
    ASSERT_NE(PlayingInside(*host), 0u);
    // Once painted, the window shows the background alone.
    const auto background_only = [&] {
      const QImage shown = ScreenArea(PlaceOf(*host));
      // One colour alone is not enough, since a window not yet painted can be uniform too. The
      // middle pixel must also be the colour set, compared without its alpha byte.
      return ColoursIn(shown) == 1 &&
             (shown.pixel(shown.width() / 2, shown.height() / 2) & 0xFFFFFF) == QRgb(kBackground);
    };
    EXPECT_TRUE(WaitFor(background_only, kStartMs));
    // Checked after the background appeared, so a program that painted and then crashed is caught.
    EXPECT_TRUE(Running(saver));
    Terminate(saver);
  }
}

// A named pipe in place of the settings file or of the movie holds neither the start nor the end:
// the window shows (the background alone where the movie is the pipe) and SIGTERM ends the program
// within a second.
TEST(SollenwickProgram, NamedPipesForItsFilesHoldNeitherItsStartNorItsEnd) {
  for (const bool settings_pipe : {true, false}) {
    SCOPED_TRACE(settings_pipe ? "registry.ini" : "pagedata.xml");
    SaverWorld world;
    if (settings_pipe) {
      // Opening a pipe to read normally blocks until someone opens it to write, and nobody does
      // here. No setting is written in this case, because the store's own file is the pipe.
      ASSERT_NO_FATAL_FAILURE(MakeNamedPipe(world.store.File()));
    } else {
      const QString description = WriteSmallMovie(world.scratch.File("ScreenSaver"));
      // The movie is written first, so its pictures are in place and only the description is a
      // pipe.
      ASSERT_NO_FATAL_FAILURE(MakeNamedPipe(description));
      world.Set(kSaverBackColor, QString::number(kBackground));
      world.PlayMovie(description);
    }
    auto host = HostWindow();
    QProcess& saver = world.Start({"-window-id", QString::number(Id(*host))});
    ASSERT_NE(PlayingInside(*host), 0u);
    // No colour could be stored when the settings are the pipe, so there only the window itself is
    // checked.
    if (!settings_pipe) {
      EXPECT_TRUE(WaitFor(
          [&] {
            const QImage shown = ScreenArea(PlaceOf(*host));
            return ColoursIn(shown) == 1 &&
                   (shown.pixel(shown.width() / 2, shown.height() / 2) & 0xFFFFFF) == QRgb(kBackground);
          },
          kStartMs));
    }
    // Not done through Terminate, which would allow the program kEndMs, eight times as long.
    saver.terminate();
    ExpectEnds(saver, 1000);
  }
}

}  // namespace
