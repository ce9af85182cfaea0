/*
 * Turns the error code of a failed write into one sentence for the user. DescribeWriteFailure
 * first asks DescribeNotRegularFile whether something other than a file stands at the path; only
 * an empty answer lets it go on to the errno values. Some sentences depend on a new look at the
 * file system, so they tell what is there now, which may differ from what the failed write met.
 */
#include "platform/FileWriteFailure.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/PosixFile.h"

namespace platform {
namespace {

// A bare name such as "a.ini" has an empty parent path, so its folder is given as ".".
std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// A file there whose own permission refuses writing; root is refused by the mode bits alone.
bool IsReadOnlyFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  // errno is read only once access() has failed, so it is that call's own; another reason, such as
  // EROFS, does not make the file read-only here.
  return (info.st_mode & 0222) == 0 || (::access(path.c_str(), W_OK) != 0 && errno == EACCES);
}

// The folder that is not there for a new file at `path`: where a symbolic link leads, for a link.
std::string MissingFolder(const std::string& path) {
  std::string target = path;
  // When the links cannot be followed, or following them leaves the name unchanged, the path's own
  // folder is named.
  if (ResolveLinks(target) || target == path) return "The folder " + FolderOf(path);
  return path + " is a symbolic link to " + target + ", and the folder " + FolderOf(target);
}

}  // namespace

std::string DescribeNotRegularFile(const std::string& path, std::error_code error) {
  if (error == std::errc::is_a_directory) return path + " is a folder, not a file";
  if (error == DanglingLinkError()) {
    std::error_code unread;
    const std::string target = std::filesystem::read_symlink(path, unread).string();
    return path + " is a symbolic link to " + (unread ? "nothing" : target) +
           ", where there is no file";
  }
  if (error != NotRegularFileError()) return {};
  struct stat info {};
  // A name that is gone or has changed its kind since the failure falls through to the general
  // sentence.
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISFIFO(info.st_mode)) return path + " is a named pipe, not a file";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return path + " is a device, not a file";
    if (S_ISSOCK(info.st_mode)) return path + " is a socket, not a file";
  }
  return path + " is not a regular file (a device, a pipe or a socket)";
}

std::string DescribeWriteFailure(const std::string& path, std::error_code error) {
  if (const std::string notAFile = DescribeNotRegularFile(path, error); !notAFile.empty())
    return notAFile + ": it cannot be written.";
  const std::string folder = FolderOf(path);
  const std::string cannot = "the file " + path + " cannot be written.";
  const bool fromSystem =
      error.category() == std::generic_category() || error.category() == std::system_category();
  // Another category may use the same numbers with other meanings, so its codes become 0 and reach
  // the default, which gives their own message.
  switch (fromSystem ? error.value() : 0) {
    case EROFS:
      return "The folder " + folder + " is on a read-only file system: " + cannot;
    case EACCES:
    case EPERM:
      // A file that does not exist yet counts as not read-only, which leaves the folder as the
      // reason.
      if (IsReadOnlyFile(path)) return "The file " + path + " is read-only: it cannot be written.";
      return "The folder " + folder + " may not be written by this user: " + cannot;
    case ENOSPC:
      return "The disk that holds the folder " + folder + " is full: " + cannot;
    case EDQUOT:
      return "This user's disk quota is used up: " + cannot;
    case ENOENT:
      return MissingFolder(path) + " does not exist: " + cannot;
    case ENOTDIR:
      return "A part of the path " + path + " is not a folder: it cannot be written.";
    case ELOOP:
      return path + " is a symbolic link that leads round in a loop: it cannot be written.";
    case ENAMETOOLONG:
      return "The name " + path + " is too long: it cannot be written.";
    default:
      return "The file " + path + " cannot be written: " + error.message() + ".";
  }
}

}  // namespace platform
