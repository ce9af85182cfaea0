// Through the radio, in virtual time: a customisation drawn from the rules, its texts in the
// letters of its character set, is written to the simulated radio and read back from it, for
// each character set and both numberings of the radio. Every value comes back as it went out,
// with the same level-1 and level-2 verdicts, and every page visited on what came back writes
// nothing. A radio that holds a value its rule refuses, or a text in the blank-padded form older
// radios keep, is read too: the refused value gets its rule's message on its page and can be
// mended there or set to its default, and the padding stays on the radio.

#include <gtest/gtest.h>

#include <QLineEdit>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PageVisits.h"
#include "RuleFilePageHost.h"
#include "model/ElementValue.h"
#include "model/FakeModelHost.h"
#include "model/RuleDrawnStore.h"
#include "model/StoreComparison.h"
#include "model/StoreSnapshot.h"
#include "pages/dialmode/DialModePages.h"
#include "radio/codec/CustomisationDecoder.h"
#include "radio/codec/ParameterLayouts.h"
#include "radio/codec/RadioText.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/DownloadHost.h"
#include "radio/session/DownloadSteps.h"
#include "radio/session/SessionTextMapping.h"
#include "radio/session/StepTable.h"
#include "radio/session/UploadSteps.h"
#include "tests/editing/EditingTestApp.h"
#include "tests/radio/session/FakeDownloadHost.h"
#include "tests/radio/session/RadioDriver.h"
#include "tests/radio/session/RecordedQuestions.h"
#include "tests/sim/SimCustomisation.h"

namespace {

using namespace session_test;

constexpr char kDownloaded[] = "Customisation Download Complete";
constexpr char kUploaded[] = "Customisation Upload Complete";
constexpr char kProductType[] = "BK1";
constexpr char kBand[] = "TS";
constexpr int kCharacterSet = 8301;
constexpr int kSpecialNumbers = 9100;
constexpr int kDirectoryDigits = 3107;
constexpr std::size_t kFreeEntryCharacters = 24;
constexpr int kUdslNumberField = 10;
constexpr int kSoftKeyNextActions = 3461;

std::string RuleFile() { return RuleFilePageHost::RuleFile(); }

// The parameters an upload reads one by one after the customisation data: the radio's own
// identity, software, key material and battery, which no download writes.
bool IsReadOnItsOwn(int number) {
  return number == 21 || number == 23 || number == 27 || number == 28 || number == 29 ||
         number == 6001 || (number >= 7500 && number <= 7590);
}

// The document numbers the radio lists, whose values it holds in its customisation data unless
// the list check leaves them out of the exchange.
std::set<int> ExchangedNumbers(const sim::SimCustomisation& radio) {
  std::set<int> numbers;
  for (std::uint16_t number : radio.ListedNumbers()) {
    radio::FromRadioIndex(number);
    if (!IsReadOnItsOwn(number)) numbers.insert(number);
  }
  return numbers;
}

// The numbers of the numeric values, single or listed, and of the soft-key sequences' next
// actions (3461, 32-bit values in one byte each): kinds of value a radio holds like any other.
std::set<int> NumericAndNextActionNumbers(CustomisationStore& store) {
  std::set<int> numbers = {kSoftKeyNextActions};
  for (const CParamIndex& index : StoredElements(store))
    if (store.GetParameterType(index) == TYPE_NUMERIC) numbers.insert(index.GetIndex());
  return numbers;
}

// The document numbers whose records a download wrote to the radio.
std::set<int> WrittenNumbers(const sim::SimCustomisation& radio) {
  std::set<int> numbers;
  for (std::uint16_t number : radio.WrittenNumbers()) {
    radio::FromRadioIndex(number);
    numbers.insert(number);
  }
  return numbers;
}

// What a read from the radio gives back of the customisation a download wrote to it: what the
// download wrote as it was written, every other value as the read leaves it (the radio's own
// where it holds one, or a rule default), and the forms of a group the radio does not take
// converted from the form it takes, as a read converts them. The radio's list decides the
// group's form by one parameter: a radio that does not list 1101 gets its MNI group, the alias
// texts 1121 included, filled from the legacy 1100, 1110 and 1120 on every read, though it
// holds 1121.
void AsAReadGivesItBack(CustomisationStore& written, CustomisationStore& read,
                        const sim::SimCustomisation& radio) {
  const std::set<int> wrote = WrittenNumbers(radio);
  for (const CParamIndex& index : StoredElements(written))
    if (!wrote.count(index.GetIndex()))
      WriteElementValue(written, index, ReadElementValue(read, index));
  ReconcileLegacyGroups(written, false);
}

// One radio operation on an engine of its own, run until the engine rests; the text it ended
// with, and whatever it showed or asked.
struct Operation {
  explicit Operation(CustomisationStore& document) {
    rig.host.activeStore = &document;
    rig.LinkUpQuietly();
  }
  void Run(sim::SimCustomisation& radio, const std::function<void()>& start) {
    RadioDriver driver(
        rig, [&radio](const SentRequest& request) { return RadioHolding(radio, request); });
    start();
    driver.Run();
  }
  void ExpectEndedWith(const std::string& status, const std::vector<std::string>& asked) const {
    EXPECT_EQ(rig.host.status, status);
    EXPECT_EQ(rig.host.messages, std::vector<std::string>{});
    EXPECT_EQ(asked, std::vector<std::string>{});
    EXPECT_TRUE(rig.Idle());
  }

