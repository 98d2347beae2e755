/*
 * Defines a read() that fails chosen calls with EIO and passes the others on to the C library.
 * FailReadsAfterTheFirst sets path and counts under the lock before it arms the fault;
 * StopReadFaults disarms it and answers the count.
 */
#include "read_fault.h"

#include <QFile>

#include <dlfcn.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <string>

namespace {

struct Fault {
  std::mutex lock;
  std::string path;
  int reads = 0;
  int failed = 0;
};

Fault& TheFault() {
  static Fault fault;
  return fault;
}

std::atomic<bool> armed{false};

using ReadFunction = ssize_t (*)(int, void*, size_t);

ReadFunction RealRead() {
  // RTLD_NEXT finds the read after this one in the search order; calling read by name would
  // recurse.
  static const auto real = reinterpret_cast<ReadFunction>(::dlsym(RTLD_NEXT, "read"));
  return real;
}

bool IsFaultyFile(int fd, const std::string& path) {
  char link[PATH_MAX];
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t size = ::readlink(proc.c_str(), link, sizeof link - 1);
  // The link holds the resolved absolute path, so the chosen path must be canonical to match.
  return size > 0 && std::string(link, static_cast<size_t>(size)) == path;
}

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
  if (armed.load()) {
    Fault& fault = TheFault();
    const std::lock_guard<std::mutex> hold(fault.lock);
    // Only reads of the chosen file are counted; the first sees 0 and passes.
    if (IsFaultyFile(fd, fault.path) && fault.reads++ > 0) {
      ++fault.failed;
      errno = EIO;
      return -1;
    }
  }
  return RealRead()(fd, buffer, count);
}

void FailReadsAfterTheFirst(const QString& path) {
  Fault& fault = TheFault();
  const std::lock_guard<std::mutex> hold(fault.lock);
  fault.path = QFile::encodeName(path).toStdString();
  fault.reads = 0;
  fault.failed = 0;
  armed.store(true);
}

int StopReadFaults() {
  armed.store(false);
  Fault& fault = TheFault();
  const std::lock_guard<std::mutex> hold(fault.lock);
  return fault.failed;
}
