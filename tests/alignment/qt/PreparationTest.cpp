// The alignment tool's preparation, the close of its session and its menus, with the real main
// frame against the simulated alignment radio.

#include <gtest/gtest.h>

#include <QLineEdit>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "AlignmentFrameFixture.h"
#include "alignment/qt/AlignPlainPage.h"
#include "alignment/qt/FreqP1Dialog.h"
#include "alignment/qt/PrepForAlignDialog.h"
#include "tests/alignment/AlignmentScenarios.h"

namespace align_frame {
namespace {

using Bytes = std::vector<std::uint8_t>;

using align_scenario::RadioAlignmentData;

class PreparationTest : public AlignmentFrameTest {
 protected:
  void SetUp() override {
    AlignmentFrameTest::SetUp();
    alignmentRadio.SetAlignmentData(RadioAlignmentData());
    alignmentRadio.SetTei("123456789012345");
    alignmentRadio.SetParameter(970, {'S', 'N', '1'});
    Frame().SwitchMenu(menuset::Alignment);
  }
  CMainFrame& Frame() { return *frame; }

  // Opens a session: OK on the preparation, then Close on the Tx start page that follows.
  void OpenSession() {
    DialogScript script;
    script.ThenWhen<CPrepForAlignDialog>(Press(&CPrepForAlignDialog::OkButton, frame))
        .ThenWhen<QDialog>(EndWhenShown<CAlignPlainPage>(alignEndCancel));
    Run(cmd::OpenAlignSession);
    EXPECT_TRUE(script.Finished());
  }
  // A test frequency as the radio's channel number.
  std::uint16_t Channel(const CParamIndex& index) {
    return *static_cast<std::uint16_t*>((*tool->GetAlignParamStore())[index]);
  }
  std::string StoreText(const CParamIndex& index) {
    std::string text;
    tool->GetAlignParamStore()->GetText(index, text);
    return text;
  }
};

TEST_F(PreparationTest, FromTheRadioItOnlyReadsAndOpensTheSession) {
  OpenSession();
  EXPECT_EQ(Shapes(Requests()),
            (std::vector<std::string>{"117:0", "157:2", "1:0", "157:2", "157:2", "115:1"}));
  EXPECT_EQ(Requests()[5].data, Bytes{2});  // a portable radio
  ASSERT_NE(tool->GetAlignParamStore(), nullptr);
  EXPECT_EQ(Channel(CParamIndex(900, 8)), 1008);
  EXPECT_EQ(StoreText(CParamIndex(910)), "66");
  EXPECT_EQ(StoreText(CParamIndex(960)), "123456789012345");
  EXPECT_EQ(StoreText(CParamIndex(970)), "SN1");
  EXPECT_EQ(StoreText(CParamIndex(901, 1)), "AK1");
  EXPECT_EQ(StoreText(CParamIndex(901, 8)), "0123");
  EXPECT_EQ(Frame().Alignment().Values().GetAlignBand(), "TS");
  EXPECT_EQ(Frame().Alignment().Values().IsPortableRadio(), 1);
  EXPECT_EQ(Doc().GetHardwareCode(), "AK1TS0000000123");
  EXPECT_EQ(Frame().Alignment().Progress().Dialog(), nullptr);
  EXPECT_FALSE(Enabled(cmd::OpenAlignSession));
  for (int id : {cmd::CloseAlignSession, cmd::AdcOutputs, cmd::AlignTx, cmd::AlignRx})
    EXPECT_TRUE(Enabled(id)) << id;

  // Close Session with No to the save question: the store and the session commands go.
  answered.answers = {{"Save Alignment Data to Radio ?", IDNO}};
  Run(cmd::CloseAlignSession);
  EXPECT_EQ(tool->GetAlignParamStore(), nullptr);
  EXPECT_TRUE(Enabled(cmd::OpenAlignSession));
  for (int id : {cmd::CloseAlignSession, cmd::AdcOutputs, cmd::AlignTx, cmd::AlignRx})
    EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_EQ(Frame().GetMenuSet(), menuset::Alignment);
}

// A configuration file of another band gives its values, not its hardware code: the session's
// store holds the radio's code, and Frequency Alignment shows its carrier in the radio's band
// (channel 2400 of the file above 365 MHz, not 405 MHz).
TEST_F(PreparationTest, FromAFileOfAnotherBandTheSessionKeepsTheRadiosBand) {
  std::stringstream example;
  example << "[901]\nValue1=BK1\nValue2=TZ\n" << std::ifstream(Stage("align.cfg")).rdbuf();
  std::ofstream(Stage("tz.cfg")) << example.str();
  chosenFile = Stage("tz.cfg");
  WriteIni(1);
  OpenSession();
  ASSERT_NE(tool->GetAlignParamStore(), nullptr);
  EXPECT_EQ(StoreText(CParamIndex(901, 1)), "AK1");
  EXPECT_EQ(StoreText(CParamIndex(901, 2)), "TS");
  EXPECT_EQ(StoreText(CParamIndex(901, 8)), "0123");
  ASSERT_EQ(Channel(CParamIndex(900, 4)), 2400);
  CFreqP1Dialog page(*tool);
  EXPECT_EQ(page.CarrierEdit()->text(), "380.00225");
}

// A radio that refuses the read of its serial number (970) is prepared all the same, from the
// radio and from a file; its session knows it by its hardware code and TEI.
TEST_F(PreparationTest, ARadioThatRefusesItsSerialNumberIsPrepared) {
  alignmentRadio.RefuseRead(970, 1);
  chosenFile = Stage("align.cfg");
  for (const int fromFile : {0, 1}) {
    SCOPED_TRACE(fromFile);
    WriteIni(fromFile);
    Frame().SwitchMenu(menuset::Alignment);
    OpenSession();
    ASSERT_NE(tool->GetAlignParamStore(), nullptr);
    EXPECT_FALSE(answered.Shown("Unspecified failure received from radio."));
    ASSERT_NE(tool->SessionRadio().Identity(), nullptr);
    EXPECT_EQ(*tool->SessionRadio().Identity(),
              (AlignRadioIdentity{"AK1TS0000000123", "123456789012345", ""}));
    answered.answers = {{"Save Alignment Data to Radio ?", IDNO}};
    Run(cmd::CloseAlignSession);
    ASSERT_EQ(tool->GetAlignParamStore(), nullptr);
  }
}

// The radio refuses to give its alignment data: the run gives up with both buttons acting
// again and the store gone; Cancel then leaves the tool.
TEST_F(PreparationTest, ARefusedRequestLeavesThePreparationReadyForAnotherTry) {
  radio.SetResponder(1, [](const Bytes&) { return sim::SimReply::Error(1, {0}); });
  DialogScript script;
  script.ThenWhen<CPrepForAlignDialog>(Press(&CPrepForAlignDialog::OkButton, frame))
      .ThenWhen<CPrepForAlignDialog>([this](CPrepForAlignDialog& dialog) {
        if (!dialog.CancelButton()->isEnabled()) return false;
        EXPECT_TRUE(answered.Shown("Unspecified failure received from radio."));
        EXPECT_EQ(tool->GetAlignParamStore(), nullptr);
        EXPECT_EQ(frame->Alignment().Progress().Dialog(), nullptr);
        dialog.CancelButton()->click();
        return true;
      });
  Run(cmd::OpenAlignSession);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(Shapes(Requests()), (std::vector<std::string>{"117:0", "157:2"}));
  EXPECT_EQ(radio.Requests().back().code, 1);  // refused, and nothing after it
  // A cancelled preparation leaves the tool.
  EXPECT_EQ(Frame().GetMenuSet(), menuset::Normal);
}

// An alignment rule file with a default its own rule refuses: the preparation stops, and its
// message names the rule reader's reason after the storage it could not create.
TEST_F(PreparationTest, ARuleFileThatCannotBeReadIsRefusedWithItsReason) {
  std::stringstream rules;
  rules << std::ifstream(Stage("AlgnRule.dat")).rdbuf();
  std::string text = rules.str();
  const std::string good = ",2400,Tx Calibration Frequency";
  ASSERT_NE(text.find(good), std::string::npos);
  text.replace(text.find(good), good.size(), ",99999,Tx Calibration Frequency");
  std::ofstream(Stage("AlgnRule.dat"), std::ios::trunc) << text;

  DialogScript script;
  script.ThenWhen<CPrepForAlignDialog>(Press(&CPrepForAlignDialog::OkButton, frame))
      .ThenWhen<CPrepForAlignDialog>([](CPrepForAlignDialog& dialog) {
        if (!dialog.CancelButton()->isEnabled()) return false;
        dialog.CancelButton()->click();
        return true;
      });
  Run(cmd::OpenAlignSession);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(tool->GetAlignParamStore(), nullptr);
  const std::string refused =
      "CMainFrame::OpenAlignParamStore : Could not create Alignment Parameter storage.\n";
  const auto found =
      std::find_if(answered.shown.begin(), answered.shown.end(),
                   [&](const std::string& text) { return text.starts_with(refused); });
  ASSERT_NE(found, answered.shown.end()) << testing::PrintToString(answered.shown);
  EXPECT_NE(found->find("The default \"99999\" of parameter 900."), std::string::npos) << *found;
  EXPECT_NE(found->find("(line 7 of " + Stage("AlgnRule.dat") + ")"), std::string::npos) << *found;
}

TEST_F(PreparationTest, TheRxPreparationTakesAChosenFileForTheReceiverOnly) {
  OpenSession();
  ASSERT_NE(tool->GetAlignParamStore(), nullptr);
  const std::size_t before = Requests().size();
  std::filesystem::create_directories(Stage("other"));
  std::ofstream(Stage("other/rx.cfg")) << "[905]\nValue0=1500\n[940]\nValue=77\n";
  std::filesystem::remove(Stage("align.cfg"));  // the configured file is missing
  chosenFile = Stage("other/rx.cfg");
  tool->Status().SetComplete(CAlignStatus::kRx, true);  // measured earlier in the session

  DialogScript script;
  script.ThenWhen<QDialog>(EndWhenShown<CAlignPlainPage>(alignEndCancel));
  Run(cmd::AlignRx);
  EXPECT_FALSE(tool->Status().IsComplete(CAlignStatus::kRx)) << "the file's values replaced it";
  EXPECT_EQ(Shapes(Requests(before)), (std::vector<std::string>{"35:10", "8:64", "26:1"}));
  EXPECT_EQ(settings.GetConfigurationFilePath(), Stage("other/rx.cfg"));
  EXPECT_EQ(Channel(CParamIndex(905, 0)), 1500);
  EXPECT_EQ(StoreText(CParamIndex(940)), "77");
  // The session's transmitter values and hardware code are the radio's still.
  EXPECT_EQ(Channel(CParamIndex(900, 8)), 1008);
  EXPECT_EQ(StoreText(CParamIndex(901, 1)), "AK1");
}

// The radio refuses the receiver's test frequencies: the Rx preparation ends with Cancel, so the
// wizard stops before its start page, and the session stays open.
TEST_F(PreparationTest, ARefusedRxWriteEndsTheRxPreparationAndTheRun) {
  OpenSession();
  const std::size_t before = Requests().size();
  radio.SetResponder(35, [](const Bytes&) { return sim::SimReply::Error(1, {0}); });
  Run(cmd::AlignRx);  // no page follows: a script is not needed
  EXPECT_EQ(Requests().size(), before);
  EXPECT_EQ(radio.Requests().back().code, 35);  // refused, and nothing after it
  EXPECT_TRUE(answered.Shown("Unspecified failure received from radio."));
  EXPECT_EQ(Frame().Alignment().Progress().Dialog(), nullptr);
  EXPECT_NE(tool->GetAlignParamStore(), nullptr);
  EXPECT_TRUE(Enabled(cmd::AlignRx));
}

}  // namespace
}  // namespace align_frame
