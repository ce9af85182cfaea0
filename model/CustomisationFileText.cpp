/*
 * Converts between the customisation store and a line-based text form, in 8-bit or 16-bit units.
 * Saving writes a header, a block of '#' lines and one entry per parameter, and refuses several
 * kinds of value that the reader could not take back. Loading reads the header lines in fixed
 * order, then parses each parameter entry with a cursor and stages its value in a
 * CustomisationLoad. The load is applied to the store only once the whole text has been read
 * without an error. Both directions share one table of type words and the same limits, so a change
 * to one side usually needs its counterpart.
 */
#include "model/CustomisationFileText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

#include "model/BinaryArchive.h"
#include "model/CustomisationLoad.h"
#include "model/CustomisationStore.h"
#include "model/ExtraTypeImages.h"
#include "model/ModelHost.h"
#include "model/ParamIterator.h"
#include "platform/CodePage.h"
#include "platform/DecimalText.h"

namespace {

using Units = std::u16string;

// The writer emits this many TAB_Group lines and the reader demands exactly as many, numbered 0 to
// 12. With another count the reader would take a group line for a parameter line, or the reverse,
// and fail.
constexpr int kTabGroups = 13;
// With the " = " that follows, values start at column 17 unless the index text is longer than
// this.
constexpr std::size_t kIndexPartWidth = 14;
// A minimum that includes the type field; a longer value pushes its comment to the right.
constexpr std::size_t kValuePartWidth = 61;
// The last position, counted from 0, where the ',' before a line break may stand. After the
// 11-unit type field each byte takes five units ("0x01,"), so the ninth comma stands at 11 + 45 -
// 1 = 55 and a full line holds nine bytes.
constexpr std::size_t kExtraBreakColumn = 55;
constexpr std::size_t kMaxNameLength = 50;
// A line equal to this ends the reading in either encoding. The 16-bit reader also produces it
// itself when the data runs out within a line.
constexpr char kEndOfFileLine[] = "#### EOF ####";
constexpr char kNotKnown[] = "Not Known To Programmer";

// Each of these lines starts with '#', so LoadParameterText skips them; a line added here must do
// the same.
constexpr const char* kCommentBlock[] = {
    "# ",
    "# The Configuration parameters fields on each line are formatted as follows",
    "#",
    "#   INDEX = DATA_TYPE  DATA_VALUE  # OPTIONAL_COMMENT",
    "#",
    "#   Where : INDEX is a parameter number stated in the CPS ",
    "#           DATA_TYPE is one of the following :",
    "#              STRING",
    "#              NUMERIC",
    "#              BIT",
    "#              BINARY",
    "#              BYTE",
    "#              WORD",
    "#              SWORD",
    "#              PACKDATE",
    "#              TETRACHAN",
    "#              SSI",
    "#              TSI",
    "#              FREQUENCY",
    "#              12NC",
    "#              TYPE_EXTRA",
    "#           DATA_VALUE is valid for the DataType ",
    "#           OPTIONAL_COMMENT is a comment preceeded by a # ",
    "#",
    "# Examples of most of the above types can be found below. The type modifier 'LIST' given",
    "# in the CPS is not supported by this file format, instead lists are generated as follows:",
    "#    [3300.34.1]  = WORD       65535      #Talk Group Numbers",
    "#    [3300.34.2]  = STRING                #Talk Group Alias Text",
    "#    [3300.34.3]  = TSI        0 0 0      #Talk Group Subscriber Identities",
    "#    [3300.34.4]  = BINARY     0          #Group Cipher Keys",
    "#    [3300.34.5]  = BINARY     0000       #Talk Group Attributes",
    "#    [3300.34.6]  = FREQUENCY  800        #Direct Mode Frequency",
    "#    [3300.34.7]  = BINARY     0          #Direct Mode Cipher Key",
    "#",
    "# The Struct type given in CPS is supported here by the EXTRA type. The data that follows",
    "# is a list of byte values that are used to fill the length of the structure, each value is",
    "# separated  by a ','",
    "#",
};

// The type words of parameter lines, their type codes and the largest number each number
// field of the type takes.
struct TextType {
  // Matched exactly, including case.
  std::string_view word;
  int type;
  // Zero where ReadValue does not use it: the text types and BIT have no number field, and TSI and
  // 12NC get their bounds there.
  std::uint32_t fieldMax;
};

// Searched by type when writing and by word when reading, so one new row serves both directions,
// but ValuePart and ReadValue also need a case for the type.
constexpr TextType kTextTypes[] = {
    {"STRING", TYPE_STRING, 0},
    {"NUMERIC", TYPE_NUMERIC, 0},
    {"BIT", TYPE_BIT, 0},
    {"BINARY", TYPE_BINARY, 0},
    {"BYTE", TYPE_BYTE, 0xFF},
    {"WORD", TYPE_WORD, 0xFFFF},
    {"SWORD", TYPE_SWORD, 0xFFFF},
    {"PACKDATE", TYPE_PACKDATE, 0xFF},
    {"TETRACHAN", TYPE_TETRACHAN, 0xFFFF},
    {"SSI", TYPE_SSI, 0xFFFFFFFF},
    {"TSI", TYPE_TSI, 0},
    {"FREQUENCY", TYPE_FREQUENCY, 0xFFFF},
    {"12NC", TYPE_12NC, 0},
    {"TYPE_EXTRA", TYPE_EXTRA, 0xFF},
};

// Gives nullptr for a type that has no text form; ValuePart turns that into an error.
const TextType* TextTypeOf(int type) {
  for (const TextType& entry : kTextTypes)
    if (entry.type == type) return &entry;
  return nullptr;
}

// Gives nullptr for an unknown or empty word, which LoadParameterText reports as a malformed line.
const TextType* TextTypeOf(std::string_view word) {
  for (const TextType& entry : kTextTypes)
    if (entry.word == word) return &entry;
  return nullptr;
}

// The result is cut to 511 characters by the buffer. Texts of unbounded length, such as a user
// text or a quoted header line, are therefore joined on outside the call. The arguments must fit
// the format by hand, hence the casts to unsigned long for %lu.
template <class... Args>
std::string Format(const char* format, Args... args) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

Units Widen(std::string_view text) {
  Units units;
  units.reserve(text.size());
  // Without the cast a char above 0x7F could be sign-extended where char is signed: 0xE9 would
  // become 0xFFE9 instead of 0x00E9.
  for (char c : text) units.push_back(static_cast<unsigned char>(c));
  return units;
}

// A BINARY value's digits: decimal digits in base 10, hexadecimal digits in any base.
void CheckBinaryText(const std::string& text, int base) {
  // Base 10 is the stricter case; its digits then pass the hexadecimal test as well. An empty text
  // passes both, so the callers rule it out first: ReadToken when loading, CheckTokenValue when
  // saving.
  if (base == 10 && text.find_first_not_of("0123456789") != std::string::npos)
    throw CRulesError("Bad Decimal String", 0);
  if (text.find_first_not_of("abcdefABCDEF0123456789") != std::string::npos)
    throw CRulesError("Bad Hex String", 0);
}

// ---------------------------------------------------------------------------------------------
// Writing

class TextWriter {
 public:
  // Keeps a reference, so the archive must outlive the writer.
  TextWriter(CArchive& ar, TextEncoding encoding) : m_ar(ar), m_encoding(encoding) {}

