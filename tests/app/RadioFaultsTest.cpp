// Radio operations with the real main frame offscreen against a simulated radio that does what
// radios do in the field: switched off and on in the middle of an operation, answering in the
// wrong mode, listing its hardware code with its parameters.

#include <gtest/gtest.h>

#include "SimRadioFrameFixture.h"
#include "app/ArchiveFileAccess.h"
#include "app/CustomisationUpload.h"
#include "app/FileCommands.h"
#include "app/FrameSession.h"
#include "model/RawText.h"

namespace {

using namespace sim_frame;

class RadioFaultsTest : public SimRadioFrameTest {
 protected:
  // Starts the upload and waits until it has ended with `status`.
  void UploadUntil(const std::string& status) {
    frame->RadioSession().Upload().Start();
    ASSERT_TRUE(WaitUntil([&] { return frame->StatusPanes().Message() == status && Idle(); }, 60s))
        << testing::PrintToString(Texts());
  }
  // Makes the open customisation one of the user's own, saved as "mine.cst".
  void OwnCustomisation() {
    SetRawText(Doc(), CParamIndex(7510), "4321");
    Doc().SetPathName(dir.path().toStdString() + "/mine.cst");
    Doc().SetModifiedFlag(false);
  }
};

TEST_F(RadioFaultsTest, AnUploadFromARadioThatListsItsHardwareCodeReadsEverything) {
  customisation->SetListsHardwareCode(true);
  customisation->SetValue(CParamIndex(23), "SIM-SERIAL-0001");
  Connect();
  UploadUntil("Customisation Upload Complete");
  EXPECT_TRUE(messages.shown.empty()) << testing::PrintToString(Texts());
  EXPECT_EQ(RawText(Doc(), CParamIndex(23)), "SIM-SERIAL-0001");
  EXPECT_EQ(RawText(Doc(), CParamIndex(901, 1)), "BK1");
}

// The radio is switched off after it has taken a request of the upload and on again a second
// later: the request is sent again and the upload reads to its end.
TEST_F(RadioFaultsTest, ARadioSwitchedOffAndOnDuringAnUploadIsReadToTheEnd) {
  struct Point {
    const char* name;
    std::uint8_t code;
    Bytes data;
  };
  const Point points[] = {
      {"parameter list", radio::MSG_READ_PARAMETER_LIST, {}},
      {"customisation data", radio::MSG_UPLOAD_CUSTOMISATION, {}},
      {"serial number", radio::MSG_READ_PARAMETER, ReadOf(23)},
  };
  customisation->SetValue(CParamIndex(23), "SIM-SERIAL-0001");
  Connect();
  for (const Point& point : points) {
    SCOPED_TRACE(point.name);
    frame->StatusPanes().SetMessage("");
    Doc().SetModifiedFlag(false);  // the values read before are not to be saved first
    radio.SwitchOffAfter(point.code, point.data);
    frame->RadioSession().Upload().Start();
    ASSERT_TRUE(WaitUntil([&] { return radio.IsSwitchedOff(); }));
    RunEventsFor(1s);
    radio.SwitchOn();
    ASSERT_TRUE(WaitUntil(
        [&] { return frame->StatusPanes().Message() == "Customisation Upload Complete" && Idle(); },
        60s));
    EXPECT_TRUE(messages.shown.empty()) << testing::PrintToString(Texts());
    EXPECT_EQ(RawText(Doc(), CParamIndex(23)), "SIM-SERIAL-0001");
  }
}

// The box of a failure reply is modal: while it is shown, the window goes on handling its events
// for as long as the user takes to read it.
TEST_F(RadioFaultsTest, AWrongModeReplyToTheUploadGivesOneWarningAndLeavesTheDocumentAsItWas) {
  Connect();
  radio.SetReply(radio::MSG_UPLOAD_CUSTOMISATION, sim::SimReply::Error(4, {0}));
  OwnCustomisation();
  std::vector<std::string> shown;
  CMessage::SetPresenter([&](CMessage::Kind, const std::string& text, unsigned) {
    shown.push_back(text);
    RunEventsFor(2500ms);
    return IDOK;
  });
  frame->RadioSession().Upload().Start();
  ASSERT_TRUE(WaitUntil([&] { return !shown.empty() && Idle(); }));
  RunEventsFor(2500ms);
  EXPECT_EQ(shown, std::vector<std::string>{
                       "A specific communications request was not acceptable because the "
                       "radio is in Normal mode. The current process will terminate."});
  EXPECT_EQ(RawText(Doc(), CParamIndex(7510)), "4321");
  EXPECT_EQ(Doc().GetTitle(), "mine.cst");
  EXPECT_FALSE(Doc().IsModified());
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
  ASSERT_TRUE(frame->FileCommands().OpenDocumentFile(path));
  ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
  EXPECT_EQ(Doc().GetTitle(), "other-radio.cst");
  EXPECT_EQ(Doc().GetHardwareCode().substr(0, 15), "BK1TS0000000123");
  EXPECT_EQ(RawText(Doc(), CParamIndex(901, 3)), "0");
}

}  // namespace
