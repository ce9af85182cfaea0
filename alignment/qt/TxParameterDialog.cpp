/*
 * Sets up the transmitter parameter dialog from its plan and three tabs. The tab factories capture
 * this, so each page is built with the derived dialog and not with the base reference they are
 * passed.
 */
#include "alignment/qt/TxParameterDialog.h"

#include "alignment/AlignParamPlans.h"
#include "alignment/qt/TxParameterPages.h"

CTxParameterDialog::CTxParameterDialog(CAlignmentTool& tool)
    : CAlignParamDialog(tool, tr("Tx Alignment Parameters"), align_param::TxPlan()) {
  AddTab(
      tr("Calib. Frequencies and Filter Coefficients"),
      [this](CAlignParamDialog&, QWidget* parent) { return new CTxCalibFreqPage(*this, parent); });
  AddTab(tr("Tx Alignment Data"), [this](CAlignParamDialog&, QWidget* parent) {
    return new CTxAlignDataPage(*this, parent);
  });
  AddTab(tr("Other Tx Alignment Data"), [this](CAlignParamDialog&, QWidget* parent) {
    return new CTxOtherAlignDataPage(*this, parent);
  });
}
