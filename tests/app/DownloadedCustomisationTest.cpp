// A download writes the customisation it names, in that customisation's character set, whatever
// customisation the window holds: with the real main frame offscreen against the simulated radio
// on a pseudo-terminal, a file of each character set goes to the radio by the command line's /D,
// by File > Download Customisation From File and by opening it and writing it, over each kind of
// open customisation and to a radio of each numbering. Each letter arrives as the radio shows it
// (its own code page, decoded by the standard's definition) or the download is refused with a
// message naming the letter; and the customisation open in the window compares equal before and
// after: values, 16-bit copies, hardware code, validated tabs and modified flag.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "SimRadioFrameFixture.h"
#include "app/ArchiveFileAccess.h"
#include "app/AutomaticDownload.h"
#include "app/FileCommands.h"
#include "app/Message.h"
#include "app/ViewDownloadCommands.h"
#include "model/CharacterSet.h"
#include "model/QuietModelHost.h"
#include "model/RawText.h"
#include "model/TabIndex.h"
#include "radio/codec/RadioText.h"
#include "radio/session/DownloadSteps.h"
#include "tests/model/StoreComparison.h"
#include "tests/model/StoreSnapshot.h"
#include "tests/sim/StandardLetters.h"

namespace {

using namespace sim_frame;

// A character set with letters that a wrong code page shows as other letters: Latin 1's in
// Windows-1251 or ISO 8859-5 are Cyrillic ones, and the Cyrillic ones' bytes in Latin 1 or
// ISO 8859-5 are other letters again. The 16-bit set's Cyrillic letters reach only a radio that
// takes its texts as 16-bit characters; an older radio would show their bytes in Latin 1.
struct LetterSet {
  const char* name;
  int characterSet;
  std::u16string letters;
};
const LetterSet kLatin1{"Latin1", character_set::kLatin1, u"\u00E9\u00C0\u00E0"};  // éÀà
const LetterSet kCyrillic{"Cyrillic", character_set::kCyrillic,
                          u"\u0410\u0411\u0430\u042F"};                // АБаЯ
const LetterSet kUcs2{"Ucs2", character_set::kUcs2, u"\u0416\u0436"};  // Жж

// The texts written: a directory menu text and a predefined text, which an older radio takes as
// 8-bit texts (converted to ISO 8859-5 by a Cyrillic customisation) and a radio of the
// replacement numbering as 16-bit ones.
const CParamIndex kTexts[] = {CParamIndex(3100, 1), CParamIndex(8310)};
// What the open customisations hold there instead.
const CParamIndex kOpenText(3100, 2);
// A text the radio lacks: the list check of the customisation downloaded hides it there and
// leaves it out of the image.
const CParamIndex kLackedText(3120, 1);

// The customisation open in the window while the download runs.
enum class Open { Blank, Latin1, Cyrillic };
enum class Path { CommandLine, FromFile, OpenAndWrite };

const char* Name(Open open) {
  return open == Open::Blank ? "Blank" : open == Open::Latin1 ? "Latin1" : "Cyrillic";
}

const char* TextCodePage(int characterSet) {
  return characterSet == character_set::kLatin1 ? "ISO-8859-1" : "CP1251";
}

// `letters` in the bytes of the set's code page, as the program keeps a text.
std::string InCodePage(int characterSet, const std::u16string& letters) {
  std::string text;
  for (char16_t letter : letters)
    text += static_cast<char>(*standard::Byte(TextCodePage(characterSet), letter));
  return text;
}

// "(U+0416)": how a message names a letter.
std::string Named(char16_t letter) {
  char text[16];
  std::snprintf(text, sizeof text, "(U+%04X)", static_cast<unsigned>(letter));
  return text;
}

// One download: the path, the file's set and what the window holds meanwhile.
struct Download {
  Path path;
  LetterSet set;
  Open open;
};

// The downloads of one program run, over one radio. /D ends its program, so it runs alone.
struct Case {
  sim::Numbering numbering;
  std::vector<Download> downloads;
};

// The texts of parameter 901, where a customisation keeps its hardware code.
std::string HardwareCodeElements(CustomisationStore& store) {
  std::string elements;
  for (int element = 1; element <= 8; ++element)
    elements += RawText(store, CParamIndex(901, element)) + "|";
  return elements;
}

// Everything of the open customisation that a download of another must leave as it was.
struct OpenCustomisation {
  std::map<std::uint32_t, std::string> values;
  std::map<std::uint32_t, std::string> wideCopies;
  std::string hardwareCode;
  std::vector<int> validated;
  bool modified = false;
  // 1 for a .csu file: saving it in another form first asks whether its 16-bit copies may go.
  int unicodeState = 0;

