#include "platform/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace platform {
namespace {

namespace fs = std::filesystem;

// The kernel's own limit on a chain of links.
constexpr int kMaxLinkHops = 40;
// Names tried for the new file before giving up: x.saving, x.saving1, ...
constexpr int kMaxTemporaryNames = 100;

std::error_code LastError() { return {errno, std::generic_category()}; }

// Follows `path` through symbolic links to the file they lead to, which need not exist yet.
std::error_code ResolveLinks(std::string& path) {
  for (int hops = 0;; ++hops) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? std::error_code{} : LastError();
    if (!S_ISLNK(info.st_mode)) return {};
    if (hops == kMaxLinkHops) return std::make_error_code(std::errc::too_many_symbolic_link_levels);
    std::error_code error;
    const fs::path target = fs::read_symlink(path, error);
    if (error) return error;
    path = (target.is_absolute() ? target : fs::path(path).parent_path() / target).string();
  }
}

// Makes a completed rename survive a power failure; the content is in place either way.
void SyncFolderOf(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A new, exclusively created file beside `target`; its name goes to `temporary`. A new file
// gets 0666 less the umask, as any file the program creates.
int CreateBeside(const std::string& target, std::string& temporary) {
  for (int attempt = 0; attempt < kMaxTemporaryNames; ++attempt) {
    temporary = target + ".saving" + (attempt == 0 ? std::string() : std::to_string(attempt));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::error_code ReplaceFileContent(const std::string& path, std::string_view bytes) {
  std::string target = path;
  if (const std::error_code error = ResolveLinks(target)) return error;

  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (!exists && errno != ENOENT) return LastError();
  // Renaming over a file needs only the folder's permission: the file's own is checked here.
  // The mode bits are checked as well because access() grants root everything.
  if (exists && ((existing.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0))
    return std::make_error_code(std::errc::permission_denied);

  std::string temporary;
  int fd = CreateBeside(target, temporary);
  if (fd < 0) return LastError();
  std::error_code error;
  if (!WriteAll(fd, bytes) || (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) ||
      ::fsync(fd) != 0)
    error = LastError();
  if (::close(fd) != 0 && !error) error = LastError();
  if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) error = LastError();
  if (error) {
    ::unlink(temporary.c_str());
    return error;
  }
  SyncFolderOf(target);
  return {};
}

}  // namespace platform
