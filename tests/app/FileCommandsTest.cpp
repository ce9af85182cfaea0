// The File commands in the running program: the real window offscreen on a staged installation,
// files written and read on disk, dialogs answered as a user would.

#include "app/FileCommands.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <sys/stat.h>
#include <unistd.h>

#include "DialogScript.h"
#include "InstalledProgram.h"
#include "app/FindFileDialog.h"
#include "app/FrameCommands.h"
#include "app/FrameSession.h"
#include "app/PromptDialogs.h"
#include "app/QMVFormView.h"
#include "app/core/CommandIds.h"
#include "app/core/ShellSettings.h"
#include "editing/PageHost.h"
#include "model/CharacterSet.h"
#include "model/RawText.h"
#include "model/TabIndex.h"
#include "platform/qt/VetoTabBar.h"

namespace {

namespace fs = std::filesystem;

const CParamIndex kByte(1350);             // System tab
const CParamIndex kSsi(1400);              // System tab
const CParamIndex kMenuText(3100, 1);      // Menu tab
const CParamIndex kServiceEntry(8210, 2);  // Service tab: a log entry's details

class FileCommandsTest : public InstalledProgram {
 protected:
  // An edit as a page commits it: through the store, marking the document and the tab.
  void Edit(const CParamIndex& index, const std::string& text, int tab = kSystemTab) {
    CPageHost& host = editing->PageHost();
    ASSERT_TRUE(host.Store().SetText(index, text));
    host.SetModifiedFlag();
    host.Store().SetTabGroupValidated(tab, false);
    host.UpdateTabTitle(tab);
  }
  QString Caption(int tab) { return Frame().GetFormView()->GetTabBar()->tabText(tab); }
  bool AnyCaptionMarked() {
    for (int tab = 0; tab < 13; ++tab)
      if (Caption(tab).startsWith('*')) return true;
    return false;
  }
};

TEST_F(FileCommandsTest, NewMakesTheWorkingCopyOfTheChosenTemplateInTheInstallation) {
  Edit(kByte, "77");
  NewFromBlankTemplate();
  EXPECT_TRUE(Shown("Save changes to untitled?"));  // answered No
  EXPECT_EQ(Doc().GetPathName(), Installed("untitled.cst"));
  EXPECT_TRUE(fs::exists(Installed("untitled.cst")));
  EXPECT_EQ(Text(kByte), "0");
  EXPECT_FALSE(Doc().IsModified());
  EXPECT_EQ(Frame().windowTitle(), "untitled.cst - Varnok Quillon");
  EXPECT_FALSE(AnyCaptionMarked());
  EXPECT_EQ(Frame().GetFormView()->GetCurrentTab(), 0);
}

// Each format keeps the edited values and gives back the customisation that was saved, so that
// every format read back gives the same customisation.
class FileFormatTest : public FileCommandsTest,
                       public ::testing::WithParamInterface<const char*> {};

TEST_P(FileFormatTest, EachFormatSavedThenReopenedGivesEqualValues) {
  const std::string extension = GetParam();
  NewFromBlankTemplate();
  Edit(kByte, "77");
  Edit(kSsi, "4242");
  Edit(kMenuText, "Fleet 7", 2);
  Edit(kServiceEntry, "Keypad replaced", 9);
  const auto saved = Values();
  const std::string path = Folder() + "Saved" + extension;
  SaveWith(cmd::SaveAs, path);
  EXPECT_EQ(Doc().GetPathName(), path);
  EXPECT_FALSE(Doc().IsModified());

  NewFromBlankTemplate();
  ASSERT_EQ(Text(kByte), "0");
  Open(path);
  EXPECT_EQ(Doc().GetPathName(), path);
  EXPECT_EQ(Doc().GetTitle(), "Saved" + extension);
  EXPECT_EQ(Text(kByte), "77");
  EXPECT_EQ(AsNumber(Text(kSsi)), "4242");
  EXPECT_EQ(Text(kMenuText), "Fleet 7");
  EXPECT_EQ(Text(kServiceEntry), "Keypad replaced");
  EXPECT_EQ(Differences(saved, Values()), "");
  EXPECT_FALSE(Shown("The selected customisation file is corrupted"));
  // Engineering rights offer the text formats.
  ASSERT_EQ(offeredSaveFilters.size(), 5u);
  EXPECT_EQ(offeredSaveFilters[3].pattern, "*.csu");
}

INSTANTIATE_TEST_SUITE_P(Formats, FileFormatTest, ::testing::Values(".cst", ".ctt", ".csa", ".csu"),
                         [](const auto& info) { return std::string(info.param + 1); });

TEST_F(FileCommandsTest, OpeningTheOpenFileAgainReloadsOnlyWhenTheUserRevertsTheChanges) {
  const std::string path = Folder() + "Fleet.cst";
  Edit(kByte, "77");
  SaveWith(cmd::SaveAs, path);
  Open(path);
  EXPECT_TRUE(Shown("File '" + path + "' is the current file and up to date."));

  Edit(kByte, "5");
  Open(path);  // No to the revert question
  EXPECT_TRUE(Shown("Do you want to revert to the saved file '" + path + "' ?"));
  EXPECT_EQ(Text(kByte), "5");
  EXPECT_TRUE(Doc().IsModified());

  answer = IDYES;
  Open(path);
  EXPECT_EQ(Text(kByte), "77");
  EXPECT_FALSE(Doc().IsModified());
}

// A file that fails half-way through its load is refused with one clear message; the program
// goes on with the customisation it had.
TEST_F(FileCommandsTest, ACorruptedFileLeavesTheCustomisationItHad) {
  const std::string good = Folder() + "Good.cst";
  Edit(kByte, "77");
  SaveWith(cmd::SaveAs, good);
  NewFromBlankTemplate();
  Open(good);
  const auto before = Values();

  std::ifstream in(good, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string truncated = Folder() + "Truncated.cst";
  std::ofstream(truncated, std::ios::binary) << bytes.substr(0, bytes.size() - bytes.size() / 3);
  const std::string badText = Folder() + "Bad.csa";
  std::ofstream(badText) << "Varnok\n1\n2\n3\n4\nCode   BK1TS0000000000\n1350 = not a number ???\n";

  for (const std::string& path : {truncated, badText}) {
    shown.clear();
    Open(path);
    EXPECT_TRUE(Shown("The selected customisation file is corrupted")) << path;
    EXPECT_EQ(Doc().GetPathName(), good) << path;
    EXPECT_EQ(Differences(before, Values()), "") << path;
    EXPECT_FALSE(Doc().IsModified()) << path;
  }
  EXPECT_FALSE(TestApp().HasFailed());
  EXPECT_TRUE(Frame().isVisible());
}

// A file whose record no longer fits its rule is refused with the parameter named, and so is a
// file of an unknown band. The customisation that was open stays whole: its name, its unsaved
// changes, and the radio type and band it is edited for, whatever the file's hardware code
// made current on the way.
TEST_F(FileCommandsTest, AFileThatFailsToLoadKeepsTheOpenCustomisation) {
  const std::string good = Folder() + "Good.cst";
  SaveWith(cmd::SaveAs, good);
  std::ifstream in(good, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The record of the byte 1350 given two bytes, as a rule file of another shape would write it.
  const std::string record("\x46\x05\x00\x00\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x12\x00\x00\x00\x01",
                           17);
  const auto at = bytes.find(record);
  ASSERT_NE(at, std::string::npos);
  std::string lengthened = bytes;
  lengthened[at + 16] = 2;
  lengthened.insert(at + 21, 1, '\0');
  const auto withCode = [](std::string file, const std::string& code) {
    EXPECT_EQ(file.substr(513, 5), "BK1TS");
    return file.replace(513, 5, code);
  };
  const std::string badRecord =
      std::string(CQmvDoc::kCorruptedFile) +
      "\n\nParam 1350: CParamData::LoadParameter: Incorrect extra data Length";
  const struct {
    std::string path;
    std::string bytes;
    std::string message;
  } files[] = {
      {Folder() + "Lengthened.cst", lengthened, badRecord},
      {Folder() + "OtherRadio.cst", withCode(lengthened, "AK5TN"), badRecord},
      {Folder() + "Unknown.cst", withCode(bytes, "AK5ZZ"),
       "Invalid Radio Band found \n" + Folder() + "Unknown.cst will not be loaded"},
  };
  for (const auto& file : files) std::ofstream(file.path, std::ios::binary) << file.bytes;

  NewFromBlankTemplate();
  Edit(kByte, "7");
  Edit(kMenuText, "Fleet 7", 2);
  const auto before = Values();
  for (const auto& file : files) {
    const std::string& path = file.path;
    shown.clear();
    Open(path);  // No to saving the changes first
    EXPECT_TRUE(Shown("Save changes to untitled.cst?")) << path;
    EXPECT_TRUE(Shown(file.message)) << path;
    EXPECT_EQ(Doc().GetPathName(), Installed("untitled.cst")) << path;
    EXPECT_TRUE(Doc().IsModified()) << path;
    EXPECT_EQ(Differences(before, Values()), "") << path;
    EXPECT_EQ(Doc().GetHardwareCode(), "BK1TS0000000000") << path;
    EXPECT_EQ(TestApp().GetSettings().GetRadioType(), "BK1") << path;
    EXPECT_EQ(TestApp().GetSettings().GetRadioBand(), "TS") << path;
    EXPECT_EQ(Frame().windowTitle(), "untitled.cst* - Varnok Quillon") << path;
    EXPECT_EQ(Frame().GetFormView()->GetCurrentTab(), 0) << path;
  }
}

// File > New from a template that does not load leaves the customisation that was open.
TEST_F(FileCommandsTest, NewFromATemplateThatDoesNotLoadKeepsTheOpenCustomisation) {
  std::ifstream in(Installed("English.ctt"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream(Installed("Broken.ctt"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  Edit(kByte, "7");
  const std::string path = Doc().GetPathName();
  const auto before = Values();

  Choose("Broken.ctt");
  Run(cmd::FileNew);
  EXPECT_TRUE(Shown(CQmvDoc::kCorruptedFile));
  EXPECT_EQ(Doc().GetPathName(), path);
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_EQ(Differences(before, Values()), "");
  EXPECT_EQ(Frame().GetFormView()->GetCurrentTab(), 0);
}

TEST_F(FileCommandsTest, AFailedSaveKeepsTheDocumentOpenAndModified) {
  const std::string good = Folder() + "Kept.cst";
  SaveWith(cmd::SaveAs, good);
  Edit(kByte, "77");
  fs::create_directory(Folder() + "locked");
  chmod((Folder() + "locked").c_str(), 0555);
  std::ofstream(Folder() + "plainfile") << "x";
  // Each with the reason the message gives after naming the file.
  std::vector<std::pair<std::string, std::string>> refused = {
      {Folder() + "plainfile/Fleet.cst", "A part of the path " + Folder() +
                                             "plainfile/Fleet.cst is not a folder: it cannot be "
                                             "written."}};
  if (geteuid() != 0)  // root writes anyway
    refused.emplace_back(Folder() + "locked/Fleet.cst",
                         "The folder " + Folder() + "locked may not be written by this user: " +
                             "the file " + Folder() + "locked/Fleet.cst cannot be written.");
  for (const auto& [path, reason] : refused) {
    shown.clear();
    SaveWith(cmd::SaveAs, path);
    ASSERT_FALSE(shown.empty()) << path;
    EXPECT_EQ(shown.back().kind, CMessage::Kind::Critical);
    EXPECT_EQ(shown.back().text,
              "The customisation could not be saved to " + path + ".\n\n" + reason);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(Doc().GetPathName(), good);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_TRUE(Caption(kSystemTab).startsWith('*'));
  }
  chmod((Folder() + "locked").c_str(), 0755);
}

TEST_F(FileCommandsTest, AnEditMarksItsTabAndTheTitleUntilASaveHappens) {
  NewFromBlankTemplate();
  Edit(kByte, "77");
  EXPECT_EQ(Caption(kSystemTab), "*System");
  EXPECT_EQ(Caption(0), "General");
  EXPECT_EQ(Frame().windowTitle(), "untitled.cst* - Varnok Quillon");
  EXPECT_TRUE(Frame().Commands().Action(cmd::Save)->isEnabled());

  // Save on the untitled working copy asks for a name; Cancel saves nothing and marks nothing.
  Frame().Commands().Action(cmd::Save)->trigger();
  RunPostedEvents();
  EXPECT_EQ(Caption(kSystemTab), "*System");
  EXPECT_TRUE(Doc().IsModified());

  const std::string path = Folder() + "Named.cst";
  SaveWith(cmd::Save, path);
  EXPECT_EQ(Doc().GetPathName(), path);
  EXPECT_FALSE(AnyCaptionMarked());
  EXPECT_EQ(Frame().windowTitle(), "Named.cst - Varnok Quillon");
  EXPECT_FALSE(Frame().Commands().Action(cmd::Save)->isEnabled());

  // Save on a named file saves in place without asking for a name.
  Edit(kByte, "78");
  SaveWith(cmd::Save, "");
  EXPECT_FALSE(Doc().IsModified());
  EXPECT_FALSE(AnyCaptionMarked());
  Open(Folder() + "Other.cst");  // refused: no such file; the document stays
  EXPECT_EQ(Text(kByte), "78");
}

// Without a radio a file of another product type makes its type the one in use; a band the
// rule file does not know refuses the file before anything changes.
TEST_F(FileCommandsTest, OpenTakesTheFilesProductTypeAndRefusesAnUnknownBand) {
  const std::string saved = Folder() + "Mobile.csa";
  SaveWith(cmd::SaveAs, saved);
  std::ifstream in(saved, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto withCode = [&](const std::string& name, const std::string& code) {
    std::string changed = text;
    const auto at = changed.find("Hardware_Code BK1TS");
    changed.replace(at + 14, 5, code);
    std::ofstream(Folder() + name, std::ios::binary) << changed;
    return Folder() + name;
  };
  const std::string portable = withCode("Portable.csa", "AK5TS");
  const std::string unknownBand = withCode("Unknown.csa", "BK1ZZ");

  Open(portable);
  EXPECT_EQ(TestApp().GetSettings().GetRadioType(), "AK5");
  EXPECT_EQ(Doc().GetPathName(), portable);
  EXPECT_FALSE(Doc().IsModified());

  shown.clear();
  Open(unknownBand);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Invalid Radio Band found \n" + unknownBand + " will not be loaded");
  EXPECT_EQ(Doc().GetPathName(), portable);
  EXPECT_EQ(TestApp().GetSettings().GetRadioBand(), "TS");
}

// A UCS-2 customisation whose text holds a letter its 8-bit code page lacks: a file of 8-bit texts
// cannot keep it, and the save is refused once, naming the letter and the file that keeps it at
// the user's level. A file that keeps every letter saves without a word, and so does a .cst
// while every letter is in the code page.
TEST_F(FileCommandsTest, ASaveThatWouldLoseLettersIsRefusedOnceNamingTheFileThatKeepsThem) {
  SetRawText(Doc(), CParamIndex(8301), "26");
  ASSERT_TRUE(character_set::SetLetters(Doc(), kMenuText, u"Fleet \u03A9"));
  Doc().SetModifiedFlag(true);
  const auto refusedAt = [&](int level, const std::string& name) {
    Doc().SetAccessLevel(level);
    shown.clear();
    Choose(Folder() + name);
    Run(cmd::SaveAs);
    EXPECT_FALSE(fs::exists(Folder() + name)) << name;
    EXPECT_TRUE(Doc().IsModified());
    if (shown.size() != 1u) return std::string("shown: ") + std::to_string(shown.size());
    return shown[0].text;
  };
  const std::string lost = ".\nA .cst file keeps each text as 8-bit text in the code page "
                           "Windows-1251, which lacks these letters:\nParam 3100[1]: U+03A9\n";
  EXPECT_EQ(refusedAt(3, "Greek.cst"),
            "The customisation is not saved to " + Folder() + "Greek.cst" + lost +
                "Save it as a Unicode Customisation (.csu), which keeps every letter, or mend "
                "them.");
  EXPECT_EQ(refusedAt(2, "Greek.cst"),
            "The customisation is not saved to " + Folder() + "Greek.cst" + lost +
                "Save it under a name that ends in .csu, which at this access level holds the "
                "binary form and keeps every letter, or mend them.");
  EXPECT_NE(refusedAt(3, "Greek.csa").find("A .csa file keeps each text as 8-bit text"),
            std::string::npos);

  for (const auto& [level, name] :
       {std::pair{3, "Greek.ctt"}, {3, "Greek.csu"}, {2, "Greek.csa"}, {2, "Greek.ctt"}}) {
    Doc().SetAccessLevel(level);
    shown.clear();
    SaveWith(cmd::SaveAs, Folder() + name);
    EXPECT_TRUE(shown.empty()) << name << ": " << shown.front().text;
    EXPECT_TRUE(fs::exists(Folder() + name)) << name;
  }

  Doc().SetAccessLevel(3);
  ASSERT_TRUE(character_set::SetLetters(Doc(), kMenuText, u"Fleet 7"));
  shown.clear();
  SaveWith(cmd::SaveAs, Folder() + "Latin.cst");
  EXPECT_TRUE(shown.empty()) << shown.front().text;
  EXPECT_TRUE(fs::exists(Folder() + "Latin.cst"));
}

// Save As User writes the user's own .cst file and no other: a customisation that file cannot
// keep is refused before a user is chosen, and the message names no other format.
TEST_F(FileCommandsTest, SaveAsUserRefusesLettersAUsersFileCannotKeep) {
  TestApp().GetLogon().accessLevel = 2;
  Doc().SetAccessLevel(2);
  Frame().updateActions();
  SetRawText(Doc(), CParamIndex(8301), "26");
  ASSERT_TRUE(character_set::SetLetters(Doc(), kMenuText, u"Fleet \u03A9"));
  shown.clear();
  Run(cmd::SaveAsUser);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text,
            "The customisation cannot be saved for a user: Save As User writes it as the user's "
            ".cst file.\nA .cst file keeps each text as 8-bit text in the code page Windows-1251, "
            "which lacks these letters:\nParam 3100[1]: U+03A9\nMend them before saving it for a "
            "user.");
  TestApp().GetLogon().accessLevel = 3;
}

// A .csa or .csu that a Service user saved holds the binary form, which an Engineering user
// opens too; a text one that an Engineering user saved is refused at Service level for what it
// is, and the customisation open stays.
TEST_F(FileCommandsTest, TextNamesOpenInTheFormTheyHoldWhereTheLevelReadsIt) {
  Doc().SetAccessLevel(2);
  Edit(kByte, "79");
  SaveWith(cmd::SaveAs, Folder() + "Service.csa");
  SaveWith(cmd::SaveAs, Folder() + "Service.csu");
  Doc().SetAccessLevel(3);
  Edit(kByte, "80");
  SaveWith(cmd::SaveAs, Folder() + "Engineering.csa");

  shown.clear();
  for (const char* name : {"Service.csa", "Service.csu"}) {
    Open(Folder() + name);
    EXPECT_EQ(Doc().GetPathName(), Folder() + name);
    EXPECT_EQ(Text(kByte), "79") << name;
  }
  EXPECT_TRUE(shown.empty()) << shown.front().text;

  Doc().SetAccessLevel(2);
  Open(Folder() + "Engineering.csa");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Text customisation file found \n" + Folder() +
                               "Engineering.csa will not be loaded: text customisation files are "
                               "opened at Field/Dealer and Engineering levels only");
  EXPECT_EQ(Doc().GetPathName(), Folder() + "Service.csu");
  EXPECT_EQ(Text(kByte), "79");
}

// Dropped files open in turn without the checks of File Open; the last one stays.
TEST_F(FileCommandsTest, DroppedFilesOpenInTurn) {
  Edit(kByte, "1");
  SaveWith(cmd::SaveAs, Folder() + "One.cst");
  Edit(kByte, "2");
  SaveWith(cmd::SaveAs, Folder() + "Two.cst");
  NewFromBlankTemplate();
  Frame().FileCommands().OnDropFiles({Folder() + "One.cst", Folder() + "Two.cst"});
  EXPECT_EQ(Doc().GetPathName(), Folder() + "Two.cst");
  EXPECT_EQ(Text(kByte), "2");
}

TEST_F(FileCommandsTest, CommandsFollowTheStateAndTheAccessLevel) {
  struct Case {
    int level;
    int link;
    bool modified;
    bool busy;
    std::map<int, bool> enabled;
  };
  using namespace cmd;
  const Case cases[] = {
      {0,
       LINK_CLOSED,
       true,
       false,
       {{FileNew, false},
        {FileOpen, false},
        {FindFile, false},
        {Save, false},
        {SaveAs, false},
        {SaveAsUser, false},
        {SaveAsCorvane, true},
        {UploadCustomisation, false}}},
      {1,
       LINK_CLOSED,
       false,
       false,
       {{FileNew, true},
        {FindFile, true},
        {Save, false},
        {SaveAs, true},
        {SaveAsUser, true},
        {UploadCustomisation, false},
        {LegacyToReplacement, true}}},
      {2,
       LINK_IDLE,
       true,
       false,
       {{Save, true},
        {SaveAsUser, true},
        {UploadCustomisation, true},
        {DownloadCustomisation, true}}},
      {3, LINK_IDLE, true, false, {{Save, true}, {SaveAsUser, false}, {DebugTerminal, true}}},
      {3,
       LINK_IDLE,
       true,
       true,
       {{FileNew, false},
        {Save, false},
        {SaveAsCorvane, false},
        {LegacyToReplacement, false},
        {UploadCustomisation, false},
        {Exit, true}}},
  };
  for (const Case& c : cases) {
    TestApp().GetLogon().accessLevel = c.level;
    Frame().SwitchMenu(menuset::Normal);
    Frame().SetLinkStateQuietly(c.link);
    Doc().SetModifiedFlag(c.modified);
    if (c.busy) Frame().RadioSession().Progress().Open("Busy", true);
    Frame().updateActions();
    for (const auto& [id, enabled] : c.enabled)
      EXPECT_EQ(Frame().Commands().Action(id)->isEnabled(), enabled)
          << "level " << c.level << " link " << c.link << " busy " << c.busy << " command " << id;
    if (c.busy) Frame().RadioSession().Progress().Close();
  }
  Frame().SetLinkStateQuietly(LINK_CLOSED);
  Doc().SetModifiedFlag(false);
}

TEST_F(FileCommandsTest, SaveAsCorvaneNeedsAnIdleLink) {
  Frame().SetLinkStateQuietly(LINK_DOWN);
  Choose(Folder() + "export");
  Run(cmd::SaveAsCorvane);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Programmer unable to communicate with radio.");
  EXPECT_EQ(choices.size(), 1u);  // no file dialog
  EXPECT_EQ(Frame().FileCommands().ExportFile(), "");

  // With an idle link the chosen name gets its extension and the export's time is stamped.
  Frame().SetLinkStateQuietly(LINK_IDLE);
  Files().OnSaveAsCorvane();
  EXPECT_EQ(Frame().FileCommands().ExportFile(), Folder() + "export.cvn");
  EXPECT_NE(Text(CParamIndex(25)), "01/01/00 00:00");
  Frame().SetLinkStateQuietly(LINK_CLOSED);
}

// Find File with a template starts a new customisation from it in the installation's working
// copy, as File New does; the browsed folder is left as it was.
TEST_F(FileCommandsTest, FindFileOpensEachKindOfFile) {
  const std::string browsed = Folder() + "browsed/";
  fs::create_directory(browsed);
  fs::copy_file(Installed("English.ctt"), browsed + "Fleet.ctt");
  Edit(kByte, "77");
  SaveWith(cmd::SaveAs, browsed + "Fleet.cst");

  NewFromBlankTemplate();
  shown.clear();
  Files().OpenFoundFile(browsed + "Fleet.cst");
  EXPECT_TRUE(Shown("Save changes to untitled.cst?"));  // asked even without a change
  EXPECT_EQ(Doc().GetPathName(), browsed + "Fleet.cst");
  EXPECT_EQ(Text(kByte), "77");

  Files().OpenFoundFile(browsed + "Fleet.ctt");
  EXPECT_FALSE(fs::exists(browsed + "untitled.cst"));
  EXPECT_EQ(Doc().GetPathName(), Installed("untitled.cst"));
  EXPECT_EQ(Text(kByte), "0");
  EXPECT_FALSE(Doc().IsModified());

  answer = IDCANCEL;  // Cancel to the save question keeps everything
  Edit(kByte, "9");
  Files().OpenFoundFile(browsed + "Fleet.cst");
  EXPECT_EQ(Text(kByte), "9");
  EXPECT_EQ(Doc().GetPathName(), Installed("untitled.cst"));

  shown.clear();
  Files().OpenFoundFile(browsed + "notes.txt");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Invalid File Type (check file extension)");

  Files().OpenFoundFile(browsed + "Radio.drs");
  EXPECT_EQ(Files().TakePresetSoftwareFile(), browsed + "Radio.drs");
}

TEST_F(FileCommandsTest, FindFileListsFilesWithTheirDescriptionsAndEntersFolders) {
  const std::string browsed = Folder() + "browsed/";
  fs::create_directories(browsed + "Older");
  SaveWith(cmd::SaveAs, browsed + "Fleet.cst", "North depot fleet");
  std::ofstream(browsed + "Radio.drs", std::ios::binary)
      << std::string("Radio software 7.1") + std::string(200, '\0');

  CFindFileDialog dialog(nullptr, browsed);
  auto* files = dialog.findChild<QListWidget*>("control1120");
  auto* types = dialog.findChild<QComboBox*>("control1136");
  auto* description = dialog.findChild<QLineEdit*>("control1022");
  auto* lastEdit = dialog.findChild<QLineEdit*>("control1021");
  ASSERT_TRUE(files && types && description && lastEdit);
  QStringList listed;
  for (int row = 0; row < files->count(); ++row) listed << files->item(row)->text();
  EXPECT_EQ(listed, QStringList({"Fleet.cst", "[..]", "[Older]"}));
  EXPECT_EQ(lastEdit->text(), "Not Found");

  files->setCurrentRow(0);
  EXPECT_EQ(description->text(), "North depot fleet");
  EXPECT_NE(lastEdit->text(), "Not Found");
  EXPECT_EQ(dialog.SelectedPath(), browsed + "Fleet.cst");

  types->setCurrentIndex(2);
  emit types->activated(2);
  ASSERT_EQ(files->item(0)->text(), "Radio.drs");
  files->setCurrentRow(0);
  EXPECT_EQ(description->text(), "Radio software 7.1");

  files->setCurrentRow(2);  // a folder clears the choice
  EXPECT_EQ(dialog.SelectedPath(), "");
  emit files->itemDoubleClicked(files->item(2));
  EXPECT_EQ(dialog.CurrentDirectory(), browsed + "Older");
  EXPECT_EQ(files->count(), 1);  // only [..]
  EXPECT_TRUE(shown.empty());
}

}  // namespace
