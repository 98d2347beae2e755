// The photo-product designer: Main lets one copy run (a second start brings the first to the front),
// makes the program's windows, shows the splash window whose start-up routine brings up the main
// window, and runs the event loop until the quit ends it.
#include "engine/online/program_messages.h"
#include "platform/read_gate.h"
#include "platform/safe_file.h"
#include "platform/single_instance.h"
#include "ui/controls/skin.h"
#include "ui/online/web_page_view.h"
#include "ui/shell/shell_program.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtGlobal>

namespace {

// The lock file, in the user's temporary folder, that lets one copy of the program run.
constexpr QLatin1String kInstanceLockName{"Velloran"};
constexpr int kActivateAnswerMs = 2000;

// Qt's own dialog texts (buttons of message boxes, file dialogs) in Traditional Chinese.
// The file is read through the gate; the translator reads from `held`, which outlives it.
void LoadQtTranslations(QApplication& app, QTranslator& translator, QByteArray& held) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  Result<QByteArray> bytes =
      ReadRegularFile(folder + QStringLiteral("/qtbase_zh_TW.qm"), ReadLimits::kTextFile);
  if (!bytes) return;
  held = std::move(*bytes);
  if (translator.load(reinterpret_cast<const uchar*>(held.constData()), int(held.size()), folder))
    app.installTranslator(&translator);
}

}  // namespace

int main(int argc, char** argv) {
  IgnoreFileSizeSignal();
  SingleInstanceLock instance(kInstanceLockName);
  const Result<bool> first = instance.TryAcquire();
  if (first.has_value() && !*first) {
    // The copy that runs is brought to the front; this one ends with no window and no message.
    QCoreApplication messenger(argc, argv);
    const Result<std::uint32_t> brought =
        SendProgramMessage(QString::fromUtf16(kMainMessageWindow),
                           ProgramMessage{kCopyDataMessage, kCopyDataActivate, {}}, kActivateAnswerMs);
    // A running copy that does not answer (it may still be starting) comes up by itself; a second
    // start ends without a word either way, so not even the log hears of it.
    if (!brought) return 0;
    return 0;
  }
  if (!first) qWarning("%s", qPrintable(first.error()));  // no lock to be had: run all the same

  PrepareWebPages();
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  QByteArray qt_texts_bytes;
  QTranslator qt_texts;
  LoadQtTranslations(app, qt_texts, qt_texts_bytes);
  ApplySkin(app);

  ShellProgram program(QCoreApplication::applicationDirPath());
  if (!program.Start()) return program.Main().Ended() ? 0 : 1;
  return app.exec();
}
