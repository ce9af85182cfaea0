#pragma once
// Replacing a file's whole content so that it is, at every moment and after a power failure,
// either the old content or the new one: the bytes go into a new file beside it, which is
// flushed to disk and then renamed over it.
//
// The replacement respects the file it replaces:
// - a symbolic link stays a link: the file it leads to (through any chain of links) is replaced;
// - the file keeps its permission bits, and the new file is never wider than the old one, not
//   even before it is renamed: it is created with no more than the old file's bits (a file of
//   secrets is narrowed to its owner's instead, see FileAccess::OwnerOnly);
// - a file without write permission is not replaced, even where its folder is writable;
// - a name that holds something other than a regular file (a folder, a device, a pipe) is
//   refused and left as it is (RefuseUnlessRegularFile).

#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// Who may read the file that the replacement writes.
enum class FileAccess {
  // Anyone the umask lets: a new file gets the usual 0666 less the umask, and a file already
  // there keeps its own bits.
  Shared,
  // A file that holds key material or passwords: it is written 0600 whatever the umask and
  // whatever bits the file it replaces had.
  OwnerOnly,
};

// Sees the new file (by its name) once it exists and again just before it is renamed over the
// target.
using ReplacementWatcher = std::function<void(const std::string& newFile)>;

// Writes `bytes` as the content of the file at `path`. Returns an empty error code on success;
// on failure the file is as it was and nothing is left beside it, and the error is the system's
// reason (DescribeWriteFailure tells it to the user).
std::error_code ReplaceFileContent(const std::string& path, std::string_view bytes,
                                   FileAccess access = FileAccess::Shared,
                                   const ReplacementWatcher& watcher = {});

// Removes the file at `path`, as a replacement would: a symbolic link stays, and the file it
// leads to goes (a later replacement puts a new one there). A file that is not there is no
// failure.
std::error_code RemoveFileContent(const std::string& path);

}  // namespace platform
