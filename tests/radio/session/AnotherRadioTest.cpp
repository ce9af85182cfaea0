// Every operation that waits for its radio to come back, in virtual time, when the radio that
// comes back is the same one, another of the same hardware code (the cable moved to a radio of
// the same model) or another of another code. Nothing that belongs to the first radio (the
// customisation an upgrade read from it) reaches the second; what is meant for whichever radio is
// connected (a download of the open customisation, software checked against the radio) goes only
// where the operation's checks have been made again. What only the program holds is kept, and the
// user is told.
//
// The rows are RadioOperations.h's.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "RadioDriver.h"
#include "RadioOperations.h"
#include "model/BinaryArchive.h"
#include "model/InstalledStoreFixture.h"
#include "model/TabIndex.h"
#include "radio/link/CommsRequest.h"
#include "tests/sim/SimCustomisation.h"

namespace {

using namespace session_test;

// The radio that comes back.
enum class Back { Same, SameCode, OtherCode };

const char* BackName(Back back) {
  switch (back) {
    case Back::Same:
      return "TheSameRadio";
    case Back::SameCode:
      return "AnotherOfTheSameCode";
    case Back::OtherCode:
      return "AnotherOfAnotherCode";
  }
  return "";
}

constexpr char kOtherRadioTold[] = "is not the radio that was upgraded";

class AnotherRadioTest : public InstalledStoreFixture {
 protected:
  AnotherRadioTest() {
    first.SetValue(CParamIndex(23), "SN12345");
    first.SetValue(CParamIndex(960), "123456789012345");
    first.SetValue(CParamIndex(1210), "3");
    for (sim::SimCustomisation* other : {&sameCode, &otherCode}) {
      other->SetValue(CParamIndex(23), "SN77777");
      other->SetValue(CParamIndex(960), "777777777777777");
      other->SetValue(CParamIndex(1210), "5");
    }
    otherCode.SetHardwareCode("BK3TS0000000123XY");
  }

  // Runs `operation` against the first radio; the radio that comes back after the first cut or
  // restart is `back`, whose requests are kept in `secondSaw`.
  void Run(Operation& operation, RadioDriver& driver, Back back) {
    if (back != Back::Same) {
      sim::SimCustomisation& second = back == Back::SameCode ? sameCode : otherCode;
      driver.ComeBackAs([this, &second](const SentRequest& request) {
        secondSaw.push_back(request);
        return RadioHolding(second, request);
      });
    }
    driver.RunPollTimer();
    operation.Start();
    driver.Run();
  }
  std::vector<SentRequest> WritesToTheSecond() const {
    std::vector<SentRequest> writes;
    for (const SentRequest& request : secondSaw)
      if (Writes(request.code)) writes.push_back(request);
    return writes;
  }
  static void ExpectAtRest(const Operation& operation) {
    EXPECT_TRUE(operation.rig.Idle());
    EXPECT_FALSE(operation.rig.host.progress) << "the program is not busy";
    EXPECT_TRUE(operation.rig.host.commandsEnabled) << "the commands act";
    EXPECT_NE(operation.rig.host.tab, kNoTab) << "the pages are shown";
    EXPECT_FALSE(operation.rig.engine.IsRestoreAfterSoftware());
    EXPECT_FALSE(CAlignComms::HasSavedRequest());
  }
  // The value of `index` in the customisation file at `path`.
  std::string ValueInFile(const std::string& path, const CParamIndex& index) {
    CustomisationStore kept(0, 0, host.ruleFilePath.c_str(), 3);
    kept.SetDefaults();
    CArchive archive = CArchive::OpenForLoading(path);
    kept.Serialize(archive);
    return RawText(kept, index);
  }

