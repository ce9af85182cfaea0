// The alignment tool's pages and dialogs read at any font: with the program's font at 9 and at
// 12 points, every page the sequencer can show, every tab of the four alignment parameter
// dialogs and ADC Outputs fit their text and their title on a screen of 1024 x 700.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>

#include <memory>
#include <string>
#include <vector>

#include "AlignPageFixture.h"
#include "alignment/qt/AdcOutputs.h"
#include "alignment/qt/FreqParameterDialog.h"
#include "alignment/qt/MiscParameterDialog.h"
#include "alignment/qt/RxParameterDialog.h"
#include "alignment/qt/TxParameterDialog.h"
#include "tests/app/LayoutFit.h"

namespace align_frame {
namespace {

class AlignLayoutFitTest : public AlignPageTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    AlignPageTest::SetUp();
    QApplication::setFont(layout_fit::ProgramFont(GetParam()));
  }
  void TearDown() override {
    QApplication::setFont(QFont());
    AlignPageTest::TearDown();
  }
  static void ExpectFits(QWidget& dialog, const std::string& what) {
    SCOPED_TRACE(what);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    const std::vector<std::string> faults = layout_fit::DialogFaults(dialog);
    EXPECT_TRUE(faults.empty()) << layout_fit::Lines(faults);
  }
  // Each tab of a parameter dialog in turn.
  static void ExpectEveryTabFits(CAlignParamDialog& dialog) {
    dialog.show();
    const int tabs = dialog.Tabs() ? dialog.Tabs()->count() : 0;
    for (int tab = 0; tab < std::max(tabs, 1); ++tab) {
      if (tabs) {
        ASSERT_TRUE(dialog.SelectTab(tab));
      }
      ExpectFits(dialog, "tab " + std::to_string(tab));
    }
  }
};

TEST_P(AlignLayoutFitTest, EveryPageTheSequencerShowsFits) {
  for (int page = static_cast<int>(AlignPage::PrepForAlign);
       page <= static_cast<int>(AlignPage::RxIncomplete); ++page) {
    std::unique_ptr<QDialog> dialog = tool->MakePage(static_cast<AlignPage>(page));
    dialog->show();
    ExpectFits(*dialog, "page " + std::to_string(page));
  }
}

TEST_P(AlignLayoutFitTest, EveryParameterDialogAndAdcOutputsFit) {
  {
    CTxParameterDialog dialog(*tool);
    ExpectEveryTabFits(dialog);
  }
  {
    CFreqParameterDialog dialog(*tool);
    ExpectEveryTabFits(dialog);
  }
  {
    CRxParameterDialog dialog(*tool);
    ExpectEveryTabFits(dialog);
  }
  {
    CMiscParameterDialog dialog(*tool);
    ExpectEveryTabFits(dialog);
  }
  CAdcOutputs adc(*tool);
  adc.show();
  ExpectFits(adc, "ADC Outputs");
}

INSTANTIATE_TEST_SUITE_P(Fonts, AlignLayoutFitTest, ::testing::Values(9, 12));

}  // namespace
}  // namespace align_frame
