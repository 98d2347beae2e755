// One running copy of a program per user: the copy that starts first holds a lock file in the
// user's temporary folder for as long as it runs; a later start finds it held and ends. A lock
// left behind by a copy that died is taken over.
#pragma once

#include "platform/result.h"

#include <QString>

#include <memory>

class QLockFile;

class SingleInstanceLock {
 public:
  // name + ".lock" in UserTempFolder().
  explicit SingleInstanceLock(const QString& name);
  ~SingleInstanceLock();
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

  // True when this process now holds the lock, false when another running copy holds it. Fails
  // when the lock cannot be tried at all (no temporary folder, no rights).
  [[nodiscard]] Result<bool> TryAcquire();

 private:
  QString name_;
  std::unique_ptr<QLockFile> lock_;
};
