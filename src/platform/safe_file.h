// The one way the programs write a file: into a new temporary file beside the target, every write
// and the flush checked, synced, then renamed over the target. A reader sees the old content or the
// new one, never a cut one; a failed save leaves the old file as it was. Beside it, the one check
// that every write, rename and removal inside a work folder passes first.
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

// The real path of a file that path (a stored path, found as ResolvePath finds it) names inside
// folder, every link on the way resolved, when it lies inside the folder: compared with the folder's
// own real path, so that a folder reached through a link is still itself. A link in the file's own
// place is not followed: the answer names the link, which a write replaces and a removal removes. A
// failure for a path that leads outside the folder or through a link that leads nowhere.
[[nodiscard]] Result<QString> RealPathInFolder(const QString& folder, const QString& path);

// WriteFileSafely at the RealPathInFolder of path, the folders on the way made.
[[nodiscard]] Result<void> WriteFileInFolder(const QString& folder, const QString& path,
                                             QByteArrayView bytes);

// Removes the file at the RealPathInFolder of path: a link there as a link, a real file made writable
// by its owner first. Nothing there is no failure.
[[nodiscard]] Result<void> RemoveFileInFolder(const QString& folder, const QString& path);

// A write past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default; ignoring it turns
// that into a failed write that the writer reports. Called once at program start.
void IgnoreFileSizeSignal();
