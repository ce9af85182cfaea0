// Legacy to replacement: each group fills the replacement parameters from the legacy ones, and
// the entries the legacy form does not have with their defaults.

#include <cstdio>

#include "model/CustomisationStore.h"
#include "model/LegacyConversion.h"

namespace {

// The text the conversions write for a BIT value: "1" for 1, "0" for anything else.
std::string BitText(std::uint32_t value) { return value == 1 ? "1" : "0"; }

// The entries of a talk-group table that the legacy UDSL flag can mark.
constexpr int kLegacyTalkGroups = 800;

}  // namespace

// The replacement energy economy group starts at 5.
bool LegacyConversion::EnergyEconomyToReplacement() {
  const std::uint32_t group = RawNumber(CParamIndex(2982));
  const int value = static_cast<std::int32_t>(group);
  return Set(CParamIndex(2983), value < 5 ? "5" : Raw(CParamIndex(2982)));
}

// The five legacy networks (country code, network code, alias text) become the first five of
// thirty network identities, country code in the bits above 14.
bool LegacyConversion::NetworksToReplacement() {
  bool changed = false;
  for (int i = 1; i <= 30; ++i) {
    const CParamIndex identity(1101, i);
    if (i <= 5) {
      const std::uint32_t combined =
          RawNumber(CParamIndex(1100, i)) << 14 | (RawNumber(CParamIndex(1110, i)) & 0x3FFF);
      changed |= Set(identity, std::to_string(static_cast<std::int32_t>(combined)));
    } else {
      changed |= SetToDefault(identity);
    }
    const CParamIndex alias(1121, i);
    changed |= i <= 5 ? Set(alias, Text(CParamIndex(1120, i))) : SetToDefault(alias);
  }
  return changed;
}

bool LegacyConversion::AlertsToReplacement() {
  bool changed = Set(CParamIndex(3513), BitText(RawNumber(CParamIndex(3560))));
  changed |= Set(CParamIndex(3511), BitText(RawNumber(CParamIndex(3510))));
  changed |= Set(CParamIndex(3501), BitText(RawNumber(CParamIndex(3500))));
  return changed;
}

// Four legacy switch-on and switch-off texts become the first four of eight.
bool LegacyConversion::SwitchTextsToReplacement() {
  for (const auto& [legacy, replacement] : {std::pair{8303, 8250}, std::pair{8305, 8251}}) {
    for (int j = 0; j <= 3; ++j)
      CopyTextWithUnicode(CParamIndex(legacy, j), CParamIndex(replacement, j));
    for (int j = 4; j <= 7; ++j) SetToDefault(CParamIndex(replacement, j));
  }
  return true;
}

bool LegacyConversion::QuickStatusTextsToReplacement() {
  for (int j = 1; j <= 12; ++j) CopyTextWithUnicode(CParamIndex(3665, j), CParamIndex(3667, j));
  return true;
}

// Each alert's tone and indication follow its on/off setting.
bool LegacyConversion::AlertTonesToReplacement() {
  const std::string keyClick = Raw(CParamIndex(3501));
  const std::string confidenceTone = Raw(CParamIndex(3511));
  const std::string lowBattery = Raw(CParamIndex(3513));
  SetRaw(CParamIndex(3503), keyClick);
  SetRaw(CParamIndex(3582), keyClick);
  SetRaw(CParamIndex(3505), confidenceTone);
  SetRaw(CParamIndex(3586), confidenceTone);
  SetRaw(CParamIndex(3515), lowBattery);
  SetRaw(CParamIndex(3591), lowBattery);
  return true;
}

bool LegacyConversion::AuthenticationToReplacement() {
  return Set(CParamIndex(6201, 1), BitText(RawNumber(CParamIndex(6200))));
}

// Four legacy navigation cards become the first four of twelve.
bool LegacyConversion::NavigationCardsToReplacement() {
  bool changed = false;
  for (int i = 1; i <= 12; ++i) {
    const CParamIndex first(3431, i, 1), second(3431, i, 2);
    if (i <= 4) {
      const std::string firstText = Text(CParamIndex(3430, i, 1));
      const std::string secondText = Text(CParamIndex(3430, i, 2));
      changed |= Set(second, secondText);
      changed |= Set(first, firstText);
    } else {
      changed |= SetToDefault(second);
      changed |= SetToDefault(first);
    }
  }
  return changed;
}

