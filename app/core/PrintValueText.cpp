/*
 * Turns the stored value of one parameter element into the words a printed report shows.
 * GetPrintValueText reads the element's text and then goes down a chain of tests on the parameter
 * number; the first match decides the wording, and a number that matches none prints its stored
 * text with its unit. The helpers above it decode packed numbers, look up choice texts in the
 * rules and name keys by their element number. They keep no state of their own: everything comes
 * from the store passed in. PrintValueTextOrError and PrintValueLetters wrap the chain, the first
 * turning exceptions into a marker text, the second converting the result to UCS-2 letters.
 */
#include "app/core/PrintValueText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <span>
#include <vector>

#include "model/CharacterSet.h"
#include "model/ChoiceValues.h"
#include "model/CustomisationStore.h"
#include "model/StoredNumber.h"
#include "model/VolumeDecibels.h"
#include "platform/DecimalText.h"

namespace {

// The subject code that ends the subject-menu list.
constexpr std::uint32_t kNoSubjectMenu = 255;

bool IsOneOf(int number, std::initializer_list<int> numbers) {
  for (int listed : numbers)
    if (number == listed) return true;
  return false;
}

// texts[v], or "" when v lies past them.
std::string Pick(std::uint32_t v, std::initializer_list<const char*> texts) {
  return v < texts.size() ? std::string(texts.begin()[v]) : std::string();
}

// The unit is appended after a space, and a parameter without a unit gets no trailing space.
std::string WithUnit(CustomisationStore& store, const CParamIndex& index, const std::string& text) {
  const std::string unit = store.GetUnit(index);
  return unit.empty() ? text : text + " " + unit;
}

std::string TrueFalse(CustomisationStore& store, const CParamIndex& index, std::uint32_t v) {
  return v != 0 ? store.GetTrueText(index) : store.GetFalseText(index);
}

// The rule's choice text that stands for v, as the page lists it: the text of the value
// choice_values gives it, or else the texts numbered from the rule's minimum upwards. A speech or
// alert volume of a radio that shows its volumes in decibels reads in decibels. Empty when the
// page lists no text for v.
std::string RuleChoice(CustomisationStore& store, const CParamIndex& index, std::uint32_t v) {
  const int number = index.GetIndex();
  // The text of element 901.1 decides whether volumes read in decibels, so this test comes before
  // the choice texts are looked at.
  if (volume_decibels::IsVolume(number) &&
      volume_decibels::ShownInDecibels(store.GetValueText(CParamIndex(901, 1))))
    return volume_decibels::Text(number, v);
  const std::vector<std::string> texts = store.GetRuleListTexts(index);
  const std::span<const int> values = choice_values::Of(number);
  // Stays -1 when choice_values lists values for the number but v is not among them; the range
  // check at the end then gives an empty text.
  std::int64_t position = -1;
  if (!values.empty()) {
    // Compared as 64-bit, since a large unsigned v narrowed to int could match a negative entry.
    const auto found = std::find(values.begin(), values.end(), static_cast<std::int64_t>(v));
    if (found != values.end()) position = found - values.begin();
  } else {
    const std::string max = store.GetMax(index);
    // An empty maximum sets no upper limit; the number of texts still does.
    if (!max.empty() && std::int64_t{v} > platform::ReadDecimalLong32(max).value) return {};
    // With a minimum of 2 and v = 3 the position is 1, the second text. The signed 64-bit
    // subtraction lets a v below the minimum come out negative, which the next test rejects,
    // instead of wrapping round.
    position = std::int64_t{v} - platform::ReadDecimalLong32(store.GetMin(index)).value;
  }
  if (position < 0 || position >= static_cast<std::int64_t>(texts.size())) return {};
  return texts[static_cast<std::size_t>(position)];
}

// The sub-index of element (first + offset) of the one-dimensional list `number`.
int ListElementSubIndex(CustomisationStore& store, int number, std::int64_t offset) {
  const int first = store.GetListFirst(CParamIndex(number, CParamIndex::kAny));
  if (first < 0) throw CRulesError("GetPrintValueText: List not defined", 0);
  // The offset may be any 32-bit stored number, so the sum is formed in 64 bits and checked before
  // it is narrowed to int. A list that starts at 1 gives sub-index 3 for offset 2.
  const std::int64_t subIndex = first + offset;
  if (subIndex < 0 || subIndex > 253) throw CRulesError("GetPrintValueText: No such element", 0);
  std::string text;
  // The text read here is thrown away; the call only proves that the element exists.
  store.GetText(CParamIndex(number, static_cast<int>(subIndex)), text);  // throws past the list
  return static_cast<int>(subIndex);
}

std::string Decimal(std::int64_t value) { return std::to_string(value); }

// Key material (the static and group cipher keys, the UAK) never reaches paper: a key prints
// masked, and a parameter that selects a key names it by its element number.
constexpr const char* kMaskedKey = "********";

std::string KeyReference(CustomisationStore& store, int keyList, std::int64_t offset) {
  // List 6000 gives the SCK prefix and any other list GCK. For a list that starts at 1, offset 2
  // reads "SCK 3"; the key itself is not part of the text.
  return (keyList == 6000 ? "SCK " : "GCK ") + Decimal(ListElementSubIndex(store, keyList, offset));
}

// "unused" while the service code of record s1 (8200.s1) is all F digits, at most 16 of them.
bool IsUnusedServiceCode(CustomisationStore& store, int subIndex1) {
  std::string code;
  store.GetText(CParamIndex(8200, subIndex1), code);
  // An empty code counts as unused too, because it holds no character other than F. Seventeen F
  // digits do not.
  return code.size() <= 16 && code.find_first_not_of('F') == std::string::npos;
}

std::string TalkGroupText(CustomisationStore& store, const CParamIndex& index,
                          const std::string& text) {
  // Sub-index 2 selects the field of the talk group record; fields other than 4, 5 and 7 print as
  // stored.
  switch (index.GetSubIndex2()) {
    case 4:
      return KeyReference(store, 6010, StoredNumber(store, index));
    case 5: {
      const std::uint32_t v = StoredNumber(store, index);
      // Bit 0 is the mode, bit 1 the grouping, and the bits above them the multigroup number. The
      // value 13 (binary 1101) reads "direct mode,single talk group,multigroup #3".
      std::string mode = (v & 1) ? "direct mode," : "trunked,";
      mode += (v & 2) ? "multigroup," : "single talk group,";
      return mode + "multigroup #" + Decimal(v >> 2);
    }
    case 7:
      return KeyReference(store, 6000, StoredNumber(store, index));
    default:
      return text;
  }
}

// Navigation cards: element 1 is the card's type, which decides how the others read.
std::string CardText(CustomisationStore& store, const CParamIndex& index) {
  const int number = index.GetIndex();
  const std::uint32_t v = StoredNumber(store, index);
  // The choice texts come from the rule of record 1, whichever record is being printed.
  if (index.GetSubIndex2() == 1) return RuleChoice(store, CParamIndex(number, 1, 1), v);
  // Reads the type from the same record as the printed element, so each card is decoded by its own
  // type.
  switch (StoredNumber(store, CParamIndex(number, index.GetSubIndex1(), 1))) {
    case 1:
      // The stored number counts from 0 and the printed one from 1; the 64-bit sum keeps the
      // largest stored value from wrapping to 0.
      return Decimal(std::int64_t{v} + 1);
    case 4:
      return GetChoiceText(store, CParamIndex(number, 1, 2), static_cast<int>(v));
    default:
      return "N/A";
  }
}

std::string InactivityText(std::uint32_t v) {
  if (v == 0) return "Radio switches off with vechicle ignition";
  if (v == 255) return "No inactivity timeout";
  // The stored unit is six minutes: 5 prints as 30 minutes. The values 0 and 255 have been taken
  // out above as special cases.
  return Decimal(std::int64_t{v} * 6) + " minutes inactivity before switch off";
}

}  // namespace

