/*
 * Sets up the receiver parameter dialog from its plan and three tabs. Each tab is a factory that
 * captures this, so its page receives the derived dialog and can reach the radio kind and the
 * filter locks, which the base class reference would not offer.
 */
#include "alignment/qt/RxParameterDialog.h"

#include "alignment/AlignParamPlans.h"
#include "alignment/qt/AlignmentTool.h"
#include "alignment/qt/RxParameterPages.h"

CRxParameterDialog::CRxParameterDialog(CAlignmentTool& tool)
    : CAlignParamDialog(tool, tr("Rx Alignment Parameters"), align_param::RxPlan()) {
  AddTab(
      tr("Calibration Frequencies and AGC Parameters"),
      [this](CAlignParamDialog&, QWidget* parent) { return new CRxCalibFreqPage(*this, parent); });
  AddTab(tr("Tuning Coefficients"), [this](CAlignParamDialog&, QWidget* parent) {
    return new CRxTuningCoefPage(*this, parent);
  });
  AddTab(tr("Filter Coefficients"), [this](CAlignParamDialog&, QWidget* parent) {
    return new CRxFilterCoefPage(*this, parent);
  });
}

bool CRxParameterDialog::IsPortableRadio() const { return Tool().IsPortableRadio(); }
