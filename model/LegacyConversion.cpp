// The order of the groups in each direction, the value access they share, and what a change
// marks.

#include "model/LegacyConversion.h"

#include "model/CustomisationStore.h"
#include "model/ModelHost.h"
#include "model/RawText.h"
#include "model/TabIndex.h"
#include "platform/DecimalText.h"

namespace {

// Converts chosen parameter groups by walking a fixed table for one direction and running each row
// whose bit is in the mask. Every row's conversion says whether it changed its group, and the
// marks gather in members until they are reported once, after the last row or just before an error
// leaves. Those members are not cleared between runs, so a second run on the same object reports
// the earlier changes again.
constexpr int kNoTabGroup = -1;
// The tabs whose captions show their group's validated flag after a conversion.
constexpr int kRefreshedTabs[] = {kSystemTab, kMenuTab, kTalkGroupTab, kSecurityTab, kUserIfTab};

}  // namespace

using L = LegacyConversion;

// Order matters: 0x80 writes 3501, 3511 and 3513, and 0x1000 copies those same values to the tone
// and indication parameters. Mask 0x1080 therefore carries fresh settings through, while 0x1000
// alone copies whatever the three already hold.
const L::GroupStep L::kToReplacement[14] = {
    {0x100, kSystemTab, &L::EnergyEconomyToReplacement},
    {0x1, kSystemTab, &L::NetworksToReplacement},
    {0x80, kUserIfTab, &L::AlertsToReplacement},
    {0x400, kUserIfTab, &L::SwitchTextsToReplacement},
    {0x800, kUserIfTab, &L::QuickStatusTextsToReplacement},
    {0x1000, kUserIfTab, &L::AlertTonesToReplacement},
    {0x200, kSecurityTab, &L::AuthenticationToReplacement},
    {0x20, kUserIfTab, &L::NavigationCardsToReplacement},
    {0x40, kUserIfTab, &L::QuickStatusToReplacement},
    {0x2, kMenuTab, &L::SubjectMenuToReplacement},
    {0x4, kTalkGroupTab, &L::MultigroupsToReplacement},
    {0x10, kTalkGroupTab, &L::TalkGroupUdslToReplacement},
    {0x8, kSecurityTab, &L::CipherKeysToReplacement},
    {0x2000, kNoTabGroup, &L::BandDefinitionsToReplacement},
};

// A bit names the same group as in the other table, so one mask serves both directions. The
// sequence differs: 0x20 and 0x40 run after 0x2 and 0x4 here.
const L::GroupStep L::kToLegacy[12] = {
    {0x100, kSystemTab, &L::EnergyEconomyToLegacy},
    {0x1, kSystemTab, &L::NetworksToLegacy},
    {0x80, kUserIfTab, &L::AlertsToLegacy},
    {0x400, kUserIfTab, &L::SwitchTextsToLegacy},
    {0x800, kUserIfTab, &L::QuickStatusTextsToLegacy},
    {0x1000, kUserIfTab, &L::AlertTonesToLegacy},
    {0x200, kSecurityTab, &L::AuthenticationToLegacy},
    {0x2, kMenuTab, &L::SubjectMenuToLegacy},
    {0x4, kTalkGroupTab, &L::MultigroupsToLegacy},
    {0x20, kUserIfTab, &L::NavigationCardsToLegacy},
    {0x40, kUserIfTab, &L::QuickStatusToLegacy},
    {0x2000, kNoTabGroup, &L::BandDefinitionsToLegacy},
};

void LegacyConversion::ToReplacement(int mask) { Run(kToReplacement, mask); }

void LegacyConversion::ToLegacy(int mask) { Run(kToLegacy, mask); }

template <std::size_t N>
void LegacyConversion::Run(const GroupStep (&steps)[N], int mask) {
  for (const GroupStep& step : steps) {
    if ((mask & step.bit) == 0) continue;
    bool changed = false;
    try {
      changed = (this->*step.convert)();
    } catch (const CRulesError&) {
      // The group may be partly converted: it and the groups before it must be validated
      // again before anyone relies on them.
      if (step.tabGroup != kNoTabGroup) m_changedTabGroups.set(step.tabGroup);
      m_anyChanged = true;
      ReportChanges();
      throw;
    }
    if (!changed) continue;
    // The test keeps -1 away from the bitset, whose set() throws for a position out of range. A
    // change in 0x2000 alone still marks the document modified.
    if (step.tabGroup != kNoTabGroup) m_changedTabGroups.set(step.tabGroup);
    m_anyChanged = true;
  }
  ReportChanges();
}

// The flags are cleared even without a host; only the modified mark and the captions need one.
// Clearing comes first because the captions show the flags.
void LegacyConversion::ReportChanges() {
  if (!m_anyChanged) return;
  for (int group = 0; group < static_cast<int>(m_changedTabGroups.size()); ++group)
    if (m_changedTabGroups.test(group)) m_store.SetTabGroupValidated(group, 0);
  ModelHost* host = ModelHost::Current();
  if (!host) return;
  host->MarkDocumentModified(m_store);
  for (int tab : kRefreshedTabs) host->UpdateTabTitle(m_store, tab);
}

std::string LegacyConversion::Text(const CParamIndex& index) { return m_store.GetValueText(index); }

std::string LegacyConversion::Raw(const CParamIndex& index) { return RawText(m_store, index); }

// Unsigned, so that callers can shift and mask the bits; a caller that needs the sign casts back
// to 32-bit signed.
std::uint32_t LegacyConversion::RawNumber(const CParamIndex& index) {
  return static_cast<std::uint32_t>(platform::ReadDecimalLong32(Raw(index)).value);
}

void LegacyConversion::SetRaw(const CParamIndex& index, const std::string& text) {
  SetRawText(m_store, index, text);
}

bool LegacyConversion::Set(const CParamIndex& index, const std::string& text) {
  return m_store.SetText(index, text);
}

bool LegacyConversion::CopyRaw(const CParamIndex& from, const CParamIndex& to) {
  const std::string before = Raw(to);
  SetRaw(to, Raw(from));
  // Reads the target back, so the result reflects what the store kept.
  return Raw(to) != before;
}

bool LegacyConversion::SetToDefault(const CParamIndex& index) {
  return m_store.SetDefaultValue(index);
}

void LegacyConversion::CopyUnicode(const CParamIndex& from, const CParamIndex& to) {
  const unsigned char* bytes = nullptr;
  int length = 0;
  int characters = 0;
  m_store.GetUnicodeAndLength(from, bytes, length, characters);
  m_store.SetUnicode(to, bytes, length);
}

// Reports no change, so the text groups to replacement that use it return true every time.
void LegacyConversion::CopyTextWithUnicode(const CParamIndex& from, const CParamIndex& to) {
  CopyUnicode(from, to);
  SetRaw(to, m_store.GetValueText(from));
}
