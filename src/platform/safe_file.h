// The one way the programs write a file: into a new temporary file beside the target, every write
// and the flush checked, synced, then renamed over the target. A reader sees the old content or the
// new one, never a cut one; a failed save leaves the old file as it was.
#pragma once

#include "platform/result.h"

#include <QByteArrayView>
#include <QString>

class SafeFileWriter {
 public:
  explicit SafeFileWriter(QString path);
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  // Appends bytes. A failure is kept and reported by Commit; later writes then do nothing.
  void Write(QByteArrayView bytes);
  // Flushes, syncs and renames the temporary file over the target, or reports the first failure
  // and removes the temporary file.
  [[nodiscard]] Result<void> Commit();

 private:
  void Open();
  void Discard();

  QString path_;
  QString temp_path_;
  int fd_ = -1;
  QString failure_;
  bool committed_ = false;
};

[[nodiscard]] Result<void> WriteFileSafely(const QString& path, QByteArrayView bytes);

// A write past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default; ignoring it turns
// that into a failed write that the writer reports. Called once at program start.
void IgnoreFileSizeSignal();
