#pragma once
// What a cross-parameter rule sees while it checks one stored parameter: typed reads of the
// store, the customisation's product type, the warning switch, and the message it appends its
// violations to.
//
// Reads check the stored type: a value the store does not hold, or holds with another type,
// throws CRulesError, which the level-2 engine reports as a violation of the parameter checked.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/CompositeTypes.h"
#include "model/ParamIndex.h"
#include "model/ProductType.h"

class CLevel2Rules;

class CrossRuleContext {
 public:
  // Reads the product type and the warning switch once, as every rule needs them.
  CrossRuleContext(CLevel2Rules& store, std::string& message);

  CLevel2Rules& Store() { return m_store; }

  // The product type (text of 901.1) and what the rules single out of it.
  const std::string& ProductType() const { return m_productType; }
  bool IsNewerProductType() const { return IsNewerType(m_productType); }
  bool IsMobileProductType() const { return IsMobileType(m_productType); }

  // The store holds the element.
  bool Holds(const CParamIndex& index);

  // Typed reads. Byte: TYPE_BYTE. Word: TYPE_WORD, TYPE_TETRACHAN, TYPE_FREQUENCY. Int: TYPE_BIT.
  // Dword: TYPE_SSI. Text: TYPE_STRING, TYPE_NUMERIC, TYPE_BINARY. Tsi: TYPE_TSI.
  std::uint8_t Byte(const CParamIndex& index);
  std::uint16_t Word(const CParamIndex& index);
  std::int32_t Int(const CParamIndex& index);
  std::uint32_t Dword(const CParamIndex& index);
  const std::string& Text(const CParamIndex& index);
  const typeTSI& Tsi(const CParamIndex& index);
  // The decimal number at the start of a text (leading blanks and a sign allowed; reading stops
  // at the first other character; 0 when there is none). Flag texts are tested bit by bit on it.
  long TextNumber(const CParamIndex& index);
  static long LeadingNumber(std::string_view text);

  // The number of 16-bit characters of a text's 16-bit copy.
  int Utf16CharacterCount(const CParamIndex& index);
  // A text counts as given: its 8-bit text is not empty, or, with the UTF-16 character set, its
  // 16-bit copy holds a character.
  bool HasText(const CParamIndex& index);

  // The one write of the rules: a correction of a stored byte. A changed value marks the
  // document that owns the store modified, as any edit does.
  void SetByte(const CParamIndex& index, std::uint8_t value);

  // A violation: appends `text` to the message and returns false, for `return Fail(...)`.
  bool Fail(std::string_view text);
  // A violation after which the rule goes on: appends `text`.
  void Append(std::string_view text) { m_message.append(text); }

  // A "Validation Warning" question. True when the value is accepted: the user answered Yes,
  // or warnings are switched off (then nothing is asked). On No `noText` is appended.
  bool Warn(const std::string& question,
            std::string_view noText = "is not set to its default value");

 private:
  const void* Value(const CParamIndex& index, int type, int otherType = -1, int thirdType = -1);

  CLevel2Rules& m_store;
  std::string& m_message;
  std::string m_productType;
  int m_warningEnable = 0;
};
