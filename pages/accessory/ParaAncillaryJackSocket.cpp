/*
 * Lays out an accessory page with one group of two combo boxes, whose choices come from the rules
 * of 7310 and 7320.
 */
#include "model/TabIndex.h"
#include "pages/accessory/AccessoryDevicePages.h"

CParaAncillaryJackSocket::CParaAncillaryJackSocket(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kAccessoryTab, {{"Jack Socket Soft Keys",
                             {RuleCombo(1378, "First Soft Key", P(7310)),
                              RuleCombo(1377, "Second Soft Key", P(7320))}}});
}
