// Level-1 validation: one value text checked against the rule of its parameter before it is
// stored. A refused value gives FALSE and a message for the user, never an exception; the store
// is never changed.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

#include "model/CharacterSet.h"
#include "model/ControlChannelCarrier.h"
#include "model/Level1Rules.h"
#include "model/SckMaterial.h"
#include "platform/DecimalText.h"

std::uint32_t g_lastValidatedValue = 0;

namespace {

constexpr char kInvalidCharacters[] = "Invalid characters in parameter";

// Removes leading white space and zeros in place; a text left empty becomes "0".
void StripLeadingZeros(std::string& text) {
  std::size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  while (start < text.size() && text[start] == '0') ++start;
  text = start == text.size() ? std::string("0") : text.substr(start);
}

// How a range refusal tells a default that takes the entry out of use (a carrier switched off,
// an empty member, no status number): it lies outside the range, and is no number or frequency
// to type.
constexpr char kOutOfUseDefault[] = "off";

// "<prefix><what> (Range:<minimum> to <maximum>, Default:<default>)", each number with its unit;
// no default text stands for the default that takes the entry out of use.
std::string RangeText(const char* what, const std::string& prefix, const std::string& minimum,
                      const std::string& maximum, const std::optional<std::string>& defaultText,
                      const char* unit = "") {
  return prefix + what + " (Range:" + minimum + unit + " to " + maximum + unit +
         ", Default:" + (defaultText ? *defaultText + unit : kOutOfUseDefault) + ")";
}

std::uint32_t DecimalReading(const std::string& text) {
  return static_cast<std::uint32_t>(platform::ReadDecimalLong32(text).value);
}

// The verdict of a type's check: refused with a message, passed (ValidateSpecial then decides),
// or accepted outright.
struct Verdict {
  enum Kind { Refused, Passed, Accepted } kind;
  std::string message;
};

Verdict Refuse(std::string message) { return {Verdict::Refused, std::move(message)}; }
const Verdict kPassed{Verdict::Passed, {}};
const Verdict kAccepted{Verdict::Accepted, {}};

// The checks by value type, for one parameter and its rule.
class ValueCheck {
 public:
  ValueCheck(CLevel1Rules& rules, const CParamIndex& index, const CParamRule& rule)
      : m_rules(rules), m_index(index), m_rule(rule), m_prefix(ParamMessagePrefix(index)) {}

  const std::string& GetPrefix() const { return m_prefix; }

  Verdict Check(const std::string& text) {
    switch (m_rule.GetType()) {
      case TYPE_BIT:
        return CheckBit(text);
      case TYPE_BINARY:
      case TYPE_NUMERIC:
        return CheckDigitString(text);
      case TYPE_BYTE:
        return CheckByte(text);
      case TYPE_WORD:
        return CheckWord(text);
      case TYPE_STRING:
        return CheckString(text);
      case TYPE_TETRACHAN:
      case TYPE_FREQUENCY:
        return CheckFrequency(text);
      case TYPE_TSI:
        return CheckTsi(text);
      case TYPE_12NC:
        return Check12NC(text);
      case TYPE_SSI:
        return CheckSsi(text);
      case TYPE_PACKDATE:
        return CheckPackDate(text);
      case TYPE_SWORD:
        return CheckSignedWord(text);
      default:
        throw CRulesError("CLevel1Rules::Validate: Unknown Type", 0);
    }
  }

 private:
  Verdict RangeFailure() const {
    return RangeRefusal("Value out of Range", m_rule.GetMin(), m_rule.GetMax(),
                        m_rule.GetDefault());
  }

  // A refusal that names the range that may be entered and the default, shown as
  // `shownDefault` unless it is the value that takes the entry out of use.
  Verdict RangeRefusal(const char* what, const std::string& minimum, const std::string& maximum,
                       const std::string& shownDefault, const char* unit = "") const {
    return Refuse(RangeText(
        what, m_prefix, minimum, maximum,
        IsDefaultOutOfUse() ? std::nullopt : std::optional<std::string>(shownDefault), unit));
  }

