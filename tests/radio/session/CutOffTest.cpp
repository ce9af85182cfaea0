// Every radio operation cut off at each of its requests in each way a radio goes quiet: silent
// until the reply timeout closes the port, switched off and on, its cable pulled. The radio is
// back ten seconds later, as a radio restarted or plugged in again is, and it restarts silently
// after a reboot request and new software; the frame's two-second presence check runs. In
// virtual time, the operation either completes or ends with one message that says what the
// radio may hold now. Afterwards the engine rests with its dialog closed and the link up, the
// radio has been read again since it came back (unless the operation went on with it), and the
// presence check runs.
//
// A row is one operation on an engine of its own (Operation below). Another operation adds its
// row the same way: its steps on the rig's engine, how it starts, how it ends when nothing goes
// wrong, and what the radio holds after the requests sent before the cut, as the radio sees it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "FakeDownloadHost.h"
#include "FakeSoftwareHost.h"
#include "RadioDriver.h"
#include "RecordedQuestions.h"
#include "model/InstalledStoreFixture.h"
#include "model/TabIndex.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/DownloadSteps.h"
#include "radio/session/ServiceSteps.h"
#include "radio/session/SessionTextMapping.h"
#include "radio/session/SoftwareSteps.h"
#include "radio/session/UploadSteps.h"
#include "radio/software/GpsSoftware.h"
#include "tests/radio/software/SoftwareFiles.h"
#include "tests/sim/SimCustomisation.h"

namespace {

using namespace session;
using namespace session_test;

// A radio switched off and on or plugged in again is back within the link's reply timeout.
constexpr std::int64_t kBackAfterMs = 10'000;
// A radio starting after a reboot request or with new software is silent for a few seconds.
constexpr std::int64_t kStartMs = 4'000;

constexpr char kAutomaticSucceeded[] = "Successful automatic download.";
constexpr char kAutomaticAborted[] = "Automatic download failed - comms aborted.";

// Whether the request changes what the radio holds.
bool Writes(std::uint8_t code) {
  switch (code) {
    case radio::MSG_PREPARE_DOWNLOAD:
    case radio::MSG_33:
    case radio::MSG_DOWNLOAD_SOFTWARE:
    case radio::MSG_DOWNLOAD_CUSTOMISATION:
    case radio::MSG_WRITE_PARAMETER:
    case radio::MSG_SSCK_TRANSFER:
    case radio::MSG_DOWNLOAD_GPS_FLASH_LOADER:
    case radio::MSG_DOWNLOAD_GPS_APPLICATION:
    case radio::MSG_REBOOT:
      return true;
    default:
      return false;
  }
}

// Whether the request carries an image, which a radio takes only just after its preparation.
bool IsImage(std::uint8_t code) {
  return code == radio::MSG_DOWNLOAD_CUSTOMISATION || code == radio::MSG_DOWNLOAD_SOFTWARE ||
         code == radio::MSG_DOWNLOAD_GPS_FLASH_LOADER ||
         code == radio::MSG_DOWNLOAD_GPS_APPLICATION;
}

// Whether a request of `code` was sent from position `from` up to (not with) position `at`.
bool SentBefore(const std::vector<SentRequest>& sent, std::size_t at, std::uint8_t code,
                std::size_t from = 0) {
  return from < at &&
         std::any_of(sent.begin() + static_cast<std::ptrdiff_t>(from),
                     sent.begin() + static_cast<std::ptrdiff_t>(at),
                     [code](const SentRequest& request) { return request.code == code; });
}

// What a customisation download cut off at request `at` leaves in the radio, as the message says.
std::string CustomisationHeld(const std::vector<SentRequest>& sent, std::size_t at) {
  if (SentBefore(sent, at, radio::MSG_DOWNLOAD_CUSTOMISATION)) return "holds the new customisation";
  if (sent[at].code == radio::MSG_DOWNLOAD_CUSTOMISATION)
    return "the radio may hold an incomplete customisation";
  return "nothing was written to the radio";
}

// What a radio software download cut off at request `at` leaves in the radio.
std::string SoftwareHeld(const std::vector<SentRequest>& sent, std::size_t at) {
  return sent[at].code == radio::MSG_DOWNLOAD_SOFTWARE ? "the radio's software may be incomplete"
                                                       : "the radio keeps its software";
}

// The position of the first request of `code`; the end when there is none.
std::size_t FirstOf(const std::vector<SentRequest>& sent, std::uint8_t code) {
  return static_cast<std::size_t>(
      std::find_if(sent.begin(), sent.end(),
                   [code](const SentRequest& request) { return request.code == code; }) -
      sent.begin());
}

// One radio operation on an engine of its own, with the radio it talks to.
class Operation {
 public:
  Operation(CustomisationStore& document, sim::SimCustomisation& radio)
      : m_document(document), m_radio(radio) {
    rig.host.document = &document;
    rig.LinkUpQuietly();
  }
  virtual ~Operation() = default;

