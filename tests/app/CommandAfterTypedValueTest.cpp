// Every command of the menus, the tool bar and the keys after a value typed into a page and not
// yet left (no Tab, no Enter): the command takes the value first, as leaving the control would.
// A value the page refuses stops the command: the refusal is shown as on Tab, and the typed
// text stays in its control to be mended or set to its default. Nothing is saved, sent,
// printed, opened or gone to meanwhile. A valid value is taken and the command runs with it. A
// page that refuses to be left for a reason of its own (a new PIN whose confirmation differs)
// stops every command in the same way, and says why in a box as a tab click does.

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QSet>
#include <QToolBar>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DialogScript.h"
#include "TypedValueProgram.h"
#include "alignment/qt/AlignmentTool.h"
#include "app/FrameCommands.h"
#include "app/PromptDialogs.h"
#include "app/QMVFormView.h"
#include "app/core/CommandIds.h"
#include "model/TabIndex.h"

namespace {

// A control of each kind, with a value its rule refuses and one it takes.
struct TypedControl {
  const char* name;
  CParamIndex index;
  const char* refused;
  const char* valid;
  const char* stored;                 // what the store holds of the valid value
  std::vector<std::uint8_t> written;  // and the radio, in its record
  // The page's own reason to hold the value, told in a box when the page is to be left; the
  // value itself is taken on Tab.
  const char* ownRefusal = nullptr;
};

const TypedControl kControls[] = {
    // System > Equipment Definition; the radio counts 12.5 kHz steps from 350 MHz.
    {"Edit", CParamIndex(1000), "999", "380", "380.0000", {0x09, 0x60}},
    // A MAC counter of a System tab grid.
    {"GridCell", CParamIndex(2210), "256", "3", "3", {3}},
    // Accessory > Real Time Clock's timers.
    {"ListGridCell", CParamIndex(3643), "256", "7", "7", {7}},
};

// A new master PIN (reset PIN) typed without its confirmation.
const TypedControl kPinsDiffer[] = {
    {"MasterPin", CParamIndex(6120), "1234", "", "", {}, "Both New PIN Values Must be the Same"},
    {"MasterResetPin",
     CParamIndex(6125),
     "12345678",
     "",
     "",
     {},
     "Both New PIN Values Must be the Same"},
};

// The commands that may leave the typed text untaken: those of the clipboard, which work on
// the text itself, and help.
const std::set<int> kLeaveTheText = {
    cmd::EditCut,     cmd::EditCopy,     cmd::EditPaste,        cmd::EditDelete, cmd::Help,
    cmd::ContextHelp, cmd::HelpContents, cmd::TechnicalSupport, cmd::About};

// One way to a command: a menu item, a tool-bar button or a key.
struct Way {
  std::string name;
  QAction* action;
  std::function<void()> use;
};

// What the user sees and what the program did, before and after a command.
struct Outcome {
  std::string path;
  bool modified;
  std::string stored;
  int tab;
  int menuSet;
  std::size_t requests;
  QSet<QWidget*> windows;

  bool operator==(const Outcome&) const = default;
};

class CommandAfterTypedValueTest : public TypedValueProgram {
 protected:
  // The alignment tool installs its commands on the frame, as main() puts it.
  void AfterInit() override {
    alignment = std::make_unique<CAlignmentTool>(
        Frame().Alignment(), *TestApp().GetProgrammerSettings(), TestApp().GetCommandLine());
  }
  void TearDown() override {
    alignment.reset();
    TypedValueProgram::TearDown();
  }
  void SetUp() override {
    TypedValueProgram::SetUp();
    if (HasFatalFailure()) return;
    ConnectRadio();  // so that the radio's commands are offered
    if (HasFatalFailure()) return;
    SaveWith(cmd::SaveAs, Installed("Typed.cst"));  // Save then writes this file
  }

  std::string StatusText() { return Frame().StatusPanes().Message(); }

  Outcome Now(const CParamIndex& index) {
    QSet<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible() && !qobject_cast<QMenu*>(window)) windows.insert(window);
    return {Doc().GetPathName(),
            Doc().IsModified(),
            Text(index),
            Frame().GetFormView()->GetCurrentTab(),
            Frame().GetMenuSet(),
            radio.Requests().size(),
            windows};
  }

