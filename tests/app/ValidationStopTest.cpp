// Validation stopped on a page of the real program, then a change of tab: the page that the pass
// stopped on, its menus and the pass's queued steps go without harm, whatever the user clicked
// while the "Validation Stopped" box was open.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QToolBar>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "InstalledProgram.h"
#include "PageWalk.h"
#include "app/FrameStatusPanes.h"
#include "app/QMVFormView.h"
#include "app/ValidationCommands.h"
#include "app/core/CommandIds.h"
#include "editing/CustomisationStoreAccess.h"
#include "model/ParamTypes.h"
#include "model/RawText.h"
#include "model/TabIndex.h"
#include "pages/ProgramTabs.h"
#include "platform/qt/VetoTabBar.h"

namespace {

// A value its rule refuses, put into the store as a file or a radio could bring it.
struct Planted {
  page_walk::PageId page;
  CParamIndex index;
  std::string good;
  std::string refused;
  bool stoppedOn = false;
};

const char* const kFolderMissing =
    "Param 3800[0]: A single Talk Group Folder is required for the customisation to be valid";
const char* const kStopped =
    "Validation Stopped Or Aborted\nValidation Violation(s) May Still Exist";

class ValidationStopTest : public InstalledProgram {
 protected:
  CQMVFormView& View() { return *Frame().GetFormView(); }
  bool PausedAtViolation() { return Frame().HasParameterError(); }
  // Validate, until the pass waits at a violation.
  void ValidateToAStop() {
    shown.clear();
    Frame().Commands().Action(cmd::Validate)->trigger();
    ASSERT_TRUE(WaitUntil([&] { return PausedAtViolation(); }));
    ASSERT_EQ(Frame().GetMenuSet(), menuset::Validation);
  }
  // Stop; while its box is open the user clicks every button of the tool bar several times (the
  // clicks reach the program while the box waits), then presses Enter.
  void StopClickingTheToolBar() {
    CMessage::SetPresenter([this](CMessage::Kind kind, const std::string& text, unsigned flags) {
      shown.push_back({kind, text, flags});
      for (int click = 0; click < 3; ++click)
        for (QAction* button : Frame().Commands().ToolBar()->actions())
          if (!button->isSeparator() && IsValidationCommand(button))
            QMetaObject::invokeMethod(button, &QAction::trigger, Qt::QueuedConnection);
      RunPostedEvents();
      return IDOK;
    });
    Frame().Commands().Action(cmd::StopValidation)->trigger();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, kStopped);
    EXPECT_EQ(Frame().GetMenuSet(), menuset::Normal);
    TheMainLoopRuns();
  }
  // The main event loop: what was posted runs, and what was left for deletion is deleted.
  void TheMainLoopRuns() {
    RunPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The commands of the validation tool bar; its other buttons open files and dialogs.
  bool IsValidationCommand(QAction* button) {
    for (int id : {cmd::StopValidation, cmd::ValidateContinue, cmd::ValidateIgnore,
                   cmd::ValidateRestart, cmd::Validate})
      if (Frame().Commands().Action(id) == button) return true;
    return false;
  }
  // A click on the tab's caption, and the second after it.
  void ClickTab(int tab) {
    View().GetTabBar()->setCurrentIndex(tab);
    TheMainLoopRuns();
    ASSERT_EQ(View().GetCurrentTab(), tab);
  }
  // The first parameter that `page` shows, holds by its rule and goes to, whose rule refuses a
  // number past its maximum; nothing when it shows none.
  std::optional<Planted> PlantOn(const page_walk::PageId& page) {
    auto* dialog = dynamic_cast<CParameterDlg*>(page_walk::ShownPage(View()));
    if (!dialog) return std::nullopt;
    CQmvDoc& doc = Doc();
    for (const CParameterDlg::Shown& shown : dialog->ShownParameters()) {
      const CParamIndex& index = shown.index;
      if (!page_walk::IsShownVisible(*dialog, shown) || doc.IsReadOnly(index) ||
          doc.GetTab(index) != page.tab || (page.type != 0 && doc.GetPage(index) != page.type) ||
          !dialog->GotoParameter(index))
        continue;
      const int type = doc.GetParameterType(index);
      const long limit = type == TYPE_BYTE ? 0xFF : type == TYPE_WORD ? 0xFFFF : 0;
      const long highest = std::strtol(doc.GetMax(index).c_str(), nullptr, 10);
      if (highest >= limit) continue;
      Planted planted{page, index, doc.GetValueText(index), std::to_string(highest + 1)};
      doc.CParamData::SetText(index, planted.refused);
      std::string message;
      const bool refused = !doc.ValidateParameter(index, message);
      doc.CParamData::SetText(index, planted.good);
      if (refused) return planted;
    }
    return std::nullopt;
  }
  QStringList MenuTitles() {
    QStringList titles;
    for (QAction* menu : Frame().menuBar()->actions()) titles << menu->text();
    return titles;
  }
};

TEST_F(ValidationStopTest, StoppedOnTheTalkGroupFoldersPageTheSystemTabIsShownSafely) {
  NewFromBlankTemplate();
  ValidateToAStop();
  EXPECT_EQ(Frame().StatusPanes().Message(), kFolderMissing);
  EXPECT_EQ(View().GetCurrentTab(), kTalkGroupTab);
  EXPECT_TRUE(MenuTitles().contains("Folders")) << MenuTitles().join(",").toStdString();

  StopClickingTheToolBar();
  // The Folders menu stays while its page does, through the switch of the menus.
  EXPECT_TRUE(MenuTitles().contains("Folders")) << MenuTitles().join(",").toStdString();
  ClickTab(kSystemTab);
  EXPECT_FALSE(MenuTitles().contains("Folders"));
  EXPECT_EQ(Frame().GetMenuSet(), menuset::Normal);
  EXPECT_EQ(shown.size(), 1u);  // the clicks started nothing

  // Validation runs again as before.
  ValidateToAStop();
  EXPECT_EQ(Frame().StatusPanes().Message(), kFolderMissing);
}

// The blank customisation has no folder, which no default gives it: Set to Default where the pass
// stops writes nothing, and the status bar never says it set anything, at every access level and
// where the page shown leaves the value to the view.
TEST_F(ValidationStopTest, SetToDefaultOnTheMissingFolderSaysNothingWasSet) {
  for (int level = 0; level < 4; ++level) {
    SCOPED_TRACE(level);
    NewFromBlankTemplate();
    Doc().SetAccessLevel(level);
    ValidateToAStop();
    ASSERT_NE(Frame().StatusPanes().Message().find(kFolderMissing), std::string::npos);
    Frame().Commands().Action(cmd::SetToDefault)->trigger();
    TheMainLoopRuns();
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Frame().StatusPanes().Message().find("Set to its default"), std::string::npos)
        << Frame().StatusPanes().Message();
    EXPECT_FALSE(Frame().HasParameterError());
    Frame().Commands().Action(cmd::StopValidation)->trigger();
    TheMainLoopRuns();
  }
  // Where the page shown does not mend it, the view mends the value the pass stands on itself.
  ClickTab(kSystemTab);
  View().SetPassStop(CParamIndex(3800, 0), &Doc());
  View().SetToDefault();
  EXPECT_FALSE(Doc().IsModified());
  EXPECT_EQ(Frame().StatusPanes().Message(),
            "Param 3800[0]: Holds its default already: nothing was changed");
}

