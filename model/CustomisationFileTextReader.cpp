#include "model/CustomisationFileText.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/BinaryArchive.h"
#include "model/CustomisationFileFormat.h"
#include "model/CustomisationLoad.h"
#include "model/CustomisationStore.h"
#include "model/CustomisationTextFormat.h"
#include "model/ExtraTypeImages.h"
#include "model/ModelHost.h"
#include "model/TabIndex.h"
#include "platform/DecimalText.h"

using text_format::Format;
using text_format::Units;

namespace {

constexpr char kEndOfFileLine[] = "#### EOF ####";
constexpr char kFirstHeaderKey[] = "Programmer_ID";

// A file whose first line is not text of the encoding its name gives: an 8-bit file named
// .csu has no 16-bit line end at all, a 16-bit file named .csa holds zero bytes.
constexpr char kNotSixteenBitText[] =
    "The file is not a 16-bit (UTF-16) text file: its first line has no 16-bit line end.";
constexpr char kLooksEightBit[] = " It holds 8-bit text, as a .csa file does.";
constexpr char kNotEightBitText[] =
    "The file is not an 8-bit text file: its first line holds zero bytes, as 16-bit (UTF-16) "
    "text does (a .csu file).";

// A unit above 0xFF in the text the grammar reads: a letter of its own, never the character of
// its low byte (U+0420 is no blank, U+0142 no 'B'), which the grammar would take for another.
constexpr char kBeyondLatin1 = '?';

// One line of a text file: its units, and as the text the grammar reads each unit up to 0xFF
// as its byte and any other as kBeyondLatin1.
struct TextLine {
  ::Units units;
  std::string text;
};

class TextReader {
 public:
  TextReader(CArchive& ar, TextEncoding encoding) : m_ar(ar), m_encoding(encoding) {}

  // The next line; false at the end of the data (and, in 16-bit files, at a line that says so).
  bool Next(TextLine& line) {
    line.units.clear();
    line.text.clear();
    const bool read = m_encoding == TextEncoding::Ansi ? NextAnsi(line) : NextUtf16(line);
    if (read) ++lineNumber;
    return read && line.text != kEndOfFileLine;
  }

  int lineNumber = 0;

 private:
  bool NextAnsi(TextLine& line) {
    std::uint8_t byte = 0;
    if (!m_ar.ReadByte(byte)) return false;
    while (byte != '\n') {
      if (byte == '\r') {
        m_ar.ReadByte(byte);
        break;
      }
      line.units.push_back(byte);
      line.text.push_back(static_cast<char>(byte));
      if (!m_ar.ReadByte(byte)) break;
    }
    if (lineNumber == 0 && line.text.find('\0') != std::string::npos)
      RefuseFirstLine(line, kNotEightBitText);
    return true;
  }

  bool NextUtf16(TextLine& line) {
    if (m_ar.Remaining() < 2) return false;
    for (;;) {
      const bool ends = m_ar.Remaining() < 2;
      if ((ends || line.units.size() == kMaxUnicodeLineUnits) && lineNumber == 0)
        RefuseFirstLine(line, std::string(kNotSixteenBitText) +
                                  (HasZeroByte(line.units) ? "" : kLooksEightBit));
      if (ends) {
        // The data ends without a line end: the file's end.
        line.units.clear();
        line.text = kEndOfFileLine;
        return true;
      }
      std::uint16_t unit = 0;
      m_ar >> unit;
      if (unit == u'\r') {
        if (m_ar.Remaining() >= 2) m_ar >> unit;
        return true;
      }
      if (line.units.size() == kMaxUnicodeLineUnits) {
        ++lineNumber;  // counted, so that the error names the line refused
        throw CRulesError(Format("Line longer than %zu characters", kMaxUnicodeLineUnits), 0);
      }
      line.units.push_back(unit);
      line.text.push_back(unit <= 0xFF ? static_cast<char>(unit) : kBeyondLatin1);
    }
  }

  static bool HasZeroByte(const ::Units& units) {
    return std::any_of(units.begin(), units.end(),
                       [](char16_t unit) { return (unit & 0xFF) == 0 || (unit >> 8) == 0; });
  }

