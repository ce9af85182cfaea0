// One band table, as the user sees it: for every band code of the table an odd channel in the
// session's calibration tables shows as one frequency on the frequency and Rx wizard pages, in
// the Tx and Rx parameter dialogs' cells and, for the same channel of the open customisation,
// on the main window's pages. Every channel of every band is compared in virtual time
// (tests/alignment/BandFrequencyTest.cpp).

#include <gtest/gtest.h>

#include <QLineEdit>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "AlignPageFixture.h"
#include "alignment/qt/AlignParamGrid.h"
#include "alignment/qt/FreqP1Dialog.h"
#include "alignment/qt/RxParameterDialog.h"
#include "alignment/qt/RxParameterPages.h"
#include "alignment/qt/RxPhasePage.h"
#include "alignment/qt/TxParameterDialog.h"
#include "alignment/qt/TxParameterPages.h"
#include "app/FrameSession.h"
#include "app/FrameSessionHost.h"
#include "editing/GridCells.h"
#include "model/CustomisationStore.h"
#include "model/FrequencyBand.h"

namespace align_frame {
namespace {

constexpr std::uint16_t kChannel = 2401;
constexpr int kCarrierFrequency = 4;  // 900.4, the frequency page's carrier
constexpr int kRxTestFrequency = 1;   // 905.1, Rx phase 1's test frequency
constexpr int kBandBase = 1000;       // a frequency of the customisation, on the System tab
constexpr double kCarrierOffsetMhz = 0.00225;
constexpr double kRxTestOffsetMhz = 0.002;
// Texts of seven significant digits show 1 kHz at worst: far less than a channel's 6.25 kHz.
constexpr double kToleranceMhz = 0.001;

class BandFrequencyPagesTest : public AlignPageTest {
 protected:
  void SetChannel(CParamData& store, const CParamIndex& index) {
    *static_cast<std::uint16_t*>(store[index]) = kChannel;
  }
  template <typename Page>
  static std::string CellText(CAlignParamDialog& dialog, int row) {
    CAlignParamGrid* grid = qobject_cast<Page*>(dialog.CurrentPage())->FrequencyGrid();
    int type = 0;
    CGridCellControls* cell = grid->LogicalToPhysical(row, 0, &type);
    return cell ? cell->edit->text().toStdString() : "";
  }
};

TEST_F(BandFrequencyPagesTest, TheToolAndTheWindowShowAChannelAsOneFrequency) {
  CustomisationStore& document = *frame->GetDocument();
  SetChannel(Store(), CParamIndex(900, kCarrierFrequency));
  SetChannel(Store(), CParamIndex(905, kRxTestFrequency));
  SetChannel(document, CParamIndex(kBandBase));
  for (const std::string_view code : FrequencyBandCodes()) {
    SCOPED_TRACE(std::string(code));
    Store().SetText(CParamIndex(901, 2), std::string(code));
    document.SetText(CParamIndex(901, 2), std::string(code));
    SetRadio(true, std::string(code));
    const double expected = std::stod(document.GetValueText(CParamIndex(kBandBase)));

    const CFreqP1Dialog frequencyPage(*tool);
    EXPECT_NEAR(std::stod(frequencyPage.CarrierEdit()->text().toStdString()) - kCarrierOffsetMhz,
                expected, kToleranceMhz);
    CRxP2Dialog rxPage(*tool);
    rxPage.show();
    EXPECT_NEAR(std::stod(rxPage.FrequencyEdit()->text().toStdString()) - kRxTestOffsetMhz,
                expected, kToleranceMhz);
    rxPage.hide();

    CTxParameterDialog txDialog(*tool);
    txDialog.show();
    EXPECT_NEAR(std::stod(CellText<CTxCalibFreqPage>(txDialog, kCarrierFrequency)), expected,
                kToleranceMhz);
    txDialog.hide();
    CRxParameterDialog rxDialog(*tool);
    rxDialog.show();
    EXPECT_NEAR(std::stod(CellText<CRxCalibFreqPage>(rxDialog, kRxTestFrequency)), expected,
                kToleranceMhz);
    rxDialog.hide();
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace align_frame
