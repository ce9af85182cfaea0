/*
 * Builds the three composite values from their texts. Each constructor first looks for its special
 * word, matched exactly, then splits the text and hands the parts to the number conversions of
 * CParamData, whose errors pass through to the caller. Members are otherwise set from converted
 * parts only.
 */
#include "model/CompositeTypes.h"

#include <string_view>
#include <vector>

#include "model/ParamData.h"
#include "model/RulesError.h"

namespace {

// The blank-separated tokens of a text; runs of blanks count as one separator.
std::vector<std::string> BlankTokens(const std::string& text, std::size_t wanted) {
  // Reading stops after `wanted` tokens and ignores the rest: "1 2 3 x" with 3 wanted gives 1, 2
  // and 3.
  std::vector<std::string> tokens;
  std::size_t pos = 0;
  while (tokens.size() < wanted) {
    pos = text.find_first_not_of(' ', pos);
    if (pos == std::string::npos) break;
    const std::size_t end = text.find(' ', pos);
    tokens.push_back(text.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
    if (end == std::string::npos) break;
    pos = end;
  }
  return tokens;
}

}  // namespace

typeTSI::typeTSI(const std::string& source) {
  if (source == "UNUSED") {
    text = "1023:16383:16777215";
    // All ones in 10, 14 and 24 bits.
    mcc = 1023;
    mnc = 16383;
    ssi = 16777215;
    return;
  }
  const bool colons = source.find(':') != std::string::npos;
  const char separator = colons ? ':' : ' ';
  // In "262:1:5" the separators stand at 3 and 5, which leaves "1" as the middle. With more than
  // two, the extra ones stay in the middle part and go to its conversion.
  const std::size_t first = source.find(separator);
  const std::size_t last = source.rfind(separator);
  if (first == std::string::npos) throw CRulesError("Error in TSI Can't seperate string", 23);

  // With a single separator the middle part is empty and its conversion reports that.
  const std::string middle = last > first ? source.substr(first + 1, last - first - 1) : "";
  const auto newMcc = CParamData::StrToWORD(source.substr(0, first));
  const auto newMnc = CParamData::StrToWORD(middle);
  const auto newSsi = CParamData::StrToDWORD(source.substr(last + 1));
  text = source;
  mcc = newMcc;
  mnc = newMnc;
  ssi = newSsi;
}

type12NC::type12NC(const std::string& text) {
  if (text == "TBD") return;
  const auto tokens = BlankTokens(text, 3);
  if (tokens.size() < 3) throw CRulesError("type12NC::type12NC: Can't seperate string", 22);
  first = CParamData::StrToWORD(tokens[0]);
  second = CParamData::StrToWORD(tokens[1]);
  third = CParamData::StrToDWORD(tokens[2]);
}

typePACKDATE::typePACKDATE(const std::string& text) {
  if (text == "TBD") return;
  const auto tokens = BlankTokens(text, 2);
  if (tokens.size() < 2) throw CRulesError("typePACKDATE::typePACKDATE: Can't seperate string", 29);
  const std::uint8_t newWeek = CParamData::StrToBYTE(tokens[0]);
  const std::uint8_t newYear = CParamData::StrToBYTE(tokens[1]);
  // The upper limits come first, so week 0 with year 100 reports code 30 and not 31.
  if (newWeek > 53 || newYear > 99)
    throw CRulesError("typePACKDATE::typePACKDATE: Packdate overrange", 30);
  if (newWeek == 0) throw CRulesError("typePACKDATE::typePACKDATE: Packdate underrange", 31);
  week = newWeek;
  year = newYear;
}
