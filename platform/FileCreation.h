#pragma once
// Making files that hold key material or password hashes: each one is readable and writable by
// its owner only (0600), whatever the umask, from the moment it exists, and so is one that takes
// another's place, whatever the mode of the one it replaces.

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

// As CreateFileOfMode with 0600. Returns a stream open for reading and writing, or null with
// errno set.
std::FILE* CreateOwnerOnlyStream(const std::string& path);

// Copies the file `from` into a new file `to` of 0600 (made as CreateFileOfMode makes it),
// flushed to disk.
std::error_code CopyFileOwnerOnly(const std::string& from, const std::string& to);

// Makes an empty file of exactly `mode` at `path`, or where a symbolic link there leads (through
// any chain of links) when it leads to no file yet; a regular file already there is left as it
// is. Anything else there (a folder, a device) is refused (RefuseUnlessRegularFile).
std::error_code CreateFileIfMissing(const std::string& path, mode_t mode = kOwnerOnlyMode);

// Takes the group's and others' permission bits from the file at `path` (through any links),
// when there is one: a file of secrets that an earlier installation left readable by others
// becomes its owner's. A name that is not a regular file (a folder, a device) is refused and its
// mode left as it is (RefuseUnlessRegularFile).
std::error_code RestrictToOwner(const std::string& path);

}  // namespace platform
