#pragma once
// What a user may name where the program reads a file, and what stands there is no file: a named
// pipe (opening it for reading waits for a writer that never comes), a folder, a device (/dev/zero
// never ends), a symbolic link that leads to nothing, and a link to each of these. Every reader
// refuses each at once; a test that reaches its end has shown that none waited. Beside them, the
// files too short to be any file the program reads.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

struct NameOfNoFile {
  const char* what;
  // Makes what stands at `path` (a name in a test's own folder, with the extension the reader
  // takes) and gives the name the reader is handed.
  std::function<std::string(const std::string& path)> make;
};

namespace names_of_no_files {

inline std::string Pipe(const std::string& path) {
  if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo " + path);
  return path;
}

inline std::string Folder(const std::string& path) {
  std::filesystem::create_directory(path);
  std::ofstream(path + "/inside") << "not read";
  return path;
}

// A link at `path` to what `make` puts beside it.
inline std::string LinkTo(const std::string& path,
                          const std::function<std::string(const std::string&)>& make) {
  const std::string target = make(path + ".target");
  std::filesystem::create_symlink(target, path);
  return path;
}

constexpr const char* kDevice = "/dev/zero";

}  // namespace names_of_no_files

inline const std::vector<NameOfNoFile>& NamesOfNoFiles() {
  using namespace names_of_no_files;
  static const std::vector<NameOfNoFile> names = {
      {"a named pipe", Pipe},
      {"a folder", Folder},
      {"a device", [](const std::string&) { return std::string(kDevice); }},
      {"a link to nothing",
       [](const std::string& path) {
         std::filesystem::create_symlink(path + ".gone", path);
         return path;
       }},
      {"a link to a named pipe", [](const std::string& path) { return LinkTo(path, Pipe); }},
      {"a link to a folder", [](const std::string& path) { return LinkTo(path, Folder); }},
      {"a link to a device",
       [](const std::string& path) {
         std::filesystem::create_symlink(kDevice, path);
         return path;
       }},
  };
  return names;
}

// Hands `read` each name of no file, made under `prefix` (a folder's path ending in '/') with
// `extension`, the kind of name in the test's trace.
inline void ForEachNameOfNoFile(const std::string& prefix, const std::string& extension,
                                const std::function<void(const std::string& path)>& read) {
  int count = 0;
  for (const NameOfNoFile& name : NamesOfNoFiles()) {
    SCOPED_TRACE(name.what);
    read(name.make(prefix + "nofile" + std::to_string(++count) + extension));
  }
}

// Whether `message` refuses `path` as no file, saying what stands there.
inline bool SaysIsNoFile(const std::string& message, const std::string& path) {
  return message.rfind(path + " is ", 0) == 0 &&
         (message.find(", not a file") != std::string::npos ||
          message.find(", where there is no file") != std::string::npos);
}

// Regular files too short to be a customisation, a software image, a key delivery file or a
// configuration: none of 0, 1 and 2 bytes is one. Each is refused as what it is not.
inline const std::vector<std::string>& ShortFileContents() {
  static const std::vector<std::string> contents = {"", "A", "\xFF\xFE"};
  return contents;
}