  // The first line is not text of the file's encoding: what was read of it means nothing, so
  // the message shows none of it.
  [[noreturn]] void RefuseFirstLine(TextLine& line, const std::string& reason) {
    line = TextLine{};
    lineNumber = 1;
    throw CRulesError(reason, 0);
  }

  CArchive& m_ar;
  TextEncoding m_encoding;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string StripBoth(std::string text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The rest of a header line after its keyword, which must be `key`.
std::string HeaderLineRest(const std::string& line, const std::string& key) {
  std::size_t position = 0;
  while (position < line.size() && IsBlank(line[position])) ++position;
  std::size_t end = position;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  if (line.compare(position, end - position, key) != 0 || end - position != key.size())
    throw CRulesError(Format("Expected \"%s\"....", key.c_str()), 0);
  return line.substr(end);
}

// A header line's value: the rest of the line up to a '#', which starts a comment.
std::string ReadHeaderText(const std::string& line, const std::string& key) {
  const std::string rest = HeaderLineRest(line, key);
  return StripBoth(rest.substr(0, rest.find('#')));
}

std::uint32_t ReadHeaderNumber(const std::string& line, const std::string& key, std::uint32_t max) {
  const std::string text = ReadHeaderText(line, key);
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
    throw CRulesError("Bad Number", 0);
  std::uint64_t value = 0;
  for (char c : text) {
    value = value * 10 + static_cast<unsigned>(c - '0');
    if (value > max) throw CRulesError("Bad Number", 0);
  }
  return static_cast<std::uint32_t>(value);
}

// The cursor of the parameter grammar over one line.
class LineCursor {
 public:
  explicit LineCursor(const TextLine& line) : m_line(&line) {}

  void Reset(const TextLine& line) {
    m_line = &line;
    m_position = 0;
  }
  const std::string& Text() const { return m_line->text; }
  std::size_t Position() const { return m_position; }
  bool AtEnd() const { return m_position >= Text().size(); }
  char Peek() const { return AtEnd() ? '\0' : Text()[m_position]; }
  void Skip(std::size_t count = 1) { m_position = std::min(Text().size(), m_position + count); }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(Peek())) ++m_position;
  }
  std::string TakeWhile(std::string_view allowed) {
    const std::size_t start = m_position;
    while (!AtEnd() && allowed.find(Peek()) != std::string_view::npos) ++m_position;
    return Text().substr(start, m_position - start);
  }
  // The run up to a blank, a tab or '#'.
  std::string Token() {
    SkipBlanks();
    const std::size_t start = m_position;
    while (!AtEnd() && !IsBlank(Peek()) && Peek() != '#') ++m_position;
    return Text().substr(start, m_position - start);
  }
  char16_t UnitAt(std::size_t position) const { return m_line->units[position]; }
  std::size_t Size() const { return m_line->units.size(); }