  sim::SimCustomisation first{host.ruleFilePath};
  sim::SimCustomisation sameCode{host.ruleFilePath};
  sim::SimCustomisation otherCode{host.ruleFilePath};
  std::vector<SentRequest> secondSaw;
};

// The operations that restart the radio at their end, with the radio back after its restart.
class RestartTest : public AnotherRadioTest,
                    public testing::WithParamInterface<std::tuple<OperationRow, Back, int>> {};

const OperationRow kRestartRows[] = {
    RowOf<DownloadOperation>("Download"),
    RowOf<PreparedWritesOperation>("DownloadWithKeysAndPins"),
    RowOf<AutomaticDownloadOperation>("AutomaticDownload"),
    RowOf<UpgradeOperation>("Upgrade"),
    RowOf<SoftwareOperation>("SoftwareDownload"),
    RowOf<GpsOperation>("GpsDownload"),
    RowOf<DepersonaliseOperation>("Depersonalise"),
};

TEST_P(RestartTest, TheRadioBackGetsNothingOfTheFirstRadios) {
  const auto [row, back, silence] = GetParam();
  const std::unique_ptr<Operation> operation = row.make(*store, first);
  RadioDriver driver(operation->rig, [&operation](const SentRequest& request) {
    return operation->Answer(request);
  });
  driver.RestartAfter(silence);
  Run(*operation, driver, back);

  EXPECT_TRUE(WritesToTheSecond().empty()) << testing::PrintToString(WritesToTheSecond());
  ExpectAtRest(*operation);
  if (operation->Unattended()) {
    EXPECT_EQ(operation->reports, std::vector<std::string>{kAutomaticSucceeded});
    return;
  }
  const std::vector<std::string> copies = operation->RestoreCopies();
  if (std::string(row.name) == "Upgrade" && back != Back::Same) {
    // The radio upgraded has no customisation: its copy stays, and the message names it and the
    // two radios.
    EXPECT_FALSE(operation->HasCompleted());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ValueInFile(copies[0], CParamIndex(1210)), "3");
    ASSERT_EQ(operation->Told().size(), 1u) << testing::PrintToString(operation->Told());
    const std::string told = operation->Told()[0];
    const std::vector<std::string> parts = {
        kOtherRadioTold, "serial number SN77777", "serial number SN12345, TEI 123456789012345",
        "nothing has been written to it", "kept in " + copies[0]};
    for (const std::string& part : parts)
      EXPECT_NE(told.find(part), std::string::npos) << part << "\n" << told;
    return;
  }
  EXPECT_TRUE(operation->HasCompleted()) << testing::PrintToString(operation->rig.host.messages);
  EXPECT_TRUE(operation->Told().empty()) << testing::PrintToString(operation->Told());
  EXPECT_TRUE(copies.empty()) << "a restored customisation is kept no more";
}

std::string RestartName(const testing::TestParamInfo<std::tuple<OperationRow, Back, int>>& info) {
  return std::string(std::get<OperationRow>(info.param).name) +
         BackName(std::get<Back>(info.param)) + std::to_string(std::get<int>(info.param)) + "Ms";
}

// Back before the link took its silence for the restart's answer, in seconds, in minutes.
INSTANTIATE_TEST_SUITE_P(Operations, RestartTest,
                         testing::Combine(testing::ValuesIn(kRestartRows),
                                          testing::Values(Back::Same, Back::SameCode,
                                                          Back::OtherCode),
                                          testing::Values(200, 4'000, 120'000)),
                         RestartName);

// A download whose radio is switched off and on after its hardware code was checked goes on only
// once the radio back has passed the check again: the same radio and another of the same code
// take the open customisation, which is meant for whichever radio is connected; another of
// another code is asked about first, and No writes nothing into it.
class DownloadCheck : public DownloadOperation {
 public:
  using DownloadOperation::DownloadOperation;
  FakeDownloadHost& Host() { return m_host; }
};

class CutDownloadTest : public AnotherRadioTest, public testing::WithParamInterface<Back> {};

