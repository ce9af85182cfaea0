#pragma once
// Access to one INI profile file with the rules Windows private-profile functions follow, which
// the program's settings file relies on:
// - section and key names compare without regard to ASCII case; the first section and the
//   first key of a name win; lines starting with ';' are comments;
// - names and values are trimmed of blanks; one pair of matching quotes around a value is
//   dropped;
// - an integer is the value's leading decimal digits (an optional sign first), 0 when it has
//   none; a missing key or an empty value gives the caller's default;
// - a write replaces the one line of its key, or adds the key at the end of its section, or adds
//   the section at the end of the file; every other line, comments included, stays as it was.
// Every call reads the file afresh, so edits made by others between calls are seen. A name that
// holds no file (a named pipe, a folder) or a file that cannot be read reads as no entries, and
// is never written over.
// Texts are the program's 8-bit bytes and pass through unchanged.

#include <string>
#include <string_view>

namespace platform {

class IniFile {
 public:
  explicit IniFile(std::string path);

  const std::string& Path() const { return m_path; }

  std::string GetString(std::string_view section, std::string_view key,
                        std::string_view defaultValue) const;
  int GetInt(std::string_view section, std::string_view key, int defaultValue) const;

  // Replaces the file whole (ReplaceFileContent), so the file is either the old one or the new
  // one, never half written. Returns false, with the file unchanged, when the file cannot be
  // read or written (a read-only file included) or when a name or value holds a line break (or a
  // section name a ']', a key an '='), which would change lines other than the key's own.
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);

 private:
  std::string m_path;
};

}  // namespace platform
