// The e-album player over an album folder made here: it turns the pages of Photo/pagedata.xml on
// its own and on a click, an arrow key or the wheel, is named after its own file, and plays the
// play list's music, or stays silent where the music cannot play.
#include "ealbum/ealbum_music.h"
#include "ealbum/ealbum_window.h"
#include "ealbum_fixtures.h"
#include "engine/core/language_texts.h"
#include "engine/output/play_list.h"
#include "movie_book.h"
#include "screen_shots.h"
#include "test_support.h"
#include "ui/controls/movie_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest/QTest>

namespace {

const QString kScreens = QStringLiteral(VELLORAN_SCREENS_DIR);
// The player program's start and its first turn (after 4 s), with room for a busy machine.
constexpr int kPlayerMs = 20000;

// An album of six movie pages with its play list over the given song files (copied as k.mp3).
struct AlbumFolder {
  explicit AlbumFolder(const QList<QByteArray>& songs = {}) {
    WriteBook(folder.Path(), 6);
    QList<int> numbers;
    QDir().mkpath(folder.File("mp3"));
    for (int k = 1; k <= songs.size(); ++k) {
      folder.Put(QStringLiteral("mp3/%1.mp3").arg(k), songs[k - 1]);
      numbers.append(k);
    }
    folder.Put("mp3/mp3player.xml", PlayListText(numbers));
  }
  ScratchFolder folder;
};

QByteArray Tone(int hertz) {
  ScratchFolder scratch;
  return FileBytes(WriteTone(scratch.File("tone.wav"), hertz));
}

bool WaitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms) QTest::qWait(20);  // the poll's step, in which events run
  return done();
}

}  // namespace

TEST(EAlbumPlayer, TurnsOnItsOwnAndOnAClickAKeyAndTheWheel) {
  AlbumFolder album;
  EAlbumWindow window(album.folder.Path(), QStringLiteral("夏日旅行"));
  window.View()->SetTimings(150, 200);  // a fast album: the player's own timing is 4 s and 1.2 s
  window.resize(900, 600);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("夏日旅行"));
  EXPECT_EQ(window.View()->geometry(), window.rect());
  ASSERT_EQ(window.View()->PageCount(), 6);
  EXPECT_TRUE(window.View()->IsPlaying());
  EXPECT_TRUE(WaitFor([&] { return window.View()->ShownSpread() >= 1; }, 3000));

  // Mid-turn, for a person to look at.
  window.View()->ShowTurn(1, 0.5);
  SaveWidgetShot(window, kScreens, QStringLiteral("player-mid-turn"));
  window.View()->ShowTurn(2, 0.3);
  SaveWidgetShot(window, kScreens, QStringLiteral("player-turn-early"));

  window.View()->ShowTurn(0, 0);
  window.View()->Stop();
  const auto turned_by = [&](const std::function<void()>& input) {
    const int before = window.View()->ShownSpread();
    input();
    return WaitFor([&] { return window.View()->ShownSpread() != before && window.View()->ShownTurn() == 0; },
                   2000);
  };
  EXPECT_TRUE(turned_by([&] { QTest::keyClick(window.View(), Qt::Key_Right); }));
  EXPECT_TRUE(turned_by([&] {
    QTest::mouseClick(window.View(), Qt::LeftButton, {}, window.View()->rect().center() + QPoint(200, 0));
  }));
  const int forward = window.View()->ShownSpread();
  EXPECT_TRUE(turned_by([&] { QTest::keyClick(window.View(), Qt::Key_Left); }));
  EXPECT_LT(window.View()->ShownSpread(), forward);
  EXPECT_TRUE(turned_by([&] {
    QWheelEvent wheel(QPointF(450, 300), window.View()->mapToGlobal(QPointF(450, 300)), {}, QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window.View(), &wheel);
  }));
}

