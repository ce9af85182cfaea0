/*
 * Lists a directory's templates, sorted because directory order is unspecified.
 */
#include "app/core/TemplateFiles.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

std::vector<std::string> TemplateFileNames(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code error;
  // The error_code overloads don't throw; a failed step ends the walk, keeping the names found.
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error) && it->path().extension() == ".ctt") {
      names.push_back(it->path().filename().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}
