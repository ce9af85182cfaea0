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
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PageVisits.h"
#include "RuleFilePageHost.h"
#include "model/CharacterSet.h"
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
#include "tests/sim/StandardLetters.h"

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

// The parameters that the radio holds in its customisation data and `store` holds, and that
// the download did not write: a read-only one is the radio's own, which no download writes.
std::set<int> UnwrittenNumbers(CustomisationStore& store, const sim::SimCustomisation& radio) {
  std::set<int> writable;
  for (const CParamIndex& index : StoredElements(store))
    if (!store.IsReadOnly(index)) writable.insert(index.GetIndex());
  const std::set<int> exchanged = ExchangedNumbers(radio), wrote = WrittenNumbers(radio);
  std::set<int> unwritten;
  for (int number : writable)
    if (exchanged.count(number) && !wrote.count(number)) unwritten.insert(number);
  return unwritten;
}

// What a read from the radio gives back of the customisation a download wrote to it: what the
// download wrote as it was written (every value the radio holds in its customisation data: see
// UnwrittenNumbers), every other value and its 16-bit copy as the read leaves them (the radio's
// own, read on their own, or a rule default), and the forms of a group the radio does not take
// converted from the form it takes, as a read converts them. The radio's list decides the
// group's form by one parameter: a radio that does not list 1101 gets its MNI group, the alias
// texts 1121 included, filled from the legacy 1100, 1110 and 1120 on every read, though it
// holds 1121.
void AsAReadGivesItBack(CustomisationStore& written, CustomisationStore& read,
                        const sim::SimCustomisation& radio) {
  const std::set<int> wrote = WrittenNumbers(radio);
  for (const CParamIndex& index : StoredElements(written)) {
    if (wrote.count(index.GetIndex())) continue;
    WriteElementValue(written, index, ReadElementValue(read, index));
    written.RestorePresentUnicode(index, read.GetPresentUnicode(index));
  }
  ReconcileLegacyGroups(written, false);
}