TEST_P(CutDownloadTest, TheRadioBackIsCheckedAgainBeforeTheCustomisationGoesIn) {
  const Back back = GetParam();
  DownloadCheck download(*store, first);
  download.Host().ok = false;  // No to a mismatch of the hardware code
  RadioDriver driver(download.rig,
                     [&download](const SentRequest& request) { return download.Answer(request); });
  driver.RestartAfter(4'000);
  // The disabled state, the hardware code, the mode, engineering mode: cut at the voltage.
  driver.Fail(4, Fault::PowerCycle);
  Run(download, driver, back);

  const std::vector<SentRequest>& sent = download.rig.comms.requests;
  ASSERT_GT(sent.size(), 5u);
  EXPECT_EQ(sent[4].code, radio::MSG_READ_ADC);
  EXPECT_EQ(sent[5], (SentRequest{radio::MSG_READ_PARAMETER, {0x03, 0x85}}))
      << "the hardware code is read again first";
  ExpectAtRest(download);
  if (back == Back::OtherCode) {
    ASSERT_EQ(download.Host().questions.size(), 1u);
    EXPECT_NE(download.Host().questions[0].find("BK3TS0000000123XY"), std::string::npos);
    EXPECT_TRUE(WritesToTheSecond().empty()) << testing::PrintToString(WritesToTheSecond());
    EXPECT_FALSE(download.HasCompleted());
    return;
  }
  EXPECT_TRUE(download.Host().questions.empty());
  EXPECT_TRUE(download.HasCompleted());
  EXPECT_LT(FirstOf(sent, radio::MSG_DOWNLOAD_CUSTOMISATION), sent.size());
}

INSTANTIATE_TEST_SUITE_P(RadioBack, CutDownloadTest,
                         testing::Values(Back::Same, Back::SameCode, Back::OtherCode),
                         [](const testing::TestParamInfo<Back>& info) {
                           return BackName(info.param);
                         });

// A software download cut before its image does not go on with the radio back, which its checks
// and the user's confirmation were not for: the software is not sent, and the user is told.
TEST_F(AnotherRadioTest, ASoftwareDownloadCutBeforeItsImageSendsNothingToTheRadioBack) {
  SoftwareOperation software(*store, first);
  RadioDriver driver(software.rig,
                     [&software](const SentRequest& request) { return software.Answer(request); });
  driver.RestartAfter(4'000);
  driver.Fail(2, Fault::PowerCycle);  // the mode read, after the confirmation
  Run(software, driver, Back::SameCode);

  EXPECT_TRUE(WritesToTheSecond().empty()) << testing::PrintToString(WritesToTheSecond());
  EXPECT_FALSE(software.HasCompleted());
  ASSERT_EQ(software.Told().size(), 1u) << testing::PrintToString(software.Told());
  EXPECT_NE(software.Told()[0].find("the radio keeps its software"), std::string::npos);
  ExpectAtRest(software);
}

// An upgrade whose radio is switched off and on while its customisation is read reads the radio
// back whole: the customisation it writes back is that radio's own, never one made of two.
TEST_F(AnotherRadioTest, AnUpgradeCutWhileReadingReadsTheRadioBackWhole) {
  UpgradeOperation upgrade(*store, first);
  RadioDriver driver(upgrade.rig,
                     [&upgrade](const SentRequest& request) { return upgrade.Answer(request); });
  driver.RestartAfter(4'000);
  driver.Fail(2, Fault::PowerCycle);  // the customisation data
  Run(upgrade, driver, Back::SameCode);

  ASSERT_FALSE(secondSaw.empty());
  EXPECT_EQ(secondSaw.front(), (SentRequest{radio::MSG_READ_PARAMETER, {0x03, 0x85}}))
      << "read again from its hardware code";
  EXPECT_TRUE(upgrade.HasCompleted()) << testing::PrintToString(upgrade.Told());
  EXPECT_EQ(Raw(CParamIndex(1210)), "5") << "the radio back's own value went back into it";
  EXPECT_EQ(Raw(CParamIndex(23)), "SN77777");
  ExpectAtRest(upgrade);
}

// A radio that gives less at the upgrade's reads of its identity, before the software and once it
// is back: its serial number (23) or its TEI (960) refused, unknown to it, or busy at each read
// (Retry). What it does give tells it apart, so the upgrade completes and the customisation goes
// back into it; a radio that does not know 23 is refused by the upload that reads it first, as
// it always was, and keeps everything.
TEST_F(AnotherRadioTest, ARadioThatWithholdsItsSerialNumberOrTeiIsUpgradedOnTheOther) {
  const struct {
    const char* name;
    std::uint8_t failure;
  } answers[] = {{"refused", COMMS_FAIL_UNSPECIFIED},
                 {"unknown", COMMS_FAIL_UNKNOWN_SUBTYPE},
                 {"busy", COMMS_FAIL_BUSY}};
  for (const int parameter : {23, 960})
    for (const auto& answer : answers) {
      SCOPED_TRACE(std::to_string(parameter) + " " + answer.name);
      UpgradeOperation upgrade(*store, first);
      const bool busy = answer.failure == COMMS_FAIL_BUSY;
      upgrade.rig.retry = busy;
      int lastBusyStep = session::STEP_IDLE;
      RadioDriver driver(upgrade.rig, [&](const SentRequest& request) {
        const int step = upgrade.rig.engine.ReplyTag();
        const bool identityRead =
            step == session::STEP_UPGRADE_SERIAL_NUMBER || step == session::STEP_UPGRADE_TEI ||
            step == session::STEP_RESTORE_SERIAL_NUMBER || step == session::STEP_RESTORE_TEI;
        const bool read = request.code == radio::MSG_READ_PARAMETER &&
                          request.data == (Bytes{static_cast<std::uint8_t>(parameter >> 8),
                                                 static_cast<std::uint8_t>(parameter)});
        if (read && (!busy || (identityRead && std::exchange(lastBusyStep, step) != step)))
          return RadioAnswer{answer.failure, {0}};
        return upgrade.Answer(request);
      });
      driver.RestartAfter(4'000);
      Run(upgrade, driver, Back::Same);
      const bool refusedByTheUpload =
          parameter == 23 && !busy && answer.failure == COMMS_FAIL_UNKNOWN_SUBTYPE;
      EXPECT_EQ(upgrade.HasCompleted(), !refusedByTheUpload)
          << testing::PrintToString(upgrade.Told());
      if (refusedByTheUpload) {
        EXPECT_EQ(FirstOf(upgrade.rig.comms.requests, radio::MSG_DOWNLOAD_SOFTWARE),
                  upgrade.rig.comms.requests.size());
      } else if (busy) {
        EXPECT_EQ(upgrade.Told().size(), 2u) << "each identity read was asked again";
      } else {
        EXPECT_TRUE(upgrade.Told().empty()) << testing::PrintToString(upgrade.Told());
      }
      EXPECT_TRUE(upgrade.RestoreCopies().empty());
      ExpectAtRest(upgrade);
    }
}

// The radio answers busy when it is prepared for the upgrade's restore, and the cable is moved to
// another radio while the user is asked whether to try again: Retry writes nothing into the
// radio connected now, which is read and found not to be the one upgraded.
TEST_F(AnotherRadioTest, ARetryOfTheRestoreAfterTheCableWasMovedWritesNothing) {
  std::size_t prepare = 0;
  {
    UpgradeOperation reference(*store, first);
    RadioDriver driver(reference.rig, [&reference](const SentRequest& request) {
      return reference.Answer(request);
    });
    driver.RestartAfter(4'000);
    Run(reference, driver, Back::Same);
    const std::vector<SentRequest>& sent = reference.rig.comms.requests;
    prepare = FirstOf(sent, radio::MSG_DOWNLOAD_CUSTOMISATION) - 1;
    ASSERT_EQ(sent.at(prepare).code, radio::MSG_PREPARE_DOWNLOAD);
  }

  UpgradeOperation upgrade(*store, first);
  sim::SimCustomisation* connected = &first;
  RadioDriver driver(upgrade.rig, [&](const SentRequest& request) {
    if (connected != &first) secondSaw.push_back(request);
    return RadioHolding(*connected, request);
  });
  driver.RestartAfter(4'000);
  driver.Fail(prepare, Fault::BusyRetried);
  CAlignComms::SetWarningPresenter([&](const std::string& text, bool retryCancel) {
    upgrade.rig.host.messages.push_back(text);
    if (retryCancel) {
      connected = &sameCode;
      upgrade.rig.comms.LinkDown();
      upgrade.rig.comms.LinkUp();
    }
    return retryCancel;
  });
  Run(upgrade, driver, Back::Same);

  EXPECT_FALSE(secondSaw.empty()) << "the radio connected now was read";
  EXPECT_TRUE(WritesToTheSecond().empty()) << testing::PrintToString(WritesToTheSecond());
  ASSERT_EQ(upgrade.Told().size(), 2u) << testing::PrintToString(upgrade.Told());
  EXPECT_NE(upgrade.Told()[1].find(kOtherRadioTold), std::string::npos) << upgrade.Told()[1];
  ASSERT_EQ(upgrade.RestoreCopies().size(), 1u);
  EXPECT_EQ(ValueInFile(upgrade.RestoreCopies()[0], CParamIndex(1210)), "3");
  ExpectAtRest(upgrade);
}

// Between two steps of the restore, with nothing in flight, the cable is moved to another radio of
// the same model: its link goes down and comes up before the next step runs. The next step is not
// sent to it: the radio back is read again, identity included, and gets nothing.
TEST_F(AnotherRadioTest, ARadioChangedBetweenTwoStepsOfTheRestoreGetsNothing) {
  UpgradeOperation upgrade(*store, first);
  SessionRig& rig = upgrade.rig;
  sim::SimCustomisation* connected = &first;
  std::size_t answered = 0;
  // Answers the requests as the radio connected, each followed by what it leads to, until one
  // that `stop` picks out is sent.
  const auto answerUntil = [&](const std::function<bool(const SentRequest&)>& stop) {
    rig.host.RunPosted();
    while (answered < rig.comms.requests.size() && !(stop && stop(rig.comms.requests[answered]))) {
      const SentRequest request = rig.comms.requests[answered++];
      if (connected != &first) secondSaw.push_back(request);
      rig.comms.Reply(request.code, RadioHolding(*connected, request).data);
      rig.host.RunPosted();
    }
  };
  upgrade.Start();
  answerUntil(nullptr);  // up to the software, which the radio restarts with
  rig.comms.LinkDown();
  rig.comms.LinkUp();
  answerUntil(
      [](const SentRequest& request) { return request.code == radio::MSG_READ_RADIO_MODE; });
  ASSERT_EQ(rig.comms.requests.size(), answered + 1) << "the restore reads the radio's mode";
  rig.comms.Reply(radio::MSG_READ_RADIO_MODE, {RADIO_MODE_NORMAL});
  ++answered;
  connected = &sameCode;
  rig.comms.LinkDown();
  rig.comms.LinkUp();
  answerUntil(nullptr);

  EXPECT_FALSE(secondSaw.empty()) << "the radio connected now was read";
  EXPECT_TRUE(WritesToTheSecond().empty()) << testing::PrintToString(WritesToTheSecond());
  ASSERT_EQ(upgrade.Told().size(), 1u) << testing::PrintToString(upgrade.Told());
  EXPECT_NE(upgrade.Told()[0].find(kOtherRadioTold), std::string::npos) << upgrade.Told()[0];
  EXPECT_EQ(upgrade.RestoreCopies().size(), 1u);
  ExpectAtRest(upgrade);
}

// Every question a radio operation asks, crossed with what may happen while it is open: the cable
// moved to another radio (its link going down and coming up, or its port going and coming back),
// or the program closed; and then each answer. By the time the user answers, the operation has
// ended with its message: the question's box has been closed, the answer carries nothing on, and
// nothing says the operation completed. The radio connected now, of the open customisation's
// hardware code, is only read as any radio newly connected.

// What leads radio A to the question.
enum class Lead {
  None,              // the operation asks whatever the radio holds
  LowVoltage,        // "Radio Voltage is less than allowed minimum. Continue with download ?"
  ListSizeMismatch,  // "Read parameter index size mismatch ... ignore this parameter ...?"
  UnknownParameter,  // "Parameter 9990 ... not known to this Programmer ... Continue ?"
  BusyOnce,          // the voltage read answered busy once: Retry or Cancel
};

struct QuestionRow {
  const char* name;
  OperationRow operation;
  Lead lead = Lead::None;
  // The question among those the operation asks (0 the first).
  std::size_t question = 0;
  // Radio A is of another hardware code than the open customisation.
  bool otherCode = false;
};

// What happens while the question is open.
enum class Meanwhile { CableMoved, LinkBackWhileTold, AdapterMoved, ProgramClosed };

const char* MeanwhileName(Meanwhile meanwhile) {
  switch (meanwhile) {
    case Meanwhile::CableMoved:
      return "CableMoved";
    case Meanwhile::LinkBackWhileTold:
      return "LinkBackWhileTold";
    case Meanwhile::AdapterMoved:
      return "AdapterMoved";
    case Meanwhile::ProgramClosed:
      return "ProgramClosed";
  }
  return "";
}

// A radio software download of a file for a product the program does not know: the checks ask.
const OperationRow kUnknownProductSoftware{
    "", [](CustomisationStore& document, sim::SimCustomisation& radio) {
      auto software = std::make_unique<SoftwareOperation>(document, radio);
      softwaretest::DrsFile drs = MobileSoftware();
      drs.productLetter = 'Z';
      software->UseSoftware(drs);
      return std::unique_ptr<Operation>(std::move(software));
    }};

const QuestionRow kQuestionRows[] = {
    {"DownloadHardwareCode", RowOf<DownloadOperation>(""), Lead::None, 0, true},
    {"DownloadVoltage", RowOf<DownloadOperation>(""), Lead::LowVoltage},
    {"DownloadBusyRetry", RowOf<DownloadOperation>(""), Lead::BusyOnce},
    {"DownloadListSize", RowOf<DownloadOperation>(""), Lead::ListSizeMismatch},
    {"AutomaticDownloadVoltage", RowOf<AutomaticDownloadOperation>(""), Lead::LowVoltage},
    {"UploadUnknownParameter", RowOf<UploadOperation>(""), Lead::UnknownParameter},
    {"UploadListSize", RowOf<UploadOperation>(""), Lead::ListSizeMismatch},
    {"UpgradeUnknownParameter", RowOf<UpgradeOperation>(""), Lead::UnknownParameter},
    {"SoftwareFile", RowOf<SoftwareOperation>(""), Lead::None, 0},
    {"SoftwareCheck", kUnknownProductSoftware, Lead::None, 1},
    {"SoftwareConfirmation", RowOf<SoftwareOperation>(""), Lead::None, 1},
};

class OpenQuestionTest
    : public AnotherRadioTest,
      public testing::WithParamInterface<std::tuple<QuestionRow, Meanwhile, bool>> {
 protected:
  // Radio A's answer to `request` where it leads to the question.
  std::optional<RadioAnswer> LeadTo(Lead lead, sim::SimCustomisation& radio,
                                    const SentRequest& request) {
    switch (lead) {
      case Lead::None:
        break;
      case Lead::LowVoltage:
        if (request.code == radio::MSG_READ_ADC) return RadioAnswer{0, {0, 0, 0}};
        break;
      case Lead::ListSizeMismatch:
        if (request.code == radio::MSG_READ_PARAMETER_LIST)
          return RadioAnswer{0, ListOneSizeOff(radio.ParameterListReply())};
        break;
      case Lead::UnknownParameter:
        if (request.code == radio::MSG_READ_PARAMETER_LIST) {
          Bytes list = radio.ParameterListReply();
          list.insert(list.end(), {9990 >> 8, 9990 & 0xFF, 2, 0, 0, 4});
          return RadioAnswer{0, list};
        }
        break;
      case Lead::BusyOnce:
        if (request.code == radio::MSG_READ_ADC && !std::exchange(m_busyAnswered, true))
          return RadioAnswer{COMMS_FAIL_BUSY, {0}};
        break;
    }
    return std::nullopt;
  }

 private:
  // The list with the size of its first list parameter one byte larger than the rules give.
  Bytes ListOneSizeOff(Bytes list) const {
    for (std::size_t at = 0; at + 6 <= list.size(); at += 6) {
      const int number = list[at] << 8 | list[at + 1];
      if (number >= 900 && number <= 999) continue;
      if (!store->HasParameterNumber(number) || !store->IsListParameter(number)) continue;
      ++list[at + 5];
      return list;
    }
    ADD_FAILURE() << "the radio lists no list parameter";
    return list;
  }

  bool m_busyAnswered = false;
};

TEST_P(OpenQuestionTest, TheAnswerCarriesNothingOnIntoTheRadioConnectedNow) {
  const auto [row, meanwhile, yes] = GetParam();
  sim::SimCustomisation& radioA = row.otherCode ? otherCode : first;
  const std::unique_ptr<Operation> operation = row.operation.make(*store, radioA);
  SessionRig& rig = operation->rig;
  sim::SimCustomisation* connected = &radioA;
  RadioDriver driver(rig, [&](const SentRequest& request) {
    if (connected != &radioA) {
      secondSaw.push_back(request);
      return RadioHolding(*connected, request);
    }
    return LeadTo(row.lead, radioA, request).value_or(RadioHolding(radioA, request));
  });
  driver.ComeBackAfter(0);  // a port closed is opened again at once
  operation->AnswerQuestions(true);
  std::size_t asked = 0;
  std::optional<std::size_t> sentAtClose;
  std::string closeTold;
  rig.host.whileAsked = [&] {
    if (asked++ != row.question) return;
    operation->AnswerQuestions(yes);
    switch (meanwhile) {
      case Meanwhile::CableMoved:
        connected = &sameCode;
        rig.comms.LinkDown();
        rig.comms.LinkUp();  // radio C asks for the link
        break;
      case Meanwhile::LinkBackWhileTold:
        // The cable moved, and radio C asks for the link while the user reads why the operation
        // ended: the box's event loop starts reading radio C, whose first request is still out
        // when the box is closed.
        connected = &sameCode;
        rig.host.whileShown = [&] {
          rig.host.whileShown = nullptr;
          rig.comms.LinkUp();
          rig.host.RunPosted();
        };
        rig.comms.LinkDown();
        if (std::exchange(rig.host.whileShown, nullptr)) rig.comms.LinkUp();  // nothing told yet
        break;
      case Meanwhile::AdapterMoved:
        connected = &sameCode;
        rig.comms.LinkDown();
        rig.comms.Closed();  // the driver opens the port again
        break;
      case Meanwhile::ProgramClosed:
        closeTold = rig.engine.CloseProgram();
        sentAtClose = rig.comms.requests.size();
        break;
    }
  };
  operation->Start();
  driver.Run();

  ASSERT_GT(asked, row.question) << "the question was asked";
  EXPECT_EQ(rig.host.questionsOpen, 0);
  EXPECT_GE(rig.host.questionsClosed, 1) << "its box was closed";
  EXPECT_FALSE(operation->HasCompleted()) << testing::PrintToString(rig.host.statuses);
  EXPECT_TRUE(WritesToTheSecond().empty()) << testing::PrintToString(WritesToTheSecond());
  if (meanwhile == Meanwhile::ProgramClosed) {
    EXPECT_EQ(rig.comms.requests.size(), sentAtClose) << "nothing is sent once the program closes";
    EXPECT_FALSE(closeTold.empty()) << "the close tells what it stopped";
    return;
  }
  if (operation->Unattended()) {
    EXPECT_EQ(operation->reports, std::vector<std::string>{kAutomaticAborted});
    EXPECT_TRUE(secondSaw.empty()) << "the program closes";
    return;
  }
  EXPECT_EQ(secondSaw, ReconnectionRequests()) << "radio C is only read";
  const std::vector<std::string> told = operation->Told();
  EXPECT_TRUE(std::any_of(
      told.begin(), told.end(),
      [](const std::string& text) { return text.find("Unsuccessful") != std::string::npos; }))
      << "the cut-off is told\n"
      << testing::PrintToString(told);
  ExpectAtRest(*operation);
}

std::string OpenQuestionName(
    const testing::TestParamInfo<std::tuple<QuestionRow, Meanwhile, bool>>& info) {
  return std::string(std::get<QuestionRow>(info.param).name) +
         MeanwhileName(std::get<Meanwhile>(info.param)) +
         (std::get<bool>(info.param) ? "ThenYes" : "ThenNo");
}

INSTANTIATE_TEST_SUITE_P(
    Questions, OpenQuestionTest,
    testing::Combine(testing::ValuesIn(kQuestionRows),
                     testing::Values(Meanwhile::CableMoved, Meanwhile::LinkBackWhileTold,
                                     Meanwhile::AdapterMoved, Meanwhile::ProgramClosed),
                     testing::Bool()),
    OpenQuestionName);

// A command's question before it starts its operation (the security notice, the validation, the
// software dialogs, the key choice) is answered for the radio connected when it was asked: once
// the link has gone or come back, or the program has closed, the answer is not acted on, and the
// user is told to choose the command again (not while the program closes).
TEST_F(AnotherRadioTest, ACommandsQuestionOutlivedByTheLinkIsNotActedOn) {
  struct Case {
    const char* name;
    std::function<void(SessionRig&)> meanwhile;
    bool actedOn;
    bool told;
  };
  const Case cases[] = {
      {"nothing", [](SessionRig&) {}, true, false},
      {"the cable moved",
       [](SessionRig& rig) {
         rig.comms.LinkDown();
         rig.comms.LinkUp();
       },
       false, true},
      {"the port lost", [](SessionRig& rig) { rig.comms.Closed(); }, false, true},
      {"the program closed", [](SessionRig& rig) { rig.engine.CloseProgram(); }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SessionRig rig;
    rig.LinkUpQuietly();
    rig.host.whileAsked = [&] { c.meanwhile(rig); };
    const std::optional<bool> answer = rig.engine.BeforeStart([] {
      return session::CBoxPresenter::Instance()
          .Show(session::BoxKind::Question, [] { return true; })
          .value_or(false);
    });
    EXPECT_EQ(answer.has_value(), c.actedOn);
    EXPECT_EQ(rig.host.questionsClosed, c.actedOn ? 0 : 1);
    EXPECT_EQ(rig.host.messages.size(), c.told ? 1u : 0u)
        << testing::PrintToString(rig.host.messages);
    EXPECT_EQ(rig.host.questionsOpen, 0);
  }
}

}  // namespace
