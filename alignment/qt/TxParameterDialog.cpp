#include "alignment/qt/TxParameterDialog.h"

#include "alignment/AlignStatus.h"
#include "alignment/qt/TxParameterPages.h"

namespace {

constexpr std::uint8_t kWriteTxFrequencies = 34;
constexpr std::uint8_t kWriteTxFilter = 7;

}  // namespace

CTxParameterDialog::CTxParameterDialog(CAlignmentTool& tool)
    : CAlignParamDialog(tool, tr("Tx Alignment Parameters"),
                        {kHostType,
                         "CTxParameterDialog",
                         {900, 901, 920, 921, 922, 925},
                         CAlignStatus::kTx,
                         {{kWriteTxFrequencies, 900}, {kWriteTxFilter, 922}}}) {
  AddTab(tr("Calib. Frequencies and Filter Coefficients"),
         [this](CAlignParamDialog&, QWidget* parent) { return new CTxCalibFreqPage(*this, parent); });
  AddTab(tr("Tx Alignment Data"),
         [this](CAlignParamDialog&, QWidget* parent) { return new CTxAlignDataPage(*this, parent); });
  AddTab(tr("Other Tx Alignment Data"), [this](CAlignParamDialog&, QWidget* parent) {
    return new CTxOtherAlignDataPage(*this, parent);
  });
}