  // Every way to every command the window offers now: each item of the menus and their
  // sub-menus, each tool-bar button and each key of the window.
  std::vector<Way> Ways() {
    std::vector<Way> ways;
    for (QAction* top : Frame().menuBar()->actions())
      if (top->menu()) AddMenuWays(ways, {top->menu()}, top->text().remove('&').toStdString());
    for (QAction* button : Frame().Commands().ToolBar()->actions())
      if (!button->isSeparator())
        ways.push_back({"tool bar: " + button->toolTip().toStdString(), button,
                        [this, button] { ClickButton(button); }});
    for (QAction* action : Frame().actions())
      if (!action->shortcut().isEmpty())
        ways.push_back({"key " + action->shortcut().toString().toStdString(), action, [action] {
                          QTest::keySequence(QApplication::focusWidget(), action->shortcut());
                        }});
    return ways;
  }
  void AddMenuWays(std::vector<Way>& ways, const std::vector<QPointer<QMenu>>& path,
                   const std::string& name) {
    for (QAction* item : path.back()->actions()) {
      const std::string itemName = name + " > " + item->text().remove('&').toStdString();
      if (item->menu()) {
        std::vector<QPointer<QMenu>> deeper = path;
        deeper.push_back(item->menu());
        AddMenuWays(ways, deeper, itemName);
      } else if (!item->isSeparator()) {
        ways.push_back({itemName, item, [this, path, item] { ChooseFromMenu(path, item); }});
      }
    }
  }
  // Opens the menu from the menu bar with the mouse (the page's control loses the focus to it),
  // opens the sub-menus on the way and clicks the item.
  void ChooseFromMenu(const std::vector<QPointer<QMenu>>& path, QAction* item) {
    for (const QPointer<QMenu>& menu : path) ASSERT_TRUE(menu) << "the menus were made again";
    QMenuBar* bar = Frame().menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(path.front()->menuAction()).center());
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
      path[i]->setActiveAction(path[i + 1]->menuAction());
    QMenu* menu = path.back();
    ASSERT_TRUE(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
  }
  void ClickButton(QAction* button) {
    QWidget* widget = Frame().Commands().ToolBar()->widgetForAction(button);
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const ShownMessage& message : shown) texts.push_back(message.text);
    return texts;
  }
  bool Is(const Way& way, int command) { return Frame().Commands().Action(command) == way.action; }

  // The value is typed, Tab pressed: the refusal the commands must show as well. A page's own
  // refusal is the one a click on another tab shows.
  std::string RefusalOnTab(const TypedControl& control) {
    const QPointer<QLineEdit> edit = TypeWithoutLeaving(control.index, control.refused);
    if (!edit) return {};
    if (control.ownRefusal) {
      EXPECT_FALSE(Frame().GetFormView()->SelectTab(kGeneralTab, true, true));
      EXPECT_EQ(Texts(), std::vector<std::string>{control.ownRefusal});
      shown.clear();
    } else {
      QTest::keyClick(edit, Qt::Key_Tab);
    }
    if (!edit) {
      ADD_FAILURE() << "the refused value's control was made again";
      return {};
    }
    EXPECT_EQ(QApplication::focusWidget(), edit.data());
    EXPECT_EQ(edit->text().toStdString(), control.refused);
    EXPECT_TRUE(Frame().HasParameterError());
    const std::string refusal = StatusText();
    EXPECT_EQ(refusal.rfind("Param ", 0), 0u) << refusal;
    Frame().Commands().Action(cmd::SetToDefault)->trigger();
    RunPostedEvents();
    return refusal;
  }

  // Each way in turn, each after the refused value is typed afresh: the command does not run.
  // `reached` gets the commands reached.
  void ExpectEveryCommandStopped(const TypedControl& control, std::set<int>& reached) {
    const std::string refusal = RefusalOnTab(control);
    const std::string marker = Installed("NeverChosen.cst");
    for (const Way& way : Ways()) {
      SCOPED_TRACE(way.name);
      const QPointer<QLineEdit> edit = TypeWithoutLeaving(control.index, control.refused);
      if (!edit) return;
      if (!way.action->isEnabled()) continue;  // as the typing left it: Save is offered now
      // The clipboard's commands find no selection and an empty text to work with.
      edit->deselect();
      auto* empty = new QMimeData;
      empty->setData("text/plain", {});
      QApplication::clipboard()->setMimeData(empty);
      const Outcome before = Now(control.index);
      shown.clear();
      choices = {marker};
      DialogScript script;  // fails any dialog not expected
      if (Is(way, cmd::About) || Is(way, cmd::TechnicalSupport))
        script.Then<QDialog>([](QDialog& dialog) { dialog.reject(); });

      way.use();
      RunPostedEvents();
      const int command = way.action->data().toInt();
      reached.insert(command);
      EXPECT_TRUE(script.Finished());
      if (Is(way, cmd::Exit)) {  // closing asks, and No keeps the window and the value
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, "The value typed is refused and cannot be kept:\n" + refusal +
                                     "\n\nClose without it?");
      } else if (control.ownRefusal && !kLeaveTheText.count(command)) {
        EXPECT_EQ(Texts(), std::vector<std::string>{control.ownRefusal});
      } else {
        EXPECT_TRUE(shown.empty()) << shown[0].text;
      }
      ASSERT_TRUE(edit) << "the page was left";
      EXPECT_EQ(Frame().focusWidget(), edit.data());
      EXPECT_EQ(edit->text().toStdString(), control.refused);
      EXPECT_TRUE(Now(control.index) == before);
      EXPECT_EQ(choices, std::vector<std::string>{marker}) << "a file was asked for";
      // The clipboard's commands and help leave the text as it is; a menu opened for them has
      // taken it, as any focus the user moves does.
      if (!kLeaveTheText.count(command) || Frame().HasParameterError()) {
        EXPECT_EQ(StatusText(), refusal);
        EXPECT_TRUE(Frame().HasParameterError());
      }
      ASSERT_EQ(Frame().GetMenuSet(), before.menuSet);

      // The way out: Set to Default puts the default in place of the refused text (a grid
      // makes its cells again once it is free).
      if (!Frame().HasParameterError()) continue;
      Frame().Commands().Action(cmd::SetToDefault)->trigger();
      RunPostedEvents();
      EXPECT_FALSE(Frame().HasParameterError());
      editing->Commands().Navigator().GotoParameter(control.index, true);
      const auto* mended = qobject_cast<QLineEdit*>(Frame().focusWidget());
      ASSERT_NE(mended, nullptr);
      EXPECT_EQ(mended->text().toStdString(), Text(control.index));
    }
  }

  std::unique_ptr<CAlignmentTool> alignment;
};

