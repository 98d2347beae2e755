// demoshop-designs OUTDIR: draws the demo shop's designs and writes its design folder into OUTDIR.
#include "design_folder.h"

#include "platform/safe_file.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv) {
  // The designs are drawn without a screen; fonts need a platform all the same.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  IgnoreFileSizeSignal();
  QTextStream err(stderr);
  const QStringList arguments = app.arguments();
  if (arguments.size() != 2) {
    err << "usage: demoshop-designs OUTDIR\n";
    return 2;
  }
  if (Result<void> written = WriteDesignFolder(arguments[1]); !written) {
    err << "demoshop-designs: " << written.error() << "\n";
    return 1;
  }
  return 0;
}
