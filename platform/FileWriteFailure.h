#pragma once
// Why a file could not be written, told as the user needs it: which file, and what stands in
// the way (a read-only file, a folder this user may not write, a read-only file system, a full
// disk), in place of the system's bare "Permission denied".

#include <string>
#include <system_error>

namespace platform {

// One sentence that names `path` and the reason `error` (the failure of writing it, as
// ReplaceFileContent gives it). A refused permission is told apart by looking at the file: a
// file there that may not be written is read-only, else the folder may not be written. A missing
// folder is the one where a symbolic link at `path` leads.
std::string DescribeWriteFailure(const std::string& path, std::error_code error);

// What stands at `path` where a regular file must be, when `error` is RefuseUnlessRegularFile's
// refusal or DanglingLinkError(): "PATH is a folder, not a file", "PATH is a named pipe, not a
// file" (a device, a socket likewise; "PATH is not a regular file (a device, a pipe or a socket)"
// when it is gone), "PATH is a symbolic link to TARGET, where there is no file". Empty for any
// other error.
std::string DescribeNotRegularFile(const std::string& path, std::error_code error);

}  // namespace platform
