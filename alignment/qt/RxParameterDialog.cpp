#include "alignment/qt/RxParameterDialog.h"

#include "alignment/AlignStatus.h"
#include "alignment/qt/AlignmentTool.h"
#include "alignment/qt/RxParameterPages.h"

CRxParameterDialog::CRxParameterDialog(CAlignmentTool& tool)
    : CAlignParamDialog(tool, tr("Rx Alignment Parameters"),
                        {kHostType,
                         "CRxParameterDialog",
                         {901, 905, 930, 932, 933, 934, 935, 936, 937, 938, 939, 940},
                         CAlignStatus::kRx,
                         {{35, 905},
                          {6, 930},
                          {27, 938},
                          {8, 939},
                          // The AGC calibrations too, one byte each as the wizard writes them.
                          {18, 932},
                          {21, 933},
                          {22, 934},
                          {23, 935},
                          {24, 936},
                          {25, 937},
                          {26, 940}}}) {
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
