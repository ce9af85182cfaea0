/*
 * Turns a customisation store into the byte image that is sent to the radio. The entries follow
 * the store's download list, each as a number, a declared size and a value laid out by parameter
 * type or by a table layout. Under the replacement numbering, numbers are mapped, texts of mapped
 * parameters become 16-bit, and the names of packed talk groups follow the list in records of
 * their own. The declared sizes come from the store rather than from the bytes written, so each
 * entry, each name record and the whole image are checked against them. A value that does not fit
 * throws CRulesError naming its element.
 */
#include "radio/codec/DownloadImageEncoder.h"

#include <cstdio>
#include <string>

#include "model/CharacterSet.h"
#include "model/CustomisationStore.h"
#include "radio/codec/ByteWriter.h"
#include "radio/codec/ParameterLayouts.h"
#include "radio/codec/RadioText.h"
#include "radio/codec/RadioTextMapping.h"
#include "radio/codec/ValueCodec.h"
#include "radio/link/PsMarshal.h"

namespace {

constexpr int kLanguageParameter = 8301;
// The most characters a named entry of a record list carries.
constexpr int kNamedEntryChars = 25;

CRulesError UnsupportedType() {
  return CRulesError("CMainFrame::OnCommsReply: unsupported type", 0);
}

// The cast is unchecked, so T must be the type in which the store keeps this parameter. Callers
// pick it from the parameter type or from the fixed role of a talk-group field.
template <class T>
T& Stored(CustomisationStore& store, const CParamIndex& index) {
  return *static_cast<T*>(store[index]);
}

// A failure of one element's value with the element named in front, so that the user learns
// which value the radio cannot take; a failure that names a parameter already stays as it is.
CRulesError Named(const CParamIndex& index, const CRulesError& error) {
  if (error.GetMessage().starts_with("Param")) return error;
  return CRulesError(ParamMessagePrefix(index) + error.GetMessage(), error.GetCode());
}

// Only CRulesError is caught; other exceptions pass through as they are. Calls may nest, as when
// WriteTsi runs inside WriteRecordField, because Named leaves an error alone once it begins with
// "Param".
template <class Write>
void ForElement(const CParamIndex& index, Write&& write) {
  try {
    write();
  } catch (const CRulesError& error) {
    throw Named(index, error);
  }
}

// A text of more characters than its field keeps would reach the radio cut.
void CheckTextFits(const std::string& text, int characters) {
  // A negative limit counts as 0, so that only an empty text fits. Cast directly to size_t it
  // would become a huge limit that lets every text through.
  if (text.size() > static_cast<std::size_t>(std::max(characters, 0)))
    throw CRulesError("The text of " + std::to_string(text.size()) +
                          " characters is longer than the " + std::to_string(characters) +
                          " the radio keeps",
                      0);
}

// A number that the radio keeps in fewer bits would reach it as another.
void CheckNumberFits(unsigned long value, int bits) {
  // With 11 bits, 2047 shifts down to 0 and passes while 2048 leaves 1 and is refused. The bit
  // count must stay below the width of unsigned long, since a larger shift is undefined.
  if (value >> bits != 0)
    throw CRulesError("The value " + std::to_string(value) + " does not fit the " +
                          std::to_string(bits) + " bits the radio keeps for it",
                      0);
}

// The text formatted to exactly `size` characters: left-aligned and blank-padded; a longer
// text throws CRulesError.
std::string Padded(std::string text, int size) {
  // The check has to come before the resize, which would silently cut a longer text. "AB" with a
  // size of 5 comes back as "AB" and three blanks.
  CheckTextFits(text, size);
  text.resize(static_cast<std::size_t>(std::max(size, 0)), ' ');
  return text;
}

// Serves for one image: the output position, the language flag and the last packed table carry
// over from entry to entry and are not reset by Run. It keeps references to the store and the
// mapping and writes into the caller's buffer, so all three must outlive it.
class Encoder {
 public:
  Encoder(CustomisationStore& store, std::uint8_t* buffer, std::size_t room, bool replacement,
          const RadioTextMapping& mapping)
      : m_store(store),
        m_out(buffer, room),
        m_room(room),
        m_replacement(replacement),
        m_mapping(mapping) {}

