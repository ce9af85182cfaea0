/*
 * Turns POSIX results into std::error_code values and does the two jobs that need a loop: writing
 * a whole buffer and following a chain of symbolic links. System failures carry errno in the
 * generic category; the two refusals that have no errno value here use a private category.
 */
#include "platform/PosixFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace platform {

namespace {

// The kernel's own limit on a chain of links.
constexpr int kMaxLinkHops = 40;

// The errors of this layer's own: a name that is neither a regular file nor a folder, and a
// symbolic link that leads to no file.
enum FileKindError { kNotRegularFile = 1, kDanglingLink };

class FileKindCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "file kind"; }
  std::string message(int value) const override {
    return value == kDanglingLink ? "Symbolic link to no file" : "Not a regular file";
  }
};

// Error codes compare their categories by address, so one static object has to serve them all.
const FileKindCategory& FileKind() {
  static const FileKindCategory category;
  return category;
}

}  // namespace

// Reads errno, so it must be called before anything else that may change it.
std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code NotRegularFileError() { return {kNotRegularFile, FileKind()}; }

std::error_code DanglingLinkError() { return {kDanglingLink, FileKind()}; }

std::error_code RefuseUnlessRegularFile(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return std::make_error_code(std::errc::is_a_directory);
  return NotRegularFileError();
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // After a partial write only the rest is sent: 4 of 10 bytes taken leaves 6.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::error_code ResolveLinks(std::string& path) {
  namespace fs = std::filesystem;
  for (int hops = 0;; ++hops) {
    struct stat info {};
    // A name with nothing there ends the walk as success, with path naming the file still to be
    // made.
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? std::error_code{} : LastError();
    if (!S_ISLNK(info.st_mode)) return {};
    // Forty links are followed; one more, or a loop of links, is an error.
    if (hops == kMaxLinkHops) return std::make_error_code(std::errc::too_many_symbolic_link_levels);
    std::error_code error;
    const fs::path target = fs::read_symlink(path, error);
    if (error) return error;
    // A relative target counts from the link's own folder: /a/b leading to ../c becomes /a/../c.
    path = (target.is_absolute() ? target : fs::path(path).parent_path() / target).string();
  }
}

}  // namespace platform
