// Every operation that restarts the radio, against a radio that is silent while it starts: back
// in a fifth of a second (before the link has taken its silence for the answer to the restart
// request), in about a second, in seconds, in minutes, or never. In virtual time: nothing is asked
// twice (the restart once), the operation completes or ends with one message that says what the
// radio holds, and afterwards the engine rests with the frame's commands enabled; a radio that
// comes back is read again.
//
// The rows are RadioOperations.h's.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "RadioDriver.h"
#include "RadioOperations.h"
#include "model/InstalledStoreFixture.h"
#include "model/TabIndex.h"
#include "radio/link/CommsRequest.h"
#include "tests/sim/SimCustomisation.h"

namespace {

using namespace session_test;

constexpr std::int64_t kSilences[] = {
    200, 800, 1'200, 5'000, 290'000, 400'000, RadioDriver::kNeverBack};

const OperationRow kRows[] = {
    RowOf<DownloadOperation>("Download"),
    RowOf<AutomaticDownloadOperation>("AutomaticDownload"),
    RowOf<UpgradeOperation>("Upgrade"),
    RowOf<SoftwareOperation>("SoftwareDownload"),
    RowOf<GpsOperation>("GpsDownload"),
    RowOf<DepersonaliseOperation>("Depersonalise"),
    RowOf<AlignmentSaveOperation>("AlignmentSave"),
};

class RestartSilenceTest
    : public InstalledStoreFixture,
      public testing::WithParamInterface<std::tuple<OperationRow, std::int64_t>> {
 protected:
  sim::SimCustomisation radio{host.ruleFilePath};
};

// The position after the last request that changes what the radio holds.
std::size_t AfterLastWrite(const std::vector<SentRequest>& sent) {
  const auto last = std::find_if(sent.rbegin(), sent.rend(),
                                 [](const SentRequest& request) { return Writes(request.code); });
  return static_cast<std::size_t>(sent.rend() - last);
}

TEST_P(RestartSilenceTest, NothingIsAskedTwiceAndTheOperationEndsOnceAndHonestly) {
  const std::int64_t silence = std::get<std::int64_t>(GetParam());
  const std::unique_ptr<Operation> run = std::get<OperationRow>(GetParam()).make(*store, radio);
  RadioDriver driver(run->rig, [&run](const SentRequest& request) { return run->Answer(request); });
  driver.RestartAfter(silence);
  driver.RunPollTimer();
  run->Start();
  driver.Run();

  const std::vector<SentRequest>& sent = run->rig.comms.requests;
  std::set<std::pair<std::uint8_t, Bytes>> writes;
  for (const SentRequest& request : sent) {
    if (Writes(request.code)) {
      EXPECT_TRUE(writes.insert({request.code, request.data}).second)
          << "asked twice: code 0x" << std::hex << int(request.code);
    }
  }

  const std::string outcome = run->RestartOutcome(silence);
  if (run->Unattended()) {
    EXPECT_EQ(run->reports, std::vector<std::string>{kAutomaticSucceeded});
  } else if (outcome.empty()) {
    EXPECT_TRUE(run->HasCompleted());
    EXPECT_TRUE(run->Told().empty()) << testing::PrintToString(run->Told());
  } else {
    EXPECT_FALSE(run->HasCompleted());
    ASSERT_EQ(run->Told().size(), 1u) << testing::PrintToString(run->Told());
    EXPECT_NE(run->Told()[0].find(outcome), std::string::npos) << run->Told()[0];
  }
  run->ExpectEndTold();
  EXPECT_TRUE(run->rig.Idle());
  EXPECT_FALSE(run->rig.engine.IsRestoreAfterSoftware());
  EXPECT_FALSE(run->rig.host.progress) << "the program is not busy";
  EXPECT_TRUE(run->rig.host.commandsEnabled) << "the commands act";
  EXPECT_NE(run->rig.host.tab, kNoTab) << "the pages are shown";
  EXPECT_FALSE(CAlignComms::HasSavedRequest());
  // An unattended run reads nothing: the program closes once it has reported.
  if (!run->Unattended()) {
    EXPECT_EQ(ReadAgainAfter(sent, AfterLastWrite(sent)), silence != RadioDriver::kNeverBack)
        << "a radio that is back is read again";
  }
}

std::string CaseName(const testing::TestParamInfo<std::tuple<OperationRow, std::int64_t>>& info) {
  const std::int64_t silence = std::get<std::int64_t>(info.param);
  return std::string(std::get<OperationRow>(info.param).name) +
         (silence == RadioDriver::kNeverBack ? std::string("NeverBack")
                                             : std::to_string(silence) + "Ms");
}

INSTANTIATE_TEST_SUITE_P(Operations, RestartSilenceTest,
                         testing::Combine(testing::ValuesIn(kRows), testing::ValuesIn(kSilences)),
                         CaseName);

}  // namespace
