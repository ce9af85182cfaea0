#pragma once
// Small helpers over POSIX file descriptors shared by the file writers of this layer.

#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// The error of the last failed system call.
std::error_code LastError();

// Writes all of `bytes` to `fd`, going on after an interrupted or partial write.
bool WriteAll(int fd, std::string_view bytes);

// Follows `path` through symbolic links to the file they lead to, which need not exist yet.
std::error_code ResolveLinks(std::string& path);

}  // namespace platform