// One radio operation on an engine of its own, run until the engine rests; the text it ended
// with, and whatever it showed or asked.
struct Operation {
  Operation() { rig.LinkUpQuietly(); }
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

// Puts every talk group in use: one out of use takes its place in the tables, 1 to 2000, as its
// number. A download leaves out the tables after the first talk group out of use, so only then
// do all 2000 go to the radio and back.
void UseEveryTalkGroup(CustomisationStore& store) {
  for (int table = kTalkGroupFirstTable; table <= kTalkGroupLastTable; ++table)
    for (int row = 1; row <= kTalkGroupsPerTable; ++row) {
      const CParamIndex number(table, row, 1);
      if (std::get<std::uint16_t>(ReadElementValue(store, number)) >= kTalkGroupNotInUse)
        WriteElementValue(
            store, number,
            static_cast<std::uint16_t>((table - kTalkGroupFirstTable) * kTalkGroupsPerTable + row));
    }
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

// A 16-bit set's texts without the letters an older radio, which reads their Windows-1251 bytes
// in Latin 1, would show as others: a download to such a radio refuses them.
void WithLettersAnOlderRadioShows(CustomisationStore& store) {
  for (const CParamIndex& index : StoredElements(store)) {
    if (store.GetParameterType(index) != TYPE_STRING) continue;
    std::string text = RawText(store, index);
    if (text == store.GetDefault(index)) continue;
    std::erase_if(text, [](char c) {
      const auto byte = static_cast<unsigned char>(c);
      return standard::Letter("CP1251", byte) != standard::Letter("ISO-8859-1", byte);
    });
    text.erase(text.find_last_not_of(' ') + 1);  // as drawn: the radio's fields pad with blanks
    store.SetText(index, text);
  }
}

class ThroughTheRadio {
 protected:
  explicit ThroughTheRadio(sim::Numbering numbering,
                           const RuleProductType& radioType = {kProductType, kBand})
      : type(radioType), read{3, type.code, type.band}, radio(RuleFile(), numbering) {
    TestApp();
    model.radioType = type.code;
    model.radioBand = type.band;
    model.ruleFilePath = RuleFile();
    model.linkWasUp = true;  // what the radio's list shows counts
    ModelHost::Install(&model);
    read.store.SetHardwareCode(type.HardwareCode(), false);
    radio.SetHardwareCode(type.HardwareCode() + "XY");
  }

  // A store of the installation's rules for the radio's product type, at its rule defaults.
  std::unique_ptr<CustomisationStore> DefaultStore() const {
    auto store = std::make_unique<CustomisationStore>(0, 0, RuleFile().c_str(), 3);
    store->SetDefaults();
    store->SetHardwareCode(type.HardwareCode(), false);
    return store;
  }

  // Writes `document` to the radio.
  void Download(CustomisationStore& document) {
    RunDownload(document, [](const Operation& download, const FakeDownloadHost& host) {
      download.ExpectEndedWith(kDownloaded, host.questions);
    });
  }
  // Writes `document` to the radio and checks how the download ended.
  void RunDownload(CustomisationStore& document,
                   const std::function<void(const Operation&, const FakeDownloadHost&)>& ended) {
    Operation download;
    FakeDownloadHost host;
    CDownloadSteps steps(download.rig.engine, host, download.mapping);
    steps.SetCommsDocument(&document);
    download.Run(radio, [&] { download.rig.engine.Start(session::STEP_DOWNLOAD_HARDWARE_CODE); });
    ended(download, host);
  }

  // Reads the radio's customisation into the page host's store.
  void Upload() {
    Operation upload;
    RecordedQuestions questions;
    CUploadSteps steps(upload.rig.engine, upload.mapping, questions);
    upload.Run(radio, [&] { steps.Start(read.store); });
    upload.ExpectEndedWith(kUploaded, questions.asked);
  }

  RuleProductType type;
  FakeModelHost model;
  MessageRecorder messages;
  RuleFilePageHost read;
  sim::SimCustomisation radio;
};

struct RoundTripCase {
  int characterSet;
  sim::Numbering numbering;
  RuleProductType type{kProductType, kBand};
};

// Each character set with each numbering of the radio.
const std::vector<RoundTripCase> kEverySetAndNumbering = {
    {1, sim::Numbering::Legacy},  {1, sim::Numbering::Replacement},
    {5, sim::Numbering::Legacy},  {5, sim::Numbering::Replacement},
    {26, sim::Numbering::Legacy}, {26, sim::Numbering::Replacement},
    {60, sim::Numbering::Legacy}, {60, sim::Numbering::Replacement},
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
  RadioRoundTrip() : ThroughTheRadio(GetParam().numbering, GetParam().type) {}

  // A store drawn from the rules with the case's character set, its texts in the set's letters
  // that the radio shows as themselves, in the forms the radio keeps.
  std::unique_ptr<CustomisationStore> DrawnStore(unsigned seed) {
    auto store = DefaultStore();
    FillFromRules(*store, seed, GetParam().characterSet);
    const int set = GetParam().characterSet;
    if ((set == 26 || set == 60) && GetParam().numbering == sim::Numbering::Legacy)
      WithLettersAnOlderRadioShows(*store);
    InTheRadiosForms(*store, GetParam().numbering);
    return store;
  }

  // A drawn store written to the radio and read back into the page host's store; the written
  // store as a read gives it back.
  std::unique_ptr<CustomisationStore> WrittenAndReadBack() {
    auto written = DrawnStore(static_cast<unsigned>(GetParam().characterSet));
    // Every talk group in use, so that the download sends the tables whole.
    UseEveryTalkGroup(*written);
    InTheRadiosForms(*written, GetParam().numbering);
    Download(*written);
    if (HasFailure()) return written;
    // The whole customisation the radio holds was written: a value left out would come back
    // as the radio's own and pass unchecked.
    EXPECT_EQ(UnwrittenNumbers(*written, radio), std::set<int>{});
    Upload();
    AsAReadGivesItBack(*written, read.store, radio);
    return written;
  }
};

// An older radio in XB, whose channels step by one where its frequency texts step by two: odd
// channels too travel whole.
INSTANTIATE_TEST_SUITE_P(OlderRadioInXB, RadioRoundTrip,
                         testing::Values(RoundTripCase{1, sim::Numbering::Legacy, {"AK4", "XB"}}),
                         CaseName);

// One test for values and verdicts: the draw and the round trip take most of its time.
TEST_P(RadioRoundTrip, AReadGivesBackEveryValueThatWasWrittenWithItsVerdicts) {
  const std::set<int> exchanged = ExchangedNumbers(radio);
  for (int number : NumericAndNextActionNumbers(radio.Store()))
    EXPECT_TRUE(exchanged.count(number)) << number << " is not among the radio's parameters";
  const auto written = WrittenAndReadBack();
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(Differences(Snapshot(*written), Snapshot(read.store)), "");
  EXPECT_EQ(Differences(WideCopies(*written), WideCopies(read.store)), "");
  EXPECT_EQ(TextVerdicts(*written), TextVerdicts(read.store));
  const auto writtenVerdicts = Verdicts(*written, model);
  EXPECT_EQ(Verdicts(read.store, model), writtenVerdicts);
}

TEST_P(RadioRoundTrip, EveryPageVisitedOnWhatWasReadWritesNothing) {
  const auto written = WrittenAndReadBack();
  ASSERT_FALSE(HasFailure());
  page_visits::ExpectVisitsWriteNothing(read);
}

INSTANTIATE_TEST_SUITE_P(CharacterSetsAndNumberings, RadioRoundTrip,
                         testing::ValuesIn(kEverySetAndNumbering), CaseName);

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
  // its rule's message and what was written.
  const std::string refused = "String Too Long";
  {
    CParaDialSpecialNumber page(read, 1, nullptr);
    EXPECT_FALSE(page.Control(1290)->isEnabled());
    EXPECT_TRUE(page.ValidatePage());
    EXPECT_EQ(read.status,
              "Param 9100[1][2]: " + refused + "; Param 9100[1][2]: Set to its default (empty)");
    EXPECT_EQ(RawText(read.store, CParamIndex(kSpecialNumbers, 1, 2)), "");
  }
  // Number 2's can: its page, which the user opens next, holds the user on it until it is mended
  // or set to its default.
  read.UserActs();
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

// Letters through the radio, in virtual time: every letter of the customisation's code page is
// typed into the texts the radio holds; each is either refused where it is typed, with a message
// naming it, or reaches the radio as itself, as the radio shows it (the standards' code pages,
// not the program's tables), and a read gives back the letters typed. A 16-bit set's letters
// that an older radio reads otherwise refuse the download, naming them, until they are mended.

// The code pages by their standard names.
const char* TextCodePageName(int characterSet) {
  return characterSet == 1 ? "ISO-8859-1" : "CP1251";
}

// Every letter of the set's code page, as the standard reads its bytes: control characters, the
// blank and the bytes the code page leaves unassigned aside.
std::u16string LettersOfTheCodePage(int characterSet) {
  std::u16string letters;
  for (int byte = 0x21; byte < 0x100; ++byte)
    if (const auto letter =
            standard::Letter(TextCodePageName(characterSet), static_cast<unsigned char>(byte));
        letter && (*letter < 0x7F || *letter > 0x9F))
      letters += *letter;
  return letters;
}

// A radio of the older numbering reads a 16-bit set's texts as their bytes in Latin 1.
bool AnOlderRadioShows(char16_t letter) {
  const auto byte = standard::Byte("CP1251", letter);
  return byte && standard::Letter("ISO-8859-1", *byte) == letter;
}

constexpr char kCannotShow[] = "The radio cannot show the letter ";

class RadioLetters : public ThroughTheRadio, public testing::TestWithParam<RoundTripCase> {
 protected:
  RadioLetters() : ThroughTheRadio(GetParam().numbering) {}

  // Types `letters` into the text as a page commits it: the store's check first. A letter it
  // refuses, with a message naming it, is taken out and the rest typed again; a text refused
  // for anything else is left as it was. The letters stored, or nothing.
  std::optional<std::u16string> Type(CustomisationStore& store, const CParamIndex& index,
                                     std::u16string letters) {
    const char* codePage = TextCodePageName(GetParam().characterSet);
    for (;;) {
      std::string text;
      for (char16_t letter : letters) text += static_cast<char>(*standard::Byte(codePage, letter));
      std::string message;
      if (store.Validate(index, text, message)) {
        store.SetText(index, text);
        return letters;
      }
      const std::size_t named = message.find(kCannotShow);
      const auto refused = std::find_if(letters.begin(), letters.end(), [&](char16_t letter) {
        char number[16];
        std::snprintf(number, sizeof number, "(U+%04X)", static_cast<unsigned>(letter));
        return message.find(number) != std::string::npos;
      });
      if (named == std::string::npos || refused == letters.end()) return std::nullopt;
      refusals[*refused].insert(index.GetIndex());
      std::erase(letters, *refused);
    }
  }

  // Every text the radio holds, typed with the next letters of the code page in turn; of the
  // talk groups, the names of the first few, which are put in use.
  void TypeEveryLetter(CustomisationStore& store) {
    for (int row = 1; row <= kTalkGroupsInUse; ++row)
      SetRawText(store, CParamIndex(kTalkGroupTextTable, row, 1), std::to_string(100 + row));
    InTheRadiosForms(store, GetParam().numbering);
    const std::u16string letters = LettersOfTheCodePage(GetParam().characterSet);
    const std::set<int> exchanged = ExchangedNumbers(radio);
    std::size_t next = 0;
    for (const CParamIndex& index : StoredElements(store)) {
      const int number = index.GetIndex();
      const bool unusedTalkGroup =
          IsTalkGroupTable(number) &&
          (number != kTalkGroupTextTable || index.GetSubIndex1() > kTalkGroupsInUse);
      if (store.GetParameterType(index) != TYPE_STRING || !exchanged.count(number) ||
          number == kProgrammingDate || unusedTalkGroup || !store.IsParameterVisible(index) ||
          !store.IsParameterEnabled(index))
        continue;
      std::u16string text;
      for (int i = 0; i < std::min(store.GetWidth(index), kLettersPerText); ++i)
        text += letters[next++ % letters.size()];
      if (const auto stored = Type(store, index, text)) typed.emplace_back(index, *stored);
    }
  }

  // The letters an older radio reads otherwise taken out of the texts, as the user mends them.
  void MendForAnOlderRadio(CustomisationStore& store) {
    for (auto& [index, letters] : typed) {
      std::erase_if(letters, [](char16_t letter) { return !AnOlderRadioShows(letter); });
      ASSERT_TRUE(Type(store, index, letters).has_value()) << ParamMessagePrefix(index);
    }
  }

  // A download the image refuses: nothing is written and the message names a letter.
  void ExpectDownloadRefused(CustomisationStore& document) {
    RunDownload(document, [](const Operation& download, const FakeDownloadHost&) {
      const std::vector<std::string>& messages = download.rig.host.messages;
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_NE(messages[0].find(kCannotShow), std::string::npos) << messages[0];
    });
    EXPECT_TRUE(radio.WrittenNumbers().empty());
  }

  static constexpr int kProgrammingDate = 25;  // the download writes its own
  static constexpr int kFirstPredefinedText = 8310, kLastPredefinedText = 8995;
  static constexpr int kTalkGroupTextTable = 3300, kTalkGroupsInUse = 8;
  static constexpr int kLettersPerText = 12;
  std::vector<std::pair<CParamIndex, std::u16string>> typed;
  std::map<char16_t, std::set<int>> refusals;  // each refused letter with the numbers refusing it
};

TEST_P(RadioLetters, EachLetterReachesTheRadioAsItselfOrWasRefusedWhereItWasTyped) {
  const int set = GetParam().characterSet;
  auto store = DefaultStore();
  store->SetText(CParamIndex(kCharacterSet), std::to_string(set));
  ASSERT_EQ(character_set::Of(*store), set);
  TypeEveryLetter(*store);
  ASSERT_GT(typed.size(), 100u);

  // A refused letter is one the radio reads otherwise, at its byte or in its code page; in the
  // Russian predefined texts exactly the letters ISO 8859-5 lacks are refused.
  const char* radioCodePage = set == 5 ? "ISO-8859-5" : "ISO-8859-1";
  for (const auto& [letter, numbers] : refusals) {
    const auto byte = standard::Byte(TextCodePageName(set), letter);
    EXPECT_TRUE(!standard::Byte(radioCodePage, letter) ||
                standard::Letter(radioCodePage, *byte) != letter)
        << static_cast<int>(letter);
  }
  if (set == 5) {
    for (char16_t letter : LettersOfTheCodePage(set)) {
      const std::set<int>& numbers = refusals[letter];
      EXPECT_EQ(
          numbers.lower_bound(kFirstPredefinedText) != numbers.upper_bound(kLastPredefinedText),
          !standard::Byte("ISO-8859-5", letter))
          << static_cast<int>(letter);
    }
  }

  const bool sixteenBitSet = set == 26 || set == 60;
  if (sixteenBitSet && GetParam().numbering == sim::Numbering::Legacy) {
    ExpectDownloadRefused(*store);
    MendForAnOlderRadio(*store);
    ASSERT_FALSE(HasFailure());
  }
  Download(*store);
  ASSERT_FALSE(HasFailure());

  const std::map<std::uint32_t, std::u16string> shown = radio.ShownTexts();
  const std::set<int> written = WrittenNumbers(radio);
  std::size_t compared = 0;
  for (const auto& [index, letters] : typed) {
    if (!written.count(index.GetIndex())) continue;
    const auto found = shown.find(index.GetKey());
    ASSERT_NE(found, shown.end()) << ParamMessagePrefix(index) << "is not shown";
    EXPECT_EQ(found->second, letters) << ParamMessagePrefix(index);
    ++compared;
  }
  EXPECT_GT(compared, typed.size() / 2);

  Upload();
  ASSERT_FALSE(HasFailure());
  for (const auto& [index, letters] : typed) {
    if (!written.count(index.GetIndex())) continue;
    EXPECT_EQ(standard::Letters(TextCodePageName(set), RawText(read.store, index)), letters)
        << ParamMessagePrefix(index);
  }
}

// A 16-bit set's radio of the replacement numbering receives the letters of UCS-2 the window
// shows, Windows-1251 or not; a letter beyond U+FFFF, which a file brought, is "?" in the store,
// its copy and on the radio alike, never a surrogate pair.
// 16-bit texts travel as themselves only to such a radio.
class SixteenBitRadioLetters : public RadioLetters {};

TEST_P(SixteenBitRadioLetters, ASixteenBitRadioReceivesTheLettersTheWindowShows) {
  const int set = GetParam().characterSet;
  auto store = DefaultStore();
  store->SetText(CParamIndex(kCharacterSet), std::to_string(set));
  InTheRadiosForms(*store, GetParam().numbering);
  const struct {
    CParamIndex index;
    std::u16string stored, received;
  } cases[] = {
      {CParamIndex(8310), u"Ωμέγα é ÿ", u"Ωμέγα é ÿ"},
      {CParamIndex(8311), u"中\u0301\u00A0\u00AD", u"中\u0301\u00A0\u00AD"},
      {CParamIndex(8312), u"A\U0001F600B", u"A?B"},
  };
  for (const auto& c : cases) {
    character_set::WriteKeptLetters(
        *store, c.index,
        character_set::KeepLetters(set, character_set::LetterForm::Ucs2, c.stored));
    EXPECT_EQ(character_set::LettersOf(*store, c.index), c.received);
  }
  Download(*store);
  ASSERT_FALSE(HasFailure());
  const std::map<std::uint32_t, std::u16string> shown = radio.ShownTexts();
  for (const auto& c : cases) {
    const auto found = shown.find(c.index.GetKey());
    ASSERT_NE(found, shown.end()) << ParamMessagePrefix(c.index);
    EXPECT_EQ(found->second, c.received) << ParamMessagePrefix(c.index);
  }
}

INSTANTIATE_TEST_SUITE_P(CharacterSetsAndNumberings, RadioLetters,
                         testing::ValuesIn(kEverySetAndNumbering), CaseName);
INSTANTIATE_TEST_SUITE_P(SixteenBitSets, SixteenBitRadioLetters,
                         testing::Values(RoundTripCase{26, sim::Numbering::Replacement},
                                         RoundTripCase{60, sim::Numbering::Replacement}),
                         CaseName);

}  // namespace
