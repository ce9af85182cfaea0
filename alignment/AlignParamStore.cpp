/*
 * Keeps the alignment values and, beside them, one mark per table element saying whether its value
 * was accepted. A single value is put into the store first and then goes to AcceptIfValid, which
 * marks it present or falls back to SetElementToDefault; CheckListPosition maps an index to its
 * mark. The constructor compares the rule file's shapes with the table before the store can be
 * used, because the table-driven code relies on them. ReportMissing turns the marks left over into
 * a question for the user.
 */
#include "alignment/AlignParamStore.h"

#include "alignment/AlignHost.h"
#include "model/ParamTypes.h"

namespace {

constexpr int kMaxListedMissing = 5;

// Coefficient record fields: the memory offset and whether it is a 16-bit word. The words are
// little-endian in memory; the radio sends them high byte first.
struct CoefField {
  int offset;
  bool word;
};
// In type order. The words of types 0 to 2 fill bytes 0 to 5; the single bytes lie swapped in
// pairs, type 3 at 7 and type 4 at 6, type 5 at 9 and type 6 at 8.
constexpr CoefField kCoefFields[7] = {{0, true},  {2, true},  {4, true}, {7, false},
                                      {6, false}, {9, false}, {8, false}};
constexpr std::uint16_t kTenBits = 0x3FF;

std::uint16_t GetCoef(int type, const std::uint8_t* record, const char* operation) {
  if (type < 0 || type > 6)
    throw std::string("CAlignParamStore::") + operation + ": unexpected coef type";
  const CoefField field = kCoefFields[type];
  if (!field.word) return record[field.offset];
  // Bytes 0x34, 0x12 make 0x1234; for type 0 or 1 the mask then leaves 0x234.
  const auto value =
      static_cast<std::uint16_t>(record[field.offset] | record[field.offset + 1] << 8);
  return type <= 1 ? value & kTenBits : value;
}

void SetCoef(int type, std::uint8_t* record, std::uint16_t value, const char* operation) {
  if (type < 0 || type > 6)
    throw std::string("CAlignParamStore::") + operation + ": unexpected coef type";
  const CoefField field = kCoefFields[type];
  // Values are not masked or range-checked on the way in: 300 for a byte field is stored as 44,
  // and the upper six bits of types 0 and 1 stay in the record, hidden only when GetCoef reads
  // them.
  record[field.offset] = static_cast<std::uint8_t>(value & 0xFF);
  if (field.word) record[field.offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

bool IsOneOf(int number, std::initializer_list<int> numbers) {
  for (int listed : numbers)
    if (number == listed) return true;
  return false;
}

}  // namespace

CAlignParamStore::CAlignParamStore(int first, int second, const std::string& ruleFile,
                                   AlignHost& host)
    : CParamStore(first, second, ruleFile, 3, BandList::Leave), m_host(host) {
  SetDefaults();
  CheckRuleShapes();
  m_checkList.fill(kMissing);
}

void CAlignParamStore::CheckRuleShapes() {
  using Shape = AlignParamRow::Shape;
  for (const AlignParamRow& row : AlignParamRows()) {
    const int n = row.number;
    bool fits = true;
    int first = 0, last = 0, first2 = 0, last2 = 0;
    switch (row.shape) {
      case Shape::Single:
        fits = HoldsParameter(CParamIndex(n)) && !IsListParameter(n);
        break;
      case Shape::Elements:
        fits = !IsListParameter(n);
        for (int offset = 0; offset < row.ElementCount(); ++offset)
          fits = fits && HoldsParameter(AlignRowElement(row, offset));
        break;
      case Shape::List:
        // Both ends must match exactly: a row with first 1 and count1 8 needs the rule range 1 to
        // 8. The order of the terms matters, since GetListRange fills first and last before they
        // are compared.
        fits = IsOneDimensionalList(n) &&
               GetListRange(CParamIndex(n, CParamIndex::kAny), first, last) && first == row.first &&
               last == row.first + row.count1 - 1;
        break;
      case Shape::Matrix: {
        const CParamIndex table(n, CParamIndex::kAny, CParamIndex::kAny);
        fits = GetListRange(table, first, last) && GetListRange2(table, first2, last2) &&
               first == 0 && last == row.count1 - 1 && first2 == 0 && last2 == row.count2 - 1;
        break;
      }
    }
    if (!fits)
      throw CRulesError(
          "CAlignParamStore::CAlignParamStore: The alignment rule file does not "
          "define parameter " +
              std::to_string(n) + " as the alignment tool expects",
          0);
  }
}

void CAlignParamStore::SetAllToDefault() {
  ForEachAlignElement([this](const CParamIndex& index, std::size_t) {
    if (index.GetIndex() != 901) SetElementToDefault(index);
  });
}

// Ends by marking the element missing, so a default does not count as accepted; a caller that
// wants it to must call Set with kPresent afterwards.
void CAlignParamStore::SetElementToDefault(const CParamIndex& index) {
  switch (GetParameterType(index)) {
    case TYPE_BIT:
    case TYPE_BYTE:
    case TYPE_WORD:
    case TYPE_FREQUENCY:
    case TYPE_SWORD:
    case TYPE_NUMERIC:
    case TYPE_STRING:
      // The container's own conversion: a FREQUENCY default is a channel number.
      CParamData::SetText(index, GetDefault(index));
      break;
    case TYPE_920:
    case TYPE_921:
      static_cast<RawBytes10*>((*this)[index])->fill(0);
      break;
    default:
      throw std::string("CAlignParamStore::SetElementToDefault: Invalid Parameter Type");
  }
  Set(index, kMissing);
}

std::size_t CAlignParamStore::CheckListPosition(const CParamIndex& index) const {
  const AlignParamRow* row = FindAlignParamRow(index.GetIndex());
  if (!row) throw std::string("CAlignParamStore::Set: Parameter not found.");
  const auto offset = AlignRowOffset(*row, index);
  if (!offset) throw std::string("CAlignParamStore::Set: Error in parameter subscripts.");
  // The row's start plus the offset within it: a row starting at 10 and an offset of 3 give 13.
  return AlignRowStart(*row) + static_cast<std::size_t>(*offset);
}

void CAlignParamStore::Set(const CParamIndex& index, std::uint8_t flag) {
  m_checkList[CheckListPosition(index)] = flag;
}

bool CAlignParamStore::IsMissing(const CParamIndex& index) const {
  return m_checkList[CheckListPosition(index)] != kPresent;
}

void CAlignParamStore::SetCheckList(bool missing) {
  m_checkList.fill(missing ? kMissing : kPresent);
}

bool CAlignParamStore::IsCheckListAll(std::uint8_t value) const {
  for (std::uint8_t flag : m_checkList)
    if (flag != value) return false;
  return true;
}

void CAlignParamStore::AcceptIfValid(const CParamIndex& index) {
  std::string message;
  bool valid = false;
  try {
    // Checks the value already in the store. A throw leaves valid false, so it ends like a failed
    // check; the message is dropped.
    valid = ValidateParameter(index, message);
  } catch (const CRulesError&) {
    // A frequency of a band the conversions do not know cannot be checked: not accepted.
  }
  if (valid)
    Set(index, kPresent);
  else
    SetElementToDefault(index);
}

std::uint16_t CAlignParamStore::Get920Coef(int type, const std::uint8_t* record) {
  return GetCoef(type, record, "Get920Coef");
}

void CAlignParamStore::Set920Coef(int type, std::uint8_t* record, std::uint16_t value) {
  SetCoef(type, record, value, "Set920Coef");
}

std::uint16_t CAlignParamStore::Get921Coef(int type, const std::uint8_t* record) {
  return GetCoef(type, record, "Get921Coef");
}

void CAlignParamStore::Set921Coef(int type, std::uint8_t* record, std::uint16_t value) {
  SetCoef(type, record, value, "Set921Coef");
}

bool CAlignParamStore::IsEditable(const CParamIndex& index) {
  // Comes before the rule's answer, so these stay read-only even where the rule enables them.
  if (IsOneOf(index.GetIndex(), {901, 902, 920, 921, 932, 933, 934, 935, 936, 937, 940}))
    return false;
  return CLevel1Rules::IsParameterEnabled(index);
}

bool CAlignParamStore::ReportMissing(const std::string& intro, const std::string& question) {
  std::string names;
  int listed = 0;
  bool more = false;
  // The walk cannot be left early, so `more` makes the remaining calls do nothing. With exactly
  // five missing no "..." appears; the sixth adds it and is not named.
  ForEachAlignElement([&](const CParamIndex& index, std::size_t position) {
    if (more || m_checkList[position] != kMissing) return;
    if (listed == kMaxListedMissing) {
      names += "...\n";
      more = true;
      return;
    }
    // A list's elements share their rule's name: the index tells them apart.
    names += GetName(index) + " [" + ParamIndexText(index) + "]\n";
    ++listed;
  });
  return m_host.AskWarningYesNo(intro + "\n\n" + names + "\n" + question);
}

std::string CAlignParamStore::ParameterName(int number) {
  const AlignParamRow* row = FindAlignParamRow(number);
  // Element 0 stands for the whole row. A number outside the table gets an empty name, so 123
  // gives " [123]".
  const std::string name = row ? GetName(AlignRowElement(*row, 0)) : std::string();
  return name + " [" + std::to_string(number) + "]";
}

std::string CAlignParamStore::FormatTxTestFreq(int i, int bandIndex) {
  // The element is read as a raw 16-bit channel number, so i must name an existing element of 900.
  return FREQUECYtoStr(*static_cast<std::uint16_t*>((*this)[CParamIndex(900, i)]), bandIndex);
}

std::string CAlignParamStore::FormatRxTestFreq(int i) {
  return FREQUECYtoStr(*static_cast<std::uint16_t*>((*this)[CParamIndex(905, i)]));
}
