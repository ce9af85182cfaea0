// A value typed into a page and not yet left is the customisation's value for the next command.
// A tool-bar button or a shortcut leaves the keyboard focus in the edit (opening a menu takes
// it, which commits the edit), so the command takes the typed value first, as leaving the edit
// would.

#include <QApplication>
#include <functional>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

#include "DialogScript.h"
#include "InstalledProgram.h"
#include "app/PromptDialogs.h"
#include "app/FrameCommands.h"
#include "app/core/CommandIds.h"
#include "editing/PageHost.h"

namespace {

const CParamIndex kMacCounter(2210);         // a spin cell of the System tab's MAC grid
const CParamIndex kEmergencyStatus(3120, 1);  // an edit of the Menu tab

class TypedValueTest : public InstalledProgram {
 protected:
  void SetUp() override {
    InstalledProgram::SetUp();
    if (HasFatalFailure()) return;
    NewFromBlankTemplate();
    QApplication::setActiveWindow(&Frame());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
  }

  // Replaces the text of the parameter's edit by typing; the focus stays. The edit is gone to
  // as the user's Goto does (the page left takes what was typed on it), in the active window
  // (a dialog shown before took the activation).
  QLineEdit* TypeWithoutLeaving(const CParamIndex& index, const char* text) {
    QApplication::setActiveWindow(&Frame());
    editing->Commands().Navigator().GotoParameter(index, true);
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    EXPECT_NE(edit, nullptr) << index.GetIndex();
    if (!edit) return nullptr;
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    return edit;
  }
  void ClickToolBarButton(int command) {
    QWidget* button =
        Frame().Commands().ToolBar()->widgetForAction(Frame().Commands().Action(command));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }
};

// File > New and File > Open, by the tool bar or by the shortcut, and closing the window ask to
// save the value typed into a grid cell or an edit: the value is the customisation's and it is
// modified.
TEST_F(TypedValueTest, NewOpenAndCloseAskToSaveAValueTypedAndNotLeft) {
  const std::string file = Installed("English.ctt");  // Open asks for the file before saving
  const std::pair<const char*, std::function<void(QLineEdit&)>> ways[] = {
      {"Ctrl+N", [](QLineEdit& edit) { QTest::keyClick(&edit, Qt::Key_N, Qt::ControlModifier); }},
      {"New button", [this](QLineEdit&) { ClickToolBarButton(cmd::FileNew); }},
      {"Ctrl+O",
       [&](QLineEdit& edit) {
         Choose(file);
         QTest::keyClick(&edit, Qt::Key_O, Qt::ControlModifier);
       }},
      {"Open button",
       [&](QLineEdit&) {
         Choose(file);
         ClickToolBarButton(cmd::FileOpen);
       }},
      {"closing the window", [this](QLineEdit&) { EXPECT_FALSE(Frame().close()); }}};
  const std::pair<CParamIndex, const char*> typed[] = {{kMacCounter, "3"},
                                                       {kEmergencyStatus, "HELP"}};
  for (const auto& [way, act] : ways)
    for (const auto& [index, text] : typed) {
      SCOPED_TRACE(std::string(way) + " after typing into " + std::to_string(index.GetIndex()));
      answer = IDNO;
      NewFromBlankTemplate();  // unmodified again
      ASSERT_FALSE(Doc().IsModified());
      QLineEdit* edit = TypeWithoutLeaving(index, text);
      ASSERT_NE(edit, nullptr);
      shown.clear();
      answer = IDCANCEL;

      act(*edit);
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].text, "Save changes to " + Doc().GetTitle() + "?");
      EXPECT_EQ(Text(index), text);  // cancelled: the customisation stays as typed
    }
}

// The Save button writes the number typed into a MAC counter, not the value it replaced.
TEST_F(TypedValueTest, SaveOnTheToolBarWritesTheNumberTypedIntoAMacCounter) {
  const std::string path = Installed("Typed.cst");
  SaveWith(cmd::SaveAs, path);
  ASSERT_NE(TypeWithoutLeaving(kEmergencyStatus, "HELP"), nullptr);
  ASSERT_NE(TypeWithoutLeaving(kMacCounter, "3"), nullptr);  // going there took the text
  ASSERT_TRUE(Doc().IsModified());

  DialogScript script;
  script.Then<CUserTextDialog>([](CUserTextDialog& dialog) { dialog.accept(); });
  ClickToolBarButton(cmd::Save);
  ASSERT_TRUE(WaitUntil([&] { return script.Finished(); }));
  RunPostedEvents();
  EXPECT_FALSE(Doc().IsModified());

  NewFromBlankTemplate();
  Open(path);
  ASSERT_EQ(Doc().GetPathName(), path);
  EXPECT_EQ(Text(kMacCounter), "3");
  EXPECT_EQ(Text(kEmergencyStatus), "HELP");
}

}  // namespace
