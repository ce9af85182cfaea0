#pragma once
// What the cross-parameter rules see of a customisation while one element is checked: the
// store's values read by their stored type, visibility, the product type and the character-set
// questions, and the user's answer to a validation warning.
//
// Readings are tolerant of the stored type, so that a rule reads the same value whether the
// rule file keeps an element as a byte, a bit or a numeric text. An element that the store does
// not hold throws CRulesError naming the element; the rule set reports it as a violation.

#include <cstdint>
#include <optional>
#include <string>

#include "model/CompositeTypes.h"
#include "model/CrossRuleContext.h"
#include "model/Level2Rules.h"

class Level2RuleContext {
 public:
  explicit Level2RuleContext(CrossRuleContext& rules) : m_rules(rules), m_store(rules.Store()) {}

  CLevel2Rules& Store() { return m_store; }

  bool Holds(const CParamIndex& index) const;
  // Held and visible: an element the store does not hold counts as not visible.
  bool IsVisible(const CParamIndex& index);

  // The element's number: a bit, byte, word, short word or DWORD as stored; the number at the
  // start of a text (see LeadingNumber); the SSI of a TSI.
  std::int64_t Value(const CParamIndex& index);
  // The stored text of a text element, the text form of any other.
  std::string Text(const CParamIndex& index);
  // A priority held as a numeric text is read with the store's byte conversion, whose errors
  // propagate; any other type is read as Value.
  std::int64_t Priority(const CParamIndex& index);
  // The element as a TSI; a non-TSI element is read from its text form.
  typeTSI Tsi(const CParamIndex& index);
  // The element's 16-bit copy as characters (big-endian pairs over its byte count), and the
  // store's character count of it. A non-text element gives its text form's characters.
  std::u16string Utf16(const CParamIndex& index);
  int Utf16CharacterCount(const CParamIndex& index);
  // The text's characters as the rules compare them: the 16-bit copy up to its first zero
  // character with the UTF-16 character set, the 8-bit text otherwise.
  std::u16string RuleCharacters(const CParamIndex& index);

  // Talk group t, field f of the talk-group table.
  static CParamIndex TalkGroupField(int talkGroup, int field);
  // A talk-group number from 1 to 2000 whose field 1 is below 2047.
  bool IsTalkGroupInUse(std::int64_t talkGroup);

  // Product type (901.1) and its groups.
  const std::string& ProductType();
  bool IsNewerProductType();
  bool IsMobileProductType();

  bool IsUtf16CharacterSet();
  bool IsWideLanguageVariant();
  bool HasArabicText();

  // Asks a validation warning while warnings are switched on. True when the value is accepted
  // (warnings off, no host, or the user answered Yes); on No the rule appends its own text.
  bool AcceptWarning(const std::string& text);

  // "number.sub1.sub2" with the absent sub-indices left out.
  static std::string Describe(const CParamIndex& index);

 private:
  int TypeOf(const CParamIndex& index) const;

  CrossRuleContext& m_rules;
  CLevel2Rules& m_store;
  std::optional<bool> m_utf16;
  std::optional<bool> m_arabic;
};

// The number at the start of a text: leading blanks and a sign allowed, reading stops at the
// first character that is not a digit, 0 when there is none. Saturates instead of overflowing.
std::int64_t LeadingNumber(const std::string& text);
