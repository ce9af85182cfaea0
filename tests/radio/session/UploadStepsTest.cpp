// The customisation upload in virtual time against a simulated radio's customisation: every value
// the radio holds reaches the document, the single reads follow the radio's kind, bad replies end
// the upload with their text, and every fault at every request either ends the upload (its end
// handler told, so that the frame puts the document back) or is recovered from.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "RadioDriver.h"
#include "RecordedQuestions.h"
#include "model/InstalledStoreFixture.h"
#include "radio/codec/ParameterListCheck.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/SessionTextMapping.h"
#include "radio/session/UploadSteps.h"
#include "tests/sim/SimCustomisation.h"
#include "tests/sim/TalkGroupValues.h"

namespace {

using namespace session;
using namespace session_test;

constexpr char kComplete[] = "Customisation Upload Complete";

// One upload into `document` on an engine of its own.
struct UploadRun {
  UploadRun(CustomisationStore& document, sim::SimCustomisation& simulated)
      : document(document), radio(simulated) {
    steps.SetEndHandler([this](bool completed) { ends.push_back(completed); });
    rig.LinkUpQuietly();
  }
  void Run(const std::function<void(RadioDriver&)>& arrange = {}) {
    RadioDriver driver(rig,
                       [this](const SentRequest& request) { return AnswerFrom(radio, request); });
    if (arrange) arrange(driver);
    steps.Start(document);
    driver.Run();
  }
  // The parameters read one by one after the customisation data, in order.
  std::vector<int> ReadsAfterData() const {
    std::vector<int> numbers;
    bool data = false;
    for (const SentRequest& request : rig.comms.requests) {
      if (request.code == radio::MSG_UPLOAD_CUSTOMISATION)
        data = true;
      else if (data && request.code == radio::MSG_READ_PARAMETER && request.data.size() == 2)
        numbers.push_back(request.data[0] << 8 | request.data[1]);
    }
    return numbers;
  }

  CustomisationStore& document;
  sim::SimCustomisation& radio;
  SessionRig rig;
  RecordedQuestions questions;
  CSessionTextMapping mapping{rig.engine};
  CUploadSteps steps{rig.engine, mapping, questions};
  std::vector<bool> ends;
};

class UploadStepsTest : public InstalledStoreFixture {
 protected:
  // A radio is connected: the elements' own visibility, which the list check sets, counts.
  UploadStepsTest() { host.linkWasUp = true; }

