/*
 * Keeps the validated flag of each tab group and judges one stored parameter against those it
 * depends on. CheckParameter runs the cross rule found for the parameter's number and then the
 * table of relations, both over one context. The language and character-set questions read the
 * store as it stands at each call.
 */
#include "model/Level2Rules.h"

#include "model/CharacterSet.h"
#include "model/CrossRuleContext.h"
#include "model/CrossRuleTable.h"
#include "model/RelationRules.h"
#include "model/Relations.h"
#include "model/RulesError.h"

namespace {

// Throws before the array is touched, so both flag accessors refuse a bad group in the same way.
std::size_t CheckedTabGroup(int group) {
  if (group < 0 || group >= 13) throw CRulesError("CLevel2Rules: Unknown tab group", 0);
  return static_cast<std::size_t>(group);
}

}  // namespace

CLevel2Rules::CLevel2Rules(int first, int second, int accessLevel, const std::string& ruleFile,
                           BandList bandList)
    : CLevel1Rules(first, second, accessLevel, ruleFile, bandList) {}

int CLevel2Rules::GetTabGroupValidated(int group) const {
  return m_tabGroupValidated[CheckedTabGroup(group)];
}

void CLevel2Rules::SetTabGroupValidated(int group, int value) {
  m_tabGroupValidated[CheckedTabGroup(group)] = value;
}

// A hidden parameter passes unchecked, as does one with neither a cross rule nor a relation. For
// the rest, message must not be null, since the context takes a reference to it. A failed cross
// rule returns before the relations are tried.
bool CLevel2Rules::CheckParameter(const CParamIndex& parameter, std::string* message) {
  if (!IsParameterVisible(parameter)) return true;
  const CrossRuleCheck check = FindCrossRule(parameter.GetIndex());
  if (!check && !relations::IsInTable(parameter)) return true;
  CrossRuleContext context(*this, *message);
  if (check && !check(context, parameter)) return false;
  return relations::CheckElement(context, parameter);
}

// A variant that is not stored reads as empty and counts as not wide; the empty test also guards
// the access to the first character.
bool CLevel2Rules::IsWideLanguageVariant() {
  const std::string variant = StoredTextOrEmpty(CParamIndex(901, 4));
  return !variant.empty() && (variant[0] == 'C' || variant[0] == 'K' || variant[0] == 'T');
}

// The try block stands inside the loop so that one parameter without a 16-bit text skips to the
// next number and does not end the search.
bool CLevel2Rules::HasArabicText() {
  for (int number = 8310; number <= 8330; ++number) {
    const CParamIndex index(number);
    const unsigned char* data = nullptr;
    int length = 0;
    int characters = 0;
    try {
      if (!IsParameterVisible(index)) continue;
      GetUnicodeAndLength(index, data, length, characters);
    } catch (const CRulesError&) {
      continue;  // not stored, or not a text: it holds no Arabic
    }
    for (int byte = 0; byte + 1 < length; byte += 2) {
      const int character = data[byte] << 8 | data[byte + 1];
      if (character >= 0x0600 && character <= 0x06FF) return true;
    }
  }
  return false;
}

bool CLevel2Rules::IsUtf16CharacterSet() {
  return character_set::IsSixteenBit(character_set::Of(*this));
}