  SessionRig rig;
  CSessionTextMapping mapping{rig.engine};
};

// A store of the installation's rules for the product type, at its rule defaults.
std::unique_ptr<CustomisationStore> DefaultStore() {
  auto store = std::make_unique<CustomisationStore>(0, 0, RuleFile().c_str(), 3);
  store->SetDefaults();
  store->SetHardwareCode(std::string(kProductType) + kBand + "0000000000", false);
  return store;
}

// A radio of `numbering` holding the rule defaults, and a page host to read it into, over a
// model host as the program's with a radio connected.
// A talk group in the form both of the radio's layouts keep: a mode of 0 or 1 (direct mode) and
// a UDSL number only on a UDSL talk group (the older layout carries the mode's other bits as a
// UDSL number); one out of use has no values but the defaults, and travels, on a radio of the
// older numbering, as the number 0xFFFF, whose top five bits are read as its UDSL number.
void TalkGroupInTheRadiosForm(CustomisationStore& store, int table, int row,
                              sim::Numbering numbering) {
  auto field = [&](int f) { return CParamIndex(table, row, f); };
  if (RawText(store, field(1)) == std::to_string(kTalkGroupNotInUse)) {
    for (int f = 2; f <= 8; ++f) store.SetDefaultValue(field(f));
    SetRawText(store, field(9), "0");
    SetRawText(store, field(kUdslNumberField), numbering == sim::Numbering::Legacy ? "31" : "0");
    return;
  }
  SetRawText(store, field(5), std::to_string(std::stoi(RawText(store, field(5))) & 1));
  if (RawText(store, field(9)) != "1") SetRawText(store, field(kUdslNumberField), "0");
}

// The forms in which the radio keeps what has no value of its own: a directory entry without
// digits is out of use (its digits all 0xFF), an entry of a named list whose byte is 0 is empty
// (0xFF), and the talk groups as above.
void InTheRadiosForms(CustomisationStore& store, sim::Numbering numbering) {
  for (const CParamIndex& index : StoredElements(store)) {
    const int number = index.GetIndex();
    const RecordListLayout* records = FindRecordList(number);
    if (number == kDirectoryDigits && index.GetSubIndex2() == 1 && RawText(store, index).empty())
      SetRawText(store, index, std::string(kFreeEntryCharacters, '\xFF'));
    else if (records && records->group == RecordListGroup::NamedEntries &&
             store.GetParameterType(index) == TYPE_BYTE && RawText(store, index) == "0")
      SetRawText(store, index, "255");
  }
  for (int table = kTalkGroupFirstTable; table <= kTalkGroupLastTable; ++table)
    for (int row = 1; row <= kTalkGroupsPerTable; ++row)
      TalkGroupInTheRadiosForm(store, table, row, numbering);
}

int SubIndexOf(std::uint32_t packed) {
  const int sub = static_cast<int>(packed & 0xFF);
  return sub == 0xFF ? CParamIndex::kAbsent : sub;
}

// The level-1 verdict on each text the store's rules refuse.
std::vector<std::string> TextVerdicts(CustomisationStore& store) {
  std::vector<std::string> verdicts;
  for (const CParamIndex& index : StoredElements(store)) {
    std::string message;
    if (store.GetParameterType(index) == TYPE_STRING && !store.ValidateParameter(index, message))
      verdicts.push_back(message);
  }
  return verdicts;
}

class ThroughTheRadio {
 protected:
  explicit ThroughTheRadio(sim::Numbering numbering) : radio(RuleFile(), numbering) {
    TestApp();
    model.radioType = kProductType;
    model.radioBand = kBand;
    model.ruleFilePath = RuleFile();
    model.linkWasUp = true;  // what the radio's list shows counts
    ModelHost::Install(&model);
    read.store.SetHardwareCode(std::string(kProductType) + kBand + "0000000000", false);
  }