  virtual void Start() = 0;
  // The status text the operation ends with when nothing goes wrong.
  virtual std::string Completed() const = 0;
  // Whether the operation completed: it showed its completion text (later texts may have
  // followed it).
  virtual bool HasCompleted() const {
    const std::vector<std::string>& statuses = rig.host.statuses;
    return std::find(statuses.begin(), statuses.end(), Completed()) != statuses.end();
  }
  // What the user is told the radio holds when the operation is cut off at request `at`;
  // empty when the operation completes all the same (the cut came in a later reading, or while
  // the operation waited for its radio anyway).
  virtual std::string MayHold(const std::vector<SentRequest>& sent, std::size_t at) const = 0;
  // An unattended run reports its outcome and the program closes: it tells the user nothing.
  virtual bool Unattended() const { return false; }
  // Checks that whoever started the operation and waits for its end has heard of it once the
  // engine rests.
  virtual void ExpectEndTold() {}

  RadioAnswer Answer(const SentRequest& request) const { return RadioHolding(m_radio, request); }

  SessionRig rig;
  std::vector<std::string> reports;  // an unattended run's

 protected:
  CustomisationStore& m_document;  // the window's

 private:
  sim::SimCustomisation& m_radio;
};

class UploadOperation : public Operation {
 public:
  using Operation::Operation;
  void Start() override { m_upload.Start(m_document); }
  std::string Completed() const override { return "Customisation Upload Complete"; }
  std::string MayHold(const std::vector<SentRequest>&, std::size_t) const override {
    return "the radio is unchanged";
  }

 protected:
  sim::LegacyNumbering m_numbering;
  RecordedQuestions m_questions;
  CUploadSteps m_upload{rig.engine, m_numbering, m_questions};
};

class DownloadOperation : public Operation {
 public:
  DownloadOperation(CustomisationStore& document, sim::SimCustomisation& radio)
      : Operation(document, radio) {
    m_download.SetCommsDocument(&document);
  }
  void Start() override { rig.engine.Start(STEP_DOWNLOAD_DISABLED_STATE); }
  std::string Completed() const override { return "Customisation Download Complete"; }
  std::string MayHold(const std::vector<SentRequest>& sent, std::size_t at) const override {
    return SentBefore(sent, at, radio::MSG_REBOOT) ? std::string() : CustomisationHeld(sent, at);
  }

 protected:
  FakeDownloadHost m_host;
  CSessionTextMapping m_mapping{rig.engine};
  CDownloadSteps m_download{rig.engine, m_host, m_mapping};
};

// The command line's /D: its outcome is its report.
class AutomaticDownloadOperation final : public DownloadOperation {
 public:
  using DownloadOperation::DownloadOperation;
  void Start() override {
    rig.engine.StartAutomaticDownload(STEP_DOWNLOAD_HARDWARE_CODE,
                                      [this](const std::string& r) { reports.push_back(r); });
  }
  std::string Completed() const override { return kAutomaticSucceeded; }
  std::string MayHold(const std::vector<SentRequest>&, std::size_t) const override {
    return kAutomaticAborted;
  }
  bool Unattended() const override { return true; }
};

// A mobile radio's software for the simulated BK1.
softwaretest::DrsFile MobileSoftware() {
  softwaretest::DrsFile drs;
  drs.productLetter = 'B';
  drs.imageSize = 3'000;
  return drs;
}

class SoftwareOperation final : public Operation {
 public:
  SoftwareOperation(CustomisationStore& document, sim::SimCustomisation& radio)
      : Operation(document, radio) {
    m_host.file = m_folder.Write("radio.drs", MobileSoftware().Contents());
  }
  void Start() override { m_software.StartSoftwareDownload(); }
  std::string Completed() const override { return "Radio software download process ended."; }
  std::string MayHold(const std::vector<SentRequest>& sent, std::size_t at) const override {
    return SentBefore(sent, at, radio::MSG_DOWNLOAD_SOFTWARE) ? std::string()
                                                              : SoftwareHeld(sent, at);
  }

