// The alignment save in virtual time: the radio prepared, the data saved and the radio restarted,
// then read again as after every reboot, so that the engine ends idle with its presence check
// free to run; and a fault at each of its requests, after which the save has either gone on to
// its end or told the user what the radio may hold.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RadioDriver.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/ServiceSteps.h"

namespace {

using namespace session;
using namespace session_test;

constexpr char kNotSaved[] =
    "The alignment data was not saved in the radio: it may still hold the alignment data it had "
    "before this session.";
constexpr char kMaybeSaved[] =
    "The alignment data may not have been saved in the radio: it may hold the alignment data it "
    "had before this session, or this session's.";
constexpr char kNotRestarted[] =
    "The alignment data has been saved in the radio, but the radio may not have restarted: "
    "switch it off and on again before it is used.";

const SentRequest kPrepare{radio::MSG_PREPARE_DOWNLOAD, {1}};
const SentRequest kSave{radio::MSG_33, {}};
const SentRequest kRestart{radio::MSG_REBOOT, {}};
// The reconnection's reads: hardware code, disabled state, parameter list, security, SSCK.
const std::vector<SentRequest> kReconnection = {{radio::MSG_READ_PARAMETER, {0x03, 0x85}},
                                                {radio::MSG_READ_DISABLED_STATE, {}},
                                                {radio::MSG_READ_PARAMETER_LIST, {}},
                                                {radio::MSG_READ_PARAMETER, {0x17, 0xE3}},
                                                {radio::MSG_READ_PARAMETER, {0x17, 0x71}}};

// A radio that takes every request of the save and answers the reconnection's reads.
RadioAnswer Willing(const SentRequest& request) {
  if (request.code == radio::MSG_READ_DISABLED_STATE) return {0, {0, 0}};
  if (request.code == radio::MSG_READ_PARAMETER) {
    const std::string code = "AK1TS0000000123";
    return {0, Bytes(code.begin(), code.end())};
  }
  return {};
}

// A save on a radio whose link is up, and how often its end was told.
struct SaveRun {
  SaveRun() {
    rig.LinkUpQuietly();
    steps.StartAlignmentSave([this] { ++ends; });
  }
  // The radio answers, `fault` at request `at` when given; what the save posts then runs.
  void Run(std::optional<std::pair<std::size_t, Fault>> fault = std::nullopt) {
    RadioDriver driver(rig, Willing);
    if (fault) driver.Fail(fault->first, fault->second);
    driver.Run();
    rig.host.RunPosted();
  }
  // The radio's link comes back (restarted after the reboot wait, or opened again after it was
  // lost); the requests sent from then on.
  std::vector<SentRequest> LinkReturns() {
    const std::size_t before = rig.comms.requests.size();
    if (rig.comms.LinkState() != radio::LINK_CLOSED) rig.comms.LinkDown();
    rig.comms.LinkUp();
    Run();
    return {rig.comms.requests.begin() + static_cast<std::ptrdiff_t>(before),
            rig.comms.requests.end()};
  }

  SessionRig rig;
  CServiceSteps steps{rig.engine};
  int ends = 0;
};

TEST(AlignmentSaveTest, TheRadioSavesRestartsAndIsReadAgain) {
  SaveRun save;
  save.Run();
  EXPECT_EQ(save.rig.comms.requests, (std::vector<SentRequest>{kPrepare, kSave, kRestart}));
  EXPECT_EQ(save.rig.comms.resets, 1) << "the link is restarted after the reboot wait";
  EXPECT_EQ(save.ends, 1);
  EXPECT_EQ(save.LinkReturns(), kReconnection);
  EXPECT_TRUE(save.rig.Idle());
  EXPECT_TRUE(save.rig.host.messages.empty());
  EXPECT_FALSE(CAlignComms::HasSavedRequest());
  EXPECT_EQ(save.ends, 1);
}

// A fault at each request. A busy radio asked again and a radio switched off and on get the
// request again and the save ends as it would have; any other fault ends it, and the user is told
// what the radio holds by how far the save had come: nothing saved before the radio answered the
// prepare, perhaps saved before it answered the save, saved but perhaps not restarted before it
// answered the restart. Either way the radio is read again once its link is back, the engine ends
// idle and the one who started the save hears of its end once.
TEST(AlignmentSaveTest, AFaultAtEachRequestEndsTheSaveOrItGoesOn) {
  const char* const holds[] = {kNotSaved, kMaybeSaved, kNotRestarted};
  const std::vector<SentRequest> requests = {kPrepare, kSave, kRestart};
  for (std::size_t at = 0; at < requests.size(); ++at)
    for (const Fault fault : kAllFaults) {
      SCOPED_TRACE(std::to_string(at) + " " + FaultName(fault));
      SaveRun save;
      save.Run(std::pair{at, fault});
      const Course course = CourseOf(fault, false);
      EXPECT_EQ(save.rig.comms.requests, RequestsAfter(requests, at, course));
      EXPECT_EQ(save.ends, 1);
      const bool completed = course == Course::Repeated;
      EXPECT_EQ(save.rig.comms.resets, completed ? 1 : 0);
      const std::vector<std::string>& shown = save.rig.host.messages;
      if (completed) {
        for (const char* text : holds) EXPECT_EQ(std::count(shown.begin(), shown.end(), text), 0);
      } else {
        EXPECT_EQ(shown.back(), holds[at]) << testing::PrintToString(shown);
      }
      // A failure reply leaves the link up and the radio as it was; else the link returns.
      if (completed || fault == Fault::Silence) {
        EXPECT_EQ(save.LinkReturns(), kReconnection);
      }
      EXPECT_TRUE(save.rig.Idle());
      EXPECT_FALSE(CAlignComms::HasSavedRequest());
      EXPECT_EQ(save.ends, 1);
    }
}

}  // namespace
