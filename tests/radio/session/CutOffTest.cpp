// Every radio operation cut off at each of its requests in each way a radio goes quiet: silent
// until the reply timeout closes the port, switched off and on, its cable pulled, switched off for
// good. The radio is back ten seconds later, as a radio restarted or plugged in again is (unless
// it stays off), and it restarts silently after a reboot request and new software; the frame's
// two-second presence check runs. In virtual time, the operation either completes or ends with
// one message that says what the radio may hold now. Afterwards the engine rests with its dialog
// closed and the frame's commands enabled; a radio that is back has its link up, has been read
// again since it came back (unless the operation went on with it), and the presence check runs.
//
// The rows are RadioOperations.h's. The same operations are closed with the program at every wait
// (ProgramCloseTest below).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "RadioDriver.h"
#include "RadioOperations.h"
#include "model/BinaryArchive.h"
#include "model/InstalledStoreFixture.h"
#include "model/TabIndex.h"
#include "radio/link/CommsRequest.h"
#include "tests/sim/SimCustomisation.h"

namespace {

using namespace session;
using namespace session_test;

// A radio switched off and on or plugged in again is back within the link's reply timeout.
constexpr std::int64_t kBackAfterMs = 10'000;
// A radio starting after a reboot request or with new software is silent for a few seconds.
constexpr std::int64_t kStartMs = 4'000;

const OperationRow kRows[] = {
    RowOf<UploadOperation>("Upload"),
    RowOf<DownloadOperation>("Download"),
    RowOf<PreparedWritesOperation>("DownloadWithKeysAndPins"),
    RowOf<AutomaticDownloadOperation>("AutomaticDownload"),
    RowOf<SoftwareOperation>("SoftwareDownload"),
    RowOf<GpsOperation>("GpsDownload"),
    RowOf<UpgradeOperation>("Upgrade"),
    RowOf<DepersonaliseOperation>("Depersonalise"),
    RowOf<AlignmentSaveOperation>("AlignmentSave"),
};

// Runs the row's operation to its rest, against a radio that is back ten seconds after a cut and
// restarts in four, with the frame's presence check; `arrange` puts a fault or a close in its way.
std::unique_ptr<Operation> RunRow(const OperationRow& row, CustomisationStore& document,
                                  sim::SimCustomisation& radio,
                                  const std::function<void(RadioDriver&, Operation&)>& arrange) {
  std::unique_ptr<Operation> operation = row.make(document, radio);
  RadioDriver driver(operation->rig, [&operation](const SentRequest& request) {
    return operation->Answer(request);
  });
  driver.ComeBackAfter(kBackAfterMs);
  driver.RestartAfter(kStartMs);
  driver.RunPollTimer();
  if (arrange) arrange(driver, *operation);
  operation->Start();
  driver.Run();
  return operation;
}

class CutOffTest : public InstalledStoreFixture,
                   public testing::WithParamInterface<std::tuple<OperationRow, Fault>> {
 protected:
  // Runs the row's operation, cut off at request `at` when one is given, to its rest.
  std::unique_ptr<Operation> Run(std::optional<std::size_t> at) {
    return RunRow(std::get<OperationRow>(GetParam()), *store, radio,
                  [&](RadioDriver& driver, Operation&) {
                    if (at) driver.Fail(*at, std::get<Fault>(GetParam()));
                  });
  }

  sim::SimCustomisation radio{host.ruleFilePath};
};

// An attended operation after the cut: it completed or said what the radio holds, and the
// program is ready for the next command.
void ExpectOutcomeAndRest(Operation& run, const std::string& mayHold, bool completes, bool back) {
  const std::vector<std::string> told = run.Told();
  const bool completed = run.HasCompleted();
  if (mayHold.empty() || completes) {
    EXPECT_TRUE(completed);
    EXPECT_TRUE(told.empty()) << testing::PrintToString(told);
  } else {
    EXPECT_FALSE(completed);
    ASSERT_EQ(told.size(), 1u) << testing::PrintToString(told);
    EXPECT_NE(told[0].find(mayHold), std::string::npos) << told[0];
  }
  run.ExpectEndTold();
  EXPECT_TRUE(run.rig.Idle());
  EXPECT_FALSE(run.rig.host.progress) << "the program is not busy";
  EXPECT_TRUE(run.rig.host.commandsEnabled) << "the commands act";
  EXPECT_NE(run.rig.host.tab, kNoTab) << "the pages are shown";
  if (back) {
    EXPECT_EQ(run.rig.comms.LinkState(), radio::LINK_IDLE) << "a radio is connected";
  }
  EXPECT_FALSE(CAlignComms::HasSavedRequest());
}

TEST_P(CutOffTest, AtEveryRequestTheOperationCompletesOrSaysWhatTheRadioMayHold) {
  const Fault fault = std::get<Fault>(GetParam());
  const bool back = fault != Fault::SwitchedOff;
  const std::unique_ptr<Operation> reference = Run(std::nullopt);
  const std::vector<SentRequest> baseline = reference->rig.comms.requests;
  if (reference->Unattended())
    ASSERT_EQ(reference->reports, std::vector<std::string>{kAutomaticSucceeded});
  else
    ASSERT_TRUE(reference->HasCompleted()) << testing::PrintToString(reference->rig.host.messages);
  reference->ExpectEndTold();

  for (std::size_t at = 0; at < baseline.size(); ++at) {
    SCOPED_TRACE(RequestName(baseline, at));
    const std::unique_ptr<Operation> run = Run(at);
    const std::vector<SentRequest>& sent = run->rig.comms.requests;
    const std::string mayHold =
        back ? reference->MayHold(baseline, at) : reference->MayHoldGone(baseline, at);
    // A radio switched off and on gets the request again, unless the request needs the radio's
    // preparation; a restart it was asked for it has done once it is back.
    const bool completes =
        fault == Fault::PowerCycle && reference->CompletesAfterPowerCycle(baseline, at);
    const bool restart = baseline[at].code == radio::MSG_REBOOT;
    if (run->Unattended()) {
      // Whatever the cut, the run ends there and says so in its report; the program closes.
      EXPECT_EQ(run->reports,
                std::vector<std::string>{completes && restart ? kAutomaticSucceeded : mayHold});
      EXPECT_TRUE(run->rig.host.messages.empty());
      EXPECT_EQ(sent.size(), at + 1) << "nothing is sent once the report is written";
      continue;
    }
    ExpectOutcomeAndRest(*run, mayHold, completes, back);
    if (restart) {
      EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                              [](const SentRequest& r) { return r.code == radio::MSG_REBOOT; }),
                1)
          << "a restart is asked once";
    }
    // A radio cut off and back goes on with the operation, or is read again.
    if (completes && !mayHold.empty() && !restart) {
      EXPECT_EQ(sent.at(at + 1), baseline[reference->ResumedAt(baseline, at)])
          << "sent again, or the radio read again from where it was checked, once it is back";
    } else {
      EXPECT_EQ(ReadAgainAfter(sent, at), back) << "the radio is read again once it is back";
    }
    if (!completes && !mayHold.empty()) {
      for (std::size_t i = at + 1; i < sent.size(); ++i)
        EXPECT_FALSE(Writes(sent[i].code)) << "nothing more is written: request " << i;
    }
    if (!back) continue;

