// The radio and GPS software downloads in virtual time: the requests each radio mode leads to,
// software files refused before the radio is touched, the checks against the radio's own code,
// the upgrade as a whole (its upload, its wait for its radio) and the GPS download's chain.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "FakeSession.h"
#include "FakeSoftwareHost.h"
#include "model/BinaryArchive.h"
#include "model/InstalledStoreFixture.h"
#include "model/StoreComparison.h"
#include "model/StoreSnapshot.h"
#include "radio/codec/ParameterListCheck.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/RestoreCopy.h"
#include "radio/session/SoftwareSteps.h"
#include "radio/session/UploadSteps.h"
#include "tests/radio/software/SoftwareFiles.h"
#include "tests/sim/SimCustomisation.h"

namespace {

using namespace session;
using namespace session_test;
using softwaretest::DrsFile;

constexpr char kPortableCode[] = "AK1TS0000000123XY";  // flash code '0' at character 10

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

class SoftwareStepsTest : public ::testing::Test {
 protected:
  SoftwareStepsTest() { rig.LinkUpQuietly(); }

  // Answers the request just sent, good or failed, and runs what follows.
  void Answer(Bytes data = {}) {
    rig.comms.Reply(rig.comms.requests.back().code, std::move(data));
    rig.host.RunPosted();
  }
  void Fail(Bytes data) {
    rig.comms.Failure(rig.comms.requests.back().code, std::move(data));
    rig.host.RunPosted();
  }
  // Starts the download of `drs` and answers the reads of the hardware code and build text.
  void StartWith(const DrsFile& drs, const std::string& radioCode = kPortableCode) {
    host.file = folder.Write("radio.drs", drs.Contents());
    const std::size_t before = rig.comms.requests.size();
    steps.StartSoftwareDownload();
    rig.host.RunPosted();
    if (rig.comms.requests.size() == before) return;
    Answer(Text(radioCode));
    if (rig.comms.requests.size() == before + 2) Answer(Text("V1.2.3.4-56789AB"));
  }

  SessionRig rig;
  FakeSoftwareHost host;
  CSoftwareSteps steps{rig.engine, host};
  softwaretest::SoftwareFolder folder;
};

TEST_F(SoftwareStepsTest, EachRadioModeLeadsToCodeDownloadAndTheImageIsSentWhole) {
  struct Case {
    int mode;
    std::vector<std::uint8_t> after;  // the requests after the mode read
  };
  const Case cases[] = {
      {0,
       {radio::MSG_ENTER_ENGINEERING_MODE, radio::MSG_PREPARE_DOWNLOAD,
        radio::MSG_DOWNLOAD_SOFTWARE}},
      {1, {radio::MSG_PREPARE_DOWNLOAD, radio::MSG_DOWNLOAD_SOFTWARE}},
      {2, {radio::MSG_DOWNLOAD_SOFTWARE}},
      {3, {radio::MSG_PREPARE_DOWNLOAD, radio::MSG_DOWNLOAD_SOFTWARE}},
  };
  DrsFile drs;
  drs.imageSize = 70'001;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    rig.comms.requests.clear();
    rig.host.status.clear();
    StartWith(drs);
    ASSERT_EQ(host.confirmations.size(), 1u);
    EXPECT_EQ(host.confirmations[0].productType, 'A');
    EXPECT_EQ(host.confirmations[0].downloadType, 'M');
    EXPECT_EQ(host.confirmations[0].buildDigit, 2) << "character 3 of the build text";
    EXPECT_EQ(host.confirmations[0].headerText, "Test build 1.0");
    host.confirmations.clear();
    EXPECT_EQ(rig.host.progressText, "Reading Radio Mode");
    Answer({static_cast<std::uint8_t>(c.mode)});
    while (rig.comms.requests.back().code != radio::MSG_DOWNLOAD_SOFTWARE) Answer();

    std::vector<std::uint8_t> expected = {radio::MSG_READ_PARAMETER, radio::MSG_READ_PARAMETER,
                                          radio::MSG_READ_RADIO_MODE};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(rig.comms.Codes(), expected);
    EXPECT_EQ(rig.comms.requests[1].data, (Bytes{0x03, 0xCA})) << "the build text is 970";
    if (c.mode == 0) {
      EXPECT_EQ(rig.comms.requests[4].data, Bytes{0}) << "code download";
    }
    EXPECT_EQ(rig.comms.requests.back().data, drs.Image());

    Answer();
    EXPECT_FALSE(rig.host.progress);
    EXPECT_EQ(rig.host.status, "Radio software download process ended.");
    EXPECT_TRUE(rig.Idle());
  }
}

