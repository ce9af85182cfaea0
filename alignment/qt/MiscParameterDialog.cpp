#include "alignment/qt/MiscParameterDialog.h"

#include "alignment/qt/AlignmentTool.h"
#include "alignment/qt/MiscParameterPages.h"
#include "radio/link/CommsRequest.h"

CMiscParameterDialog::CMiscParameterDialog(CAlignmentTool& tool)
    : CAlignParamDialog(tool, tr("Miscellaneous Alignment Parameters"),
                        {kHostType,
                         "CMiscParameterDialog",
                         {950, 951, 952, 953, 960, 970, 980, 990},
                         kNoAlignment,
                         {{29, 950},
                          {2, 951},
                          {3, 952},
                          {4, 953},
                          // By its number, as the loudspeaker phase of Rx alignment writes it.
                          {radio::MSG_WRITE_PARAMETER, 990}}}) {
  AddTab(tr("Accessories and Soft Keys"), [this](CAlignParamDialog&, QWidget* parent) {
    return new CMiscAccessoriesPage(*this, parent);
  });
  AddTab(tr("Vol Ctrl, Mic Gain, TEI and Serial Nos"), [this](CAlignParamDialog&, QWidget* parent) {
    return new CMiscVolCtrlPage(*this, parent);
  });
}

bool CMiscParameterDialog::IsPortableRadio() const { return Tool().IsPortableRadio(); }
