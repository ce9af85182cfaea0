#pragma once
// Sets a umask for the life of a test and puts the previous one back, so that a mode a file is
// created with shows whole: with umask 0 nothing hides a file created too wide.

#include <sys/stat.h>

class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask = 0) : m_saved(::umask(mask)) {}
  ~ScopedUmask() { ::umask(m_saved); }
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;

 private:
  mode_t m_saved;
};

// The permission bits of the file at `path` (0 when there is none).
inline unsigned ModeBitsOf(const char* path) {
  struct stat info {};
  if (::stat(path, &info) != 0) return 0;
  return info.st_mode & 07777;
}