// Nothing reaches the radio from a file that cannot be loaded or that the program cannot send:
// the user is told and the program stays up, idle.
TEST_F(SoftwareStepsTest, ABadSoftwareFileIsRefusedBeforeAnyRequest) {
  struct Case {
    const char* name;
    DrsFile drs;
    std::size_t truncateTo;  // 0: the whole file
    const char* message;
  };
  DrsFile sizeField100;
  sizeField100.sizeField = 100;
  DrsFile sizeBeyondFile;
  sizeBeyondFile.sizeField = 170 + 601;
  DrsFile sizeShortOfFile;  // a damaged file: the radio would get its first part only
  sizeShortOfFile.sizeField = 170 + 500;
  DrsFile noZero;
  noZero.terminateText = false;
  DrsFile typeX;
  typeX.downloadType = 'X';
  const Case cases[] = {
      {"169 bytes", DrsFile{}, 169, "File Read Error"},
      {"size field 100", sizeField100, 0, "File Read Error"},
      {"size field beyond the file", sizeBeyondFile, 0, "File Read Error"},
      {"size field short of the file", sizeShortOfFile, 0, "File Read Error"},
      {"no zero in the header text", noZero, 0, "File Read Error"},
      {"download type X", typeX, 0,
       "This type of radio software download is not supported by the Programmer. The download "
       "process will be terminated."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig.host.messages.clear();
    Bytes contents = c.drs.Contents();
    if (c.truncateTo) contents.resize(c.truncateTo);
    host.file = folder.Write("bad.drs", contents);
    rig.engine.SetUploadBeforeSoftware(true);
    rig.engine.SetRestoreAfterSoftware(true);
    steps.StartSoftwareDownload();
    rig.host.RunPosted();
    EXPECT_TRUE(rig.comms.requests.empty());
    EXPECT_EQ(rig.host.messages, std::vector<std::string>{c.message});
    EXPECT_TRUE(rig.Idle());
    EXPECT_FALSE(rig.engine.IsRestoreAfterSoftware()) << "the upgrade ends with it";
  }

  host.file = folder.Path("missing.drs");
  rig.host.messages.clear();
  steps.StartSoftwareDownload();
  rig.host.RunPosted();
  EXPECT_TRUE(rig.comms.requests.empty());
  EXPECT_EQ(rig.host.messages, std::vector<std::string>{"Can't open file"});

  host.file.reset();  // the user cancels the file choice
  rig.host.messages.clear();
  steps.StartSoftwareDownload();
  rig.host.RunPosted();
  EXPECT_TRUE(rig.comms.requests.empty());
  EXPECT_TRUE(rig.host.messages.empty());
  EXPECT_TRUE(rig.Idle());
}

// The checks take the product type the radio has just given, not the open customisation's
// (here none is open): a portable's code lets a portable file through, a mobile's refuses it.
TEST_F(SoftwareStepsTest, TheChecksUseTheRadiosOwnCodeAndARefusalSendsNothingMore) {
  DrsFile drs;
  StartWith(drs, "BK1TS0000000123XY");
  EXPECT_EQ(rig.comms.requests.size(), 2u) << "only the two reads";
  ASSERT_EQ(rig.host.messages.size(), 1u);
  EXPECT_NE(rig.host.messages[0].find("not compatible with the type of product"),
            std::string::npos);
  EXPECT_TRUE(host.confirmations.empty());
  EXPECT_TRUE(rig.Idle());

  // An unknown flash device is a question; No ends the download before the mode is read.
  rig.comms.requests.clear();
  rig.host.messages.clear();
  host.yes = false;
  StartWith(drs, "AK1TS00000X0123XY");
  EXPECT_EQ(host.questions,
            std::vector<std::string>{
                "Unknown flash device or image too big.\n\nDo you wish to continue ?"});
  EXPECT_EQ(rig.comms.requests.size(), 2u);
  EXPECT_TRUE(rig.Idle());

  // Cancel at the confirmation sends nothing either.
  rig.comms.requests.clear();
  host.confirm = false;
  StartWith(drs);
  EXPECT_EQ(host.confirmations.size(), 1u);
  EXPECT_EQ(rig.comms.requests.size(), 2u);
  EXPECT_FALSE(rig.host.progress);
  EXPECT_TRUE(rig.Idle());
}

TEST_F(SoftwareStepsTest, ARadioWithIncompleteSoftwareSkipsTheBuildTextAndTheFlashCheck) {
  // A file too big for any flash code the radio could report, for a product the program does
  // not know (no customisation is open to tell the radio's type).
  DrsFile drs;
  drs.imageSize = 0x100000;
  drs.productLetter = 'Z';
  host.file = folder.Write("radio.drs", drs.Contents());
  steps.StartSoftwareDownload();
  rig.host.RunPosted();
  Fail({COMMS_FAIL_SOFTWARE_INCOMPLETE});
  EXPECT_EQ(rig.comms.Codes(),
            (std::vector<std::uint8_t>{radio::MSG_READ_PARAMETER, radio::MSG_READ_RADIO_MODE}));
  // The product question, and no flash question before it.
  ASSERT_EQ(host.questions.size(), 1u);
  EXPECT_NE(host.questions[0].find("unable to determine the type of product"), std::string::npos);
  ASSERT_EQ(host.confirmations.size(), 1u);
  EXPECT_EQ(host.confirmations[0].buildDigit, 0);
}

TEST_F(SoftwareStepsTest, AnUnknownRadioModeOrAShortHardwareCodeEndsTheDownload) {
  DrsFile drs;
  StartWith(drs);
  Answer({7});
  EXPECT_EQ(rig.host.messages, std::vector<std::string>{
                                   "Unrecognised Radio Mode - Software Download will be aborted"});
  EXPECT_EQ(rig.comms.requests.size(), 3u);
  EXPECT_FALSE(rig.host.progress);
  EXPECT_TRUE(rig.Idle());

  rig.comms.requests.clear();
  rig.host.messages.clear();
  host.file = folder.Write("radio.drs", drs.Contents());
  steps.StartSoftwareDownload();
  rig.host.RunPosted();
  Answer(Text("AK1"));
  EXPECT_EQ(rig.host.messages,
            std::vector<std::string>{"Error in Hardware Code retrieved from radio"});
  EXPECT_EQ(rig.comms.requests.size(), 1u);
  EXPECT_TRUE(rig.Idle());
}

// After an upgrade's software the dialog stays open while the radio restarts; a reconnection
// that stops early, or a radio that does not come back, ends the upgrade with a message.
TEST_F(SoftwareStepsTest, AnUpgradeThatCannotRestoreEndsWithAMessage) {
  // The customisation the upload read, which a file keeps while the radio has none.
  FakeModelHost model;
  model.ruleFilePath = std::string(QV_SOURCE_DIR) + "/data/TestRule.dat";
  model.radioType = "BK1";
  model.radioBand = "TS";
  CustomisationStore document(0, 0, model.ruleFilePath.c_str(), 3);
  document.SetDefaults();
  host.restored = &document;
  // Sends the software of an upgrade; the program has the image's reply in hand.
  const auto sendUpgradeSoftware = [this] {
    rig.engine.SetRestoreAfterSoftware(true);
    StartWith(DrsFile{});
    Answer({2});
    rig.comms.Reply(radio::MSG_DOWNLOAD_SOFTWARE, {});
    EXPECT_TRUE(rig.host.progress);
    EXPECT_EQ(rig.host.progressText, "Radio Rebooting");
    EXPECT_TRUE(rig.engine.IsRestoreAfterSoftware());
    EXPECT_TRUE(CAlignComms::IsReinitialising()) << "the radio's restart reads it again";
  };
  // The message names the file that keeps the customisation read from the radio.
  const auto restoreFailed = [this] {
    EXPECT_EQ(host.Copies().size(), 1u);
    return "Radio software download process ended, but the customisation could not be restored "
           "to the radio.\nThe radio has its new software without the customisation read from "
           "it: download the open customisation to the radio.\nThe customisation read from the "
           "radio is kept in " +
           (host.Copies().empty() ? std::string() : host.Copies()[0]) + ".";
  };

  // The radio restarts its link before the program has run what follows the reply: the
  // reconnection reads its hardware code once, and that read fails.
  sendUpgradeSoftware();
  rig.comms.LinkDown();
  rig.comms.LinkUp();
  const std::size_t sent = rig.comms.requests.size();
  rig.host.RunPosted();
  ASSERT_EQ(rig.comms.requests.size(), sent + 1);
  EXPECT_EQ(rig.comms.requests.back(), (SentRequest{radio::MSG_READ_PARAMETER, {0x03, 0x85}}));
  EXPECT_TRUE(rig.host.messages.empty());
  Fail({COMMS_FAIL_UNKNOWN_SUBTYPE});
  EXPECT_FALSE(rig.host.progress);
  EXPECT_FALSE(rig.engine.IsRestoreAfterSoftware());
  EXPECT_NE(std::find(rig.host.messages.begin(), rig.host.messages.end(), restoreFailed()),
            rig.host.messages.end());
  EXPECT_TRUE(rig.Idle());

  // The radio never comes back: five minutes later the upgrade ends.
  rig.host.messages.clear();
  for (const std::string& copy : host.Copies()) std::filesystem::remove(copy);
  sendUpgradeSoftware();
  rig.host.RunPosted();
  rig.host.clock.Advance(5 * 60 * 1000 - 1);
  EXPECT_TRUE(rig.host.progress);
  rig.host.clock.Advance(1);
  rig.host.RunPosted();
  EXPECT_FALSE(rig.host.progress);
  EXPECT_FALSE(rig.engine.IsRestoreAfterSoftware());
  EXPECT_EQ(rig.host.messages, std::vector<std::string>{restoreFailed()});
  EXPECT_TRUE(rig.Idle());
  host.restored = nullptr;
}

TEST_F(SoftwareStepsTest, TheGpsDownloadSendsLoaderAndApplicationThenReboots) {
  software::GpsSoftware files{Bytes{0x00, 0x03, 1, 2, 3}, Bytes{0, 0, 0, 2, 9, 8}};
  steps.StartGpsDownload(files);
  rig.host.RunPosted();
  EXPECT_EQ(rig.host.progressText, "Going To Engineering Mode");
  // A radio already in engineering mode answers so; the download goes on.
  Fail({COMMS_FAIL_WRONG_MODE, 1});
  EXPECT_EQ(rig.host.progressText, "GPS Flash Loader");
  Answer();
  EXPECT_EQ(rig.host.progressText, "GPS Application");
  Answer();
  EXPECT_TRUE(rig.engine.GpsLoaderData().empty());
  EXPECT_TRUE(rig.engine.GpsAppData().empty());
  const std::vector<SentRequest> expected = {
      {radio::MSG_ENTER_ENGINEERING_MODE, {}},
      {radio::MSG_DOWNLOAD_GPS_FLASH_LOADER, files.loader},
      {radio::MSG_DOWNLOAD_GPS_APPLICATION, files.application},
      {radio::MSG_REBOOT, {}},
  };
  EXPECT_EQ(rig.comms.requests, expected);
  Answer();
  EXPECT_EQ(rig.host.progressText, "Rebooting Radio");
  // Complete only once the radio has restarted: the status says so at the end of the wait.
  rig.host.clock.Advance(4999);
  rig.host.RunPosted();
  EXPECT_TRUE(rig.host.progress);
  EXPECT_EQ(rig.host.status, "");
  rig.host.clock.Advance(1);
  rig.host.RunPosted();
  EXPECT_EQ(rig.host.status, "GPS Software Download Complete");
  EXPECT_FALSE(rig.host.progress);
  EXPECT_TRUE(rig.Idle());
  EXPECT_TRUE(rig.host.messages.empty());
}

TEST_F(SoftwareStepsTest, AFailedGpsTransferAbortsWithItsFailureText) {
  steps.StartGpsDownload({Bytes{0x00, 0x01, 7}, Bytes{0, 0, 0, 1, 7}});
  rig.host.RunPosted();
  Answer();
  Fail({COMMS_FAIL_UNSPECIFIED, 1});
  EXPECT_EQ(rig.host.messages,
            std::vector<std::string>{
                "Write Failure - Comms will be aborted\nSoftware Download Unsuccessful"});
  EXPECT_FALSE(rig.host.progress);
  EXPECT_TRUE(rig.engine.GpsLoaderData().empty());
  EXPECT_TRUE(rig.Idle());
}

// The upgrade as a whole: the customisation is read from a simulated radio's customisation,
// then the software goes, unless the upload did not end as it should.
class UpgradeTest : public InstalledStoreFixture {
 protected:
  class NoQuestions final : public ParameterListQuestions {
   public:
    UnknownParameterAnswer AskCarryUnknown(const std::string&) override {
      return UnknownParameterAnswer::YesToAll;
    }
    bool AskIgnoreMismatch(const std::string&) override { return true; }
    void Warning(const std::string& text) override { ADD_FAILURE() << text; }
    void Critical(const std::string& text) override { ADD_FAILURE() << text; }
  };

  UpgradeTest() {
    rig.host.document = store.get();
    rig.LinkUpQuietly();
    DrsFile mobileSoftware;
    mobileSoftware.productLetter = 'B';
    host.file = folder.Write("radio.drs", mobileSoftware.Contents());
  }

  void StartUpgrade() {
    rig.engine.SetUploadBeforeSoftware(true);
    rig.engine.SetRestoreAfterSoftware(true);
    host.restored = store.get();  // the document the upload reads into
    upload.Start(*store);
    rig.host.RunPosted();
  }
  // Answers the request just sent as the simulated radio does.
  void Answer() {
    const SentRequest& request = rig.comms.requests.back();
    sim::SimReply reply = sim::SimReply::Ok();
    switch (request.code) {
      case radio::MSG_READ_PARAMETER:
        reply = radioCustomisation.ReadReply(
            static_cast<std::uint16_t>(request.data.at(0) << 8 | request.data.at(1)));
        break;
      case radio::MSG_READ_PARAMETER_LIST:
        reply = sim::SimReply::Ok(radioCustomisation.ParameterListReply());
        break;
      case radio::MSG_UPLOAD_CUSTOMISATION:
        reply = sim::SimReply::Ok(radioCustomisation.UploadData());
        break;
      case radio::MSG_READ_RADIO_MODE:
        reply = sim::SimReply::Ok({RADIO_MODE_CODE_DOWNLOAD});
        break;
      default:
        break;
    }
    if (reply.status == 0) {
      rig.comms.Reply(request.code, reply.content);
    } else {
      Bytes failure = {reply.status};
      failure.insert(failure.end(), reply.content.begin(), reply.content.end());
      rig.comms.Failure(request.code, failure);
    }
    rig.host.RunPosted();
  }
  // Answers every request until the program sends none, or one that `stop` picks out.
  void AnswerAll(const std::function<bool(const SentRequest&)>& stop = {}) {
    for (std::size_t answered = 0; answered < rig.comms.requests.size();) {
      if (stop && stop(rig.comms.requests.back())) return;
      answered = rig.comms.requests.size();
      Answer();
    }
  }
  static Bytes ReadOf(int parameter) {
    return {static_cast<std::uint8_t>(parameter >> 8), static_cast<std::uint8_t>(parameter)};
  }
  std::size_t Sent(std::uint8_t code) const {
    return static_cast<std::size_t>(
        std::count_if(rig.comms.requests.begin(), rig.comms.requests.end(),
                      [code](const SentRequest& request) { return request.code == code; }));
  }
  void ExpectSoftwareNotSent() {
    EXPECT_EQ(Sent(radio::MSG_READ_RADIO_MODE), 0u);
    EXPECT_EQ(Sent(radio::MSG_DOWNLOAD_SOFTWARE), 0u);
    EXPECT_TRUE(host.confirmations.empty());
    EXPECT_FALSE(rig.engine.IsUploadBeforeSoftware());
    EXPECT_FALSE(rig.engine.IsRestoreAfterSoftware());
    EXPECT_FALSE(rig.host.progress);
    EXPECT_TRUE(rig.Idle());
  }

  SessionRig rig;
  sim::LegacyNumbering numbering;
  NoQuestions questions;
  CUploadSteps upload{rig.engine, numbering, questions};
  FakeSoftwareHost host;
  CSoftwareSteps software{rig.engine, host};
  softwaretest::SoftwareFolder folder;
  sim::SimCustomisation radioCustomisation{InstalledRuleFile()};
};

// The software's transfer fails: the radio may have lost its customisation, and the user hears
// that the upgrade will not write it back.
TEST_F(UpgradeTest, AFailedSoftwareTransferSaysTheCustomisationIsNotWrittenBack) {
  StartUpgrade();
  AnswerAll(
      [](const SentRequest& request) { return request.code == radio::MSG_DOWNLOAD_SOFTWARE; });
  rig.comms.Failure(radio::MSG_DOWNLOAD_SOFTWARE, {COMMS_FAIL_UNSPECIFIED, 1});
  rig.host.RunPosted();
  const std::vector<std::string> copies = host.Copies();
  ASSERT_EQ(copies.size(), 1u) << "the radio's customisation stays in a file";
  EXPECT_EQ(rig.host.messages,
            (std::vector<std::string>{
                "Write Failure - Comms will be aborted\nSoftware Download Unsuccessful",
                "The upgrade has ended: the customisation read from the radio will not be written "
                "back to it.\nThe customisation read from the radio is kept in " +
                    copies[0] + "."}));
  EXPECT_FALSE(rig.engine.IsRestoreAfterSoftware());
  EXPECT_FALSE(rig.host.progress);
  EXPECT_TRUE(rig.Idle());
}

static constexpr char kSoftwareNotSent[] =
    "Radio software download process stopped before the software was sent: the radio keeps its "
    "software and customisation.";

// Before the software wipes the radio's customisation, the customisation read from it goes whole
// into a file of its own, named after the radio, never over an earlier one; the file stays until
// the restore has written the customisation back.
TEST_F(UpgradeTest, AWholeUploadIsKeptInAFileAndGoesOnToTheSoftware) {
  radioCustomisation.SetValue(CParamIndex(1210), "3");
  StartUpgrade();
  AnswerAll([](const SentRequest& request) { return request.code == radio::MSG_READ_RADIO_MODE; });
  EXPECT_TRUE(host.Copies().empty()) << "nothing is kept before the software goes";
  AnswerAll();
  EXPECT_EQ(Raw(CParamIndex(1210)), "3");
  EXPECT_EQ(Sent(radio::MSG_DOWNLOAD_SOFTWARE), 1u);
  EXPECT_TRUE(rig.engine.IsRestoreAfterSoftware()) << "it waits for the radio to restore it";
  EXPECT_TRUE(rig.host.messages.empty());
  ASSERT_EQ(host.Copies(), std::vector<std::string>{rig.engine.RestoreCopy()});

  CustomisationStore kept(0, 0, InstalledRuleFile().c_str(), 3);
  kept.SetDefaults();
  CArchive archive = CArchive::OpenForLoading(rig.engine.RestoreCopy());
  kept.Serialize(archive);
  EXPECT_EQ(RawText(kept, CParamIndex(1210)), "3");
  EXPECT_EQ(RawText(kept, CParamIndex(23)), Raw(CParamIndex(23)));

  // The restore's image is written: the copy goes.
  rig.engine.NoteRestoreWritten();
  EXPECT_TRUE(host.Copies().empty());
  EXPECT_TRUE(rig.engine.RestoreCopy().empty());
}

// A text whose letters its 8-bit text cannot hold keeps them in its 16-bit copy. The copy of the
// customisation is a binary file, which an installation of every level opens (a Service one opens
// no text file), and it opens with every value and every 16-bit copy as they were read, in every
// 16-bit character set.
TEST_F(UpgradeTest, ACustomisationWithSixteenBitLettersIsKeptWholeInAFileEveryLevelOpens) {
  const CParamIndex text(8310);
  const unsigned char letters[] = {0x00, 'A', 0x4E, 0x2D};  // "A中"
  std::tm& now = RuleFileFixture::host.now;  // the copy is dated as a save is: 5 March 2024
  now.tm_year = 124;
  now.tm_mon = 2;
  now.tm_mday = 5;
  for (const char* characterSet : {"26", "60"}) {
    SetRaw(CParamIndex(8301), characterSet);
    SetRaw(text, "A?");
    store->SetUnicode(text, letters, sizeof letters);
    const std::map<std::uint32_t, std::string> values = Snapshot(*store);
    const std::map<std::uint32_t, std::string> copies = WideCopies(*store);
    const std::uint16_t openYear = store->GetFileHeader().year;

    const std::string path = restore_copy::Keep(*store, host.copyFolder);
    EXPECT_TRUE(path.ends_with(".cst")) << path;
    EXPECT_EQ(store->GetFileHeader().year, openYear) << "the open customisation's header stays";
    for (int level = 0; level < 4; ++level) {
      SCOPED_TRACE(std::string("character set ") + characterSet + ", opened at level " +
                   std::to_string(level));
      CustomisationStore kept(0, 0, InstalledRuleFile().c_str(), level);
      kept.SetDefaults();
      CArchive archive = CArchive::OpenForLoading(path);
      ASSERT_NO_THROW(kept.Serialize(archive));
      EXPECT_EQ(Differences(values, Snapshot(kept)), "");
      EXPECT_EQ(Differences(copies, WideCopies(kept)), "");
      EXPECT_EQ(WideCopy(kept, text), u"A\u4E2D");
      const CustomisationFileHeader& dated = kept.GetFileHeader();
      EXPECT_EQ((std::array<int, 3>{dated.day, dated.month, dated.year}),
                (std::array<int, 3>{5, 3, 2024}));
    }
  }
}

// A radio that gives neither its serial number nor its TEI cannot be told from another when it
// comes back: the upgrade stops before the software, and the radio keeps everything.
TEST_F(UpgradeTest, ARadioThatCannotBeIdentifiedIsNotUpgraded) {
  radioCustomisation.SetReadReply(23, sim::SimReply::Error(COMMS_FAIL_UNSPECIFIED, {0}));
  radioCustomisation.SetReadReply(960, sim::SimReply::Ok(Bytes(8, 0xFF)));
  StartUpgrade();
  AnswerAll();
  EXPECT_EQ(rig.comms.requests.back(), (SentRequest{radio::MSG_READ_PARAMETER, ReadOf(960)}));
  EXPECT_EQ(rig.host.messages,
            std::vector<std::string>{
                "Radio software download process stopped before the software was sent: the radio "
                "gave neither its serial number nor its TEI, by which the program makes sure that "
                "the customisation read from it is written back into it and into no other radio. "
                "The radio keeps its software and customisation."});
  EXPECT_TRUE(host.Copies().empty());
  ExpectSoftwareNotSent();
}

TEST_F(UpgradeTest, AnEarlierCopyIsNeverWrittenOver) {
  SetRaw(CParamIndex(23), "SN/0042 A");
  const std::string earlier = host.copyFolder + "upgrade-SN0042A.cst";
  std::ofstream(earlier) << "another upgrade's copy";
  EXPECT_EQ(restore_copy::Keep(*store, host.copyFolder), host.copyFolder + "upgrade-SN0042A-2.cst");
  std::ifstream in(earlier);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "another upgrade's copy");
}