// The pass stops on a subject the menu repeats; Set to Default takes the later one out of the
// menu, so that the subjects keep their order, moves the subjects after it up and says so, and
// the pass goes on past the menu.
TEST_F(ValidationStopTest, SetToDefaultOnARepeatedSubjectKeepsTheLaterSubjects) {
  NewFromBlankTemplate();
  Doc().CParamData::SetText(CParamIndex(3800, 0), "All Groups");  // the blank's one violation
  const std::vector<int> menu = {0, 1, 1, 2, 3};                  // STATUS twice
  for (int position = 0; position <= 9; ++position)
    Doc().CParamData::SetText(
        CParamIndex(3011, position),
        std::to_string(position < static_cast<int>(menu.size()) ? menu[position] : 255));
  ValidateToAStop();
  ASSERT_EQ(Frame().StatusPanes().Message(), "Param 3011[1]: Subject File entry not unique");

  Frame().Commands().Action(cmd::SetToDefault)->trigger();
  TheMainLoopRuns();
  EXPECT_NE(Frame().StatusPanes().Message().find(
                "Param 3011[2]: STATUS repeated subject menu entry 1: the later one taken out of "
                "the list; the entries after it moved up"),
            std::string::npos)
      << Frame().StatusPanes().Message();
  std::vector<std::string> subjects;
  for (int position = 0; position <= 4; ++position)
    subjects.push_back(Text(CParamIndex(3011, position)));
  EXPECT_EQ(subjects, (std::vector<std::string>{"0", "1", "2", "3", "255"}));

  Frame().Commands().Action(cmd::ValidateContinue)->trigger();
  ASSERT_TRUE(WaitUntil([&] { return !shown.empty() || PausedAtViolation(); }));
  ASSERT_FALSE(shown.empty()) << "stopped again at " << Frame().StatusPanes().Message();
  EXPECT_EQ(shown[0].text, "Validation Complete");
}

