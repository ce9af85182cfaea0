/*
 * Decodes the data image read from a radio into the customisation store. ReadRecords walks the
 * records in order and collects their values in m_writes; the store's rules fix how many bytes
 * each value takes. ReadWideTextsInCodePage then settles the 16-bit texts, which has to wait until
 * the character set is known. Only when all records were read does Apply hand the values to the
 * store, after which the wide strings are converted and ReconcileLegacyGroups brings paired old
 * and new parameters into step.
 */
#include "radio/codec/CustomisationDecoder.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "model/CharacterSet.h"
#include "model/CustomisationStore.h"
#include "model/ModelHost.h"
#include "model/StoredLetters.h"
#include "model/TabIndex.h"
#include "platform/CodePage.h"
#include "radio/codec/ByteReader.h"
#include "radio/codec/ParameterLayouts.h"
#include "radio/codec/RadioTextMapping.h"
#include "radio/codec/StoreWrites.h"
#include "radio/codec/ValueCodec.h"
#include "radio/link/PsMarshal.h"

namespace {

constexpr std::uint16_t kLanguageParameter = 8301;
constexpr std::uint16_t kReplacementLanguageNumber = 8135;

// The format must hold exactly one int conversion; a result longer than 159 characters is cut.
std::string Format(const char* format, int number) {
  char text[160];
  std::snprintf(text, sizeof text, format, number);
  return text;
}

std::string Decimal(unsigned value) { return std::to_string(value); }

// A text as the user wrote it: the blanks a fixed field of the image is padded with are the
// image's, and stay on the radio.
std::string WithoutPadding(std::string text) {
  // A text of blanks alone finds nothing, and npos + 1 wraps to 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The 16-bit characters of a radio text up to its first zero character.
std::u16string WideCharacters(const std::vector<std::uint8_t>& bytes) {
  std::u16string text;
  // High byte first: 04 10 is U+0410. An odd byte at the end is ignored.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto ch = static_cast<char16_t>(bytes[i] << 8 | bytes[i + 1]);
    if (ch == 0) break;
    text += ch;
  }
  return text;
}

// The blanks that end a 16-bit radio text become zero characters.
void DropWidePadding(std::vector<std::uint8_t>& bytes) {
  // Walks back from the last character before the first zero and stops at the first that is no
  // blank, so "A B" followed by two blanks keeps its inner one.
  const std::size_t characters = WideCharacters(bytes).size();
  for (std::size_t i = characters; i-- > 0;) {
    if (bytes[2 * i] != 0 || bytes[2 * i + 1] != ' ') break;
    bytes[2 * i + 1] = 0;
  }
}

CRulesError UnsupportedType() {
  return CRulesError("CMainFrame::OnCommsReply: unsupported type", 0);
}

// Decodes one image, in the order ReadRecords, ReadWideTextsInCodePage, Apply. It keeps references
// to the store and the mapping and a pointer into the data, so all three must outlive it.
class Decoder {
 public:
  Decoder(CustomisationStore& store, const std::uint8_t* data, std::size_t size,
          const RadioTextMapping& mapping)
      : m_store(store), m_reader(data, size), m_mapping(mapping), m_writes(store) {}

  // Checks every record and collects its writes; throws on the first bad record.
  void ReadRecords(int& number);
  // The 8-bit texts of the 16-bit radio texts, in the code page of the customisation's
  // character set, once the data has told the set.
  void ReadWideTextsInCodePage();
  void Apply() { m_writes.Apply(); }
  std::vector<std::string> TakeWarnings() { return std::move(m_warnings); }

