#include "radio/codec/SavedMessages.h"

#include "platform/FileReading.h"
#include "platform/FileReplacement.h"
#include "radio/codec/TerminalRequest.h"

namespace terminal {

namespace {

bool CanBeSent(const std::string& line) {
  const SavedLineParts parts = SplitSavedLine(line);
  return ParseTypedRequest(parts.code, parts.data).request.has_value();
}

// The saved messages are a few kilobytes; anything far larger is not that file.
constexpr std::uintmax_t kMaxSavedMessagesBytes = 16u * 1024u * 1024u;

}  // namespace

std::string SavedMessagesPath(const std::string& shortDir, const std::string& installationDir) {
  std::string dir = shortDir.empty() ? installationDir : shortDir;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir + kSavedMessagesFileName;
}

SavedMessages LoadSavedMessages(const std::string& path) {
  SavedMessages messages;
  platform::FileInStream file(path);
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

// The file is read and written whole through the openers of files, so that a name that holds
// no file (a named pipe, a device) is refused at once and the file is never left half written.
bool AppendSavedMessage(const std::string& path, const std::string& line) {
  if (line.find_first_of("\r\n") != std::string::npos) return false;
  std::string content;
  if (const std::error_code error =
          platform::ReadFileContent(path, content, kMaxSavedMessagesBytes);
      error && !platform::IsNoFileYet(error))
    return false;
  if (!content.empty() && content.back() != '\n') content += '\n';
  return !platform::ReplaceFileContent(path, content + line + '\n');
}

}  // namespace terminal
