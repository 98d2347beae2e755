// A folder that one holder keeps for itself while it fills it: an exclusive lock on the folder's own
// descriptor, which every other try fails on until the holder lets go (or its process ends). A
// clean-up removes such a folder only while it holds it itself, so a folder that another program is
// still filling is never taken from under it.
#pragma once

#include "platform/result.h"

#include <QString>

// What RemoveFolderUnlessHeld did.
enum class FolderRemoval { Removed, HeldByAnother, NoFolder };

class HeldFolder {
 public:
  HeldFolder() = default;
  ~HeldFolder();
  HeldFolder(HeldFolder&& other) noexcept;
  HeldFolder& operator=(HeldFolder&& other) noexcept;
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;

  // Makes the folder at path (a real path whose parent is there) and holds it. A failure for a name
  // that is taken, and for a folder that another took away before it was held.
  [[nodiscard]] static Result<HeldFolder> MakeNew(const QString& path);

  const QString& Path() const { return path_; }
  // Whether the path still names the folder that is held: one that someone took away without holding
  // it is gone for good, and nothing makes it again.
  bool IsInPlace() const;
  // Renames the folder to target, which must not be there, not even as an empty folder; it stays
  // held. A folder that went away is a failure.
  [[nodiscard]] Result<void> RenameTo(const QString& target);
  // Removes the folder with everything in it, and lets go of it.
  [[nodiscard]] Result<void> Remove();

 private:
  friend Result<FolderRemoval> RemoveFolderUnlessHeld(const QString& path);
  HeldFolder(QString path, int fd) : path_(std::move(path)), fd_(fd) {}
  void Release();

  QString path_;
  int fd_ = -1;
};

// Removes the real folder at path with everything in it (links inside removed as links, never
// followed), holding it meanwhile. A folder that another holds stays, and so does anything there that
// is no real folder: a file, a link, nothing.
[[nodiscard]] Result<FolderRemoval> RemoveFolderUnlessHeld(const QString& path);