  // Writes `document` to the radio.
  void Download(CustomisationStore& document) {
    model.activeStore = &document;
    Operation download(document);
    FakeDownloadHost host;
    CDownloadSteps steps(download.rig.engine, host, download.mapping);
    steps.SetCommsDocument(&document);
    download.Run(radio, [&] { download.rig.engine.Start(session::STEP_DOWNLOAD_HARDWARE_CODE); });
    download.ExpectEndedWith(kDownloaded, host.questions);
  }

  // Reads the radio's customisation into the page host's store.
  void Upload() {
    model.activeStore = &read.store;
    Operation upload(read.store);
    RecordedQuestions questions;
    CUploadSteps steps(upload.rig.engine, upload.mapping, questions);
    upload.Run(radio, [&] { steps.Start(); });
    upload.ExpectEndedWith(kUploaded, questions.asked);
  }

  FakeModelHost model;
  MessageRecorder messages;
  RuleFilePageHost read{3, kProductType, kBand};
  sim::SimCustomisation radio;
};

struct RoundTripCase {
  int characterSet;
  sim::Numbering numbering;
};

std::string CaseName(const testing::TestParamInfo<RoundTripCase>& info) {
  const char* set = info.param.characterSet == 1    ? "Latin1"
                    : info.param.characterSet == 5  ? "Cyrillic"
                    : info.param.characterSet == 26 ? "Ucs2"
                                                    : "Utf16";
  return std::string(set) +
         (info.param.numbering == sim::Numbering::Legacy ? "OlderNumbers" : "ReplacementNumbers");
}

class RadioRoundTrip : public ThroughTheRadio, public testing::TestWithParam<RoundTripCase> {
 protected:
  RadioRoundTrip() : ThroughTheRadio(GetParam().numbering) {}

  // A store drawn from the rules with the case's character set, its texts in the set's letters,
  // in the forms the radio keeps.
  std::unique_ptr<CustomisationStore> DrawnStore(unsigned seed) {
    auto store = DefaultStore();
    model.activeStore = store.get();
    FillFromRules(*store, seed, GetParam().characterSet);
    InTheRadiosForms(*store, GetParam().numbering);
    return store;
  }

