// The one way the programs write a file: into a new temporary file beside the target, every write
// and the flush checked, synced, then renamed over the target. A reader sees the old content or the
// new one, never a cut one; a failed save leaves the old file as it was. Beside it, the one check
// that every write, rename and removal inside a work folder passes first.
#pragma once

#include "platform/read_gate.h"
#include "platform/result.h"

#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringList>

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

// Copies the file `from` (a regular file, opened through the read gate) to `to` through the
// writer, a chunk at a time; a read that fails is a failure and leaves `to` as it was.
[[nodiscard]] Result<void> CopyFileSafely(const QString& from, const QString& to);

// Syncs a folder's entries, so that a rename into it outlasts a power cut. A folder that cannot be
// opened is passed over: the rename has happened.
void SyncFolder(const QString& folder);

// The real path of a file that path (a stored path, found as ResolvePath finds it) names inside
// folder, every link on the way resolved, when it lies inside the folder: compared with the folder's
// own real path, so that a folder reached through a link is still itself. A link in the file's own
// place is not followed: the answer names the link, which a write replaces and a removal removes. A
// failure for a path that leads outside the folder or through a link that leads nowhere.
[[nodiscard]] Result<QString> RealPathInFolder(const QString& folder, const QString& path);

// The real path of a file of folder that is to be read: every link on the way resolved, the one in
// the file's own place too, and inside the folder as RealPathInFolder compares it. A failure for a
// file whose content lies outside the folder, or behind a link that leads nowhere: it is not the
// folder's, and nothing of it is read. A path of nothing yet is its own answer.
[[nodiscard]] Result<QString> ReadablePathInFolder(const QString& folder, const QString& path);

// Where a stored path is read when folder's own files follow the rule above: a path that names a
// file of the folder, as written, through ReadablePathInFolder; any other (a file of the program
// folder, say) as ResolvePath finds it.
[[nodiscard]] Result<QString> PathToReadFrom(const QString& folder, const QString& path);

// WriteFileSafely at the RealPathInFolder of path, the folders on the way below folder made; folder
// itself is never made, so that a write into a folder that went away fails.
[[nodiscard]] Result<void> WriteFileInFolder(const QString& folder, const QString& path,
                                             QByteArrayView bytes);

// Removes the file at the RealPathInFolder of path: a link there as a link. No permission is changed
// on the way: a file hard-linked from outside keeps its mode. Nothing there is no failure.
[[nodiscard]] Result<void> RemoveFileInFolder(const QString& folder, const QString& path);

// Whether a file name is one of the writer's own temporary files, "." + the target's name + "." +
// eight lower-case hexadecimal digits + ".tmp", which a process ended midway leaves behind.
bool IsSafeWriterTempName(const QString& file_name);

// Removes the writer's temporary files from the folders that it writes into: each of subfolders (paths
// relative to folder, "" for folder itself) that is a folder of folder's own once links are resolved.
// Nothing else, and nothing below them; what could not be removed is logged.
void RemoveLeftTempFiles(const QString& folder, const QStringList& subfolders);

// A write past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default; ignoring it turns
// that into a failed write that the writer reports. Called once at program start.
void IgnoreFileSizeSignal();
