// The customisation download in virtual time against a radio that fails each of its requests in
// each way radios fail: the download either goes on to the restart of the radio and its
// completion text, or ends where it failed with the dialog closed, the engine idle and nothing
// further written.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>

#include "FakeDownloadHost.h"
#include "RadioDriver.h"
#include "RecordedQuestions.h"
#include "model/InstalledStoreFixture.h"
#include "radio/codec/CustomisationDecoder.h"
#include "radio/codec/DownloadImageEncoder.h"
#include "radio/codec/ParameterListCheck.h"
#include "radio/codec/UploadItemReaders.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/DownloadHost.h"
#include "radio/session/DownloadSteps.h"
#include "radio/session/KeyMaterialVisibility.h"
#include "radio/session/SessionTextMapping.h"
#include "tests/sim/SimCustomisation.h"

namespace {

using namespace session;
using namespace session_test;

constexpr char kComplete[] = "Customisation Download Complete";
constexpr char kUnsealedKey[] = "0123456789ABCDEF0123";

// One entry of the radio's parameter list.
void AddListEntry(Bytes& list, int number, int type, int size) {
  list.insert(list.end(), {static_cast<std::uint8_t>(number >> 8),
                           static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(type), 0,
                           static_cast<std::uint8_t>(size >> 8), static_cast<std::uint8_t>(size)});
}

// The entry of a parameter as the rules lay it out.
void AddRuleEntry(Bytes& list, CustomisationStore& store, int number) {
  const int type = store.GetParameterType(CParamIndex(number));
  AddListEntry(list, number, type, ExpectedParameterSize(store, number, type));
}

// The radio's parameter list: the date (25), the subscriber class and a system parameter.
Bytes TestParameterList(CustomisationStore& store) {
  Bytes list;
  for (int number : {25, 1210, 1230}) AddRuleEntry(list, store, number);
  return list;
}

// A mobile radio in normal mode with a good supply; a test changes what it needs.
struct MobileRadio {
  RadioAnswer operator()(const SentRequest& request) const {
    if (const auto found = failures.find(request.code); found != failures.end())
      return {found->second, {0}};
    switch (request.code) {
      case radio::MSG_READ_PARAMETER:
        if (request.data == Bytes{0x17, 0x71}) return keyMaterial;
        return {0, Bytes(hardwareCode.begin(), hardwareCode.end())};
      case radio::MSG_READ_DISABLED_STATE:
        return {0, disabledState};
      case radio::MSG_READ_RADIO_MODE:
        return {0, {mode}};
      case radio::MSG_READ_ADC:
        return {0, adc};
      case radio::MSG_READ_PARAMETER_LIST:
        return {0, list};
      case radio::MSG_WRITE_PARAMETER:
        return {writeFailure, writeFailure ? Bytes{1} : Bytes{}};
      default:
        return {};
    }
  }

  std::string hardwareCode = "BK1TS0000000123XY";
  Bytes disabledState = {0, 0};
  std::uint8_t mode = RADIO_MODE_NORMAL;
  Bytes adc = {0, 200, 0};
  Bytes list;                                     // the parameter list
  RadioAnswer keyMaterial;                        // the read of 6001
  std::uint8_t writeFailure = 0;                  // every parameter write refused with this code
  std::map<std::uint8_t, std::uint8_t> failures;  // requests refused, with their failure code
};

// The writes whose refusal the download notes and goes on from: the security setting, the master
// PIN and the master reset PIN. Any other refusal ends it.
bool RefusalIsPassedOn(const SentRequest& request) {
  if (request.code != radio::MSG_WRITE_PARAMETER || request.data.size() < 2) return false;
  const int number = request.data[0] << 8 | request.data[1];
  return number == 6115 || number == 6120 || number == 6125;
}

// One download on an engine of its own.
struct DownloadRun {
  explicit DownloadRun(CustomisationStore& document) {
    radio.list = TestParameterList(document);
    steps.SetCommsDocument(&document);
    rig.LinkUpQuietly();
  }
  // The security pages ask for the security setting, the master PIN and the reset PIN, and a
  // UAK other than its default is written at the end of the chain.
  void WithSecurityWrites() {
    SetRawText(*steps.CommsDocument(), CParamIndex(6140), "5");
    host.security.pin = "12345678";
    host.security.pinEntered = host.security.longPinEntered = true;
    host.security.updateSecuritySetting = true;
    host.security.updateMasterPin = true;
    host.security.updateResetPin = true;
  }