 private:
  FakeSoftwareHost m_host;
  softwaretest::SoftwareFolder m_folder;
  CSoftwareSteps m_software{rig.engine, m_host};
};

class GpsOperation final : public Operation {
 public:
  using Operation::Operation;
  void Start() override {
    software::GpsSoftware files;
    files.loader = softwaretest::Pattern(600, 1);
    files.application = softwaretest::Pattern(1'500, 2);
    m_software.StartGpsDownload(std::move(files));
  }
  std::string Completed() const override { return "GPS Software Download Complete"; }
  std::string MayHold(const std::vector<SentRequest>& sent, std::size_t at) const override {
    if (SentBefore(sent, at, radio::MSG_REBOOT)) return {};
    if (SentBefore(sent, at, radio::MSG_DOWNLOAD_GPS_APPLICATION))
      return "holds the new GPS software";
    if (IsImage(sent[at].code)) return "the radio's GPS software may be incomplete";
    return "the radio keeps its GPS software";
  }

 private:
  FakeSoftwareHost m_host;
  CSoftwareSteps m_software{rig.engine, m_host};
};

// File > Upgrade Radio: the customisation is read, the software sent, and once the radio is back
// with it the customisation is written back.
class UpgradeOperation final : public UploadOperation {
 public:
  UpgradeOperation(CustomisationStore& document, sim::SimCustomisation& radio)
      : UploadOperation(document, radio) {
    m_softwareHost.file = m_folder.Write("radio.drs", MobileSoftware().Contents());
  }
  void Start() override {
    rig.engine.SetUploadBeforeSoftware(true);
    rig.engine.SetRestoreAfterSoftware(true);
    m_download.SetCommsDocument(&m_document);
    m_upload.Start(m_document);
  }
  std::string Completed() const override {
    return "Radio software download process ended and Customisation Restored.";
  }
  std::string MayHold(const std::vector<SentRequest>& sent, std::size_t at) const override {
    const std::size_t software = FirstOf(sent, radio::MSG_DOWNLOAD_SOFTWARE);
    if (at <= software) return SoftwareHeld(sent, at);
    // After its software the radio restarts and is read again (the upgrade waits for it
    // meanwhile), then the customisation is written back to it.
    if (SentBefore(sent, at, radio::MSG_REBOOT) ||
        !SentBefore(sent, at + 1, radio::MSG_READ_RADIO_MODE, software))
      return {};
    return CustomisationHeld(sent, at);
  }

 private:
  FakeSoftwareHost m_softwareHost;
  softwaretest::SoftwareFolder m_folder;
  CSoftwareSteps m_software{rig.engine, m_softwareHost};
  FakeDownloadHost m_downloadHost;
  CSessionTextMapping m_mapping{rig.engine};
  CDownloadSteps m_download{rig.engine, m_downloadHost, m_mapping};
};

// Closing the alignment tool or its session with Yes to the save question: the radio is prepared,
// saves the alignment data the session wrote into it and restarts with it.
class AlignmentSaveOperation final : public Operation {
 public:
  using Operation::Operation;
  // The one waiting is the tool, which may close the program once it hears of the end.
  void Start() override {
    m_steps.StartAlignmentSave([this] { ++m_endsTold; });
  }
  // No text shows the save's end.
  std::string Completed() const override { return {}; }
  // The radio restarted after it had saved: the engine restarted the link after its reboot wait.
  bool HasCompleted() const override { return rig.comms.resets > 0; }
  std::string MayHold(const std::vector<SentRequest>& sent, std::size_t at) const override {
    if (SentBefore(sent, at, radio::MSG_REBOOT)) return {};
    switch (sent[at].code) {
      case radio::MSG_PREPARE_DOWNLOAD:
        return "The alignment data was not saved in the radio";
      case radio::MSG_33:
        return "The alignment data may not have been saved in the radio";
      default:
        return "but the radio may not have restarted";
    }
  }
  void ExpectEndTold() override {
    m_steps.NoteEngineEvent();  // as the frame does after each event of the engine
    rig.host.RunPosted();
    EXPECT_EQ(m_endsTold, 1);
  }