 private:
  const TextLine* m_line;
  std::size_t m_position = 0;
};

std::string ReadToken(LineCursor& cursor) {
  std::string token = cursor.Token();
  if (token.empty()) throw CRulesError("Expected data (or more data)", 0);
  return token;
}

// A number as the text format writes it: decimal digits, or 0x and hexadecimal digits; at most
// `max`.
std::uint32_t ReadNumber(LineCursor& cursor, std::uint32_t max) {
  cursor.SkipBlanks();
  const std::string& text = cursor.Text();
  const bool hexadecimal = text.compare(cursor.Position(), 2, "0x") == 0 ||
                           text.compare(cursor.Position(), 2, "0X") == 0;
  if (hexadecimal) cursor.Skip(2);
  const std::string token = ReadToken(cursor);
  const std::string_view digits = hexadecimal ? "0123456789ABCDEFabcdef" : "0123456789";
  if (token.find_first_not_of(digits) != std::string::npos)
    throw CRulesError(hexadecimal
                          ? Format("\"%s\" Unexpected, value should be ahex number", token.c_str())
                          : Format("\"%s\" Unexpected, value should be numeric", token.c_str()),
                      0);
  std::uint64_t value = 0;
  for (char c : token) {
    value = value * (hexadecimal ? 16 : 10) +
            static_cast<unsigned>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    if (value > max)
      throw CRulesError(
          Format("\"%s%s\" Out of range, the largest value is %lu", hexadecimal ? "0x" : "",
                 token.c_str(), static_cast<unsigned long>(max)),
          0);
  }
  return static_cast<std::uint32_t>(value);
}

constexpr std::string_view kEscapeFrom = "\"'?\\abfnrtv";
constexpr std::string_view kEscapeTo = "\"'?\\\a\b\f\n\r\t\v";

// A quoted STRING value from the line's units. The units of an 8-bit file are its bytes; those
// of a 16-bit file are letters.
::Units ReadQuotedString(LineCursor& cursor) {
  cursor.SkipBlanks();
  if (cursor.Peek() != '"') throw CRulesError("Expected \" at start of string", 0);
  std::size_t position = cursor.Position() + 1;
  ::Units units;
  for (;;) {
    if (position >= cursor.Size()) throw CRulesError("Expected \" at end of string", 0);
    const char16_t unit = cursor.UnitAt(position++);
    if (unit == u'"') break;
    if (unit == u'\\') {
      if (position >= cursor.Size()) throw CRulesError("Expected \" at end of string", 0);
      const char16_t escaped = cursor.UnitAt(position++);
      const std::size_t which =
          escaped > 0xFF ? std::string_view::npos : kEscapeFrom.find(static_cast<char>(escaped));
      if (which == std::string_view::npos) throw CRulesError("Bad Escape Sequence", 0);
      units.push_back(static_cast<unsigned char>(kEscapeTo[which]));
      continue;
    }
    units.push_back(unit);
  }
  cursor.Skip(position - cursor.Position());
  return units;
}

CParamIndex ReadIndex(LineCursor& cursor) {
  if (cursor.Peek() != '[') throw CRulesError("Expected \"[....\"", 0);
  int numbers[3] = {CParamIndex::kAbsent, CParamIndex::kAbsent, CParamIndex::kAbsent};
  for (int i = 0;; ++i) {
    cursor.Skip();  // the '[' or '.'
    const std::string digits = cursor.TakeWhile("0123456789");
    if (digits.empty()) throw CRulesError("Expected \"[<index>....\"", 0);
    // Larger than any parameter number or sub-index: refused by the index check.
    numbers[i] = digits.size() > 6 ? 999999 : std::stoi(digits);
    if (cursor.Peek() == ']') break;
    if (cursor.Peek() != '.' || i == 2) throw CRulesError("Expected \"[<index>]\"", 0);
  }
  cursor.Skip();
  return CParamIndex(numbers[0], numbers[1], numbers[2]);
}

// The value of a parameter line of `textType`, read into `load` for `index`.
void ReadValue(CustomisationLoad& load, TextReader& reader, TextEncoding encoding, TextLine& line,
               LineCursor& cursor, std::string& context, const text_format::TextType& textType,
               const CParamIndex& index, int loadType) {
  const std::uint32_t max = textType.fieldMax;
  const auto stage = [&](ElementValue value) {
    load.Stage({index, std::move(value), std::nullopt}, loadType);
  };
  switch (textType.type) {
    case TYPE_STRING: {
      ::Units units = ReadQuotedString(cursor);
      // A 16-bit file's letters are read in the file's character set once the whole file is in
      // (Commit); an 8-bit file holds the text's bytes.
      if (encoding == TextEncoding::Utf16) {
        load.Stage({index, std::string(), std::move(units)}, loadType);
        return;
      }
      std::string bytes;
      for (char16_t unit : units) bytes.push_back(static_cast<char>(unit));
      stage(std::move(bytes));
      return;
    }
    case TYPE_NUMERIC:
      stage(ReadToken(cursor));
      return;
    case TYPE_BIT: {
      const std::string token = ReadToken(cursor);
      if (token != "TRUE" && token != "FALSE") throw CRulesError("Expected TRUE or FALSE", 0);
      stage(static_cast<std::int32_t>(token == "TRUE"));
      return;
    }
    case TYPE_BINARY: {
      const std::string token = ReadToken(cursor);
      text_format::CheckBinaryText(token, load.Store().GetBase(index));
      stage(token);
      return;
    }
    case TYPE_BYTE:
    case TYPE_WORD:
    case TYPE_SWORD:
    case TYPE_TETRACHAN:
    case TYPE_FREQUENCY:
    case TYPE_SSI:
      stage(IntegerElementValue(textType.type, ReadNumber(cursor, max)));
      return;
    case TYPE_PACKDATE: {
      typePACKDATE date;
      date.week = static_cast<std::uint8_t>(ReadNumber(cursor, 0xFF));
      date.year = static_cast<std::uint8_t>(ReadNumber(cursor, 0xFF));
      stage(date);
      return;
    }
    case TYPE_12NC: {
      type12NC code;
      code.first = static_cast<std::uint16_t>(ReadNumber(cursor, 0xFFFF));
      code.second = static_cast<std::uint16_t>(ReadNumber(cursor, 0xFFFF));
      code.third = ReadNumber(cursor, 0xFFFFFFFF);
      stage(code);
      return;
    }
    case TYPE_TSI: {
      const std::uint32_t mcc = ReadNumber(cursor, 0xFFFF), mnc = ReadNumber(cursor, 0xFFFF);
      const std::uint32_t ssi = ReadNumber(cursor, 0xFFFFFFFF);
      stage(typeTSI(Format("%04u %05u %08lu", mcc, mnc, static_cast<unsigned long>(ssi))));
      return;
    }
    case TYPE_EXTRA: {
      std::string bytes;
      for (;;) {
        cursor.SkipBlanks();
        const std::string run = cursor.TakeWhile("xX0123456789ABCDEFabcdef");
        const TextLine runLine{text_format::Widen(run), run};
        LineCursor runCursor(runLine);
        if (bytes.size() == kMaxTextExtraBytes) throw CRulesError("Extra data length too long", 0);
        bytes.push_back(static_cast<char>(ReadNumber(runCursor, max)));
        cursor.SkipBlanks();
        if (cursor.Peek() != ',') break;
        cursor.Skip();
        cursor.SkipBlanks();
        if (!cursor.AtEnd() && cursor.Peek() != '#') continue;
        if (!reader.Next(line)) throw CRulesError("Unexpected end of file", 0);
        cursor.Reset(line);
        cursor.SkipBlanks();
        context = line.text.substr(cursor.Position());
      }
      StageParameterImage(load, index, loadType,
                          reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
      return;
    }
  }
}

// One parameter line into `load`; false at the end of the file.
bool LoadParameterText(CustomisationLoad& load, TextReader& reader, TextEncoding encoding,
                       int& number) {
  TextLine line;
  LineCursor cursor(line);
  std::string context;
  for (;;) {
    if (!reader.Next(line)) return false;
    cursor.Reset(line);
    cursor.SkipBlanks();
    context = line.text.substr(cursor.Position());
    if (!cursor.AtEnd() && cursor.Peek() != '#') break;
  }
  try {
    const CParamIndex index = ReadIndex(cursor);
    number = index.GetIndex();
    if (number == 901) return true;
    cursor.SkipBlanks();
    if (cursor.Peek() == '=') cursor.Skip();
    const text_format::TextType* textType = text_format::TextTypeOf(cursor.Token());
    if (!textType) throw CRulesError("Expected \"[<index>] <data_type>....\"", 0);
    const int loadType = load.PrepareParameterLoad(textType->type, index);
    ReadValue(load, reader, encoding, line, cursor, context, *textType, index, loadType);
    return true;
  } catch (const CRulesError& error) {
    throw CRulesError(context.substr(0, context.find('#')) + "\r\n\r\n" + error.GetMessage(), 0);
  }
}

void ReadHeader(CustomisationLoad& load, TextReader& reader, TextLine& line,
                TextEncoding encoding) {
  // A line the file does not have (its data ended, or ended in the middle of this line) is
  // empty, and still the line that the error names.
  const auto next = [&] {
    const int lineNumber = reader.lineNumber + 1;
    if (!reader.Next(line)) {
      line = TextLine{};
      reader.lineNumber = lineNumber;
    }
    return line.text;
  };
  CustomisationFileHeader& header = load.header;
  header.programmerIdentity =
      static_cast<std::uint16_t>(ReadHeaderNumber(next(), kFirstHeaderKey, 0xFFFF));
  header.programmerVersion = ReadHeaderNumber(next(), "Programmer_Version", 0xFFFFFFFF);
  header.fileIdentity = static_cast<std::uint8_t>(ReadHeaderNumber(next(), "File_ID", 0xFF));

  std::string date = ReadHeaderText(next(), "Date");
  if (date.size() < 10 || date[2] != '/' || date[5] != '/') throw CRulesError("Bad Date Format", 0);
  const auto prefix = [](const std::string& text) {
    return platform::ReadDecimalLong32(text).value;
  };
  const int day = prefix(date), month = prefix(date.substr(3)), year = prefix(date.substr(6));
  if (day < 1 || day > 31 || month < 1 || month > 12 || year < 2000 || year > 9999)
    throw CRulesError("Bad Date Format", 0);
  const std::string time =
      ReadHeaderText(date.substr(std::min<std::size_t>(date.size(), 11)), "Time");
  if (time.size() != 8 || time[2] != ':' || time[5] != ':') throw CRulesError("Bad Time Format", 0);
  const int hour = prefix(time), minute = prefix(time.substr(3)), second = prefix(time.substr(6));
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    throw CRulesError("Bad Time Format", 0);
  header.day = static_cast<std::uint8_t>(day);
  header.month = static_cast<std::uint8_t>(month);
  header.year = static_cast<std::uint16_t>(year);
  header.hour = static_cast<std::uint8_t>(hour);
  header.minute = static_cast<std::uint8_t>(minute);
  header.second = static_cast<std::uint8_t>(second);

  // The user's description is free text: a '#' in it is one of its characters. A 16-bit file
  // holds its letters, which are read in the file's character set once the file is in.
  const std::string rest = HeaderLineRest(next(), "User_Text_Description");
  const std::string description = StripBoth(rest).substr(0, 128);
  header.SetUserText(description);
  if (encoding == TextEncoding::Utf16) {
    const std::size_t start = line.text.size() - rest.size() + rest.find_first_not_of(" \t");
    load.userTextUnits =
        description.empty() ? ::Units() : line.units.substr(start, description.size());
  }
  load.hardwareCode = ReadHeaderText(next(), "Hardware_Code");
  CheckHardwareCodeLength(load.hardwareCode.size());
  for (int group = 0; group < kTabCount; ++group) {
    const std::string status = ReadHeaderText(next(), Format("TAB_Group_%d", group));
    if (status != "Validated" && status != "NOT_Validated")
      throw CRulesError("Invalid Validate Status", 0);
  }
}

void ShowCritical(const std::string& text) {
  if (ModelHost* host = ModelHost::Current()) host->ShowCritical(text);
}

}  // namespace

bool BeginsTextHeader(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return false;
  const std::size_t end = std::min(text.size(), text.find_first_of(" \t\r", start));
  return text.substr(start, end - start) == kFirstHeaderKey;
}

void ReadTextCustomisation(CustomisationLoad& load, CArchive& ar, TextEncoding encoding) {
  TextReader reader(ar, encoding);
  const std::string title = ar.GetFileName();
  TextLine headerLine;
  try {
    ReadHeader(load, reader, headerLine, encoding);
  } catch (const CRulesError& error) {
    ShowCritical(Format("Error in %s at line %d \"", title.c_str(), reader.lineNumber) +
                 headerLine.text + "\"\n" + error.GetMessage());
    throw;
  }
  try {
    int number = 0;
    while (LoadParameterText(load, reader, encoding, number)) load.NoteNumber(number);
  } catch (const CRulesError& error) {
    ShowCritical(Format("Error in %s at line %d  :   ", title.c_str(), reader.lineNumber) +
                 error.GetMessage());
    throw;
  }
}