  OpenCustomisation(CQmvDoc& doc, const CFileCommands& files)
      : values(Snapshot(doc)),
        wideCopies(WideCopies(doc)),
        hardwareCode(doc.GetAppliedHardwareCode() + " in " + HardwareCodeElements(doc)),
        modified(doc.IsModified()),
        unicodeState(files.GetUnicodeState()) {
    for (int group = 0; group < kTabCount; ++group)
      validated.push_back(doc.GetTabGroupValidated(group));
  }
};

void ExpectEqual(const OpenCustomisation& before, const OpenCustomisation& after) {
  EXPECT_EQ(Differences(before.values, after.values), "");
  EXPECT_EQ(Differences(before.wideCopies, after.wideCopies), "");
  EXPECT_EQ(before.hardwareCode, after.hardwareCode);
  EXPECT_EQ(before.validated, after.validated);
  EXPECT_EQ(before.modified, after.modified);
  EXPECT_EQ(before.unicodeState, after.unicodeState);
}

class DownloadedCustomisationTest : public SimRadioFrameTest,
                                    public testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    WriteFiles();
    SimRadioFrameTest::SetUp();
    customisation = std::make_unique<sim::SimCustomisation>(RuleFile(), GetParam().numbering);
    radio.SetReply(radio::MSG_READ_RADIO_MODE, sim::SimReply::Ok({1}));
    radio.SetReply(radio::MSG_READ_ADC, sim::SimReply::Ok({0, 200, 0}));
    radio.SetReply(radio::MSG_REBOOT, sim::SimReply::Ok());
    // Questions are answered Yes (the validation before a download) or OK.
    CMessage::SetPresenter([this](CMessage::Kind kind, const std::string& text, unsigned flags) {
      messages.shown.push_back({kind, text, flags});
      return (flags & 0xF) == mb::YESNO ? IDYES : IDOK;
    });
    frame->DownloadCommands().SetSecurityWarning([](CustomisationStore&) { return true; });
    CFileCommands::Choosers choosers;
    choosers.openPath = [this](const std::vector<FileFilter>&) { return chosen; };
    frame->FileCommands().SetChoosers(std::move(choosers));
  }

  // The radio's parameter list from now on lacks the lacked text.
  void LackText() {
    const sim_frame::Bytes list = customisation->ParameterListReply();
    sim_frame::Bytes lacking;
    for (std::size_t at = 0; at + 6 <= list.size(); at += 6) {
      auto number = static_cast<std::uint16_t>(list[at] << 8 | list[at + 1]);
      radio::FromRadioIndex(number);
      if (number != kLackedText.GetIndex())
        lacking.insert(lacking.end(), list.begin() + static_cast<std::ptrdiff_t>(at),
                       list.begin() + static_cast<std::ptrdiff_t>(at + 6));
    }
    radio.SetReply(radio::MSG_READ_PARAMETER_LIST, sim::SimReply::Segmented(lacking));
  }

  std::string RuleFile() const { return std::string(QV_SOURCE_DIR) + "/data/TestRule.dat"; }
  std::string FileOf(const std::string& name) const {
    return dir.path().toStdString() + "/" + name;
  }

  // The files, written before the window exists: one of each set to download, with a hardware
  // code of its own beyond the type, band and character the radio is compared by, and one of
  // each 8-bit set to have open meanwhile.
  void WriteFiles() {
    QuietModelHost quiet(RuleFile());
    for (const LetterSet& set : {kLatin1, kCyrillic, kUcs2})
      WriteFile(FileOf(std::string(set.name) + ".cst"), set.characterSet, "987654321",
                [&](CustomisationStore& store) {
                  for (const CParamIndex& text : kTexts)
                    store.SetText(text, InCodePage(set.characterSet, set.letters));
                });
    WriteFile(FileOf("open-latin1.csu"), character_set::kLatin1, "000000000",
              [](CustomisationStore& store) {
                store.SetText(kOpenText, InCodePage(character_set::kLatin1, u"\u00D6l"));  // Öl
              });
    WriteFile(FileOf("open-cyrillic.cst"), character_set::kCyrillic, "000000000",
              [](CustomisationStore& store) {
                store.SetText(kOpenText,
                              InCodePage(character_set::kCyrillic, u"\u0414\u043E\u043C"));
              });
  }
  void WriteFile(const std::string& path, int characterSet, const std::string& codeTail,
                 const std::function<void(CustomisationStore&)>& fill) {
    CustomisationStore store(0, 0, RuleFile().c_str(), 3);
    store.SetDefaults();
    store.SetHardwareCode("BK1TS0" + codeTail, false);
    SetRawText(store, CParamIndex(character_set::kParameter), std::to_string(characterSet));
    fill(store);
    CArchiveFileAccess().Save(store, path);
  }

  // Makes the window hold `open`, unless it does: the blank customisation of the start, or a
  // file opened as the user opens one; the Latin 1 one then has a change of its own and a tab
  // not validated.
  void MakeOpen(Open open) {
    if (open == m_open) return;
    ASSERT_NE(open, Open::Blank) << "the blank customisation is held only until a file is opened";
    m_open = open;
    OpenFile(FileOf(open == Open::Latin1 ? "open-latin1.csu" : "open-cyrillic.cst"));
    ASSERT_EQ(character_set::Of(Doc()), open == Open::Latin1 ? 1 : 5);
    if (open == Open::Latin1) {
      Doc().SetText(CParamIndex(8310), "Ge\xE4ndert");  // Geändert
      Doc().SetModifiedFlag(true);
      Doc().SetTabGroupValidated(kUserIfTab, 0);
    }
  }
  // File > Open of `path`, with no changes to save first.
  void OpenFile(const std::string& path) {
    chosen = path;
    Doc().SetModifiedFlag(false);
    frame->FileCommands().OnFileOpen();
    ASSERT_TRUE(WaitUntil([&] { return Resting(); }));
  }
  // No operation runs or is about to start.
  bool Resting() const { return Idle() && frame->RadioSession().Engine().NextStep() == 93; }

  // Writes the file of `set` by `path` and waits for the download to end: for /D, with its
  // report; for the window's downloads, with the reading of the radio that follows its restart.
  void Run(Path path, const LetterSet& set) {
    const std::string file = FileOf(std::string(set.name) + ".cst");
    if (path == Path::CommandLine) {
      CAutomaticDownloadReport& report = TestApp().AutomaticDownloadReport();
      report.Begin(dir.path().toStdString() + "/");
      frame->RadioSession().AutomaticDownload().Start(file);
      ASSERT_TRUE(WaitUntil([&] { return report.HasEnded() && Resting(); }));
      return;
    }
    if (path == Path::OpenAndWrite) OpenFile(file);
    const int reads = Count(ReadOf(6001));
    const int images = Images();
    if (path == Path::FromFile) {
      chosen = file;
      frame->DownloadCommands().OnDownloadCustomisationFromFile();
    } else {
      frame->DownloadCommands().OnDownloadCustomisation();
    }
    ASSERT_TRUE(WaitUntil(
        [&] { return Resting() && (Images() == images || Count(ReadOf(6001)) > reads); }));
  }
  int Images() const {
    int n = 0;
    for (const sim::SimRequest& request : radio.Requests())
      if (request.code == radio::MSG_DOWNLOAD_CUSTOMISATION) ++n;
    return n;
  }

  // The radio shows each text as the set's letters, or the download was refused naming one of
  // them and nothing was written.
  void ExpectLettersArrived(const LetterSet& set, int imagesBefore) {
    const bool refused =
        set.characterSet == character_set::kUcs2 && GetParam().numbering == sim::Numbering::Legacy;
    if (refused) {
      EXPECT_EQ(Images(), imagesBefore);
      bool named = false;
      for (const std::string& text : Texts())
        named = named || text.find(Named(set.letters[0])) != std::string::npos;
      EXPECT_TRUE(named) << testing::PrintToString(Texts());
      return;
    }
    ASSERT_EQ(Images(), imagesBefore + 1) << testing::PrintToString(Texts());
    ASSERT_TRUE(customisation->TakeImage(radio.BulkData(radio::MSG_DOWNLOAD_CUSTOMISATION)));
    const std::map<std::uint32_t, std::u16string> shown = customisation->ShownTexts();
    for (const CParamIndex& text : kTexts) {
      const auto found = shown.find(text.GetKey());
      ASSERT_NE(found, shown.end()) << ParamMessagePrefix(text);
      EXPECT_EQ(found->second, set.letters) << ParamMessagePrefix(text);
    }
    EXPECT_EQ(shown.count(kLackedText.GetKey()), 0u);
    CustomisationStore* downloaded = frame->RadioSession().DownloadSteps().CommsDocument();
    ASSERT_NE(downloaded, nullptr);
    EXPECT_FALSE(downloaded->CParamData::IsParameterVisible(kLackedText));
  }

  std::string chosen;
  Open m_open = Open::Blank;
};

