#include "editing/EditingStore.h"
#include "model/ProductType.h"
#include "model/TabIndex.h"
#include "pages/general/GeneralPages.h"

namespace {

const CParamIndex kProductType(901, 1);
const CParamIndex kThirdCode(21, 2);

}  // namespace

// The values read from the radio are displays: they commit nothing, so a value the rules
// refuse never keeps the user on the tab, and Set to Default is never the only way out.
CParaGeneral::CParaGeneral(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  // The third software block is the first console's code on a mobile, the MMI's on a portable;
  // both names are as long, so reports line up whichever the radio is.
  const bool mobile = IsMobileType(Store().GetText(kProductType));
  Store().SetName(kThirdCode, mobile ? "Transceiver Software Version (Console Code)"
                                     : "Transceiver Software Version (MMI Code)    ");
  BuildPage(kGeneralTab,
            {
                {nullptr, {Nc12(1008, "Commercial 12NC", P(1))}},
                {"Transceiver Software Version",
                 {Display12NC(1015, "Main Microcontroller Boot Code", P(21, 0)),
                  Display12NC(1014, "Main Microcontroller Code", P(21, 1)),
                  Display12NC(1154, mobile ? "Console 1 Code" : "MMI Code", kThirdCode),
                  Display12NC(1160, "Console 2 Code", P(27)),
                  Display12NC(1211, "Mobile Transceiver Authentication Code", P(21, 3)),
                  Display12NC(1213, "Language Block Part Number", P(28)),
                  Display12NC(1215, "Second Secure Processor Part Number", P(29))},
                 {P(21, 0)}},
                {"Programmer Information",
                 {Display(1009, "Programmer Serial No.", P(23)).Limit(15),
                  Display12NC(1010, "Programmer Software Version", P(24)),
                  Display(1011, "Last Programming Date and Time", P(25)).Limit(16)}},
            });
}
