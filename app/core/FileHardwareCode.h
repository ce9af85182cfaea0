#pragma once
// The hardware code a customisation file was saved with, read from its first bytes without
// loading it, so that File Open can check the radio type and band before anything changes.

#include <istream>
#include <optional>
#include <string>

// The code of the file at `path` in the format that a user of `accessLevel` reads it in
// (CustomisationFileFormToRead): the sixth line of a text file (after its key word), else
// the string after the binary header. Empty when the file cannot be read. Throws CNotAFileError,
// before anything is read, when the name holds no file (a folder, a named pipe, a device, a link
// to nothing); CRulesError when a binary file ends inside its header, a line is longer than the
// line reader takes, or CustomisationFileFormToRead refuses the file.
std::string ReadFileHardwareCode(const std::string& path, int accessLevel);

// One line of 16-bit little-endian characters ending in CR LF; the line is the low bytes of
// its characters. nullopt at the end of the data. A line longer than kMaxUnicodeLine
// characters throws CRulesError: no customisation file holds one, so the file is corrupt.
constexpr std::size_t kMaxUnicodeLine = 1020;
std::optional<std::string> ReadUnicodeLine(std::istream& in);