TEST_P(DownloadedCustomisationTest, EachLetterArrivesAsItselfAndTheOpenCustomisationStaysAsItWas) {
  const Case& c = GetParam();
  const bool commandLine = c.downloads.front().path == Path::CommandLine;
  if (commandLine) {
    // A program started for /D reads nothing of the radio by itself; what the window holds was
    // there before.
    frame->RadioSession().Engine().SetAutomaticDownloadRun(true);
    MakeOpen(c.downloads.front().open);
    if (HasFatalFailure()) return;
    customisation->InstallOn(radio);
    frame->StartCommsThread();
    ASSERT_TRUE(WaitUntil([&] { return frame->StatusPanes().LinkText() == "R"; }));
  } else {
    Connect();
  }
  LackText();
  for (const Download& download : c.downloads) {
    const bool opened = download.path == Path::OpenAndWrite;
    SCOPED_TRACE(std::string(download.set.name) + " file " +
                 (opened ? "opened and written"
                         : std::string("over ") + Name(download.open) + " customisation"));
    if (!opened) MakeOpen(download.open);
    if (HasFatalFailure()) return;
    messages.shown.clear();
    const OpenCustomisation before(Doc(), frame->FileCommands());
    const int images = Images();
    Run(download.path, download.set);
    if (HasFatalFailure()) return;
    ExpectLettersArrived(download.set, images);
    if (opened) continue;
    ExpectEqual(before, OpenCustomisation(Doc(), frame->FileCommands()));
    // Nothing fits what the window holds to the radio while /D runs.
    if (commandLine) {
      EXPECT_TRUE(Doc().CParamData::IsParameterVisible(kLackedText));
    }
  }
}

