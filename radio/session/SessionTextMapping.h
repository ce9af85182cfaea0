#pragma once
// The radio's number and text mapping as the main frame applies it: the replacement numbering,
// the Cyrillic conversions of a Russian customisation (the active document's language 8301
// holds 5), and the pass over the received texts at the end of an upload, which tells the user
// and aborts the operation when it fails.

#include "radio/codec/RadioTextMapping.h"

class CSessionEngine;

class CSessionTextMapping final : public RadioTextMapping {
 public:
  explicit CSessionTextMapping(CSessionEngine& engine);

  bool FromRadioIndex(std::uint16_t& number) const override;
  bool ToRadioIndex(std::uint16_t& number) const override;
  void CyrillicToRadio(int number, std::string& text) const override;
  bool ConvertWideStrings(CustomisationStore& store) const override;

  bool IsRussianCustomisation() const;

 private:
  CSessionEngine& m_engine;
};
