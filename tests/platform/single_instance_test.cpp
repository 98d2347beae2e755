/*
 * Takes and releases named locks kept as files below XDG_RUNTIME_DIR, and checks that a name has
 * one holder at a time and that a dead holder does not block it.
 */
#include "platform/single_instance.h"

#include "test_support.h"

#include <QFile>
#include <QProcess>
#include <QSysInfo>

TEST(SingleInstance, SecondLockFindsTheFirstAndTakesItWhenReleased) {
  ScratchFolder scratch;
  qputenv("XDG_RUNTIME_DIR", scratch.Path().toUtf8());
  // Held by pointer so that the test can destroy it midway, which is what releases the lock.
  auto first = std::make_unique<SingleInstanceLock>(QStringLiteral("Velloran"));
  SingleInstanceLock second(QStringLiteral("Velloran"));
  SingleInstanceLock other(QStringLiteral("Kalvenstor"));

  const Result<bool> took = first->TryAcquire();
  ASSERT_OK(took);
  EXPECT_TRUE(*took);
  EXPECT_TRUE(QFile::exists(scratch.File(QStringLiteral("velloran/Velloran.lock"))));
  const Result<bool> refused = second.TryAcquire();
  ASSERT_OK(refused);
  // A lock held elsewhere is an ordinary answer of false, not an error.
  EXPECT_FALSE(*refused);
  EXPECT_EQ(other.TryAcquire().value_or(false), true) << "another program has a lock of its own";

  first.reset();
  EXPECT_FALSE(QFile::exists(scratch.File(QStringLiteral("velloran/Velloran.lock"))));
  EXPECT_EQ(second.TryAcquire().value_or(false), true);
}

TEST(SingleInstance, LockOfACopyThatDiedIsTakenOver) {
  ScratchFolder scratch;
  qputenv("XDG_RUNTIME_DIR", scratch.Path().toUtf8());
  QProcess copy;  // stands for a copy that held the lock and died
  copy.start(QStringLiteral("sleep"), {QStringLiteral("0.05")});
  ASSERT_TRUE(copy.waitForStarted());
  const qint64 dead_pid = copy.processId();
  // Waiting also collects the ended child, so its id no longer names a running process.
  ASSERT_TRUE(copy.waitForFinished());

  // The lock names this machine as its host, so the process id can be checked here.
  scratch.Put(QStringLiteral("velloran/Velloran.lock"),
              QByteArray::number(dead_pid) + "\nVelloran\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  QFile::setPermissions(scratch.File(QStringLiteral("velloran")),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  SingleInstanceLock lock(QStringLiteral("Velloran"));
  EXPECT_EQ(lock.TryAcquire().value_or(false), true);
}