  // A drawn store written to the radio and read back into the page host's store; the written
  // store as a read gives it back.
  std::unique_ptr<CustomisationStore> WrittenAndReadBack() {
    auto written = DrawnStore(static_cast<unsigned>(GetParam().characterSet));
    Download(*written);
    if (HasFailure()) return written;
    Upload();
    model.activeStore = written.get();
    AsAReadGivesItBack(*written, read.store, radio);
    model.activeStore = &read.store;
    return written;
  }
};

// One test for values and verdicts: the draw and the round trip take most of its time.
TEST_P(RadioRoundTrip, AReadGivesBackEveryValueThatWasWrittenWithItsVerdicts) {
  const std::set<int> exchanged = ExchangedNumbers(radio);
  for (int number : NumericAndNextActionNumbers(radio.Store()))
    EXPECT_TRUE(exchanged.count(number)) << number << " is not among the radio's parameters";
  const auto written = WrittenAndReadBack();
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(Differences(Snapshot(*written), Snapshot(read.store)), "");
  EXPECT_EQ(TextVerdicts(*written), TextVerdicts(read.store));
  model.activeStore = written.get();
  const auto writtenVerdicts = Verdicts(*written, model);
  model.activeStore = &read.store;
  EXPECT_EQ(Verdicts(read.store, model), writtenVerdicts);
}

TEST_P(RadioRoundTrip, EveryPageVisitedOnWhatWasReadWritesNothing) {
  const auto written = WrittenAndReadBack();
  ASSERT_FALSE(HasFailure());
  page_visits::ExpectVisitsWriteNothing(read);
}

INSTANTIATE_TEST_SUITE_P(CharacterSetsAndNumberings, RadioRoundTrip,
                         testing::ValuesIn(std::vector<RoundTripCase>{
                             {1, sim::Numbering::Legacy},
                             {1, sim::Numbering::Replacement},
                             {5, sim::Numbering::Legacy},
                             {5, sim::Numbering::Replacement},
                             {26, sim::Numbering::Legacy},
                             {26, sim::Numbering::Replacement},
                             {60, sim::Numbering::Legacy},
                             {60, sim::Numbering::Replacement},
                         }),
                         CaseName);

// The upload's list check left the parameter in the exchange with the radio.
bool TakenFromTheData(CustomisationStore& store, int number) {
  if (!store.IsListParameter(number)) return !store.GetIgnoreForComms(CParamIndex(number));
  if (store.IsOneDimensionalList(number))
    return !store.GetIgnoreForComms(CParamIndex(number, CParamIndex::kAny));
  return !store.GetIgnoreForComms(CParamIndex(number, 1, 1));
}

// The values of `snapshot` (StoreSnapshot.h) that the read took from the radio's data: of the
// numbers the radio holds, left in the exchange and shown for its product type.
std::map<std::uint32_t, std::string> TakenValues(std::map<std::uint32_t, std::string> snapshot,
                                                 const std::set<int>& held,
                                                 CustomisationStore& read) {
  std::erase_if(snapshot, [&](const auto& value) {
    const CParamIndex index(static_cast<int>(value.first >> 16), SubIndexOf(value.first >> 8),
                            SubIndexOf(value.first));
    return !held.count(index.GetIndex()) || !TakenFromTheData(read, index.GetIndex()) ||
           !read.IsParameterVisible(index);
  });
  return snapshot;
}

class RadioHoldingRefusedValues : public ThroughTheRadio,
                                  public testing::TestWithParam<sim::Numbering> {
 protected:
  RadioHoldingRefusedValues() : ThroughTheRadio(GetParam()) {}
};

// Special numbers 1 and 2 hold converted digits longer than the 24 their rule takes, number 1
// without dialled digits (so its conversion's controls are disabled); number 3 and a talk-group
// name are blank-padded to their fields, as older radios keep them.
TEST_P(RadioHoldingRefusedValues, TheirPagesGiveTheRulesMessageAndTheyCanBeMendedOrDefaulted) {
  const std::string tooLong(25, '7');
  const std::pair<CParamIndex, std::string> radioValues[] = {
      {CParamIndex(kSpecialNumbers, 1, 2), tooLong},
      {CParamIndex(kSpecialNumbers, 2, 1), "12"},
      {CParamIndex(kSpecialNumbers, 2, 2), tooLong},
      {CParamIndex(kSpecialNumbers, 3, 1), "123" + std::string(22, ' ')},
      {CParamIndex(3300, 1, 1), "100"},
      {CParamIndex(3300, 1, 2), "ABC" + std::string(13, ' ')},
  };
  for (const auto& [index, text] : radioValues) radio.SetValue(index, text);
  InTheRadiosForms(radio.Store(), GetParam());
  const auto held = ExchangedNumbers(radio);
  auto expected = Snapshot(radio.Store());
  expected[CParamIndex(kSpecialNumbers, 3, 1).GetKey()] = "\"123\"";
  expected[CParamIndex(3300, 1, 2).GetKey()] = "\"ABC\"";

  Upload();
  ASSERT_FALSE(HasFailure());
  // The read keeps what the radio holds, refused or not, but not the padding.
  EXPECT_EQ(Differences(TakenValues(expected, held, read.store),
                        TakenValues(Snapshot(read.store), held, read.store)),
            "");

  // The conversion of number 1 cannot be changed: leaving its page sets it to its default, with
  // its rule's message.
  const std::string refused = "String Too Long";
  {
    CParaDialSpecialNumber page(read, 1, nullptr);
    EXPECT_FALSE(page.Control(1290)->isEnabled());
    EXPECT_TRUE(page.ValidatePage());
    EXPECT_EQ(read.status, "Param 9100[1][2]: " + refused);
    EXPECT_EQ(RawText(read.store, CParamIndex(kSpecialNumbers, 1, 2)), "");
  }
  // Number 2's can: its page holds the user on it until it is mended or set to its default.
  CParaDialSpecialNumber page(read, 2, nullptr);
  EXPECT_TRUE(page.Control(1290)->isEnabled());
  EXPECT_FALSE(page.ValidatePage());
  EXPECT_EQ(read.status, "Param 9100[2][2]: " + refused);
  EXPECT_TRUE(read.parameterError);
  page.SetToDefault();
  EXPECT_TRUE(page.ValidatePage());
  EXPECT_EQ(RawText(read.store, CParamIndex(kSpecialNumbers, 2, 2)), "");
  EXPECT_EQ(RawText(read.store, CParamIndex(kSpecialNumbers, 2, 1)), "12");
}

INSTANTIATE_TEST_SUITE_P(Numberings, RadioHoldingRefusedValues,
                         testing::Values(sim::Numbering::Legacy, sim::Numbering::Replacement),
                         [](const testing::TestParamInfo<sim::Numbering>& info) {
                           return info.param == sim::Numbering::Legacy ? "OlderNumbers"
                                                                       : "ReplacementNumbers";
                         });

}  // namespace
