#include "platform/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "platform/FileCreation.h"
#include "platform/PosixFile.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Names tried for the new file before giving up: x.saving, x.saving1, ...
constexpr int kMaxTemporaryNames = 100;

// Makes a completed rename survive a power failure; the content is in place either way.
void SyncFolderOf(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The mode bits the new file ends with; none when a new shared file keeps what the umask leaves
// of 0666. A file of secrets is its owner's alone, even where an earlier installation left the
// file it replaces readable by others.
std::optional<mode_t> FinalMode(const struct stat* existing, FileAccess access) {
  if (access == FileAccess::OwnerOnly) return kOwnerOnlyMode;
  if (existing) return existing->st_mode & 07777;
  return std::nullopt;
}

// A new, exclusively created file beside `target`; its name goes to `temporary`. It is created
// with no more bits than `mode` (the umask may take some), so that it is never readable by more
// users than the file it replaces.
int CreateBeside(const std::string& target, mode_t mode, std::string& temporary) {
  for (int attempt = 0; attempt < kMaxTemporaryNames; ++attempt) {
    temporary = target + ".saving" + (attempt == 0 ? std::string() : std::to_string(attempt));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

std::error_code ReplaceFileContent(const std::string& path, std::string_view bytes,
                                   FileAccess access, const ReplacementWatcher& watcher) {
  std::string target = path;
  if (const std::error_code error = ResolveLinks(target)) return error;

  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (!exists && errno != ENOENT) return LastError();
  // A folder or a device in the file's place stays: the rename would take its name.
  if (exists)
    if (const std::error_code refused = RefuseUnlessRegularFile(existing.st_mode)) return refused;
  // Renaming over a file needs only the folder's permission: the file's own is checked here.
  // The mode bits are checked as well because access() grants root everything. access() tells
  // a read-only file system (EROFS) from a refused permission; the reason is passed on as it is.
  if (exists && (existing.st_mode & 0222) == 0)
    return std::make_error_code(std::errc::permission_denied);
  if (exists && ::access(target.c_str(), W_OK) != 0) return LastError();

  const std::optional<mode_t> finalMode = FinalMode(exists ? &existing : nullptr, access);
  std::string temporary;
  const int fd = CreateBeside(target, finalMode ? *finalMode & 0777 : 0666, temporary);
  if (fd < 0) return LastError();
  if (watcher) watcher(temporary);
  std::error_code error;
  // Bits the umask took, and the special bits, which creation does not set, are set last.
  if (!WriteAll(fd, bytes) || (finalMode && ::fchmod(fd, *finalMode) != 0) || ::fsync(fd) != 0)
    error = LastError();
  if (::close(fd) != 0 && !error) error = LastError();
  if (!error && watcher) watcher(temporary);
  if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) error = LastError();
  if (error) {
    ::unlink(temporary.c_str());
    return error;
  }
  SyncFolderOf(target);
  return {};
}

std::error_code RemoveFileContent(const std::string& path) {
  std::string target = path;
  if (const std::error_code error = ResolveLinks(target)) return error;
  if (::unlink(target.c_str()) != 0 && errno != ENOENT) return LastError();
  return {};
}

}  // namespace platform
