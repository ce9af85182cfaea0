// The alignment tool's preparation, the close of its session and its menus, with the real main
// frame against the simulated alignment radio.

#include <gtest/gtest.h>

#include <algorithm>

#include "AlignmentFrameFixture.h"
#include "alignment/AlignWrites.h"
#include "alignment/qt/AlignPlainPage.h"
#include "alignment/qt/PrepForAlignDialog.h"

namespace align_frame {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One record of the radio's alignment data: number and size high byte first, then the value.
void AddRecord(Bytes& data, std::uint16_t number, const Bytes& value) {
  data.insert(
      data.end(),
      {static_cast<std::uint8_t>(number >> 8), static_cast<std::uint8_t>(number),
       static_cast<std::uint8_t>(value.size() >> 8), static_cast<std::uint8_t>(value.size())});
  data.insert(data.end(), value.begin(), value.end());
}

Bytes RadioAlignmentData() {
  Bytes data;
  Bytes frequencies;
  for (std::uint16_t channel = 1000; channel < 1009; ++channel)
    frequencies.insert(frequencies.end(), {static_cast<std::uint8_t>(channel >> 8),
                                           static_cast<std::uint8_t>(channel)});
  AddRecord(data, 900, frequencies);
  AddRecord(data, 910, {0x42});
  return data;
}

class PreparationTest : public AlignmentFrameTest {
 protected:
  void SetUp() override {
    AlignmentFrameTest::SetUp();
    alignmentRadio.SetAlignmentData(RadioAlignmentData());
    alignmentRadio.SetParameter(960, Bytes(20, '7'));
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
  EXPECT_EQ(StoreText(CParamIndex(960)), std::string(15, '7'));
  EXPECT_EQ(StoreText(CParamIndex(970)), "SN1");
  EXPECT_EQ(StoreText(CParamIndex(901, 1)), "AK1");
  EXPECT_EQ(StoreText(CParamIndex(901, 8)), "0123");
  EXPECT_EQ(Frame().AlignmentValues().GetAlignBand(), "TS");
  EXPECT_EQ(Frame().AlignmentValues().IsPortableRadio(), 1);
  EXPECT_EQ(Doc().GetHardwareCode(), "AK1TS0000000123");
  EXPECT_EQ(Frame().GetProgressDialog(), nullptr);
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

TEST_F(PreparationTest, FromAFileItWritesEveryParameterAtItsWidth) {
  WriteIni(1);
  const std::string elsewhere = Stage("other/AT1X.cfg");
  std::filesystem::create_directories(Stage("other"));
  std::filesystem::copy_file(Stage("align.cfg"), elsewhere);
  chosenFile = elsewhere;
  OpenSession();
  EXPECT_EQ(Shapes(Requests()),
            (std::vector<std::string>{"117:0", "157:2", "34:18", "35:10", "9:1",  "17:98",
                                      "7:256", "6:12",  "18:1",  "21:1",  "22:1", "23:1",
                                      "24:1",  "25:1",  "27:32", "8:64",  "26:1", "29:6",
                                      "2:6",   "3:9",   "4:1",   "115:1"}));
  // Characters 0, 3, 4 and 9 of the hardware code name the proposed file.
  EXPECT_EQ(proposedFiles, std::vector<std::string>{"ATS0.cfg"});
  EXPECT_EQ(settings.GetConfigurationFilePath(), elsewhere);
  EXPECT_EQ(alignmentRadio.Received(34)[0], 800 >> 8);
  // The Q and I gains of 920.0.0 come first, then those of 920.1.0.
  const Bytes gains = alignmentRadio.Received(17);
  ASSERT_EQ(gains.size(), 98u);
  EXPECT_EQ(Bytes(gains.begin(), gains.begin() + 4), (Bytes{100, 100, 100, 100}));
  ASSERT_NE(tool->GetAlignParamStore(), nullptr);
}

// A dual-band radio gets its second band's matrix too, with that band selected around it.
TEST_F(PreparationTest, FromAFileADualBandRadioGetsBothMatrices) {
  WriteIni(1);
  chosenFile = Stage("align.cfg");
  const std::string dualBand = "AK1XB0000000123";
  radio.SetResponder(157, [this, dualBand](const Bytes& data) {
    if (data == ReadOf(901)) return sim::SimReply::Ok(Bytes(dualBand.begin(), dualBand.end()));
    return alignmentRadio.Answer(157, data);
  });
  OpenSession();
  const std::vector<std::string> shapes = Shapes(Requests());
  const std::vector<std::string> matrices = {"17:98", "40:1", "17:98", "40:1", "7:256"};
  EXPECT_NE(std::search(shapes.begin(), shapes.end(), matrices.begin(), matrices.end()),
            shapes.end());
  EXPECT_EQ(alignmentRadio.Received(17), AlignWriteData(*tool->GetAlignParamStore(), 921));
  EXPECT_EQ(alignmentRadio.Received(40), Bytes{0});
}

// The engineering-mode request is refused once as busy (Retry sends it again), then because the
// radio is in engineering mode already: the preparation goes on.
TEST_F(PreparationTest, ARadioInEngineeringModeOrBusyGoesOn) {
  alignmentRadio.SetEngineeringMode(true);
  alignmentRadio.RejectAsBusy(1);
  OpenSession();
  EXPECT_TRUE(answered.Shown("rejected by the radio whilst it was processing"));
  EXPECT_FALSE(answered.Shown("Reply to msg 117"));
  EXPECT_EQ(Shapes(Requests()), (std::vector<std::string>{"117:0", "117:0", "157:2", "1:0", "157:2",
                                                          "157:2", "115:1"}));
  EXPECT_NE(tool->GetAlignParamStore(), nullptr);
}

TEST_F(PreparationTest, ARadioThatDoesNotAnswerLeavesThePreparationReadyForAnotherTry) {
  radio.SetResponder(1, [](const Bytes&) { return sim::SimReply::Silence(); });
  DialogScript script;
  script.ThenWhen<CPrepForAlignDialog>(Press(&CPrepForAlignDialog::OkButton, frame))
      .ThenWhen<CPrepForAlignDialog>([this](CPrepForAlignDialog& dialog) {
        // The run has given up: both buttons act again and the store is gone.
        if (!dialog.CancelButton()->isEnabled()) return false;
        EXPECT_EQ(tool->GetAlignParamStore(), nullptr);
        EXPECT_EQ(frame->GetProgressDialog(), nullptr);
        dialog.CancelButton()->click();
        return true;
      });
  Run(cmd::OpenAlignSession);
  EXPECT_TRUE(script.Finished());
  // A cancelled preparation leaves the tool.
  EXPECT_EQ(Frame().GetMenuSet(), menuset::Normal);
}

TEST_F(PreparationTest, TheRxPreparationTakesAChosenFileForTheReceiverOnly) {
  OpenSession();
  ASSERT_NE(tool->GetAlignParamStore(), nullptr);
  const std::size_t before = Requests().size();
  std::filesystem::create_directories(Stage("other"));
  std::ofstream(Stage("other/rx.cfg")) << "[905]\nValue0=1500\n[940]\nValue=77\n";
  std::filesystem::remove(Stage("align.cfg"));  // the configured file is missing
  chosenFile = Stage("other/rx.cfg");

  DialogScript script;
  script.ThenWhen<QDialog>(EndWhenShown<CAlignPlainPage>(alignEndCancel));
  Run(cmd::AlignRx);
  EXPECT_EQ(Shapes(Requests(before)), (std::vector<std::string>{"35:10", "8:64", "26:1"}));
  EXPECT_EQ(settings.GetConfigurationFilePath(), Stage("other/rx.cfg"));
  EXPECT_EQ(Channel(CParamIndex(905, 0)), 1500);
  EXPECT_EQ(StoreText(CParamIndex(940)), "77");
  // The session's transmitter values and hardware code are the radio's still.
  EXPECT_EQ(Channel(CParamIndex(900, 8)), 1008);
  EXPECT_EQ(StoreText(CParamIndex(901, 1)), "AK1");
}

}  // namespace
}  // namespace align_frame
