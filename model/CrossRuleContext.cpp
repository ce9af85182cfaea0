/*
 * Gives the checks between parameters typed access to one store and a message to add to. The typed
 * readers go through Value, which compares the stored type before anything is cast, and SetByte
 * does the same before it writes. Fail and Warn add to the message and return the result a check
 * can pass on. The product type and the warning setting are read once, in the constructor.
 */
#include "model/CrossRuleContext.h"

#include <algorithm>
#include <cctype>

#include "model/Level2Rules.h"
#include "model/ModelHost.h"
#include "model/ParamTypes.h"
#include "model/ProductType.h"
#include "model/RulesError.h"

CrossRuleContext::CrossRuleContext(CLevel2Rules& store, std::string& message)
    : m_store(store), m_message(message) {
  const CParamIndex productType(901, 1);
  try {
    // Asking the type first lets a product type of another kind pass without the exception Text
    // might throw.
    if (store.GetParameterType(productType) == TYPE_STRING) m_productType = Text(productType);
  } catch (const CRulesError&) {
    // A store without a product type counts as a first-generation radio.
  }
  if (ModelHost* host = ModelHost::Current()) m_warningEnable = host->GetValidationWarningEnable();
}

// Returns the raw value for the caller to cast, so the types passed in one call must share one C++
// type: Word names three, all read as 16-bit numbers.
const void* CrossRuleContext::Value(const CParamIndex& index, int type, int otherType,
                                    int thirdType) {
  const int stored = m_store.GetParameterType(index);
  if (stored != type && stored != otherType && stored != thirdType)
    throw CRulesError("CLevel2Rules::CheckParameter: Parameter " +
                          std::to_string(index.GetIndex()) + "[" +
                          std::to_string(index.GetSubIndex1()) + "][" +
                          std::to_string(index.GetSubIndex2()) + "] has an unexpected type",
                      0);
  return m_store[index];
}

bool CrossRuleContext::Holds(const CParamIndex& index) { return m_store.HoldsParameter(index); }

std::uint8_t CrossRuleContext::Byte(const CParamIndex& index) {
  return *static_cast<const std::uint8_t*>(Value(index, TYPE_BYTE));
}

std::uint16_t CrossRuleContext::Word(const CParamIndex& index) {
  return *static_cast<const std::uint16_t*>(
      Value(index, TYPE_WORD, TYPE_TETRACHAN, TYPE_FREQUENCY));
}

std::int32_t CrossRuleContext::Int(const CParamIndex& index) {
  return *static_cast<const std::int32_t*>(Value(index, TYPE_BIT));
}

std::uint32_t CrossRuleContext::Dword(const CParamIndex& index) {
  return *static_cast<const std::uint32_t*>(Value(index, TYPE_SSI));
}

const std::string& CrossRuleContext::Text(const CParamIndex& index) {
  return *static_cast<const std::string*>(Value(index, TYPE_STRING, TYPE_NUMERIC, TYPE_BINARY));
}

const typeTSI& CrossRuleContext::Tsi(const CParamIndex& index) {
  return *static_cast<const typeTSI*>(Value(index, TYPE_TSI));
}

void CrossRuleContext::SetByte(const CParamIndex& index, std::uint8_t value) {
  // Called for its type check alone; it throws before the cast below could touch a value of
  // another size.
  Value(index, TYPE_BYTE);
  auto& stored = *static_cast<std::uint8_t*>(m_store[index]);
  // Writing the same value again must not mark the document as modified.
  if (stored == value) return;
  stored = value;
  if (ModelHost* host = ModelHost::Current()) host->MarkDocumentModified(m_store);
}

// Skips leading white space, takes one optional sign and stops at the first character that is no
// digit: " -12dB" gives -12, and "x5" or an empty text gives 0.
long CrossRuleContext::LeadingNumber(std::string_view text) {
  std::size_t position = 0;
  while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position])))
    ++position;
  bool negative = false;
  if (position < text.size() && (text[position] == '+' || text[position] == '-'))
    negative = text[position++] == '-';
  long number = 0;
  // Saturates rather than overflowing on an absurdly long digit string.
  constexpr long kLimit = 1L << 40;
  for (; position < text.size() && std::isdigit(static_cast<unsigned char>(text[position]));
       ++position)
    number = std::min(kLimit, number * 10 + (text[position] - '0'));
  return negative ? -number : number;
}

long CrossRuleContext::TextNumber(const CParamIndex& index) { return LeadingNumber(Text(index)); }

// The outputs start at null and zero, so a call that fills in nothing counts as no characters.
int CrossRuleContext::Utf16CharacterCount(const CParamIndex& index) {
  const unsigned char* data = nullptr;
  int length = 0;
  int characters = 0;
  m_store.GetUnicodeAndLength(index, data, length, characters);
  return characters;
}

// The 8-bit text decides first; the 16-bit characters are counted only when it is empty and the
// store's set is UTF-16. An element that is no text throws from Text in every set.
bool CrossRuleContext::HasText(const CParamIndex& index) {
  if (!Text(index).empty()) return true;
  return m_store.IsUtf16CharacterSet() && Utf16CharacterCount(index) > 0;
}

// The constant false lets a check add its text and fail in one return statement.
bool CrossRuleContext::Fail(std::string_view text) {
  m_message.append(text);
  return false;
}

bool CrossRuleContext::Warn(const std::string& question, std::string_view noText) {
  ModelHost* host = ModelHost::Current();
  // With warnings switched off, or no host to ask, the question counts as answered with yes.
  if (m_warningEnable == 0 || !host) return true;
  if (host->AskValidationWarning(question)) return true;
  // Only a refusal adds to the message, and it adds `noText`, not the question.
  m_message.append(noText);
  return false;
}
