// The preparations for alignment in virtual time: what they read and write, where the values
// come from, and every fault at every request (refused, busy, silent, the line dropped), after
// which the page is ready for another try and the store is gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "alignment/AlignFrequency.h"
#include "alignment/AlignPrepText.h"
#include "alignment/AlignRadioCheckRun.h"
#include "alignment/AlignSequencer.h"
#include "alignment/AlignWrites.h"
#include "alignment/PrepForAlignRun.h"
#include "alignment/PrepForRxAlignRun.h"
#include "tests/TestFolder.h"
#include "tests/alignment/AlignRunRig.h"
#include "tests/alignment/AlignmentScenarios.h"

namespace align_run {
namespace {

const std::string kAlignCfg = std::string(QV_SOURCE_DIR) + "/data/align.cfg";

using align_scenario::RadioAlignmentData;

// What the preparation reads of the radio besides its hardware code.
void SetUpRadio(FakeRunHost& host) {
  host.radio.SetAlignmentData(RadioAlignmentData());
  host.radio.SetTei("123456789012345");
  host.radio.SetParameter(970, {'S', 'N', '1'});
}

using PrepView = ButtonsPage<PrepForAlignView>;

class PrepForAlignRunTest : public ::testing::Test {
 protected:
  PrepForAlignRunTest() { SetUpRadio(host); }

  std::string StoreText(const CParamIndex& index) {
    std::string text;
    host.store->GetText(index, text);
    return text;
  }
  std::uint16_t Word(const CParamIndex& index) {
    return *static_cast<std::uint16_t*>((*host.store)[index]);
  }
  // OK, and the run to its end or to where it waits.
  void RunOk(CPrepForAlignRun& run) {
    run.OnOk();
    Settle(host);
  }