  // Encodes the units first and hands the archive one block: a file has some 100,000 lines.
  void Units(const ::Units& units) {
    m_bytes.clear();
    for (char16_t unit : units) {
      // The low byte goes first, in line with the FF FE mark: 0x0416 is written as 16 04. An 8-bit
      // file gets the low byte alone, which loses nothing as long as the units came from Widen.
      m_bytes.push_back(static_cast<char>(unit & 0xFF));
      if (m_encoding == TextEncoding::Utf16) m_bytes.push_back(static_cast<char>(unit >> 8));
    }
    m_ar.Write(m_bytes.data(), m_bytes.size());
  }
  void Text(std::string_view text) { Units(Widen(text)); }
  void Line(std::string_view text) {
    Text(text);
    Text("\r\n");
  }

 private:
  CArchive& m_ar;
  TextEncoding m_encoding;
  // A member and not a local, so that its storage can be reused from line to line.
  std::string m_bytes;
};

void AppendEscaped(::Units& out, char16_t unit) {
  // Indexed by the unit minus 7: a tab, 9, takes letter 2 and becomes \t. Escaping CR and LF also
  // keeps them from ending the line when it is read back.
  static constexpr std::string_view kControlLetters = "abtnvfr";  // characters 7 to 13
  if (unit >= 7 && unit <= 13) {
    out.push_back(u'\\');
    out.push_back(static_cast<char16_t>(kControlLetters[unit - 7]));
    return;
  }
  // An unescaped quote would end the value early on reading, and an unescaped backslash would
  // start an escape sequence.
  if (unit == u'"' || unit == u'\\') out.push_back(u'\\');
  out.push_back(unit);
}

// The units of a STRING value: the 8-bit text, or in 16-bit files the element's 16-bit copy.
::Units StringUnits(CustomisationStore& store, const CParamIndex& index, TextEncoding encoding) {
  if (encoding == TextEncoding::Ansi)
    return Widen(std::get<std::string>(ReadElementValue(store, index)));
  // These starting values make the result empty if the call sets nothing.
  const unsigned char* data = nullptr;
  int length = 0;
  store.GetUnicode(index, data, length);
  ::Units units;
  // The length counts bytes and the pairs are big-endian, so 04 16 gives 0x0416. An odd last byte
  // is ignored, and a zero unit ends the text whether or not the length goes on beyond it.
  for (int i = 0; i + 1 < length; i += 2) {
    const char16_t unit = static_cast<char16_t>(data[i] << 8 | data[i + 1]);
    if (unit == 0) break;
    units.push_back(unit);
  }
  return units;
}

// A NUMERIC or BINARY value is read back as one token: up to a blank, a tab or '#', on a line
// that a CR or LF ends. A value that would not read back as it is refuses the save.
void CheckTokenValue(CustomisationStore& store, const CParamIndex& index, int type,
                     const std::string& text) {
  // Does not return, so the checks below it run only on a value that passed the ones before.
  const auto refuse = [&](const std::string& reason) {
    throw CRulesError(ParamMessagePrefix(index) + "the value \"" + text +
                          "\" cannot be written to a text file: " + reason,
                      0);
  };
  if (text.empty() || text.find_first_of(" \t#\r\n") != std::string::npos)
    refuse("it is empty or holds a blank, a tab, a '#' or a line break");
  // A NUMERIC value gets no digit check, just as ReadValue stages its token unexamined.
  if (type != TYPE_BINARY) return;
  try {
    // The same check and the same source of the base as in ReadValue, so that both sides agree on
    // which digits are valid.
    CheckBinaryText(text, store.GetBase(index));
  } catch (const CRulesError& error) {
    // Raised again through refuse so that the message names the parameter and its value, which the
    // plain digit error does not.
    refuse(error.GetMessage());
  }
}

// The header's user text and hardware code stand on lines of their own, and the hardware code
// is read up to a '#'.
void CheckHeaderText(const char* what, const std::string& text, std::string_view refused,
                     const char* reason) {
  // `refused` is a set of single characters, not a sequence: one of them anywhere in the text is
  // enough.
  if (text.find_first_of(refused) == std::string::npos) return;
  throw CRulesError(
      std::string("The ") + what + " \"" + text + "\" cannot be written to a text file: " + reason,
      0);
}

std::string ExtraText(const ExtraBytes& bytes) {
  std::string text;
  // The last byte gets no comma, because the reader takes a comma at the end of a line as a sign
  // that the list goes on. Bytes 1 and 255 give "0x01,0xff".
  for (std::size_t i = 0; i < bytes.size(); ++i)
    text += Format(i + 1 < bytes.size() ? "0x%02x," : "0x%02x", unsigned{bytes[i]});
  return text;
}

// The value part of a parameter line: the type field and the value's text.
::Units ValuePart(CustomisationStore& store, const CParamIndex& index, TextEncoding encoding) {
  const int type = store.GetParameterType(index);
  const TextType* textType = TextTypeOf(type);
  if (!textType) throw CRulesError("CParamData::SaveParameter: Invalid Parameter Type", 0);
  std::string field(textType->word);
  // The longest word, TYPE_EXTRA, has 10 characters, so at least one blank always parts the word
  // from the value. The reader needs it, since a type word ends only at a blank, a tab or '#'.
  field.resize(11, ' ');
  const ElementValue value = ReadElementValue(store, index);
  std::string text;
  // Applies to whichever value is held as a string; get_if gives null for the others.
  if (const auto* valueText = std::get_if<std::string>(&value))
    CheckValueTextLength(index, valueText->size());
  switch (type) {
    // Returns from inside the case because its units may exceed 0xFF, while the other cases build
    // 8-bit text that is widened at the end.
    case TYPE_STRING: {
      ::Units units = Widen(field + "\"");
      for (char16_t unit : StringUnits(store, index, encoding))
        if (unit > 0xFF)
          units.push_back(unit);
        else
          AppendEscaped(units, unit);
      units.push_back(u'"');
      return units;
    }
    case TYPE_BIT:
      text = std::get<std::int32_t>(value) != 0 ? "TRUE" : "FALSE";
      break;
    case TYPE_BINARY:
    case TYPE_NUMERIC:
      text = std::get<std::string>(value);
      CheckTokenValue(store, index, type, text);
      break;
    case TYPE_BYTE:
      text = std::to_string(std::get<std::uint8_t>(value));
      break;
    case TYPE_WORD:
    case TYPE_TETRACHAN:
    case TYPE_FREQUENCY:
      text = std::to_string(std::get<std::uint16_t>(value));
      break;
    case TYPE_SWORD:
      // Written as the unsigned 16-bit pattern, so -1 becomes 65535. The reader accepts no minus
      // sign and allows SWORD numbers up to 0xFFFF.
      text = std::to_string(static_cast<std::uint16_t>(std::get<std::int16_t>(value)));
      break;
    case TYPE_SSI:
      text = std::to_string(std::get<std::uint32_t>(value));
      break;
    case TYPE_TSI: {
      const auto& tsi = std::get<typeTSI>(value);
      // Three numbers parted by blanks, in the order ReadValue takes them; the 12NC and PACKDATE
      // cases keep to the same rule.
      text = Format("%u %u %lu", unsigned{tsi.mcc}, unsigned{tsi.mnc},
                    static_cast<unsigned long>(tsi.ssi));
      break;
    }
    case TYPE_12NC: {
      const auto& code = std::get<type12NC>(value);
      text = Format("%u %u %lu", unsigned{code.first}, unsigned{code.second},
                    static_cast<unsigned long>(code.third));
      break;
    }
    case TYPE_PACKDATE: {
      const auto& date = std::get<typePACKDATE>(value);
      text = Format("%u %u", unsigned{date.week}, unsigned{date.year});
      break;
    }
    case TYPE_EXTRA: {
      const auto& bytes = std::get<ExtraBytes>(value);
      // A value the reader would refuse is not written: the save fails instead.
      if (bytes.empty() || bytes.size() > kMaxTextExtraBytes)
        throw CRulesError(Format("Parameter %d holds %zu bytes of extra data; a text file holds 1 "
                                 "to %zu. Save it as a .cst file instead.",
                                 index.GetIndex(), bytes.size(), kMaxTextExtraBytes),
                          0);
      text = ExtraText(bytes);
      break;
    }
  }
  return Widen(field + text);
}

// For 3300, 34 and 1 the text "  [3300.34.1]" has 13 characters, is padded to 14 and reaches 17
// with the " = ".
std::string IndexText(const CParamIndex& index) {
  std::string text = "  [" + std::to_string(index.GetIndex());
  if (index.GetSubIndex1() != CParamIndex::kAbsent)
    text += "." + std::to_string(index.GetSubIndex1());
  if (index.GetSubIndex2() != CParamIndex::kAbsent)
    text += "." + std::to_string(index.GetSubIndex2());
  text += "]";
  // The test is needed because resize would cut a longer index short and lose its ']'.
  if (text.size() < kIndexPartWidth) text.resize(kIndexPartWidth, ' ');
  return text + " = ";
}

std::string CommentFor(CustomisationStore& store, const CParamIndex& index) {
  std::string name;
  // A parameter without a name can still be saved: the name only feeds the comment, which the
  // reader ignores.
  try {
    name = store.GetName(index);
  } catch (const CRulesError&) {
    return kNotKnown;
  }
  // A name of 60 characters ends up as 54, its first 50 and four dots.
  if (name.size() > kMaxNameLength) name = name.substr(0, kMaxNameLength) + "....";
  return name;
}

// No empty line between single parameters, between elements of one list of one number, and
// between the elements of one row.
bool EmptyLineBetween(const CParamIndex& previous, const CParamIndex& current) {
  // Going from 3300.34.6 to 3300.34.7 adds no empty line, going on to 3300.35.1 adds one. The
  // reader skips empty lines between entries, so this affects only the look of the file.
  if (previous.IsSingle() && current.IsSingle()) return false;
  if (previous.HasOneSubIndex() && current.HasOneSubIndex() &&
      previous.GetIndex() == current.GetIndex())
    return false;
  if (previous.HasTwoSubIndices() && current.HasTwoSubIndices() &&
      previous.GetSubIndex1() == current.GetSubIndex1())
    return false;
  return true;
}

void WriteParameterLine(TextWriter& out, CustomisationStore& store, const CParamIndex& index,
                        TextEncoding encoding) {
  const std::string indexPart = IndexText(index);
  ::Units value = ValuePart(store, index, encoding);
  out.Text(indexPart);
  // A long TYPE_EXTRA list continues on further lines, broken after a ','.
  while (value.size() > kExtraBreakColumn) {
    // The search runs backwards from the break column, so each line takes as many bytes as fit.
    // Ten bytes make 11 + 49 = 60 units and break after the ninth; nine make 55 and stay on one
    // line.
    const std::size_t comma = value.find_last_of(u',', kExtraBreakColumn);
    if (comma == ::Units::npos) break;
    out.Units(value.substr(0, comma + 1));
    out.Text("\r\n" + std::string(indexPart.size(), ' '));
    // These 11 blanks stand in for the type field and, after the blanks for the index part, align
    // the rest under the first value. The reader skips them.
    value = ::Units(11, u' ') + value.substr(comma + 1);
  }
  if (value.size() < kValuePartWidth) value.resize(kValuePartWidth, u' ');
  const std::string comment = " #" + CommentFor(store, index);
  // Counts only the last line of a broken value, as the earlier pieces are already written. CR LF
  // is left out, as it is in the reader's own limit.
  const std::size_t lineUnits = indexPart.size() + value.size() + comment.size();
  // Only the 16-bit reader limits the length of a line, so an 8-bit file needs no such check.
  if (encoding == TextEncoding::Utf16 && lineUnits > kMaxUnicodeLineUnits)
    throw CRulesError(ParamMessagePrefix(index) + "its line of " + std::to_string(lineUnits) +
                          " characters is longer than the " + std::to_string(kMaxUnicodeLineUnits) +
                          " a .csu file holds",
                      0);
  out.Units(value);
  out.Text(comment + "\r\n");
}

// ---------------------------------------------------------------------------------------------
// Reading

// One line of a text file: its units and their low bytes, the text the grammar reads.
struct TextLine {
  ::Units units;
  // Holds one char per unit of a line read from the file, so a cursor position is valid in both
  // members. A low byte can mislead: 0x0423 shows up here as '#', which is why quoted strings are
  // scanned in the units.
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
    // Counts every line taken from the data, including comments and continuation lines, so that
    // error messages can point into the file.
    if (read) ++lineNumber;
    return read && line.text != kEndOfFileLine;
  }