// A value its rule refuses, as a file brings it: a text one character wider than its rule takes,
// a number one past its maximum; nothing when its type holds no such number.
std::optional<std::string> RefusedText(CQmvDoc& doc, const CParamIndex& index) {
  const int type = doc.GetParameterType(index);
  if (type == TYPE_STRING && doc.GetWidth(index) > 0)
    return std::string(static_cast<std::size_t>(doc.GetWidth(index)) + 1, 'W');
  const long limit = type == TYPE_BYTE ? 0xFF : type == TYPE_WORD ? 0xFFFF : 0;
  const long highest = std::strtol(doc.GetMax(index).c_str(), nullptr, 10);
  if (highest >= limit) return std::nullopt;
  return std::to_string(highest + 1);
}

// Every value that no page shows (its rule names no tab, or no page of a tab of pages) loaded
// with a value its rule refuses, at every access level: the pass stops on each it checks once,
// Set to Default gives it its default where the pass stands and says so, and the pass goes on
// to its end.
class ValuesNoPageShows : public ValidationStopTest, public ::testing::WithParamInterface<int> {};

TEST_P(ValuesNoPageShows, AreMendedBySetToDefaultWhereThePassStops) {
  NewFromBlankTemplate();
  Doc().SetAccessLevel(GetParam());
  Doc().CParamData::SetText(CParamIndex(3800, 0), "All Groups");  // the blank's one violation
  std::map<std::string, CParamIndex> planted;                     // by the message's start
  std::set<std::pair<int, int>> rules;                            // number, sub-index 2
  CCustomisationStoreAccess store(Doc());
  store.ForEachParameter([&](const CParamIndex& index) {
    if (Doc().IsReadOnly(index) || Doc().GetParameterType(index) == TYPE_EXTRA) return;
    const int tab = Doc().GetTab(index);
    if (tab >= 0 && (ProgramTabs().IsSinglePage(tab) || Doc().GetPage(index) >= 0)) return;
    if (!rules.emplace(index.GetIndex(), index.GetSubIndex2()).second) return;
    const std::optional<std::string> refused = RefusedText(Doc(), index);
    if (!refused) return;
    SetRawText(Doc(), index, *refused);
    std::string message;
    if (!Doc().ValidateParameter(index, message)) planted.emplace(ParamMessagePrefix(index), index);
  });
  ASSERT_FALSE(planted.empty());

  Frame().Commands().Action(cmd::Validate)->trigger();
  std::set<std::string> stoppedOn;
  for (;;) {
    // The pass ends with its box, or stops with the box that says no page shows the value.
    ASSERT_TRUE(WaitUntil([&] { return !shown.empty(); }));
    if (shown[0].text == "Validation Complete") break;
    EXPECT_EQ(shown[0].text, "Unable to find page information for this parameter");
    shown.clear();
    // The status bar keeps what the last Set to Default said before the pass's message.
    const std::string status = Frame().StatusPanes().Message();
    const std::string stop = status.substr(status.rfind("Param "));
    const std::string prefix = stop.substr(0, stop.find(':') + 2);
    ASSERT_TRUE(planted.contains(prefix)) << status;
    EXPECT_TRUE(stoppedOn.insert(prefix).second) << "stopped again: " << status;

    Frame().Commands().Action(cmd::SetToDefault)->trigger();
    TheMainLoopRuns();
    std::string message;
    EXPECT_TRUE(Doc().ValidateParameter(planted.at(prefix), message)) << message;
    EXPECT_NE(Frame().StatusPanes().Message().find(prefix), std::string::npos)
        << Frame().StatusPanes().Message();
    EXPECT_FALSE(Frame().HasParameterError());
    Frame().Commands().Action(cmd::ValidateContinue)->trigger();
  }
  EXPECT_FALSE(stoppedOn.empty());
}

