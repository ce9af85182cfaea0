/*
 * Decodes the texts held in a radio's parameter records into a map from parameter key to the text
 * without its padding. ShownTexts first settles the language, then gives each record it reads a
 * RecordReader of its own, a cursor that moves forward through the bytes. The rules supply types,
 * sizes and list ranges, so fields have to be visited in the order they lie in the record. Values
 * that aren't text matter only for the bytes they occupy. A record too short for its layout
 * throws, and no map is returned.
 */
#include "tests/sim/SimShownTexts.h"

#include <stdexcept>

#include "model/CustomisationStore.h"
#include "radio/codec/ParameterLayouts.h"
#include "radio/codec/RadioText.h"
#include "tests/sim/SimCustomisation.h"
#include "tests/sim/StandardLetters.h"

namespace sim {

namespace {

constexpr std::uint16_t kLanguage = 8301;
constexpr int kCyrillicLanguage = 5;
constexpr std::uint16_t kFirstTalkGroupTexts = 4140, kLastTalkGroupTexts = 4149;
constexpr int kNameField = 2;
constexpr int kTsiBytes = 6;

// For a text that is empty or all spaces, find_last_not_of gives npos, and npos + 1 wraps to 0, so
// the whole text is erased. Leading and inner spaces stay.
std::u16string WithoutPadding(std::u16string text) {
  text.erase(text.find_last_not_of(u' ') + 1);
  return text;
}

// The values of one record, read field by field as the radio lays them out.
class RecordReader {
 public:
  // The reader keeps references and the code page pointer, so all of them must outlive it. The
  // code page affects 8-bit texts only.
  RecordReader(CustomisationStore& rules, const Bytes& value, const char* codePage,
               std::map<std::uint32_t, std::u16string>& shown)
      : m_rules(rules), m_value(value), m_codePage(codePage), m_shown(shown) {}

  // An 8-bit text field of the element's size and a closing zero.
  void Text8(const CParamIndex& index) {
    // The full field is consumed even when the text ends early: size 12 takes 13 bytes, and "AB",
    // a zero and ten more bytes give "AB". Without a zero, find gives npos and substr keeps all
    // the bytes.
    const std::string bytes = Take(Characters(index));
    m_shown[index.GetKey()] =
        WithoutPadding(standard::Letters(m_codePage, bytes.substr(0, bytes.find('\0'))));
  }
  // A 16-bit text field of `characters` characters (the element's size and a closing zero).
  void Text16(const CParamIndex& index, std::size_t characters) {
    m_shown[index.GetKey()] = WithoutPadding(standard::Ucs2Letters(Take(2 * characters)));
  }
  // A size of 12 gives 13 characters, so 26 bytes are taken.
  void Text16(const CParamIndex& index) { Text16(index, Characters(index)); }
  // A value without text: its bytes are passed over.
  void Skip(std::size_t bytes) { Take(bytes); }

  int Type(const CParamIndex& index) { return m_rules.GetParameterType(index); }
  int Size(const CParamIndex& index) { return m_rules.GetSize(index); }

 private:
  std::size_t Characters(const CParamIndex& index) {
    return static_cast<std::size_t>(m_rules.GetSize(index)) + 1;
  }
  std::string Take(std::size_t bytes) {
    // m_at never passes the end of the value, so this unsigned subtraction can't wrap. The check
    // comes before the copy, which would otherwise read beyond the record.
    if (m_value.size() - m_at < bytes)
      throw std::runtime_error("a record of the image is shorter than its layout");
    const std::string taken(m_value.begin() + static_cast<std::ptrdiff_t>(m_at),
                            m_value.begin() + static_cast<std::ptrdiff_t>(m_at + bytes));
    m_at += bytes;
    return taken;
  }