class EveryCommandTest : public CommandAfterTypedValueTest,
                         public testing::WithParamInterface<TypedControl> {};

// The normal menus and tool bar, with a radio connected so that its commands are offered.
TEST_P(EveryCommandTest, RefusedValueStopsEveryCommand) {
  std::set<int> reached;
  ExpectEveryCommandStopped(GetParam(), reached);
  for (int command :
       {cmd::FileNew, cmd::FileOpen, cmd::Save, cmd::SaveAs, cmd::PrintCustomisation, cmd::Validate,
        cmd::UploadCustomisation, cmd::DownloadCustomisation, cmd::DownloadCustomisationFromFile,
        cmd::QuickSsckDelivery, cmd::DownloadRadioSoftware, cmd::Goto, cmd::PreviousPage,
        cmd::NextPage, cmd::NextEditablePage, cmd::Exit})
    EXPECT_TRUE(reached.count(command)) << command;
}

// While a validation waits at a violation, the user goes to another page and types there.
TEST_P(EveryCommandTest, RefusedValueStopsEveryCommandOfAValidation) {
  NewFromBlankTemplate();  // whose talk-group folders the pass stops on
  QAction* validate = Frame().Commands().Action(cmd::Validate);
  ASSERT_TRUE(WaitUntil([&] { return Idle() && validate->isEnabled(); }));
  validate->trigger();
  ASSERT_TRUE(WaitUntil([&] { return Frame().HasParameterError(); }))
      << testing::PrintToString(Texts()) << Frame().GetMenuSet();
  ASSERT_EQ(Frame().GetMenuSet(), menuset::Validation);
  std::set<int> reached;
  ExpectEveryCommandStopped(GetParam(), reached);
  for (int command : {cmd::StopValidation, cmd::ValidateRestart, cmd::ValidateContinue,
                      cmd::ValidateIgnore, cmd::Exit})
    EXPECT_TRUE(reached.count(command)) << command;
}

