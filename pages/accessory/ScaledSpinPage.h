#pragma once
// A page whose spins show their stored values scaled: a gain stored in steps of 3 dB shows in
// dB, a timeout stored in tens of seconds shows in seconds. Each step of the buttons moves the
// shown value by the spin's step within the scaled range of the rule. A typed number of digits
// only (with a sign where the scale takes one) is reduced toward zero to a stored step; any
// other text is committed as typed, so that the rule's check refuses it with its own message.
// The page may have list grids beside its table.

#include <string>
#include <utility>
#include <vector>

#include "editing/ListGridPage.h"

// Shown = scale × (stored − offset).
struct CScale {
  int scale;
  int offset = 0;
  bool signedValues = false;  // a shown value may be typed with a sign
};

class CScaledSpinPage : public CListGridPage {
 public:
  CScaledSpinPage(int dialogId, std::vector<std::pair<CParamIndex, CScale>> scales, CPageHost& host,
                  QWidget* parent);

 protected:
  std::string ShownText(const CParamIndex& index, const std::string& stored) override;
  std::string CommittedText(const CParamIndex& index, const std::string& typed) override;
  std::string SteppedText(const CParamIndex& index, const std::string& shown, int delta,
                          int step) override;

 private:
  const CScale* ScaleOf(const CParamIndex& index) const;

  std::vector<std::pair<CParamIndex, CScale>> m_scales;
};
