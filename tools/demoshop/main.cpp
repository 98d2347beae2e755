// The demo shop as a program: serves until it is ended (SIGINT or SIGTERM).
//   demoshop --designs DIR --data DIR [--port N] [--port-file FILE] [--release V] [--installer FILE]
//            [--announce-md5 NAME] [--cut-installer-after BYTES] [--faults]
#include "demo_shop.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <csignal>

namespace {

void Quit(int) { QCoreApplication::quit(); }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("The demo shop: the web service that Velloran talks to."));
  parser.addHelpOption();
  const QCommandLineOption designs(QStringLiteral("designs"), QStringLiteral("The design folder."),
                                   QStringLiteral("DIR"));
  const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("Where received requests are kept."),
                                QStringLiteral("DIR"));
  const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port to listen on (0: a free one)."),
                                QStringLiteral("N"), QStringLiteral("0"));
  const QCommandLineOption port_file(QStringLiteral("port-file"),
                                     QStringLiteral("Write the port there once listening."),
                                     QStringLiteral("FILE"));
  const QCommandLineOption release(QStringLiteral("release"), QStringLiteral("The newest release offered."),
                                   QStringLiteral("V"), QStringLiteral("V2.2.0.3"));
  const QCommandLineOption installer(
      QStringLiteral("installer"), QStringLiteral("The installer of that release."), QStringLiteral("FILE"));
  const QCommandLineOption announce(QStringLiteral("announce-md5"),
                                    QStringLiteral("Name this in the version answer."),
                                    QStringLiteral("NAME"));
  const QCommandLineOption cut(QStringLiteral("cut-installer-after"),
                               QStringLiteral("Break off the first installer download."),
                               QStringLiteral("BYTES"), QStringLiteral("-1"));
  const QCommandLineOption faults(QStringLiteral("faults"), QStringLiteral("Serve the /fault/ addresses."));
  parser.addOptions({designs, data, port, port_file, release, installer, announce, cut, faults});
  parser.process(app);

  DemoShopOptions options;
  options.designs_folder = parser.value(designs);
  options.data_folder = parser.value(data);
  options.port = parser.value(port).toInt();
  options.release = parser.value(release);
  options.installer_file = parser.value(installer);
  options.announced_md5 = parser.value(announce);
  options.installer_cut_after = parser.value(cut).toLongLong();
  options.faults = parser.isSet(faults);
  QTextStream err(stderr);
  if (options.designs_folder.isEmpty() || options.data_folder.isEmpty()) {
    err << "demoshop: --designs and --data are needed\n";
    return 2;
  }

  DemoShop shop(options);
  if (auto started = shop.Start(); !started) {
    err << "demoshop: " << started.error() << '\n';
    return 1;
  }
  if (parser.isSet(port_file)) {
    QFile file(parser.value(port_file));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(QByteArray::number(shop.Port())) < 0) {
      err << "demoshop: cannot write " << parser.value(port_file) << '\n';
      return 1;
    }
  }
  QTextStream(stdout) << "demoshop: serving " << shop.Address() << Qt::endl;
  std::signal(SIGINT, Quit);
  std::signal(SIGTERM, Quit);
  return app.exec();
}