TEST_P(EveryCommandTest, RefusedValueStopsEveryCommandOfTheAlignmentTool) {
  Frame().SwitchMenu(menuset::Alignment);
  std::set<int> reached;
  ExpectEveryCommandStopped(GetParam(), reached);
  for (int command : {cmd::OpenAlignSession, cmd::CloseAlignmentTool, cmd::Exit})
    EXPECT_TRUE(reached.count(command)) << command;
}

// A valid value typed and not left is what the tool bar's Save writes and what File > Download
// Customisation sends.
TEST_P(EveryCommandTest, ValidValueIsTakenAndTheCommandRunsWithIt) {
  const TypedControl& control = GetParam();
  ASSERT_NE(TypeWithoutLeaving(control.index, control.valid), nullptr);
  DialogScript describe;
  describe.Then<CUserTextDialog>([](CUserTextDialog& dialog) { dialog.accept(); });
  ClickToolBarButton(cmd::Save);  // which reads the radio's hardware code first
  ASSERT_TRUE(WaitUntil([&] { return describe.Finished() && Idle() && !Doc().IsModified(); }));
  EXPECT_EQ(AsNumber(Text(control.index)), AsNumber(control.stored));

  NewFromBlankTemplate();
  ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
  ASSERT_NE(Text(control.index), control.stored);
  CMessage::SetPresenter([this](CMessage::Kind kind, const std::string& text, unsigned flags) {
    shown.push_back({kind, text, flags});
    return static_cast<int>(text.find("Download customisation anyway") != std::string::npos ? IDYES
                                                                                            : IDOK);
  });
  ASSERT_NE(TypeWithoutLeaving(control.index, control.valid), nullptr);
  DialogScript warning;  // shown only when a line of it applies
  warning.Then<QDialog>([](QDialog& dialog) { dialog.accept(); });
  const std::vector<Way> ways = Ways();
  const auto download = std::find_if(ways.begin(), ways.end(), [](const Way& way) {
    return way.name == "File > Download Customisation";
  });
  ASSERT_NE(download, ways.end());
  download->use();
  ASSERT_TRUE(WaitUntil([&] { return Requests(radio::MSG_DOWNLOAD_CUSTOMISATION) == 1 && Idle(); }))
      << testing::PrintToString(Texts());
  sim::SimCustomisation received(Installed("TestRule.dat"));
  ASSERT_TRUE(received.TakeImage(radio.BulkData(radio::MSG_DOWNLOAD_CUSTOMISATION)));
  EXPECT_EQ(received.Written(static_cast<std::uint16_t>(control.index.GetIndex())),
            control.written);

  Open(Installed("Typed.cst"));
  ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
  EXPECT_EQ(AsNumber(Text(control.index)), AsNumber(control.stored));
}

// Closing the window (its close button, as File > Exit) with a refused value asks whether to
// give the value up: No keeps the window and the value; Yes goes on to the question about the
// customisation's changes, which do not hold the refused value.
TEST_F(CommandAfterTypedValueTest, ClosingGivesARefusedValueUpOnlyWhenTheUserSaysSo) {
  const TypedControl& control = kControls[0];
  ASSERT_NE(TypeWithoutLeaving(kControls[1].index, kControls[1].valid), nullptr);
  const QPointer<QLineEdit> edit = TypeWithoutLeaving(control.index, control.refused);
  ASSERT_TRUE(edit);  // going there took the valid value: the customisation is modified
  ASSERT_TRUE(Doc().IsModified());
  const std::string question = "Save changes to " + Doc().GetTitle() + "?";
  for (const int giveUp : {IDNO, IDYES}) {
    SCOPED_TRACE(giveUp == IDYES ? "given up" : "kept");
    shown.clear();
    CMessage::SetPresenter([&](CMessage::Kind kind, const std::string& text, unsigned flags) {
      shown.push_back({kind, text, flags});
      return shown.size() == 1 ? giveUp : IDNO;
    });
    const bool closed = Frame().close();
    ASSERT_FALSE(shown.empty());
    const std::string refusal =
        "Param 1000: Value out of Range (Range:370.0000MHz to "
        "390.0000MHz, Default:370.0000MHz)";
    EXPECT_EQ(shown[0].text, "The value typed is refused and cannot be kept:\n" + refusal +
                                 "\n\nClose without it?");
    if (giveUp == IDNO) {
      EXPECT_FALSE(closed);
      EXPECT_EQ(shown.size(), 1u);
      ASSERT_TRUE(edit);
      EXPECT_EQ(edit->text().toStdString(), control.refused);
      EXPECT_EQ(Frame().focusWidget(), edit.data());
      EXPECT_EQ(StatusText(), refusal);
      continue;
    }
    EXPECT_TRUE(closed);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, question);
    EXPECT_NE(Text(control.index), control.refused);
  }
}