  // Whether the rule's default is the value that takes the entry out of use: one outside the
  // rule's range that the check takes all the same (a carrier switched off, an empty member, no
  // status number). A default outside the range that the check refuses is the rule's fault and
  // is shown as it stands.
  bool IsDefaultOutOfUse() const {
    if (!m_rule.HasRange()) return false;
    std::uint32_t value = 0, minimum = 0, maximum = 0;
    try {
      value = CParamData::StrToDWORD(m_rule.GetDefault());
      minimum = CParamData::StrToDWORD(m_rule.GetMin());
      maximum = CParamData::StrToDWORD(m_rule.GetMax());
    } catch (const CRulesError&) {
      return false;  // not a number (an SSI's "NONE")
    }
    if (value >= minimum && value <= maximum) return false;
    switch (m_rule.GetType()) {
      case TYPE_BYTE:
        return value <= 0xFF && IsByteOutsideRangeAllowed(static_cast<std::uint8_t>(value));
      case TYPE_WORD:
        return value <= 0xFFFF && IsWordOutsideRangeAllowed(static_cast<std::uint16_t>(value));
      case TYPE_TETRACHAN:
      case TYPE_FREQUENCY:
        return value <= 0xFFFF && IsCarrierOff(Number(), static_cast<std::uint16_t>(value));
      default:
        return false;
    }
  }

  int Number() const { return m_index.GetIndex(); }

  Verdict CheckBit(const std::string& text) const {
    // Parameter 9000 takes its own two texts, the rule's minimum and maximum.
    const bool own = Number() == 9000;
    const std::string low = own ? m_rule.GetMin() : "0";
    const std::string high = own ? m_rule.GetMax() : "1";
    if (text == low || text == high) return kPassed;
    return RangeRefusal("Value out of Range", low, high, m_rule.GetDefault());
  }

  // A text no longer than the rule's width, of letters its radio shows as typed.
  Verdict CheckString(const std::string& text) const {
    if (m_rule.GetWidth() != 0 && text.size() > static_cast<std::size_t>(m_rule.GetWidth()))
      return Refuse(m_prefix + "String Too Long");
    if (const std::optional<char16_t> letter = character_set::LetterTheRadioCannotShow(
            m_rules, m_index, text, character_set::TravelsAs(m_index)))
      return Refuse(character_set::CannotShowMessage(m_index, *letter,
                                                     character_set::TextCodePageOf(m_rules)));
    return kPassed;
  }

  // Digit strings of any length are compared by length, then digit by digit from the left.
  Verdict CheckDigitString(const std::string& text) const {
    static const char* const kPlaceholders[] = {"TBD", "XXXX", "XXXXXXXX",
                                                "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"};
    for (const char* placeholder : kPlaceholders)
      if (text == placeholder) return kPassed;

    std::string value = text;
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (value.empty()) return Refuse(m_prefix + "No value entered");
    StripLeadingZeros(value);
    if (!CLevel1Rules::IsValidInBase(value, m_rule.GetBase()))
      return Refuse(m_prefix + kInvalidCharacters);
    // Talk-group mode 31 is valid whatever the rule says.
    if (Number() >= 3300 && Number() <= 3309 && m_index.GetSubIndex2() == 5 &&
        DecimalReading(value) == 31)
      return kAccepted;

    if (!m_rule.GetMax().empty() && CompareDigits(value, m_rule.GetMax()) > 0)
      return RangeRefusal("Value too large", m_rule.GetMin(), m_rule.GetMax(), m_rule.GetDefault());
    if (!m_rule.GetMin().empty() && CompareDigits(value, m_rule.GetMin()) < 0)
      return RangeRefusal("Value too small", m_rule.GetMin(), m_rule.GetMax(), m_rule.GetDefault());
    if (m_rule.GetBase() != 16) g_lastValidatedValue = DecimalReading(text);
    return kPassed;
  }

  // Compares a stripped value with a limit stripped the same way: by length, then by the first
  // differing character (character codes order digits below upper-case letters).
  static int CompareDigits(const std::string& value, std::string limit) {
    StripLeadingZeros(limit);
    if (value.size() != limit.size()) return value.size() < limit.size() ? -1 : 1;
    return value.compare(limit) < 0 ? -1 : (value == limit ? 0 : 1);
  }

