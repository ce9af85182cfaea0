// The steps that fit the open customisation to the connected radio's parameter list, in virtual
// time: the reconnection that reads the radio after its link comes up, the check after a file
// is opened and Save As Corvane's export, and every fault at every request of the reconnection.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "RadioDriver.h"
#include "RecordedQuestions.h"
#include "model/InstalledStoreFixture.h"
#include "radio/codec/DownloadImageEncoder.h"
#include "radio/codec/ParameterListCheck.h"
#include "radio/session/KeyMaterialVisibility.h"
#include "radio/session/ParameterListSteps.h"
#include "radio/session/SessionTextMapping.h"

namespace {

using namespace session;
using namespace session_test;

constexpr std::uint16_t kLacking = 3800;  // talk-group folders, which this radio does not list

// A radio that holds the installation's customisation but does not list `kLacking`, and whose
// key material can be refused.
struct RadioWithoutFolders {
  RadioAnswer operator()(const SentRequest& request) const {
    if (request.code == radio::MSG_READ_PARAMETER_LIST) {
      const Bytes full = customisation.ParameterListReply();
      Bytes list;
      for (std::size_t at = 0; at + 6 <= full.size(); at += 6)
        if ((full[at] << 8 | full[at + 1]) != kLacking)
          list.insert(list.end(), full.begin() + at, full.begin() + at + 6);
      return {0, list};
    }
    if (request.code == radio::MSG_READ_DISABLED_STATE) return {0, {0, 0}};
    if (request.code == radio::MSG_READ_PARAMETER && request.data == Bytes{0x17, 0x71} &&
        !keyMaterial)
      return {COMMS_FAIL_UNSPECIFIED, {1}};
    return AnswerFrom(customisation, request);
  }

  sim::SimCustomisation& customisation;
  bool keyMaterial = true;
};

// The engine with the parameter-list steps, the open document fitted to the radio.
struct ListCheckRun {
  ListCheckRun(CustomisationStore& document, sim::SimCustomisation& customisation)
      : radio{customisation}, openDocument(&document) {
    rig.host.document = &document;
    rig.engine.SetSsckVisibilityHandler(
        [&document](bool visible) { SetKeyMaterialVisible(document, visible); });
  }
  // The link comes up after a re-initialisation: the radio is read again.
  void Reconnect(const std::function<void(RadioDriver&)>& arrange = {}) {
    RadioDriver driver(rig, std::cref(radio));
    if (arrange) arrange(driver);
    CAlignComms::SetReinitialising(true);
    rig.comms.LinkDown();
    rig.comms.LinkUp();
    driver.Run();
  }
  void Run(int firstStep) {
    RadioDriver driver(rig, std::cref(radio));
    rig.engine.Start(firstStep);
    driver.Run();
  }

  RadioWithoutFolders radio;
  SessionRig rig;
  RecordedQuestions questions;
  CSessionTextMapping mapping{rig.engine};
  std::string exportFile;
  CustomisationStore* openDocument;
  CParameterListSteps steps{rig.engine, mapping, questions, [this] { return exportFile; },
                            [this] { return openDocument; }};
};

class ListCheckStepsTest : public InstalledStoreFixture {
 protected:
  // A radio is connected: the elements' own visibility, which the check sets, counts.
  ListCheckStepsTest() { host.linkWasUp = true; }

