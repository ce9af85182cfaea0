// Radio operations with the real main frame offscreen against a simulated radio that does what
// radios do in the field: switched off and on in the middle of an operation, or connected when
// a file is opened.

#include <gtest/gtest.h>

#include "SimRadioFrameFixture.h"
#include "app/ArchiveFileAccess.h"
#include "app/CustomisationUpload.h"
#include "app/FileCommands.h"
#include "app/FrameSession.h"
#include "app/QMVFormView.h"
#include "model/RawText.h"
#include "radio/session/DownloadSteps.h"
#include "radio/session/StepTable.h"

namespace {

using namespace sim_frame;

using RadioFaultsTest = SimRadioFrameTest;

// The radio is switched off after it has taken the upload's request for its data, and on again
// while the program waits for the reply: the radio asks for the link, the link comes back, the
// request is sent again and the upload reads to its end. (A power cycle at every request of every
// operation is tested against the session engine in virtual time.)
TEST_F(RadioFaultsTest, ARadioSwitchedOffAndOnDuringAnUploadIsReadToTheEnd) {
  customisation->SetValue(CParamIndex(23), "SIM-SERIAL-0001");
  Connect();
  Doc().SetModifiedFlag(false);
  radio.SwitchOffAfter(radio::MSG_UPLOAD_CUSTOMISATION);
  frame->RadioSession().Upload().Start();
  ASSERT_TRUE(WaitUntil([&] { return radio.IsSwitchedOff(); }));
  radio.SwitchOn();
  ASSERT_TRUE(WaitUntil(
      [&] { return frame->StatusPanes().Message() == "Customisation Upload Complete" && Idle(); }));
  EXPECT_TRUE(messages.shown.empty()) << testing::PrintToString(Texts());
  EXPECT_EQ(RawText(Doc(), CParamIndex(23)), "SIM-SERIAL-0001");
}

// The radio is switched off in the middle of the customisation image (at its 30th segment) and
// on again. Back on, it is no longer prepared for the image: the image is not sent again and the
// radio is not restarted into the part it holds. The download ends and the user is told; what
// the radio is asked afterwards (the presence check) writes nothing.
TEST_F(RadioFaultsTest, ARadioSwitchedOffAndOnDuringTheImageIsNotSentItAgain) {
  Connect();
  radio.SetReply(radio::MSG_READ_RADIO_MODE, sim::SimReply::Ok({RADIO_MODE_ENGINEERING}));
  radio.SetReply(radio::MSG_READ_ADC, sim::SimReply::Ok({0, 200, 0}));
  radio.SwitchOffAtSegment(radio::MSG_DOWNLOAD_CUSTOMISATION, 30);
  messages.shown.clear();
  frame->RadioSession().DownloadSteps().SetCommsDocument(&Doc());
  frame->RadioSession().Engine().Start(session::STEP_DOWNLOAD_HARDWARE_CODE);
  ASSERT_TRUE(WaitUntil([&] { return radio.IsSwitchedOff(); }));
  const std::size_t beforeSwitchOn = radio.Requests().size();
  const int linkUps = radio.LinkUpCount();
  radio.SwitchOn();
  ASSERT_TRUE(WaitUntil([&] { return radio.LinkUpCount() > linkUps && Idle(); }));
  ASSERT_TRUE(WaitUntil([&] {
    frame->RadioSession().Engine().PollRadio();
    return radio.Requests().size() > beforeSwitchOn;
  }));

  ExpectOnlyReadsSince(beforeSwitchOn);
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         "The link to the radio was lost while the customisation was being "
                         "written.\nCust Download Unsuccessful: the radio may hold an incomplete "
                         "customisation. Download the customisation again."});
  EXPECT_NE(frame->StatusPanes().Message(), "Customisation Download Complete");
  EXPECT_EQ(frame->GetFormView()->GetCurrentTab(), 0);
}

// A file opened while a radio is connected is checked against the radio and keeps the radio's
// hardware code, not the one the file was saved with.
TEST_F(RadioFaultsTest, AFileOpenedWithTheRadioConnectedKeepsTheRadiosHardwareCode) {
  Connect();
  CustomisationStore saved(0, 0, (dir.path().toStdString() + "/TestRule.dat").c_str(), 3);
  saved.SetDefaults();
  saved.SetHardwareCode("BK1TS9876543210", false);
  const std::string path = dir.path().toStdString() + "/other-radio.cst";
  // Written as another program run would have written it: without this window's questions.
  ModelHost* program = ModelHost::Current();
  ModelHost::Install(nullptr);
  CArchiveFileAccess().Save(saved, path);
  ModelHost::Install(program);

  Doc().SetModifiedFlag(false);  // no save prompt first
  const std::optional<ReplaceConsent> consent = frame->FileCommands().MayReplaceCustomisation();
  ASSERT_TRUE(consent);
  ASSERT_TRUE(frame->FileCommands().OpenDocumentFile(path, *consent));
  ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
  EXPECT_EQ(Doc().GetTitle(), "other-radio.cst");
  EXPECT_EQ(Doc().GetHardwareCode().substr(0, 15), "BK1TS0000000123");
  EXPECT_EQ(RawText(Doc(), CParamIndex(901, 3)), "0");
}

}  // namespace
