#pragma once
// The radio's number mapping as the main frame applies it: the replacement numbering, and the
// pass over the received texts at the end of an upload (in the character set of the
// customisation read), which tells the user and aborts the operation when it fails.

#include "radio/codec/RadioTextMapping.h"

class CSessionEngine;

class CSessionTextMapping final : public RadioTextMapping {
 public:
  explicit CSessionTextMapping(CSessionEngine& engine);

  bool FromRadioIndex(std::uint16_t& number) const override;
  bool ToRadioIndex(std::uint16_t& number) const override;
  bool ConvertWideStrings(CustomisationStore& store) const override;

 private:
  CSessionEngine& m_engine;
};