  CustomisationStore& m_rules;
  const Bytes& m_value;
  const char* m_codePage;
  std::map<std::uint32_t, std::u16string>& m_shown;
  std::size_t m_at = 0;
};

// A talk-group table in the older, typed layout: per talk group the fields 1, 2, 3, 4, 6, 7
// and 9, each by its type.
void ReadTypedTalkGroups(RecordReader& reader, CustomisationStore& rules, int table) {
  const RowRange rows = ListRows(rules, table);
  for (int t = rows.first; t <= rows.last; ++t)
    for (int f : {1, 2, 3, 4, 6, 7, 9}) {
      const CParamIndex index(table, t, f);
      switch (reader.Type(index)) {
        case TYPE_STRING:
          reader.Text8(index);
          break;
        case TYPE_TSI:
          reader.Skip(kTsiBytes);
          break;
        case TYPE_BINARY:
          // Fields 4 and 7 take one byte whatever their size; in the others a size of 8 takes one
          // byte and 9 takes two.
          reader.Skip(f == 4 || f == 7 || reader.Size(index) <= 8 ? 1 : 2);
          break;
        // A bit field moves the cursor by nothing, so the next field is read from the same
        // position.
        case TYPE_BIT:
          break;
        default:  // the Number and the channel
          reader.Skip(2);
      }
    }
}

// A record list: rows of fields 1 to K, each by its type.
void ReadRecordList(RecordReader& reader, CustomisationStore& rules, int number, int fields) {
  const RowRange rows = ListRows(rules, number);
  for (int row = rows.first; row <= rows.last; ++row)
    for (int field = 1; field <= fields; ++field) {
      const CParamIndex index(number, row, field);
      const int type = reader.Type(index);
      if (type == TYPE_STRING)
        reader.Text8(index);
      else
        reader.Skip(type == TYPE_TSI ? kTsiBytes : 1);
    }
}

// Picks the layout by the parameter's shape: single value, one-dimensional list, talk-group table
// or record list. Any other shape adds no texts. Returning with bytes unread is harmless, as the
// next record gets a new reader.
void ReadRecord(RecordReader& reader, CustomisationStore& rules, int number, bool sixteenBit) {
  const auto text = [&](const CParamIndex& index) {
    if (sixteenBit)
      reader.Text16(index);
    else
      reader.Text8(index);
  };
  if (!rules.IsListParameter(number)) {
    if (reader.Type(CParamIndex(number)) == TYPE_STRING) text(CParamIndex(number));
    return;
  }
  if (rules.IsOneDimensionalList(number)) {
    // One type, asked for with kAny, decides for the whole list, so a list without texts is left
    // before its entries are walked.
    const CParamIndex listed(number, CParamIndex::kAny);
    if (reader.Type(listed) != TYPE_STRING) return;
    for (int i = rules.GetListFirst(listed), last = rules.GetListLast(listed); i <= last; ++i)
      text(CParamIndex(number, i));
    return;
  }
  if (IsTalkGroupTable(number)) {
    if (!sixteenBit) ReadTypedTalkGroups(reader, rules, number);  // else packed: no texts
    return;
  }
  if (const RecordListLayout* list = FindRecordList(number))
    ReadRecordList(reader, rules, number, list->fields);
}

}  // namespace

std::map<std::uint32_t, std::u16string> ShownTexts(CustomisationStore& rules,
                                                   const std::map<std::uint16_t, Bytes>& records,
                                                   Numbering numbering, int language) {
  // The first byte of the image's own language record overrides the argument, which counts only
  // when that record is absent or empty. This must precede the loop, since the code page is chosen
  // from it.
  if (const auto own = records.find(kLanguage); own != records.end() && !own->second.empty())
    language = own->second[0];
  const char* codePage = language == kCyrillicLanguage ? "ISO-8859-5" : "ISO-8859-1";
  const bool replacement = numbering == Numbering::Replacement;
  std::map<std::uint32_t, std::u16string> shown;
  for (const auto& [radioNumber, value] : records) {
    RecordReader reader(rules, value, codePage, shown);
    // Both numbers are needed: the rules are asked by `number`, while the talk-group text range
    // below is tested on the radio's own number.
    std::uint16_t number = radioNumber;
    const bool sixteenBit = replacement && radio::FromRadioIndex(number);
    if (number == kLanguage || !rules.HasParameterNumber(number)) continue;
    // These records hold one fixed-width 16-bit name per talk group and nothing between them, so
    // each row advances by 2 * kTalkGroupTextChars bytes, whatever size the rules give.
    if (replacement && radioNumber >= kFirstTalkGroupTexts && radioNumber <= kLastTalkGroupTexts) {
      const RowRange rows = ListRows(rules, number);
      for (int t = rows.first; t <= rows.last; ++t)
        reader.Text16(CParamIndex(number, t, kNameField), kTalkGroupTextChars);
      continue;
    }
    ReadRecord(reader, rules, number, sixteenBit);
  }
  return shown;
}

}  // namespace sim
