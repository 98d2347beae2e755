// The e-album player: plays the album that lies beside it.
#include "ealbum/ealbum_window.h"
#include "engine/output/movie_exports.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QFileInfo program(QCoreApplication::applicationFilePath());
  // The export names the player after the work: the window shows the work's name.
  QString title = program.fileName();
  if (title.endsWith(QLatin1String(MovieExports::kPlayerNameEnding)) &&
      title.size() > qsizetype(sizeof(MovieExports::kPlayerNameEnding)) - 1)
    title.chop(qsizetype(sizeof(MovieExports::kPlayerNameEnding)) - 1);
  EAlbumWindow window(program.absolutePath(), title);
  // Centred on the screen, and never larger than nine tenths of it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect room = screen->availableGeometry();
    window.resize(window.size().boundedTo(room.size() * 0.9));
    window.move(room.center() - window.rect().center());
  }
  window.show();
  return app.exec();
}
