// Starts the program itself, twice, to see that only one copy runs.
#include "engine/core/init_application.h"
#include "platform/registry_store.h"

#include "test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QThread>

namespace {

constexpr int kGenerousMs =
    30000;  // far longer than a program takes to start and end, even on a busy machine

class ProgramStart {
 public:
  ProgramStart() {
    QDir().mkpath(Runtime());
    QFile::setPermissions(Runtime(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir().mkpath(scratch_.File(QStringLiteral("config/Velloran")));
  }

  QString Runtime() const { return scratch_.File(QStringLiteral("runtime")); }
  QString RegistryFile() const { return scratch_.File(QStringLiteral("config/Velloran/registry.ini")); }
  QString InstanceLock() const { return Runtime() + QStringLiteral("/velloran/Velloran.lock"); }

  void Start(QProcess& program) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch_.File(QStringLiteral("config")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VELLORAN_APP_DIR "/Velloran"), {});
  }

 private:
  ScratchFolder scratch_;
};

bool WaitFor(const std::function<bool()>& condition, int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > milliseconds) return false;
    QThread::msleep(10);  // the poll's step
  }
  return true;
}

}  // namespace

TEST(ProgramStart, SecondCopyEndsAtOnceWithoutAWord) {
  ProgramStart start;
  // The first copy is held in its start-up while it waits for the registry store, which the test
  // keeps locked; it holds the single-instance lock meanwhile.
  QLockFile registry_busy(start.RegistryFile() + QStringLiteral(".lock"));
  ASSERT_TRUE(registry_busy.lock());

  QProcess first;
  start.Start(first);
  ASSERT_TRUE(first.waitForStarted());
  ASSERT_TRUE(WaitFor([&] { return QFile::exists(start.InstanceLock()); }, 10000));
  QThread::msleep(200);  // a while in which the first copy is not to get past its start-up
  ASSERT_EQ(first.state(), QProcess::Running) << "the first copy did not wait in its start-up";

  QProcess second;
  start.Start(second);
  // A copy that waited for the lock would not end before the first one does.
  ASSERT_TRUE(second.waitForFinished(kGenerousMs)) << "the second copy did not end at once";
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(second.readAllStandardOutput(), QByteArray());
  EXPECT_EQ(second.readAllStandardError(), QByteArray());
  EXPECT_EQ(first.state(), QProcess::Running);

  // Once the store is free the first copy goes on with its start-up, which marks the uploader.
  registry_busy.unlock();
  const auto marked = [&] {
    const RegistryStore store(start.RegistryFile());
    return store.ReadString(kCompatLayersKey, QStringLiteral(VELLORAN_APP_DIR "/Uploader")) ==
           QStringLiteral(" WIN2000");
  };
  EXPECT_TRUE(WaitFor(marked, 10000));
  first.kill();
  first.waitForFinished(5000);
}
