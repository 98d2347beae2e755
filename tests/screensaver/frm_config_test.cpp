#include "screensaver/frm_config.h"

#include "saver_fixtures.h"
#include "screen_changes.h"
#include "screen_shots.h"
#include "screensaver/saver_settings.h"
#include "screensaver/temp_movie.h"
#include "test_support.h"
#include "ui/controls/movie_view.h"
#include "window_driving.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// A settings window over a scratch store, as the program opens it.
struct ConfigWorld {
  ScratchFolder scratch;
  RegistryStore store{scratch.File("config/Velloran/registry.ini")};
  TempSwfFile temp;
  std::unique_ptr<FrmConfig> window;

  void Open() {
    window = std::make_unique<FrmConfig>(store,
                                         EmbeddedMovieSource{QCoreApplication::applicationFilePath(), &temp});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  QString Option(const char* name) const {
    return store.ReadString(QLatin1String(kSaverOptionGroup), QLatin1String(name));
  }
};

// Answers the next open-file dialog with a path, or cancels it when the path is empty.
void AnswerFileDialog(const QString& path) {
  QTimer::singleShot(0, [path] {
    ASSERT_TRUE(WaitFor(
        [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; }, 5000));
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (path.isEmpty()) {
      QTest::keyClick(dialog, Qt::Key_Escape);
      return;
    }
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
  });
}

TEST(FrmConfig, FirstOpeningPlaysTheEmbeddedMovieAndOffersHigh) {
  ConfigWorld world;
  world.Open();
  EXPECT_EQ(world.window->QualityList().currentText(), "High");
  EXPECT_EQ(world.window->QualityTag(), "High");
  EXPECT_EQ(world.window->Flash().Quality(), "High");
  EXPECT_FALSE(world.window->CursorBox().isChecked());
  EXPECT_TRUE(world.window->EmbeddedMovieBox().isChecked());
  EXPECT_FALSE(world.window->EmbeddedMovieBox().isVisible());
  // The test program carries no movie: the copy is empty and only the background shows.
  const QString copy = world.temp.PathMade();
  ASSERT_FALSE(copy.isEmpty());
  EXPECT_EQ(world.window->Flash().Movie(), copy);
  EXPECT_EQ(QFile(copy).size(), 0);
  world.window.reset();
  world.temp.Remove();
  EXPECT_FALSE(QFile::exists(copy));
}

TEST(FrmConfig, ExportedSettingsShowAndSaveBackUnchanged) {
  ConfigWorld world;
  const QString movie = WriteSmallMovie(world.scratch.File("ScreenSaver"));
  StoreExportedSettings(world.store, movie);
  world.Open();
  EXPECT_EQ(world.window->QualityList().currentText(), "Best");
  EXPECT_EQ(world.window->Flash().Quality(), "Best");
  EXPECT_FALSE(world.window->CursorBox().isChecked());
  EXPECT_FALSE(world.window->EmbeddedMovieBox().isChecked());
  EXPECT_EQ(world.window->Flash().Movie(), movie);
  EXPECT_TRUE(world.temp.PathMade().isEmpty()) << "no copy is made when the embedded movie is not played";
  // The shot shows the movie's first page once it is drawn.
  EXPECT_TRUE(
      WaitFor([&] { return ColoursIn(world.window->Flash().grab().toImage()) > kSmallMoviePagesColours; }));
  SaveWidgetShot(*world.window, VELLORAN_SCREENS_DIR, "settings-window");

  QSignalSpy ended(world.window.get(), &FrmConfig::Ended);
  Click(&world.window->SaveButton());
  EXPECT_EQ(ended.count(), 1);
  EXPECT_EQ(world.store.ReadString(QLatin1String(kSaverFileGroup), "Anim"), movie);
  EXPECT_EQ(world.Option(kSaverQuality), "Best");
  EXPECT_EQ(world.Option(kSaverShowCursor), "0");
  EXPECT_EQ(world.Option(kSaverEmbeddedMovie), "0");
  EXPECT_EQ(world.Option(kSaverBackColor), "0");
}

TEST(FrmConfig, StoredQualityPicksItsItemOnlyWhenItMatchesExactly) {
  const std::pair<const char*, const char*> cases[] = {
      {"best", "High"}, {"Best", "Best"}, {"AutoHigh", "AutoHigh"},
      {"Low", "Low"},   {"", "High"},     {"Medium", "High"}};
  for (const auto& [stored, shown] : cases) {
    SCOPED_TRACE(stored);
    ConfigWorld world;
    ASSERT_OK(
        world.store.WriteString(QLatin1String(kSaverOptionGroup), QLatin1String(kSaverQuality), stored));
    world.Open();
    EXPECT_EQ(world.window->QualityList().currentText(), shown);
    EXPECT_EQ(world.window->Flash().Quality(), shown);
    Click(&world.window->SaveButton());
    EXPECT_EQ(world.Option(kSaverQuality), shown);
  }
}

TEST(FrmConfig, PickedQualityAndPointerAreAppliedAndSaved) {
  ConfigWorld world;
  world.Open();
  QComboBox& list = world.window->QualityList();
  list.setFocus();
  QTest::keyClick(&list, Qt::Key_End);  // the last item, "AutoHigh"
  QTest::keyClick(&list, Qt::Key_Up);   // "AutoLow"
  EXPECT_EQ(list.currentText(), "AutoLow");
  EXPECT_EQ(world.window->Flash().Quality(), "AutoLow");
  Click(&world.window->CursorBox());
  EXPECT_TRUE(world.window->CursorBox().isChecked());
  Click(&world.window->SaveButton());
  EXPECT_EQ(world.Option(kSaverQuality), "AutoLow");
  EXPECT_EQ(world.Option(kSaverShowCursor), "1");
  EXPECT_EQ(world.Option(kSaverEmbeddedMovie), "1");
  // The temporary copy was playing: its path is not stored as the movie.
  EXPECT_EQ(world.store.ReadString(QLatin1String(kSaverFileGroup), "Anim", "unset"), "unset");
}

TEST(FrmConfig, ChosenMovieReplacesTheEmbeddedOneAndCancelKeepsThePrevious) {
  ConfigWorld world;
  const QString movie = WriteSmallMovie(world.scratch.File("相册 书"));
  world.Open();
  const QString copy = world.window->Flash().Movie();

  AnswerFileDialog(QString());
  Click(&world.window->ChangeButton());
  EXPECT_EQ(world.window->Flash().Movie(), copy);
  EXPECT_TRUE(world.window->EmbeddedMovieBox().isChecked());

  AnswerFileDialog(movie);
  Click(&world.window->ChangeButton());
  EXPECT_FALSE(world.window->EmbeddedMovieBox().isChecked());
  EXPECT_EQ(world.window->Flash().Movie(), movie);
  EXPECT_TRUE(world.window->Flash().IsPlaying());
  // The shot shows the movie's first page once it is drawn.
  EXPECT_TRUE(
      WaitFor([&] { return ColoursIn(world.window->Flash().grab().toImage()) > kSmallMoviePagesColours; }));
  SaveWidgetShot(*world.window, VELLORAN_SCREENS_DIR, "settings-window-chosen-movie");
  Click(&world.window->SaveButton());
  EXPECT_EQ(world.store.ReadString(QLatin1String(kSaverFileGroup), "Anim"), movie);
  EXPECT_EQ(world.Option(kSaverEmbeddedMovie), "0");
}

TEST(FrmConfig, CancelEscAndCloseBoxWriteNothing) {
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    ConfigWorld world;
    world.Open();
    QSignalSpy ended(world.window.get(), &FrmConfig::Ended);
    Click(&world.window->CursorBox());
    world.window->QualityList().setCurrentIndex(0);
    if (way == 0) {
      Click(&world.window->CancelButton());
      EXPECT_FALSE(world.window->Flash().IsPlaying());
    } else if (way == 1) {
      QTest::keyClick(world.window.get(), Qt::Key_Escape);
    } else {
      world.window->close();
    }
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(QFile::exists(world.store.File()));
  }
}

}  // namespace
