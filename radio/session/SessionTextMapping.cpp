#include "radio/session/SessionTextMapping.h"

#include "model/CharacterSet.h"
#include "model/CustomisationStore.h"
#include "radio/codec/RadioText.h"
#include "radio/codec/WideStringPass.h"
#include "radio/session/SessionEngine.h"
#include "radio/session/SessionHost.h"

#include <cstdio>

CSessionTextMapping::CSessionTextMapping(CSessionEngine& engine) : m_engine(engine) {}

bool CSessionTextMapping::FromRadioIndex(std::uint16_t& number) const {
  return radio::FromRadioIndex(number);
}

bool CSessionTextMapping::ToRadioIndex(std::uint16_t& number) const {
  return radio::ToRadioIndex(number);
}

void CSessionTextMapping::CyrillicToRadio(int number, std::string& text) const {
  radio::CyrillicToRadio(number, text, IsRussianCustomisation());
}

// A customisation without a character set is not Russian.
bool CSessionTextMapping::IsRussianCustomisation() const {
  CustomisationStore* store = m_engine.Host().GetActiveStore();
  return store && character_set::Of(*store) == character_set::kCyrillic;
}

bool CSessionTextMapping::ConvertWideStrings(CustomisationStore& store) const {
  const std::optional<int> failed = radio::ConvertReceivedTexts(store, IsRussianCustomisation());
  if (!failed) return true;
  char text[80];
  std::snprintf(text, sizeof text, "Convert wide strings failed - Index = %d", *failed);
  m_engine.Host().ShowMessage(SessionHost::MessageKind::Critical, text);
  m_engine.AbortComms();
  return false;
}