INSTANTIATE_TEST_SUITE_P(AccessLevels, ValuesNoPageShows, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& level) {
                           return "Level" + std::to_string(level.param);
                         });

// One value its rule refuses on every page of a tab that can hold one; the pass stops on each of
// these pages in turn, the user changes tab while it waits, corrects nothing on screen and goes
// on. One test per tab, so that the tabs run side by side.
class ValidationStopOnEachPage : public ValidationStopTest,
                                 public ::testing::WithParamInterface<int> {};

TEST_P(ValidationStopOnEachPage, AnotherTabIsShownSafely) {
  const int tab = GetParam();
  NewFromBlankTemplate();
  Doc().CParamData::SetText(CParamIndex(3800, 0), "All Groups");  // the blank's one violation
  std::map<std::string, Planted> planted;                         // by the message's start
  for (const page_walk::PageId& page : page_walk::EveryPage()) {
    if (page.tab != tab) continue;
    ASSERT_TRUE(page_walk::Show(View(), page)) << page.Name();
    if (auto plant = PlantOn(page)) planted.emplace(ParamMessagePrefix(plant->index), *plant);
  }
  ClickTab(kGeneralTab);
  ASSERT_FALSE(planted.empty());
  for (const auto& [message, plant] : planted)
    Doc().CParamData::SetText(plant.index, plant.refused);

  Frame().Commands().Action(cmd::Validate)->trigger();
  std::string status;
  for (std::size_t stop = 0; stop < planted.size(); ++stop) {
    // The next stop names its own parameter.
    ASSERT_TRUE(WaitUntil([&] {
      return (PausedAtViolation() && Frame().StatusPanes().Message() != status) || !shown.empty();
    }));
    ASSERT_TRUE(shown.empty()) << shown[0].text << " at " << Frame().StatusPanes().Message();
    status = Frame().StatusPanes().Message();
    auto found = planted.find(status.substr(0, status.find(':') + 2));
    ASSERT_NE(found, planted.end()) << status;
    Planted& at = found->second;
    SCOPED_TRACE(at.page.Name());
    EXPECT_FALSE(at.stoppedOn);
    at.stoppedOn = true;
    page_walk::ExpectShowsItsControls(page_walk::ShownPage(View()), at.page.Name());
    EXPECT_EQ(View().GetCurrentTab(), at.page.tab);
    if (at.page.type != 0) {
      EXPECT_EQ(dynamic_cast<CTabContainer&>(*View().GetTabWindow()).GetPageType(), at.page.type);
    }

    Doc().CParamData::SetText(at.index, at.good);  // put right behind the page
    ClickTab(at.page.tab == kSystemTab ? kGeneralTab : kSystemTab);
    Frame().Commands().Action(cmd::ValidateContinue)->trigger();
  }
  ASSERT_TRUE(WaitUntil([&] { return !shown.empty(); }));
  EXPECT_EQ(shown[0].text, "Validation Complete");
  EXPECT_EQ(Frame().GetMenuSet(), menuset::Normal);
}

// The tabs with a page that shows a value its rule can refuse past its maximum.
INSTANTIATE_TEST_SUITE_P(Tabs, ValidationStopOnEachPage,
                         ::testing::Values(kSystemTab, kMenuTab, kTalkGroupTab, kUserIfTab,
                                           kAlarmTab, kSecurityTab, kAccessoryTab, kLangTab,
                                           kMiscTab, kDialTab),
                         [](const ::testing::TestParamInfo<int>& tab) {
                           return "Tab" + std::to_string(tab.param);
                         });

}  // namespace
