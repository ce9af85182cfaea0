// The customisation store's text overrides, the texts the pages use and the parameter count.

#include "model/CustomisationStore.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>

#include "model/CharacterSet.h"
#include "model/LegacyConversion.h"
#include "model/StoredLetters.h"

namespace {

constexpr int kFirstAlwaysEnabledNumber = 10000;
constexpr int kTalkGroupNumbers = 3300;
constexpr int kTalkGroupNumberField = 1;
constexpr std::uint16_t kUnusedTalkGroupNumber = 0xFFFF;
constexpr std::uint16_t kTalkGroupFlagBit = 0x8000;

// The field that holds a talk-group number, of the first 200 talk groups.
bool IsTalkGroupNumber(const CParamIndex& index) {
  // An absent sub-index is -1, so an index that names no talk group fails here.
  return index.GetIndex() == kTalkGroupNumbers && index.GetSubIndex1() >= 0 &&
         index.GetSubIndex2() == kTalkGroupNumberField;
}

// SetText writes a 16-bit 0xFFFF directly into elements of these types, so a type of another
// storage width must not be added.
bool IsSixteenBitType(int type) {
  return type == TYPE_WORD || type == TYPE_TETRACHAN || type == TYPE_FREQUENCY;
}

// Writes in place through an unchecked cast, so T must match the element's storage; callers test
// the parameter type first. The result is true only when the value changed.
template <class T>
bool StoreIfDifferent(void* storage, T value) {
  T& stored = *static_cast<T*>(storage);
  if (stored == value) return false;
  stored = value;
  return true;
}

}  // namespace

// A null rule file name is passed on as an empty one.
CustomisationStore::CustomisationStore(int first, int second, const char* ruleFile, int accessLevel)
    : CParamStore(first, second, ruleFile ? ruleFile : "", accessLevel) {}

bool CustomisationStore::IsParameterVisible(const CParamIndex& index) {
  return CLevel1Rules::IsParameterVisible(index);
}

bool CustomisationStore::IsParameterEnabled(const CParamIndex& index) {
  if (index.GetIndex() >= kFirstAlwaysEnabledNumber) return true;
  return CLevel1Rules::IsParameterEnabled(index);
}

void CustomisationStore::GetText(const CParamIndex& index, std::string& text) {
  if (IsTalkGroupNumber(index) && GetParameterType(index) == TYPE_WORD) {
    const std::uint16_t value = *static_cast<std::uint16_t*>((*this)[index]);
    // Tested before the flag bit is masked off, as 0xFFFF would otherwise show as 32767.
    if (value == kUnusedTalkGroupNumber) {
      text = "65535";
      return;
    }
    // With a width of 4, a stored 0x8005 becomes 5 here and shows as "0005". A width below 1 is
    // raised to 1, because a precision of 0 would print nothing for the number 0.
    const unsigned number = value & ~kTalkGroupFlagBit;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.*u", std::max(GetWidth(index), 1), number);
    text = buffer;
    return;
  }
  CLevel1Rules::GetText(index, text);
}

// Each special case asks for the type whose storage it writes as well as the index; whatever
// matches none goes on to the rules' SetText. The two direct writes return false when the value
// was already there.
bool CustomisationStore::SetText(const CParamIndex& index, const std::string& text) {
  if (index == CParamIndex(1400) && text == "NONE" && GetParameterType(index) == TYPE_SSI)
    return StoreIfDifferent<std::uint32_t>((*this)[index], 0);
  if (index.GetIndex() == 1220 && text == "0xFFFF" && IsSixteenBitType(GetParameterType(index)))
    return StoreIfDifferent<std::uint16_t>((*this)[index], 0xFFFF);
  if (index == CParamIndex(character_set::kParameter) && GetParameterType(index) == TYPE_BYTE)
    return character_set::ChangeCharacterSet(*this, StrToBYTE(text));
  return CLevel1Rules::SetText(index, text);
}

std::string CustomisationStore::GetValueText(const CParamIndex& index) {
  std::string text;
  GetText(index, text);
  return text;
}

std::string CustomisationStore::GetPaddedText(const CParamIndex& index, int width) {
  std::string text = GetValueText(index);
  // Width 5 turns "42" into "00042", and a longer text is left whole. Comparing as int keeps a
  // negative width from turning into a huge unsigned one.
  if (width > static_cast<int>(text.size())) text.insert(0, width - text.size(), '0');
  return text;
}

std::vector<std::string> CustomisationStore::GetRuleListTexts(const CParamIndex& index) {
  std::vector<std::string> texts;
  for (std::string text = GetFirstListText(index); !text.empty(); text = GetNextListText(index))
    texts.push_back(text);
  return texts;
}

std::string CustomisationStore::GetListIndexOfText(const CParamIndex& index,
                                                   const std::string& text) {
  const std::vector<std::string> texts = GetRuleListTexts(index);
  // Positions count from 0, so the third choice gives "2", and of equal texts the first wins. An
  // empty text matches nothing, since GetRuleListTexts stops before one.
  for (std::size_t position = 0; position < texts.size(); ++position)
    if (texts[position] == text) return std::to_string(position);
  return {};
}

// The set counts a number once however many sub-indices it has: 3300.0.1 and 3300.1.1 add one
// together. 6120, 6125 and 6140 are left out only as single parameters.
int CustomisationStore::CountParameterNumbers() {
  std::set<int> numbers;
  for (const CParamIndex& index : StoredIndices()) {
    const int number = index.GetIndex();
    if (number >= 900 && number <= 999) continue;
    if (index.IsSingle() && (number == 6120 || number == 6125 || number == 6140)) continue;
    numbers.insert(number);
  }
  return static_cast<int>(numbers.size());
}

std::vector<CParamIndex> CustomisationStore::StoredIndices() {
  std::vector<CParamIndex> indices;
  CParamIndex index;
  try {
    // The loop has no condition because the walk ends by throwing RULES_ERROR_END_OF_WALK. The
    // indices gathered until then are the result; another error is passed on to the caller.
    for (FirstParameter(index);; NextParameter(index)) indices.push_back(index);
  } catch (const CRulesError& error) {
    if (error.GetCode() != RULES_ERROR_END_OF_WALK) throw;
  }
  return indices;
}

void CustomisationStore::ConvertLegacyToReplacement(int mask) {
  // The conversion works directly on this store through an object that lives for this one call.
  LegacyConversion(*this).ToReplacement(mask);
}

void CustomisationStore::ConvertReplacementToLegacy(int mask) {
  LegacyConversion(*this).ToLegacy(mask);
}
