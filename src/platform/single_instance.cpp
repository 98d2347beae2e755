#include "platform/single_instance.h"

#include "platform/temp_folder.h"

#include <QLockFile>

SingleInstanceLock::SingleInstanceLock(const QString& name) : name_(name) {}

SingleInstanceLock::~SingleInstanceLock() = default;  // QLockFile removes the file it holds

Result<bool> SingleInstanceLock::TryAcquire() {
  if (lock_ && lock_->isLocked()) return true;
  const Result<QString> folder = UserTempFolder();
  if (!folder) return Fail(folder.error());
  lock_ = std::make_unique<QLockFile>(*folder + QLatin1Char('/') + name_ + QStringLiteral(".lock"));
  // Only a holder that no longer runs makes the lock stale, however long the program has run.
  lock_->setStaleLockTime(0);
  if (lock_->tryLock(0)) return true;
  if (lock_->error() == QLockFile::LockFailedError) return false;
  return Fail(QStringLiteral("cannot take the lock of %1 in %2").arg(name_, *folder));
}
