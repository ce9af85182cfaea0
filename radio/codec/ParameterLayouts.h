#pragma once
// The fixed layouts of the two-dimensional parameters that the radio exchanges: tables of
// fixed shape, record lists and the talk-group tables. Shared by the decoder, the encoder and
// the parameter list check.
#include <cstdint>
#include <initializer_list>

// A table of fixed shape: every element, sub-index 1 outer, sub-index 2 inner, `bytes` bytes
// on the link each; `storageBytes` is the width of the element's stored value.
struct FixedTableLayout {
  int first1, last1, first2, last2;
  int bytes;
  int storageBytes;
};
const FixedTableLayout* FindFixedTable(int number);

// A record list: rows of fields 1 to `fields`, each laid out by its own type.
enum class RecordListGroup { NamedEntries, Flags9000, Entries9100, Entries9200 };
struct RecordListLayout {
  RecordListGroup group;
  int fields;
};
const RecordListLayout* FindRecordList(int number);

class CParamData;
// The rows of a record list or talk-group table: the range of its field-1 list, or, for a list
// created as a whole table, of the table. Empty (first > last) when the store has neither.
struct RowRange {
  int first = 0, last = -1;
};
RowRange ListRows(const CParamData& store, int number);

// Talk-group tables: 3300 to 3309, 200 talk groups each.
constexpr int kTalkGroupFirstTable = 3300;
constexpr int kTalkGroupLastTable = 3309;
constexpr int kTalkGroupsPerTable = 200;
constexpr int kTalkGroupFields = 10;
constexpr std::uint16_t kTalkGroupNotInUse = 0x7FF;
// The bits both layouts keep of a talk group's number (its all-ones value is kTalkGroupNotInUse),
// of its cipher keys and class of usage, and of its UDSL number.
constexpr int kTalkGroupNumberBits = 11;
constexpr int kTalkGroupKeyBits = 3;
constexpr int kTalkGroupUdslNumberBits = 5;
constexpr int kPackedTalkGroupBytes = 21;
// One talk-group text on the link: 17 radio characters of two bytes.
constexpr int kTalkGroupTextChars = 17;
constexpr int kTalkGroupTextRecordBytes = kTalkGroupsPerTable * kTalkGroupTextChars * 2;  // 6800
// The download list's size of a packed table counts its text record and that record's header.
constexpr int kTalkGroupTextRecordAllowance = kTalkGroupTextRecordBytes + 4;  // 6804
inline bool IsTalkGroupTable(int number) {
  return number >= kTalkGroupFirstTable && number <= kTalkGroupLastTable;
}

// The key material 6001: its read gives each of its 32 entries as a type byte and a 16-bit
// version; it is written entry by entry by steps of its own and never travels in the image.
constexpr int kKeyMaterialParameter = 6001;
constexpr int kKeyMaterialEntries = 32;
constexpr int kKeyMaterialEntryBytes = 3;
constexpr int kKeyMaterialReadBytes = kKeyMaterialEntries * kKeyMaterialEntryBytes;  // 96

// The hardware-code block 900 to 999: the radio's identity, read on its own, never exchanged
// with the customisation.
inline bool IsHardwareBlock(int number) { return number >= 900 && number <= 999; }

inline bool IsOneOf(int value, std::initializer_list<int> values) {
  for (int v : values)
    if (v == value) return true;
  return false;
}
