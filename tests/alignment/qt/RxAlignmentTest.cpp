// The receiver alignment wizard on the real main frame against the simulated alignment radio:
// a portable radio's complete run through the sequencer, a failed sweep that leaves the page
// open with the receiver test off, and the Prev question. What each phase's run does in every
// case, on every kind of radio, is tested in virtual time (tests/alignment/RxPhaseRunTest.cpp).

#include <gtest/gtest.h>

#include <QLineEdit>

#include <algorithm>

#include "AlignSessionFixture.h"
#include "alignment/qt/RxPhasePage.h"
#include "tests/alignment/AlignmentScenarios.h"

namespace align_frame {
namespace {

using Bytes = std::vector<std::uint8_t>;

using align_scenario::FrontEnd;
using align_scenario::Gain;
using align_scenario::kPeaks;

class RxAlignmentTest : public AlignSessionTest {
 protected:
  void SetUp() override {
    AlignSessionTest::SetUp();
    alignmentRadio.SetAttenuatorStep(50);
  }

  // A step that waits for the page of `phase`, sets the radio up for it and presses OK.
  std::function<bool(QDialog&)> RunPhase(int phase, std::function<void()> setUp = {}) {
    return [this, phase, setUp](QDialog& dialog) {
      auto* page = qobject_cast<CRxPhasePage*>(&dialog);
      if (!page || page->Phase() != phase) return false;
      if (!page->Button(alignEndOk)->isEnabled() || frame->GetLinkState() != LINK_IDLE)
        return false;
      titles.push_back(page->windowTitle().toStdString());
      if (setUp) setUp();
      page->Button(alignEndOk)->click();
      return true;
    };
  }

  // Runs a portable radio's Rx wizard from its preparation through its eight phases to its
  // result page.
  void RunPortableRxWizard() {
    DialogScript script;
    script.ThenWhen<QDialog>(EndWhenShown<CAlignPlainPage>(alignEndNext));
    for (int row = 0; row < 3; ++row)
      script.ThenWhen<QDialog>(
          RunPhase(row + 1, [this, row] { alignmentRadio.SetRxLevelModel(FrontEnd(row)); }));
    script
        .ThenWhen<QDialog>(
            RunPhase(4, [this] { alignmentRadio.SetRxLevelModel(Gain(80, 10, 20)); }))
        .ThenWhen<QDialog>(
            RunPhase(5, [this] { alignmentRadio.SetRxLevelModel(Gain(200, 15, 17)); }))
        .ThenWhen<QDialog>(RunPhase(6, [this] { alignmentRadio.SetAdcReading(5, 200); }))
        .ThenWhen<QDialog>(RunPhase(7, [this] { alignmentRadio.SetAdcReading(5, 100); }))
        .ThenWhen<QDialog>(RunPhase(8))
        .ThenWhen<QDialog>([this](QDialog& dialog) {
          auto* page = qobject_cast<CAlignPlainPage*>(&dialog);
          if (!page) return false;
          resultTitle = page->windowTitle().toStdString();
          page->Button(alignEndCancel)->click();
          return true;
        });
    tool->RunAlignment(alignRxPrepare);
    EXPECT_TRUE(script.Finished());
  }

  // What the wizard left in the radio and the session for the AGC phases 4 to 8.
  void ExpectAgcCalibrations() {
    const std::pair<std::uint8_t, std::uint8_t> writes[] = {
        {23, 80},   // ClampL: 80 read 20, 81 read 10: 80 is nearer 16
        {24, 201},  // ClampH: 200 read 17, 201 read 15: the tie keeps 201
        {18, 50},   // First Attenuator: 200 out, 150 in
        {21, 88},   // Start Threshold: 100 - 12
        {25, 217},  // SlopeRel: (80 - 201) / (2 (200 - 88) - 24) x 64 = -38.72, as -38 + 256
        {26, 64},   // RSSI Slope: (200 - 88 - 12) x 3.2 = 320, low byte
        {22, 138},  // Switching Point: 88 + 50
    };
    for (const auto& [request, value] : writes)
      EXPECT_EQ(alignmentRadio.Received(request), Bytes{value}) << int(request);
    EXPECT_EQ(frame->Alignment().Values().GetAttenuatorReading(), 200);
  }

