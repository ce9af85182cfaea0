// The rules stage's text conversions: number bases, frequencies, defaults and finding a
// parameter by name.

#include <charconv>

#include "model/CharacterSet.h"
#include "model/ControlChannelCarrier.h"
#include "model/FrequencyBand.h"
#include "model/Level1Rules.h"
#include "model/ModelHost.h"
#include "model/ProductType.h"

namespace {

// Turns stored binary values into the texts the user reads and types, and fills the container with
// the defaults of the rules. GetText and SetText pick the conversion by the parameter's type and
// leave the types they do not treat to CParamData. A frequency is stored as a 16-bit channel
// number, so converting it in either direction first needs the band found through BandCode().
// SetDefaults builds each rule's elements before it writes their values.
constexpr int kProgrammerVersion = 23;

// The container's value at `index` as a number, for the types that hold one.
template <class T>
T Stored(CParamData& store, const CParamIndex& index) {
  return *static_cast<T*>(store[index]);
}

std::string FirstWord(const std::string& text) {
  // Only the space character separates words. When no space follows the word, npos - start exceeds
  // what is left and substr stops at the end of the text.
  const auto start = text.find_first_not_of(' ');
  if (start == std::string::npos) return {};
  return text.substr(start, text.find(' ', start) - start);
}

}  // namespace

int CLevel1Rules::GetBase(const CParamIndex& index) {
  const int number = index.GetIndex();
  // A one-dimensional list answers with the base of its first element's rule, whichever element
  // was asked for.
  if (IsOneDimensionalList(number))
    return GetRuleBase(CParamIndex(number, GetListFirst(CParamIndex(number, CParamIndex::kAny))));
  return GetRuleBase(index);
}

std::string CLevel1Rules::TETRACHANtoStr(std::uint16_t channel) { return FREQUECYtoStr(channel); }

void CLevel1Rules::StrToTETRACHAN(const std::string& text, std::uint16_t* channel) {
  // Only the first word counts, so "390.0125 MHz" converts as "390.0125". The output is left
  // unchanged when the conversion throws.
  const std::string frequency = FirstWord(text);
  if (frequency.empty()) throw CRulesError("CLevel1Rules::StrToTETRACHAN: No frequency", 1);
  try {
    *channel = StrToFREQUENCY(frequency);
  } catch (const CRulesError&) {
    throw CRulesError("CLevel1Rules::StrToTETRACHAN:: Invalid frequency",
                      RULES_ERROR_TETRACHAN_FREQUENCY);
  }
}

bool CLevel1Rules::SetText(const CParamIndex& index, const std::string& text) {
  if (GetParameterType(index) != TYPE_FREQUENCY) return CParamData::SetText(index, text);
  // The conversion comes before the stored value is touched, so a text that throws leaves the old
  // channel in place. The result tells whether the value changed, not whether the text was valid.
  const std::uint16_t channel = StrToFREQUENCY(text);
  auto& stored = *static_cast<std::uint16_t*>((*this)[index]);
  if (stored == channel) return false;
  stored = channel;
  return true;
}

void CLevel1Rules::GetText(const CParamIndex& index, std::string& text) {
  switch (GetParameterType(index)) {
    case TYPE_BYTE:
      // A rule width of zero leaves the text to CParamData; otherwise Format applies the rule's
      // base and padding.
      if (GetWidth(index) != 0) {
        text = Format(index, Stored<std::uint8_t>(*this, index));
        return;
      }
      break;
    case TYPE_WORD:
      if (GetWidth(index) != 0) {
        text = Format(index, Stored<std::uint16_t>(*this, index));
        return;
      }
      break;
    case TYPE_FREQUENCY:
      text = FREQUECYtoStr(Stored<std::uint16_t>(*this, index));
      return;
    case TYPE_TETRACHAN:
      // A control-channel carrier that is off has no frequency.
      if (IsCarrierOff(index.GetIndex(), Stored<std::uint16_t>(*this, index))) {
        text = kCarrierOffText;
        return;
      }
      break;
    default:
      break;
  }
  CParamData::GetText(index, text);
}