  sim::SimCustomisation customisation{host.ruleFilePath};
};

TEST_F(ListCheckStepsTest, TheReconnectionReadsTheRadioAndHidesWhatItDoesNotList) {
  ASSERT_TRUE(store->IsParameterVisible(CParamIndex(kLacking, 0)));
  ListCheckRun run(*store, customisation);
  run.Reconnect();
  EXPECT_EQ(run.rig.comms.Codes(),
            (std::vector<std::uint8_t>{radio::MSG_READ_PARAMETER, radio::MSG_READ_DISABLED_STATE,
                                       radio::MSG_READ_PARAMETER_LIST, radio::MSG_READ_PARAMETER,
                                       radio::MSG_READ_PARAMETER}));
  EXPECT_EQ(run.rig.comms.requests[3].data, (Bytes{0x17, 0xE3})) << "the security setting";
  EXPECT_EQ(run.rig.comms.requests[4].data, (Bytes{0x17, 0x71})) << "the key material";
  EXPECT_FALSE(store->IsParameterVisible(CParamIndex(kLacking, 0)));
  EXPECT_TRUE(store->IsParameterVisible(CParamIndex(3860)));
  EXPECT_TRUE(store->IsParameterVisible(CParamIndex(6001, 0, 1)));
  EXPECT_EQ(run.rig.host.radioHardwareCode, "BK1TS0000000123XY");
  EXPECT_TRUE(run.questions.asked.empty());
  EXPECT_TRUE(run.rig.host.messages.empty());
  EXPECT_TRUE(run.rig.Idle());
  EXPECT_FALSE(run.rig.host.progress);
}

// After a file is opened with the link idle the check runs alone, then the radio's key material
// is read: a radio without it gets it hidden in the document.
TEST_F(ListCheckStepsTest, AFileOpenedWithTheLinkIdleIsFittedToTheRadioAndItsKeyMaterialRead) {
  ListCheckRun run(*store, customisation);
  run.rig.LinkUpQuietly();
  run.radio.keyMaterial = false;
  run.Run(STEP_FILE_PARAMETER_LIST);
  EXPECT_EQ(run.rig.comms.Codes(),
            (std::vector<std::uint8_t>{radio::MSG_READ_PARAMETER_LIST, radio::MSG_READ_PARAMETER}));
  EXPECT_FALSE(store->IsParameterVisible(CParamIndex(kLacking, 0)));
  EXPECT_FALSE(store->IsParameterVisible(CParamIndex(6001, 0, 1)));
  EXPECT_EQ(run.rig.engine.RadioKeyMaterial(), CSessionEngine::KeyMaterial::Absent);
  EXPECT_TRUE(run.rig.host.messages.empty());
  EXPECT_TRUE(run.rig.Idle());
}

// Save As Corvane writes the image a download would send to the radio that is connected; a file
// that cannot be created is reported and leaves nothing behind.
TEST_F(ListCheckStepsTest, TheCorvaneExportWritesTheImageOfTheRadiosList) {
  const std::filesystem::path folder = Folder();
  ListCheckRun run(*store, customisation);
  run.rig.LinkUpQuietly();
  run.exportFile = (folder / "export.bin").string();
  run.Run(STEP_CORVANE_EXPORT);
  std::ifstream written(run.exportFile, std::ios::binary);
  const Bytes image{std::istreambuf_iterator<char>(written), {}};
  ASSERT_FALSE(image.empty());
  // The same list checked afresh gives the same image.
  const Bytes list = run.radio(SentRequest{radio::MSG_READ_PARAMETER_LIST, {}}).data;
  ASSERT_EQ(CheckParameterList(*store, ParseParameterList(list.data(), list.size()), false,
                               run.mapping, run.questions)
                .outcome,
            ParameterListOutcome::Completed);
  EXPECT_EQ(BuildDownloadImage(*store, false, run.mapping), image);
  EXPECT_TRUE(run.rig.host.messages.empty());

  run.exportFile = (folder / "no-such-folder" / "export.bin").string();
  run.Run(STEP_CORVANE_EXPORT);
  ASSERT_EQ(run.rig.host.messages.size(), 1u);
  EXPECT_EQ(run.rig.host.messages[0], "Can not create output file " + run.exportFile + ".");
  EXPECT_FALSE(std::filesystem::exists(folder / "no-such-folder"));
  EXPECT_TRUE(run.rig.Idle());
}

class ListCheckFaultTest : public ListCheckStepsTest, public testing::WithParamInterface<Fault> {};

// The reads of the reconnection whose refusal it takes: the PIN state (6115) and the key material
// (6001). Any other refusal ends it.
bool RefusalIsPassedOn(const SentRequest& request) {
  return request.code == radio::MSG_READ_PARAMETER &&
         (request.data == Bytes{0x17, 0xE3} || request.data == Bytes{0x17, 0x71});
}

TEST_P(ListCheckFaultTest, AtEveryRequestOfTheReconnectionEndsItOrIsRecoveredFrom) {
  const Fault fault = GetParam();
  ListCheckRun reference(*store, customisation);
  reference.Reconnect();
  const std::vector<SentRequest> baseline = reference.rig.comms.requests;
  for (std::size_t at = 0; at < baseline.size(); ++at) {
    SCOPED_TRACE(RequestName(baseline, at));
    ListCheckRun run(*store, customisation);
    run.Reconnect([&](RadioDriver& driver) { driver.Fail(at, fault); });

    const Course course = CourseOf(fault, RefusalIsPassedOn(baseline[at]));
    ExpectAtRestAfterFault(run.rig, baseline, at, course);
    const std::size_t expectedMessages =
        fault == Fault::BusyRetried || (course == Course::Ended && fault != Fault::Silence) ? 1 : 0;
    EXPECT_EQ(run.rig.host.messages.size(), expectedMessages)
        << testing::PrintToString(run.rig.host.messages);
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, ListCheckFaultTest, testing::ValuesIn(kAllFaults), FaultTestName);

}  // namespace