  std::uint8_t Stored(const CParamIndex& index) {
    return *static_cast<std::uint8_t*>((*tool->GetAlignParamStore())[index]);
  }

  std::vector<std::string> titles;
  std::string resultTitle;
};

TEST_F(RxAlignmentTest, APortableRadioCompletesRxAlignmentInEightPhases) {
  OpenSession("AK1TS0000000123");
  RunPortableRxWizard();
  EXPECT_EQ(titles.size(), 8u);
  for (const std::string& title : titles) EXPECT_NE(title.find(" of 8"), std::string::npos);
  EXPECT_EQ(resultTitle, "Rx Alignment - Complete");
  EXPECT_TRUE(tool->Status().IsComplete(CAlignStatus::kRx));
  // Filters 4, 3, then 2 and 1 in tandem, each row at its own peaks.
  Bytes table;
  for (const auto& row : kPeaks) table.insert(table.end(), std::begin(row), std::end(row));
  EXPECT_EQ(alignmentRadio.Received(6), table);
  EXPECT_EQ(Stored(CParamIndex(930, 2, 3)), 250);
  ExpectAgcCalibrations();
  EXPECT_TRUE(alignmentRadio.Received(radio::MSG_WRITE_PARAMETER).empty());
  EXPECT_FALSE(alignmentRadio.IsRxTestOn());
}

// A sweep that finds no level above 0 has no peak: the phase fails with the receiver test off
// and 930 as it was, in the session and in the radio.
TEST_F(RxAlignmentTest, ASweepThatReadsOnlyZerosFailsAndKeepsTheTuning) {
  OpenSession("AK1TS0000000123");
  alignmentRadio.SetRxLevel(0);
  *static_cast<std::uint16_t*>((*tool->GetAlignParamStore())[CParamIndex(905, 1)]) = 1000;
  CRxP2Dialog page(*tool);
  page.show();
  EXPECT_EQ(page.FrequencyEdit()->text(), "371.25200");  // 365 MHz + 1000 x 6.25 kHz + 2 kHz
  page.Button(alignEndOk)->click();
  ASSERT_TRUE(WaitUntil([&] {
    return answered.Shown("A valid Rx tuning peak was not found when adjusting filter 4") &&
           page.Button(alignEndOk)->isEnabled() && !alignmentRadio.IsRxTestOn();
  }));
  EXPECT_EQ(Requests().back().code, 110);
  EXPECT_TRUE(alignmentRadio.Received(6).empty());
  EXPECT_EQ(Stored(CParamIndex(930, 0, 3)), 128);
  EXPECT_FALSE(tool->Status().IsPhaseDone(CAlignStatus::kRx, 1));
  EXPECT_TRUE(page.isVisible());
}

// Prev leaves for the start of Rx alignment only when the user confirms it; Next never acts.
TEST_F(RxAlignmentTest, PrevAsksFirstAndNextNeverActs) {
  OpenSession("AK1TS0000000123");
  CRxP9Dialog page(*tool);
  int result = -1;
  QObject::connect(&page, &QDialog::finished, [&](int code) { result = code; });
  page.show();
  EXPECT_FALSE(page.Button(alignEndNext)->isEnabled());
  answered.answers = {{"back to the start of RX alignment", IDCANCEL}};
  page.Button(alignEndPrev)->click();
  EXPECT_TRUE(page.isVisible());
  answered.answers.clear();
  page.Button(alignEndPrev)->click();
  EXPECT_EQ(result, alignEndPrev);
}

}  // namespace
}  // namespace align_frame
