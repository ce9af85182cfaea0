/*
 * Builds the two SNDCP pages of the System tab, each from one BuildPage call in its constructor.
 * The first page also overrides IsControlEnabled, so that one combo governs whether a neighbouring
 * edit is open to input; the second has no such link.
 */
#include "model/TabIndex.h"
#include "pages/system/SystemPages.h"

#include "editing/PageControls.h"

namespace {
// Named because IsControlEnabled has to find these two controls again; the other ids are used
// once, where the control is made.
constexpr int kIncludeApnIndex = 1712, kApnIndex = 1725;
// The throughput lists have no item for 6: their seventh choice, "Highest available", stands
// for 7 and shows a stored 6 too.
const std::vector<page::Item> kThroughputs = {{nullptr, "0"},     {nullptr, "1"}, {nullptr, "2"},
                                              {nullptr, "3"},     {nullptr, "4"}, {nullptr, "5"},
                                              {nullptr, "7", "6"}};
}  // namespace

CParaSystemSndcp1::CParaSystemSndcp1(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  // Requested and minimum throughput share one item list, so a change to kThroughputs alters both
  // combos.
  BuildPage(kSystemTab,
            {
                {"SNDCP Parameters 1",
                 {RuleCombo(1709, "VJ Compression", P(2000)),
                  RuleCombo(kIncludeApnIndex, "Include Access Point Name Index", P(2005)),
                  Digits(kApnIndex, "Access Point Name Index", P(2010)).Limit(5).ControlRule(),
                  RuleCombo(1714, "Abort and Retry Context Activation on Handover", P(2015)),
                  Digits(1026, "Maximum number of SN-END OF DATA transmissions", P(2020)).Limit(2),
                  ComboMapped(1716, "Requested Data Transfer Throughput", P(2025), kThroughputs),
                  ComboMapped(1718, "Minimum Data Transfer Throughput", P(2030), kThroughputs),
                  RuleCombo(1720, "Requested N.271 Advanced Link TL-SDU length", P(2035)),
                  RuleCombo(1722, "Minimum N.271 Advanced Link TL-SDU length", P(2040)),
                  RuleCombo(1724, "Enhanced Service Request", P(2045)),
                  Digits(1027, "Page Expire Timer (sec)", P(2050)).Limit(2)}},
            });
}

// The index can be edited only while the index is to be included.
bool CParaSystemSndcp1::IsControlEnabled(QWidget* control, bool) {
  // Every other control is answered with true here, and the state passed in is ignored.
  if (control != Control(kApnIndex)) return true;
  // Reads the choice shown in the combo, not the stored parameter. The first item, position 0,
  // closes the edit, as does a combo that is not found.
  const auto* include = Control<QComboBox>(kIncludeApnIndex);
  return include && include->currentIndex() != 0;
}

CParaSystemSndcp2::CParaSystemSndcp2(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  // The MS type combo is given an empty item list, so its choices are not set here.
  BuildPage(kSystemTab,
            {
                {"SNDCP Parameters 2",
                 {ComboPlusOne(1736, "Packet Data MS Type", P(2055), {}),
                  RuleCombo(1737, "Disconnect Advanced Link before Handover", P(2060))}},
            });
}
