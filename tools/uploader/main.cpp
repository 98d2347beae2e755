// The uploader stand-in: Uploader "<package path>*<user identifier>".
#include "uploader_window.h"

#include "engine/core/app_state.h"
#include "engine/core/build_settings.h"
#include "engine/online/program_messages.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() != 2) {
    QTextStream(stderr)
        << "Uploader: one argument is needed: the package path, \"*\" and the user's identifier\n";
    return 2;
  }
  AppState state;
  state.AppFolder = QCoreApplication::applicationDirPath();
  LoadBuildSettings(state);

  // The updater asks the uploader to end before it installs a new version.
  MessageWindow messages(QString::fromUtf16(kUploaderMessageWindow));
  auto listening = messages.Listen([](const ProgramMessage& message) {
    if (message.message == kQuitRequestMessage && message.code == kQuitRequestCode)
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return 0u;
  });
  if (!listening) QTextStream(stderr) << "Uploader: " << listening.error() << '\n';

  UploaderWindow window(state.Build.ServiceAddress, SplitUploaderArgument(arguments.at(1)));
  window.show();
  QTimer::singleShot(0, &window, &UploaderWindow::Upload);
  return app.exec();
}
