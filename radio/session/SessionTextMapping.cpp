/*
 * Hands index mapping straight to the codec's free functions; only the text pass uses the engine,
 * held by reference, so the engine must outlive this object.
 */
#include "radio/session/SessionTextMapping.h"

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

bool CSessionTextMapping::ConvertWideStrings(CustomisationStore& store) const {
  const std::optional<int> failed = radio::ConvertReceivedTexts(store);
  // Tests presence, not value: a failure at index 0 still counts as one.
  if (!failed) return true;
  char text[80];
  std::snprintf(text, sizeof text, "Convert wide strings failed - Index = %d", *failed);
  // Within step work, Tell throws OperationEnded if the operation was cut short while the box was
  // open, so AbortComms is skipped.
  m_engine.Tell(SessionHost::MessageKind::Critical, text);
  m_engine.AbortComms();
  return false;
}
