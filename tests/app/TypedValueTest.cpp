// A value typed into a page and not yet left is the customisation's value for the next command.
// A tool-bar button or a shortcut leaves the keyboard focus in the edit (opening a menu takes
// it, which commits the edit), so the command takes the typed value first, as leaving the edit
// would.

#include <QAction>
#include <algorithm>
#include <functional>

#include "DialogScript.h"
#include "TypedValueProgram.h"
#include "app/FrameCommands.h"
#include "app/PromptDialogs.h"
#include "app/core/CommandIds.h"
#include "editing/PageHost.h"

namespace {

const CParamIndex kMacCounter(2210);          // a spin cell of the System tab's MAC grid
const CParamIndex kEmergencyStatus(3120, 1);  // an edit of the Menu tab

class TypedValueTest : public TypedValueProgram {
 protected:
  void SetUp() override {
    InstalledProgram::SetUp();
    if (HasFatalFailure()) return;
    NewFromBlankTemplate();
    ActivateFrame();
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

// On an unmodified customisation, the first key typed into a grid cell or an edit enables Save
// and marks the title, before the cell is left; Save then writes the value and both go back.
TEST_F(TypedValueTest, TypingEnablesSaveAndMarksTheTitleBeforeTheCellIsLeft) {
  const std::string path = Installed("Typed.cst");
  SaveWith(cmd::SaveAs, path);
  QAction* save = Frame().Commands().Action(cmd::Save);
  const auto marked = [this] { return Frame().windowTitle().startsWith("Typed.cst*"); };
  const std::pair<CParamIndex, const char*> typed[] = {{kMacCounter, "4"},
                                                       {kEmergencyStatus, "HELP ME"}};
  for (const auto& [index, text] : typed) {
    SCOPED_TRACE(index.GetIndex());
    ASSERT_FALSE(Doc().IsModified());
    ASSERT_FALSE(save->isEnabled());
    ASSERT_FALSE(marked()) << Frame().windowTitle().toStdString();
    QLineEdit* edit = TypeWithoutLeaving(index, text);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_FALSE(Doc().IsModified());  // not yet taken
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(marked()) << Frame().windowTitle().toStdString();

    DialogScript script;
    script.Then<CUserTextDialog>([](CUserTextDialog& dialog) { dialog.accept(); });
    ClickToolBarButton(cmd::Save);
    ASSERT_TRUE(WaitUntil([&] { return script.Finished(); }));
    RunPostedEvents();
    EXPECT_EQ(Text(index), text);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(marked()) << Frame().windowTitle().toStdString();
  }
}

// Closing the window while a customisation download runs asks, as at any other time, after
// taking the value typed and not yet left. Cancel keeps the window and the download, which runs
// to its end; after Yes (the download goes on while the file is saved: the radio does not answer
// its preparation) or No, the download stops there and the user is told.
class ClosingDuringADownloadTest : public TypedValueProgram,
                                   public testing::WithParamInterface<int> {
 protected:
  // The customisation that start-up opens is the blank one: no File > New first.
  void SetUp() override {
    TypedValueProgram::SetUp();
    if (HasFatalFailure()) return;
    ConnectRadio();
    if (HasFatalFailure()) return;
    CMessage::SetPresenter([this](CMessage::Kind kind, const std::string& text, unsigned flags) {
      shown.push_back({kind, text, flags});
      if (text.rfind("Save changes to ", 0) == 0) return GetParam();
      return static_cast<int>(
          text.find("Download customisation anyway") != std::string::npos ? IDYES : IDOK);
    });
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const ShownMessage& message : shown) texts.push_back(message.text);
    return texts;
  }
};

TEST_P(ClosingDuringADownloadTest, AsksToSaveAndTellsWhatItStops) {
  const int answer = GetParam();
  const std::string saved = Installed("Closing.cst");
  if (answer == IDYES) {
    radio.SetReply(radio::MSG_PREPARE_DOWNLOAD, sim::SimReply::Silence());
    Choose(saved);
  }
  ASSERT_NE(TypeWithoutLeaving(kMacCounter, "3"), nullptr);  // the command takes it first
  Frame().Commands().Action(cmd::DownloadCustomisation)->trigger();
  ASSERT_TRUE(Doc().IsModified());
  // The window's own work stands still between this check and the close.
  ASSERT_TRUE(WaitUntil([&] {
    return answer == IDYES ? Engine().CurrentStep() == session::STEP_DOWNLOAD_PREPARE &&
                                 Requests(radio::MSG_PREPARE_DOWNLOAD) == 1
                           : Frame().IsBusy();
  }));
  ASSERT_NE(TypeWithoutLeaving(kEmergencyStatus, "HELP"), nullptr);
  ASSERT_TRUE(Frame().IsBusy());
  const std::string question = "Save changes to " + Doc().GetTitle() + "?";
  shown.clear();

  DialogScript describe;
  if (answer == IDYES)
    describe.Then<CUserTextDialog>([](CUserTextDialog& dialog) { dialog.accept(); });
  std::vector<std::string> statusTexts;
  const QObject listening;
  QObject::connect(&Frame().StatusPanes(), &CFrameStatusPanes::MessageShown, &listening,
                   [&](const std::string& text) { statusTexts.push_back(text); });
  const bool closed = Frame().close();
  EXPECT_TRUE(describe.Finished());
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0].text, question);
  EXPECT_EQ(Text(kEmergencyStatus), "HELP");
  EXPECT_EQ(Text(kMacCounter), "3");