  int lineNumber = 0;

 private:
  bool NextAnsi(TextLine& line) {
    std::uint8_t byte = 0;
    // False only when no byte is left. An empty line gives true with an empty text, and a last
    // line without a line end is still delivered.
    if (!m_ar.ReadByte(byte)) return false;
    while (byte != '\n') {
      if (byte == '\r') {
        // The byte after a CR is taken as its LF without being looked at.
        m_ar.ReadByte(byte);
        break;
      }
      line.units.push_back(byte);
      line.text.push_back(static_cast<char>(byte));
      if (!m_ar.ReadByte(byte)) break;
    }
    return true;
  }

  bool NextUtf16(TextLine& line) {
    // Data that ends cleanly after a line end stops here, without the end-of-file line below.
    if (m_ar.Remaining() < 2) return false;
    for (;;) {
      if (m_ar.Remaining() < 2) {
        // The data ends without a line end: the file's end.
        line.units.clear();
        // Whatever was collected of the unfinished line is dropped, and Next then reports the end
        // because the text matches.
        line.text = kEndOfFileLine;
        return true;
      }
      std::uint16_t unit = 0;
      m_ar >> unit;
      if (unit == u'\r') {
        // Takes the LF that belongs to the CR. An LF without a CR does not end a 16-bit line but
        // becomes part of it.
        if (m_ar.Remaining() >= 2) m_ar >> unit;
        return true;
      }
      // Tested before the unit is added, so 1022 units pass and the next one is refused.
      if (line.units.size() == kMaxUnicodeLineUnits)
        throw CRulesError(Format("Line longer than %zu characters", kMaxUnicodeLineUnits), 0);
      line.units.push_back(unit);
      line.text.push_back(static_cast<char>(unit & 0xFF));
    }
  }

