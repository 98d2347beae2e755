// The movie player in a real window: it plays a book, turns its pages at the times it is given,
// halts, keeps the movie's aspect over its background, follows input only when asked, and shows only
// the background for a movie it cannot read.
#include "ui/controls/movie_view.h"

#include "imaging/movie_file.h"
#include "movie_book.h"
#include "screen_shots.h"
#include "test_support.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

constexpr int kGenerousMs = 20000;  // far longer than the display takes, even on a busy machine

constexpr std::int32_t kDesk = 0x203A44;
const QColor kDeskColour(0x20, 0x3A, 0x44);

bool Near(const QColor& a, const QColor& b, int tolerance = 16) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// A window that holds the player and counts what reaches it past the player.
class Holder : public QWidget {
 public:
  Holder() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view = new MovieView(this);
    layout->addWidget(view);
  }
  MovieView* view;
  int presses = 0, keys = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
  void keyPressEvent(QKeyEvent*) override { ++keys; }
};

class MovieViewTest : public testing::Test {
 protected:
  void SetUp() override {
    book_ = WriteBook(scratch_.File(QStringLiteral("eAlbum")), 6, QSize(300, 400));
    holder_.resize(900, 500);
    holder_.view->SetBackgroundColour(kDesk);
    holder_.view->SetQuality(QStringLiteral("Best"));
    holder_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&holder_));
  }
  MovieView& View() { return *holder_.view; }
  QImage Frame() { return View().grab().toImage(); }
  // The colour at a point given as parts of the view's width and height.
  QColor At(double x, double y) {
    const QImage frame = Frame();
    return frame.pixelColor(int(x * (frame.width() - 1)), int(y * (frame.height() - 1)));
  }

  ScratchFolder scratch_;
  QString book_;
  Holder holder_;
};

TEST_F(MovieViewTest, PlaysSpreadByTurnAtItsTimingsAndTheBackCoverReturnsToTheFront) {
  View().SetMovie(book_);
  ASSERT_EQ(View().PageCount(), 6);
  ASSERT_EQ(View().SpreadCount(), 4);
  // The front cover alone on the right, nothing on the left.
  EXPECT_TRUE(Near(At(0.3, 0.5), kDeskColour));
  EXPECT_FALSE(Near(At(0.7, 0.5), kDeskColour));

  constexpr int kHold = 250, kTurn = 300;
  View().SetTimings(kHold, kTurn);
  QElapsedTimer clock;
  clock.start();
  View().Play();
  EXPECT_TRUE(View().IsPlaying());
  std::vector<int> spreads{View().ShownSpread()};
  qint64 first_turn = -1, first_landing = -1;
  while (spreads.size() < 5u && clock.elapsed() < kGenerousMs) {
    QTest::qWait(5);  // the poll's step, in which the play's timer runs
    if (first_turn < 0 && View().ShownTurn() > 0) first_turn = clock.elapsed();
    if (View().ShownSpread() != spreads.back()) {
      if (first_landing < 0) first_landing = clock.elapsed();
      spreads.push_back(View().ShownSpread());
    }
  }
  // A page holds before it turns, and a turn takes its time; then 1, 2, 3 and back to the front.
  EXPECT_GE(first_turn, kHold - 5);
  EXPECT_GE(first_landing - first_turn, kTurn - 20);
  ASSERT_GE(spreads.size(), 5u);
  EXPECT_EQ(std::vector<int>(spreads.begin(), spreads.begin() + 5), (std::vector<int>{0, 1, 2, 3, 0}));
}

TEST_F(MovieViewTest, StopHaltsWherePlayIs) {
  View().SetMovie(book_);
  View().SetTimings(60, 120);
  View().Play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return View().ShownSpread() == 1; }, kGenerousMs))
      << View().ShownSpread();
  View().Stop();
  EXPECT_FALSE(View().IsPlaying());
  const int spread = View().ShownSpread();
  const double turn = View().ShownTurn();
  const QImage halted = Frame();
  QTest::qWait(500);  // several holds and turns in which nothing is to move
  EXPECT_EQ(View().ShownSpread(), spread);
  EXPECT_EQ(View().ShownTurn(), turn);
  EXPECT_EQ(Frame(), halted);
}

TEST_F(MovieViewTest, TheBookFillsTheWindowWithItsAspectKeptOverTheBackground) {
  View().SetMovie(book_);
  View().ShowTurn(1, 0);  // a spread of two pages
  for (const QSize size : {QSize(1200, 400), QSize(500, 900)}) {
    holder_.resize(size);
    QTest::qWait(50);  // the layouts that the resize posts
    const QImage frame = Frame();
    // The pages' extent along the middle row and the middle column.
    int left = -1, right = -1, top = -1, bottom = -1;
    for (int x = 0; x < frame.width(); ++x)
      if (!Near(frame.pixelColor(x, frame.height() / 2), kDeskColour, 30)) (left < 0 ? left : right) = x;
    ASSERT_GE(left, 0);
    const int column = left + (right - left) / 4;
    for (int y = 0; y < frame.height(); ++y)
      if (!Near(frame.pixelColor(column, y), kDeskColour, 30)) (top < 0 ? top : bottom) = y;
    ASSERT_GE(top, 0);
    EXPECT_TRUE(Near(frame.pixelColor(0, 0), kDeskColour, 0));
    EXPECT_TRUE(Near(frame.pixelColor(frame.width() - 1, frame.height() - 1), kDeskColour, 0));
    const double book_w = right - left + 1, book_h = bottom - top + 1;
    EXPECT_NEAR(book_w / book_h, 600.0 / 400.0, 0.04) << size.width();
    EXPECT_NEAR(left, frame.width() - 1 - right, 6) << size.width();  // centred
    // It fills the window in the direction that binds it, leaving room only for its shadow.
    const double fill =
        size.width() * 400 > size.height() * 600 ? book_h / frame.height() : book_w / frame.width();
    EXPECT_GT(fill, 0.8) << size.width();
  }
}

