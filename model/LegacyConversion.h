#pragma once
// Fills one form of the parameter groups that exist in two forms from the other: the legacy
// form of older radios and files, and the replacement form of newer ones. Groups are chosen by
// the bits of a mask and converted in a fixed order; each group that changes clears the
// validated flag of its tab group and marks the document modified.

#include <bitset>
#include <cstdint>
#include <string>

#include "model/ParamIndex.h"

class CustomisationStore;

class LegacyConversion {
 public:
  explicit LegacyConversion(CustomisationStore& store) : m_store(store) {}

  void ToReplacement(int mask);
  // The groups 0x8 and 0x10 have no way back and are ignored.
  void ToLegacy(int mask);

  // One group of one direction: its mask bit, the tab group its change marks (-1 none), and
  // the conversion, which returns whether it changed the group.
  struct GroupStep {
    int bit;
    int tabGroup;
    bool (LegacyConversion::*convert)();
  };

 private:
  template <std::size_t N>
  void Run(const GroupStep (&steps)[N], int mask);
  // Clears the converted store's validated flags of the changed groups; the window, when it
  // holds that store, marks it modified and refreshes the tab captions.
  void ReportChanges();

  // Value access in the forms the conversions use.
  std::string Text(const CParamIndex& index);         // through the store's conversion
  std::string Raw(const CParamIndex& index);          // as stored
  std::uint32_t RawNumber(const CParamIndex& index);  // the stored value's decimal reading
  void SetRaw(const CParamIndex& index, const std::string& text);
  // Through the store's conversion; true when the value changed.
  bool Set(const CParamIndex& index, const std::string& text);
  // The stored value of `from` into `to` as it stands; true when the value changed. A channel
  // moves so: its text would lose its bit 0 where the band steps by two.
  bool CopyRaw(const CParamIndex& from, const CParamIndex& to);
  // The rule default, converted as the rule file writes it; true when the value changed.
  bool SetToDefault(const CParamIndex& index);
  void CopyUnicode(const CParamIndex& from, const CParamIndex& to);
  // A legacy text and its 16-bit copy into the replacement parameter, or back.
  void CopyTextWithUnicode(const CParamIndex& from, const CParamIndex& to);

  // Legacy to replacement.
  bool EnergyEconomyToReplacement();
  bool NetworksToReplacement();
  bool AlertsToReplacement();
  bool SwitchTextsToReplacement();
  bool QuickStatusTextsToReplacement();
  bool AlertTonesToReplacement();
  bool AuthenticationToReplacement();
  bool NavigationCardsToReplacement();
  bool QuickStatusToReplacement();
  bool SubjectMenuToReplacement();
  bool MultigroupsToReplacement();
  bool TalkGroupUdslToReplacement();
  bool CipherKeysToReplacement();
  bool BandDefinitionsToReplacement();

  // Replacement to legacy.
  bool EnergyEconomyToLegacy();
  bool NetworksToLegacy();
  bool AlertsToLegacy();
  bool SwitchTextsToLegacy();
  bool QuickStatusTextsToLegacy();
  bool AlertTonesToLegacy();
  bool AuthenticationToLegacy();
  bool SubjectMenuToLegacy();
  bool MultigroupsToLegacy();
  bool NavigationCardsToLegacy();
  bool QuickStatusToLegacy();
  bool BandDefinitionsToLegacy();

  static const GroupStep kToReplacement[14];
  static const GroupStep kToLegacy[12];

  CustomisationStore& m_store;
  std::bitset<13> m_changedTabGroups;
  bool m_anyChanged = false;
};