  void Run();

 private:
  void WriteEntry(int number, std::uint16_t listSize);
  // One value by its type's layout; a failure names the element.
  void WriteValue(const CParamIndex& index, int type, bool mapped, bool languageUnderOwnNumber);
  void WriteValueOf(const CParamIndex& index, int type, bool mapped, bool languageUnderOwnNumber);
  void WriteText(int number, const CParamIndex& index, bool mapped);
  void WriteRadioText(int number, const CParamIndex& index, int characters);
  // The text followed by zero bytes up to `bytes` bytes (the last always zero).
  void WriteZeroPadded(const std::string& text, int bytes);
  void WriteTable(int number, bool mapped);
  void WriteFixedTable(int number, const FixedTableLayout& layout);
  void WriteRecordList(int number, const RecordListLayout& layout);
  void WriteRecordField(const CParamIndex& index, const RecordListLayout& layout);
  void WritePackedTalkGroups(int number);
  void WriteTypedTalkGroups(int number);
  bool HidesIdentity(int number, int talkGroup);
  void WriteTsi(const CParamIndex& index, bool hidden);
  // The text as the radio takes it: in its 8-bit code page when it travels as `field`. A letter
  // the radio would not show as itself refuses the image, naming the value.
  std::string RadioString(int number, const CParamIndex& index, std::string text,
                          character_set::RadioField field);
  // The number of a talk group's BINARY field; with `bits`, it must fit that many bits.
  std::uint8_t FieldByte(int number, int talkGroup, int field, int bits = 8) {
    const CParamIndex index(number, talkGroup, field);
    std::uint8_t value = 0;
    // Both the conversion and the range check run under ForElement, so either failure names the
    // talk-group field. The default of 8 bits accepts any byte.
    ForElement(index, [&] {
      value = CParamData::StrToBYTE(Text(index));
      CheckNumberFits(value, bits);
    });
    return value;
  }
  // A talk group's number, of the 11 bits whose all-ones value means "not in use".
  std::uint16_t TalkGroupNumber(const CParamIndex& index) {
    // The all-ones value passes this check, and the callers turn it into 0xFFFF. Larger values are
    // refused because the typed record puts other data in the bits above the number.
    const std::uint16_t number = Stored<std::uint16_t>(m_store, index);
    ForElement(index, [&] { CheckNumberFits(number, kTalkGroupNumberBits); });
    return number;
  }
  std::string Text(const CParamIndex& index) {
    std::string text;
    // The qualified name selects the CParamData version of GetText even if the store's class has
    // one of its own.
    m_store.CParamData::GetText(index, text);
    return text;
  }