std::string GetChoiceText(CustomisationStore& store, const CParamIndex& ruleIndex, int n) {
  if (!store.HasListTexts(ruleIndex))
    return n != 0 ? store.GetTrueText(ruleIndex) : store.GetFalseText(ruleIndex);
  // The texts up to the first empty one: stepping past that gives "".
  const std::vector<std::string> texts = store.GetRuleListTexts(ruleIndex);
  // A negative n is raised to 0 before the conversion, which would otherwise turn it into a huge
  // position and give an empty text.
  const std::size_t position = n < 0 ? 0 : static_cast<std::size_t>(n);
  return position < texts.size() ? texts[position] : std::string();
}

std::string GetPrintValueText(CustomisationStore& store, const CParamIndex& index) {
  std::string text;
  store.GetText(index, text);
  // This placeholder is returned before anything tries to read the value as a number.
  if (text == "TBD") return text;

  const int p = index.GetIndex();
  // Reading the number is put off until a branch asks for it, so parameters that print as plain
  // text never go through the conversion.
  const auto v = [&] { return StoredNumber(store, index); };

  if (IsOneOf(p, {1101, 1102})) {
    const std::uint32_t value = v();
    char buffer[48];
    // The low 14 bits are the MNC and the rest the MNI: 3833870 is 234 * 16384 + 14 and prints
    // "MNI = 234 : MNC = 14". The longest result has 26 characters, well within the buffer.
    std::snprintf(buffer, sizeof buffer, "MNI = %u : MNC = %u", value >> 14, value & 0x3FFF);
    return buffer;
  }
  if (p == 1140) return Pick(v(), {"None", "DCK", "SCK", "SCK + authentication"});
  if (p == 1150) {
    const std::uint32_t value = v();
    // Zero is taken by "Negotiate", so the key numbers are stored one higher: 1 stands for the
    // first element of list 6000.
    return value == 0 ? "Negotiate" : KeyReference(store, 6000, std::int64_t{value} - 1);
  }
  if (p == 1220) return v() == 0xFFFF ? "Unused" : text;
  if (p == 1310) return Pick(v(), {"low", "high"});
  if (IsOneOf(p, {1355, 6855}))
    return Pick(v(), {"normal", "high", "pre-emptive", "pre-emptive emergency"});
  if (p == 2970) return v() == 0 ? "unused" : "used";
  if (p == 2990) return WithUnit(store, index, Decimal(std::int64_t{v()} * 10));
  if (IsOneOf(p, {3000, 3610, 3611, 3620, 3630, 6890})) return v() == 0 ? "disabled" : text;
  if (IsOneOf(p, {3010, 3011})) {
    const std::uint32_t value = v();
    // Tested before Pick, which would give an empty text for 255.
    if (value == kNoSubjectMenu) return "none";
    return Pick(value, {"directory", "status", "message", "call history", "radio settings",
                        "datastore", "network selection", "scan list subject", "folders"});
  }
  if (p == 3100) return text.empty() ? "unused" : text;
  if (IsOneOf(p, {3107, 3161})) return text;
  if (IsOneOf(p, {3110, 3135})) return v() != 0 ? "editable" : "not editable";
  if (p == 3125) {
    const int first = store.GetListFirst(CParamIndex(p, CParamIndex::kAny));
    // Zero means unused only after the first element of the list; in the first element it prints
    // as stored.
    return v() == 0 && index.GetSubIndex1() != first ? "unused" : text;
  }
  if (IsOneOf(p, {1370, 1380, 3137, 3138, 3162, 3282, 3284, 3400, 3410, 3420, 3440, 3450,
                  3451, 3452, 3453, 3660, 3661, 6805, 7040, 7050, 7060, 7065, 7140, 7310,
                  7320, 8000, 8010, 8020, 8030, 8040, 8050, 8100, 8110, 8300, 8301}))
    return RuleChoice(store, index, v());
  if (p == 3140)
    return Pick(v(), {"disabled", "incoming only", "outgoing only", "incoming and outgoing"});
  if (p == 3150) return v() != 0 ? "allowed" : "not allowed";
  if (IsOneOf(p, {3200, 3205, 3210, 3220, 3230, 3240, 3250, 3260, 3270, 3280, 3290, 3295, 3297}))
    return v() != 0 ? "access" : "no access";
  // The stored number is one above the choice position. Where the rule has choice texts, 0 becomes
  // -1, which GetChoiceText raises to the first text, so 0 and 1 read alike.
  if (p == 3296)
    return GetChoiceText(store, CParamIndex(p, 255), static_cast<int>(std::int64_t{v()} - 1));
  if (p == 3300) return TalkGroupText(store, index, text);
  if (IsOneOf(p, {3430, 3431})) return CardText(store, index);
  if (IsOneOf(p, {3500, 3510, 3520, 3525, 3530, 3540, 3550, 3560, 3570, 3580, 7000,
                  7010, 7020, 7030, 7080, 7100, 7110, 7120, 7200, 7210, 7220, 7540}))
    return TrueFalse(store, index, v());
  if (p == 3679) return InactivityText(v());
  if (p == 3698)
    return v() != 0 ? "Always allow switch off" : "Refuse switch off with unread messages";
  if (p == 3699)
    return v() != 0 ? "Suppress Call History Duplicates"
                    : "Do Not Suppress Call History Duplicates";
  if (p == 6100) return v() != 0 ? "authenticate all bases" : "don't authenticate all bases";
  if (IsOneOf(p, {6110, 6807, 6810, 6830})) return v() != 0 ? "enabled" : "disabled";
  // The masks have a fixed length, so they do not show how long the stored value is.
  if (p == 6120) return "****";
  if (p == 6125) return "********";
  if (IsOneOf(p, {6000, 6010, 6140})) return kMaskedKey;
  if (p == 6840) return Pick(v(), {"low", "high", "emergency"});
  if (p == 6870) return v() != 0 ? "Send status" : "Send speech";
  // Stored in steps of three: 4 prints as 12 with the unit. Parameter 2990 above does the same in
  // steps of ten.
  if (IsOneOf(p, {7070, 7150, 7230, 7300}))
    return WithUnit(store, index, Decimal(std::int64_t{v()} * 3));
  if (p == 7125)
    return Pick(v(), {"Disabled", "Active for duration of call",
                      "Active from outgoing Alarm Call initiation for period defined by [7130]",
                      "Active for duration of incoming call alert",
                      "Active from Pulse External Alert soft key press for timed period",
                      "Active from start of incoming call or message for a maximum period "
                      "defined"});
  if (p == 7130) return v() == 0 ? "continuous" : text;
  if (p == 7160) return Pick(v(), {"DISABLE ANTENNA DIVERSITY", "ENABLE ANTENNA DIVERSITY"});
  // All three parameters go by the code in 8200 with the same sub-index 1, so an unused record
  // reads "unused" in each of them.
  if (IsOneOf(p, {8200, 8210, 8220}))
    return IsUnusedServiceCode(store, index.GetSubIndex1()) ? "unused" : text;
  if (p == 9210)
    return Pick(v(), {"Half:Disabled,Full:Disabled", "Half:Disabled,Full:Enabled",
                      "Half:Enabled,Full:Disabled", "Half:Enabled,Full:Enabled"});
  return WithUnit(store, index, text);
}

std::string PrintValueTextOrError(CustomisationStore& store, const CParamIndex& index) {
  try {
    return GetPrintValueText(store, index);
  } catch (...) {
    // Catches exceptions of every type, not only CRulesError, so one unreadable value gives the
    // marker text and the caller can carry on.
    return kPrintErrorText;
  }
}

std::u16string PrintValueLetters(CustomisationStore& store, const CParamIndex& index) {
  const std::string text = PrintValueTextOrError(store, index);
  // The stored letters are used only if the printed text is still the stored string. Once a branch
  // has replaced it, by a mask, a choice text or an added unit, the new text has to be converted
  // instead. The form is tested first because the cast relies on the element holding a
  // std::string.
  if (character_set::FormOf(store, index) == character_set::LetterForm::Ucs2 &&
      text == *static_cast<const std::string*>(store[index]))
    return character_set::LettersOf(store, index);
  return platform::ToUcs2(text, character_set::TextCodePageOf(store));
}
