// The Encryption page of the Security tab in the real program against the simulated radio:
// "Download This Key Now" writes the record shown, and only that one; a record without a key of
// the user's is not written, nor are the keys an upload left at their default.

#include <gtest/gtest.h>

#include <QPushButton>

#include "SimRadioFrameFixture.h"
#include "app/CustomisationUpload.h"
#include "app/FrameCommands.h"
#include "app/FrameKeyCommands.h"
#include "app/QMVFormView.h"
#include "app/core/CommandIds.h"
#include "editing/ContainerMemory.h"
#include "editing/DocumentEditing.h"
#include "editing/TabContainer.h"
#include "model/RawText.h"
#include "model/TabIndex.h"
#include "pages/ProgramTabs.h"
#include "pages/security/SecurityPages.h"
#include "radio/session/DownloadSteps.h"
#include "tests/sim/SimKeyReceiver.h"

namespace {

using namespace sim_frame;

constexpr int kEncryptionPage = 8;

class SecurityKeyDownloadTest : public SimRadioFrameTest {
 protected:
  void SetUp() override {
    SimRadioFrameTest::SetUp();
    for (const auto code : {radio::MSG_ENTER_ENGINEERING_MODE, radio::MSG_PREPARE_DOWNLOAD,
                            radio::MSG_REBOOT, radio::MSG_DOWNLOAD_CUSTOMISATION})
      radio.SetReply(code, sim::SimReply::Ok());
    radio.SetReply(radio::MSG_READ_RADIO_MODE, sim::SimReply::Ok({1}));
    radio.SetReply(radio::MSG_READ_ADC, sim::SimReply::Ok({0, 200, 0}));
    keys.InstallOn(radio);
    RememberedPage(kSecurityTab) = {};
  }
  int CodeCount(std::uint8_t code) const {
    int n = 0;
    for (const sim::SimRequest& request : radio.Requests()) n += request.code == code;
    return n;
  }

  // The Encryption page showing record `record`, in the program's form view.
  CParaSecEncryptionNew& EncryptionPage(int record) {
    CQMVFormView& view = *frame->GetFormView();
    EXPECT_TRUE(view.SelectTab(kSecurityTab, false, true));
    auto& container = dynamic_cast<CTabContainer&>(*view.GetTabWindow());
    bool outOfRange = false;
    EXPECT_TRUE(container.SelectPage(kEncryptionPage, &outOfRange));
    auto& page = dynamic_cast<CParaSecEncryptionNew&>(*container.GetPage());
    EXPECT_TRUE(page.GotoKeyNumber(record + 1));
    return page;
  }

  // The run ends with the radio rebooted, having taken in one transfer only entry `entry`'s
  // key, the 20 digits 0123456789ABCDEF0123.
  void ExpectOnlyTheKeyOf(int entry) {
    ASSERT_TRUE(WaitUntil([&] { return CodeCount(radio::MSG_REBOOT) == 1; }));
    ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
    const std::map<int, Bytes> taken = keys.Keys();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken.at(entry),
              (Bytes{0, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23}));
    EXPECT_EQ(keys.CompletedTransfers(), 1);
  }

  sim::SimKeyReceiver keys;
};

TEST_F(SecurityKeyDownloadTest, DownloadThisKeyNowWritesExactlyTheKeyShown) {
  SetRawText(Doc(), CParamIndex(6001, 3, 1), "0123456789ABCDEF0123");
  SetRawText(Doc(), CParamIndex(6001, 3, 4), "0");
  SetRawText(Doc(), CParamIndex(6001, 4, 1), "FEDCBA9876543210FEDC");
  Connect();
  CDocumentEditing editing(*frame, Doc(), ProgramTabs());
  auto* download = EncryptionPage(3).Control<QPushButton>(1471);
  ASSERT_TRUE(download->isEnabled());

  download->click();
  EXPECT_FALSE(download->isEnabled());
  ExpectOnlyTheKeyOf(3);
  EXPECT_EQ(keys.WritesOutsideTransfer(), 0);
  EXPECT_TRUE(Texts().empty()) << Texts().front();
}

