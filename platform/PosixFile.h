#pragma once
// Small helpers over POSIX file descriptors shared by the file writers of this layer.

#include <string>
#include <string_view>
#include <system_error>

#include <sys/types.h>

namespace platform {

// The error of the last failed system call.
std::error_code LastError();

// Writes all of `bytes` to `fd`, going on after an interrupted or partial write.
bool WriteAll(int fd, std::string_view bytes);

// Where a regular file must be (a file of keys, a save), something else is refused and left as
// it is: a folder gives std::errc::is_a_directory, a device, a pipe or a socket
// NotRegularFileError(). Empty for a regular file; `mode` is the st_mode of what is there,
// through any links.
std::error_code RefuseUnlessRegularFile(mode_t mode);
std::error_code NotRegularFileError();
// Where a file is to be read, a symbolic link that leads to no file is no file either.
std::error_code DanglingLinkError();

// Follows `path` through symbolic links to the file they lead to, which need not exist yet.
std::error_code ResolveLinks(std::string& path);

}  // namespace platform
