// The number conversions of value texts. Each reads the whole text as one signed 32-bit decimal
// number (locale-independent) and checks, in order: empty text, stray characters, a result of 0
// from a text that does not begin with '0', then the range of its type.

#include <cstdint>
#include <string>

#include "model/ParamData.h"
#include "platform/DecimalText.h"

namespace {

// The error texts of one conversion; several conversions share texts with StrToDWORD.
struct ConversionTexts {
  const char* noValue;
  const char* invalidCharacter;
  const char* cannotConvert;
};

// Shared by the integer conversions below; each then tests the range of its own type. The last
// test refuses a text that gives 0 but starts with another character, so "00" yields 0 while "-0"
// is refused.
std::int32_t ConvertWholeText(const std::string& text, const ConversionTexts& texts) {
  if (text.empty()) throw CRulesError(texts.noValue, RULES_ERROR_NUMBER_TEXT);
  const auto read = platform::ReadDecimalLong32(text);
  if (read.consumed != text.size())
    throw CRulesError(texts.invalidCharacter, RULES_ERROR_NUMBER_TEXT);
  if (read.value == 0 && text[0] != '0')
    throw CRulesError(texts.cannotConvert, RULES_ERROR_NUMBER_TEXT);
  return read.value;
}

}  // namespace

// "TBD" and "TBA" both stand for 0 here; the other conversions take only "TBD". They are compared
// before any number is read, because ConvertWholeText would refuse the letters.
std::uint8_t CParamData::StrToBYTE(const std::string& text) {
  if (text == "TBD" || text == "TBA") return 0;
  const auto value = ConvertWholeText(text, {"CParamData::StrToBYTE: No Value Entered",
                                             "CParamData::StrToBYTE: Invalid character in string",
                                             "CParamData::StrToBYTE: Cannot convert string"});
  // The cast lets one test cover both ends: -1 becomes 4294967295 and fails like 256 does.
  if (static_cast<std::uint32_t>(value) > 255)
    throw CRulesError("CParamData::StrToBYTE: Byte overrange", RULES_ERROR_BYTE_OVERRANGE);
  return static_cast<std::uint8_t>(value);
}

std::uint16_t CParamData::StrToWORD(const std::string& text) {
  if (text == "TBD") return 0;
  const auto value = ConvertWholeText(text, {"CParamData::StrToDWORD: No Value Entered",
                                             "CParamData::StrToWORD: Invalid character in string",
                                             "CParamData::StrToDWORD: Cannot convert string"});
  // The cast again turns a negative number into a large one, so one test refuses both -1 and
  // 65536. Range errors of words carry code 0; only StrToBYTE uses RULES_ERROR_BYTE_OVERRANGE.
  if (static_cast<std::uint32_t>(value) > 65535)
    throw CRulesError("CParamData::StrToWORD: Word overrange", 0);
  return static_cast<std::uint16_t>(value);
}

std::int16_t CParamData::StrToSWORD(const std::string& text) {
  if (text == "TBD") return 0;
  const auto value = ConvertWholeText(text, {"CParamData::StrToSWORD: No Value Entered",
                                             "CParamData::StrToSWORD: Invalid character in string",
                                             "CParamData::StrToDWORD: Cannot convert string"});
  // The two ends are tested apart because each has its own message: 40000 is an overrange, -40000
  // an underrange.
  if (value > 32767) throw CRulesError("CParamData::StrToWORD: Word overrange", 0);
  if (value < -32768) throw CRulesError("CParamData::StrToWORD: Word underrange", 0);
  return static_cast<std::int16_t>(value);
}

std::uint32_t CParamData::StrToDWORD(const std::string& text) {
  if (text == "TBD") return 0;
  return static_cast<std::uint32_t>(
      ConvertWholeText(text, {"CParamData::StrToDWORD: No Value Entered",
                              "CParamData::StrToDWORD: Invalid character in string",
                              "CParamData::StrToDWORD: Cannot convert string"}));
}

// Compares exact texts and reads no number, so "01" and the empty text are refused as well.
int CParamData::StrToBIT(const std::string& text) {
  if (text == "1") return 1;
  if (text == "0" || text == "TBD") return 0;
  throw CRulesError("CParamData::StrToBIT: Invalid characters", 0);
}