// The red and green quick status keys become the first two of twelve quick status entries.
bool LegacyConversion::QuickStatusToReplacement() {
  struct Legacy {
    int number, destination, dialMode;
  };
  static constexpr Legacy kLegacy[] = {{3151, 3656, 3660}, {3152, 3657, 3661}};
  bool changed = false;
  for (int i = 1; i <= 12; ++i) {
    const CParamIndex number(3160, i), destination1(3161, i, 1), destination2(3161, i, 2),
        dialMode(3162, i);
    if (i <= 2) {
      const Legacy& legacy = kLegacy[i - 1];
      const std::string numberText = Text(CParamIndex(legacy.number));
      const std::string destination1Text = Text(CParamIndex(legacy.destination, 1, 1));
      const std::string destination2Text = Text(CParamIndex(legacy.destination, 1, 2));
      const std::string dialModeText = Text(CParamIndex(legacy.dialMode));
      changed |= Set(destination2, destination2Text);
      changed |= Set(destination1, destination1Text);
      changed |= Set(dialMode, dialModeText);
      changed |= Set(number, numberText);
    } else {
      changed |= SetToDefault(destination2);
      changed |= SetToDefault(destination1);
      changed |= SetToDefault(dialMode);
      changed |= SetToDefault(number);
    }
  }
  return changed;
}

// Six legacy subject menu entries become the first six of ten (numbered from 0).
bool LegacyConversion::SubjectMenuToReplacement() {
  bool changed = false;
  for (int i = 0; i <= 9; ++i) {
    const CParamIndex entry(3011, i);
    changed |= i <= 5 ? Set(entry, Text(CParamIndex(3010, i + 1))) : SetToDefault(entry);
  }
  return changed;
}

// Four legacy multigroups of ten members become the first four of ten UDSLs; the first member
// of each gets class of usage 3 and is the selected one.
bool LegacyConversion::MultigroupsToReplacement() {
  bool changed = false;
  for (int i = 0; i <= 9; ++i) {
    for (int j = 0; j <= 9; ++j) {
      const CParamIndex member(3360, i, j), classOfUsage(3361, i, j), selected(3362, i),
          cardFlags(3363, i);
      if (i <= 3) {
        const std::string memberText = Text(CParamIndex(3390, i, j));
        const std::string classText = j == 0 ? "3" : Text(CParamIndex(3395, i, j));
        changed |= Set(classOfUsage, classText);
        changed |= Set(member, memberText);
        changed |= SetToDefault(cardFlags);
        changed |= Set(selected, "0");
      } else {
        changed |= SetToDefault(classOfUsage);
        changed |= SetToDefault(member);
        changed |= SetToDefault(cardFlags);
        changed |= SetToDefault(selected);
      }
    }
  }
  return changed;
}

// A talk group whose mode has the legacy UDSL flag (bit 1) becomes a UDSL talk group with the
// UDSL number held in the mode's upper bits.
bool LegacyConversion::TalkGroupUdslToReplacement() {
  bool changed = false;
  for (int t = 1; t <= kLegacyTalkGroups; ++t) {
    const CParamIndex mode = MapListIndex(CParamIndex(3300, t, 5));
    const std::uint32_t value = RawNumber(mode);
    if ((value & 2) == 0) continue;
    SetRaw(MapListIndex(CParamIndex(3300, t, 10)), std::to_string((value >> 2) + 1));
    SetRaw(mode, "0");
    SetRaw(MapListIndex(CParamIndex(3300, t, 9)), "1");
    changed = true;
  }
  return changed;
}

// Eight legacy static cipher keys repeat over the 32 key records.
bool LegacyConversion::CipherKeysToReplacement() {
  bool changed = false;
  for (int i = 0; i <= 31; ++i)
    changed |= Set(CParamIndex(6001, i, 1), Raw(CParamIndex(6000, i % 8 + 1)));
  return changed;
}

// The legacy band base and upper definitions become the first of four; the other three keep
// their defaults.
bool LegacyConversion::BandDefinitionsToReplacement() {
  for (const auto& [legacy, replacement] : {std::pair{1000, 1160}, std::pair{1010, 1161}}) {
    CopyRaw(CParamIndex(legacy), CParamIndex(replacement, 1));
    for (int j = 2; j <= 4; ++j) SetToDefault(CParamIndex(replacement, j));
  }
  return true;
}
