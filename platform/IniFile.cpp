#include "platform/IniFile.h"

#include <cstdint>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/FileReading.h"
#include "platform/FileReplacement.h"

namespace platform {
namespace {

// One line of the file with the line break that ended it ("" for a last line without one), so
// that lines a write does not touch are written back byte for byte.
struct Line {
  std::string text;
  std::string ending;
};

struct Document {
  std::vector<Line> lines;
  std::string newline = "\n";  // the file's own style, used for lines a write adds
};

constexpr std::string_view kBlanks = " \t\r\f\v";

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// A settings file is a few kilobytes; anything far larger is not one.
constexpr std::uintmax_t kMaxIniFileBytes = 16u * 1024u * 1024u;

// The file's lines; none for a file that is not there yet (a link may lead to where it will be).
// Nothing for a name that holds no file (a named pipe is never waited on) or a file that cannot
// be read: a write over it would lose every other line.
std::optional<Document> ReadDocument(const std::string& path) {
  Document doc;
  std::string content;
  if (const std::error_code error = ReadFileContent(path, content, kMaxIniFileBytes)) {
    if (IsNoFileYet(error)) return doc;
    return std::nullopt;
  }
  size_t start = 0;
  bool styleKnown = false;
  while (start < content.size()) {
    const size_t nl = content.find('\n', start);
    if (nl == std::string::npos) {
      doc.lines.push_back({content.substr(start), ""});
      break;
    }
    const bool crlf = nl > start && content[nl - 1] == '\r';
    const size_t textEnd = crlf ? nl - 1 : nl;
    doc.lines.push_back({content.substr(start, textEnd - start), crlf ? "\r\n" : "\n"});
    if (!styleKnown) {
      doc.newline = doc.lines.back().ending;
      styleKnown = true;
    }
    start = nl + 1;
  }
  return doc;
}

// The section name of a "[name]" line; text after the closing bracket is ignored.
std::optional<std::string_view> SectionHeader(std::string_view line) {
  const auto trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
  auto name = trimmed.substr(1);
  if (const auto close = name.find(']'); close != std::string_view::npos)
    name = name.substr(0, close);
  return Trim(name);
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyLine> ParseKeyLine(std::string_view line) {
  const auto trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
  const auto eq = trimmed.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return KeyLine{Trim(trimmed.substr(0, eq)), Trim(trimmed.substr(eq + 1))};
}

// Where a section and a key lie in the document: the line of the section header, the line one
// past the section's last non-blank line, and the key's line when the key is present.
struct Location {
  std::optional<size_t> section;
  size_t sectionEnd = 0;
  std::optional<size_t> key;
};

Location Find(const Document& doc, std::string_view section, std::string_view key) {
  Location where;
  for (size_t i = 0; i < doc.lines.size(); ++i) {
    const auto& text = doc.lines[i].text;
    if (const auto header = SectionHeader(text)) {
      if (where.section) break;  // the first section of the name is the one used
      if (SameName(*header, section)) {
        where.section = i;
        where.sectionEnd = i + 1;
      }
      continue;
    }
    if (!where.section) continue;
    if (!Trim(text).empty()) where.sectionEnd = i + 1;
    if (!where.key) {
      if (const auto entry = ParseKeyLine(text); entry && SameName(entry->key, key)) where.key = i;
    }
  }
  return where;
}

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Leading decimal digits after an optional sign, wrapping at 32 bits as the Windows reader
// does rather than overflowing.
int LeadingInteger(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  uint32_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10u + static_cast<uint32_t>(text[i] - '0');
  }
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

bool ReplaceFile(const std::string& path, const Document& doc) {
  std::string content;
  for (const auto& line : doc.lines) content += line.text + line.ending;
  return !ReplaceFileContent(path, content);
}

}  // namespace

IniFile::IniFile(std::string path) : m_path(std::move(path)) {}

std::string IniFile::GetString(std::string_view section, std::string_view key,
                               std::string_view defaultValue) const {
  const std::optional<Document> doc = ReadDocument(m_path);
  if (!doc) return std::string(defaultValue);
  const Location where = Find(*doc, section, key);
  if (!where.key) return std::string(defaultValue);
  const auto value = Unquote(ParseKeyLine(doc->lines[*where.key].text)->value);
  return std::string(value);
}

int IniFile::GetInt(std::string_view section, std::string_view key, int defaultValue) const {
  const std::string value = GetString(section, key, "");
  if (value.empty()) return defaultValue;
  return LeadingInteger(value);
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  const auto cleanSection = Trim(section);
  const auto cleanKey = Trim(key);
  if (cleanSection.empty() || cleanKey.empty() || HasLineBreak(section) || HasLineBreak(key) ||
      HasLineBreak(value) || cleanSection.find(']') != std::string_view::npos ||
      cleanKey.find('=') != std::string_view::npos || cleanKey.front() == ';' ||
      cleanKey.front() == '[') {
    return false;
  }
  std::optional<Document> read = ReadDocument(m_path);
  if (!read) return false;
  Document& doc = *read;
  const std::string entry = std::string(cleanKey) + "=" + std::string(value);
  const Location where = Find(doc, cleanSection, cleanKey);
  if (where.key) {
    doc.lines[*where.key].text = entry;
  } else {
    std::vector<Line> added;
    size_t at = where.section ? where.sectionEnd : doc.lines.size();
    if (!where.section) {
      if (!doc.lines.empty()) added.push_back({"", doc.newline});
      added.push_back({std::string("[").append(cleanSection).append("]"), doc.newline});
    }
    added.push_back({entry, doc.newline});
    // A last line without a line break gets one before anything follows it.
    if (at > 0 && doc.lines[at - 1].ending.empty()) doc.lines[at - 1].ending = doc.newline;
    if (at == doc.lines.size() && !doc.lines.empty() && Trim(doc.lines.back().text).empty() &&
        !where.section) {
      added.erase(added.begin());  // the file already ends in a blank line
    }
    doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(at), added.begin(),
                     added.end());
  }
  return ReplaceFile(m_path, doc);
}

}  // namespace platform
