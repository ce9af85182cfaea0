/*
 * Holds one rule and answers which stored elements it covers. The constructor converts the type
 * first, since ApplyOption needs it to judge size=, and FixTypeSize belongs after the options
 * because it overwrites the size. The running ranges, where -1 means unset, and the "any" marks of
 * the index then decide both the form used by ForEachElement and the answer of Governs.
 */
#include "model/ParamRule.h"

#include "model/ParamStore.h"
#include "model/RulesError.h"
#include "platform/DecimalText.h"

namespace {

int DecimalOption(std::string_view value) { return platform::ReadDecimalLong32(value).value; }

// The flag options are set only by the exact lower-case word.
bool FlagOption(std::string_view value) { return value == "true"; }

bool TypeTakesSizeOption(int type) {
  return type == TYPE_BINARY || type == TYPE_NUMERIC || type == TYPE_STRING;
}

// The size of the fixed-size types; -1 for the types that keep what they were given.
int FixedTypeSize(int type) {
  switch (type) {
    case TYPE_BIT:
    case TYPE_BYTE:
      return 1;
    case TYPE_WORD:
    case TYPE_TETRACHAN:
    case TYPE_PACKDATE:
    case TYPE_FREQUENCY:
      return 2;
    case TYPE_SSI:
      return 3;
    case TYPE_TSI:
      return 6;
    case TYPE_12NC:
      return 12;
    default:
      return -1;
  }
}

}  // namespace

// Members are initialised in the order of their declaration, so m_hasRange must stay declared
// before m_maximum: it reads the maximum before that text is moved away.
CParamRule::CParamRule(const CParamIndex& index, std::string_view typeName, std::string minimum,
                       std::string maximum, std::string defaultText, std::string name, int first1,
                       int last1, int first2, int last2)
    : m_index(index),
      m_type(CParamStore::ConvertType(std::string(typeName))),
      m_hasRange(!maximum.empty()),
      m_default(std::move(defaultText)),
      m_maximum(m_hasRange ? std::move(maximum) : std::string()),
      m_minimum(m_hasRange ? std::move(minimum) : std::string()),
      m_name(std::move(name)),
      m_first1(first1),
      m_last1(last1),
      m_first2(first2),
      m_last2(last2),
      m_indexCopy(index) {}

void CParamRule::ApplyOption(std::string_view option) {
  const auto equals = option.find('=');
  // The keyword keeps its '=', so a bare "width" matches nothing and is refused as an invalid
  // field. Only the first '=' splits: "c=a=b" adds the text "a=b".
  const std::string_view keyword =
      option.substr(0, equals == option.npos ? option.size() : equals + 1);
  const std::string_view value =
      equals == option.npos ? std::string_view() : option.substr(equals + 1);

  if (keyword == "width=")
    m_width = DecimalOption(value);
  else if (keyword == "tab=")
    m_tab = DecimalOption(value);
  else if (keyword == "page=")
    m_page = DecimalOption(value);
  else if (keyword == "base=")
    m_base = DecimalOption(value);
  else if (keyword == "size=") {
    if (!TypeTakesSizeOption(m_type))
      throw CRulesError("CLevel1Rules::CLevel1Rules: size not allowed with this type", 0);
    m_size = DecimalOption(value);
  } else if (keyword == "unit=")
    SetUnit(std::string(value));
  else if (keyword == "true=")
    SetTrueText(std::string(value));
  else if (keyword == "false=")
    SetFalseText(std::string(value));
  else if (keyword == "c=")
    AddListText(std::string(value));
  else if (keyword == "list=")
    m_listed = FlagOption(value);
  else if (keyword == "rdonly=")
    m_readOnly = FlagOption(value);
  else if (keyword == "legacy=")
    m_legacy = FlagOption(value);
  else
    throw CRulesError("Level1Rules::Level1Rules: Invalid field", 0);
}

// Binary, numeric and string rules keep the size given by their option; a type with neither a
// fixed size nor that option gets 0.
void CParamRule::FixTypeSize() {
  if (const int size = FixedTypeSize(m_type); size >= 0)
    m_size = size;
  else if (!TypeTakesSizeOption(m_type))
    m_size = 0;
}

std::string CParamRule::FirstListText() {
  m_listCursor = 0;
  return NextListText();
}

// An empty result can also be a choice text that is itself empty, from "c=" without a value;
// GetListTexts shows the difference.
std::string CParamRule::NextListText() {
  if (m_listCursor >= m_listTexts.size()) return {};
  return m_listTexts[m_listCursor++];
}

CParamRule::Form CParamRule::GetForm() const {
  if (m_first1 == -1) return Form::Plain;
  const bool anySub1 = m_index.GetSubIndex1() == CParamIndex::kAny;
  const bool anySub2 = m_index.GetSubIndex2() == CParamIndex::kAny;
  const bool isTable = m_first2 != -1;
  if (anySub2) return anySub1 ? Form::Table : Form::SubList;
  // Tested before the list forms: n.?.m with both ranges set is a table, and only without range 2
  // is it a list at sub-index 2.
  if (isTable) return Form::FixedTable;
  if (anySub1 && m_index.GetSubIndex2() != CParamIndex::kAbsent) return Form::ListAtSubIndex2;
  return Form::List;
}

// A rule of TYPE_NONE governs elements of every type, and a plain rule needs no range test.
bool CParamRule::Governs(const CParamIndex& index, int type) const {
  if (m_type != type && m_type != TYPE_NONE) return false;
  if (m_first1 == -1) return true;
  auto inRange = [](int value, int first, int last) { return value >= first && value <= last; };
  const int sub1 = index.GetSubIndex1();
  const int sub2 = index.GetSubIndex2();
  if (m_first2 == -1) return sub2 != CParamIndex::kAny && inRange(sub1, m_first1, m_last1);
  // With ranges 1 to 10 and 1 to 5, (n, 3) passes on sub-index 1. Once sub-index 2 is present it
  // alone decides: (n, 3, 5) passes and (n, 3, 6) does not.
  if (sub2 == CParamIndex::kAbsent)
    return sub1 == CParamIndex::kAny || inRange(sub1, m_first1, m_last1);
  return sub2 == CParamIndex::kAny || inRange(sub2, m_first2, m_last2);
}