  sim::SimCustomisation radio{host.ruleFilePath};
};

// Every stored element of `store` in walk order.
std::vector<CParamIndex> Elements(CustomisationStore& store) {
  std::vector<CParamIndex> indices;
  try {
    CParamIndex index;
    for (store.FirstParameter(index);; store.NextParameter(index)) indices.push_back(index);
  } catch (const CRulesError&) {
    // the walk's normal end
  }
  return indices;
}

// The value the radio's element becomes in the document. The texts come back as written (the
// blanks that pad the talk-group names and the 9100 entries to their fields stay on the radio),
// and an empty directory entry as a field of 0xFF characters. A talk group not in use travels
// with the number 0xFFFF, whose top five bits are its UDSL number.
std::string AsRead(CustomisationStore& radioStore, const CParamIndex& index) {
  std::string text = RawText(radioStore, index);
  const int number = index.GetIndex();
  const bool talkGroup = number >= 3300 && number <= 3309;
  const auto size = static_cast<std::size_t>(std::max(radioStore.GetSize(index), 0));
  if (talkGroup && index.GetSubIndex2() == 10 &&
      *static_cast<std::uint16_t*>(radioStore[CParamIndex(number, index.GetSubIndex1(), 1)]) >=
          2047)
    text = "31";
  if (number == 3107 && index.GetSubIndex2() == 1 && text.empty()) text.assign(size, '\xFF');
  return text;
}

TEST_F(UploadStepsTest, EveryValueOfTheRadiosCustomisationReachesTheDocument) {
  radio.SetValue(CParamIndex(23), "SIM-SERIAL-0001");
  radio.SetValue(CParamIndex(27), "1111 222 33333");
  radio.SetValue(CParamIndex(21, 2), "4444 555 66666");
  radio.SetValue(CParamIndex(28), "1234 567 89012");
  radio.SetValue(CParamIndex(7500), "Intelligent");
  radio.SetValue(CParamIndex(7510), "1234");
  radio.SetValue(CParamIndex(7590), "12 24");
  radio.SetValue(CParamIndex(6001, 3, 2), "ABCD");
  // Every talk-group table in use but the last, whose second half is not.
  for (const auto& [index, text] : sim::TalkGroupsInUse(1, 1900)) radio.SetValue(index, text);
  UploadRun run(*store, radio);
  run.Run();

  EXPECT_EQ(run.ends, std::vector<bool>{true});
  EXPECT_TRUE(run.rig.host.messages.empty()) << run.rig.host.messages.front();
  EXPECT_TRUE(run.questions.asked.empty());
  EXPECT_EQ(run.rig.host.status, kComplete);
  EXPECT_EQ(run.rig.host.tab, 0);
  EXPECT_FALSE(run.rig.host.progress);
  EXPECT_EQ(run.ReadsAfterData(), (std::vector<int>{21, 6001, 23, 28, 29, 7500, 7510, 7520, 7530,
                                                    7540, 7550, 7560, 7570, 7580, 7590}));

  const auto listed = radio.ListedNumbers();
  const std::set<int> held(listed.begin(), listed.end());
  CustomisationStore& radioStore = radio.Store();
  int compared = 0, talkGroupFields = 0;
  for (const CParamIndex& index : Elements(radioStore)) {
    if (!held.count(index.GetIndex())) continue;
    SCOPED_TRACE(testing::PrintToString(index.GetIndex()) + "." +
                 std::to_string(index.GetSubIndex1()) + "." + std::to_string(index.GetSubIndex2()));
    EXPECT_EQ(RawText(*store, index), AsRead(radioStore, index));
    ++compared;
    if (index.GetIndex() >= 3300 && index.GetIndex() <= 3309) ++talkGroupFields;
  }
  EXPECT_GT(compared, 1000);
  EXPECT_EQ(talkGroupFields, 2000 * 10);
  EXPECT_EQ(RawText(*store, sim::TalkGroupField(1900, 2)), "GROUP 1900");
  EXPECT_EQ(RawText(*store, CParamIndex(7590)), "12 24");
  EXPECT_EQ(RawText(*store, CParamIndex(901, 1)), "BK1");
}

// The single reads follow the radio: a console two radio's code comes before the software
// version, a standard battery ends the reads, and a radio that lists its hardware code is read
// all the same.
TEST_F(UploadStepsTest, TheSingleReadsFollowTheRadiosKind) {
  struct Case {
    const char* name;
    std::function<void(sim::SimCustomisation&)> arrange;
    std::vector<int> reads;
  };
  const Case cases[] = {
      {"standard battery", [](sim::SimCustomisation&) {}, {21, 6001, 23, 28, 29, 7500}},
      {"console two",
       [](sim::SimCustomisation& r) {
         r.SetHardwareCode("BK6TS0000000123XY");
         r.SetValue(CParamIndex(27), "1111 222 33333");
       },
       {27, 21, 6001, 23, 28, 29, 7500}},
      {"hardware code listed",
       [](sim::SimCustomisation& r) {
         r.SetListsHardwareCode(true);
         r.SetValue(CParamIndex(23), "SIM-SERIAL-0001");
       },
       {21, 6001, 23, 28, 29, 7500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimCustomisation simulated(host.ruleFilePath);
    c.arrange(simulated);
    UploadRun run(*store, simulated);
    run.Run();
    EXPECT_EQ(run.ReadsAfterData(), c.reads);
    EXPECT_EQ(run.ends, std::vector<bool>{true});
    EXPECT_EQ(run.rig.host.status, kComplete);
    EXPECT_TRUE(run.rig.host.messages.empty()) << run.rig.host.messages.front();
  }
  EXPECT_EQ(RawText(*store, CParamIndex(23)), "SIM-SERIAL-0001");
  EXPECT_EQ(RawText(*store, CParamIndex(901, 1)), "BK1");
}

TEST_F(UploadStepsTest, RefusedItemsThatAreToleratedStoreTheirStandIns) {
  radio.SetReadReply(23, sim::SimReply::Error(COMMS_FAIL_UNSPECIFIED, {0}));
  radio.SetReadReply(28, sim::SimReply::Error(COMMS_FAIL_UNSPECIFIED, {0}));
  UploadRun run(*store, radio);
  run.Run();
  EXPECT_EQ(RawText(*store, CParamIndex(23)), "N/A for V5");
  EXPECT_EQ(RawText(*store, CParamIndex(28)), "0 0 0");
  EXPECT_EQ(run.rig.host.status, kComplete);
  EXPECT_EQ(run.ends, std::vector<bool>{true});
}

// Customisation data the radio should not send, or an item of another size than the rules give:
// one message, the upload ends and the frame is told to put the document back.
TEST_F(UploadStepsTest, BadDataOrAnItemOfTheWrongSizeEndsTheUploadWithItsText) {
  const Bytes good = radio.UploadData();
  struct Case {
    const char* name;
    std::function<void(sim::SimCustomisation&)> arrange;
    std::string messageStart;
  };
  const Case cases[] = {
      {"truncated",
       [&](sim::SimCustomisation& r) { r.SetUploadData(Bytes(good.begin(), good.end() - 3)); },
       "Corrupt Data Received From Radio On Index "},
      {"record of a number the rules do not know",
       [&](sim::SimCustomisation& r) {
         Bytes data = good;
         data.insert(data.end(), {0x27, 0x0E, 0x00, 0x01, 0x00});  // 9998
         r.SetUploadData(data);
       },
       "Read Customisation Data Failed on Index 9998 .\n"},
      {"oversized",
       [&](sim::SimCustomisation& r) {
         Bytes data = good;
         data.insert(data.end(), good.begin(), good.begin() + 7);
         r.SetUploadData(data);
       },
       "Corrupt Data Received From Radio On Index "},
      {"item of the wrong size",
       [](sim::SimCustomisation& r) {
         r.SetValue(CParamIndex(7500), "Intelligent");
         r.SetReadReply(7510, sim::SimReply::Ok({1, 2, 3}));
       },
       "Read parameter index size mismatch\nParameter index 7510 is 2 in size\n"
       "Radio reports parameter 7510 is 3 in size\nThis process will now be terminated."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimCustomisation simulated(host.ruleFilePath);
    c.arrange(simulated);
    UploadRun run(*store, simulated);
    run.Run();
    ASSERT_EQ(run.rig.host.messages.size(), 1u) << testing::PrintToString(run.rig.host.messages);
    EXPECT_EQ(run.rig.host.messages[0].rfind(c.messageStart, 0), 0u) << run.rig.host.messages[0];
    EXPECT_EQ(run.ends, std::vector<bool>{false});
    EXPECT_NE(run.rig.host.status, kComplete);
    EXPECT_EQ(run.rig.host.tab, 0);
    EXPECT_TRUE(run.rig.Idle());
    EXPECT_FALSE(run.rig.host.progress);
  }
}

// The upload that an upgrade runs first hands over to the software download after the battery
// type instead of ending with its completion text.
TEST_F(UploadStepsTest, AnUploadBeforeASoftwareDownloadHandsOverAfterTheBatteryType) {
  UploadRun run(*store, radio);
  run.rig.engine.SetUploadBeforeSoftware(true);
  run.Run();
  ASSERT_FALSE(run.ReadsAfterData().empty());
  std::vector<int> reads = run.ReadsAfterData();
  EXPECT_EQ(reads.back(), 901) << "the software download reads the hardware code first";
  reads.pop_back();
  EXPECT_EQ(reads.back(), 7500);
  EXPECT_EQ(run.ends, std::vector<bool>{true});
  EXPECT_NE(run.rig.host.status, kComplete);
  EXPECT_FALSE(run.rig.engine.IsUploadBeforeSoftware());
}

// A warning box is modal: while it is shown the program goes on handling its events (here two
// and a half seconds of them, the presence check's timer among them). The upload still ends with
// the one warning.
TEST_F(UploadStepsTest, AWrongModeReplyGivesOneWarningWhileEventsGoOnUnderTheBox) {
  UploadRun run(*store, radio);
  run.rig.engine.RestartPollTimer();
  CAlignComms::SetWarningPresenter([&](const std::string& text, bool) {
    run.rig.host.messages.push_back(text);
    run.rig.host.RunPosted();
    run.rig.host.clock.Advance(2500);
    run.rig.host.RunPosted();
    return false;
  });
  run.Run([](RadioDriver& driver) { driver.Fail(2, Fault::WrongMode); });
  run.rig.host.clock.Advance(2500);
  run.rig.host.RunPosted();
  EXPECT_EQ(run.rig.host.messages,
            std::vector<std::string>{"A specific communications request was not acceptable "
                                     "because the radio is in Normal mode. The current process "
                                     "will terminate."});
  EXPECT_EQ(run.ends, std::vector<bool>{false});
  EXPECT_EQ(run.rig.comms.requests[2].code, radio::MSG_UPLOAD_CUSTOMISATION);
}

class UploadFaultTest : public UploadStepsTest, public testing::WithParamInterface<Fault> {};

// The reads whose refusal the upload takes with a stand-in: the serial number, the language
// block, the secure processor and the key material. Any other refusal ends it.
bool RefusalIsPassedOn(const SentRequest& request) {
  if (request.code != radio::MSG_READ_PARAMETER || request.data.size() != 2) return false;
  const int number = request.data[0] << 8 | request.data[1];
  return number == 23 || number == 28 || number == 29 || number == 6001;
}

TEST_P(UploadFaultTest, AtEveryRequestEndsTheUploadOrIsRecoveredFrom) {
  const Fault fault = GetParam();
  radio.SetValue(CParamIndex(7500), "Intelligent");
  UploadRun reference(*store, radio);
  reference.Run();
  const std::vector<SentRequest> baseline = reference.rig.comms.requests;
  ASSERT_EQ(reference.rig.host.status, kComplete);

  for (std::size_t at = 0; at < baseline.size(); ++at) {
    SCOPED_TRACE(RequestName(baseline, at));
    UploadRun run(*store, radio);
    run.Run([&](RadioDriver& driver) { driver.Fail(at, fault); });

    const Course course = CourseOf(fault, RefusalIsPassedOn(baseline[at]));
    ExpectAtRestAfterFault(run.rig, baseline, at, course);
    EXPECT_EQ(run.ends, std::vector<bool>{course != Course::Ended}) << "told once";

    const std::vector<std::string>& messages = run.rig.host.messages;
    if (course != Course::Ended) {
      EXPECT_EQ(run.rig.host.status, kComplete);
      EXPECT_EQ(messages.size(), fault == Fault::BusyRetried ? 1u : 0u)
          << testing::PrintToString(messages);
    } else {
      EXPECT_EQ(messages.size(), 1u) << testing::PrintToString(messages);
      EXPECT_NE(run.rig.host.status, kComplete);
    }
  }
}

// A radio cut off in the middle of the upload: CutOffTest.cpp.
INSTANTIATE_TEST_SUITE_P(Faults, UploadFaultTest, testing::ValuesIn(kAnswerFaults), FaultTestName);

}  // namespace