  Verdict CheckByte(const std::string& text) const {
    std::uint8_t value = 0;
    if (!m_rule.HasRange()) {
      value = CParamData::StrToBYTE(text);
    } else {
      try {
        value = CParamData::StrToBYTE(text);
      } catch (const CRulesError& error) {
        if (error.GetCode() == RULES_ERROR_BYTE_OVERRANGE) return RangeFailure();
        return Refuse(m_prefix + kInvalidCharacters);
      }
      if (std::optional<Verdict> refused = CheckByteRange(value)) return *refused;
    }
    g_lastValidatedValue = value;
    return kPassed;
  }

  // Nothing when the byte is within its range (or one of the fixed exceptions).
  std::optional<Verdict> CheckByteRange(std::uint8_t value) const {
    if (Number() == 3431 && m_index.GetSubIndex2() == 2 &&
        *static_cast<std::uint8_t*>(m_rules[CParamIndex(3431, m_index.GetSubIndex1(), 1)]) == 8) {
      if (value > 204) return Refuse("Value out of Range (Range:0 to 204, Default:0");
      return std::nullopt;
    }
    if (IsByteOutsideRangeAllowed(value)) return std::nullopt;
    std::uint8_t minimum = 0, maximum = 0;
    try {
      minimum = CParamData::StrToBYTE(m_rule.GetMin());
      maximum = CParamData::StrToBYTE(m_rule.GetMax());
    } catch (const CRulesError&) {
      return Refuse(m_prefix + kInvalidCharacters);
    }
    if (value < minimum || value > maximum) return RangeFailure();
    return std::nullopt;
  }

  Verdict CheckWord(const std::string& text) const {
    if (text == "---") return kPassed;
    std::uint16_t value = 0;
    try {
      value = CParamData::StrToWORD(text);
    } catch (const CRulesError&) {
      return RangeFailure();
    }
    if (m_rule.HasRange() && !IsWordOutsideRangeAllowed(value)) {
      std::uint16_t minimum = 0, maximum = 0;
      try {
        minimum = CParamData::StrToWORD(m_rule.GetMin());
        maximum = CParamData::StrToWORD(m_rule.GetMax());
      } catch (const CRulesError&) {
        return Refuse(m_prefix + kInvalidCharacters);
      }
      if (value < minimum || value > maximum) {
        // 3649 is an offset shown either side of zero.
        if (Number() == 3649)
          return RangeRefusal("Value out of Range", "-" + m_rule.GetMax(), m_rule.GetMax(),
                              m_rule.GetDefault());
        return RangeFailure();
      }
    }
    g_lastValidatedValue = value;
    return kPassed;
  }

  // The byte value that some parameters take outside their rule range: 255, none.
  bool IsByteOutsideRangeAllowed(std::uint8_t value) const {
    return value == 255 && (Number() == 3362 || Number() == 3431 || Number() == 7130);
  }

  // The word values that some parameters take outside their rule range.
  bool IsWordOutsideRangeAllowed(std::uint16_t value) const {
    const int n = Number();
    if (n == 3125) return value == 0;              // no status number
    if (n >= 3300 && n <= 3309) return value & 1;  // odd talk-group values
    if (n == 3360 || n == 3390 || n == 3471 || n == 3472) return value == 65535;  // empty
    return false;
  }

  Verdict CheckFrequency(const std::string& text) const {
    // A control-channel carrier that is switched off holds 0xFFFF, typed as that text.
    if (Number() == kControlChannelCarriers && text == kCarrierOffText) {
      g_lastValidatedValue = kCarrierOff;
      return kPassed;
    }
    std::uint16_t channel = 0;
    try {
      channel = m_rules.StrToFREQUENCY(text);
    } catch (const CRulesError&) {
      return Refuse(m_prefix + (m_rule.HasRange() ? kInvalidCharacters : "Error in frequency"));
    }
    if (m_rule.HasRange()) {
      std::uint16_t minimum = 0, maximum = 0, defaultChannel = 0;
      try {
        minimum = CParamData::StrToWORD(m_rule.GetMin());
        maximum = CParamData::StrToWORD(m_rule.GetMax());
        defaultChannel = CParamData::StrToWORD(m_rule.GetDefault());
      } catch (const CRulesError&) {
        return Refuse(m_prefix + kInvalidCharacters);
      }
      if (channel < minimum || channel > maximum)
        return RangeRefusal("Value out of Range", m_rules.FREQUECYtoStr(minimum),
                            m_rules.FREQUECYtoStr(maximum), m_rules.FREQUECYtoStr(defaultChannel),
                            "MHz");
    }
    g_lastValidatedValue = channel;
    return kPassed;
  }