  CustomisationStore& m_store;
  ByteWriter m_out;
  // The exact size the image must reach; Run compares it with the bytes written at the end.
  std::size_t m_room;
  bool m_replacement;
  const RadioTextMapping& m_mapping;
  // The store's character set (8301): the mode of its 16-bit texts, and whether its Cyrillic
  // texts go in the radio's ISO 8859-5.
  int m_textMode = 0;
  // Set by the first language entry, so that the next one goes out under the replacement's number.
  bool m_languageWritten = false;
  // The table packed last, or 0 while there is none. Run writes name records up to this number.
  int m_lastPackedTable = 0;
  // Whether parameter 3360 (0, 0) is visible. WriteTable reads it again before each talk-group
  // table, so the talk-group writers and HidesIdentity depend on being reached through there.
  bool m_identityVisible = false;
};

void Encoder::Run() {
  // Read before the first entry, because the conversion of each text depends on it.
  m_textMode = Stored<std::uint8_t>(m_store, CParamIndex(kLanguageParameter));
  // The position in the download list lives in the store, so the walk has to start by rewinding
  // it, and nothing called from the loop may move it.
  m_store.RewindDownloadList();
  while (!m_store.IsDownloadListEnd()) {
    const int number = m_store.GetNextDownloadNumber() & 0xFFFF;
    WriteEntry(number, m_store.GetNextDownloadSize());
  }
  // Packed talk-group records leave out the names, which follow here after the whole list. One
  // record is written for each table from the first up to the last packed one, so the download
  // list is expected to hold those tables in ascending order without gaps.
  if (m_replacement && m_lastPackedTable != 0) {
    for (int table = kTalkGroupFirstTable; table <= m_lastPackedTable; ++table) {
      std::uint16_t radioNumber = static_cast<std::uint16_t>(table);
      m_mapping.ToRadioIndex(radioNumber);
      // The name record's number lies 140 above that of its table: a table sent as 4003 has its
      // names under 4143.
      m_out.Word(static_cast<std::uint16_t>(radioNumber + 140));
      m_out.Word(kTalkGroupTextRecordBytes);
      const std::size_t start = m_out.Written();
      const RowRange rows = ListRows(m_store, table);
      for (int t = rows.first; t <= rows.last; ++t) {
        const CParamIndex name(table, t, 2);
        ForElement(name, [&] { WriteRadioText(table, name, kTalkGroupTextChars); });
      }
      // The size went out before the names did, so a table with another number of rows than the
      // record allows for is caught only here.
      if (m_out.Written() - start != kTalkGroupTextRecordBytes)
        throw CRulesError("The talk-group text record of parameter " + std::to_string(table) +
                              " does not fill its declared size",
                          0);
    }
  }
  // A shortfall would leave filler bytes at the end of the image, which the radio would read as
  // further records.
  if (m_out.Written() != m_room)
    throw CRulesError("The customisation image holds " + std::to_string(m_out.Written()) +
                          " bytes where the download list gives " + std::to_string(m_room),
                      0);
}

// Writes the header and then the value, whose shape depends on whether the parameter is a table, a
// one-dimensional list or a single value. The header takes its size from the download list, so a
// change to a value's layout must keep to the size the store reports. A table without a layout
// therefore passes only with a declared size of 0.
void Encoder::WriteEntry(int number, std::uint16_t listSize) {
  std::uint16_t radioNumber = static_cast<std::uint16_t>(number);
  bool mapped = m_replacement && m_mapping.ToRadioIndex(radioNumber);
  bool languageUnderOwnNumber = false;
  if (m_replacement && number == kLanguageParameter) {
    // The radio lists the language twice: first under its own number, then the replacement's.
    languageUnderOwnNumber = !m_languageWritten;
    radioNumber = m_languageWritten ? 8135 : kLanguageParameter;
    m_languageWritten = true;
    mapped = true;
  }
  // The test is on the number as sent, after mapping. For these tables the list size also covers
  // the names, which Run sends in separate records, so their share is taken off the size declared
  // here.
  const bool packedTalkGroups = radioNumber >= 4000 && radioNumber <= 4009;
  const auto declared =
      static_cast<std::uint16_t>(listSize - (packedTalkGroups ? kTalkGroupTextRecordAllowance : 0));
  m_out.Word(radioNumber);
  m_out.Word(declared);
  const std::size_t start = m_out.Written();

  if (m_store.IsListParameter(number) && !m_store.IsOneDimensionalList(number)) {
    WriteTable(number, mapped);
  } else if (m_store.IsListParameter(number)) {
    // All elements of a one-dimensional list share one type, which is read once through the
    // wildcard index.
    const CParamIndex templateIndex(number, CParamIndex::kAny);
    const int type = m_store.GetParameterType(templateIndex);
    for (int i = m_store.GetListFirst(templateIndex), last = m_store.GetListLast(templateIndex);
         i <= last; ++i)
      WriteValue(CParamIndex(number, i), type, mapped, false);
  } else {
    WriteValue(CParamIndex(number), m_store.GetParameterType(CParamIndex(number)), mapped,
               languageUnderOwnNumber);
  }
  const std::size_t written = m_out.Written() - start;
  if (written != declared)
    throw CRulesError("Parameter " + std::to_string(number) + " fills " + std::to_string(written) +
                          " bytes of the customisation image where the radio expects " +
                          std::to_string(declared),
                      0);
}

void Encoder::WriteValue(const CParamIndex& index, int type, bool mapped,
                         bool languageUnderOwnNumber) {
  ForElement(index, [&] { WriteValueOf(index, type, mapped, languageUnderOwnNumber); });
}

void Encoder::WriteValueOf(const CParamIndex& index, int type, bool mapped,
                           bool languageUnderOwnNumber) {
  // Each case reads the store through the C++ type that belongs to the parameter type. Types
  // listed together are all kept as 16-bit words.
  switch (type) {
    case TYPE_BIT:
      m_out.Byte(static_cast<std::uint8_t>(Stored<std::int32_t>(m_store, index)));
      return;
    case TYPE_BYTE: {
      const std::uint8_t value = Stored<std::uint8_t>(m_store, index);
      // Under its own number the language takes only the 8-bit modes; 16-bit modes go as 1.
      m_out.Byte(languageUnderOwnNumber && (value == 26 || value == 60) ? 1 : value);
      return;
    }
    case TYPE_WORD:
    case TYPE_SWORD:
    case TYPE_TETRACHAN:
    case TYPE_FREQUENCY:
      m_out.Word(Stored<std::uint16_t>(m_store, index));
      return;
    case TYPE_PACKDATE: {
      const auto& date = Stored<typePACKDATE>(m_store, index);
      m_out.Byte(date.week);
      m_out.Byte(date.year);
      return;
    }
    case TYPE_SSI: {
      const std::uint32_t ssi = Stored<std::uint32_t>(m_store, index);
      // Only three bytes are sent, highest first, so 0x012345 goes out as 01 23 45. Without the
      // check a set fourth byte would be dropped unnoticed.
      CheckNumberFits(ssi, 24);
      const std::uint8_t bytes[] = {static_cast<std::uint8_t>(ssi >> 16),
                                    static_cast<std::uint8_t>(ssi >> 8),
                                    static_cast<std::uint8_t>(ssi)};
      m_out.Bytes(bytes, 3);
      return;
    }
    case TYPE_TSI:
      WriteTsi(index, false);
      return;
    case TYPE_12NC:
      value_codec::Pack12nc(Stored<type12NC>(m_store, index),
                            m_out.Reserve(value_codec::k12ncBytes));
      return;
    case TYPE_NUMERIC: {
      const int digits = m_store.GetSize(index);
      value_codec::PackNumeric(Stored<std::string>(m_store, index), digits,
                               m_out.Reserve(value_codec::NumericBytes(digits)));
      return;
    }
    case TYPE_BINARY: {
      const int bits = m_store.GetSize(index);
      const std::string& text = Stored<std::string>(m_store, index);
      const int base = m_store.GetRuleBase(index);
      if (base == 16) {
        // A hexadecimal field takes at least one byte, even where its bit count gives none; a
        // decimal field takes exactly what BinaryBytes gives.
        const std::size_t count = std::max<std::size_t>(1, value_codec::BinaryBytes(bits));
        value_codec::PackHex(text, count, m_out.Reserve(count));
      } else if (base == 10) {
        value_codec::PackDecimal(text, bits, m_out.Reserve(value_codec::BinaryBytes(bits)));
      } else {
        throw CRulesError("CMainFrame::FillDownloadBuffer: unrecognised base", 0);
      }
      return;
    }
    case TYPE_STRING:
      WriteText(index.GetIndex(), index, mapped);
      return;
    case TYPE_EXTRA: {
      // The bytes are held under the bare parameter number and are copied unchanged. Their count
      // is checked only against the declared size in WriteEntry.
      const auto& bytes = Stored<ExtraBytes>(m_store, CParamIndex(index.GetIndex()));
      m_out.Bytes(bytes.data(), bytes.size());
      return;
    }
    default:
      throw UnsupportedType();
  }
}

std::string Encoder::RadioString(int number, const CParamIndex& index, std::string text,
                                 character_set::RadioField field) {
  // The letter check looks at the value in the store, not at the text passed in, which may already
  // be blank-padded. It comes before the conversion, so a letter that cannot be shown stops the
  // image instead of being replaced.
  if (const auto letter = character_set::LetterTheRadioCannotShow(m_store, index, field))
    throw CRulesError(character_set::CannotShowMessage(index, *letter), 0);
  radio::CyrillicToRadio(number, text, m_textMode == character_set::kCyrillic);
  return text;
}

void Encoder::WriteText(int number, const CParamIndex& index, bool mapped) {
  const int size = m_store.GetSize(index);
  // Both forms keep room for a terminator. A size of 12 takes 13 bytes as 8-bit text and 26 bytes
  // as 16-bit text.
  if (mapped) {
    WriteRadioText(number, index, size + 1);
    return;
  }
  const std::string text = RadioString(number, index, Stored<std::string>(m_store, index),
                                       character_set::RadioField::EightBit);
  CheckTextFits(text, size);
  WriteZeroPadded(text, size + 1);
}

// The field must be at least one byte long, since the last byte is kept for the zero. "AB" in 5
// bytes becomes the two letters and three zeros. A longer text would be cut here, so callers check
// the length first.
void Encoder::WriteZeroPadded(const std::string& text, int bytes) {
  const auto field = static_cast<std::size_t>(bytes);
  std::uint8_t* out = m_out.Reserve(field);
  std::fill(out, out + field, 0);
  std::copy_n(text.begin(), std::min(text.size(), field - 1), out);
}

void Encoder::WriteRadioText(int number, const CParamIndex& index, int characters) {
  if (m_textMode != 1 && m_textMode != 5 && m_textMode != 26 && m_textMode != 60)
    throw CRulesError("Parameter 8301 holds the text mode " + std::to_string(m_textMode) +
                          ", in which the radio cannot take 16-bit texts",
                      0);
  const std::string text = RadioString(number, index, Stored<std::string>(m_store, index),
                                       character_set::RadioField::SixteenBit);
  // One character of the field is left for the terminator: a field of 13 characters takes 26 bytes
  // and at most 12 letters.
  CheckTextFits(text, characters - 1);
  // A 16-bit set's radio takes the text's letters as they stand (the check above refused any it
  // cannot take); the others take the 8-bit text.
  const std::string wide = platform::Ucs2ToBytes(character_set::LettersOf(m_store, index),
                                                 platform::ByteOrder::BigEndian);
  const auto field = static_cast<std::size_t>(2 * characters);
  std::size_t room = field;
  radio::PsPutText(m_out.Reserve(field), &room, reinterpret_cast<const std::uint8_t*>(text.c_str()),
                   reinterpret_cast<const std::uint8_t*>(wide.data()),
                   static_cast<std::size_t>(characters), m_textMode, wide.size());
}

void Encoder::WriteTable(int number, bool mapped) {
  if (IsTalkGroupTable(number)) {
    // This has to be read before either writer runs, as both decide by it how identities are sent.
    m_identityVisible = m_store.IsParameterVisible(CParamIndex(3360, 0, 0));
    if (mapped) {
      WritePackedTalkGroups(number);
      m_lastPackedTable = number;
    } else {
      WriteTypedTalkGroups(number);
    }
  } else if (const FixedTableLayout* table = FindFixedTable(number)) {
    WriteFixedTable(number, *table);
  } else if (const RecordListLayout* list = FindRecordList(number)) {
    WriteRecordList(number, *list);
  }
  // Any other table has no layout: its record carries the header alone.
}

// Sends the table row by row within the layout's inclusive bounds. The storageBytes value says how
// wide the store keeps an element and bytes how wide the radio takes it, so a value may be
// narrowed on the way.
void Encoder::WriteFixedTable(int number, const FixedTableLayout& layout) {
  for (int i = layout.first1; i <= layout.last1; ++i)
    for (int j = layout.first2; j <= layout.last2; ++j) {
      const CParamIndex index(number, i, j);
      const int type = m_store.GetParameterType(index);
      std::uint32_t value = 0;
      if (layout.storageBytes == 1 && type == TYPE_BYTE)
        value = Stored<std::uint8_t>(m_store, index);
      else if (layout.storageBytes == 2 &&
               IsOneOf(type, {TYPE_WORD, TYPE_TETRACHAN, TYPE_FREQUENCY}))
        value = Stored<std::uint16_t>(m_store, index);
      else if (layout.storageBytes == 4 && IsOneOf(type, {TYPE_BIT, TYPE_SSI}))
        value = Stored<std::uint32_t>(m_store, index);
      else
        throw UnsupportedType();
      // For a one-byte field 255 passes and 256 is refused, so the narrowing casts below cannot
      // change a value.
      ForElement(index, [&] { CheckNumberFits(value, 8 * layout.bytes); });
      if (layout.bytes == 2)
        m_out.Word(static_cast<std::uint16_t>(value));
      else
        m_out.Byte(static_cast<std::uint8_t>(value));
    }
}

// Fields are numbered from 1 and go out in that order within each row; a list without rows writes
// nothing.
void Encoder::WriteRecordList(int number, const RecordListLayout& layout) {
  const RowRange rows = ListRows(m_store, number);
  for (int row = rows.first; row <= rows.last; ++row)
    for (int field = 1; field <= layout.fields; ++field) {
      const CParamIndex index(number, row, field);
      ForElement(index, [&] { WriteRecordField(index, layout); });
    }
}

// Which types are allowed depends on the list's group: texts are refused in Flags9000, identities
// are taken only in Entries9200, and bits are refused in NamedEntries and Entries9100. Any other
// pairing throws, so a field is never skipped and later fields cannot shift.
void Encoder::WriteRecordField(const CParamIndex& index, const RecordListLayout& layout) {
  const bool named = layout.group == RecordListGroup::NamedEntries;
  const int type = m_store.GetParameterType(index);
  if (type == TYPE_BIT && !named && layout.group != RecordListGroup::Entries9100) {
    m_out.Byte(static_cast<std::uint8_t>(Stored<std::int32_t>(m_store, index)));
  } else if (type == TYPE_BYTE) {
    m_out.Byte(Stored<std::uint8_t>(m_store, index));
  } else if (type == TYPE_STRING && layout.group != RecordListGroup::Flags9000) {
    const int size = m_store.GetSize(index);
    // Named entries carry at most 25 characters; the others are blank-padded to their size.
    std::string text = Stored<std::string>(m_store, index);
    // The limit applies to the text, not to the field: with a size of 30 a named entry takes at
    // most 25 characters but still fills 31 bytes.
    if (named)
      CheckTextFits(text, std::min(size, kNamedEntryChars));
    else
      text = Padded(std::move(text), size);
    WriteZeroPadded(
        RadioString(index.GetIndex(), index, std::move(text), character_set::RadioField::EightBit),
        size + 1);
  } else if (type == TYPE_TSI && layout.group == RecordListGroup::Entries9200) {
    WriteTsi(index, false);
  } else {
    throw UnsupportedType();
  }
}

// True only while 3360 is not visible, for a group whose field 9 is set and whose field 10 is
// above 4. Field 10 is parsed only once the first two conditions hold.
bool Encoder::HidesIdentity(int number, int talkGroup) {
  return !m_identityVisible &&
         Stored<std::int32_t>(m_store, CParamIndex(number, talkGroup, 9)) == 1 &&
         FieldByte(number, talkGroup, 10, kTalkGroupUdslNumberBits) > 4;
}

void Encoder::WriteTsi(const CParamIndex& index, bool hidden) {
  std::uint8_t* out = m_out.Reserve(value_codec::kTsiBytes);
  // A hidden identity still fills its place with 0xFF bytes, which keeps the record length fixed.
  // The stored value is not read.
  if (hidden)
    std::fill(out, out + value_codec::kTsiBytes, 0xFF);
  else
    ForElement(index, [&] { value_codec::PackTsi(Stored<typeTSI>(m_store, index), out); });
}

// Writes one fixed-length record per talk group without its name. Fields 1, 5 and 9 come first,
// then two identity places, then fields 10, 6, 7, 8 and 4.
void Encoder::WritePackedTalkGroups(int number) {
  const RowRange rows = ListRows(m_store, number);
  for (int t = rows.first; t <= rows.last; ++t) {
    auto field = [&](int f) { return CParamIndex(number, t, f); };
    const std::uint16_t talkGroup = TalkGroupNumber(field(1));
    m_out.Word(talkGroup == kTalkGroupNotInUse ? 0xFFFF : talkGroup);
    const std::uint8_t mode = FieldByte(number, t, 5);
    const auto udsl = static_cast<std::uint8_t>(Stored<std::int32_t>(m_store, field(9)));
    // Field 9 goes in bit 3, and of the mode only bits 0 and 5 are kept: a mode of 0x23 with field
    // 9 set gives 0x08 + 0x21 = 0x29.
    m_out.Byte(static_cast<std::uint8_t>(udsl * 8 + (mode & 0x21)));
    const bool hidden = HidesIdentity(number, t);
    const bool secondIdentity = mode & 1;
    // Bit 0 of the mode picks which of the two places holds the identity. The other is filled with
    // zeros, before or after it, so both are always present.
    if (secondIdentity) m_out.Fill(0, value_codec::kTsiBytes);
    WriteTsi(field(3), hidden);
    if (!secondIdentity) m_out.Fill(0, value_codec::kTsiBytes);
    m_out.Byte(static_cast<std::uint8_t>(FieldByte(number, t, 10, kTalkGroupUdslNumberBits) * 8));
    m_out.Word(Stored<std::uint16_t>(m_store, field(6)));
    m_out.Byte(0);
    // Two keys share the byte, field 7 above field 8: 2 and 5 give 2 * 8 | 5 = 21. The bit limit
    // keeps one from spilling into the other.
    m_out.Byte(static_cast<std::uint8_t>(FieldByte(number, t, 7, kTalkGroupKeyBits) * 8 |
                                         FieldByte(number, t, 8, kTalkGroupKeyBits)));
    // The group cipher key goes in the top three bits, where the radio's upload reports it.
    m_out.Byte(static_cast<std::uint8_t>(FieldByte(number, t, 4, kTalkGroupKeyBits) << 5));
  }
}

void Encoder::WriteTypedTalkGroups(int number) {
  const RowRange rows = ListRows(m_store, number);
  for (int t = rows.first; t <= rows.last; ++t) {
    auto field = [&](int f) { return CParamIndex(number, t, f); };
    const bool udsl = Stored<std::int32_t>(m_store, field(9)) == 1;
    const unsigned mode = FieldByte(number, t, 5);
    // The radio expects the fields in this order. Fields 5, 8 and 10 have no place of their own:
    // they are folded into the bytes of fields 1, 4 and 7.
    for (int f : {1, 2, 3, 4, 6, 7, 9}) {
      const CParamIndex index = field(f);
      switch (m_store.GetParameterType(index)) {
        case TYPE_STRING: {
          const int size = m_store.GetSize(index);
          std::string text;
          ForElement(index, [&] {
            text = RadioString(number, index, Padded(Stored<std::string>(m_store, index), size),
                               character_set::RadioField::EightBit);
          });
          WriteZeroPadded(text, size + 1);
          break;
        }
        case TYPE_WORD: {
          auto w = static_cast<std::uint16_t>(Stored<std::uint16_t>(m_store, index));
          // The bits above the 11-bit number carry more data while the identity is visible. Number
          // 100 with field 9 set and field 10 at 3 gives 100 + 3 * 2048 = 6244; without field 9, a
          // mode of 6 gives 6 / 4 + 1 = 2 and so 4196. A group not in use is sent as 0xFFFF
          // whatever its other fields hold.
          if (f == 1) {
            w = TalkGroupNumber(index);
            if (w == kTalkGroupNotInUse)
              w = 0xFFFF;
            else if (m_identityVisible && udsl)
              w |= static_cast<std::uint16_t>(FieldByte(number, t, 10, kTalkGroupUdslNumberBits) *
                                              2048);
            else if (m_identityVisible && (mode & 2))
              w |= static_cast<std::uint16_t>((mode / 4 + 1) * 2048);
          }
          m_out.Word(w);
          break;
        }
        case TYPE_BINARY: {
          if (f == 4) {
            unsigned b = FieldByte(number, t, 4, kTalkGroupKeyBits);
            unsigned x;
            // The key stays in the low bits and x is placed above it. With the identity visible, a
            // key of 2, field 9 set and mode bit 0 set give 0x82 + 8 = 0x8A.
            if (m_identityVisible) {
              if (udsl || (mode & 2)) b |= 0x80;
              x = mode & 1;
            } else if (udsl) {
              const unsigned n = FieldByte(number, t, 10, kTalkGroupUdslNumberBits);
              // Values 1 to 4 give 2, 6, 10 and 14. Above 4 nothing is added, and HidesIdentity
              // blanks the identity of the same group.
              x = n > 4 ? 0 : 4 * n - 2;
            } else {
              x = mode & 0x0F;
            }
            m_out.Byte(static_cast<std::uint8_t>(x * 8 + b));
          } else if (f == 7) {
            // The keys stand the other way round than in the packed record: field 8 is on top, so
            // field 8 at 5 and field 7 at 2 give 5 * 32 + 2 = 162.
            m_out.Byte(static_cast<std::uint8_t>(FieldByte(number, t, 8, kTalkGroupKeyBits) * 32 +
                                                 FieldByte(number, t, 7, kTalkGroupKeyBits)));
          } else {
            ForElement(index, [&] {
              // The size is in bits, so anything over 8 needs a word.
              if (m_store.GetSize(index) > 8)
                m_out.Word(CParamData::StrToWORD(Text(index)));
              else
                m_out.Byte(CParamData::StrToBYTE(Text(index)));
            });
          }
          break;
        }
        case TYPE_TSI:
          WriteTsi(index, HidesIdentity(number, t));
          break;
        case TYPE_FREQUENCY:
          m_out.Word(Stored<std::uint16_t>(m_store, index));
          break;
        // A flag writes no bytes here; field 9 has already had its effect on the fields before it.
        case TYPE_BIT:
          break;
        default:
          throw UnsupportedType();
      }
    }
  }
}

}  // namespace

// The room must be the exact image size, not just large enough, or Run throws. After an exception
// the buffer may be partly written and must not be sent.
void FillDownloadBuffer(CustomisationStore& store, std::uint8_t* buffer, std::size_t room,
                        bool replacementNumbering, const RadioTextMapping& mapping) {
  Encoder(store, buffer, room, replacementNumbering, mapping).Run();
}

std::vector<std::uint8_t> BuildDownloadImage(CustomisationStore& store, bool replacementNumbering,
                                             const RadioTextMapping& mapping) {
  // The store's list size must count the record headers as well as the values, since Run compares
  // it with all bytes written. An exception leaves the function before the image is returned, so
  // callers get a complete image or none.
  std::vector<std::uint8_t> image(static_cast<std::size_t>(store.GetDownloadListSize(true)), 0xFF);
  FillDownloadBuffer(store, image.data(), image.size(), replacementNumbering, mapping);
  return image;
}
