#include "platform/FileCreation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/PosixFile.h"

namespace platform {
namespace {

// Looks at a name that keeps changing under a creation this many times before giving up.
constexpr int kMaxCreationAttempts = 8;

bool IsRegularFile(const struct stat& info) { return S_ISREG(info.st_mode); }

// Closes `fd` and gives back the error of the failure that made it close.
std::error_code CloseAfter(int fd) {
  const std::error_code error = LastError();
  ::close(fd);
  return error;
}

// The umask may have taken some of the bits, and creation sets no special bits: the mode of a
// new regular file is set whole.
std::error_code SetModeOfRegularFile(int fd, mode_t mode) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || (IsRegularFile(info) && ::fchmod(fd, mode) != 0))
    return LastError();
  return {};
}

}  // namespace

int CreateFileOfMode(const std::string& path, mode_t mode) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && IsRegularFile(info) && ::unlink(path.c_str()) != 0)
    return -1;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, mode & 0777);
  if (fd < 0) return -1;
  if (SetModeOfRegularFile(fd, mode)) {
    errno = CloseAfter(fd).value();
    return -1;
  }
  return fd;
}

std::FILE* CreateOwnerOnlyStream(const std::string& path) {
  const int fd = CreateFileOfMode(path, kOwnerOnlyMode);
  if (fd < 0) return nullptr;
  std::FILE* stream = ::fdopen(fd, "w+b");
  if (!stream) errno = CloseAfter(fd).value();
  return stream;
}

std::error_code CopyFileOwnerOnly(const std::string& from, const std::string& to) {
  const int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (source < 0) return LastError();
  const int target = CreateFileOfMode(to, kOwnerOnlyMode);
  if (target < 0) return CloseAfter(source);
  std::error_code error;
  char buffer[8192];
  for (;;) {
    const ssize_t count = ::read(source, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 || (count > 0 && !WriteAll(target, {buffer, static_cast<std::size_t>(count)})))
      error = LastError();
    if (count <= 0 || error) break;
  }
  if (!error && ::fsync(target) != 0) error = LastError();
  if (::close(target) != 0 && !error) error = LastError();
  ::close(source);
  return error;
}

std::error_code CreateFileIfMissing(const std::string& path, mode_t mode) {
  // An exclusive creation does not follow a link, so the file is made where the link leads. A
  // name that something else takes meanwhile is looked at again.
  for (int attempt = 0; attempt < kMaxCreationAttempts; ++attempt) {
    std::string target = path;
    if (const std::error_code error = ResolveLinks(target)) return error;
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0777);
    if (fd >= 0) {
      if (const std::error_code error = SetModeOfRegularFile(fd, mode)) {
        ::close(fd);
        ::unlink(target.c_str());
        return error;
      }
      return ::close(fd) != 0 ? LastError() : std::error_code{};
    }
    if (errno != EEXIST) return LastError();
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return RefuseUnlessRegularFile(info.st_mode);
  }
  return std::make_error_code(std::errc::file_exists);
}

std::error_code RestrictToOwner(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT ? std::error_code{} : LastError();
  if (const std::error_code refused = RefuseUnlessRegularFile(info.st_mode)) return refused;
  if ((info.st_mode & 077) == 0) return {};
  return ::chmod(path.c_str(), info.st_mode & 0700) != 0 ? LastError() : std::error_code{};
}

}  // namespace platform