  // One unsigned part of a composite text: nothing when it converts within `limit`, else the
  // message for a bad or too high part.
  std::optional<Verdict> CheckPart(const std::string& part, std::uint32_t limit,
                                   std::uint32_t (*convert)(const std::string&),
                                   const char* invalid, const char* tooHigh) const {
    std::uint32_t value = 0;
    try {
      value = convert(part);
    } catch (const CRulesError&) {
      return Refuse(m_prefix + invalid);
    }
    if (value > limit) return Refuse(m_prefix + tooHigh);
    return std::nullopt;
  }

  static std::uint32_t AsWord(const std::string& text) { return CParamData::StrToWORD(text); }
  static std::uint32_t AsDword(const std::string& text) { return CParamData::StrToDWORD(text); }

  Verdict CheckTsi(const std::string& text) const {
    std::size_t first = text.find(':');
    std::size_t last = text.rfind(':');
    if (first == std::string::npos) {
      first = text.find(' ');
      last = text.rfind(' ');
    }
    if (first == std::string::npos)
      return Refuse(m_prefix + "Error in TSI - contains invalid characters");
    const std::string mcc = text.substr(0, first);
    const std::string mnc = first < last ? text.substr(first + 1, last - first - 1) : std::string();
    const std::string ssi = text.substr(last + 1);
    if (auto refused = CheckPart(mcc, 1023, AsDword, "Error in TSI, MCC value",
                                 "Error in TSI, MCC value too high"))
      return *refused;
    if (auto refused = CheckPart(mnc, 16383, AsDword, "Error in TSI, MNC value",
                                 "Error in TSI, MNC value too high"))
      return *refused;
    if (auto refused = CheckPart(ssi, 16777215, AsDword, "Error in TSI, SSI value",
                                 "Error in TSI, SSI value too high"))
      return *refused;
    return kPassed;
  }

  Verdict Check12NC(const std::string& text) const {
    const std::size_t first = text.find(' ');
    const std::size_t last = text.rfind(' ');
    if (first == std::string::npos)
      return Refuse(m_prefix + "Error in 12NC - contains invalid characters");
    const std::string left = text.substr(0, first);
    const std::string middle =
        first < last ? text.substr(first + 1, last - first - 1) : std::string();
    const std::string right = text.substr(last + 1);
    if (auto refused = CheckPart(left, 9999, AsWord, "Error in 12NC, left value",
                                 "Error in 12NC, left value too high"))
      return *refused;
    if (auto refused = CheckPart(middle, 999, AsWord, "Error in 12NC, mid value",
                                 "Error in 12NC, mid value too high"))
      return *refused;
    if (auto refused = CheckPart(right, 99999, AsDword, "Error in 12NC, Right Value",
                                 "Error in 12NC, right value too high"))
      return *refused;
    return kPassed;
  }

  Verdict CheckSsi(const std::string& text) const {
    if (text == "NONE") return kPassed;
    if (text.empty()) return Refuse(m_prefix + "Error in SSI - Value Empty");
    std::uint32_t value = 0;
    if (auto refused =
            CheckPart(text, 16777215, AsDword, "Error in SSI", "Error in SSI - Value to high"))
      return *refused;
    value = CParamData::StrToDWORD(text);
    if (!m_rule.HasRange()) return kPassed;
    std::uint32_t minimum = 0, maximum = 0;
    try {
      minimum = CParamData::StrToDWORD(m_rule.GetMin());
      maximum = CParamData::StrToDWORD(m_rule.GetMax());
    } catch (const CRulesError&) {
      return Refuse(m_prefix + kInvalidCharacters);
    }
    if (value < minimum || value > maximum) return RangeFailure();
    return kPassed;
  }

  Verdict CheckPackDate(const std::string& text) const {
    try {
      typePACKDATE date(text);
    } catch (const CRulesError& error) {
      const bool outOfRange = error.GetCode() == RULES_ERROR_PACKDATE_OVERRANGE ||
                              error.GetCode() == RULES_ERROR_PACKDATE_UNDERRANGE;
      return Refuse(m_prefix + (outOfRange ? "PackDate out of range." : "Error in PackDate"));
    }
    return kPassed;
  }

