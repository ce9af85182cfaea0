/*
 * Turns stored elements into plain numbers, texts, 16-bit characters or TSIs for the rules. The
 * readers ask TypeOf first, which picks the conversion and turns an element that is not held into
 * a CRulesError naming it; Holds and IsVisible answer false instead. The answers on the UTF-16 set
 * and on Arabic text are kept after the first question, so a context that outlived a change of
 * those parameters would go on giving the old answer.
 */
#include "model/Level2RuleContext.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

namespace {

bool IsTextType(int type) {
  return type == TYPE_STRING || type == TYPE_NUMERIC || type == TYPE_BINARY;
}

// The cast checks nothing: T must be exactly the type in which the store keeps the element, so
// call it only after TypeOf has settled that. The value is returned as a copy.
template <class T>
T Stored(CParamData& store, const CParamIndex& index) {
  return *static_cast<const T*>(store[index]);
}

// Going through unsigned char keeps bytes from 0x80 up positive: 0xE9 becomes 0x00E9, where a
// signed char would give 0xFFE9.
std::u16string WidenBytes(const std::string& text) {
  std::u16string wide;
  wide.reserve(text.size());
  for (unsigned char c : text) wide.push_back(c);
  return wide;
}

std::u16string UpToZero(std::u16string text) {
  const auto zero = text.find(u'\0');
  if (zero != std::u16string::npos) text.resize(zero);
  return text;
}

constexpr int kUnusedTalkGroupMark = 2047;
constexpr int kTalkGroups = 2000;

}  // namespace

// For example "  -12a" gives -12, while "a12" and an empty text give 0.
std::int64_t LeadingNumber(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  // The number is cut to this limit before each multiplication, so the limit times 10 plus 9 still
  // fits into 64 bits. The sign is applied last, to a number that is never negative, so that step
  // cannot overflow either.
  constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 10 - 9;
  std::int64_t number = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
    number = std::min(number, kLimit) * 10 + (text[at] - '0');
  return negative ? -number : number;
}

std::string Level2RuleContext::Describe(const CParamIndex& index) {
  std::string text = std::to_string(index.GetIndex());
  for (int part : {index.GetSubIndex1(), index.GetSubIndex2()})
    if (part != CParamIndex::kAbsent) text.append(".").append(std::to_string(part));
  return text;
}

// The store packs sub-indices into 8 bits of its key, so a reference beyond 0 to 253 would
// find some other element: such an index names nothing.
static bool IsStorableIndex(const CParamIndex& index) {
  const auto storable = [](int subIndex) {
    return subIndex == CParamIndex::kAbsent || (subIndex >= 0 && subIndex <= 253);
  };
  return storable(index.GetSubIndex1()) && storable(index.GetSubIndex2());
}

// The empty error thrown for an index that cannot be stored is caught a few lines down, together
// with the store's own errors, so both leave with the same text naming the element.
int Level2RuleContext::TypeOf(const CParamIndex& index) const {
  try {
    if (!IsStorableIndex(index)) throw CRulesError("", 0);
    return m_store.GetParameterType(index);
  } catch (const CRulesError&) {
    throw CRulesError("Parameter " + Describe(index) + " is not in the customisation", 0);
  }
}

// The index is tested before the store is asked, since an oversized sub-index could match another
// element. An error from the type query and TYPE_NONE both count as not held.
bool Level2RuleContext::Holds(const CParamIndex& index) const {
  if (!IsStorableIndex(index) || !m_store.HasParameterNumber(index.GetIndex())) return false;
  try {
    return m_store.GetParameterType(index) != TYPE_NONE;
  } catch (const CRulesError&) {
    return false;
  }
}

bool Level2RuleContext::IsVisible(const CParamIndex& index) {
  return Holds(index) && m_store.IsParameterVisible(index);
}