 private:
  // The head of a record: radioNumber as it was sent, number as the mapping leaves it, and mapped
  // for what the mapping answered, which makes a string be read as 16-bit text.
  struct Record {
    std::uint16_t radioNumber;
    std::uint16_t number;
    bool mapped;
    std::uint16_t size;
  };
  void ReadValue(const Record& record, const CParamIndex& index, int type);
  void Read12nc(const CParamIndex& index);
  void ReadMappedText(const CParamIndex& index, std::size_t characters, bool padded = false);
  std::string ReadFieldText(const CParamIndex& index, bool padded);
  void ReadTable(const Record& record);
  void ReadFixedTable(int number, const FixedTableLayout& layout);
  void ReadRecordList(int number, const RecordListLayout& layout);
  void ReadTalkGroupTexts(int number);
  void ReadPackedTalkGroups(int number);
  void ReadTypedTalkGroups(int number);
  void ResetUnusedTalkGroup(int number, int talkGroup);
  typeTSI TsiWithText(const typeTSI& numbers) const {
    return typeTSI(value_codec::TsiEntryText(numbers));
  }

  CustomisationStore& m_store;
  ByteReader m_reader;
  const RadioTextMapping& m_mapping;
  // Values wait here until Apply, so code that asks m_store during decoding sees the values from
  // before the read.
  StoreWrites m_writes;
  std::vector<std::string> m_warnings;
  // Set by the record's number alone, before its value is read.
  bool m_replacementLanguageSeen = false;
  std::optional<int> m_characterSet;  // as the data gives it
  // The 16-bit radio texts read, each with its characters.
  std::vector<std::pair<CParamIndex, std::vector<std::uint8_t>>> m_wideTexts;
};

// Reads until fewer than two bytes are left; a single byte over ends the loop without an error.
// `number` follows the record in hand, so that the caller can name it when a read throws.
void Decoder::ReadRecords(int& number) {
  while (m_reader.Left() >= 2) {
    Record record{};
    record.radioNumber = m_reader.Word();
    record.number = record.radioNumber;
    record.mapped = m_mapping.FromRadioIndex(record.number);
    number = record.number;
    // Either order of the two language records works: a later kLanguageParameter record is passed
    // over in ReadValue, and an earlier one is followed by the replacement's own value.
    if (record.radioNumber == kReplacementLanguageNumber) m_replacementLanguageSeen = true;
    record.size = m_reader.Word();

    const int n = record.number;
    // A radio that lists its hardware code sends it with the data; the list check leaves the
    // block out, and its records are passed over by their size field.
    if (IsHardwareBlock(n)) {
      m_reader.Take(record.size);
      continue;
    }
    // Parameters with two indices are read by their own table layouts; only plain values and
    // one-dimensional lists go on to ReadValue.
    if (m_store.IsListParameter(n) && !m_store.IsOneDimensionalList(n)) {
      if (m_store.GetIgnoreForComms(CParamIndex(n, 1, 1))) {
        m_reader.Take(record.size);
        continue;
      }
      ReadTable(record);
      continue;
    }
    const bool list = m_store.IsListParameter(n);
    const CParamIndex first = list ? CParamIndex(n, CParamIndex::kAny) : CParamIndex(n);
    const int type = m_store.GetParameterType(first);
    if (m_store.GetIgnoreForComms(first)) {
      // An ignored string is passed over with one byte beyond its size field, matching the closing
      // zero that ReadFieldText takes.
      m_reader.Take(record.size + (type == TYPE_STRING ? 1u : 0u));
      continue;
    }
    if (!list) {
      ReadValue(record, CParamIndex(n), type);
      continue;
    }
    // The elements follow each other without heads of their own, so the store's range of the list
    // decides how many are read.
    for (int i = m_store.GetListFirst(first), last = m_store.GetListLast(first); i <= last; ++i)
      ReadValue(record, CParamIndex(n, i), type);
  }
}

// Reads one value at the width its type and rule give. The record's size is compared for
// TYPE_EXTRA only; for the other types a rule that differs from the radio's layout would shift
// every record after it.
void Decoder::ReadValue(const Record& record, const CParamIndex& index, int type) {
  // Only the types laid out by their rule's size ask for it: others may have no rule.
  auto size = [&] { return m_store.GetSize(index); };
  switch (type) {
    case TYPE_BIT:
      // A bit takes a whole byte, of which the lowest bit counts: 0x03 is stored as 1.
      m_writes.Store<std::int32_t>(index, {TYPE_BIT}, m_reader.Byte() & 1);
      return;
    case TYPE_BYTE: {
      const std::uint8_t value = m_reader.Byte();
      // A radio that holds the language under both numbers: the replacement number wins.
      const bool superseded = record.number == kLanguageParameter &&
                              record.radioNumber != kReplacementLanguageNumber &&
                              m_replacementLanguageSeen;
      if (!superseded) {
        m_writes.Store<std::uint8_t>(index, {TYPE_BYTE}, value);
        // Remembered here because the store does not hold the new language until Apply.
        if (record.number == kLanguageParameter) m_characterSet = value;
      }
      return;
    }
    // Two bytes each: FF FE is 65534 as a word and -2 as a signed word.
    case TYPE_WORD:
    case TYPE_SWORD:
    case TYPE_TETRACHAN:
    case TYPE_FREQUENCY:
      // The signed word shares the unsigned word's bytes.
      if (type == TYPE_SWORD)
        m_writes.Store<std::int16_t>(index, {TYPE_SWORD},
                                     static_cast<std::int16_t>(m_reader.Word()));
      else
        m_writes.Store<std::uint16_t>(index, {TYPE_WORD, TYPE_TETRACHAN, TYPE_FREQUENCY},
                                      m_reader.Word());
      return;
    case TYPE_PACKDATE: {
      typePACKDATE date;
      // The week comes before the year in the data.
      date.week = m_reader.Byte();
      date.year = m_reader.Byte();
      m_writes.Store<typePACKDATE>(index, {TYPE_PACKDATE}, date);
      return;
    }
    case TYPE_SSI: {
      // Three bytes, highest first: 01 02 03 is 66051.
      const std::uint8_t* p = m_reader.Take(3);
      m_writes.Store<std::uint32_t>(index, {TYPE_SSI},
                                    std::uint32_t{p[0]} << 16 | p[1] << 8 | p[2]);
      return;
    }
    case TYPE_TSI:
      m_writes.StoreTsiNumbers(index,
                               value_codec::UnpackTsi(m_reader.Take(value_codec::kTsiBytes)));
      return;
    case TYPE_12NC:
      Read12nc(index);
      return;
    case TYPE_NUMERIC: {
      const std::size_t count = value_codec::NumericBytes(size());
      m_writes.StoreText(index, value_codec::UnpackNumeric(m_reader.Take(count), count));
      return;
    }
    case TYPE_BINARY: {
      const int base = m_store.GetRuleBase(index);
      if (base == 16) {
        // A hexadecimal value takes at least one byte, even when its rule's size comes to none.
        const std::size_t count = std::max<std::size_t>(1, value_codec::BinaryBytes(size()));
        m_writes.StoreText(index, value_codec::UnpackHex(m_reader.Take(count), count));
      } else if (base == 10) {
        const int bits = size();
        const std::uint8_t* bytes = m_reader.Take(value_codec::BinaryBytes(bits));
        m_writes.EnterText(index, value_codec::UnpackDecimal(bytes, bits), kGeneralTab);
      } else {
        // Without a layout the value's length is unknown and every later record would be
        // misread.
        throw CRulesError("CMainFrame::OnCommsReply: unrecognised base", 0);
      }
      return;
    }
    case TYPE_STRING:
      // With a size of 12 a mapped text takes 13 characters of two bytes, 26 in all, and an
      // unmapped one 13 bytes; both counts include the closing zero.
      if (record.mapped) {
        ReadMappedText(index, static_cast<std::size_t>(size()) + 1);
      } else {
        m_writes.StoreText(index, ReadFieldText(index, false));
      }
      return;
    case TYPE_EXTRA: {
      // The bytes already stored tell the expected length. A different one is refused before
      // anything is taken, since the block has no layout here to read it by.
      ExtraBytes* stored = m_writes.Storage<ExtraBytes>(index, {TYPE_EXTRA});
      if (stored->size() != record.size)
        throw CRulesError(
            "CMainFrame::OnCommsReply: Parameter size different from that given in parameter list",
            0);
      const std::uint8_t* bytes = m_reader.Take(record.size);
      m_writes.Store<ExtraBytes>(index, {TYPE_EXTRA}, ExtraBytes(bytes, bytes + record.size));
      return;
    }
    // The width of an unknown type is unknown too, so the next record could not be found.
    default:
      throw UnsupportedType();
  }
}

// A malformed 12NC is replaced by zeros and reported, and decoding goes on: its bytes are taken
// before the try block, so the reader already stands at the next value. Data that ends inside it
// still fails the whole read.
void Decoder::Read12nc(const CParamIndex& index) {
  const auto text = value_codec::Unpack12ncText(m_reader.Take(value_codec::k12ncBytes));
  type12NC value;
  try {
    // Thrown into the handler below, so that a short text and one type12NC refuses end in the same
    // warning and default.
    if (!text) throw CRulesError("12NC of fewer than twelve characters", 0);
    value = type12NC(*text);
  } catch (const CRulesError&) {
    m_warnings.push_back(
        Format("Parameter [%d] contains an invalid 12NC\n                                          "
               "              "
               "Ignore and set this to default ?",
               index.GetIndex()));
    value = type12NC("0000 000 00000");
  }
  m_writes.Store<type12NC>(index, {TYPE_12NC}, value);
}

// A fixed 8-bit field of the rule's size and a closing zero byte.
std::string Decoder::ReadFieldText(const CParamIndex& index, bool padded) {
  const auto characters = static_cast<std::size_t>(m_store.GetSize(index));
  std::string text = value_codec::FieldText(m_reader.Take(characters + 1), characters);
  return padded ? WithoutPadding(std::move(text)) : text;
}

void Decoder::ReadMappedText(const CParamIndex& index, std::size_t characters, bool padded) {
  const std::size_t bytes = 2 * characters;
  const std::uint8_t* source = m_reader.Take(bytes);
  std::vector<std::uint8_t> wide(source, source + bytes);
  // Done before the conversion, so that the 8-bit text and the 16-bit copy both lose the padding.
  if (padded) DropWidePadding(wide);
  // One zero byte more than the characters, so that the text is closed even when it fills the
  // field.
  std::vector<std::uint8_t> text8(characters + 1, 0);
  std::vector<std::uint16_t> text16(characters);
  std::size_t left = bytes;
  radio::PsGetText(wide.data(), &left, text8.data(), text16.data(), bytes);
  // A first form of the text: for sets other than Cyrillic, ReadWideTextsInCodePage stores it
  // again from the 16-bit letters.
  m_writes.StoreText(index, value_codec::FieldText(text8.data(), characters));
  // The bytes are moved away, so this must follow their last use above.
  m_wideTexts.emplace_back(index, std::move(wide));
}

// A Russian customisation's texts come back through the radio's ISO 8859-5 (the pass at the end
// of the upload converts them, and their copies follow them); any other set keeps the 16-bit
// texts' letters as it keeps every text's (character_set::KeepLetters). A letter that way lacks
// is read as "?", and the user is told which texts hold one.
void Decoder::ReadWideTextsInCodePage() {
  // The language in the data wins; the store's present set serves when the radio sent none.
  const int set = m_characterSet.value_or(character_set::Of(m_store));
  const bool cyrillic = set == character_set::kCyrillic;
  std::vector<character_set::LetterInText> notKept;
  for (const auto& [index, wide] : m_wideTexts) {
    const std::u16string letters = WideCharacters(wide);
    if (cyrillic) {
      if (std::u32string lacked =
              platform::ToCodePage(letters, platform::CodePage::Iso8859_5).notKept;
          !lacked.empty())
        notKept.push_back({index, std::move(lacked)});
      // Here the conversion is made only to find the letters it lacks; the text itself is left to
      // ConvertWideStrings, after Apply.
      continue;
    }
    character_set::KeptLetters kept =
        character_set::KeepLetters(set, character_set::TextFormOf(set, index), letters);
    // Copied, not moved, because `kept` is handed on whole in the next step.
    if (!kept.notKept.empty()) notKept.push_back({index, kept.notKept});
    m_writes.StoreKeptLetters(index, std::move(kept));
  }
  if (!notKept.empty())
    m_warnings.push_back(
        character_set::LettersNotKeptWarning(m_store, set, "The radio's texts", notKept));
}

void Decoder::ReadTable(const Record& record) {
  const int n = record.number;
  // One table can arrive in three layouts, told apart by the number the radio used and not by the
  // mapped one: 4140 to 4149 carry names, 4000 to 4009 packed rows, and other numbers fields laid
  // out by their types.
  if (IsTalkGroupTable(n)) {
    const int radio = record.radioNumber;
    if (radio >= 4140 && radio <= 4149)
      ReadTalkGroupTexts(n);
    else if (radio >= 4000 && radio <= 4009)
      ReadPackedTalkGroups(n);
    else
      ReadTypedTalkGroups(n);
  } else if (const FixedTableLayout* table = FindFixedTable(n)) {
    ReadFixedTable(n, *table);
  } else if (const RecordListLayout* list = FindRecordList(n)) {
    ReadRecordList(n, *list);
  } else {
    // Without a layout the rows cannot be read, so decoding stops here.
    throw CRulesError("CMainFrame::ProcessMessage: unsupported 3-d index", 0);
  }
}

// The second index runs fastest. The width in the data and the width in the store are separate: a
// layout may have one byte on the radio and four in storage.
void Decoder::ReadFixedTable(int number, const FixedTableLayout& layout) {
  for (int i = layout.first1; i <= layout.last1; ++i)
    for (int j = layout.first2; j <= layout.last2; ++j) {
      const CParamIndex index(number, i, j);
      // A layout width other than 2 is read as a single byte.
      const unsigned value = layout.bytes == 2 ? m_reader.Word() : m_reader.Byte();
      switch (layout.storageBytes) {
        case 1:
          m_writes.Store<std::uint8_t>(index, {TYPE_BYTE}, static_cast<std::uint8_t>(value));
          break;
        case 2:
          m_writes.Store<std::uint16_t>(index, {TYPE_WORD, TYPE_TETRACHAN, TYPE_FREQUENCY},
                                        static_cast<std::uint16_t>(value));
          break;
        // Any other storage width is taken as 32 bits.
        default:
          m_writes.Store<std::uint32_t>(index, {TYPE_BIT, TYPE_SSI}, value);
          break;
      }
    }
}

// Reads rows and fields in the order of their indices, with the row range taken from the store.
// Each field's type decides its width, and the list's group decides which types are accepted.
void Decoder::ReadRecordList(int number, const RecordListLayout& layout) {
  const bool named = layout.group == RecordListGroup::NamedEntries;
  const RowRange rows = ListRows(m_store, number);
  for (int row = rows.first; row <= rows.last; ++row)
    for (int field = 1; field <= layout.fields; ++field) {
      const CParamIndex index(number, row, field);
      const int type = m_store.GetParameterType(index);
      const bool allowed = named ? IsOneOf(type, {TYPE_BYTE, TYPE_STRING})
                           : layout.group == RecordListGroup::Flags9000
                               ? IsOneOf(type, {TYPE_BIT, TYPE_BYTE})
                           : layout.group == RecordListGroup::Entries9100
                               ? IsOneOf(type, {TYPE_BYTE, TYPE_STRING})
                               : IsOneOf(type, {TYPE_BIT, TYPE_BYTE, TYPE_STRING, TYPE_TSI});
      // Refused before any byte of the field is read; the branches below rely on it, the last one
      // taking what remains as a TSI.
      if (!allowed) throw UnsupportedType();
      if (type == TYPE_BIT) {
        m_writes.Store<std::int32_t>(index, {TYPE_BIT}, m_reader.Byte() & 1);
      } else if (type == TYPE_BYTE) {
        const std::uint8_t value = m_reader.Byte();
        // An empty entry of these lists is kept as 0xFF.
        m_writes.Store<std::uint8_t>(index, {TYPE_BYTE}, named && value == 0 ? 0xFF : value);
      } else if (type == TYPE_STRING) {
        // The special numbers and dialling algorithms go blank-padded to their size.
        std::string text = ReadFieldText(index, !named);
        // An empty text in list 3107 is kept as 0xFF over its whole size, so a size of 4 gives
        // four such bytes.
        const bool emptyDirectoryEntry = number == 3107 && text.empty();
        const auto size = static_cast<std::size_t>(m_store.GetSize(index));
        m_writes.StoreText(index, emptyDirectoryEntry ? std::string(size, '\xFF') : text);
      } else {
        m_writes.StoreTsiNumbers(index,
                                 value_codec::UnpackTsi(m_reader.Take(value_codec::kTsiBytes)));
      }
    }
}

void Decoder::ReadTalkGroupTexts(int number) {
  // Older radios pad the names with blanks.
  for (int t = 1; t <= kTalkGroupsPerTable; ++t)
    ReadMappedText(CParamIndex(number, t, 2), kTalkGroupTextChars, true);
}

// Unpacks rows of kPackedTalkGroupBytes bytes each, several fields sharing a byte. A whole row is
// taken at once, so a cut-off row throws before any of its fields is collected.
void Decoder::ReadPackedTalkGroups(int number) {
  const RowRange rows = ListRows(m_store, number);
  for (int t = rows.first; t <= rows.last; ++t) {
    const std::uint8_t* r = m_reader.Take(kPackedTalkGroupBytes);
    // Kept unmasked for the test at the end of the row; field 1 gets only the bits of
    // kTalkGroupNotInUse.
    const auto word = static_cast<std::uint16_t>(r[0] << 8 | r[1]);
    const std::uint8_t flags = r[2];
    auto field = [&](int f) { return CParamIndex(number, t, f); };
    m_writes.Store<std::uint16_t>(field(1), {TYPE_WORD},
                                  static_cast<std::uint16_t>(word & kTalkGroupNotInUse));
    // Bits 0 and 5 stay in their places, so the field is 0, 1, 32 or 33: flags of 0x29 give 33
    // here and 1 in field 9.
    m_writes.EnterText(field(5), Decimal(flags & 0x21), kTalkGroupTab);
    m_writes.EnterText(field(9), Decimal(flags >> 3 & 1), kTalkGroupTab);
    // A row has room for two identities, and bit 0 of the flags chooses the one that is stored.
    const std::uint8_t* identity = (flags & 1) ? r + 9 : r + 3;
    m_writes.Store<typeTSI>(field(3), {TYPE_TSI}, TsiWithText(value_codec::UnpackTsi(identity)));
    // The upper five bits: 0xA8 gives 21.
    m_writes.StoreText(field(10), Decimal(r[15] >> 3));
    m_writes.Store<std::uint16_t>(field(6), {TYPE_WORD, TYPE_FREQUENCY},
                                  static_cast<std::uint16_t>(r[16] << 8 | r[17]));
    // Two three-bit values share this byte: 0x2B gives 5 to field 7 and 3 to field 8.
    m_writes.EnterText(field(7), Decimal(r[19] >> 3 & 7), kTalkGroupTab);
    m_writes.EnterText(field(8), Decimal(r[19] & 7), kTalkGroupTab);
    m_writes.EnterText(field(4), Decimal(r[20] >> 5), kTalkGroupTab);
    // Comes last, so that the defaults follow the values just collected from the row.
    if (word == 0xFFFF) ResetUnusedTalkGroup(number, t);
  }
}

// Reads each row field by field, every width following the type the store gives the field. Fields
// 5, 8, 9 and 10 have no bytes of their own: they are split out of fields 4, 7 and 1.
void Decoder::ReadTypedTalkGroups(int number) {
  const RowRange rows = ListRows(m_store, number);
  for (int t = rows.first; t <= rows.last; ++t) {
    auto field = [&](int f) { return CParamIndex(number, t, f); };
    bool notInUse = false;
    // This is the order of the fields in the data and must not be changed.
    for (int f : {1, 2, 3, 4, 6, 7}) {
      const CParamIndex index = field(f);
      switch (m_store.GetParameterType(index)) {
        case TYPE_WORD: {
          const std::uint16_t value = m_reader.Word();
          if (f == 1) {
            const auto number1 = static_cast<std::uint16_t>(value & kTalkGroupNotInUse);
            m_writes.Store<std::uint16_t>(index, {TYPE_WORD}, number1);
            // The upper five bits of the word belong to field 10: 0x2805 gives it 5.
            m_writes.StoreText(field(10), Decimal(value >> 11));
            // A masked value cannot exceed the mask, so this holds just when all its bits are set.
            notInUse = number1 >= kTalkGroupNotInUse;
          } else {
            m_writes.Store<std::uint16_t>(index, {TYPE_WORD}, value);
          }
          break;
        }
        case TYPE_STRING:
          m_writes.StoreText(index, ReadFieldText(index, true));  // a name, blank-padded
          break;
        case TYPE_TSI:
          m_writes.Store<typeTSI>(
              index, {TYPE_TSI},
              TsiWithText(value_codec::UnpackTsi(m_reader.Take(value_codec::kTsiBytes))));
          break;
        case TYPE_BINARY: {
          const std::uint8_t b = m_reader.Byte();
          if (f == 4) {
            // One byte carries three fields: 0xAB gives 3 to field 4, 5 to field 5 and 1 to field
            // 9.
            m_writes.EnterText(field(4), Decimal(b & 7), kTalkGroupTab);
            m_writes.EnterText(field(5), Decimal(b >> 3 & 0xF), kTalkGroupTab);
            m_writes.EnterText(field(9), Decimal(b >> 7), kTalkGroupTab);
          } else if (f == 7) {
            // Bits 3 and 4 are dropped: 0xA3 gives 3 to field 7 and 5 to field 8.
            m_writes.EnterText(field(7), Decimal(b & 7), kTalkGroupTab);
            m_writes.EnterText(field(8), Decimal(b >> 5 & 7), kTalkGroupTab);
          } else {
            m_writes.EnterText(index, Decimal(b), kTalkGroupTab);
          }
          break;
        }
        case TYPE_FREQUENCY:
          m_writes.Store<std::uint16_t>(index, {TYPE_FREQUENCY}, m_reader.Word());
          break;
        default:
          throw UnsupportedType();
      }
    }
    // Waits for the end of the row, since the fields of an unused group still take their bytes.
    if (notInUse) ResetUnusedTalkGroup(number, t);
  }
}

// Puts the rules' defaults in place of what an unused row carried. Fields 1, 9 and 10 keep the
// values read, field 1 being the one that marks the row as unused.
void Decoder::ResetUnusedTalkGroup(int number, int talkGroup) {
  for (int f : {2, 4, 5, 7, 8}) {
    const CParamIndex index(number, talkGroup, f);
    m_writes.StoreText(index, m_store.GetDefault(index));
  }
  const CParamIndex identity(number, talkGroup, 3);
  // Fields 3 and 6 are stored as typed values, so their default texts are parsed first.
  m_writes.Store<typeTSI>(identity, {TYPE_TSI}, typeTSI(m_store.GetDefault(identity)));
  const CParamIndex frequency(number, talkGroup, 6);
  m_writes.Store<std::uint16_t>(frequency, {TYPE_WORD, TYPE_FREQUENCY},
                                CParamData::StrToWORD(m_store.GetDefault(frequency)));
}

bool IsVisible(CustomisationStore& store, const CParamIndex& index) {
  try {
    return store.IsParameterVisible(index);
  } catch (const CRulesError&) {
    return false;  // the rules know no such parameter: the radio cannot hold it either
  }
}

}  // namespace

