// The saves' read of the hardware code and depersonalisation in virtual time: the requests they
// send, and the text each failure reply of the radio ends them with.

#include <gtest/gtest.h>

#include "RadioDriver.h"
#include "model/InstalledStoreFixture.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/ServiceSteps.h"

namespace {

using namespace session;
using namespace session_test;

constexpr char kComplete[] = "Radio Depersonalization Complete";

class SaveAndDepersonaliseTest : public InstalledStoreFixture {
 protected:
  SaveAndDepersonaliseTest() {
    rig.host.document = store.get();
    rig.LinkUpQuietly();
  }
  // Runs what was started with the radio answering `answer`.
  void Run(RadioDriver::Answerer answer) {
    RadioDriver driver(rig, std::move(answer));
    driver.Run();
  }
  // A radio in normal mode that takes every request.
  static RadioAnswer Willing(const SentRequest& request) {
    if (request.code == radio::MSG_READ_RADIO_MODE) return {0, {RADIO_MODE_NORMAL}};
    if (request.code == radio::MSG_READ_PARAMETER) {
      const std::string code = "BK1TS0000000123XY";
      return {0, Bytes(code.begin(), code.end())};
    }
    return {};
  }

  SessionRig rig;
  CServiceSteps steps{rig.engine};
};

// The save reads the radio's hardware code first and gets all 17 characters of it, or what came
// of a shorter one, and nothing beyond it.
TEST_F(SaveAndDepersonaliseTest, ASaveReadsTheRadiosHardwareCodeFirstAndOnlyAsFarAsItGoes) {
  std::vector<std::string> saved;
  steps.SetSaveAction(CServiceSteps::Save, [&](const std::optional<std::string>& code) {
    saved.push_back(code.value_or(""));
  });
  for (const std::string code : {"BK1TS0000000123XY", "BK1TS000000", "BK"}) {
    steps.StartSave(CServiceSteps::Save);
    Run([&](const SentRequest&) { return RadioAnswer{0, Bytes(code.begin(), code.end())}; });
  }
  EXPECT_EQ(saved, (std::vector<std::string>{"BK1TS0000000123XY", "BK1TS000000", "BK"}));
  ASSERT_EQ(rig.comms.requests.size(), 3u);
  EXPECT_EQ(rig.comms.requests[0], (SentRequest{radio::MSG_READ_PARAMETER, {0x03, 0x85}}));
  EXPECT_TRUE(rig.Idle());
}

// Engineering mode, the prepare, zeros of the rule sizes of the master PIN (6120) and the user
// identity (1400), then the radio's restart.
TEST_F(SaveAndDepersonaliseTest, DepersonalisationWritesZerosOfTheRuleSizesAndRestartsTheRadio) {
  steps.StartDepersonalise(*store);
  Run(Willing);
  const std::vector<SentRequest> expected = {
      {radio::MSG_READ_RADIO_MODE, {}},
      {radio::MSG_ENTER_ENGINEERING_MODE, {}},
      {radio::MSG_PREPARE_DOWNLOAD, {1}},
      {radio::MSG_WRITE_PARAMETER, {0x17, 0xE8, 0, 0}},
      {radio::MSG_WRITE_PARAMETER, {0x05, 0x78, 0, 0, 0}},
      {radio::MSG_REBOOT, {}},
  };
  EXPECT_EQ(rig.comms.requests, expected);
  EXPECT_EQ(rig.host.messages, std::vector<std::string>{kComplete});
  EXPECT_TRUE(rig.Idle());
  EXPECT_FALSE(rig.host.progress);
}

// Each failure reply gives its text once and leaves the engine idle, the dialog closed and no
// request to send again.
TEST_F(SaveAndDepersonaliseTest, EachFailureReplyGivesItsTextAndEndsDepersonalisation) {
  struct Case {
    std::uint8_t code;  // the request that fails
    std::uint8_t failure;
    Bytes detail;
    const char* text;
  };
  const Case cases[] = {
      {radio::MSG_READ_RADIO_MODE,
       COMMS_FAIL_UNSPECIFIED,
       {0},
       "Unspecified failure received from radio. The process will be aborted."},
      {radio::MSG_READ_RADIO_MODE,
       COMMS_FAIL_BUSY,
       {0},
       "A communications request was rejected by the radio whilst it was processing an earlier "
       "request."},
      {radio::MSG_READ_RADIO_MODE,
       COMMS_FAIL_UNKNOWN_SUBTYPE,
       {0},
       "The radio has reported an unknown request sub-type.\n\nPress F8 to check the radio is not "
       "in its disabled mode\n\nThis process will be aborted."},
      {radio::MSG_READ_RADIO_MODE,
       COMMS_FAIL_WRONG_MODE,
       {1},
       "A specific communications request was not acceptable because the radio is in Engineering "
       "mode. The current process will terminate."},
      {radio::MSG_READ_RADIO_MODE,
       COMMS_FAIL_WRONG_MODE,
       {5},
       "A specific communications request was not acceptable because the radio is in Disabled "
       "Mode. The current process will terminate."},
      {radio::MSG_READ_RADIO_MODE,
       COMMS_FAIL_WRONG_MODE,
       {9},
       "A specific communications request was not acceptable because of the radio's current mode. "
       "The mode was not recognized."},
      {radio::MSG_READ_RADIO_MODE,
       COMMS_FAIL_WRONG_MODE,
       {},
       "A specific communications request was not acceptable because of the radio's current mode. "
       "The mode was not returned."},
      {radio::MSG_READ_RADIO_MODE,
       COMMS_FAIL_SOFTWARE_INCOMPLETE,
       {0},
       "Software incomplete. Software download required. The process will be aborted."},
      {radio::MSG_WRITE_PARAMETER,
       COMMS_FAIL_UNSPECIFIED,
       {0},
       "Read/Erase Failure - Comms will be aborted\nDe-Personalise Radio Unsuccessful"},
      {radio::MSG_WRITE_PARAMETER,
       COMMS_FAIL_UNSPECIFIED,
       {1},
       "Write Failure - Comms will be aborted\nDe-Personalise Radio Unsuccessful"},
      {radio::MSG_WRITE_PARAMETER,
       COMMS_FAIL_UNSPECIFIED,
       {2},
       "Transfer Failure - Comms will be aborted\nDe-Personalise Radio Unsuccessful"},
      {radio::MSG_WRITE_PARAMETER,
       COMMS_FAIL_UNSPECIFIED,
       {7},
       "Unspecified Comms Failure (unrecognised failure code) - Comms will be aborted\n"
       "De-Personalise Radio Unsuccessful"},
      {radio::MSG_WRITE_PARAMETER,
       COMMS_FAIL_UNSPECIFIED,
       {},
       "Unspecified Comms Failure (unrecognised failure code) - Comms will be aborted\n"
       "De-Personalise Radio Unsuccessful"},
      // A failure code the program does not know must not leave the operation waiting.
      {radio::MSG_READ_RADIO_MODE,
       9,
       {0},
       "Unspecified failure received from radio. The process will be aborted."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    rig.host.messages.clear();
    steps.StartDepersonalise(*store);
    Run([&](const SentRequest& request) {
      return request.code == c.code ? RadioAnswer{c.failure, c.detail} : Willing(request);
    });
    EXPECT_EQ(rig.host.messages, std::vector<std::string>{c.text});
    EXPECT_TRUE(rig.Idle());
    EXPECT_FALSE(rig.host.progress);
    EXPECT_FALSE(CAlignComms::HasSavedRequest());
    EXPECT_NE(rig.comms.requests.back().code, radio::MSG_REBOOT);
  }
}

// Retry after a busy radio sends the request again, and the operation goes on to its end.
TEST_F(SaveAndDepersonaliseTest, ABusyRadioAnsweredWithRetryIsAskedAgain) {
  steps.StartDepersonalise(*store);
  RadioDriver driver(rig, Willing);
  driver.Fail(0, Fault::BusyRetried);
  driver.Run();
  ASSERT_GE(rig.comms.requests.size(), 2u);
  EXPECT_EQ(rig.comms.requests[0].code, radio::MSG_READ_RADIO_MODE);
  EXPECT_EQ(rig.comms.requests[1].code, radio::MSG_READ_RADIO_MODE);
  EXPECT_EQ(rig.host.messages,
            (std::vector<std::string>{"A communications request was rejected by the radio whilst "
                                      "it was processing an earlier request.",
                                      kComplete}));
}

}  // namespace
