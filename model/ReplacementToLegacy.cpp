// Replacement to legacy: each group fills the legacy parameters from the first entries of the
// replacement ones, and the legacy entries nothing maps to with their defaults.

#include "model/CustomisationRows.h"
#include "model/CustomisationStore.h"
#include "model/LegacyConversion.h"
#include "model/Relations.h"

namespace {

constexpr int kLegacySubjectMenuEntries = 6;
// The highest subject menu value the legacy menu knows.
constexpr std::uint32_t kLegacySubjectMenuLast = 5;
constexpr std::uint16_t kUnusedBandDefinition = 0xFFFF;

}  // namespace

// The legacy energy economy group stops at 7.
bool LegacyConversion::EnergyEconomyToLegacy() {
  const bool aboveLegacyRange = (RawNumber(CParamIndex(2983)) & 0xFF) > 7;
  return Set(CParamIndex(2982), aboveLegacyRange ? "7" : Text(CParamIndex(2983)));
}

// Only the first network identity reaches the legacy lists; its country code is in the bits
// above 14, its network code in the 14 below.
bool LegacyConversion::NetworksToLegacy() {
  bool changed = false;
  for (int i = 1; i <= 5; ++i) {
    const CParamIndex countryCode(1100, i), networkCode(1110, i), alias(1120, i);
    if (i == 1) {
      const std::uint32_t identity = RawNumber(CParamIndex(1101, 1));
      changed |= Set(alias, Raw(CParamIndex(1121, 1)));
      changed |= Set(networkCode, std::to_string(identity & 0x3FFF));
      changed |= Set(countryCode, std::to_string(identity >> 14));
    } else {
      changed |= SetToDefault(alias);
      changed |= SetToDefault(networkCode);
      changed |= SetToDefault(countryCode);
    }
  }
  return changed;
}

bool LegacyConversion::AlertsToLegacy() {
  const auto bitText = [this](int number) {
    return Raw(CParamIndex(number)) == "0" ? std::string("0") : std::string("1");
  };
  bool changed = Set(CParamIndex(3560), bitText(3513));
  changed |= Set(CParamIndex(3510), bitText(3511));
  changed |= Set(CParamIndex(3500), bitText(3501));
  return changed;
}

bool LegacyConversion::SwitchTextsToLegacy() {
  for (const auto& [legacy, replacement] : {std::pair{8303, 8250}, std::pair{8305, 8251}})
    for (int j = 0; j <= 3; ++j)
      CopyTextWithUnicode(CParamIndex(replacement, j), CParamIndex(legacy, j));
  return true;
}

bool LegacyConversion::QuickStatusTextsToLegacy() {
  for (int j = 1; j <= 12; ++j) CopyTextWithUnicode(CParamIndex(3667, j), CParamIndex(3665, j));
  return true;
}

bool LegacyConversion::AlertTonesToLegacy() {
  SetRaw(CParamIndex(3501), Raw(CParamIndex(3503)));
  SetRaw(CParamIndex(3511), Raw(CParamIndex(3505)));
  SetRaw(CParamIndex(3513), Raw(CParamIndex(3515)));
  return true;
}

bool LegacyConversion::AuthenticationToLegacy() {
  return Set(CParamIndex(6200), RawNumber(CParamIndex(6201, 1)) == 1 ? "1" : "0");
}

// The replacement entries the legacy menu knows, in order up to the end of the menu, until its
// six places are full; the places left over get their defaults. Entries after the end are none
// of the menu the radio shows, and stay out of it.
bool LegacyConversion::SubjectMenuToLegacy() {
  bool changed = false;
  int position = 1;
  CustomisationRows values(m_store);
  const relations::RowList& menu = relations::List(relations::ListId::SubjectMenu);
  for (int r = 0; r <= 9 && position <= kLegacySubjectMenuEntries; ++r) {
    if (!relations::InUse(menu, values, 0, r)) break;
    const std::uint32_t value = RawNumber(CParamIndex(3011, r)) & 0xFF;
    if (value > kLegacySubjectMenuLast) continue;
    changed |= Set(CParamIndex(3010, position++), std::to_string(value));
  }
  for (; position <= kLegacySubjectMenuEntries; ++position)
    changed |= SetToDefault(CParamIndex(3010, position));
  return changed;
}

// The first four UDSLs become the legacy multigroups: the selected member first (class of
// usage 4), the others after it in order. A selection that names no member in use (none, or a
// row out of use) takes the first member, so that no multigroup begins with an empty row.
bool LegacyConversion::MultigroupsToLegacy() {
  bool changed = false;
  CustomisationRows values(m_store);
  const relations::RowList& members = relations::List(relations::ListId::UdslMembers);
  for (int i = 0; i <= 3; ++i) {
    std::uint32_t selected = RawNumber(CParamIndex(3362, i)) & 0xFF;
    if (selected > 9 || !relations::InUse(members, values, i, static_cast<int>(selected)))
      selected = 0;
    const int n = static_cast<int>(selected);
    for (int j = 0; j <= 9; ++j) {
      const int k = j == 0 ? n : j <= n ? j - 1 : j;
      const std::string memberText = Text(CParamIndex(3360, i, k));
      const std::string classText = j == 0 ? std::string("4") : Text(CParamIndex(3361, i, k));
      changed |= Set(CParamIndex(3395, i, j), classText);
      changed |= Set(CParamIndex(3390, i, j), memberText);
    }
  }
  return changed;
}

bool LegacyConversion::NavigationCardsToLegacy() {
  bool changed = false;
  for (int i = 1; i <= 4; ++i) {
    changed |= Set(CParamIndex(3430, i, 2), Text(CParamIndex(3431, i, 2)));
    changed |= Set(CParamIndex(3430, i, 1), Text(CParamIndex(3431, i, 1)));
  }
  return changed;
}

// The first two quick status entries become the red and green quick status keys.
bool LegacyConversion::QuickStatusToLegacy() {
  struct Legacy {
    int number, destination, dialMode;
  };
  static constexpr Legacy kLegacy[] = {{3151, 3656, 3660}, {3152, 3657, 3661}};
  bool changed = false;
  for (int i = 1; i <= 2; ++i) {
    const Legacy& legacy = kLegacy[i - 1];
    const std::string numberText = Text(CParamIndex(3160, i));
    const std::string destination1Text = Text(CParamIndex(3161, i, 1));
    const std::string destination2Text = Text(CParamIndex(3161, i, 2));
    const std::string dialModeText = Text(CParamIndex(3162, i));
    changed |= Set(CParamIndex(legacy.number), numberText);
    changed |= Set(CParamIndex(legacy.destination, 1, 2), destination2Text);
    changed |= Set(CParamIndex(legacy.destination, 1, 1), destination1Text);
    changed |= Set(CParamIndex(legacy.dialMode), dialModeText);
  }
  return changed;
}

// An unused first band definition gives the legacy parameter its default.
bool LegacyConversion::BandDefinitionsToLegacy() {
  bool changed = false;
  for (const auto& [legacy, replacement] : {std::pair{1000, 1160}, std::pair{1010, 1161}}) {
    const CParamIndex first(replacement, 1);
    const bool unused = (RawNumber(first) & 0xFFFF) == kUnusedBandDefinition;
    changed |= unused ? SetToDefault(CParamIndex(legacy)) : CopyRaw(first, CParamIndex(legacy));
  }
  return changed;
}
