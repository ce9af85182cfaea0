/*
 * Turns a store into the lines of a text customisation file and throws CRulesError for values that
 * the matching reader would not take back. WriteTextCustomisation sends the header, the fixed
 * comment block and then the elements through one TextWriter, which turns 16-bit units into the
 * bytes of the chosen encoding. For an element, WriteParameterLine joins the index, the typed
 * value and a comment with the parameter's name. Keywords, their order, escapes and separators are
 * a contract with the reader, so they can change only on both sides together. Refusals can come
 * after earlier lines were written, so after a throw the archive holds an incomplete file.
 */
#include "model/CustomisationFileText.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "model/BinaryArchive.h"
#include "model/CharacterSet.h"
#include "model/CustomisationStore.h"
#include "model/CustomisationTextFormat.h"
#include "model/ElementValue.h"
#include "model/ParamIterator.h"
#include "model/StoredLetters.h"
#include "model/TabIndex.h"

using text_format::Format;
using text_format::Units;
using text_format::Widen;

namespace {

// The index is padded to this width before " = " is added: "  [3300.34.1]" has 13 characters, gets
// one blank, and its value starts after 17.
constexpr std::size_t kIndexPartWidth = 14;
// Type field and value together are padded to this width, which lines up the comments. A longer
// value is not cut; it pushes its comment to the right.
constexpr std::size_t kValuePartWidth = 61;
// Last position, counted from 0 in the value part, at which the ',' that ends a line of extra data
// may stand.
constexpr std::size_t kExtraBreakColumn = 55;
constexpr std::size_t kMaxNameLength = 50;
constexpr char kNotKnown[] = "Not Known To Programmer";

// The reader skips these as comments because '#' is their first character. A line here that began
// otherwise would be parsed as a parameter and refused.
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

// Both narrow and wide text end in Units, so the encoding is applied in one place. The archive is
// held by reference and must outlive the writer.
class TextWriter {
 public:
  TextWriter(CArchive& ar, TextEncoding encoding) : m_ar(ar), m_encoding(encoding) {}

