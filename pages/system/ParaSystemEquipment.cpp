#include <cstdint>
#include <string>

#include "editing/EditingStore.h"
#include "editing/ListGridRules.h"
#include "model/TabIndex.h"
#include "pages/system/SystemPages.h"

namespace {

const CParamIndex kBandBase = page::P(1000);

}  // namespace

CParaSystemEquipment::CParaSystemEquipment(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kSystemTab, {
                            {"TETRA",
                             {SpinEdit(1353, "Band Base Definition (MHz)", kBandBase),
                              SpinEdit(1357, "Band Upper Definition (MHz)", P(1010))}},
                            {"", {RuleCombo(1361, "Receiver Class", P(1070))}},
                        });
  // A stored band base its rule refuses is reported as soon as the page opens.
  SetParameter(kBandBase, Control(1353), Store().GetText(kBandBase));
}

// The spin moves the band limit by channel values within its rule's channels, as far as its
// range goes; the edit shows the frequency.
std::string CParaSystemEquipment::SteppedText(const CParamIndex& index, const std::string&,
                                              int delta, int) {
  const long channel = SteppedChannel(index, GridRules().GetStoredNumber(index), delta);
  return GridRules().FrequencyText(static_cast<std::uint16_t>(channel));
}