  if (answer == IDCANCEL) {
    EXPECT_FALSE(closed);
    EXPECT_TRUE(Frame().IsBusy());
    ASSERT_TRUE(WaitUntil([&] { return Requests(radio::MSG_REBOOT) == 1 && Idle(); }));
    EXPECT_NE(std::find(statusTexts.begin(), statusTexts.end(), "Customisation Download Complete"),
              statusTexts.end());
    EXPECT_EQ(Texts(), std::vector<std::string>{question});
    EXPECT_TRUE(Frame().isVisible());
    return;
  }
  EXPECT_TRUE(closed);
  EXPECT_FALSE(Frame().isVisible());
  ASSERT_EQ(Texts().size(), 2u) << testing::PrintToString(Texts());
  EXPECT_EQ(Texts()[0], question);
  // The message says what the close stopped: where the download stood, what the radio holds.
  const std::string stopped = Texts()[1];
  EXPECT_EQ(stopped.rfind("Closing the program stopped the radio operation while ", 0), 0u)
      << stopped;
  EXPECT_EQ(stopped.find("nothing was written to the radio") != std::string::npos,
            Requests(radio::MSG_DOWNLOAD_CUSTOMISATION) == 0)
      << stopped;
  if (answer == IDYES) {
    EXPECT_EQ(stopped,
              "Closing the program stopped the radio operation while the radio was being "
              "prepared for the customisation.\nCust Download Unsuccessful: nothing was written "
              "to the radio. Download the customisation again.");
  }
  EXPECT_EQ(shown.back().kind, CMessage::Kind::Warning);
  if (answer == IDYES) {
    EXPECT_EQ(Doc().GetPathName(), saved);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Requests(radio::MSG_DOWNLOAD_CUSTOMISATION), 0);
  }
  // What was under way when the window closed sends nothing more and tells nothing more.
  RunPostedEvents();
  EXPECT_EQ(shown.size(), 2u);
  EXPECT_EQ(Requests(radio::MSG_REBOOT), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, ClosingDuringADownloadTest,
                         testing::Values(IDCANCEL, IDNO, IDYES),
                         [](const testing::TestParamInfo<int>& info) {
                           return info.param == IDCANCEL ? "Cancel"
                                  : info.param == IDNO   ? "No"
                                                         : "Yes";
                         });

}  // namespace