  // Encodes the units first and hands the archive one block: a file has some 100,000 lines.
  void Units(const ::Units& units) {
    // The buffer is a member so that its capacity is reused from call to call.
    m_bytes.clear();
    for (char16_t unit : units) {
      // Low byte first, as the byte order mark announces. An 8-bit file gets the low byte alone,
      // so its units must not exceed 0xFF: U+0142 would come out as 'B'.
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
  std::string m_bytes;
};

// Writes one unit so that ReadQuotedString gives it back. A raw CR or LF would end the line inside
// the quotes, and a bare quote would end the value early. Unit 10 takes letter 3 of the table and
// becomes \n; a quote or backslash gets a backslash before it.
void AppendEscaped(::Units& out, char16_t unit) {
  static constexpr std::string_view kControlLetters = "abtnvfr";  // characters 7 to 13
  if (unit >= 7 && unit <= 13) {
    out.push_back(u'\\');
    out.push_back(static_cast<char16_t>(kControlLetters[unit - 7]));
    return;
  }
  if (unit == u'"' || unit == u'\\') out.push_back(u'\\');
  out.push_back(unit);
}

// The units of a STRING value: the 8-bit text, or in 16-bit files the text's letters.
::Units StringUnits(CustomisationStore& store, const CParamIndex& index, TextEncoding encoding) {
  if (encoding == TextEncoding::Ansi)
    return Widen(std::get<std::string>(ReadElementValue(store, index)));
  return character_set::LettersOf(store, index);
}

// A NUMERIC or BINARY value is read back as one token: up to a blank, a tab or '#', on a line
// that a CR or LF ends. A value that would not read back as it is refuses the save.
void CheckTokenValue(CustomisationStore& store, const CParamIndex& index, int type,
                     const std::string& text) {
  const auto refuse = [&](const std::string& reason) {
    throw CRulesError(ParamMessagePrefix(index) + "the value \"" + text +
                          "\" cannot be written to a text file: " + reason,
                      0);
  };
  if (text.empty() || text.find_first_of(" \t#\r\n") != std::string::npos)
    refuse("it is empty or holds a blank, a tab, a '#' or a line break");
  if (type != TYPE_BINARY) return;
  try {
    // The reader applies this same check with the same base, so a text that passes here also
    // passes on loading.
    text_format::CheckBinaryText(text, store.GetBase(index));
  } catch (const CRulesError& error) {
    refuse(error.GetMessage());
  }
}

// The header's user text and hardware code stand on lines of their own, and the hardware code
// is read up to a '#'.
void CheckHeaderText(const char* what, const std::string& text, std::string_view refused,
                     const char* reason) {
  if (text.find_first_of(refused) == std::string::npos) return;
  throw CRulesError(
      std::string("The ") + what + " \"" + text + "\" cannot be written to a text file: " + reason,
      0);
}

// Bytes 1 and 255 give "0x01,0xff". The last byte has no ',' because the reader takes one as a
// promise of another byte and would go on into the next line.
std::string ExtraText(const ExtraBytes& bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    text += Format(i + 1 < bytes.size() ? "0x%02x," : "0x%02x", unsigned{bytes[i]});
  return text;
}

// The value part of a parameter line: the type field and the value's text.
::Units ValuePart(CustomisationStore& store, const CParamIndex& index, TextEncoding encoding) {
  const int type = store.GetParameterType(index);
  const text_format::TextType* textType = text_format::TextTypeOf(type);
  if (!textType) throw CRulesError("CParamData::SaveParameter: Invalid Parameter Type", 0);
  std::string field(textType->word);
  // The reader ends the type word at a blank, so a word must stay below 11 characters; a longer
  // one would be cut here and lose that blank.
  field.resize(11, ' ');
  // The alternative held must be the one its case below asks for, since std::get throws
  // std::bad_variant_access otherwise.
  const ElementValue value = ReadElementValue(store, index);
  std::string text;
  if (const auto* valueText = std::get_if<std::string>(&value))
    CheckValueTextLength(index, valueText->size());
  switch (type) {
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
      // The reader accepts exactly these two words, in capitals.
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
      // Written unsigned because the reader's numbers have no sign: -1 goes out as 65535.
      text = std::to_string(static_cast<std::uint16_t>(std::get<std::int16_t>(value)));
      break;
    case TYPE_SSI:
      text = std::to_string(std::get<std::uint32_t>(value));
      break;
    case TYPE_TSI: {
      const auto& tsi = std::get<typeTSI>(value);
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

std::string IndexText(const CParamIndex& index) {
  std::string text = "  [" + std::to_string(index.GetIndex());
  if (index.GetSubIndex1() != CParamIndex::kAbsent)
    text += "." + std::to_string(index.GetSubIndex1());
  if (index.GetSubIndex2() != CParamIndex::kAbsent)
    text += "." + std::to_string(index.GetSubIndex2());
  text += "]";
  if (text.size() < kIndexPartWidth) text.resize(kIndexPartWidth, ' ');
  return text + " = ";
}

// The reader never looks at the comment after a value, so a name that cannot be found is replaced
// instead of failing the save, and a long one may be cut.
std::string CommentFor(CustomisationStore& store, const CParamIndex& index) {
  std::string name;
  try {
    name = store.GetName(index);
  } catch (const CRulesError&) {
    return kNotKnown;
  }
  if (name.size() > kMaxNameLength) name = name.substr(0, kMaxNameLength) + "....";
  return name;
}

// No empty line between single parameters, between elements of one list of one number, and
// between the elements of one row.
bool EmptyLineBetween(const CParamIndex& previous, const CParamIndex& current) {
  // The empty lines are for people only, as the reader skips them. [10.1] and [10.2] stay
  // together, while [10.2] and [11.1] are set apart.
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
  // The value is built before the index is written, so a value that ValuePart refuses leaves no
  // started line behind.
  const std::string indexPart = IndexText(index);
  ::Units value = ValuePart(store, index, encoding);
  out.Text(indexPart);
  // A long TYPE_EXTRA list continues on further lines, broken after a ','. A text is never
  // broken: its line would end inside its quotes.
  const bool extra = store.GetParameterType(index) == TYPE_EXTRA;
  // Nine bytes fill 11 + 9 * 5 - 1 = 55 units and stay on one line. Ten make 60: the ninth ','
  // stands at position 55, so nine bytes go out and the tenth follows on the next line, below the
  // first byte.
  while (extra && value.size() > kExtraBreakColumn) {
    const std::size_t comma = value.find_last_of(u',', kExtraBreakColumn);
    // Without this stop, npos + 1 would be 0: nothing would be taken off the value and the loop
    // would not end.
    if (comma == ::Units::npos) break;
    out.Units(value.substr(0, comma + 1));
    out.Text("\r\n" + std::string(indexPart.size(), ' '));
    value = ::Units(11, u' ') + value.substr(comma + 1);
  }
  if (value.size() < kValuePartWidth) value.resize(kValuePartWidth, u' ');
  const std::string comment = " #" + CommentFor(store, index);
  // For extra data this measures the last line; the pieces written above hold at most 56 units
  // after the index. CR LF is left out, as the reader's limit does not count it either.
  const std::size_t lineUnits = indexPart.size() + value.size() + comment.size();
  if (encoding == TextEncoding::Utf16 && lineUnits > kMaxUnicodeLineUnits)
    throw CRulesError(ParamMessagePrefix(index) + "its line of " + std::to_string(lineUnits) +
                          " characters is longer than the " + std::to_string(kMaxUnicodeLineUnits) +
                          " a .csu file holds",
                      0);
  out.Units(value);
  out.Text(comment + "\r\n");
}

}  // namespace

void WriteTextCustomisation(CustomisationStore& store, CArchive& ar, TextEncoding encoding) {
  // Done before the first write, so this refusal leaves nothing in the archive.
  if (encoding == TextEncoding::Ansi) character_set::RefuseLettersOnlyInCopies(store);
  // Each element takes one line of the padded index and value parts and a short comment.
  const std::size_t unitBytes = encoding == TextEncoding::Utf16 ? 2 : 1;
  // An estimate of 14 + 61 + 32 = 107 units a record. Long strings and continued extra data take
  // more.
  ar.Reserve(store.GetRecordCount() * (kIndexPartWidth + kValuePartWidth + 32) * unitBytes);
  TextWriter out(ar, encoding);
  // U+FEFF in little-endian order, written as bytes straight to the archive.
  if (encoding == TextEncoding::Utf16) ar << std::uint8_t{0xFF} << std::uint8_t{0xFE};
  const CustomisationFileHeader& header = store.GetFileHeader();
  // The reader expects the header lines in exactly this order and stops at the first keyword that
  // differs.
  out.Text(Format("  Programmer_ID %d \r\n", int{header.programmerIdentity}));
  out.Text(
      Format("  Programmer_Version %d \r\n", static_cast<std::int32_t>(header.programmerVersion)));
  out.Text(Format("  File_ID %d \r\n", int{header.fileIdentity}));
  // The zero padding matters: the reader looks for '/' and ':' at positions 2 and 5 and searches
  // for Time from position 11 of the date text.
  out.Text(Format("  Date %02d/%02d/%04d  Time %02d:%02d:%02d \r\n", int{header.day},
                  int{header.month}, int{header.year}, int{header.hour}, int{header.minute},
                  int{header.second}));
  const std::string hardwareCode = store.GetHardwareCode();
  CheckHardwareCodeLength(hardwareCode.size());
  CheckHeaderText("hardware code", hardwareCode, "\r\n#", "it holds a line break or a '#'");
  // A '#' is allowed here, since the reader takes the description as the whole rest of its line.
  CheckHeaderText("user text description", header.GetUserText(), "\r\n", "it holds a line break");
  // A 16-bit file holds the description's letters themselves.
  out.Text("  User_Text_Description    ");
  if (encoding == TextEncoding::Utf16)
    out.Units(platform::ToUcs2(header.GetUserText(), character_set::TextCodePageOf(store)));
  else
    out.Text(header.GetUserText());
  out.Text(" \r\n  Hardware_Code " + hardwareCode + "\r\n");
  // The reader needs one line per group, numbered from 0, checks the status word and keeps nothing
  // of it. The store is not asked, so each group is written as not validated.
  for (int group = 0; group < kTabCount; ++group)
    out.Text(Format("    TAB_Group_%d  NOT_Validated\r\n", group));
  for (const char* line : kCommentBlock) out.Line(line);

  CParamIterator iterator(&store);
  CParamIndex previous(0, 0, 0), index;
  // An index number of 0xFFFF is the iterator's end mark, so an empty store writes no parameter
  // lines.
  for (iterator.First(index); index.GetIndex() != 0xFFFF; iterator.Next(index)) {
    if (EmptyLineBetween(previous, index)) out.Text("\r\n");
    WriteParameterLine(out, store, index, encoding);
    previous = index;
  }
}
