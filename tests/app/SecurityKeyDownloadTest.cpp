// The Encryption page of the Security tab in the real program against the simulated radio:
// "Download This Key Now" writes the record shown, and only that one.

#include <gtest/gtest.h>

#include <QPushButton>

#include "SimRadioFrameFixture.h"
#include "app/QMVFormView.h"
#include "editing/ContainerMemory.h"
#include "editing/DocumentEditing.h"
#include "editing/TabContainer.h"
#include "model/RawText.h"
#include "model/TabIndex.h"
#include "pages/ProgramTabs.h"
#include "pages/security/SecurityPages.h"
#include "tests/sim/SimKeyReceiver.h"

namespace {

using namespace sim_frame;

constexpr int kEncryptionPage = 8;

class SecurityKeyDownloadTest : public SimRadioFrameTest {
 protected:
  void SetUp() override {
    SimRadioFrameTest::SetUp();
    for (const auto code :
         {radio::MSG_ENTER_ENGINEERING_MODE, radio::MSG_PREPARE_DOWNLOAD, radio::MSG_REBOOT})
      radio.SetReply(code, sim::SimReply::Ok());
    keys.InstallOn(radio);
    RememberedPage(kSecurityTab) = {};
  }
  int CodeCount(std::uint8_t code) const {
    int n = 0;
    for (const sim::SimRequest& request : radio.Requests()) n += request.code == code;
    return n;
  }

  sim::SimKeyReceiver keys;
};

TEST_F(SecurityKeyDownloadTest, DownloadThisKeyNowWritesExactlyTheKeyShown) {
  SetRawText(Doc(), CParamIndex(6001, 3, 1), "0123456789ABCDEF0123");
  SetRawText(Doc(), CParamIndex(6001, 3, 4), "0");
  SetRawText(Doc(), CParamIndex(6001, 4, 1), "FEDCBA9876543210FEDC");
  Connect();
  CDocumentEditing editing(*frame, Doc(), ProgramTabs());
  CQMVFormView& view = *frame->GetFormView();
  ASSERT_TRUE(view.SelectTab(kSecurityTab, false, true));
  auto& container = dynamic_cast<CTabContainer&>(*view.GetTabWindow());
  bool outOfRange = false;
  ASSERT_TRUE(container.SelectPage(kEncryptionPage, &outOfRange));
  auto& page = dynamic_cast<CParaSecEncryptionNew&>(*container.GetPage());
  ASSERT_TRUE(page.GotoKeyNumber(4));
  auto* download = page.Control<QPushButton>(1471);
  ASSERT_TRUE(download->isEnabled());

  download->click();
  EXPECT_FALSE(download->isEnabled());
  ASSERT_TRUE(WaitUntil([&] { return CodeCount(radio::MSG_REBOOT) == 1; }));
  ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
  const std::map<int, Bytes> taken = keys.Keys();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken.at(3), (Bytes{0, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23}));
  EXPECT_EQ(keys.CompletedTransfers(), 1);
  EXPECT_EQ(keys.WritesOutsideTransfer(), 0);
  EXPECT_TRUE(Texts().empty()) << Texts().front();
}

}  // namespace