  CArchive& m_ar;
  TextEncoding m_encoding;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string StripBoth(std::string text) {
  const auto first = text.find_first_not_of(" \t");
  // Returns early for a text of blanks alone, since npos must not be passed to substr as a start.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The first word of the line must be the whole key, and the result is what follows it, up to a '#'
// and without outer blanks. From "  File_ID 3 " and "File_ID" it gives "3".
std::string ReadHeaderText(const std::string& line, const std::string& key) {
  std::size_t position = 0;
  while (position < line.size() && IsBlank(line[position])) ++position;
  std::size_t end = position;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  if (line.compare(position, end - position, key) != 0 || end - position != key.size())
    throw CRulesError(Format("Expected \"%s\"....", key.c_str()), 0);
  std::string rest = line.substr(end);
  rest = rest.substr(0, rest.find('#'));
  return StripBoth(rest);
}

std::uint32_t ReadHeaderNumber(const std::string& line, const std::string& key, std::uint32_t max) {
  const std::string text = ReadHeaderText(line, key);
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
    throw CRulesError("Bad Number", 0);
  std::uint64_t value = 0;
  for (char c : text) {
    value = value * 10 + static_cast<unsigned>(c - '0');
    // Checking after each digit keeps the value small enough that even a very long number cannot
    // overflow the 64 bits. With a maximum of 255, "256" passes as 2 and 25 and fails at 256.
    if (value > max) throw CRulesError("Bad Number", 0);
  }
  return static_cast<std::uint32_t>(value);
}

// The cursor of the parameter grammar over one line.
class LineCursor {
 public:
  // Stores a pointer, so the line must outlive the cursor. When the reader refills the same line,
  // the position is stale until Reset is called.
  explicit LineCursor(const TextLine& line) : m_line(&line) {}

  void Reset(const TextLine& line) {
    m_line = &line;
    m_position = 0;
  }
  const std::string& Text() const { return m_line->text; }
  std::size_t Position() const { return m_position; }
  bool AtEnd() const { return m_position >= Text().size(); }
  // The '\0' at the end lets callers compare with an expected character without testing for the
  // end first.
  char Peek() const { return AtEnd() ? '\0' : Text()[m_position]; }
  // Stops at the end of the text, so the position stays valid for substr and compare.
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
    // The result is empty if only blanks are left or a comment starts. A '=', a ',' or a quote
    // does not end a token.
    SkipBlanks();
    const std::size_t start = m_position;
    while (!AtEnd() && !IsBlank(Peek()) && Peek() != '#') ++m_position;
    return Text().substr(start, m_position - start);
  }
  // Has no range check; ReadQuotedString compares the position with Size() before each call.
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
  // At the end of the text the compare sees an empty range and simply does not match; ReadToken
  // then reports the absent data.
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
    // Setting bit 0x20 folds capitals to small letters, so "0x1F" gives 1 * 16 + 15 = 31.
    value = value * (hexadecimal ? 16 : 10) +
            static_cast<unsigned>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    // Tested for each digit, so the sum cannot overflow: with a maximum of 255, "300" fails at its
    // third digit.
    if (value > max)
      throw CRulesError(
          Format("\"%s%s\" Out of range, the largest value is %lu", hexadecimal ? "0x" : "",
                 token.c_str(), static_cast<unsigned long>(max)),
          0);
  }
  return static_cast<std::uint32_t>(value);
}

