/*
 * Swaps a final ".exe" in any case for ".ini", so prog.EXE gives prog.ini.
 */
#include "app/core/IniPath.h"

#include <algorithm>
#include <cctype>

std::string IniPathForProgram(std::string_view programPath) {
  constexpr std::string_view kExe = ".exe";
  if (programPath.size() >= kExe.size()) {
    const auto tail = programPath.substr(programPath.size() - kExe.size());
    const bool isExe = std::equal(tail.begin(), tail.end(), kExe.begin(), [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) == b;
    });
    if (isExe) programPath.remove_suffix(kExe.size());
  }
  // A path of just ".exe" is empty by now and gives no settings file.
  if (programPath.empty()) return {};
  return std::string(programPath) + ".ini";
}
