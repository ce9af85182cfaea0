/*
 * Builds start-up paths by string work alone, without looking at the disk.
 */
#include "app/core/StartupPaths.h"

#include <algorithm>
#include <cctype>

std::string IniFileNameFor(const std::string& programPath) {
  std::string name = programPath;
  if (name.size() >= 4) {
    std::string ending = name.substr(name.size() - 4);
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ending == ".exe") name.resize(name.size() - 4);
  }
  // A path of just ".exe" is empty by now and yields no name.
  if (name.empty()) return {};
  return name + ".ini";
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string RuleFilePathFor(const std::string& installationDir) {
  // Adds no separator: "/opt/p" would give "/opt/pTestRule.dat".
  return installationDir + "TestRule.dat";
}
