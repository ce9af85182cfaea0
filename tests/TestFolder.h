#pragma once
// A folder of the test's own under the temporary folder, made afresh with mkdtemp and removed
// with everything in it at the end. Every test writes its files in one: a name of its own for
// each run, so that no other test process, and no other run on the machine (another user's, or
// one that left its folder behind), ever shares a file with it.

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

class TestFolder {
 public:
  // `prefix` begins the folder's name, for whoever looks into the temporary folder.
  explicit TestFolder(const std::string& prefix = "qv") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
      throw std::filesystem::filesystem_error("cannot make the test's folder", pattern,
                                              std::error_code(errno, std::generic_category()));
    m_path = pattern;
  }
  ~TestFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  // The path of `name` in the folder.
  std::string File(const std::string& name) const { return (m_path / name).string(); }
  // The folder's path ending in a separator, as an installation directory is given.
  std::string Folder() const { return (m_path / "").string(); }

 private:
  std::filesystem::path m_path;
};