// A record that holds no key of the user's (its default) sends nothing, not even the transfer,
// and says why.
TEST_F(SecurityKeyDownloadTest, DownloadThisKeyNowOfARecordWithoutAKeySendsNothing) {
  SetRawText(Doc(), CParamIndex(6001, 5, 4), "2");
  Connect();
  CDocumentEditing editing(*frame, Doc(), ProgramTabs());
  const std::size_t before = radio.Requests().size();
  EncryptionPage(5).Control<QPushButton>(1471)->click();
  ASSERT_TRUE(WaitUntil([&] { return !Texts().empty(); }));
  EXPECT_EQ(Texts(), std::vector<std::string>{"Param 6001[5][1]: No key entered\nNothing has "
                                              "been written to the radio."});
  EXPECT_TRUE(Idle());
  EXPECT_EQ(radio.Requests().size(), before);
  EXPECT_TRUE(keys.Keys().empty());
}

// After an upload every key is at its default beside the sealing type the radio reports. A
// download with "Update with Parameter Download" writes back only the key the user typed since;
// the radio keeps the others.
TEST_F(SecurityKeyDownloadTest, AfterAnUploadOnlyTheKeysTypedSinceAreDownloaded) {
  for (int entry = 0; entry < 32; ++entry)
    customisation->SetValue(CParamIndex(6001, entry, 4), std::to_string(entry % 3));
  Connect();
  frame->RadioSession().Upload().Start();
  ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
  ASSERT_EQ(RawText(Doc(), CParamIndex(6001, 2, 4)), "2");
  ASSERT_EQ(RawText(Doc(), CParamIndex(6001, 2, 1)), "FFFFFFFFFFFFFFFFFFFF");
  SetRawText(Doc(), CParamIndex(6001, 9, 1), "0123456789ABCDEF0123");

  frame->Security().updateSckMaterial = true;
  frame->RadioSession().DownloadSteps().SetCommsDocument(&Doc());
  frame->RadioSession().Engine().Start(22);
  ExpectOnlyTheKeyOf(9);
  EXPECT_TRUE(Texts().empty()) << Texts().front();
}

// The radio is switched off once it has taken the master PIN's write, and on again. Back on it
// has lost the update's preparation: the update ends there, nothing of it is written again, the
// user is told what the radio holds, and the radio is read again.
TEST_F(SecurityKeyDownloadTest, ARadioSwitchedOffAndOnDuringASecurityUpdateIsNotWrittenAgain) {
  Connect();
  SecuritySelections& security = frame->Security();
  security.pin = "12345678";
  security.pinEntered = security.longPinEntered = true;
  security.updateSecuritySetting = security.updateMasterPin = security.updateResetPin = true;
  radio.SwitchOffAfter(radio::MSG_WRITE_PARAMETER, {0x17, 0xE8});  // 6120, the master PIN
  ASSERT_EQ(frame->RadioSession().KeyCommands().OnProgramSecurity(7), 1);
  ASSERT_TRUE(WaitUntil([&] { return radio.IsSwitchedOff(); }));
  const std::size_t atCut = radio.Requests().size();
  const int ssckReads = Count(ReadOf(6001));
  radio.SwitchOn();
  ASSERT_TRUE(WaitUntil([&] { return Count(ReadOf(6001)) > ssckReads && Idle(); }));

  EXPECT_EQ(Texts(), std::vector<std::string>{
                         "The link to the radio was lost during the security update.\nSecurity "
                         "Update Unsuccessful: the radio holds the new security setting; the new "
                         "master PIN and master reset PIN may not be set. Press Update again once "
                         "the radio is connected."});
  ExpectOnlyReadsSince(atCut);
  EXPECT_TRUE(frame->Commands().Action(cmd::UploadCustomisation)->isEnabled())
      << "no operation runs";
}

}  // namespace