// The two strings correspond position by position, so an addition must go to the same place in
// both. They accept \' and \? as well, which AppendEscaped does not produce.
constexpr std::string_view kEscapeFrom = "\"'?\\abfnrtv";
constexpr std::string_view kEscapeTo = "\"'?\\\a\b\f\n\r\t\v";

// A quoted STRING value from the line's units: the 8-bit text and the units themselves. The
// units of an 8-bit file are its bytes; those of a 16-bit file are characters, kept in the
// program's code page ('?' for one it cannot hold), so that a Cyrillic text reads back as
// itself and not as '?'s.
std::string ReadQuotedString(LineCursor& cursor, ::Units& units, TextEncoding encoding) {
  cursor.SkipBlanks();
  if (cursor.Peek() != '"') throw CRulesError("Expected \" at start of string", 0);
  std::size_t position = cursor.Position() + 1;
  std::string text;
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
      text.push_back(kEscapeTo[which]);
      units.push_back(static_cast<unsigned char>(kEscapeTo[which]));
      continue;
    }
    if (encoding == TextEncoding::Ansi)
      text.push_back(static_cast<char>(unit));
    else
      text.push_back(static_cast<char>(platform::UnicodeToCp1251(unit).value_or('?')));
    // The original unit is kept even where the 8-bit text got a '?', so the 16-bit copy made from
    // it loses nothing.
    units.push_back(unit);
  }
  // The loop ran on its own position; this moves the cursor past the closing quote.
  cursor.Skip(position - cursor.Position());
  return text;
}

