// The movie-frame bench row: the movie player showing a book's pages turning. Both sides load the
// movie once into the player at 1920 x 1080 with quality "Best". "ours" then repaints REPEAT frames
// of turns, each turn stepping its position evenly from 0 to 1 over kFramesPerTurn frames before the
// next spread turns; "peer" repaints the same widget REPEAT times as one blit of a 1920 x 1080 page
// picture. Both paint through the widget's own repaint (render() into a picture).
//   movie_frame ours|peer REPEAT MOVIE
//   movie_frame shot SPREAD T MOVIE OUT.png   one frame of the turn of SPREAD at T, to look at
#include "imaging/movie_file.h"
#include "imaging/page_flip.h"
#include "ui/controls/movie_view.h"

#include <QApplication>
#include <QPainter>
#include <QTextStream>

#include <algorithm>

namespace {

constexpr QSize kScreen(1920, 1080);
constexpr int kFramesPerTurn = 50;

// The same player whose repaint is one blit of a screen-sized page picture.
class BlitView : public MovieView {
 public:
  explicit BlitView(QImage page) : page_(std::move(page)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), page_);
  }

 private:
  QImage page_;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() == 6 && arguments[1] == QLatin1String("shot")) {
    MovieView view;
    view.resize(kScreen);
    view.SetQuality(QStringLiteral("Best"));
    view.SetBackgroundColour(0x203A44);
    view.SetMovie(arguments[4]);
    view.ShowTurn(arguments[2].toInt(), arguments[3].toDouble());
    QImage frame(kScreen, QImage::Format_ARGB32_Premultiplied);
    view.render(&frame);
    return frame.save(arguments[5]) ? 0 : 1;
  }
  if (arguments.size() != 4 ||
      (arguments[1] != QLatin1String("ours") && arguments[1] != QLatin1String("peer"))) {
    QTextStream(stderr) << "movie_frame ours|peer REPEAT MOVIE\n";
    return 2;
  }
  const bool ours = arguments[1] == QLatin1String("ours");
  const int repeat = std::max(1, arguments[2].toInt());
  const Result<PageFlipMovie> movie = LoadPageFlipMovie(arguments[3]);
  if (!movie) {
    QTextStream(stderr) << movie.error() << "\n";
    return 1;
  }
  const QImage page = movie->pages[movie->pages.size() / 2]
                          .scaled(kScreen, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  std::unique_ptr<MovieView> view = ours ? std::make_unique<MovieView>() : std::make_unique<BlitView>(page);
  view->resize(kScreen);
  view->SetQuality(QStringLiteral("Best"));
  view->SetMovie(arguments[3]);
  if (view->SpreadCount() < 2) return 1;
  QImage frame(kScreen, QImage::Format_ARGB32_Premultiplied);
  const int turns = view->SpreadCount() - 1;
  for (int i = 0; i < repeat; ++i) {
    const int step = i % kFramesPerTurn;
    view->ShowTurn((i / kFramesPerTurn) % turns, double(step) / (kFramesPerTurn - 1));
    view->render(&frame);
  }
  return frame.isNull() ? 1 : 0;
}
