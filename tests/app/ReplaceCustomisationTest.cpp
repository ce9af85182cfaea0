// Every command that replaces the open customisation asks the one question and obeys its answer,
// at every access level that offers it: a modified customisation is replaced only after Yes with
// a good save, or after No. Cancel, a save that fails and a Save As that is cancelled keep it as
// it was, with its changes and its name.

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include <sys/stat.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "InstalledProgram.h"
#include "app/FrameUserHost.h"
#include "app/LogOnDialog.h"
#include "model/RawText.h"

namespace {

const CParamIndex kByte(1350);
// A legacy value and the replacement it converts to, and back.
const CParamIndex kLegacy(1100, 1);
const CParamIndex kLegacyFlags(1110, 1);
const CParamIndex kReplacement(1101, 1);
constexpr const char* kConvertedReplacement = "4292609";  // 262 << 14 | 1

enum class Answer { Cancel, No, YesSaveFails, YesSaveAsCancelled, YesSaved };

struct AnswerCase {
  const char* name;
  Answer answer;
  bool replaces;
};

const AnswerCase kAnswers[] = {
    {"Cancel", Answer::Cancel, false},
    {"No", Answer::No, true},
    {"YesWithAFailedSave", Answer::YesSaveFails, false},
    {"YesWithSaveAsCancelled", Answer::YesSaveAsCancelled, false},
    {"YesWithAGoodSave", Answer::YesSaved, true},
};

enum class Command {
  New,
  Open,
  FindFile,
  Drop,
  LogOff,
  CommandLine,
  LegacyToReplacement,
  ReplacementToLegacy
};

struct CommandCase {
  const char* name;
  Command command;
  int commandId;  // 0: reached without a menu command
  // The access levels that offer it: Quick Access opens no file by a command or the command
  // line, and Engineering does not log off.
  int firstLevel;
  int lastLevel;
};

const CommandCase kCommands[] = {
    {"New", Command::New, cmd::FileNew, 1, 3},
    {"Open", Command::Open, cmd::FileOpen, 1, 3},
    {"FindFile", Command::FindFile, cmd::FindFile, 1, 3},
    {"Drop", Command::Drop, 0, 0, 3},
    {"LogOff", Command::LogOff, cmd::LogOff, 0, 2},
    {"CommandLine", Command::CommandLine, 0, 1, 3},
    {"LegacyToReplacement", Command::LegacyToReplacement, cmd::LegacyToReplacement, 0, 3},
    {"ReplacementToLegacy", Command::ReplacementToLegacy, cmd::ReplacementToLegacy, 0, 3},
};

// Each command at each level that offers it.
std::vector<std::tuple<CommandCase, int>> CommandsAtTheirLevels() {
  std::vector<std::tuple<CommandCase, int>> cases;
  for (const CommandCase& command : kCommands)
    for (int level = command.firstLevel; level <= command.lastLevel; ++level)
      cases.emplace_back(command, level);
  return cases;
}

class ReplaceCustomisationTest
    : public InstalledProgram,
      public ::testing::WithParamInterface<std::tuple<CommandCase, int>> {
 protected:
  void SetUp() override {
    InstalledProgram::SetUp();
    if (HasFatalFailure()) return;
    // The customisation edited and the one that replaces it, saved while Save As is offered.
    for (const auto& [path, value] : {std::pair{Edited(), "1"}, std::pair{Other(), "5"}}) {
      SetRawText(Doc(), kByte, value);
      Doc().SetModifiedFlag(true);
      SaveWith(cmd::SaveAs, path);
    }
    // A user of the level, logged on as a log-on leaves it; Log Off logs the same user on again.
    LogOnAs("user", "userpw", Level());
    // File dialogs: Save As is cancelled; the others choose the other customisation.
    Frame().FileCommands().SetChoosers(
        {[this](const std::vector<FileFilter>&) { return Other(); },
         [](const std::vector<FileFilter>&) { return std::string(); },
         [](const std::vector<std::string>&, const std::string&) {
           return std::string("English.ctt");
         },
         [this] { return Other(); }});
    // "Save changes to ...?" gets the answer under test; every other box OK.
    CMessage::SetPresenter([this](CMessage::Kind kind, const std::string& text, unsigned flags) {
      shown.push_back({kind, text, flags});
      return text.rfind("Save changes to ", 0) == 0 ? saveAnswer : IDOK;
    });
  }

  const CommandCase& TheCommand() const { return std::get<0>(GetParam()); }
  int Level() const { return std::get<1>(GetParam()); }
  std::string Other() const { return Installed("Other.cst"); }
  std::string Edited() const { return Installed("Edited.cst"); }

  // The customisation the command meets: Edited.cst, or an untitled one for the Save As, holding
  // a change not saved.
  void Prepare(Answer answer) {
    saveAnswer = IDNO;
    Doc().SetModifiedFlag(false);
    CFileCommands& files = Frame().FileCommands();
    const std::optional<ReplaceConsent> consent = files.MayReplaceCustomisation();
    ASSERT_TRUE(consent);
    if (answer == Answer::YesSaveAsCancelled) {
      ASSERT_EQ(files.LoadTemplate(files.BlankTemplatePath(), *consent),
                CFileCommands::TemplateLoad::Loaded);
    } else {
      ::chmod(Edited().c_str(), 0644);
      ASSERT_TRUE(files.OpenDocumentFile(Edited(), *consent));
      if (answer == Answer::YesSaveFails) ::chmod(Edited().c_str(), 0444);
    }
    SetRawText(Doc(), kByte, "77");
    SetRawText(Doc(), kLegacy, "262");
    SetRawText(Doc(), kLegacyFlags, "1");
    SetRawText(Doc(), kReplacement, kConvertedReplacement);
    // A value of the converted groups that the conversion changes either way.
    SetRawText(Doc(), TheCommand().command == Command::ReplacementToLegacy ? kLegacy : kReplacement,
               "7");
    Doc().SetModifiedFlag(true);
    saveAnswer = answer == Answer::Cancel ? IDCANCEL : answer == Answer::No ? IDNO : IDYES;
  }

  // Runs the command with the dialogs a user meets on the way: the description of a save, and
  // the log-on after Log Off.
  void RunCommand(Answer answer, bool replaces) {
    DialogScript script;
    if (answer == Answer::YesSaveFails || answer == Answer::YesSaved)
      script.Then<CUserTextDialog>([](CUserTextDialog& dialog) { dialog.accept(); });
    if (TheCommand().command == Command::LogOff && replaces)
      LogOnWhenAsked(script, "user", "userpw");
    switch (TheCommand().command) {
      case Command::Drop:
        Frame().FileCommands().OnDropFiles({Other()});
        break;
      case Command::CommandLine:
        Frame().Users().OpenCommandLineFile(Other());
        break;
      default:
        Run(TheCommand().commandId);
    }
    EXPECT_TRUE(WaitUntil([&] { return script.Finished(); }));
    RunPostedEvents();
  }

  // Whether the command replaced the customisation, or converted its values.
  bool Replaced() {
    switch (TheCommand().command) {
      case Command::LegacyToReplacement:
        return RawText(Doc(), kReplacement) == kConvertedReplacement;
      case Command::ReplacementToLegacy:
        return RawText(Doc(), kLegacy) == "262";
      default:
        return Text(kByte) != "77";
    }
  }

  int saveAnswer = IDNO;
};

TEST_P(ReplaceCustomisationTest, TheCustomisationIsReplacedOnlyAfterYesWithAGoodSaveOrNo) {
  const CommandCase& command = TheCommand();
  if (command.commandId) {
    ASSERT_TRUE(Frame().Commands().Action(command.commandId)->isEnabled());
  }
  for (const AnswerCase& answer : kAnswers) {
    SCOPED_TRACE(answer.name);
    Prepare(answer.answer);
    if (HasFatalFailure()) return;
    const std::string path = Doc().GetPathName();
    shown.clear();
    RunCommand(answer.answer, answer.replaces);
    ::chmod(Edited().c_str(), 0644);

    EXPECT_EQ(Replaced(), answer.replaces);
    EXPECT_EQ(TestApp().GetLogon().name, "user");
    EXPECT_EQ(TestApp().GetAccessLevel(), Level());
    if (!answer.replaces) {
      EXPECT_EQ(Text(kByte), "77");
      EXPECT_TRUE(Doc().IsModified());
      EXPECT_EQ(Doc().GetPathName(), path);
    }
    if (answer.answer == Answer::YesSaved) {
      // The change went into the file before the customisation gave way.
      Doc().SetModifiedFlag(false);  // a conversion leaves its values to be saved
      const std::optional<ReplaceConsent> consent =
          Frame().FileCommands().MayReplaceCustomisation();
      ASSERT_TRUE(consent);
      ASSERT_TRUE(Frame().FileCommands().OpenDocumentFile(Edited(), *consent));
      EXPECT_EQ(Text(kByte), "77");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryCommandAtTheLevelsThatOfferIt, ReplaceCustomisationTest,
                         ::testing::ValuesIn(CommandsAtTheirLevels()), [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "AtLevel" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