  TestFolder folder{"qv-prep"};
  FakeRunHost host;
  PrepView view;
};

TEST_F(PrepForAlignRunTest, FromTheRadioItOnlyReadsAndFillsTheStore) {
  {
    CPrepForAlignRun run(host, view);
    RunOk(run);
    EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
    EXPECT_FALSE(view.buttons) << "the page ends without its buttons acting again";
    EXPECT_EQ(Shapes(host),
              (std::vector<std::string>{"117:0", "157:2", "1:0", "157:2", "157:2", "115:1"}));
    EXPECT_EQ(host.link.requests[1].data, (Bytes{0x03, 0x85}));
    EXPECT_EQ(host.link.requests[5].data, Bytes{2});  // a portable radio
    ASSERT_NE(host.store, nullptr);
    EXPECT_EQ(Word(CParamIndex(900, 8)), 1008);
    EXPECT_EQ(StoreText(CParamIndex(910)), "66");
    EXPECT_EQ(StoreText(CParamIndex(960)), "123456789012345");  // unpacked
    EXPECT_EQ(StoreText(CParamIndex(970)), "SN1");
    // The session belongs to the radio read, known to be the one connected.
    ASSERT_NE(host.sessionRadio.Identity(), nullptr);
    EXPECT_EQ(*host.sessionRadio.Identity(),
              (AlignRadioIdentity{"AK1TS0000000123", "123456789012345", "SN1"}));
    EXPECT_EQ(host.sessionRadio.ToConfirm(), nullptr);
    EXPECT_EQ(StoreText(CParamIndex(901, 1)), "AK1");
    EXPECT_EQ(StoreText(CParamIndex(901, 8)), "0123");
    EXPECT_EQ(host.hardwareCode, "AK1TS0000000123");
    EXPECT_EQ(host.band, "TS");
    EXPECT_FALSE(host.progress);
    EXPECT_EQ(host.percents.back(), 100);
    EXPECT_TRUE(host.messages.empty());
    host.hardwareCode = "BK1TS0000000123";  // the document's code when the page goes
  }
  EXPECT_FALSE(host.portable) << "the portable flag follows the document's hardware code";
}

// The link comes back while the configuration file is being chosen (the radio restarted its
// link): the preparation ends there and says so, and the file chosen afterwards is neither read
// into the store that went with it nor written to the radio.
TEST_F(PrepForAlignRunTest, AFileChosenAfterTheLinkCameBackIsNotReadNorWritten) {
  host.useConfigurationFile = true;
  host.chosenFile = kAlignCfg;
  std::size_t sentAtChange = 0;
  host.whileChoosing = [&] {
    sentAtChange = host.link.requests.size();
    host.link.ComeBack();
  };
  CPrepForAlignRun run(host, view);
  RunOk(run);
  EXPECT_EQ(Shapes(host, sentAtChange), std::vector<std::string>{});
  EXPECT_EQ(host.store, nullptr);
  EXPECT_EQ(host.sessionRadio.Identity(), nullptr);
  EXPECT_TRUE(view.ended.empty()) << "the page stays for another try";
  EXPECT_TRUE(view.buttons);
  EXPECT_TRUE(host.Shown("No alignment session was opened"));
}

TEST_F(PrepForAlignRunTest, FromAFileItWritesEveryParameterAtItsWidth) {
  host.useConfigurationFile = true;
  const std::string elsewhere = folder.File("AT1X.cfg");
  std::filesystem::copy_file(kAlignCfg, elsewhere,
                             std::filesystem::copy_options::overwrite_existing);
  host.chosenFile = elsewhere;
  host.status_.SetComplete(CAlignStatus::kTx, true);
  CPrepForAlignRun run(host, view);
  RunOk(run);
  EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
  EXPECT_EQ(Shapes(host),
            (std::vector<std::string>{"117:0", "157:2", "157:2", "157:2", "34:18", "35:10",
                                      "9:1",   "17:98", "7:256", "6:12",  "18:1",  "21:1",
                                      "22:1",  "23:1",  "24:1",  "25:1",  "27:32", "8:64",
                                      "26:1",  "29:6",  "2:6",   "3:9",   "4:1",   "115:1"}));
  // The radio's TEI and serial number are read for the session's radio, and the file's kept.
  EXPECT_EQ(host.link.requests[2].data, (Bytes{0x03, 0xC0}));
  EXPECT_EQ(host.link.requests[3].data, (Bytes{0x03, 0xCA}));
  ASSERT_NE(host.sessionRadio.Identity(), nullptr);
  EXPECT_EQ(*host.sessionRadio.Identity(),
            (AlignRadioIdentity{"AK1TS0000000123", "123456789012345", "SN1"}));
  EXPECT_EQ(StoreText(CParamIndex(960)), "000000000000000");
  EXPECT_EQ(StoreText(CParamIndex(970)), "000000000");
  // Characters 0, 3, 4 and 9 of the hardware code name the proposed file.
  EXPECT_EQ(host.proposedFiles, std::vector<std::string>{"ATS0.cfg"});
  EXPECT_EQ(host.alignHost.configurationFilePath, elsewhere);
  EXPECT_EQ(host.radio.Received(34)[0], 800 >> 8);
  // The Q and I gains of 920.0.0 come first, then those of 920.1.0.
  const Bytes gains = host.radio.Received(17);
  ASSERT_EQ(gains.size(), 98u);
  EXPECT_EQ(Bytes(gains.begin(), gains.begin() + 4), (Bytes{100, 100, 100, 100}));
  EXPECT_FALSE(host.status_.IsComplete(CAlignStatus::kTx));
}

// A file's hardware code is never read: the store holds the radio's own code, so that the
// session's frequencies are those of the radio's band, and nothing asks about the file's.
TEST_F(PrepForAlignRunTest, FromAFileTheStoreKeepsTheRadiosHardwareCode) {
  std::stringstream example;
  example << "[901]\nValue1=XX9\nValue2=TZ\nValue8=ZZZZ\n" << std::ifstream(kAlignCfg).rdbuf();
  host.chosenFile = folder.File("TZ.cfg");
  std::ofstream(host.chosenFile) << example.str();
  host.useConfigurationFile = true;
  CPrepForAlignRun run(host, view);
  RunOk(run);
  ASSERT_EQ(view.ended, std::vector<int>{alignEndOk});
  EXPECT_TRUE(host.alignHost.questions.empty());
  EXPECT_EQ(host.band, "TS");
  const char* const pieces[] = {"AK1", "TS", "0", "00", "0", "0", "0", "0123"};
  for (int piece = 0; piece < 8; ++piece)
    EXPECT_EQ(StoreText(CParamIndex(901, piece + 1)), pieces[piece]) << piece;
  // TxF4, channel 2400 of the file, as Frequency Alignment shows its carrier.
  ASSERT_EQ(Word(CParamIndex(900, 4)), 2400);
  EXPECT_EQ(ChannelFrequencyText(host, AlignBand(host, ""), CParamIndex(900, 4), 0.00225),
            "380.00225");
}

// A dual-band radio gets its second band's matrix too, with that band selected around it.
TEST_F(PrepForAlignRunTest, FromAFileADualBandRadioGetsBothMatrices) {
  host.useConfigurationFile = true;
  host.chosenFile = kAlignCfg;
  host.radio.SetHardwareCode("AK1XB0000000123");
  CPrepForAlignRun run(host, view);
  RunOk(run);
  const std::vector<std::string> shapes = Shapes(host);
  const std::vector<std::string> matrices = {"17:98", "40:1", "17:98", "40:1", "7:256"};
  EXPECT_NE(std::search(shapes.begin(), shapes.end(), matrices.begin(), matrices.end()),
            shapes.end());
  EXPECT_EQ(host.radio.Received(17), AlignWriteData(*host.store, 921));
  EXPECT_EQ(host.radio.Received(40), Bytes{0});
  EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
}

// Answering No to the file question reads from the radio; Cancel ends the page with nothing
// sent.
TEST_F(PrepForAlignRunTest, TheFileQuestionChoosesTheRadioOrEndsThePage) {
  host.useConfigurationFile = true;
  host.fileAnswer = AlignPrepHost::Answer::No;
  {
    CPrepForAlignRun run(host, view);
    RunOk(run);
    EXPECT_EQ(Shapes(host).size(), 6u);
    EXPECT_TRUE(host.proposedFiles.empty());
  }
  FakeRunHost cancelled;
  PrepView cancelledView;
  cancelled.alignStart = true;  // /A asks even when the settings do not
  cancelled.fileAnswer = AlignPrepHost::Answer::Cancel;
  CPrepForAlignRun run(cancelled, cancelledView);
  run.OnOk();
  Settle(cancelled);
  EXPECT_TRUE(cancelled.Shown("retrieved from the alignment configuration file"));
  EXPECT_EQ(cancelledView.ended, std::vector<int>{alignEndCancel});
  EXPECT_TRUE(cancelled.link.requests.empty());
}

// The engineering-mode request is refused once as busy (Retry sends it again), then because the
// radio is in engineering mode already: the preparation goes on. In another mode it stops.
TEST_F(PrepForAlignRunTest, TheRadiosModeDecidesWhetherThePreparationGoesOn) {
  host.radio.SetEngineeringMode(true);
  host.radio.RejectAsBusy(1);
  {
    CPrepForAlignRun run(host, view);
    RunOk(run);
    EXPECT_TRUE(host.Shown("rejected by the radio whilst it was processing"));
    EXPECT_FALSE(host.Shown("Reply to msg 117"));
    EXPECT_EQ(Shapes(host), (std::vector<std::string>{"117:0", "117:0", "157:2", "1:0", "157:2",
                                                      "157:2", "115:1"}));
    EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
  }
  FakeRunHost other;
  PrepView otherView;
  other.link.ReplyAt(0, sim::SimReply::Error(4, {3}));
  CPrepForAlignRun run(other, otherView);
  run.OnOk();
  Settle(other);
  EXPECT_TRUE(other.Shown(prep_text::WrongModeText(3)));
  EXPECT_TRUE(otherView.ended.empty());
  EXPECT_TRUE(otherView.buttons);
  EXPECT_EQ(other.link.requests.size(), 1u);
}

// Whatever request fails, and however, the run ends with the store gone, the progress dialog
// closed and OK and Cancel acting again; a new OK then opens the session. (A refused read of the
// TEI or serial number does not end it: PrepForAlignIdentityTest.)
TEST(PrepForAlignFaultTest, AFaultAtAnyRequestLeavesThePageReadyForAnotherTry) {
  struct Path {
    bool fromFile;
    std::size_t requests;
    std::size_t teiRead;  // then the serial number's
  };
  for (const Path path : {Path{false, 6, 3}, Path{true, 22, 2}}) {
    for (std::size_t at = 0; at < path.requests; ++at) {
      for (const Fault fault : {Fault::Refused, Fault::Busy, Fault::Silent, Fault::LineDrop}) {
        if (fault == Fault::Refused && (at == path.teiRead || at == path.teiRead + 1)) continue;
        SCOPED_TRACE(::testing::Message() << "file " << path.fromFile << ", request " << at
                                          << ", fault " << static_cast<int>(fault));
        FakeRunHost host;
        PrepView view;
        SetUpRadio(host);
        host.useConfigurationFile = path.fromFile;
        host.chosenFile = kAlignCfg;
        host.answers = {false};  // Cancel for the busy radio
        host.link.FailAt(at, fault);
        CPrepForAlignRun run(host, view);
        run.OnOk();
        Settle(host);
        if (fault == Fault::Silent) {
          host.link.TimeOut();
          Settle(host);
        }
        EXPECT_EQ(host.link.requests.size(), at + 1) << "nothing after the fault";
        EXPECT_TRUE(view.ended.empty());
        EXPECT_TRUE(view.buttons);
        EXPECT_EQ(host.store, nullptr);
        EXPECT_FALSE(host.progress);
        EXPECT_FALSE(host.messages.empty() && view.status.empty()) << "the user is told";

        if (fault == Fault::LineDrop) host.link.ComeBack();
        Settle(host);
        run.OnOk();
        Settle(host);
        EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
        EXPECT_NE(host.store, nullptr);
      }
    }
  }
}

// A radio that gives less: each read of its identity refused, unknown to the radio, or answered
// busy once (Retry), from the radio and from a file. A TEI or serial number withheld leaves that
// part empty: the session opens on what the radio gives, and its own check of the radio later
// compares the same. A radio that gives neither is known by its hardware code alone, which the
// user is told. A hardware code withheld stops the preparation as it always did.
TEST(PrepForAlignIdentityTest, ARadioThatGivesLessIsPreparedOnWhatItGives) {
  enum class Answer { Refused, Unknown, BusyOnce };
  const struct {
    Answer answer;
    std::uint8_t failure;
    const char* name;
  } answers[] = {{Answer::Refused, COMMS_FAIL_UNSPECIFIED, "refused"},
                 {Answer::Unknown, COMMS_FAIL_UNKNOWN_SUBTYPE, "unknown"},
                 {Answer::BusyOnce, COMMS_FAIL_BUSY, "busy once"}};
  for (const bool fromFile : {false, true})
    for (const std::uint16_t parameter : {901, 960, 970})
      for (const auto& a : answers) {
        SCOPED_TRACE(std::string(fromFile ? "file, " : "radio, ") + std::to_string(parameter) +
                     " " + a.name);
        FakeRunHost host;
        PrepView view;
        SetUpRadio(host);
        host.useConfigurationFile = fromFile;
        host.chosenFile = kAlignCfg;
        const bool withheld = a.answer != Answer::BusyOnce;
        host.radio.RefuseRead(parameter, a.failure, withheld ? 0 : 1);
        CPrepForAlignRun run(host, view);
        run.OnOk();
        Settle(host);
        EXPECT_EQ(host.Shown("whilst it was processing an earlier request"), !withheld);
        if (parameter == 901 && withheld) {
          EXPECT_TRUE(host.Shown(a.answer == Answer::Refused ? CAlignComms::kUnspecifiedFailureText
                                                             : "unknown request sub-type"));
          EXPECT_TRUE(view.ended.empty());
          EXPECT_TRUE(view.buttons);
          EXPECT_EQ(host.store, nullptr);
          EXPECT_EQ(host.sessionRadio.Identity(), nullptr);
          continue;
        }
        EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
        AlignRadioIdentity expected = IdentityOf(FakeRunHost::kRadioCode, "123456789012345", "SN1");
        if (withheld) (parameter == 960 ? expected.tei : expected.serialNumber).clear();
        ASSERT_NE(host.sessionRadio.Identity(), nullptr);
        EXPECT_EQ(*host.sessionRadio.Identity(), expected);
        EXPECT_FALSE(host.Shown("neither its TEI nor its serial number"));
        if (!withheld) continue;

        host.link.ComeBack();  // the same radio: its check gives what the preparation read
        Settle(host);
        RecordingPage<AlignRunView> checkView;
        CAlignRadioCheckRun check(host, checkView);
        check.Start();
        Settle(host);
        EXPECT_EQ(checkView.ended, std::vector<int>{alignEndOk});
        EXPECT_TRUE(host.endedOn.empty());
        EXPECT_EQ(host.sessionRadio.ToConfirm(), nullptr);
      }
}

TEST(PrepForAlignIdentityTest, ARadioThatGivesNeitherTeiNorSerialNumberIsKnownByItsCode) {
  FakeRunHost host;
  PrepView view;
  SetUpRadio(host);
  host.radio.RefuseRead(960, COMMS_FAIL_UNSPECIFIED);
  host.radio.RefuseRead(970, COMMS_FAIL_UNKNOWN_SUBTYPE);
  CPrepForAlignRun run(host, view);
  run.OnOk();
  Settle(host);
  EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
  EXPECT_EQ(host.messages.size(), 1u);
  EXPECT_TRUE(host.Shown(
      "The radio gave neither its TEI nor its serial number, so this alignment session knows it "
      "by its hardware code AK1TS0000000123 alone, which every radio of its model shares."));
  EXPECT_EQ(Codes(host), (std::vector<int>{117, 157, 1, 157, 157, 115}));
}

// Under /A the user may give up after a failure, which ends the page (and the program).
TEST_F(PrepForAlignRunTest, UnderSlashAAFailureAsksToRetryOrCancel) {
  host.alignStart = true;
  host.fileAnswer = AlignPrepHost::Answer::No;
  host.link.FailAt(2, Fault::Refused);
  host.answers = {false};
  CPrepForAlignRun run(host, view);
  RunOk(run);
  EXPECT_TRUE(host.Shown("Do you wish to retry or cancel Preparation for Alignment?"));
  EXPECT_EQ(view.ended, std::vector<int>{alignEndCancel});
  EXPECT_EQ(host.store, nullptr);
}

TEST_F(PrepForAlignRunTest, NoFileOrAnUnreadableOneEndsThePageWithoutAWrite) {
  host.useConfigurationFile = true;
  {
    CPrepForAlignRun run(host, view);
    RunOk(run);  // no file chosen
    EXPECT_TRUE(host.Shown(prep_text::kNoFileChosen));
    EXPECT_EQ(view.ended, std::vector<int>{alignEndCancel});
    EXPECT_EQ(host.store, nullptr);
    EXPECT_FALSE(host.progress);
  }
  FakeRunHost missing;
  PrepView missingView;
  missing.useConfigurationFile = true;
  missing.chosenFile = folder.File("none.cfg");
  CPrepForAlignRun run(missing, missingView);
  run.OnOk();
  Settle(missing);
  EXPECT_EQ(missingView.ended, std::vector<int>{alignEndCancel});
  EXPECT_FALSE(missing.Shown(prep_text::kNoFileChosen));
  EXPECT_EQ(Codes(missing), (std::vector<int>{117, 157, 157, 157}));
  EXPECT_EQ(missing.sessionRadio.Identity(), nullptr) << "no session was opened";
}

// Alignment data that the store cannot parse is a critical message; the run ends.
TEST_F(PrepForAlignRunTest, AlignmentDataCutShortStopsThePreparation) {
  host.radio.SetAlignmentData({0x03, 0x84, 0x00, 0x12, 0x01});
  CPrepForAlignRun run(host, view);
  RunOk(run);
  ASSERT_FALSE(host.messages.empty());
  EXPECT_EQ(host.messages.back().kind, AlignRunHost::MessageKind::Critical);
  EXPECT_EQ(host.messages.back().text, "CAlignParamStore::GetRadioData: out of data");
  EXPECT_EQ(host.store, nullptr);
  EXPECT_TRUE(view.buttons);
  EXPECT_EQ(Codes(host), (std::vector<int>{117, 157, 1}));
}

// The TEI is read for display only: whatever the radio answers to the read of 960, however
// short or long and whatever its bytes, is kept as printable digits of at most 15 characters
// ("0" from a radio without a TEI), and the preparation goes on to its end with the store.
TEST_F(PrepForAlignRunTest, EveryTeiReplyIsKeptAndThePreparationGoesOn) {
  const struct {
    const char* name;
    Bytes reply;
    const char* kept;
  } cases[] = {
      {"nothing", {}, ""},
      {"the text 0", {'0'}, "0"},
      {"one byte", {0x1B}, "1;"},
      {"seven bytes", {0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x00}, "12345678901200"},
      {"eight bytes", {0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x5F}, "123456789012345"},
      {"fifteen bytes", Bytes(15, 0x0D), "0=0=0=0=0=0=0=0"},
      {"sixteen bytes", Bytes(16, 0xFF), "???????????????"},
      {"many bytes", Bytes(200, 0x7F), "7?7?7?7?7?7?7?7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRunHost radioHost;
    SetUpRadio(radioHost);
    radioHost.radio.SetParameter(960, c.reply);
    PrepView page;
    CPrepForAlignRun run(radioHost, page);
    run.OnOk();
    Settle(radioHost);
    EXPECT_EQ(page.ended, std::vector<int>{alignEndOk});
    EXPECT_TRUE(radioHost.messages.empty());
    ASSERT_NE(radioHost.store, nullptr);
    std::string kept;
    radioHost.store->GetText(CParamIndex(960), kept);
    EXPECT_EQ(kept, c.kept);
    EXPECT_FALSE(radioHost.store->IsMissing(CParamIndex(960)));
    EXPECT_EQ(Codes(radioHost), (std::vector<int>{117, 157, 1, 157, 157, 115}));
  }
}

TEST_F(PrepForAlignRunTest, OkWithoutALinkNamesTheLinkStateAndTheLastAction) {
  host.link.DropLine();
  Settle(host);
  CPrepForAlignRun run(host, view);
  RunOk(run);
  ASSERT_FALSE(host.messages.empty());
  EXPECT_EQ(host.messages.back().kind, AlignRunHost::MessageKind::Critical);
  EXPECT_EQ(host.messages.back().text,
            "Error communicating with radio\nComms in Off State it should be in Ready State\n"
            "Last comms action: The comms process performed before this Preparation for "
            "Alignment.");
  EXPECT_TRUE(view.buttons);
  EXPECT_TRUE(host.link.requests.empty());
}

using RxView = RecordingPage<AlignRunView>;

class PrepForRxAlignRunTest : public ::testing::Test {
 protected:
  PrepForRxAlignRunTest() {
    host.alignHost.configurationFilePath = kAlignCfg;
    OpenKnownSession(host);
  }
  void Run(CPrepForRxAlignRun& run) {
    run.Start();
    Settle(host);
  }
  TestFolder folder{"qv-prep"};
  FakeRunHost host;
  RxView view;
};

TEST_F(PrepForRxAlignRunTest, TheConfiguredFileGivesTheReceiverDefaultsWithoutAQuestion) {
  CPrepForRxAlignRun run(host, view);
  Run(run);
  EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});
  EXPECT_EQ(Shapes(host), (std::vector<std::string>{"35:10", "8:64", "26:1"}));
  EXPECT_EQ(host.percents, (std::vector<int>{10, 18, 92, 100}));
  EXPECT_FALSE(host.progress);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_TRUE(host.proposedFiles.empty());
}

TEST_F(PrepForRxAlignRunTest, AMissingFileIsChosenAndReadForTheReceiverOnly) {
  const std::string chosen = folder.File("rx.cfg");
  std::ofstream(chosen) << "[905]\nValue0=1500\n[940]\nValue=77\n";
  host.alignHost.configurationFilePath = folder.File("gone.cfg");
  host.chosenFile = chosen;
  *static_cast<std::uint16_t*>((*host.store)[CParamIndex(900, 8)]) = 1008;
  CPrepForRxAlignRun run(host, view);
  Run(run);
  EXPECT_EQ(host.proposedFiles, std::vector<std::string>{"*.cfg"});
  EXPECT_EQ(host.alignHost.configurationFilePath, chosen);
  EXPECT_EQ(*static_cast<std::uint16_t*>((*host.store)[CParamIndex(905, 0)]), 1500);
  EXPECT_EQ(*static_cast<std::uint16_t*>((*host.store)[CParamIndex(900, 8)]), 1008);
  EXPECT_EQ(view.ended, std::vector<int>{alignEndOk});

  FakeRunHost none;
  RxView noneView;
  OpenKnownSession(none);
  none.alignHost.configurationFilePath = folder.File("gone.cfg");
  CPrepForRxAlignRun cancelled(none, noneView);
  cancelled.Start();
  Settle(none);
  EXPECT_TRUE(none.Shown(prep_text::kNoFileChosen));
  EXPECT_EQ(noneView.ended, std::vector<int>{alignEndCancel});
  EXPECT_TRUE(none.link.requests.empty());
}

TEST(PrepForRxAlignFaultTest, AFaultAtAnyWriteEndsThePageWithCancel) {
  for (std::size_t at = 0; at < 3; ++at) {
    for (const Fault fault : {Fault::Refused, Fault::Busy, Fault::Silent, Fault::LineDrop}) {
      SCOPED_TRACE(::testing::Message()
                   << "request " << at << ", fault " << static_cast<int>(fault));
      FakeRunHost host;
      RxView view;
      host.alignHost.configurationFilePath = kAlignCfg;
      OpenKnownSession(host);
      host.answers = {false};
      host.link.FailAt(at, fault);
      CPrepForRxAlignRun run(host, view);
      run.Start();
      Settle(host);
      if (fault == Fault::Silent) {
        host.link.TimeOut();
        Settle(host);
        EXPECT_TRUE(host.Shown("Error downloading RX alignment values to the radio "));
      }
      EXPECT_EQ(view.ended, std::vector<int>{alignEndCancel});
      EXPECT_EQ(host.link.requests.size(), at + 1);
      EXPECT_FALSE(host.progress);
      EXPECT_NE(host.store, nullptr) << "the session's store stays";
    }
  }
}

TEST_F(PrepForRxAlignRunTest, WithoutALinkItSaysSoAndEndsWithCancel) {
  host.link.DropLine();
  Settle(host);
  CPrepForRxAlignRun run(host, view);
  Run(run);
  ASSERT_FALSE(host.messages.empty());
  // The radio of the session is to be confirmed first, and cannot be read.
  EXPECT_EQ(host.messages.back().text, prep_text::kCannotCommunicate);
  EXPECT_EQ(view.ended, std::vector<int>{alignEndCancel});
  EXPECT_FALSE(host.progress);
}

}  // namespace
}  // namespace align_run