// Each case must read the width that the store uses for that type. The short word is read as
// signed, so negative numbers survive the widening. A type that is neither numeric nor text
// throws.
std::int64_t Level2RuleContext::Value(const CParamIndex& index) {
  switch (const int type = TypeOf(index)) {
    case TYPE_BIT:
      return Stored<std::int32_t>(m_store, index);
    case TYPE_BYTE:
      return Stored<std::uint8_t>(m_store, index);
    case TYPE_WORD:
    case TYPE_TETRACHAN:
    case TYPE_FREQUENCY:
      return Stored<std::uint16_t>(m_store, index);
    case TYPE_SWORD:
      return Stored<std::int16_t>(m_store, index);
    case TYPE_SSI:
      return Stored<std::uint32_t>(m_store, index);
    case TYPE_TSI:
      return Stored<typeTSI>(m_store, index).ssi;
    default:
      if (IsTextType(type)) return LeadingNumber(Stored<std::string>(m_store, index));
      throw CRulesError("Parameter " + Describe(index) + " holds no number", 0);
  }
}

std::string Level2RuleContext::Text(const CParamIndex& index) {
  if (IsTextType(TypeOf(index))) return Stored<std::string>(m_store, index);
  std::string text;
  m_store.GetText(index, text);
  return text;
}

std::int64_t Level2RuleContext::Priority(const CParamIndex& index) {
  if (IsTextType(TypeOf(index))) return CParamData::StrToBYTE(Stored<std::string>(m_store, index));
  return Value(index);
}

typeTSI Level2RuleContext::Tsi(const CParamIndex& index) {
  if (TypeOf(index) == TYPE_TSI) return Stored<typeTSI>(m_store, index);
  return typeTSI(Text(index));
}

std::u16string Level2RuleContext::Utf16(const CParamIndex& index) {
  if (!IsTextType(TypeOf(index))) return WidenBytes(Text(index));
  const unsigned char* data = nullptr;
  int length = 0;
  int characters = 0;
  m_store.GetUnicodeAndLength(index, data, length, characters);
  std::u16string text;
  text.reserve(length / 2);
  // The length counts bytes, and the high byte comes first: 0x06, 0x27 gives 0x0627. A single byte
  // left at the end is dropped. Zero characters stay in the result; RuleCharacters is the one that
  // cuts at them.
  for (int at = 0; at + 1 < length; at += 2)
    text.push_back(static_cast<char16_t>(data[at] << 8 | data[at + 1]));
  return text;
}

// For a text element this is the store's own character count, not half the byte length, so it can
// differ from the size of what Utf16 returns.
int Level2RuleContext::Utf16CharacterCount(const CParamIndex& index) {
  if (!IsTextType(TypeOf(index))) return static_cast<int>(Text(index).size());
  const unsigned char* data = nullptr;
  int length = 0;
  int characters = 0;
  m_store.GetUnicodeAndLength(index, data, length, characters);
  return characters;
}

std::u16string Level2RuleContext::RuleCharacters(const CParamIndex& index) {
  if (IsUtf16CharacterSet()) return UpToZero(Utf16(index));
  return WidenBytes(Text(index));
}

// The index passes through the store's list mapping, so reads of the table should use the result
// and not a 3300 index built by hand.
CParamIndex Level2RuleContext::TalkGroupField(int talkGroup, int field) {
  return MapListIndex(CParamIndex(3300, talkGroup, field));
}

// The range is tested before any read, so 0, 2001 or 65535 gives false without an error from the
// store. Field 1 at 2046 is in use, at 2047 not.
bool Level2RuleContext::IsTalkGroupInUse(std::int64_t talkGroup) {
  if (talkGroup < 1 || talkGroup > kTalkGroups) return false;
  return Value(TalkGroupField(static_cast<int>(talkGroup), 1)) < kUnusedTalkGroupMark;
}

const std::string& Level2RuleContext::ProductType() { return m_rules.ProductType(); }

bool Level2RuleContext::IsNewerProductType() { return m_rules.IsNewerProductType(); }

bool Level2RuleContext::IsMobileProductType() { return m_rules.IsMobileProductType(); }

bool Level2RuleContext::IsUtf16CharacterSet() {
  if (!m_utf16) m_utf16 = m_store.IsUtf16CharacterSet();
  return *m_utf16;
}

bool Level2RuleContext::IsWideLanguageVariant() { return m_store.IsWideLanguageVariant(); }

// Kept because each fresh answer walks a whole range of text parameters; a false answer is kept as
// well, since the optional then holds a value.
bool Level2RuleContext::HasArabicText() {
  if (!m_arabic) m_arabic = m_store.HasArabicText();
  return *m_arabic;
}

bool Level2RuleContext::AcceptWarning(const std::string& text) { return m_rules.Warn(text, ""); }
