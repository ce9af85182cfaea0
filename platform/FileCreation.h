#pragma once
// Making files that hold key material or password hashes: a new one is readable and writable
// by its owner only (0600), whatever the umask, from the moment it exists, and a file that takes
// another's place is never readable by more users than the one it replaces.

#include <cstdio>
#include <string>
#include <system_error>

#include <sys/types.h>

namespace platform {

// The permission bits of a new file that holds secrets.
constexpr mode_t kOwnerOnlyMode = 0600;

// Opens `path` empty for reading and writing, as a regular file of exactly `mode`. A regular file
// already there (a leftover of an earlier run, perhaps wider) is removed first, so that neither
// its mode nor anyone's open handle of it ever sees the new content; anything else there (a
// device) is opened as it is. Returns a descriptor, or -1 with errno set.
int CreateFileOfMode(const std::string& path, mode_t mode);

// As CreateFileOfMode, for a file that is to be renamed over `replaced` later: it gets the
// permission bits of `replaced`, or 0600 while there is no such file. Returns a stream open for
// reading and writing, or null with errno set.
std::FILE* CreateStreamInPlaceOf(const std::string& path, const std::string& replaced);

// Copies the file `from` into a new file `to` (made as CreateFileOfMode makes it) with `from`'s
// permission bits, flushed to disk.
std::error_code CopyFileWithItsMode(const std::string& from, const std::string& to);

// Makes an empty file of exactly `mode` at `path`; anything already there is left as it is.
std::error_code CreateFileIfMissing(const std::string& path, mode_t mode = kOwnerOnlyMode);

}  // namespace platform
