/*
 * Parses typed hexadecimal text into a request code with its data bytes, or into a text that says
 * why it was refused, and formats requests and replies as lines of two-digit bytes. The formats
 * fit together by column: a line from RequestLine splits back into the two texts ParseTypedRequest
 * takes, and LineToSave turns a reply line into such a line by putting a code in place of its
 * marker.
 */
#include "radio/codec/TerminalRequest.h"

#include <cstdio>

#include "radio/link/CommsRequest.h"

namespace terminal {

namespace {

// The -1 lets RequestCode refuse the text and DataByte end its number.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trimmed(const std::string& text) {
  std::size_t first = 0, last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// The prefix goes only when a digit follows: "0x1F" becomes "1F", but a bare "0x" stays whole, so
// RequestCode refuses it at the 'x' while DataByte reads its leading 0.
std::string WithoutHexPrefix(const std::string& text) {
  const bool prefixed = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
                        HexDigit(text[2]) >= 0;
  return prefixed ? text.substr(2) : text;
}

// A whole text of hexadecimal digits as a request code 1 to FF.
std::optional<std::uint8_t> RequestCode(const std::string& typed) {
  const std::string digits = WithoutHexPrefix(Trimmed(typed));
  if (digits.empty()) return std::nullopt;
  unsigned value = 0;
  for (char c : digits) {
    const int digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(digit);
    // Tested after each digit, so the value cannot overflow however long the text is; leading
    // zeros do no harm.
    if (value > 0xFF) return std::nullopt;
  }
  if (value == 0) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

// The low 8 bits of the hexadecimal number that begins `piece`; nothing when it does not
// begin with a hexadecimal digit.
std::optional<std::uint8_t> DataByte(const std::string& piece) {
  if (piece.empty() || HexDigit(piece[0]) < 0) return std::nullopt;
  unsigned value = 0;
  for (char c : WithoutHexPrefix(piece)) {
    const int digit = HexDigit(c);
    if (digit < 0) break;
    // Masking at each step keeps the low 8 bits without overflow: "123" goes 0x01, 0x12, 0x23.
    // Reading ends at the first other character, so "1G" gives 1.
    value = (value * 16 + static_cast<unsigned>(digit)) & 0xFF;
  }
  return static_cast<std::uint8_t>(value);
}

void AppendByte(std::string& line, std::uint8_t byte) {
  // Exactly two digits, the space and the terminating zero.
  char text[4];
  std::snprintf(text, sizeof text, "%02X ", byte);
  line += text;
}

ParsedRequest Refused(std::string why) { return {std::nullopt, std::move(why)}; }

}  // namespace

ParsedRequest ParseTypedRequest(const std::string& codeText, const std::string& dataText) {
  const std::string code = Trimmed(codeText);
  if (code.empty()) return Refused("Enter a request code in hexadecimal (01 to FF) - not sent.");
  const std::optional<std::uint8_t> requestCode = RequestCode(code);
  if (!requestCode) {
    return Refused(BadRequestCodeText(code) + " - not sent.");
  }

  TypedRequest request{*requestCode, {}};
  std::size_t pieces = 0;
  for (std::size_t at = 0; at < dataText.size();) {
    if (IsBlank(dataText[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < dataText.size() && !IsBlank(dataText[end])) ++end;
    const std::optional<std::uint8_t> byte = DataByte(dataText.substr(at, end - at));
    if (!byte) return Refused(kInvalidHexText);
    // Counted past the limit without keeping them, so the refusal says how many were typed.
    if (++pieces <= kMaxDataBytes) request.data.push_back(*byte);
    at = end;
  }
  if (pieces > kMaxDataBytes) {
    return Refused(std::to_string(pieces) + " data bytes: a request carries at most " +
                   std::to_string(kMaxDataBytes) + " - not sent.");
  }
  // Checked last, when the data is known to be valid: an empty list is refused only for the codes
  // IsBulkRequest names.
  if (request.data.empty() && radio::IsBulkRequest(request.code)) {
    char text[96];
    std::snprintf(text, sizeof text,
                  "Request %02X carries data: enter at least one data byte - not sent.",
                  request.code);
    return Refused(text);
  }
  return {std::move(request), {}};
}

// With a count of 0 `data` is not read, so LineToSave may pass null.
std::string RequestLine(std::uint8_t code, const std::uint8_t* data, std::size_t count) {
  std::string line;
  AppendByte(line, code);
  for (std::size_t i = 0; i < count; ++i) AppendByte(line, data[i]);
  return line;
}

std::string ReplyLine(const std::uint8_t* data, std::size_t count) {
  // As wide as a code byte and its space, so the data starts in the same column as in a request
  // line.
  std::string line = "xx ";
  for (std::size_t i = 0; i < count; ++i) AppendByte(line, data[i]);
  return line;
}

std::string ListedText(const std::string& line) { return line.substr(0, kListedCharacters); }

SavedLineParts SplitSavedLine(const std::string& line) {
  // "1F 02 03 " gives "1F" and "02 03 ". The length test matters because substr(3) throws on a
  // line shorter than three characters.
  return {line.substr(0, 2), line.size() > 3 ? line.substr(3) : std::string()};
}

std::string BadRequestCodeText(const std::string& code) {
  return "Request code \"" + code + "\" is not a hexadecimal number from 01 to FF";
}

bool IsReplyLine(const std::string& line) { return line.compare(0, 3, "xx ") == 0; }

// A request line is returned as it is, whatever code was entered. For a reply, "xx 01 02 " with
// code "1f" gives "1F 01 02 ", and an invalid code gives nothing.
std::optional<std::string> LineToSave(const std::string& listedLine,
                                      const std::string& enteredCode) {
  if (!IsReplyLine(listedLine)) return listedLine;
  const std::optional<std::uint8_t> code = RequestCode(enteredCode);
  if (!code) return std::nullopt;
  return RequestLine(*code, nullptr, 0) + listedLine.substr(3);
}

}  // namespace terminal
