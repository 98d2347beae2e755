// The e-album player: plays the album that lies beside it.
#include "ealbum/ealbum_window.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QFileInfo program(QCoreApplication::applicationFilePath());
  EAlbumWindow window(program.absolutePath(), program.fileName());
  // Centred on the screen, and never larger than nine tenths of it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect room = screen->availableGeometry();
    window.resize(window.size().boundedTo(room.size() * 0.9));
    window.move(room.center() - window.rect().center());
  }
  window.show();
  return app.exec();
}