std::string CLevel1Rules::Format(const CParamIndex& index, std::uint32_t value) {
  const CParamRule& rule = MatchRule(index);
  if (rule.GetBase() != 10 && rule.GetBase() != 16)
    throw CRulesError("CLevel1Rules::Format: Invalid number base", RULES_ERROR_NUMBER_BASE);
  // Sixteen characters hold any 32-bit value in the two bases let through: at most 10 decimal or 8
  // hexadecimal digits.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value, rule.GetBase()).ptr;
  std::string text(digits, end);
  // The width is a minimum: value 10 in base 16 with width 4 gives "000a", while a longer number
  // is not cut. A negative width counts as zero.
  const auto width = static_cast<std::size_t>(rule.GetWidth() > 0 ? rule.GetWidth() : 0);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

std::uint16_t CLevel1Rules::StrToFREQUENCY(const std::string& text) {
  const auto megahertz = ParseMegahertz(text);
  if (!megahertz)
    throw CRulesError("CLevel1Rules::StrToFREQUENCY: Invalid characters in Frequency", 0);
  const std::string bandCode = BandCode();
  const auto band = FindFrequencyBand(bandCode);
  if (!band) throw CRulesError("CLevel1Rules::StrToFREQUENCY: Unknown Frequency band", 0);
  // With a step of 2, channel 1601 is stored as 1600, so the text read back can differ from the
  // one typed. With a step of 1 the remainder is zero and nothing changes.
  std::uint16_t channel = ChannelOfFrequency(*megahertz, *band);
  // A band whose channels step by two uses even channels only.
  return static_cast<std::uint16_t>(channel - channel % ChannelStep(ProductType(), bandCode));
}

std::string CLevel1Rules::FREQUECYtoStr(std::uint16_t channel, int bandIndex) {
  const auto band = FindFrequencyBand(BandCode());
  if (!band) throw CRulesError("CLevel1Rules::FREQUECYtoStr: Unknown Frequency band", 0);
  return FormatMegahertz(FrequencyOfChannel(channel, *band, bandIndex));
}

bool CLevel1Rules::SetDefaultValue(const CParamIndex& index) {
  const std::string text = GetDefault(index);
  // CParamData::SetText is named outright because this class's SetText would parse a
  // TYPE_FREQUENCY default as megahertz, while GetDefaultText treats that default as a channel
  // number.
  if (GetParameterType(index) != TYPE_TETRACHAN) return CParamData::SetText(index, text);
  // The container reads a channel's text as a frequency; its default is a channel number.
  const std::uint16_t channel = StrToWORD(text);
  auto& stored = *static_cast<std::uint16_t*>((*this)[index]);
  if (stored == channel) return false;
  stored = channel;
  return true;
}

std::string CLevel1Rules::GetDefaultText(const CParamIndex& index) {
  const std::string text = GetDefault(index);
  const int type = GetParameterType(index);
  // Validate reads both channel types as typed frequencies, so their channel number must become a
  // frequency text, or the carrier-off text, before it can be checked.
  if (type != TYPE_FREQUENCY && type != TYPE_TETRACHAN) return text;
  const std::uint16_t channel = StrToWORD(text);
  if (IsCarrierOff(index.GetIndex(), channel)) return kCarrierOffText;
  return FREQUECYtoStr(channel);
}

bool CLevel1Rules::SetCheckedDefault(const CParamIndex& index) {
  std::string message;
  // Validate also returns true for a hidden or disabled parameter, so such a default is stored
  // without a check of its value. A refused default throws before anything is written.
  if (!Validate(index, GetDefaultText(index), message)) throw CRulesError(message, 0);
  // The default character set is a change of the set like any other, which keeps the letters.
  if (index == CParamIndex(character_set::kParameter)) return SetText(index, GetDefaultText(index));
  return SetDefaultValue(index);
}

void CLevel1Rules::SetDefaults() {
  // Everything stored is dropped first. If a default is refused further on, the container stays
  // filled only up to that element.
  RemoveAll();
  ModelHost* host = ModelHost::Current();
  const std::string programmerVersion = host ? host->GetProgrammerVersion() : std::string();

  for (std::size_t position = 0; position < m_rules.Size(); ++position) {
    const CParamRule& rule = m_rules.At(position);
    const CParamIndex& index = rule.GetIndex();
    const int n = index.GetIndex();
    const int type = rule.GetType();
    // A SubList takes its fixed sub-index from the first position and a ListAtSubIndex2 from the
    // second; both take their bounds from GetFirst1 and GetLast1.
    switch (rule.GetForm()) {
      case CParamRule::Form::Plain:
        AddParameter(index, type);
        break;
      case CParamRule::Form::Table:
      case CParamRule::Form::FixedTable:
        AddTable(n, rule.GetFirst1(), rule.GetLast1(), rule.GetFirst2(), rule.GetLast2(), type);
        break;
      case CParamRule::Form::SubList:
        AddSubList(n, index.GetSubIndex1(), rule.GetFirst1(), rule.GetLast1(), type);
        break;
      case CParamRule::Form::ListAtSubIndex2:
        AddListAtSubIndex2(n, rule.GetFirst1(), rule.GetLast1(), index.GetSubIndex2(), type);
        break;
      case CParamRule::Form::List:
        AddList(n, rule.GetFirst1(), rule.GetLast1(), type);
        break;
    }
    rule.ForEachElement([&](const CParamIndex& element) {
      // This element gets the host's programmer version instead of its rule default, or an empty
      // text when there is no host.
      if (element.GetIndex() == kProgrammerVersion) {
        CParamData::SetText(element, programmerVersion);
        return;
      }
      try {
        SetDefaultValue(element);
      } catch (const CRulesError& error) {
        // The error is thrown again with the element and the rule file, which the conversion error
        // alone does not carry.
        throw RefusedDefault(element, error, m_ruleFile);
      }
    });
  }
}

// The PINs never travel in a file. A PIN that nothing kept takes its rule default: an empty
// PIN would fail validation and so refuse the download of every file loaded.
void CLevel1Rules::RestoreKeptParameters() {
  RestoreKeptText(CParamIndex(6120), m_keptMasterPin);
  RestoreKeptText(CParamIndex(6125), m_keptMasterResetPin);
  // Parameters 6140 and 996 have no kept text here, so they go back to their rule defaults each
  // time.
  SetDefaultValue(CParamIndex(6140));
  SetDefaultValue(CParamIndex(996));
}

void CLevel1Rules::RestoreKeptText(const CParamIndex& pin, const std::string& kept) {
  if (kept.empty())
    SetDefaultValue(pin);
  else
    CParamData::SetText(pin, kept);
}

CParamIndex CLevel1Rules::GetParameterByName(const std::string& name) {
  CParamIndex index;
  try {
    // The loop has no end condition: NextParameter leaves it by throwing RULES_ERROR_END_OF_WALK.
    // A name shared by several elements gives the first one in walk order.
    for (FirstParameter(index);; NextParameter(index)) {
      // Elements of parameters the rules do not know have no name.
      if (GetParameterType(index) == TYPE_EXTRA) continue;
      const CParamRule& rule = MatchRule(index);
      if (rule.IsListed() && rule.GetName() == name) return index;
    }
  } catch (const CRulesError& error) {
    // Only the end of the walk means that the name was not found; other rule errors go on to the
    // caller.
    if (error.GetCode() != RULES_ERROR_END_OF_WALK) throw;
  }
  throw CRulesError("CLevel1Rules::GetParameterByName: Parameter not found",
                    RULES_ERROR_NAME_NOT_FOUND);
}