// Files dropped on the window open as File > Open does: not over a refused value, and after the
// question about the changes a valid one makes.
TEST_F(CommandAfterTypedValueTest, FilesDroppedOpenOnlyAfterTheValueTyped) {
  const TypedControl& control = kControls[1];
  const std::string dropped = Installed("English.ctt");
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(QString::fromStdString(dropped))});
  const auto drop = [&] {
    // As the window gets it from a drag that ends over it.
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject&>(Frame()).event(&event);
    RunPostedEvents();
  };
  const std::string path = Doc().GetPathName();

  const QPointer<QLineEdit> edit = TypeWithoutLeaving(control.index, control.refused);
  ASSERT_TRUE(edit);
  shown.clear();
  drop();
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(Doc().GetPathName(), path);
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->text().toStdString(), control.refused);
  EXPECT_TRUE(Frame().HasParameterError());

  ASSERT_NE(TypeWithoutLeaving(control.index, control.valid), nullptr);
  answer = IDCANCEL;
  drop();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Save changes to " + Doc().GetTitle() + "?");
  EXPECT_EQ(Doc().GetPathName(), path);
  EXPECT_EQ(Text(control.index), control.stored);
}

// An identity's part tells its page once the focus has moved on: a command takes it first all
// the same. A dialling algorithm's identity with an MCC past 1023 stops Save.
TEST_F(CommandAfterTypedValueTest, ARefusedIdentityPartStopsTheCommand) {
  const CParamIndex identity(9200, 4, 7);
  const QPointer<QLineEdit> part = TypeWithoutLeaving(identity, "9999");
  ASSERT_TRUE(part);
  const Outcome before = Now(identity);
  shown.clear();
  choices = {Installed("NeverChosen.cst")};
  DialogScript script;  // fails any dialog

  ClickToolBarButton(cmd::Save);
  RunPostedEvents();

  EXPECT_TRUE(script.Finished());
  EXPECT_TRUE(shown.empty()) << shown[0].text;
  EXPECT_TRUE(Now(identity) == before);
  ASSERT_TRUE(part);
  EXPECT_EQ(part->text().toStdString(), "9999");
  EXPECT_TRUE(Frame().HasParameterError());
  EXPECT_EQ(StatusText(), "Param 9200[4][7]: Error in TSI, MCC value too high");
}

INSTANTIATE_TEST_SUITE_P(Controls, EveryCommandTest, testing::ValuesIn(kControls),
                         [](const testing::TestParamInfo<TypedControl>& info) {
                           return std::string(info.param.name);
                         });

// The master PIN pages, with the radio's security setting about to be written allowing a PIN
// change through the programmer and the PIN given.
class CommandOverPinsThatDifferTest : public CommandAfterTypedValueTest,
                                      public testing::WithParamInterface<TypedControl> {
 protected:
  void SetUp() override {
    CommandAfterTypedValueTest::SetUp();
    if (HasFatalFailure()) return;
    Doc().SetText(CParamIndex(6115), "2");
    SecuritySelections& security = Frame().Security();
    security.pin = "12345678";
    security.pinEntered = security.longPinEntered = true;
    security.updateSecuritySetting = true;
  }
};

TEST_P(CommandOverPinsThatDifferTest, EveryCommandIsStopped) {
  std::set<int> reached;
  ExpectEveryCommandStopped(GetParam(), reached);
  for (int command :
       {cmd::FileOpen, cmd::Save, cmd::UploadCustomisation, cmd::Goto, cmd::NextPage, cmd::Exit})
    EXPECT_TRUE(reached.count(command)) << command;
}

INSTANTIATE_TEST_SUITE_P(Pages, CommandOverPinsThatDifferTest, testing::ValuesIn(kPinsDiffer),
                         [](const testing::TestParamInfo<TypedControl>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