  Verdict CheckSignedWord(const std::string& text) const {
    if (!m_rule.HasRange()) return kPassed;
    std::int16_t value = 0, minimum = 0, maximum = 0;
    try {
      value = CParamData::StrToSWORD(text);
      minimum = CParamData::StrToSWORD(m_rule.GetMin());
      maximum = CParamData::StrToSWORD(m_rule.GetMax());
    } catch (const CRulesError&) {
      return Refuse(m_prefix + kInvalidCharacters);
    }
    if (value < minimum || value > maximum) return RangeFailure();
    return kPassed;
  }

  CLevel1Rules& m_rules;
  const CParamIndex& m_index;
  const CParamRule& m_rule;
  std::string m_prefix;
};

}  // namespace

std::string OutOfRangeMessage(const std::string& minimum, const std::string& maximum,
                              const std::string& defaultText) {
  return RangeText("Value out of Range", "", minimum, maximum, defaultText);
}

bool CLevel1Rules::IsValidInBase(const std::string& text, int base) {
  for (const char c : text) {
    int digit = 0;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else
      return false;
    if (digit >= base) return false;
  }
  return true;
}

bool CLevel1Rules::Validate(const CParamIndex& parameter, const std::string& text,
                            std::string& message, std::initializer_list<ControlBinding> controls) {
  if (GetParameterType(parameter) == TYPE_EXTRA) return true;
  if (!IsParameterVisible(parameter)) return true;
  const CParamRule& rule = MatchRule(parameter);

  auto refreshControls = [&](bool alwaysEnable1220) {
    for (const auto& [control, index] : controls) {
      control->SetControlEnabled((alwaysEnable1220 && index.GetIndex() == 1220) ||
                                 IsParameterEnabled(index));
      control->SetControlVisible(IsParameterVisible(index));
    }
  };

  // A disabled value is not the user's to correct; the programming count (925) always is.
  if (!IsParameterEnabled(parameter) && !rule.IsReadOnly() && parameter.GetIndex() != 925) {
    refreshControls(false);
    return true;
  }

  ValueCheck check(*this, parameter, rule);
  Verdict verdict = check.Check(text);
  if (verdict.kind == Verdict::Refused) {
    message = std::move(verdict.message);
    return false;
  }
  if (verdict.kind == Verdict::Accepted) return true;

  message = check.GetPrefix();
  const bool valid = ValidateSpecial(parameter, text, message);
  refreshControls(true);
  return valid;
}

bool CLevel1Rules::ValidateParameter(const CParamIndex& parameter, std::string& message) {
  std::string text;
  GetText(parameter, text);
  return Validate(parameter, text, message);
}

bool CLevel1Rules::ValidateSpecial(const CParamIndex& parameter, const std::string& text,
                                   std::string& message) {
  const int n = parameter.GetIndex();
  const int s1 = parameter.GetSubIndex1();
  const bool noSub2 = parameter.GetSubIndex2() == CParamIndex::kAbsent;

  if (n == 1100 && s1 != CParamIndex::kAbsent && s1 > 5) {
    message = "Parameter 1100 has a maximum of 5 entries";
    return false;
  }
  if (n == 1220 && parameter.HasOneSubIndex() && s1 > 32) {
    message = "Parameter 1220 has a maximum of 32 entries";
    return false;
  }
  if ((n == 1320 || n == 1330) && noSub2 && text == "NONE") {
    message += "NONE is not valid for this parameter";
    return false;
  }
  if (n == 2775 && parameter.IsSingle() && StrToWORD(text) % 6 != 0) {
    message = "Parameter 2775 must be a multiple of 6";
    return false;
  }
  if (sck_material::IsKeyMaterial(parameter)) {
    if (const std::string fault = sck_material::HexadecimalFault(text); !fault.empty()) {
      message += fault;
      return false;
    }
  }
  if (n == 3390 || n == 3360) {
    // Older radios take 1 to 200 members; 65535 is the empty member.
    const std::string type = ProductType();
    const std::uint16_t value = StrToWORD(text);
    if (type.size() > 2 && type[2] < '5' && (value == 0 || value > 200) && value != 65535) {
      message += "Value out of range (Range:1 to 200)";
      return false;
    }
  }
  return true;
}
