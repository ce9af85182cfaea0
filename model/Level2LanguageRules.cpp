// Cross-parameter rules of the language settings: the alphabetic input character set, the input
// method editor, the character set and the textual sort order.

#include <string>
#include <unordered_set>

#include "model/CrossRuleFamilies.h"
#include "model/UiCrossRule.h"

namespace {

// Compares 16-bit units and returns at the first repeat, since insert reports false for a unit
// already in the set: "ABA" stops at its third character. An empty text has no duplicate.
bool HasDuplicateCharacter(const std::u16string& text) {
  std::unordered_set<char16_t> seen;
  for (char16_t c : text)
    if (!seen.insert(c).second) return true;
  return false;
}

// With the UTF-16 set RuleCharacters cuts the text at its first zero, so zero padding behind the
// text is not taken for a repeated character.
bool CheckInputCharacterSet(Level2RuleContext& context, const CParamIndex& index,
                            std::string& message) {
  if (!HasDuplicateCharacter(context.RuleCharacters(index))) return true;
  message += context.IsUtf16CharacterSet()
                 ? "Duplicate character in (Unicode) Alphabetic Input Character Set"
                 : "Duplicate character in Alphabetic Input Character Set";
  return false;
}

// The condition names the refused numbers: 52 fails, 53 and 56 pass, 57 fails.
bool CheckInputMethodEditor(Level2RuleContext& context, const CParamIndex& index,
                            std::string& message) {
  const std::int64_t editor = context.Value(index);
  if ((editor >= 3 && editor <= 52) || editor >= 57) {
    message += "Input method editor must be 0 to 2, 53 to 56";
    return false;
  }
  return true;
}

// The element's own value is not read here; the store answers both questions from its current
// language variant and character set.
bool CheckCharacterSet(Level2RuleContext& context, const CParamIndex&, std::string& message) {
  if (context.IsWideLanguageVariant() && !context.IsUtf16CharacterSet()) {
    message += "Character set must be UTF-16 for configured language";
    return false;
  }
  return true;
}

// A variant that starts with "C1" may carry any sort order; for another variant, say "C2", 0
// passes and 1 fails.
bool CheckTextualSortOrder(Level2RuleContext& context, const CParamIndex& index,
                           std::string& message) {
  if (context.Text(CParamIndex(901, 4)).starts_with("C1")) return true;
  if (context.Value(index) != 0) {
    message += "Textual Sort Order invalid for configured language";
    return false;
  }
  return true;
}

constexpr CrossRule kRules[] = {
    {8250, 8251, AsCrossRule<CheckInputCharacterSet>},
    {8252, 8252, AsCrossRule<CheckInputMethodEditor>},
    {8301, 8301, AsCrossRule<CheckCharacterSet>},
    {8308, 8308, AsCrossRule<CheckTextualSortOrder>},
};

}  // namespace

std::span<const CrossRule> LanguageCrossRules() { return kRules; }