// Each pair of a file's set and an open customisation at least once, by /D or from a file, with
// a pair that shows a wrong character set on each numbering; and each file opened and written.
// (/D over a changed customisation would first ask to save it as the program closes.)
std::vector<Case> Cases() {
  using N = sim::Numbering;
  std::vector<Case> cases = {
      {N::Legacy,
       {{Path::FromFile, kUcs2, Open::Blank},
        {Path::FromFile, kLatin1, Open::Cyrillic},
        {Path::FromFile, kCyrillic, Open::Latin1},
        {Path::OpenAndWrite, kLatin1, Open::Blank},
        {Path::OpenAndWrite, kCyrillic, Open::Blank},
        {Path::OpenAndWrite, kUcs2, Open::Blank}}},
      {N::Replacement,
       {{Path::FromFile, kCyrillic, Open::Blank},
        {Path::FromFile, kLatin1, Open::Latin1},
        {Path::FromFile, kUcs2, Open::Latin1},
        {Path::OpenAndWrite, kLatin1, Open::Blank},
        {Path::OpenAndWrite, kCyrillic, Open::Blank},
        {Path::OpenAndWrite, kUcs2, Open::Blank}}},
  };
  const std::pair<N, Download> commandLine[] = {
      {N::Legacy, {Path::CommandLine, kLatin1, Open::Blank}},
      {N::Legacy, {Path::CommandLine, kCyrillic, Open::Cyrillic}},
      {N::Legacy, {Path::CommandLine, kUcs2, Open::Cyrillic}},
      {N::Replacement, {Path::CommandLine, kLatin1, Open::Cyrillic}},
      {N::Replacement, {Path::CommandLine, kCyrillic, Open::Blank}},
      {N::Replacement, {Path::CommandLine, kUcs2, Open::Cyrillic}},
  };
  for (const auto& [numbering, download] : commandLine) cases.push_back({numbering, {download}});
  return cases;
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
  const Case& c = info.param;
  const Download& first = c.downloads.front();
  const std::string name =
      first.path == Path::CommandLine
          ? std::string("CommandLine") + first.set.name + "Over" + Name(first.open)
          : "FromFileAndOpened";
  return name + (c.numbering == sim::Numbering::Legacy ? "OlderNumbers" : "ReplacementNumbers");
}

INSTANTIATE_TEST_SUITE_P(PathsAndNumberings, DownloadedCustomisationTest,
                         testing::ValuesIn(Cases()), CaseName);

}  // namespace