// Produces the byte order that StringUnits reads: 0x0416 is stored as 04 16. StringUnits copes
// with a copy with or without the closing zero unit.
std::vector<unsigned char> BigEndianCopy(const ::Units& units, bool terminated) {
  std::vector<unsigned char> copy;
  for (char16_t unit : units) {
    copy.push_back(static_cast<unsigned char>(unit >> 8));
    copy.push_back(static_cast<unsigned char>(unit & 0xFF));
  }
  if (terminated) copy.insert(copy.end(), {0, 0});
  return copy;
}

CParamIndex ReadIndex(LineCursor& cursor) {
  if (cursor.Peek() != '[') throw CRulesError("Expected \"[....\"", 0);
  // Numbers that the line does not give stay absent, so "[901]" yields a single parameter and
  // "[3300.34.1]" fills all three.
  int numbers[3] = {CParamIndex::kAbsent, CParamIndex::kAbsent, CParamIndex::kAbsent};
  for (int i = 0;; ++i) {
    cursor.Skip();  // the '[' or '.'
    const std::string digits = cursor.TakeWhile("0123456789");
    if (digits.empty()) throw CRulesError("Expected \"[<index>....\"", 0);
    // Larger than any parameter number or sub-index: refused by the index check.
    numbers[i] = digits.size() > 6 ? 999999 : std::stoi(digits);
    if (cursor.Peek() == ']') break;
    // After the third number only ']' is accepted, which also keeps the array from being overrun.
    if (cursor.Peek() != '.' || i == 2) throw CRulesError("Expected \"[<index>]\"", 0);
  }
  cursor.Skip();
  return CParamIndex(numbers[0], numbers[1], numbers[2]);
}

