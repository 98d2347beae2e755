// The e-album player: plays the album that lies beside it.
#include "ealbum/ealbum_window.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QFileInfo program(QCoreApplication::applicationFilePath());
  EAlbumWindow window(program.absolutePath(), program.fileName());
  window.show();
  return app.exec();
}
