/*
 * Opens the dialog on the Misc plan and gives it two tabs; each tab's factory hands the page this
 * dialog itself, because the factory's own argument has the base type and the pages take a
 * CMiscParameterDialog.
 */
#include "alignment/qt/MiscParameterDialog.h"

#include "alignment/AlignParamPlans.h"
#include "alignment/qt/AlignmentTool.h"
#include "alignment/qt/MiscParameterPages.h"

CMiscParameterDialog::CMiscParameterDialog(CAlignmentTool& tool)
    : CAlignParamDialog(tool, tr("Miscellaneous Alignment Parameters"), align_param::MiscPlan()) {
  AddTab(tr("Accessories and Soft Keys"), [this](CAlignParamDialog&, QWidget* parent) {
    return new CMiscAccessoriesPage(*this, parent);
  });
  AddTab(tr("Vol Ctrl, Mic Gain, TEI and Serial Nos"), [this](CAlignParamDialog&, QWidget* parent) {
    return new CMiscVolCtrlPage(*this, parent);
  });
}

bool CMiscParameterDialog::IsPortableRadio() const { return Tool().IsPortableRadio(); }