// Runs the whole decoding. A failure while reading records leaves the collected values unapplied
// and names the parameter in the message; the index is 0 if not even one record number was read.
CustomisationDecodeResult DecodeCustomisationData(CustomisationStore& store,
                                                  const std::uint8_t* data, std::size_t size,
                                                  const RadioTextMapping& mapping,
                                                  const CustomisationDecodeOptions& options) {
  // Set before the first record is read; without a current host the step is left out.
  if (ModelHost* host = ModelHost::Current())
    host->SetUnicodeState(store, options.replacementNumbering ? 1 : 0);
  CustomisationDecodeResult result;
  Decoder decoder(store, data, size, mapping);
  int number = 0;
  try {
    decoder.ReadRecords(number);
  } catch (const CRulesError& error) {
    result.succeeded = false;
    result.failureMessage =
        Format("Read Customisation Data Failed on Index %d .\n", number) + error.GetMessage();
  } catch (const std::exception&) {
    result.succeeded = false;
    result.failureMessage = Format(
        "Corrupt Data Received From Radio On Index %d.\nThis Process Will Now Abort.", number);
  }
  if (result.succeeded) decoder.ReadWideTextsInCodePage();
  // Taken on failure too, so that warnings from the records before the bad one still reach the
  // caller.
  result.warnings = decoder.TakeWarnings();
  if (!result.succeeded) return result;

  // The order matters: the two steps that follow work on the store and need the new values in it.
  decoder.Apply();
  mapping.ConvertWideStrings(store);
  ReconcileLegacyGroups(store, options.restoreAfterSoftware);
  return result;
}