TEST_F(MovieViewTest, InputTurnsPagesOnlyWhenAsked) {
  View().SetMovie(book_);
  View().SetTimings(100000, 60);
  View().Play();
  const QPoint right_half(holder_.width() * 3 / 4, holder_.height() / 2);
  QTest::mouseClick(&View(), Qt::LeftButton, {}, right_half);
  View().setFocus();
  QTest::keyClick(&View(), Qt::Key_Right);
  QWheelEvent wheel(QPointF(right_half), QPointF(View().mapToGlobal(right_half)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&View(), &wheel);
  QTest::qWait(150);  // a while in which no page is to turn
  EXPECT_EQ(View().ShownSpread(), 0);
  EXPECT_EQ(View().ShownTurn(), 0);
  // What the player does not take reaches the window beneath it (a wheel sent by hand goes to its
  // receiver only, so only the click and the key are counted).
  EXPECT_EQ(holder_.presses, 1);
  EXPECT_EQ(holder_.keys, 1);

  View().SetPagesFollowInput(true);
  View().setFocus();
  QTest::mouseClick(&View(), Qt::LeftButton, {}, right_half);
  ASSERT_TRUE(QTest::qWaitFor([&] { return View().ShownSpread() == 1; }, kGenerousMs))
      << View().ShownSpread();
  QTest::keyClick(&View(), Qt::Key_Right);
  ASSERT_TRUE(QTest::qWaitFor([&] { return View().ShownSpread() == 2; }, kGenerousMs))
      << View().ShownSpread();
  QTest::keyClick(&View(), Qt::Key_Left);
  ASSERT_TRUE(QTest::qWaitFor([&] { return View().ShownSpread() == 1; }, kGenerousMs))
      << View().ShownSpread();
  QCoreApplication::sendEvent(&View(), &wheel);
  ASSERT_TRUE(QTest::qWaitFor([&] { return View().ShownSpread() == 2; }, kGenerousMs))
      << View().ShownSpread();
  QTest::mouseClick(&View(), Qt::LeftButton, {}, QPoint(holder_.width() / 4, holder_.height() / 2));
  ASSERT_TRUE(QTest::qWaitFor([&] { return View().ShownSpread() == 1; }, kGenerousMs))
      << View().ShownSpread();
  EXPECT_EQ(holder_.presses, 1);
}

TEST_F(MovieViewTest, ADamagedOrMissingMovieShowsOnlyTheBackground) {
  QByteArray cut = FileBytes(book_);
  cut.chop(30);
  const Result<QByteArray> container = BuildMovieFile(book_);
  ASSERT_OK(container);
  QByteArray damaged_container = *container;
  damaged_container[damaged_container.size() / 2] = char(0x7F);
  damaged_container.chop(100);
  const QString paths[] = {
      scratch_.Put(QStringLiteral("eAlbum/Photo/cut.xml"), cut),
      scratch_.Put(QStringLiteral("movie.bin"), damaged_container),
      scratch_.File(QStringLiteral("nowhere.xml")),
      scratch_.Put(QStringLiteral("eAlbum/Photo/noise.xml"), QByteArray(4096, char(0xA5))),
  };
  for (const QString& path : paths) {
    View().SetMovie(book_);
    QSignalSpy failed(&View(), &MovieView::LoadFailed);
    View().SetMovie(path);
    EXPECT_EQ(failed.count(), 1) << path;
    EXPECT_EQ(View().PageCount(), 0);
    EXPECT_EQ(View().Movie(), path);
    View().Play();
    QTest::qWait(30);  // a while in which nothing is to play
    const QImage frame = Frame();
    for (const QPoint p : {QPoint(0, 0), QPoint(frame.width() / 2, frame.height() / 2),
                           QPoint(frame.width() * 3 / 4, frame.height() / 2)})
      EXPECT_TRUE(Near(frame.pixelColor(p), kDeskColour, 0)) << path;
  }
}

// A movie refused for its decoding work shows the text given for it over the background; a movie
// that cannot be read shows only the background, and so does a refused one without a text.
TEST_F(MovieViewTest, AMovieTooLargeToDecodeShowsItsText) {
  const QString too_large = WriteTooLargeBook(scratch_.File(QStringLiteral("large")));
  const auto marked = [this] {
    const QImage frame = Frame();
    int count = 0;
    for (int y = 0; y < frame.height(); y += 2)
      for (int x = 0; x < frame.width(); x += 2)
        if (!Near(frame.pixelColor(x, y), kDeskColour, 0)) ++count;
    return count;
  };
  View().SetMovie(too_large);
  EXPECT_TRUE(View().TooLargeToPlay());
  EXPECT_EQ(View().PageCount(), 0);
  EXPECT_EQ(marked(), 0);
  View().SetTooLargeText(QStringLiteral("這部翻頁影片的圖片太多、太大，無法播放。"));
  EXPECT_GT(marked(), 100);
  SaveScreen(View(), QStringLiteral("too-large"));
  View().SetMovie(scratch_.File(QStringLiteral("nowhere.xml")));
  EXPECT_FALSE(View().TooLargeToPlay());
  EXPECT_EQ(marked(), 0);
  View().SetMovie(book_);
  EXPECT_FALSE(View().TooLargeToPlay());
  EXPECT_EQ(View().PageCount(), 6);
}

TEST_F(MovieViewTest, BooksOfAnyPageCountPlayRound) {
  struct Case {
    int pages;
    int spreads;
  } cases[] = {{1, 1}, {2, 2}, {5, 3}};
  for (const Case& c : cases) {
    const QString book =
        WriteBook(scratch_.File(QStringLiteral("book%1").arg(c.pages)), c.pages, QSize(60, 80));
    View().SetMovie(book);
    ASSERT_EQ(View().SpreadCount(), c.spreads) << c.pages;
    View().SetTimings(20, 40);
    View().Play();
    // Every turn is drawn on the way, the turn back to the front cover included.
    for (int spread = 0; spread < c.spreads; ++spread)
      for (const double t : {0.3, 0.7}) {
        View().ShowTurn(spread, t);
        EXPECT_FALSE(Frame().isNull());
      }
    View().Play();
    std::vector<int> seen{View().ShownSpread()};
    QElapsedTimer clock;
    clock.start();
    // One spread never turns: its deadline is a while in which nothing is to happen.
    const int deadline = c.spreads == 1 ? 300 : kGenerousMs;
    while (clock.elapsed() < deadline && !(seen.size() > size_t(c.spreads) && seen.back() == 0)) {
      QTest::qWait(5);  // the poll's step, in which the play's timer runs
      if (View().ShownSpread() != seen.back()) seen.push_back(View().ShownSpread());
    }
    std::vector<int> round;
    for (int spread = 0; spread < c.spreads; ++spread) round.push_back(spread);
    if (c.spreads > 1) round.push_back(0);
    seen.resize(std::min(seen.size(), round.size()));
    EXPECT_EQ(seen, round) << c.pages;
  }
}

// A page mid-turn at the program's sizes, in each quality, for a person to look at.
TEST_F(MovieViewTest, ScreensOfAPageMidTurn) {
  View().SetMovie(book_);
  holder_.resize(1920, 1080);
  QTest::qWait(50);  // the layouts that the resize posts; for the picture only
  View().ShowTurn(1, 0.42);
  SaveScreen(View(), QStringLiteral("turn-best"));
  if (ScaleSuffix().isEmpty()) {
    // What the window shows on the screen, once it has painted, is the frame the player draws.
    const QImage drawn = Frame().convertToFormat(QImage::Format_RGB32);
    QSize shown_size;
    int differing = -1;
    const auto screen_shows_the_frame = [&] {
      const QPoint corner = View().mapToGlobal(QPoint(0, 0));
      const QImage shown = QGuiApplication::primaryScreen()
                               ->grabWindow(0, corner.x(), corner.y(), View().width(), View().height())
                               .toImage()
                               .convertToFormat(QImage::Format_RGB32);
      shown_size = shown.size();
      if (shown_size != drawn.size()) return false;
      differing = 0;
      for (int y = 0; y < shown.height(); y += 3)
        for (int x = 0; x < shown.width(); x += 3)
          if (!Near(shown.pixelColor(x, y), drawn.pixelColor(x, y), 6)) ++differing;
      return differing < shown.width() * shown.height() / 9 / 200;
    };
    EXPECT_TRUE(QTest::qWaitFor(screen_shows_the_frame, kGenerousMs))
        << "shown " << shown_size.width() << "x" << shown_size.height() << ", drawn " << drawn.width() << "x"
        << drawn.height() << ", " << differing << " differing";
  }
  View().ShowTurn(0, 0.3);
  SaveScreen(View(), QStringLiteral("front-cover-lifting"));
  View().ShowTurn(3, 0.55);
  SaveScreen(View(), QStringLiteral("back-cover-returning"));
  View().ShowTurn(2, 0);
  SaveScreen(View(), QStringLiteral("spread"));
  View().SetQuality(QStringLiteral("Low"));
  View().ShowTurn(1, 0.42);
  SaveScreen(View(), QStringLiteral("turn-low"));
  View().SetQuality(QStringLiteral("High"));
  SaveScreen(View(), QStringLiteral("turn-high"));
}

}  // namespace