  // Downloads from `firstStep` with the radio failing as the driver is told.
  void Run(const std::function<void(RadioDriver&)>& arrange = {},
           int firstStep = STEP_DOWNLOAD_HARDWARE_CODE) {
    RadioDriver driver(rig, std::cref(radio));
    if (arrange) arrange(driver);
    rig.engine.Start(firstStep);
    driver.Run();
  }
  int Count(std::uint8_t code) const {
    int n = 0;
    for (const SentRequest& request : rig.comms.requests) n += request.code == code;
    return n;
  }
  std::vector<Bytes> Writes() const {
    std::vector<Bytes> writes;
    for (const SentRequest& request : rig.comms.requests)
      if (request.code == radio::MSG_WRITE_PARAMETER) writes.push_back(request.data);
    return writes;
  }
  Bytes Image() const {
    for (const SentRequest& request : rig.comms.requests)
      if (request.code == radio::MSG_DOWNLOAD_CUSTOMISATION) return request.data;
    return {};
  }

  SessionRig rig;
  MobileRadio radio;
  FakeDownloadHost host;
  CSessionTextMapping mapping{rig.engine};
  CDownloadSteps steps{rig.engine, host, mapping};
};

using DownloadStepsTest = InstalledStoreFixture;

TEST_F(DownloadStepsTest, AFaultFreeDownloadPreparesTheRadioWritesEverythingAndRestartsIt) {
  DownloadRun run(*store);
  run.WithSecurityWrites();
  run.Run();
  EXPECT_EQ(
      run.rig.comms.Codes(),
      (std::vector<std::uint8_t>{
          radio::MSG_READ_PARAMETER, radio::MSG_READ_RADIO_MODE, radio::MSG_ENTER_ENGINEERING_MODE,
          radio::MSG_READ_ADC, radio::MSG_READ_PARAMETER_LIST, radio::MSG_PREPARE_DOWNLOAD,
          radio::MSG_DOWNLOAD_CUSTOMISATION, radio::MSG_WRITE_PARAMETER, radio::MSG_WRITE_PARAMETER,
          radio::MSG_WRITE_PARAMETER, radio::MSG_WRITE_PARAMETER, radio::MSG_REBOOT}));
  EXPECT_EQ(run.rig.host.status, kComplete);
  EXPECT_TRUE(run.rig.host.messages.empty());
  EXPECT_TRUE(run.host.questions.empty());
  EXPECT_TRUE(run.rig.Idle());
  EXPECT_FALSE(run.rig.host.progress);
  EXPECT_EQ(run.rig.comms.resets, 1) << "the radio restarts with its new customisation";
}

// The hardware code differs in its sixth character: OK takes the radio's. A radio already in
// engineering mode is not put into it again, and a mobile radio at 128 is not asked about its
// voltage. The image is what the encoder builds from the radio's list, dated now.
TEST_F(DownloadStepsTest, TheImageIsTheEncodersAfterTheHardwareCodeQuestion) {
  SetRaw(CParamIndex(1210), "77");
  SetRaw(CParamIndex(1230), "5");
  DownloadRun run(*store);
  run.radio.hardwareCode = "BK1TS1000000123";
  run.radio.mode = RADIO_MODE_ENGINEERING;
  run.radio.adc = {0, 128, 0};
  run.Run();

  EXPECT_EQ(run.host.questions,
            std::vector<std::string>{
                "Stored Hardware Code (BK1TS0000000000) differs from Radio Hardware Code "
                "(BK1TS1000000123). Continue with download ?"});
  EXPECT_EQ(Raw(CParamIndex(901, 3)), "1");
  EXPECT_EQ(run.Count(radio::MSG_ENTER_ENGINEERING_MODE), 0);
  EXPECT_EQ(run.rig.host.status, kComplete);
  EXPECT_TRUE(run.Writes().empty());
  EXPECT_EQ(Raw(CParamIndex(25)), "05/03/24 09:07");

  const Bytes sent = run.Image();
  store->ClearDownloadList();
  RecordedQuestions questions;
  const Bytes list = TestParameterList(*store);
  ASSERT_EQ(CheckParameterList(*store, ParseParameterList(list.data(), list.size()), false,
                               sim::LegacyNumbering(), questions)
                .outcome,
            ParameterListOutcome::Completed);
  EXPECT_TRUE(questions.asked.empty()) << testing::PrintToString(questions.asked);
  EXPECT_EQ(BuildDownloadImage(*store, false, sim::LegacyNumbering()), sent);
  CustomisationStore decoded(0, 0, host.ruleFilePath.c_str(), 3);
  decoded.SetDefaults();
  ASSERT_TRUE(DecodeCustomisationData(decoded, sent.data(), sent.size(), sim::LegacyNumbering(), {})
                  .succeeded);
  EXPECT_EQ(RawText(decoded, CParamIndex(1210)), "77");
  EXPECT_EQ(RawText(decoded, CParamIndex(1230)), "5");
}

// From step 20 (access levels 2 and 3) a disabled radio is enabled first; Cancel at the
// hardware-code question keeps the document's code and writes nothing. From step 22 the
// disabled state is never read.
TEST_F(DownloadStepsTest,
       ADisabledRadioIsEnabledFromStep20AndCancelAtTheCodeQuestionWritesNothing) {
  DownloadRun run(*store);
  run.radio.disabledState = {0, 1};
  run.radio.hardwareCode = "BK1TT0000000123";
  run.host.ok = false;
  run.Run({}, STEP_DOWNLOAD_DISABLED_STATE);
  EXPECT_EQ(run.rig.comms.Codes(),
            (std::vector<std::uint8_t>{radio::MSG_READ_DISABLED_STATE, radio::MSG_ENABLE_RADIO,
                                       radio::MSG_READ_PARAMETER}));
  EXPECT_EQ(run.rig.host.messages, std::vector<std::string>{"enable radio"});
  ASSERT_EQ(run.host.questions.size(), 1u);
  EXPECT_NE(run.host.questions[0].find("differs from Radio Hardware Code (BK1TT0000000123)"),
            std::string::npos);
  EXPECT_EQ(Raw(CParamIndex(901, 2)), "TS") << "Cancel keeps the document's code";
  EXPECT_TRUE(run.rig.Idle());
  EXPECT_FALSE(run.rig.host.progress);

  DownloadRun fromStep22(*store);
  fromStep22.radio.disabledState = {0, 1};
  fromStep22.Run();
  EXPECT_EQ(fromStep22.Count(radio::MSG_READ_DISABLED_STATE), 0);
  EXPECT_EQ(fromStep22.Count(radio::MSG_ENABLE_RADIO), 0);
  EXPECT_EQ(fromStep22.rig.host.status, kComplete);
}

// A portable below 160 is asked about its voltage: No stops before anything is written, and a
// reply without the reading aborts the download.
TEST_F(DownloadStepsTest, ALowVoltageAnsweredNoOrAMissingReadingStopsBeforeAnythingIsWritten) {
  SetRaw(CParamIndex(901, 1), "AK5");
  DownloadRun answeredNo(*store);
  answeredNo.radio.hardwareCode = "AK5TS0000000123";
  answeredNo.radio.adc = {0, 159, 0};
  answeredNo.host.ok = false;
  answeredNo.Run();
  EXPECT_EQ(answeredNo.host.questions,
            std::vector<std::string>{
                "Radio Voltage is less than allowed minimum.\nContinue with download ?"});
  EXPECT_EQ(answeredNo.rig.comms.Codes().back(), radio::MSG_READ_ADC);
  EXPECT_TRUE(answeredNo.rig.Idle());
  EXPECT_FALSE(answeredNo.rig.host.progress);

  DownloadRun noReading(*store);
  noReading.radio.hardwareCode = "AK5TS0000000123";
  noReading.radio.adc = {0};
  noReading.Run();
  EXPECT_EQ(noReading.rig.host.messages, std::vector<std::string>{"Read Battery Voltage Failed"});
  EXPECT_EQ(noReading.rig.comms.Codes().back(), radio::MSG_READ_ADC);
  EXPECT_TRUE(noReading.rig.Idle());
}

// The 32 SCK entries go between the transfer's start and end, and the security writes follow.
// The writes the radio refuses are listed in one information box after the download, in the
// order of the writes; the next download starts without them.
TEST_F(DownloadStepsTest, SckMaterialAndSecurityWritesGoInOrderAndTheirFailuresAreListedOnce) {
  Bytes list = TestParameterList(*store);
  AddListEntry(list, 6001, 0, ExpectedParameterSize(*store, 6001, 0));
  for (int entry = 0; entry < 32; ++entry) SetRaw(CParamIndex(6001, entry, 1), kUnsealedKey);
  DownloadRun run(*store);
  run.WithSecurityWrites();
  SetRaw(CParamIndex(6140), store->GetDefault(CParamIndex(6140)));  // a refused UAK would abort
  run.host.security.updateSckMaterial = true;
  run.radio.list = list;
  run.radio.writeFailure = COMMS_FAIL_UNSPECIFIED;
  run.Run();

  const std::vector<Bytes> writes = run.Writes();
  ASSERT_EQ(writes.size(), 32u + 3u);
  for (int entry = 0; entry < 32; ++entry) {
    ASSERT_GE(writes[entry].size(), 3u);
    EXPECT_EQ(Bytes(writes[entry].begin(), writes[entry].begin() + 3),
              (Bytes{0x17, 0x71, static_cast<std::uint8_t>(entry)}));
  }
  EXPECT_EQ(writes[32], (Bytes{0x17, 0xE3, 0x00, 0x00, 0x12, 0x34, 0x56, 0x78}));
  EXPECT_EQ(writes[33], (Bytes{0x17, 0xE8, 0x00, 0x00, 0x12, 0x34, 0x56, 0x78}));
  EXPECT_EQ(writes[34], (Bytes{0x17, 0xED, 0x12, 0x34, 0x56, 0x78, 0x00, 0x00, 0x00, 0x00}));
  const std::vector<std::uint8_t> codes = run.rig.comms.Codes();
  const auto first = std::find(codes.begin(), codes.end(), radio::MSG_SSCK_TRANSFER);
  ASSERT_NE(first, codes.end());
  EXPECT_EQ(codes.end() - first, 1 + 32 + 1 + 3 + 1) << "start, entries, end, writes, reboot";
  EXPECT_EQ(run.rig.comms.requests[first - codes.begin()].data, Bytes{0});
  EXPECT_EQ(run.rig.comms.requests[first - codes.begin() + 33].data, Bytes{2});
  EXPECT_EQ(run.rig.host.status, kComplete);
  EXPECT_EQ(run.rig.host.messages,
            std::vector<std::string>{"Warning Could not set Master Pin\nWarning Could not set "
                                     "Master Reset Pin\nWarning Could Write SCK Material\n"});

  run.radio.writeFailure = 0;
  run.rig.host.messages.clear();
  run.rig.host.status.clear();
  run.rig.LinkUpQuietly();  // the radio is back after its restart
  RadioDriver next(run.rig, std::cref(run.radio));
  run.rig.engine.Start(STEP_DOWNLOAD_HARDWARE_CODE);
  next.Run();
  EXPECT_EQ(run.rig.host.status, kComplete);
  EXPECT_TRUE(run.rig.host.messages.empty()) << run.rig.host.messages.front();
}

// A key the radio's write would take cut or padded stops the download before anything is written,
// whichever entry it is in; the download says which key.
TEST_F(DownloadStepsTest, SckMaterialThatDoesNotFitItsSealingTypeStopsTheDownloadUnwritten) {
  Bytes list = TestParameterList(*store);
  AddListEntry(list, 6001, 0, ExpectedParameterSize(*store, 6001, 0));
  SetRaw(CParamIndex(6001, 0, 1), kUnsealedKey);
  SetRaw(CParamIndex(6001, 30, 1), "12345");
  SetRaw(CParamIndex(6001, 30, 4), "2");
  DownloadRun run(*store);
  run.WithSecurityWrites();
  run.host.security.updateSckMaterial = true;
  run.radio.list = list;
  run.Run();

  EXPECT_EQ(run.rig.host.messages,
            std::vector<std::string>{
                "The customisation could not be prepared for the radio; nothing has been "
                "written.\nParam 6001[30][1]: Key must be 30 hexadecimal digits for Sealed (using "
                "K) with VN"});
  EXPECT_EQ(run.Count(radio::MSG_PREPARE_DOWNLOAD), 0);
  EXPECT_TRUE(run.Image().empty());
  EXPECT_TRUE(run.Writes().empty());
  EXPECT_EQ(run.Count(radio::MSG_REBOOT), 0);
  EXPECT_TRUE(run.rig.Idle());
  EXPECT_EQ(Raw(CParamIndex(25)), store->GetDefault(CParamIndex(25)))
      << "the document is as it was";

  // Without the SCK material asked for, the key does not go to the radio and stops nothing.
  run.host.security.updateSckMaterial = false;
  run.rig.host.messages.clear();
  run.Run();
  EXPECT_EQ(run.rig.host.status, kComplete);
  EXPECT_EQ(run.Count(radio::MSG_SSCK_TRANSFER), 0);
}

// An upload leaves every key at its default beside the sealing type the radio reports, as a radio
// never gives its keys away. The download then writes none of them as if it were the user's key:
// the radio keeps its own keys, and only the user's key and the unused mark are written.
TEST_F(DownloadStepsTest, KeysAnUploadResetAreNotWrittenBack) {
  for (int entry = 0; entry < 32; ++entry) SetRaw(CParamIndex(6001, entry, 1), kUnsealedKey);
  Bytes keyState;
  for (int entry = 0; entry < 32; ++entry)
    keyState.insert(keyState.end(),
                    {static_cast<std::uint8_t>(entry == 4 ? 255 : entry % 3), 0x00, 0x01});
  ASSERT_EQ(
      upload_items::ReadUploadItem(*store, 78, true, keyState.data(), keyState.size()).outcome,
      upload_items::ItemReadResult::Outcome::Stored);
  ASSERT_EQ(Raw(CParamIndex(6001, 2, 1)), store->GetDefault(CParamIndex(6001, 2, 1)));
  ASSERT_EQ(Raw(CParamIndex(6001, 2, 4)), "2");
  SetRaw(CParamIndex(6001, 9, 1), kUnsealedKey);  // the user's key, typed after the upload

  Bytes list = TestParameterList(*store);
  AddListEntry(list, 6001, 0, ExpectedParameterSize(*store, 6001, 0));
  DownloadRun run(*store);
  run.host.security.updateSckMaterial = true;
  run.radio.list = list;
  run.Run();

  EXPECT_EQ(run.rig.host.status, kComplete);
  EXPECT_TRUE(run.rig.host.messages.empty()) << run.rig.host.messages.front();
  const std::vector<Bytes> writes = run.Writes();
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(Bytes(writes[0].begin(), writes[0].begin() + 4), (Bytes{0x17, 0x71, 4, 255}));
  EXPECT_EQ(writes[1],
            (Bytes{0x17, 0x71, 9, 0, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23}));
  EXPECT_EQ(run.Count(radio::MSG_SSCK_TRANSFER), 2);
}

// A radio whose read of 6001 fails in the reconnection holds no key material: the reconnection
// hides it, and the download's parameter-list check, which first shows every parameter the
// radio lists, must not bring it back: nothing of it is written, even when asked for.
TEST_F(DownloadStepsTest, ARadioWithoutKeyMaterialGetsNoSckEntriesEvenWhenTheUpdateIsSelected) {
  host.linkWasUp = true;  // the elements' own visibility counts once a radio has been connected
  Bytes list = TestParameterList(*store);
  AddListEntry(list, 6001, 0, ExpectedParameterSize(*store, 6001, 0));
  DownloadRun run(*store);
  run.radio.list = list;
  run.radio.keyMaterial = {COMMS_FAIL_UNSPECIFIED, {1}};
  run.rig.host.document = store.get();
  run.rig.engine.SetSsckVisibilityHandler(
      [&](bool visible) { SetKeyMaterialVisible(*store, visible); });
  RadioDriver reconnection(run.rig, std::cref(run.radio));
  CAlignComms::SetReinitialising(true);
  run.rig.comms.LinkDown();
  run.rig.comms.LinkUp();
  reconnection.Run();
  ASSERT_EQ(run.rig.engine.RadioKeyMaterial(), CSessionEngine::KeyMaterial::Absent);
  EXPECT_FALSE(store->IsParameterVisible(CParamIndex(6001, 0, 1)));

  run.host.security.updateSckMaterial = true;
  run.rig.comms.requests.clear();
  run.Run();
  EXPECT_FALSE(run.Image().empty());
  EXPECT_TRUE(run.Writes().empty());
  EXPECT_EQ(run.Count(radio::MSG_SSCK_TRANSFER), 0);
  EXPECT_FALSE(store->IsParameterVisible(CParamIndex(6001, 0, 1)));
  EXPECT_FALSE(store->IsParameterVisible(CParamIndex(6001, 31, 4)));
  EXPECT_EQ(run.rig.host.status, kComplete);
  EXPECT_TRUE(run.rig.host.messages.empty());
}

// A refused image or UAK write (the only write here) aborts with the failure its detail
// names; the radio is not restarted.
TEST_F(DownloadStepsTest, ARefusedImageOrUakWriteAbortsWithTheDownloadFailureText) {
  SetRaw(CParamIndex(6140), "5");  // a UAK other than its default is written
  struct Case {
    std::uint8_t request;
    std::uint8_t detail;
    const char* text;
  };
  const Case cases[] = {
      {radio::MSG_DOWNLOAD_CUSTOMISATION, 1,
       "Write Failure - Comms will be aborted\nCust Download Unsuccessful"},
      {radio::MSG_WRITE_PARAMETER, 2,
       "Transfer Failure - Comms will be aborted\nCust Download Unsuccessful"},
  };
  for (const Case& c : cases) {
    DownloadRun failing(*store);
    RadioDriver driver(failing.rig, [&](const SentRequest& request) {
      return request.code == c.request ? RadioAnswer{COMMS_FAIL_UNSPECIFIED, {c.detail}}
                                       : failing.radio(request);
    });
    failing.rig.engine.Start(STEP_DOWNLOAD_HARDWARE_CODE);
    driver.Run();
    EXPECT_EQ(failing.rig.host.messages, std::vector<std::string>{c.text});
    EXPECT_EQ(failing.Count(radio::MSG_REBOOT), 0);
    EXPECT_TRUE(failing.rig.Idle());
    EXPECT_FALSE(failing.rig.host.progress);
  }
}

// The radio lists a word with the type code of a binary value, whose size the check counts in
// bits, and one byte, which the check accepts; the word fills two, so the image would not match
// its list: it is never sent, and the radio is not left waiting for it.
TEST_F(DownloadStepsTest, AnImageThatDoesNotFillItsListIsNeverSent) {
  DownloadRun run(*store);
  AddListEntry(run.radio.list, 2010, TYPE_BINARY, 1);
  run.Run();
  ASSERT_EQ(run.rig.host.messages.size(), 1u);
  EXPECT_EQ(
      run.rig.host.messages[0].rfind(
          "The customisation could not be prepared for the radio; nothing has been written.", 0),
      0u);
  EXPECT_EQ(run.rig.comms.Codes().back(), radio::MSG_READ_PARAMETER_LIST);
  EXPECT_TRUE(run.rig.Idle());
  EXPECT_FALSE(run.rig.host.progress);
}

// After a software download the document the upgrade named is restored from step 27, with
// security programming supported (6110) where its rule's default says so.
TEST_F(DownloadStepsTest, TheRestoreAfterSoftwareWritesTheOpenDocumentWith6110Set) {
  std::ifstream installed(host.ruleFilePath, std::ios::binary);
  std::string rules, line;
  while (std::getline(installed, line))
    rules += (line.rfind("6110,", 0) == 0 ? "6110,TYPE_BYTE,0,255,1,Supported" : line) + "\n";
  store = std::make_unique<CustomisationStore>(0, 0, WriteRules(rules, "restore.dat").c_str(), 3);
  store->SetDefaults();
  host.documentStore = store.get();
  SetRaw(CParamIndex(6110), "0");
  Bytes list = TestParameterList(*store);
  AddRuleEntry(list, *store, 6110);
  // The reconnection after the software download has built the open document's list.
  RecordedQuestions questions;
  ASSERT_EQ(CheckParameterList(*store, ParseParameterList(list.data(), list.size()), false,
                               sim::LegacyNumbering(), questions)
                .outcome,
            ParameterListOutcome::Completed);
  EXPECT_TRUE(questions.asked.empty()) << testing::PrintToString(questions.asked);

  DownloadRun run(*store);
  run.rig.engine.SetRestoreAfterSoftware(true);
  run.Run({}, STEP_DOWNLOAD_RADIO_MODE);

  EXPECT_EQ(run.steps.CommsDocument(), store.get());
  EXPECT_EQ(run.rig.host.status,
            "Radio software download process ended and Customisation Restored.");
  EXPECT_EQ(run.Count(radio::MSG_READ_ADC), 0) << "the reconnection has checked the radio";
  EXPECT_EQ(run.Count(radio::MSG_READ_PARAMETER_LIST), 0);
  CustomisationStore decoded(0, 0, host.ruleFilePath.c_str(), 3);
  decoded.SetDefaults();
  const Bytes sent = run.Image();
  ASSERT_TRUE(DecodeCustomisationData(decoded, sent.data(), sent.size(), sim::LegacyNumbering(), {})
                  .succeeded);
  EXPECT_EQ(RawText(decoded, CParamIndex(6110)), "1");
}

// The automatic download refused at the hardware-code question (or the voltage question) is
// not successful; one aborted by the radio reports the comms failure, and one refused before
// anything was sent reports why.
TEST_F(DownloadStepsTest, TheAutomaticDownloadReportsEachEndOnce) {
  struct Case {
    const char* name;
    std::function<void(DownloadRun&)> arrange;
    const char* report;
  };
  const Case cases[] = {
      {"completed", [](DownloadRun&) {}, "Successful automatic download."},
      {"code question answered Cancel",
       [](DownloadRun& run) {
         run.radio.hardwareCode = "BK1TT0000000123";
         run.host.ok = false;
       },
       "Automatic download not Successful."},
      {"image refused",
       [](DownloadRun& run) {
         run.radio.failures[radio::MSG_DOWNLOAD_CUSTOMISATION] = COMMS_FAIL_UNSPECIFIED;
       },
       "Automatic download failed - comms aborted."},
      // Refused before anything was written: the reason, as the user is told it.
      {"image that does not fill its list",
       [](DownloadRun& run) { AddListEntry(run.radio.list, 2010, TYPE_BINARY, 1); },
       "The customisation could not be prepared for the radio; nothing has been written.\n"
       "Param 2010: The customisation image does not fit the space the download list gives it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DownloadRun run(*store);
    c.arrange(run);
    std::vector<std::string> reports;
    RadioDriver driver(run.rig, std::cref(run.radio));
    run.rig.engine.StartAutomaticDownload(
        STEP_DOWNLOAD_HARDWARE_CODE, [&](const std::string& report) { reports.push_back(report); });
    driver.Run();
    EXPECT_EQ(reports, std::vector<std::string>{c.report});
  }
}

class DownloadFaultTest : public DownloadStepsTest, public testing::WithParamInterface<Fault> {};

TEST_P(DownloadFaultTest, AtEveryRequestEndsTheDownloadCleanlyOrIsRecoveredFrom) {
  const Fault fault = GetParam();
  DownloadRun reference(*store);
  reference.WithSecurityWrites();
  reference.Run();
  const std::vector<SentRequest> baseline = reference.rig.comms.requests;
  ASSERT_EQ(reference.rig.host.status, kComplete);

  for (std::size_t at = 0; at < baseline.size(); ++at) {
    SCOPED_TRACE(RequestName(baseline, at));
    DownloadRun run(*store);
    run.WithSecurityWrites();
    run.Run([&](RadioDriver& driver) { driver.Fail(at, fault); });

    const Course course = CourseOf(fault, RefusalIsPassedOn(baseline[at]));
    ExpectAtRestAfterFault(run.rig, baseline, at, course);

    const std::vector<std::string>& messages = run.rig.host.messages;
    if (course == Course::Ended) {
      EXPECT_NE(run.rig.host.status, kComplete);
      EXPECT_EQ(messages.size(), 1u) << testing::PrintToString(messages);
      EXPECT_EQ(run.rig.comms.resets, 0);
    } else {
      EXPECT_EQ(run.rig.host.status, kComplete);
      EXPECT_EQ(run.rig.comms.resets, 1);
      EXPECT_LE(messages.size(), 1u) << testing::PrintToString(messages);
    }
  }
}

// A radio cut off in the middle of the download: CutOffTest.cpp.
INSTANTIATE_TEST_SUITE_P(Faults, DownloadFaultTest, testing::ValuesIn(kAnswerFaults),
                         FaultTestName);

}  // namespace