// A copy that cannot be written (its folder gone) stops the upgrade before the software: the
// radio keeps the customisation it has.
TEST_F(UpgradeTest, ACustomisationThatCannotBeKeptStopsTheUpgradeBeforeTheSoftware) {
  host.copyFolder += "gone/";
  StartUpgrade();
  AnswerAll();
  EXPECT_EQ(Sent(radio::MSG_DOWNLOAD_SOFTWARE), 0u);
  ASSERT_EQ(rig.host.messages.size(), 1u);
  EXPECT_EQ(rig.host.messages[0].rfind(
                "Software Download Unsuccessful: the customisation read from the radio could not "
                "be kept while the new software replaces it, so the software was not sent. The "
                "radio keeps its software and customisation.\n",
                0),
            0u)
      << rig.host.messages[0];
  EXPECT_FALSE(rig.engine.IsRestoreAfterSoftware());
  EXPECT_FALSE(rig.host.progress);
  EXPECT_TRUE(rig.Idle());
}

// The new software would erase the radio's customisation, of which the program read only a
// part: nothing more goes to the radio, and the user hears that the software was not sent.
TEST_F(UpgradeTest, AnItemOfTheWrongSizeStopsTheUpgradeBeforeTheSoftware) {
  radioCustomisation.SetReadReply(21, sim::SimReply::Ok({1, 2, 3}));
  StartUpgrade();
  AnswerAll();
  ASSERT_EQ(rig.comms.requests.back(), (SentRequest{radio::MSG_READ_PARAMETER, ReadOf(21)}));
  ASSERT_EQ(rig.host.messages.size(), 2u);
  EXPECT_EQ(rig.host.messages[0].rfind("Read parameter index size mismatch\nParameter index 21", 0),
            0u)
      << rig.host.messages[0];
  EXPECT_EQ(rig.host.messages[1], kSoftwareNotSent);
  ExpectSoftwareNotSent();
}

}  // namespace