TEST(EAlbumPlayer, MusicThatCannotPlayLeavesThePagesPlayingSilently) {
  struct Case {
    const char* name;
    QList<QByteArray> songs;
    bool silent;
  };
  const Case cases[] = {
      {"no music", {}, true},
      {"damaged songs", {QByteArray("not a song"), QByteArray(4096, '\x7f')}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AlbumFolder album(c.songs);
    EAlbumWindow window(album.folder.Path(), QStringLiteral("album"));
    window.View()->SetTimings(150, 200);
    window.show();
    EXPECT_EQ(window.Music()->Songs().size(), c.songs.size());
    EXPECT_TRUE(WaitFor([&] { return window.Music()->Silent(); }, 5000));
    EXPECT_TRUE(window.View()->IsPlaying());
    EXPECT_TRUE(WaitFor([&] { return window.View()->ShownSpread() >= 1; }, 3000));
  }

  // A good song after a damaged one: the damaged one is passed over (where this machine has a sound
  // output the good one plays; without one, the music goes silent and the pages play on).
  AlbumFolder album({QByteArray("not a song"), Tone(440)});
  EAlbumWindow window(album.folder.Path(), QStringLiteral("album"));
  QSignalSpy changes(window.Music(), &EAlbumMusic::SongChanged);
  window.show();
  EXPECT_TRUE(WaitFor([&] { return window.Music()->Current() != 0; }, 5000));
  EXPECT_TRUE(window.Music()->Current() == 1 || window.Music()->Silent());
  EXPECT_TRUE(window.View()->IsPlaying());
}

TEST(EAlbumPlayer, AnAlbumWithoutPagesShowsItsBackgroundAndEndsCleanly) {
  ScratchFolder folder;
  folder.Put("Photo/pagedata.xml", "<PageflipDataSet><PageOrder><PageData PageFile=\"../../etc/passwd\"/>");
  EAlbumWindow window(folder.Path(), QStringLiteral("broken"));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(window.View()->PageCount(), 0);
  EXPECT_TRUE(window.Music()->Silent());
  const QImage shown = window.grab().toImage();
  EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::white));
}

// An album too large to decode says so in the program folder's words, found three folders up as an
// e-album lies in the works folder; without a program folder above it only the background shows.
TEST(EAlbumPlayer, AnAlbumTooLargeToDecodeSaysSoInTheProgramFoldersWords) {
  ScratchFolder program;
  WriteProgramFolder(program.Path(), Texts::kMovieTooLargeToPlay,
                     QStringLiteral("這部翻頁影片的圖片太多、太大，無法播放。"));
  const QString ealbum = program.File(QStringLiteral("My Albums/海邊/eAlbum"));
  WriteTooLargeBook(ealbum);
  const auto middle_row_marks = [](EAlbumWindow& window) {
    const QImage shown = window.grab().toImage();
    int marks = 0;
    for (int x = 0; x < shown.width(); ++x)
      if (shown.pixelColor(x, shown.height() / 2) != QColor(Qt::white)) ++marks;
    return marks;
  };
  {
    EAlbumWindow window(ealbum, QStringLiteral("海邊"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.View()->TooLargeToPlay());
    EXPECT_GT(middle_row_marks(window), 10);
    window.grab().save(kScreens + QStringLiteral("/player-too-large.png"));
  }
  ASSERT_TRUE(QFile::remove(program.File(QStringLiteral("Velloran"))));
  EAlbumWindow window(ealbum, QStringLiteral("海邊"));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_TRUE(window.View()->TooLargeToPlay());
  EXPECT_EQ(middle_row_marks(window), 0);
}

// The program itself, copied beside an album under a work's name as the export copies it; its
// window is named after the work.
TEST(EAlbumPlayer, TheProgramPlaysTheAlbumBesideItUnderItsOwnName) {
  AlbumFolder album({Tone(523)});
  const QString player = album.folder.File(QStringLiteral("海邊的一天-player"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(VELLORAN_APP_DIR "/Data/flash/Lumaret"), player));
  QProcess process;
  process.start(player, {});
  ASSERT_TRUE(process.waitForStarted(5000));
  // The window is named after the work; its first turn starts after 4 s and takes 1.2 s.
  const QImage turning = FirstTurnOfPlayer(QStringLiteral("海邊的一天"), kPlayerMs);
  EXPECT_FALSE(turning.isNull()) << "the player's window shows the cover, then turns it";
  EXPECT_EQ(process.state(), QProcess::Running);
  turning.save(kScreens + QStringLiteral("/player-program-mid-turn.png"));
  process.terminate();
  EXPECT_TRUE(process.waitForFinished(5000));
}