// The value of a parameter line of `textType`, read into `load` for `index`.
void ReadValue(CustomisationLoad& load, TextReader& reader, TextEncoding encoding, TextLine& line,
               LineCursor& cursor, std::string& context, const TextType& textType,
               const CParamIndex& index, int loadType) {
  const std::uint32_t max = textType.fieldMax;
  // For values without a 16-bit copy; only the STRING case builds its element itself.
  const auto stage = [&](ElementValue value) {
    load.Stage({index, std::move(value), std::nullopt}, loadType);
  };
  switch (textType.type) {
    case TYPE_STRING: {
      ::Units units;
      StagedElement element{index, ReadQuotedString(cursor, units, encoding), std::nullopt};
      // An 8-bit file widens each character and closes the copy with a zero unit; a 16-bit
      // file keeps the units as they were read.
      if (CParamData::IsUnicodeTextParameter(index))
        element.unicodeCopy = BigEndianCopy(units, encoding == TextEncoding::Ansi);
      load.Stage(std::move(element), loadType);
      return;
    }
    case TYPE_NUMERIC:
      stage(ReadToken(cursor));
      return;
    case TYPE_BIT: {
      const std::string token = ReadToken(cursor);
      if (token != "TRUE" && token != "FALSE") throw CRulesError("Expected TRUE or FALSE", 0);
      // The cast picks the 32-bit integer that ValuePart expects for a BIT value.
      stage(static_cast<std::int32_t>(token == "TRUE"));
      return;
    }
    case TYPE_BINARY: {
      const std::string token = ReadToken(cursor);
      CheckBinaryText(token, load.Store().GetBase(index));
      stage(token);
      return;
    }
    case TYPE_BYTE:
    case TYPE_WORD:
    case TYPE_SWORD:
    case TYPE_TETRACHAN:
    case TYPE_FREQUENCY:
    case TYPE_SSI:
      // One case serves six types: fieldMax bounds the number, and the type code tells
      // IntegerElementValue which kind of value to make.
      stage(IntegerElementValue(textType.type, ReadNumber(cursor, max)));
      return;
    case TYPE_PACKDATE: {
      typePACKDATE date;
      // Each ReadNumber call moves the cursor on, so the order of these statements is the order of
      // the fields in the file.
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
      // The declarators are evaluated from left to right, so mcc takes the first number and mnc
      // the second.
      const std::uint32_t mcc = ReadNumber(cursor, 0xFFFF), mnc = ReadNumber(cursor, 0xFFFF);
      const std::uint32_t ssi = ReadNumber(cursor, 0xFFFFFFFF);
      // Goes through a zero-padded text: 1, 2 and 3 become "0001 00002 00000003".
      stage(typeTSI(Format("%04u %05u %08lu", mcc, mnc, static_cast<unsigned long>(ssi))));
      return;
    }
    case TYPE_EXTRA: {
      std::string bytes;
      for (;;) {
        cursor.SkipBlanks();
        // The number is cut out and given a cursor of its own because a token does not end at a
        // ',': "0x01,0x02" would otherwise reach ReadNumber as one word.
        const std::string run = cursor.TakeWhile("xX0123456789ABCDEFabcdef");
        const TextLine runLine{Widen(run), run};
        LineCursor runCursor(runLine);
        // Tested before the byte is added, so 254 bytes are accepted and a further one is refused,
        // the same limit as in ValuePart.
        if (bytes.size() == kMaxTextExtraBytes) throw CRulesError("Extra data length too long", 0);
        bytes.push_back(static_cast<char>(ReadNumber(runCursor, max)));
        cursor.SkipBlanks();
        // A value without a comma after it ends the list; whatever else the line holds is not
        // looked at.
        if (cursor.Peek() != ',') break;
        cursor.Skip();
        cursor.SkipBlanks();
        // A comma with more data behind it continues on this line; one at the end of the line or
        // before a comment means that the list goes on in the next line.
        if (!cursor.AtEnd() && cursor.Peek() != '#') continue;
        if (!reader.Next(line)) throw CRulesError("Unexpected end of file", 0);
        // Next has refilled the line this cursor points to, so its position has to go back to the
        // start.
        cursor.Reset(line);
        cursor.SkipBlanks();
        // Follows the continuation, so that an error message quotes the line where the error is.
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
  // Declared outside the try block so that the handler can quote the line.
  std::string context;
  for (;;) {
    if (!reader.Next(line)) return false;
    cursor.Reset(line);
    cursor.SkipBlanks();
    context = line.text.substr(cursor.Position());
    // Empty lines and comment lines are passed over; the loop ends at the first line with other
    // content.
    if (!cursor.AtEnd() && cursor.Peek() != '#') break;
  }
  try {
    const CParamIndex index = ReadIndex(cursor);
    number = index.GetIndex();
    // A line for 901 is read no further than its index: nothing is staged, though the caller still
    // notes the number.
    if (number == 901) return true;
    cursor.SkipBlanks();
    // The '=' may be left out.
    if (cursor.Peek() == '=') cursor.Skip();
    const TextType* textType = TextTypeOf(cursor.Token());
    if (!textType) throw CRulesError("Expected \"[<index>] <data_type>....\"", 0);
    // Has to come before ReadValue, which passes the load type on with each value it stages.
    const int loadType = load.PrepareParameterLoad(textType->type, index);
    ReadValue(load, reader, encoding, line, cursor, context, *textType, index, loadType);
    return true;
  } catch (const CRulesError& error) {
    // Puts the entry's text, without its comment, in front of the reason; without a '#', find
    // gives npos and the whole text is kept.
    throw CRulesError(context.substr(0, context.find('#')) + "\r\n\r\n" + error.GetMessage(), 0);
  }
}

void ReadHeader(CustomisationLoad& load, TextReader& reader, TextLine& line) {
  const auto next = [&] {
    if (!reader.Next(line)) {
      // A header that ends early is treated as an empty line, so the key check fails and names the
      // entry it expected.
      line = TextLine{};
      ++reader.lineNumber;
    }
    return line.text;
  };
  CustomisationFileHeader& header = load.header;
  // The calls below fix the order of the header lines. Neither empty lines nor comments are
  // skipped here, unlike among the parameters.
  header.programmerIdentity =
      static_cast<std::uint16_t>(ReadHeaderNumber(next(), "Programmer_ID", 0xFFFF));
  header.programmerVersion = ReadHeaderNumber(next(), "Programmer_Version", 0xFFFFFFFF);
  header.fileIdentity = static_cast<std::uint8_t>(ReadHeaderNumber(next(), "File_ID", 0xFF));

  std::string date = ReadHeaderText(next(), "Date");
  // The length is tested first, so that the two separators and the substr calls below stay within
  // the text.
  if (date.size() < 10 || date[2] != '/' || date[5] != '/') throw CRulesError("Bad Date Format", 0);
  const auto prefix = [](const std::string& text) {
    return platform::ReadDecimalLong32(text).value;
  };
  // Each call gets the rest of the text from its field on, so the conversion has to stop by itself
  // at the '/', or at the blank after the year.
  const int day = prefix(date), month = prefix(date.substr(3)), year = prefix(date.substr(6));
  if (day < 1 || day > 31 || month < 1 || month > 12 || year < 2000 || year > 9999)
    throw CRulesError("Bad Date Format", 0);
  const std::string time =
      ReadHeaderText(date.substr(std::min<std::size_t>(date.size(), 11)), "Time");
  if (time.size() != 8 || time[2] != ':' || time[5] != ':') throw CRulesError("Bad Time Format", 0);
  const int hour = prefix(time), minute = prefix(time.substr(3)), second = prefix(time.substr(6));
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    throw CRulesError("Bad Time Format", 0);
  // Narrowed only after the range checks, so no value is cut by the casts.
  header.day = static_cast<std::uint8_t>(day);
  header.month = static_cast<std::uint8_t>(month);
  header.year = static_cast<std::uint16_t>(year);
  header.hour = static_cast<std::uint8_t>(hour);
  header.minute = static_cast<std::uint8_t>(minute);
  header.second = static_cast<std::uint8_t>(second);

  header.SetUserText(ReadHeaderText(next(), "User_Text_Description").substr(0, 128));
  load.hardwareCode = ReadHeaderText(next(), "Hardware_Code");
  CheckHardwareCodeLength(load.hardwareCode.size());
  for (int group = 0; group < kTabGroups; ++group) {
    const std::string status = ReadHeaderText(next(), Format("TAB_Group_%d", group));
    // The word is checked but not kept; the writer puts NOT_Validated for each group.
    if (status != "Validated" && status != "NOT_Validated")
      throw CRulesError("Invalid Validate Status", 0);
  }
}

void ShowCritical(const std::string& text) {
  // Without a current host nothing is shown, but the callers rethrow the error in either case.
  if (ModelHost* host = ModelHost::Current()) host->ShowCritical(text);
}

}  // namespace

void WriteTextCustomisation(CustomisationStore& store, CArchive& ar, TextEncoding encoding) {
  // Each element takes one line of the padded index and value parts and a short comment.
  const std::size_t unitBytes = encoding == TextEncoding::Utf16 ? 2 : 1;
  // An estimate of 14 + 61 + 32 = 107 units per record, or 214 bytes in a 16-bit file.
  ar.Reserve(store.GetRecordCount() * (kIndexPartWidth + kValuePartWidth + 32) * unitBytes);
  TextWriter out(ar, encoding);
  // Written straight to the archive, because the writer would turn each of the two bytes into a
  // 16-bit unit.
  if (encoding == TextEncoding::Utf16) ar << std::uint8_t{0xFF} << std::uint8_t{0xFE};
  const CustomisationFileHeader& header = store.GetFileHeader();
  out.Text(Format("  Programmer_ID %d \r\n", int{header.programmerIdentity}));
  out.Text(
      Format("  Programmer_Version %d \r\n", static_cast<std::int32_t>(header.programmerVersion)));
  out.Text(Format("  File_ID %d \r\n", int{header.fileIdentity}));
  out.Text(Format("  Date %02d/%02d/%04d  Time %02d:%02d:%02d \r\n", int{header.day},
                  int{header.month}, int{header.year}, int{header.hour}, int{header.minute},
                  int{header.second}));
  const std::string hardwareCode = store.GetHardwareCode();
  CheckHardwareCodeLength(hardwareCode.size());
  CheckHeaderText("hardware code", hardwareCode, "\r\n#", "it holds a line break or a '#'");
  CheckHeaderText("user text description", header.GetUserText(), "\r\n", "it holds a line break");
  out.Text("  User_Text_Description    " + header.GetUserText() + " \r\n  Hardware_Code " +
           hardwareCode + "\r\n");
  for (int group = 0; group < kTabGroups; ++group)
    out.Text(Format("    TAB_Group_%d  NOT_Validated\r\n", group));
  for (const char* line : kCommentBlock) out.Line(line);

  CParamIterator iterator(&store);
  // The starting value only serves the first comparison in EmptyLineBetween.
  CParamIndex previous(0, 0, 0), index;
  // The iterator signals its end with the parameter number 0xFFFF.
  for (iterator.First(index); index.GetIndex() != 0xFFFF; iterator.Next(index)) {
    if (EmptyLineBetween(previous, index)) out.Text("\r\n");
    WriteParameterLine(out, store, index, encoding);
    previous = index;
  }
}

void ReadTextCustomisation(CustomisationLoad& load, CArchive& ar, TextEncoding encoding) {
  if (encoding == TextEncoding::Utf16) {
    std::uint8_t mark[2];
    // Takes the byte order mark off the archive, so that the first header line starts at its own
    // first unit.
    if (ar.Remaining() >= 2) ar.Read(mark, 2);
  }
  TextReader reader(ar, encoding);
  const std::string title = ar.GetFileName();
  // Lives outside the try block so that the message can quote the header line that failed.
  TextLine headerLine;
  try {
    ReadHeader(load, reader, headerLine);
  } catch (const CRulesError& error) {
    ShowCritical(Format("Error in %s at line %d \"", title.c_str(), reader.lineNumber) +
                 headerLine.text + "\"\n" + error.GetMessage());
    // Shown here, where the file name and line number are known, and passed on so that the caller
    // does not apply the load.
    throw;
  }
  try {
    // Set by LoadParameterText from each entry's index and handed to NoteNumber after the entry
    // was read without an error.
    int number = 0;
    while (LoadParameterText(load, reader, encoding, number)) load.NoteNumber(number);
  } catch (const CRulesError& error) {
    ShowCritical(Format("Error in %s at line %d  :   ", title.c_str(), reader.lineNumber) +
                 error.GetMessage());
    throw;
  }
}

void CustomisationStore::SerializeText(CArchive& ar) {
  if (ar.IsStoring()) {
    WriteTextCustomisation(*this, ar, TextEncoding::Ansi);
    return;
  }
  CustomisationLoad load(*this);
  ReadTextCustomisation(load, ar, TextEncoding::Ansi);
  // Reached only if the whole text was read; an error leaves by exception and the staged values
  // are dropped with the load.
  ApplyLoad(load, true);
}

// Works as SerializeText does but with 16-bit units, so both directions must be given the same
// encoding.
void CustomisationStore::SerializeUnicodeText(CArchive& ar) {
  if (ar.IsStoring()) {
    WriteTextCustomisation(*this, ar, TextEncoding::Utf16);
    return;
  }
  CustomisationLoad load(*this);
  ReadTextCustomisation(load, ar, TextEncoding::Utf16);
  ApplyLoad(load, true);
}