 private:
  CServiceSteps m_steps{rig.engine};
  int m_endsTold = 0;
};

struct Row {
  const char* name;
  std::function<std::unique_ptr<Operation>(CustomisationStore&, sim::SimCustomisation&)> make;
};

template <typename O>
Row RowOf(const char* name) {
  return {name, [](CustomisationStore& document, sim::SimCustomisation& radio) {
            return std::make_unique<O>(document, radio);
          }};
}

const Row kRows[] = {
    RowOf<UploadOperation>("Upload"),
    RowOf<DownloadOperation>("Download"),
    RowOf<AutomaticDownloadOperation>("AutomaticDownload"),
    RowOf<SoftwareOperation>("SoftwareDownload"),
    RowOf<GpsOperation>("GpsDownload"),
    RowOf<UpgradeOperation>("Upgrade"),
    RowOf<AlignmentSaveOperation>("AlignmentSave"),
};

class CutOffTest : public InstalledStoreFixture,
                   public testing::WithParamInterface<std::tuple<Row, Fault>> {
 protected:
  // Runs the row's operation, cut off at request `at` when one is given, to its rest.
  std::unique_ptr<Operation> Run(std::optional<std::size_t> at) {
    std::unique_ptr<Operation> operation = std::get<Row>(GetParam()).make(*store, radio);
    RadioDriver driver(operation->rig, [&operation](const SentRequest& request) {
      return operation->Answer(request);
    });
    driver.ComeBackAfter(kBackAfterMs);
    driver.RestartAfter(kStartMs);
    driver.RunPollTimer();
    if (at) driver.Fail(*at, std::get<Fault>(GetParam()));
    operation->Start();
    driver.Run();
    return operation;
  }

  sim::SimCustomisation radio{host.ruleFilePath};
};

// An attended operation after the cut: it completed or said what the radio holds, and the
// program is ready for the next command.
void ExpectOutcomeAndRest(Operation& run, const std::string& mayHold, bool completes) {
  const std::vector<std::string>& messages = run.rig.host.messages;
  const bool completed = run.HasCompleted();
  if (mayHold.empty() || completes) {
    EXPECT_TRUE(completed);
    EXPECT_TRUE(messages.empty()) << testing::PrintToString(messages);
  } else {
    EXPECT_FALSE(completed);
    ASSERT_EQ(messages.size(), 1u) << testing::PrintToString(messages);
    EXPECT_NE(messages[0].find(mayHold), std::string::npos) << messages[0];
  }
  run.ExpectEndTold();
  EXPECT_TRUE(run.rig.Idle());
  EXPECT_FALSE(run.rig.host.progress) << "the program is not busy";
  EXPECT_NE(run.rig.host.tab, kNoTab) << "the pages are shown";
  EXPECT_EQ(run.rig.comms.LinkState(), radio::LINK_IDLE) << "a radio is connected";
  EXPECT_FALSE(CAlignComms::HasSavedRequest());
}

TEST_P(CutOffTest, AtEveryRequestTheOperationCompletesOrSaysWhatTheRadioMayHold) {
  const Fault fault = std::get<Fault>(GetParam());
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
    const std::string mayHold = reference->MayHold(baseline, at);
    if (run->Unattended()) {
      // Whatever the cut, the run ends there and says so in its report; the program closes.
      EXPECT_EQ(run->reports, std::vector<std::string>{mayHold});
      EXPECT_TRUE(run->rig.host.messages.empty());
      EXPECT_EQ(sent.size(), at + 1) << "nothing is sent once the report is written";
      continue;
    }
    // A radio switched off and on gets the request again, unless it was an image.
    const bool completes = fault == Fault::PowerCycle && !IsImage(baseline[at].code);
    ExpectOutcomeAndRest(*run, mayHold, completes);
    // A radio cut off and back goes on with the operation, or is read again.
    if (completes && !mayHold.empty()) {
      EXPECT_EQ(sent.at(at + 1), baseline[at]) << "sent again once the radio is back";
    } else {
      EXPECT_TRUE(ReadAgainAfter(sent, at)) << "the radio is read again once it is back";
    }
    if (!completes && !mayHold.empty()) {
      for (std::size_t i = at + 1; i < sent.size(); ++i)
        EXPECT_FALSE(Writes(sent[i].code)) << "nothing more is written: request " << i;
    }

    const std::size_t before = sent.size();
    run->rig.host.clock.Advance(2'000);
    run->rig.host.RunPosted();
    ASSERT_EQ(sent.size(), before + 1) << "the presence check runs";
    EXPECT_EQ(sent.back(), ReconnectionRequests().front());
  }
}

std::string CaseName(const testing::TestParamInfo<std::tuple<Row, Fault>>& info) {
  return std::string(std::get<Row>(info.param).name) + FaultName(std::get<Fault>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Operations, CutOffTest,
                         testing::Combine(testing::ValuesIn(kRows), testing::ValuesIn(kCutOffs)),
                         CaseName);

// An upgraded radio is silent while it starts with its new software, however long: back within
// the upgrade's five minutes, it is read again and has its customisation written back; back
// later, the user has been told that it has its new software without its customisation, and it
// is read again as a radio newly connected.
class UpgradeRestartTest : public InstalledStoreFixture,
                           public testing::WithParamInterface<std::int64_t> {
 protected:
  sim::SimCustomisation radio{host.ruleFilePath};
};

TEST_P(UpgradeRestartTest, TheCustomisationIsRestoredWhenTheRadioIsBackInTime) {
  constexpr std::int64_t kRestoreWaitMs = 5 * 60 * 1000;
  const std::int64_t silence = GetParam();
  UpgradeOperation upgrade(*store, radio);
  RadioDriver driver(upgrade.rig,
                     [&upgrade](const SentRequest& request) { return upgrade.Answer(request); });
  driver.RestartAfter(silence);
  driver.RunPollTimer();
  upgrade.Start();
  driver.Run();

  const std::vector<SentRequest>& sent = upgrade.rig.comms.requests;
  const std::size_t software = FirstOf(sent, radio::MSG_DOWNLOAD_SOFTWARE);
  ASSERT_LT(software, sent.size());
  EXPECT_TRUE(ReadAgainAfter(sent, software));
  const bool restored = FirstOf(sent, radio::MSG_DOWNLOAD_CUSTOMISATION) < sent.size();
  if (silence < kRestoreWaitMs) {
    EXPECT_TRUE(upgrade.HasCompleted());
    EXPECT_TRUE(restored);
    EXPECT_TRUE(upgrade.rig.host.messages.empty())
        << testing::PrintToString(upgrade.rig.host.messages);
  } else {
    EXPECT_FALSE(restored);
    ASSERT_EQ(upgrade.rig.host.messages.size(), 1u);
    EXPECT_NE(upgrade.rig.host.messages[0].find(
                  "The radio has its new software without the customisation read from it"),
              std::string::npos)
        << upgrade.rig.host.messages[0];
  }
  EXPECT_FALSE(upgrade.rig.engine.IsRestoreAfterSoftware());
  EXPECT_TRUE(upgrade.rig.Idle());
  EXPECT_FALSE(upgrade.rig.host.progress) << "the program is not busy";
  EXPECT_EQ(upgrade.rig.comms.LinkState(), radio::LINK_IDLE);
}

INSTANTIATE_TEST_SUITE_P(Silences, UpgradeRestartTest,
                         testing::Values(4'000, 60'000, 290'000, 310'000),
                         [](const testing::TestParamInfo<std::int64_t>& info) {
                           return std::to_string(info.param / 1000) + "Seconds";
                         });

}  // namespace
