#include "screensaver/frm_screen.h"

#include "engine/core/language_texts.h"
#include "movie_book.h"
#include "saver_fixtures.h"
#include "screensaver/saver_settings.h"
#include "screensaver/temp_movie.h"
#include "test_support.h"
#include "ui/controls/movie_view.h"
#include "window_driving.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

struct ScreenWorld {
  ScratchFolder scratch;
  RegistryStore store{scratch.File("config/Velloran/registry.ini")};
  TempSwfFile temp;
  std::unique_ptr<FrmScreen> window;

  void Set(const char* name, const QString& value) {
    EXPECT_OK(store.WriteString(QLatin1String(kSaverOptionGroup), QLatin1String(name), value));
  }
  void PlayMovieStored(const QString& anim) {
    EXPECT_OK(store.WriteString(QLatin1String(kSaverFileGroup), QLatin1String(kSaverAnim), anim));
    Set(kSaverEmbeddedMovie, "0");
  }
  void Open(ScreenPlace place) {
    window = std::make_unique<FrmScreen>(
        store, EmbeddedMovieSource{QCoreApplication::applicationFilePath(), &temp}, place);
    window->setGeometry(100, 100, 480, 300);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
};

TEST(FrmScreen, AnyKeyOrButtonEndsPlayButAMoveDoesNot) {
  enum Input { Key, Button };
  const std::pair<Input, int> cases[] = {
      {Key, Qt::Key_Shift},     {Key, Qt::Key_Control},    {Key, Qt::Key_A},          {Key, Qt::Key_Escape},
      {Button, Qt::LeftButton}, {Button, Qt::RightButton}, {Button, Qt::MiddleButton}};
  for (const auto& [input, which] : cases) {
    SCOPED_TRACE(which);
    ScreenWorld world;
    world.Open(ScreenPlace::Preview);
    QSignalSpy ended(world.window.get(), &FrmScreen::Ended);
    MovieView& flash = world.window->Flash();
    QTest::mouseMove(&flash, QPoint(5, 5));
    QTest::mouseMove(&flash, QPoint(470, 290));
    EXPECT_EQ(ended.count(), 0);
    if (input == Key)
      QTest::keyPress(world.window.get(), static_cast<Qt::Key>(which));
    else
      QTest::mouseClick(&flash, static_cast<Qt::MouseButton>(which), {}, QPoint(200, 120));
    EXPECT_EQ(ended.count(), 1);
  }
}

// Sollenwick installed in the program folder's Data/ScreenSaver tells a movie too large to decode in
// the words of the program folder's language file.
TEST(FrmScreen, AMovieTooLargeToDecodeIsSaidInTheProgramFoldersWords) {
  ScreenWorld world;
  WriteProgramFolder(world.scratch.File("program"), Texts::kMovieTooLargeToPlay, QStringLiteral("太大了"));
  const QString installed = world.scratch.Put("program/Data/ScreenSaver/Velloran.scr", "the screen saver");
  world.PlayMovieStored(WriteTooLargeBook(world.scratch.File("program/Data/ScreenSaver")));
  world.window = std::make_unique<FrmScreen>(world.store, EmbeddedMovieSource{installed, &world.temp},
                                             ScreenPlace::Preview);
  world.window->setGeometry(100, 100, 480, 300);
  world.window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(world.window.get()));
  EXPECT_TRUE(world.window->Flash().TooLargeToPlay());
  const QImage shown = world.window->Flash().grab().toImage();
  int marks = 0;
  for (int x = 0; x < shown.width(); ++x)
    if ((shown.pixel(x, shown.height() / 2) & 0xFFFFFF) != 0) ++marks;
  EXPECT_GT(marks, 5);
}

TEST(FrmScreen, InAHostsWindowInputDoesNotEndPlay) {
  ScreenWorld world;
  world.Open(ScreenPlace::HostWindow);
  QSignalSpy ended(world.window.get(), &FrmScreen::Ended);
  QTest::keyClick(world.window.get(), Qt::Key_Shift);
  QTest::mouseClick(&world.window->Flash(), Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(ended.count(), 0);
}

TEST(FrmScreen, ThePointerIsHiddenUnlessTheSettingKeepsIt) {
  const std::pair<const char*, bool> cases[] = {{"0", false}, {"False", false}, {"false", false},
                                                {"1", true},  {"-1", true},     {"True", true}};
  for (const auto& [stored, kept] : cases) {
    SCOPED_TRACE(stored);
    ScreenWorld world;
    world.Set(kSaverShowCursor, QString::fromLatin1(stored));
    world.Open(ScreenPlace::FullScreen);
    EXPECT_EQ(world.window->cursor().shape() == Qt::BlankCursor, !kept);
  }
  ScreenWorld preview;
  preview.Open(ScreenPlace::Preview);
  EXPECT_NE(preview.window->cursor().shape(), Qt::BlankCursor);
}

TEST(FrmScreen, PlaysTheStoredMovieWithItsQualityAndFillsTheWindow) {
  ScreenWorld world;
  const QString movie = WriteSmallMovie(world.scratch.File("ScreenSaver"));
  StoreExportedSettings(world.store, movie);
  world.Set(kSaverBackColor, QString::number(0x336699));
  world.Open(ScreenPlace::Preview);
  MovieView& flash = world.window->Flash();
  EXPECT_EQ(flash.Movie(), movie);
  EXPECT_EQ(flash.Quality(), "Best");
  EXPECT_EQ(flash.BackgroundColour(), 0x336699);
  EXPECT_TRUE(flash.IsPlaying());
  EXPECT_EQ(flash.PageCount(), 6);
  EXPECT_TRUE(world.temp.PathMade().isEmpty());
  world.window->resize(640, 200);
  EXPECT_TRUE(WaitFor([&] { return flash.geometry() == QRect(0, 0, 640, 200); }, 3000));

  // A path stored with backslashes and in another letter case finds the movie all the same.
  ScreenWorld stored;
  QString written = movie;
  written.replace(QLatin1Char('/'), QLatin1Char('\\'))
      .replace(QStringLiteral("ScreenSaver"), QStringLiteral("screensaver"));
  stored.PlayMovieStored(written);
  stored.Open(ScreenPlace::Preview);
  EXPECT_EQ(stored.window->Flash().Movie(), movie);
  EXPECT_EQ(stored.window->Flash().PageCount(), 6);

  ScreenWorld empty;
  empty.Set(kSaverEmbeddedMovie, "0");
  empty.Open(ScreenPlace::Preview);
  EXPECT_EQ(empty.window->Flash().Movie(), QString());
}

}  // namespace

// The export names the movie by its real path, where a '\' can be part of a folder's name: a file
// there plays as written, before any reading of the path as a stored one.
TEST(FrmScreen, AMovieUnderAFolderWithABackslashInItsNamePlaysFromItsPath) {
  ScreenWorld world;
  const QString movie = WriteSmallMovie(world.scratch.File("back\\slash/Data/ScreenSaver"));
  world.PlayMovieStored(movie);
  world.Open(ScreenPlace::Preview);
  EXPECT_EQ(world.window->Flash().Movie(), movie);
  EXPECT_EQ(world.window->Flash().PageCount(), 6);
}