// Compares, for each pair of parameters, which form is visible in the store as it now stands, and
// converts from one to the other where the pair's rule asks for it.
void ReconcileLegacyGroups(CustomisationStore& store, bool restoreAfterSoftware) {
  // A: convert towards the form the radio supports. B: legacy to replacement only.
  // C: whenever the replacement form is unsupported, from whichever form is.
  enum class Rule { A, B, C };
  // `bit` names the group to the store's conversions; the two indices stand for the whole group
  // when its visibility is tested.
  struct Group {
    int bit;
    CParamIndex replacement, legacy;
    Rule rule;
  };
  // Parameter 3501 is the replacement in group 0x80 and the legacy form in group 0x1000, so the
  // order of these rows settles the first pair before the second is looked at.
  static const Group kGroups[] = {
      {0x100, CParamIndex(2983), CParamIndex(2982), Rule::A},
      {0x1, CParamIndex(1101, 1), CParamIndex(1100, 1), Rule::A},
      {0x2, CParamIndex(3011, 0), CParamIndex(3010, 1), Rule::A},
      {0x8, CParamIndex(6001, 0, 1), CParamIndex(6000, 1), Rule::B},
      {0x4, CParamIndex(3360, 0, 9), CParamIndex(3390, 0, 0), Rule::A},
      {0x20, CParamIndex(3431, 1, 1), CParamIndex(3430, 1, 1), Rule::A},
      {0x40, CParamIndex(3160, 1), CParamIndex(3151), Rule::A},
      {0x80, CParamIndex(3501), CParamIndex(3500), Rule::A},
      {0x200, CParamIndex(6201, 1), CParamIndex(6200), Rule::A},
      {0x400, CParamIndex(8250, 1), CParamIndex(8303, 1), Rule::C},
      {0x800, CParamIndex(3667, 1), CParamIndex(3665, 1), Rule::C},
      {0x1000, CParamIndex(3503), CParamIndex(3501), Rule::C},
      {0x2000, CParamIndex(1160, 1), CParamIndex(1000), Rule::C},
  };
  // Not in the table, as it has no test of its own: it is converted along with group 0x4 when
  // restoreAfterSoftware is set.
  constexpr int kTalkGroupFlagsGroup = 0x10;
  for (const Group& group : kGroups) {
    // A customisation whose rules lack a form has nothing to convert in that group.
    if (!store.HasParameterNumber(group.replacement.GetIndex()) ||
        !store.HasParameterNumber(group.legacy.GetIndex()))
      continue;
    const bool r = IsVisible(store, group.replacement);
    const bool l = IsVisible(store, group.legacy);
    // With only the legacy form visible, all three rules convert it to the replacement. With
    // neither visible, rule C alone converts, from replacement to legacy. With both visible,
    // nothing is done.
    if (!r && (l || group.rule == Rule::C)) {
      if (l) {
        store.ConvertLegacyToReplacement(group.bit);
        if (group.bit == 0x4 && restoreAfterSoftware)
          store.ConvertLegacyToReplacement(kTalkGroupFlagsGroup);
      } else {
        store.ConvertReplacementToLegacy(group.bit);
      }
    } else if (r && !l && group.rule == Rule::A) {
      store.ConvertReplacementToLegacy(group.bit);
    }
  }
}
