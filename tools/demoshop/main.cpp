// The demo shop as a program: serves until it is ended (SIGINT or SIGTERM).
//   demoshop --designs DIR --data DIR [--port N] [--order-port N] [--port-file FILE] [--release V]
//            [--installer FILE] [--announce-md5 NAME] [--cut-installer-after BYTES] [--faults]
//            [--answer-delay MS] [--cut-theme-list-after BYTES] [--settings VELLORAN_INI]
// The port file gets the service's port and the order pages' port, a line each. With --settings the
// login is unscrambled with the key that the program's Velloran.ini names ([Build] ScramblerKey).
#include "demo_shop.h"

#include "engine/core/ini_file.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <csignal>

namespace {

void Quit(int) { QCoreApplication::quit(); }

}  // namespace

// Exits with 2 when a needed folder is not named, with 1 when the shop cannot start or the port
// file cannot be written, and otherwise with the result of the event loop.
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
  const QCommandLineOption order_port(QStringLiteral("order-port"),
                                      QStringLiteral("Port of the order pages (0: a free one)."),
                                      QStringLiteral("N"), QStringLiteral("0"));
  const QCommandLineOption port_file(QStringLiteral("port-file"),
                                     QStringLiteral("Write both ports there once listening."),
                                     QStringLiteral("FILE"));
  const QCommandLineOption release(QStringLiteral("release"), QStringLiteral("The newest release offered."),
                                   QStringLiteral("V"), QStringLiteral("V2.2.0.3"));
  const QCommandLineOption installer(
      QStringLiteral("installer"), QStringLiteral("The installer of that release."), QStringLiteral("FILE"));
  const QCommandLineOption announce(QStringLiteral("announce-md5"),
                                    QStringLiteral("Name this in the version answer."),
                                    QStringLiteral("NAME"));
  // The default of -1 reaches the shop as a negative count, so leaving the option out stays
  // distinct from asking for a break after 0 bytes. The theme list's option below uses the same
  // default.
  const QCommandLineOption cut(QStringLiteral("cut-installer-after"),
                               QStringLiteral("Break off the first installer download."),
                               QStringLiteral("BYTES"), QStringLiteral("-1"));
  const QCommandLineOption faults(QStringLiteral("faults"), QStringLiteral("Serve the /fault/ addresses."));
  const QCommandLineOption answer_delay(QStringLiteral("answer-delay"),
                                        QStringLiteral("Wait this long before every answer (a slow line)."),
                                        QStringLiteral("MS"), QStringLiteral("0"));
  const QCommandLineOption cut_list(QStringLiteral("cut-theme-list-after"),
                                    QStringLiteral("Break off every theme list."), QStringLiteral("BYTES"),
                                    QStringLiteral("-1"));
  const QCommandLineOption settings(QStringLiteral("settings"),
                                    QStringLiteral("The program's Velloran.ini, for the login's key."),
                                    QStringLiteral("FILE"));
  parser.addOptions({designs, data, port, order_port, port_file, release, installer, announce, cut, faults,
                     answer_delay, cut_list, settings});
  // process() deals with --help and with unknown options itself: it prints its text and ends the
  // program, so nothing below runs in those cases. It needs the options added above and the
  // application object.
  parser.process(app);

  DemoShopOptions options;
  options.designs_folder = parser.value(designs);
  options.data_folder = parser.value(data);
  // toInt() gives 0 for text that is no number, which is also the default and asks for a free
  // port.
  options.port = parser.value(port).toInt();
  options.order_pages_port = parser.value(order_port).toInt();
  options.release = parser.value(release);
  options.installer_file = parser.value(installer);
  options.announced_md5 = parser.value(announce);
  options.installer_cut_after = parser.value(cut).toLongLong();
  options.faults = parser.isSet(faults);
  // A negative delay is raised to 0, so -50 means no wait, while 250 stays 250.
  options.answer_delay_ms = std::max(0, parser.value(answer_delay).toInt());
  options.theme_list_cut_after = parser.value(cut_list).toLongLong();
  // Without --settings the key keeps the value that DemoShopOptions gives it, and no ini file is
  // read.
  if (parser.isSet(settings))
    options.scrambler_key = LoadIniDocument(parser.value(settings))
                                .Value(QStringLiteral("Build"), QStringLiteral("ScramblerKey"));
  QTextStream err(stderr);
  // An option left out and one given with empty text both yield an empty string here, so both are
  // refused before the shop is built.
  if (options.designs_folder.isEmpty() || options.data_folder.isEmpty()) {
    err << "demoshop: --designs and --data are needed\n";
    return 2;
  }

  // The shop lives on main's stack and so lasts until exec() has returned. All options must be set
  // before this line, which hands them over.
  DemoShop shop(options);
  if (auto started = shop.Start(); !started) {
    err << "demoshop: " << started.error() << '\n';
    return 1;
  }
  // This has to follow Start(): with port 0 the number is not settled before the shop listens. A
  // program waiting for the file therefore finds it only after a successful start.
  if (parser.isSet(port_file)) {
    QFile file(parser.value(port_file));
    // Truncate drops the ports of an earlier run. The file object ends with the enclosing block,
    // which closes the file and writes out what is buffered before the line on stdout appears.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(QByteArray::number(shop.Port()) + '\n' + QByteArray::number(shop.OrderPagesPort()) +
                   '\n') < 0) {
      err << "demoshop: cannot write " << parser.value(port_file) << '\n';
      return 1;
    }
  }
  // Qt::endl flushes, so a program reading this output through a pipe gets the line while the shop
  // is still running.
  QTextStream(stdout) << "demoshop: serving " << shop.Address() << ", order pages "
                      << shop.OrderPagesAddress() << Qt::endl;
  std::signal(SIGINT, Quit);
  std::signal(SIGTERM, Quit);
  // After quit() the loop returns 0, which keeps an ordinary end apart from the codes 1 and 2
  // above.
  return app.exec();
}
