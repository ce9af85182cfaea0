// Letters typed into the running program's pages: each letter of the customisation's character
// set is taken as typed, kept in the set's code page, shown again after every file format is
// saved and opened (under file names of such letters); a letter the set cannot hold, or one its
// radio would show as another, is refused with a message in the status bar. Keys typed into other
// windows (the file dialog) reach them as typed.

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include "DialogScript.h"
#include "InstalledProgram.h"
#include "app/FrameStatusPanes.h"
#include "app/PromptDialogs.h"
#include "app/QMVFormView.h"
#include "app/core/CommandIds.h"
#include "editing/PageHost.h"
#include "model/CharacterSet.h"
#include "platform/qt/KeyboardLayout.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/VetoTabBar.h"

namespace {

const CParamIndex kEmergencyStatus(3120, 1);  // an edit of the Menu tab
const CParamIndex kPredefinedText(8310);      // a cell of the Lang tab's grid

class TypedLettersTest : public InstalledProgram {
 protected:
  void SetUp() override {
    InstalledProgram::SetUp();
    if (HasFatalFailure()) return;
    ActivateFrame();
  }

  // The parameter's edit, gone to as Goto does, with the focus (a dialog shown before took the
  // window's activation).
  QLineEdit* EditOf(const CParamIndex& index) {
    QApplication::setActiveWindow(&Frame());
    editing->Commands().Navigator().GotoParameter(index, false);
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    EXPECT_NE(edit, nullptr) << index.GetIndex();
    return edit;
  }
  // Types each character as a key of its own, as QTest::keyClicks does for ASCII (its key
  // table stops there).
  static void Type(QWidget* widget, const QString& text) {
    for (QChar ch : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, ch, {});
  }
  // Replaces the edit's text by typing and leaves it, which commits it.
  QLineEdit* TypeAndLeave(const CParamIndex& index, const QString& text) {
    QLineEdit* edit = EditOf(index);
    if (!edit) return nullptr;
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    Type(edit, text);
    Frame().GetFormView()->GetTabBar()->setFocus();
    return edit;
  }
  void SetCharacterSet(int characterSet) {
    editing->PageHost().Store().SetText(CParamIndex(character_set::kParameter),
                                        std::to_string(characterSet));
    Frame().GetFormView()->RefreshTab();
  }
  void SaveAs(const std::string& path) {
    Choose(path);
    DialogScript script;
    script.Then<CUserTextDialog>([](CUserTextDialog& dialog) { dialog.accept(); });
    Frame().Commands().Action(cmd::SaveAs)->trigger();
    ASSERT_TRUE(WaitUntil([&] { return script.Finished(); })) << path;
    RunPostedEvents();
  }
  void Open(const std::string& path) {
    Choose("English.ctt");
    Run(cmd::FileNew);
    Choose(path);
    Run(cmd::FileOpen);
    ASSERT_EQ(Doc().GetPathName(), path);
  }
  std::string StatusText() { return Frame().StatusPanes().Message(); }
};

TEST_F(TypedLettersTest, Latin1LettersAreTakenAsTypedAndKeptInEveryFileFormat) {
  Choose("English.ctt");
  Run(cmd::FileNew);
  ASSERT_EQ(Text(CParamIndex(character_set::kParameter)), "1");  // Latin 1

  QLineEdit* status = EditOf(kEmergencyStatus);
  ASSERT_NE(status, nullptr);
  Type(status, "Grüße");
  EXPECT_EQ(status->text(), "Grüße");
  Frame().GetFormView()->GetTabBar()->setFocus();
  EXPECT_EQ(Text(kEmergencyStatus), "Gr\xFC\xDF\x65");

  QLineEdit* predefined = TypeAndLeave(kPredefinedText, "Café");
  ASSERT_NE(predefined, nullptr);
  EXPECT_EQ(Text(kPredefinedText), "Caf\xE9");
  QLineEdit* cell = EditOf(kPredefinedText);
  Type(cell, "ж");
  EXPECT_EQ(cell->text(), "Café");
  EXPECT_EQ(StatusText(), "Character U+0436 cannot be typed with the Character Set Latin 1");
  Frame().GetFormView()->GetTabBar()->setFocus();
  EXPECT_EQ(Text(kPredefinedText), "Caf\xE9");

  // Each format is saved from the one opened before it, under a name of such letters too.
  for (const char* name : {"Grüße.csa", "Grüße.csu", "Grüße.cst"}) {
    SCOPED_TRACE(name);
    SaveAs(Installed(name));
    Open(Installed(name));
    EXPECT_TRUE(Frame().windowTitle().startsWith(QString(name) + " - "));
    EXPECT_EQ(Text(kEmergencyStatus), "Gr\xFC\xDF\x65");
    EXPECT_EQ(Text(kPredefinedText), "Caf\xE9");
    QLineEdit* shown = EditOf(kEmergencyStatus);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), "Grüße");
  }
}

// A Cyrillic customisation types with the Russian layout and keeps Windows-1251, as before.
TEST_F(TypedLettersTest, ACyrillicCustomisationTypesAndKeepsItsLettersAsBefore) {
  SetCharacterSet(character_set::kCyrillic);
  QLineEdit* status = EditOf(kEmergencyStatus);
  ASSERT_NE(status, nullptr);
  QTest::keyClicks(status, "Ghbdtn");  // the keys of "Привет"
  Type(status, "ü");
  EXPECT_EQ(status->text(), "Привет");
  EXPECT_EQ(StatusText(), "Character U+00FC cannot be typed with the Character Set Cyrillic");
  Frame().GetFormView()->GetTabBar()->setFocus();
  EXPECT_EQ(Text(kEmergencyStatus), "\xCF\xF0\xE8\xE2\xE5\xF2");

  // Windows-1251 holds the guillemets, the radio's ISO 8859-5 does not: the text is refused when
  // it is committed, naming the parameter and the letter, and the stored text stays.
  TypeAndLeave(kEmergencyStatus, "«Привет»");
  EXPECT_EQ(platform::qt::FromProgramText(StatusText()),
            "Param 3120[1]: The radio cannot show the letter « (U+00AB)");
  EXPECT_EQ(Text(kEmergencyStatus), "\xCF\xF0\xE8\xE2\xE5\xF2");
  TypeAndLeave(kEmergencyStatus, "Привет");

  SaveAs(Installed("Cyrillic.csu"));
  Open(Installed("Cyrillic.csu"));
  EXPECT_EQ(Text(kEmergencyStatus), "\xCF\xF0\xE8\xE2\xE5\xF2");
  EXPECT_EQ(EditOf(kEmergencyStatus)->text(), "Привет");
}

// While a Cyrillic edit has the Russian layout, the file dialog's name field takes the keys
// as typed: the layout is the program's edits' own.
TEST_F(TypedLettersTest, KeysTypedIntoTheFileDialogReachItAsTyped) {
  SetCharacterSet(character_set::kCyrillic);
  ASSERT_NE(EditOf(kEmergencyStatus), nullptr);
  ASSERT_EQ(platform::qt::ActiveKeyboardLayout(), platform::qt::KeyboardLayout::Russian);

  QFileDialog dialog(&Frame(), "Save As");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(name, nullptr);
  name->setFocus();
  QTest::keyClicks(name, "Fleet ");
  Type(name, "Grüße");
  EXPECT_EQ(name->text(), "Fleet Grüße");
}

}  // namespace
