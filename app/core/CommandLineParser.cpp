#include "app/core/CommandLineParser.h"

#include <vector>

namespace {

constexpr char kSeparator = '/';

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits the command line. Only a first token may be quoted (and so hold blanks); later
// tokens end at the next blank or tab.
std::vector<std::string> Tokenise(std::string_view line) {
  std::vector<std::string> tokens;
  size_t pos = 0;
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
  if (pos < line.size() && line[pos] == '"') {
    size_t end = line.find('"', pos + 1);
    if (end == std::string_view::npos) end = line.size();
    tokens.emplace_back(line.substr(pos + 1, end - pos - 1));
    pos = end < line.size() ? end + 1 : end;
  }
  while (pos < line.size()) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    size_t start = pos;
    while (pos < line.size() && !IsBlank(line[pos])) ++pos;
    if (pos > start) tokens.emplace_back(line.substr(start, pos - start));
  }
  return tokens;
}

// A flag begins with "/". An absolute path on this system begins with "/" too, but holds a
// further separator; such a token is a file name.
bool IsFlag(const std::string& token) {
  return !token.empty() && token[0] == '/' && token.find(kSeparator, 1) == std::string::npos;
}

}  // namespace

CCommandLineParser::CCommandLineParser(std::string currentDirectory)
    : m_strCurrentDirectory(std::move(currentDirectory)) {}

void CCommandLineParser::Clear() {
  m_bDownload = false;
  m_bAlign = false;
  m_strFileName.clear();
}

void CCommandLineParser::Parse(std::string_view commandLine, const WarningSink& warn) {
  Clear();
  const std::string prefix = "Invalid command line:\n";
  bool flagSeen = false;
  for (const std::string& token : Tokenise(commandLine)) {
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

std::string CCommandLineParser::JoinArguments(const std::vector<std::string>& arguments) {
  std::string line;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) line += ' ';
    const bool quote = i == 0 && arguments[i].find_first_of(" \t") != std::string::npos;
    line += quote ? '"' + arguments[i] + '"' : arguments[i];
  }
  return line;
}
