#include "radio/codec/SavedMessages.h"

#include <fstream>

#include "radio/codec/TerminalRequest.h"

namespace terminal {

namespace {

bool CanBeSent(const std::string& line) {
  const SavedLineParts parts = SplitSavedLine(line);
  return ParseTypedRequest(parts.code, parts.data).request.has_value();
}

bool EndsUnfinished(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file || file.tellg() <= 0) return false;
  file.seekg(-1, std::ios::end);
  char last = '\n';
  file.get(last);
  return last != '\n';
}

}  // namespace

std::string SavedMessagesPath(const std::string& shortDir, const std::string& installationDir) {
  std::string dir = shortDir.empty() ? installationDir : shortDir;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir + kSavedMessagesFileName;
}

SavedMessages LoadSavedMessages(const std::string& path) {
  SavedMessages messages;
  std::ifstream file(path, std::ios::binary);
  std::string line;
  for (std::size_t number = 1; std::getline(file, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    if (CanBeSent(line)) {
      messages.lines.push_back(line);
    } else {
      messages.skippedLines.push_back(number);
    }
  }
  return messages;
}

std::string SkippedLinesText(const SavedMessages& messages, const std::string& path) {
  if (messages.skippedLines.empty()) return {};
  constexpr std::size_t kNamed = 10;
  std::string numbers;
  for (std::size_t i = 0; i < messages.skippedLines.size() && i < kNamed; ++i)
    numbers += (i == 0 ? "" : ", ") + std::to_string(messages.skippedLines[i]);
  if (messages.skippedLines.size() > kNamed) numbers += ", ...";
  const bool one = messages.skippedLines.size() == 1;
  return std::string(one ? "Line " : "Lines ") + numbers + " of " + path +
         (one ? " holds" : " hold") + " no request that can be sent and " + (one ? "was" : "were") +
         " left out.";
}

bool AppendSavedMessage(const std::string& path, const std::string& line) {
  if (line.find_first_of("\r\n") != std::string::npos) return false;
  const bool separate = EndsUnfinished(path);
  std::ofstream file(path, std::ios::binary | std::ios::app);
  if (!file) return false;
  if (separate) file << '\n';
  file << line << '\n';
  file.close();
  return !file.fail();
}

}  // namespace terminal