    const std::size_t before = sent.size();
    run->rig.host.clock.Advance(2'000);
    run->rig.host.RunPosted();
    ASSERT_EQ(sent.size(), before + 1) << "the presence check runs";
    EXPECT_EQ(sent.back(), ReconnectionRequests().front());
  }
}

std::string CaseName(const testing::TestParamInfo<std::tuple<OperationRow, Fault>>& info) {
  return std::string(std::get<OperationRow>(info.param).name) +
         FaultName(std::get<Fault>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Operations, CutOffTest,
                         testing::Combine(testing::ValuesIn(kRows), testing::ValuesIn(kCutOffs)),
                         CaseName);

// The program closed at every wait of every operation: while each request is in flight, and once
// a reboot, the new software or the last request has been answered and the operation waits or
// rests. The user is told what the radio may hold when an operation was stopped, and nothing
// when none was (the reading of a radio back from its restart is none); nothing more reaches the
// radio, whatever its timers and the radio do afterwards; and what only the program held is
// kept: while an upgraded radio lacks its customisation, a file holds the one read from it, and
// the message names the file and what to do with it once the program is started again. An
// automatic download reports what the user is told.
class ProgramCloseTest : public InstalledStoreFixture,
                         public testing::WithParamInterface<OperationRow> {
 protected:
  struct Wait {
    std::size_t at;
    bool answered;  // the request answered and waited after, or in flight
  };
  static std::vector<Wait> WaitsOf(const std::vector<SentRequest>& baseline) {
    std::vector<Wait> waits;
    for (std::size_t at = 0; at < baseline.size(); ++at) {
      waits.push_back({at, false});
      const std::uint8_t code = baseline[at].code;
      if (code == radio::MSG_REBOOT || code == radio::MSG_DOWNLOAD_SOFTWARE ||
          at + 1 == baseline.size())
        waits.push_back({at, true});
    }
    return waits;
  }
  // The operation's own requests end with its last write (a read-only operation's are all its
  // own); what follows is the reading of the radio back from its restart.
  static std::size_t LastOwnRequest(const std::vector<SentRequest>& baseline) {
    for (std::size_t at = baseline.size(); at-- > 0;)
      if (Writes(baseline[at].code)) return at;
    return baseline.size() - 1;
  }
  // The copy holds the document's customisation as the upload read it.
  void ExpectHoldsTheDocument(const std::string& copy) {
    CustomisationStore kept(0, 0, host.ruleFilePath.c_str(), 3);
    kept.SetDefaults();
    CArchive archive = CArchive::OpenForLoading(copy);
    kept.Serialize(archive);
    EXPECT_EQ(RawText(kept, CParamIndex(1210)), "3");
    EXPECT_EQ(RawText(kept, CParamIndex(23)), Raw(CParamIndex(23)));
  }

  sim::SimCustomisation radio{host.ruleFilePath};
};

TEST_P(ProgramCloseTest, AtEveryWaitTheUserIsToldWhatStoppedAndNothingOnlyTheProgramHeldIsLost) {
  radio.SetValue(CParamIndex(1210), "3");  // not the rule default
  const std::unique_ptr<Operation> reference = RunRow(GetParam(), *store, radio, {});
  const std::vector<SentRequest> baseline = reference->rig.comms.requests;
  EXPECT_TRUE(reference->RestoreCopies().empty()) << "a restored customisation is kept no more";
  const std::size_t lastOwn = LastOwnRequest(baseline);

  for (const Wait wait : WaitsOf(baseline)) {
    SCOPED_TRACE(RequestName(baseline, wait.at) + (wait.answered ? ", answered" : ", in flight"));
    std::string told;
    std::size_t shownBeforeClose = 0;
    const std::unique_ptr<Operation> run =
        RunRow(GetParam(), *store, radio, [&](RadioDriver& driver, Operation& operation) {
          driver.OnProgramClose([&] {
            shownBeforeClose = operation.rig.host.messages.size();
            told = operation.rig.engine.CloseProgram();
          });
          if (wait.answered)
            driver.CloseAfterAnswer(wait.at);
          else
            driver.Fail(wait.at, Fault::ProgramClose);
        });
    const std::size_t sent = run->rig.comms.requests.size();
    ASSERT_EQ(sent, wait.at + 1);
    RunOnAfterClose(run->rig);
    EXPECT_EQ(run->rig.comms.requests.size(), sent) << "nothing reaches the radio after the close";
    EXPECT_TRUE(run->Told().empty()) << testing::PrintToString(run->rig.host.messages);
    EXPECT_EQ(run->rig.host.messages.size(), shownBeforeClose) << "no box after the close";
    if (run->Unattended()) {
      // Its report says what the close left in the radio, as the user is told; once the radio
      // has answered its restart request, the download is complete.
      const bool restarted = wait.answered && baseline[wait.at].code == radio::MSG_REBOOT;
      EXPECT_FALSE(told.empty());
      EXPECT_EQ(run->reports, std::vector<std::string>{restarted ? kAutomaticSucceeded : told});
      continue;
    }

    const bool onlyTheProgram = reference->OnlyTheProgramHolds(baseline, wait.at, wait.answered);
    // An operation that ends with its restart request's answer was stopped by a close after it
    // no more.
    const bool stopped =
        onlyTheProgram || (wait.answered ? baseline[wait.at].code == radio::MSG_REBOOT &&
                                               !reference->EndsAtRestartAnswer()
                                         : wait.at <= lastOwn);
    EXPECT_EQ(told.empty(), !stopped) << told;
    const std::string mayHold = reference->MayHold(baseline, wait.at);
    if (!wait.answered && stopped && !mayHold.empty()) {
      EXPECT_NE(told.find(mayHold), std::string::npos) << told;
    }
    const std::vector<std::string> copies = run->RestoreCopies();
    if (onlyTheProgram) {
      ASSERT_EQ(copies.size(), 1u);
      // The program closes: no customisation will be open when it starts again.
      EXPECT_NE(told.find("kept in " + copies[0] +
                          ": once the program is started again, open that file and download it "
                          "to the radio."),
                std::string::npos)
          << told;
      EXPECT_EQ(told.find("the open customisation"), std::string::npos) << told;
      ExpectHoldsTheDocument(copies[0]);
    } else {
      EXPECT_TRUE(copies.empty()) << testing::PrintToString(copies);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, ProgramCloseTest, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<OperationRow>& info) {
                           return info.param.name;
                         });

}  // namespace
