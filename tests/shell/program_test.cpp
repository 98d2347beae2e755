// The program itself, started from a program folder of the test's own: it comes up to its message
// window, a second start ends at once, and the updater's quit request ends it.
#include "engine/online/program_messages.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

namespace {

constexpr int kStartMs = 30000;

void PutProgram(const ScratchFolder& folder, const QString& name) {
  const QString path = folder.Put(name, "#!/bin/sh\nexit 0\n");
  QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
}

bool WaitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(50);  // the poll's step, while the program's threads work
  }
  return true;
}

class ProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* file : {"Velloran", "libVeskor.so", "Language.txt"})
      ASSERT_TRUE(QFile::copy(QStringLiteral(VELLORAN_APP_DIR "/") + QLatin1String(file),
                              app.File(QLatin1String(file))));
    // Stand-ins for the uploader and the updater, which the installation test asks for.
    PutProgram(app, QStringLiteral("Uploader"));
    PutProgram(app, QStringLiteral("Kalvenstor"));
    QDir().mkpath(app.File(QStringLiteral("Data/flash")));
    QDir().mkpath(app.File(QStringLiteral("Data/Thumb")));
    // A service that is not there: the what's-new check finds nothing.
    app.Put(QStringLiteral("Velloran.ini"), "[Build]\r\nServiceAddress=http://127.0.0.1:9\r\n");
    QDir().mkpath(runtime.File(QStringLiteral("rt")));
    QFile::setPermissions(runtime.File(QStringLiteral("rt")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.File(QStringLiteral("rt")).toUtf8());
    qputenv("XDG_CONFIG_HOME", runtime.File(QStringLiteral("config")).toUtf8());
  }
  void Start(QProcess& process) {
    process.setProgram(app.File(QStringLiteral("Velloran")));
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
  }
  bool Listening() const {
    const Result<QString> path = MessageWindowPath(QString::fromUtf16(kMainMessageWindow));
    return path && QFile::exists(*path);
  }

  ScratchFolder app, runtime;
};

TEST_F(ProgramTest, StartsOnceAndEndsOnTheQuitRequest) {
  QProcess first;
  Start(first);
  ASSERT_TRUE(first.waitForStarted());
  ASSERT_TRUE(WaitFor([&] { return Listening() || first.state() == QProcess::NotRunning; }, kStartMs));
  ASSERT_TRUE(Listening());
  const QString caption = QString::fromUtf16(kMainMessageWindow);
  const Result<std::uint32_t> answer =
      SendProgramMessage(caption, ProgramMessage{kCopyDataMessage, kCopyDataActivate, {}}, 5000);
  ASSERT_OK(answer);
  EXPECT_EQ(*answer, 0u);
  EXPECT_TRUE(QFileInfo(app.File(QStringLiteral("Data/MyTemplate"))).isDir());

  QProcess second;
  Start(second);
  ASSERT_TRUE(second.waitForFinished(10000));
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(first.state(), QProcess::Running);

  ASSERT_OK(SendProgramMessage(caption, ProgramMessage{kQuitRequestMessage, kQuitRequestCode, {}}, 5000));
  ASSERT_TRUE(first.waitForFinished(kStartMs));
  EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(first.exitCode(), 0);
}

// A registry that is a named pipe holds not the start: the program comes up without its stored
// values, and ends on the quit request.
TEST_F(ProgramTest, ARegistryThatIsANamedPipeHoldsNotTheStart) {
  ASSERT_NO_FATAL_FAILURE(MakeNamedPipe(runtime.File(QStringLiteral("config/Velloran/registry.ini"))));
  QProcess program;
  Start(program);
  ASSERT_TRUE(program.waitForStarted());
  ASSERT_TRUE(WaitFor([&] { return Listening() || program.state() == QProcess::NotRunning; }, kStartMs));
  ASSERT_TRUE(Listening());
  const QString caption = QString::fromUtf16(kMainMessageWindow);
  ASSERT_OK(SendProgramMessage(caption, ProgramMessage{kQuitRequestMessage, kQuitRequestCode, {}}, 5000));
  EXPECT_TRUE(program.waitForFinished(kStartMs));
  if (program.state() != QProcess::NotRunning) {
    program.kill();
    program.waitForFinished();
  }
}

}  // namespace
