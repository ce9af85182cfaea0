#pragma once
// messages.dat: the debug terminal's saved requests, one line each in the terminal's line
// form, ended by a line feed.
#include <cstddef>
#include <string>
#include <vector>

namespace terminal {

constexpr char kSavedMessagesFileName[] = "messages.dat";

// The file in `shortDir` ([Installation] ShortDir), or in the installation directory when that
// is empty (never in the file-system root).
std::string SavedMessagesPath(const std::string& shortDir, const std::string& installationDir);

struct SavedMessages {
  std::vector<std::string> lines;
  // Numbers (from 1) of the lines left out because they hold no request the terminal can send.
  std::vector<std::size_t> skippedLines;
};

// Reads the file. A file that cannot be opened gives no lines; Windows line ends and blank
// lines are accepted.
SavedMessages LoadSavedMessages(const std::string& path);
// Tells the user which lines were left out; empty when none were.
std::string SkippedLinesText(const SavedMessages& messages, const std::string& path);
// Appends the line and a line feed (after one that ends an unfinished last line). False when
// the line holds a line break, or the file cannot be read or written, or the name holds no file
// (a named pipe, a device): the file is the old one or the new one, never half written.
bool AppendSavedMessage(const std::string& path, const std::string& line);

}  // namespace terminal
