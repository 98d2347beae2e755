#include "digest/veskor.h"

#include <openssl/evp.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <memory>

namespace {

constexpr int kDigestOk = 0;
constexpr int kDigestError = 1;
constexpr char kErrorText[] = "ERROR";
constexpr unsigned kMd5Size = 16;
// Files of any size stream through this block; memory use does not grow with the file.
constexpr size_t kReadBlock = 16 * 1024;

struct ContextFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

class FileHandle {
 public:
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Feeds the whole file to the context; false when any read fails, so that a cut digest is never given.
bool DigestWholeFile(int fd, EVP_MD_CTX* context) {
  unsigned char block[kReadBlock];
  for (;;) {
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (EVP_DigestUpdate(context, block, static_cast<size_t>(got)) != 1) return false;
  }
}

bool Md5OfFile(const char* filename, unsigned char (&digest)[kMd5Size]) {
  if (filename == nullptr || filename[0] == '\0') return false;
  // A plain read-only open: another program that holds the file open does not stop us. The library
  // has no Qt and so keeps the platform's read gate itself: opened without waiting, and read only when
  // the opened descriptor is a regular file (a named pipe or a device never holds a digest).
  const FileHandle file(::open(filename, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.get() < 0) return false;
  struct stat opened {};
  if (::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) return false;
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return false;
  const std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
  if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) return false;
  if (!DigestWholeFile(file.get(), context.get())) return false;
  unsigned int size = 0;
  return EVP_DigestFinal_ex(context.get(), digest, &size) == 1 && size == kMd5Size;
}

}  // namespace

extern "C" int md5ctl_filename(const char* filename, char* Md5Return) {
  if (Md5Return == nullptr) return kDigestError;
  unsigned char digest[kMd5Size];
  if (!Md5OfFile(filename, digest)) {
    std::memcpy(Md5Return, kErrorText, sizeof kErrorText);
    return kDigestError;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  for (unsigned i = 0; i < kMd5Size; ++i) {
    Md5Return[2 * i] = kHex[digest[i] >> 4];
    Md5Return[2 * i + 1] = kHex[digest[i] & 0x0F];
  }
  Md5Return[2 * kMd5Size] = '\0';
  return kDigestOk;
}
