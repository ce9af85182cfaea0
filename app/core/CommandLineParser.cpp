#include "app/core/CommandLineParser.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

constexpr char kSeparator = '/';

bool IsLetters(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isalpha(c) != 0; });
}

// The program's flags are "/" and letters: /A and /D, and the mistyped /a, /AD or a lone "/" that
// are refused as flags. An absolute path begins with "/" too, so every other argument (/x.cst,
// /data/a.cst, "/my radio.cst") is a file name, except /A or /D (either case) and a file name
// handed over as one argument ("/D a.cst"), which is refused as the flag the user meant.
bool IsFlag(const std::string& token) {
  if (token.empty() || token[0] != kSeparator) return false;
  const std::string_view word = std::string_view(token).substr(1, token.find_first_of(" \t") - 1);
  if (word.size() == token.size() - 1) return IsLetters(word);
  return word.size() == 1 && std::string_view("AaDd").find(word[0]) != std::string_view::npos;
}

// A flag the user meant as /D, valid or not: "/D", "/d", "/DA".
bool IsDownloadFlag(const std::string& token) {
  return IsFlag(token) && token.size() >= 2 && (token[1] == 'D' || token[1] == 'd');
}

}  // namespace

CCommandLineParser::CCommandLineParser(std::string currentDirectory)
    : m_strCurrentDirectory(std::move(currentDirectory)) {}

void CCommandLineParser::Clear() {
  m_bDownload = false;
  m_bAlign = false;
  m_strFileName.clear();
}

void CCommandLineParser::Parse(const std::vector<std::string>& arguments, const WarningSink& warn) {
  Clear();
  m_bDownloadRequested = std::any_of(arguments.begin(), arguments.end(), IsDownloadFlag);
  const std::string prefix = "Invalid command line:\n";
  bool flagSeen = false;
  for (const std::string& token : arguments) {
    if (token.empty()) continue;
    if (IsFlag(token)) {
      if (flagSeen) {
        warn(prefix + "Multiple flags are disallowed.");
        Clear();
        return;
      }
      if (!m_strFileName.empty()) {
        warn(prefix + "Flags must precede filename.");
        Clear();
        return;
      }
      if (token.size() != 2) {
        warn(prefix + "Invalid flag(s).");
        Clear();
        return;
      }
      if (token[1] == 'A') {
        m_bAlign = true;
      } else if (token[1] == 'D') {
        m_bDownload = true;
      } else {
        warn(prefix + "Invalid flag.");
        Clear();
        return;
      }
      flagSeen = true;
      continue;
    }
    if (!m_strFileName.empty()) {
      warn(prefix + "Multiple filenames are disallowed.");
      Clear();
      return;
    }
    if (!BuildFullPath(token, m_strFileName)) {
      warn(prefix + "Invalid filename parameter.");
      Clear();
      return;
    }
  }
  if (flagSeen && m_strFileName.empty()) {
    warn(prefix + "Flags must be accompanied by a filename.");
    Clear();
  }
}

bool CCommandLineParser::BuildFullPath(const std::string& name, std::string& fullPath) const {
  fullPath.clear();
  const size_t lastSeparator = name.rfind(kSeparator);
  const std::string directory =
      lastSeparator == std::string::npos ? std::string() : name.substr(0, lastSeparator + 1);
  const std::string file =
      lastSeparator == std::string::npos ? name : name.substr(lastSeparator + 1);
  if (file.empty()) return false;

  std::string fullDirectory;
  if (!directory.empty() && directory[0] == kSeparator) {
    fullDirectory = directory;
  } else {
    fullDirectory = m_strCurrentDirectory;
    if (!directory.empty()) {
      if (fullDirectory.empty() || fullDirectory.back() != kSeparator) fullDirectory += kSeparator;
      fullDirectory += directory;
    }
  }
  if (fullDirectory.empty() || fullDirectory.back() != kSeparator) fullDirectory += kSeparator;
  fullPath = fullDirectory + file;
  return true;
}
