#pragma once
// Replacing a file's whole content so that it is, at every moment and after a power failure,
// either the old content or the new one: the bytes go into a new file beside it, which is
// flushed to disk and then renamed over it.
//
// The replacement respects the file it replaces:
// - a symbolic link stays a link: the file it leads to (through any chain of links) is replaced;
// - the file keeps its permission bits (a new file gets the usual 0666 less the umask);
// - a file without write permission is not replaced, even where its folder is writable.

#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// Writes `bytes` as the content of the file at `path`. Returns an empty error code on success;
// on failure the file is as it was and nothing is left beside it.
std::error_code ReplaceFileContent(const std::string& path, std::string_view bytes);

}  // namespace platform
