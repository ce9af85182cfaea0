// The token of a radio operation in virtual time: every request of an operation that writes
// carries it, and the link refuses the request once the token has ended, whoever sends it. A
// request the link lost is sent again only when it reads; the operation then checks its radio
// again under a token of the link as it is now before it writes.

#include <gtest/gtest.h>

#include <memory>

#include "FakeSession.h"
#include "RadioDriver.h"
#include "model/CustomisationStore.h"
#include "model/RuleFileFixture.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/KeyHost.h"
#include "radio/session/KeySteps.h"
#include "tests/radio/session/SecurityRules.h"

namespace {

using namespace session;
using namespace session_test;

class UpdateKeyHost final : public KeyHost {
 public:
  UpdateKeyHost() {
    security.pin = "12345678";
    security.pinEntered = true;
    security.longPinEntered = true;
    security.updateSecuritySetting = true;
  }
  const SecuritySelections& Security() const override { return security; }
  void OpenManualProgress(const std::string&) override {}
  void OnRadioIdentityRead() override {}
  void StoreKeyStatus(const SsckKeyRow&) override {}
  void EndDelivery(const std::vector<SsckKeyRow>&) override {}

  SecuritySelections security;
};

class OperationTokenTest : public RuleFileFixture {
 protected:
  OperationTokenTest() {
    store = std::make_unique<CustomisationStore>(0, 0, WriteRules(kSecurityRules).c_str(), 3);
    store->SetDefaults();
    rig.LinkUpQuietly();
  }

  SessionRig rig;
  UpdateKeyHost keyHost;
  CKeySteps steps{rig.engine, keyHost};
  std::unique_ptr<CustomisationStore> store;
};

// The security update's first request writes: its token ended before it went (the link changed
// unheard of, or the operation was ended), the link refuses it, nothing reaches the radio, and
// the update ends saying that nothing was written.
TEST_F(OperationTokenTest, AWriteUnderAnEndedTokenIsRefusedAndEndsItsOperation) {
  ASSERT_TRUE(steps.StartSecurityUpdate(CKeySteps::kSecuritySetting, *store));
  ASSERT_TRUE(CAlignComms::IsTokenLive(rig.engine.RequestToken()));
  CAlignComms::EndToken(rig.engine.RequestToken());
  rig.host.RunPosted();

  EXPECT_TRUE(rig.comms.requests.empty());
  EXPECT_TRUE(rig.Idle());
  EXPECT_FALSE(CAlignComms::HasSavedRequest());
  ASSERT_EQ(rig.host.messages.size(), 1u);
  EXPECT_NE(rig.host.messages[0].find("Security Update Unsuccessful: nothing has been written"),
            std::string::npos)
      << rig.host.messages[0];
  // The next operation is issued a token of its own and writes.
  ASSERT_TRUE(steps.StartSecurityUpdate(CKeySteps::kSecuritySetting, *store));
  rig.host.RunPosted();
  ASSERT_EQ(rig.comms.requests.size(), 1u);
  EXPECT_EQ(rig.comms.requests[0].code, radio::MSG_ENTER_ENGINEERING_MODE);
}

// An operation's token ends with the operation, and with every change of the link.
TEST_F(OperationTokenTest, TheTokenEndsWithItsOperationAndWithTheLink) {
  ASSERT_TRUE(steps.StartSecurityUpdate(CKeySteps::kSecuritySetting, *store));
  const radio::LinkToken first = rig.engine.RequestToken();
  rig.engine.AbortComms();
  EXPECT_FALSE(CAlignComms::IsTokenLive(first));
  EXPECT_FALSE(rig.engine.RequestToken().IsIssued());

  ASSERT_TRUE(steps.StartSecurityUpdate(CKeySteps::kSecuritySetting, *store));
  const radio::LinkToken second = rig.engine.RequestToken();
  EXPECT_NE(second, first);
  rig.comms.LinkDown();
  EXPECT_FALSE(CAlignComms::IsTokenLive(second));
}

// A message that a step's work shows by way of another interface (the customisation's, as it
// takes the radio's hardware code) is open while the link goes and comes back: once it is closed
// the work chooses no next step, the engine rests after reading the radio back, and the next
// operation starts and writes as usual.
TEST_F(OperationTokenTest, WorkGoingOnAfterAMessageOutlivedByTheLinkLeavesTheEngineAtRest) {
  CSessionEngine::StepHandlers handlers =
      CSessionEngine::OnReply([this](const CSessionEngine::Reply&) {
        rig.host.ShowMessage(SessionHost::MessageKind::Info, "not applicable to this product type");
        rig.engine.SetNextStep(STEP_DOWNLOAD_RADIO_MODE);
      });
  rig.engine.SetStepHandlers(STEP_DOWNLOAD_HARDWARE_CODE, std::move(handlers));
  rig.host.whileShown = [this] {
    rig.host.whileShown = nullptr;
    rig.comms.LinkDown();
    rig.comms.LinkUp();
  };
  {
    RadioDriver driver(rig, [](const SentRequest&) { return RadioAnswer{}; });
    rig.engine.Start(STEP_DOWNLOAD_HARDWARE_CODE);
    driver.Run();
  }
  EXPECT_TRUE(rig.Idle());
  for (const SentRequest& request : rig.comms.requests)
    EXPECT_TRUE(radio::IsReadRequest(request.code)) << int(request.code);

  rig.comms.requests.clear();
  ASSERT_TRUE(steps.StartSecurityUpdate(CKeySteps::kSecuritySetting, *store));
  rig.host.RunPosted();
  ASSERT_EQ(rig.comms.requests.size(), 1u);
  EXPECT_EQ(rig.comms.requests[0].code, radio::MSG_ENTER_ENGINEERING_MODE);
}

// The radio's PIN-entry state goes with the link that it was read on: once the link has gone it
// is unknown, until the radio back has been read.
TEST_F(OperationTokenTest, ThePinEntryStateGoesWithTheLink) {
  rig.engine.Start(STEP_RECONNECT_SECURITY);
  rig.host.RunPosted();
  rig.comms.Reply(radio::MSG_READ_PARAMETER, {0x00, 0x02});
  EXPECT_EQ(rig.engine.PinEntryState(), 2);
  rig.comms.LinkDown();
  EXPECT_EQ(rig.engine.PinEntryState(), -1);
  rig.comms.LinkUp();
  EXPECT_EQ(rig.engine.PinEntryState(), -1);
}

}  // namespace
