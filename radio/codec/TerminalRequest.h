#pragma once
// The debug terminal's text form of radio messages. A request is typed as a code and data
// bytes in hexadecimal; lines in the terminal's lists and in its file of saved messages hold
// each byte as two upper-case digits and a blank, starting with the request code, or "xx" for
// a reply, whose code is not known.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace terminal {

// The most data bytes one request carries (one segment of the link).
constexpr std::size_t kMaxDataBytes = 256;
// The characters of a line the terminal's lists show.
constexpr std::size_t kListedCharacters = 50;
// The warning for a data piece that does not begin with a hexadecimal digit.
constexpr char kInvalidHexText[] = "Invalid characters in hex";

struct TypedRequest {
  std::uint8_t code = 0;
  std::vector<std::uint8_t> data;
};

// A typed request, or why it is not sent.
struct ParsedRequest {
  std::optional<TypedRequest> request;
  std::string refusal;
};

// Reads the code edit's and the data edit's texts. The code is 1 to FF in hexadecimal (an
// optional 0x before it); the data is split at blanks and each piece read as a hexadecimal
// number up to its first other character, of which the low 8 bits are kept. A request the link
// would refuse is refused here, before anything is listed as sent.
ParsedRequest ParseTypedRequest(const std::string& codeText, const std::string& dataText);

// "%02X " of the code, then "%02X " of each data byte.
std::string RequestLine(std::uint8_t code, const std::uint8_t* data, std::size_t count);
// "xx ", then "%02X " of each data byte.
std::string ReplyLine(const std::uint8_t* data, std::size_t count);
// What a list shows of a line: its first 50 characters.
std::string ListedText(const std::string& line);

// A saved line as the two edits take it: the first two characters are the code, everything
// from the fourth character on the data. A shorter line gives what it has.
struct SavedLineParts {
  std::string code;
  std::string data;
};
SavedLineParts SplitSavedLine(const std::string& line);

// The line that saving a listed line keeps. A reply line ("xx ...") takes the request code the
// user enters (`enteredCode`, hexadecimal 1 to FF) in place of "xx"; other lines are kept as
// they are. Nothing when the entered code is not such a number.
std::optional<std::string> LineToSave(const std::string& listedLine,
                                      const std::string& enteredCode);
// Why a typed code is not a request code; the caller adds what was not done.
std::string BadRequestCodeText(const std::string& code);
bool IsReplyLine(const std::string& line);

}  // namespace terminal
