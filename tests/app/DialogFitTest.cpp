// The program's dialogs read at any font: with the program's font at 9 and at 12 points, every
// dialog of the shell, the editing pages and the message boxes fits its text and its title, and
// the progress strip of a radio operation stays inside the main window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "InstalledProgram.h"
#include "LayoutFit.h"
#include "app/AboutDialog.h"
#include "app/CustomisationDownloadDialog.h"
#include "app/DebugTerminal.h"
#include "app/EnvironmentDialog.h"
#include "app/FindFileDialog.h"
#include "app/FrameRadioDialogs.h"
#include "app/FrameSession.h"
#include "app/LoadProgressDlg.h"
#include "app/LogOnDialog.h"
#include "app/NewFileDialog.h"
#include "app/ProgressDialog.h"
#include "app/PromptDialogs.h"
#include "app/QMVFormView.h"
#include "app/RadioInfoDialog.h"
#include "app/SoftwareDownloadDialogs.h"
#include "app/SsckDownloadDlg.h"
#include "app/TechnicalSupportDialog.h"
#include "app/UserDialogs.h"
#include "app/core/PasswordFile.h"
#include "editing/CustomisationStoreAccess.h"
#include "editing/GotoParameterDlg.h"
#include "pages/talkgroup/FolderPropertiesDlg.h"
#include "radio/session/SecuritySelections.h"
#include "radio/session/SoftwareDownloadHost.h"

namespace {

// Answers without opening a box, since a modal one would wait for a user and stall the run.
// Questions get the answer of a cancel.
class SilentMessages : public UserMessages {
 public:
  void Info(const std::string&) override {}
  void Warning(const std::string&) override {}
  void Critical(const std::string&) override {}
  bool AskOkCancel(const std::string&) override { return false; }
};

// Holds a way to build the dialog, not the dialog itself, so that each is created only when its
// turn comes and under the font then set.
struct DialogCase {
  const char* name;
  std::function<std::unique_ptr<QWidget>()> make;
};

// The parameter is the font size in points.
class DialogFitTest : public InstalledProgram, public ::testing::WithParamInterface<int> {
 protected:
  // The base class comes first because the store is built on its document. The font is set before
  // a test creates any dialog, so that layouts are computed with it.
  void SetUp() override {
    InstalledProgram::SetUp();
    m_store = std::make_unique<CCustomisationStoreAccess>(Doc());
    QApplication::setFont(layout_fit::ProgramFont(GetParam()));
  }
  void TearDown() override {
    // The application's font is shared by the whole process and would otherwise carry over into
    // later tests.
    QApplication::setFont(QFont());
    InstalledProgram::TearDown();
  }

  // Expects a dialog that is already shown. Layout and resize work arrives as posted events that
  // can post more, so several rounds run before anything is measured. An empty list of faults
  // means that everything fits.
  static void ExpectFits(QWidget& dialog) {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    SCOPED_TRACE(dialog.metaObject()->className());
    const std::vector<std::string> faults = layout_fit::DialogFaults(dialog);
    EXPECT_TRUE(faults.empty()) << layout_fit::Lines(faults);
  }

  // Pairs each name with a function that builds the dialog from sample values. The functions use
  // the fixture and the main frame, so they must be called while both exist.
  std::vector<DialogCase> Dialogs() {
    QWidget* parent = &Frame();
    // Captured by reference in the functions below, which stays valid after this method returns
    // because the object belongs to the frame's session. The users are copied instead, as they are
    // local.
    CFrameRadioDialogs& radio = Frame().RadioSession().RadioDialogs();
    const std::vector<std::string> users = {"alice", "root", "service engineer"};
    return {
        {"About", [=, this] { return std::make_unique<CAboutDialog>(3, parent); }},
        {"Technical Support",
         [=, this] { return std::make_unique<CTechnicalSupportDialog>(parent); }},
        {"Customisation Download",
         [=, this] {
           // The selections set here are all switched on together, so that their texts must fit at
           // the same time.
           SecuritySelections every;
           every.pinEntered = every.longPinEntered = true;
           every.updateSecuritySetting = every.updateMasterPin = every.updateResetPin =
               every.updateSckMaterial = true;
           std::vector<int> everyOther;  // the longest SCK line
           // Takes entries 0, 2, 4 up to 30, sixteen in all. No two are neighbours, so none could
           // be joined into a shorter range.
           for (int entry = 0; entry < 32; entry += 2) everyOther.push_back(entry);
           return std::make_unique<CCustomisationDownloadDialog>(every, everyOther, parent);
         }},
        {"Environment",
         [=, this, &radio] {
           return std::make_unique<CEnvironmentDialog>(*TestApp().GetProgrammerSettings(), radio,
                                                       parent);
         }},
        {"New File",
         [=, this] {
           // The vector's type is spelled out because make_unique cannot deduce it from a braced
           // list.
           return std::make_unique<CNewFileDialog>(
               std::vector<std::string>{"English.ctt", "Dispatcher Fleet.ctt"}, "English.ctt",
               parent);
         }},
        {"Debug Terminal",
         [=, this, &radio] {
           return std::make_unique<CDebugTerminal>(radio, Installed("messages.dat"), parent);
         }},
        {"Radio Information",
         [=, this, &radio] { return std::make_unique<CRadioInfoDialog>(radio, parent); }},
        {"SSCK Download",
         [=, this] {
           return std::make_unique<CSsckDownloadDlg>("123456789012345", "1 2 3", parent);
         }},
        {"Create User",
         [=, this] { return std::make_unique<CCreateUserDialog>(3, false, m_messages, parent); }},
        {"Confirm Password",
         [=, this] {
           return std::make_unique<CConfirmPasswordDialog>("root", m_messages, parent);
         }},
        {"Change Password",
         [=, this] { return std::make_unique<CChangePasswordDialog>(m_messages, parent); }},
        {"Delete User",
         [=, this] {
           return std::make_unique<CDeleteUserDialog>(users, "root", m_messages, parent);
         }},
        {"Save As User",
         [=, this] {
           // The callback is empty because the dialog is only shown and measured, never accepted.
           return std::make_unique<CSaveAsUserDialog>(
               users, m_messages, [](const std::string&) {}, parent);
         }},
        {"Log On",
         [=, this] {
           return std::make_unique<CLogOnDialog>(
               m_passwords, TestApp().GetLogon(), m_messages, [] {}, parent);
         }},
        {"Software Download", [=, this] { return std::make_unique<CSoftwareDownloadDlg>(parent); }},
        {"Upgrade Radio", [=, this] { return std::make_unique<CUpgradeRadioDlg>(parent); }},
        {"GPS Download",
         [=, this] {
           return std::make_unique<CGpsDownloadDlg>(Installed("loader.hex"),
                                                    Installed("application.bin"), parent);
         }},
        {"Software Header",
         [=, this] {
           SoftwareConfirmation values{258, 3, 4096, 'K', 'F', "Radio software R2.58"};
           return std::make_unique<CSoftwareHeaderDlg>(values, parent);
         }},
        {"Number Entry", [=, this] { return std::make_unique<CNumberEntryDialog>(parent); }},
        {"Test Option", [=, this] { return std::make_unique<CTestOptionDialog>(parent); }},
        {"User Text",
         [=, this] {
           return std::make_unique<CUserTextDialog>("Fleet of the north depot",
                                                    platform::CodePage::Windows1251, parent);
         }},
        {"Yes To All",
         [=, this] {
           // A whole sentence with a parameter number in it, so that the label has a long text to
           // make room for.
           return std::make_unique<CYesToAllDialog>(
               "Parameter [3300.34.7] is not defined in the rule file. Skip it?", parent);
         }},
        {"Load Progress",
         [=, this] { return std::make_unique<CLoadProgressDlg>(parent, "Loading SSCK material"); }},
        {"Find File", [=, this] { return std::make_unique<CFindFileDialog>(parent, Folder()); }},
        {"Goto Parameter",
         [=, this] { return std::make_unique<CGotoParameterDlg>(*m_store, parent); }},
        {"Folder Properties",
         [=, this] { return std::make_unique<CFolderPropertiesDlg>(*m_store, 1, parent); }},
    };
  }

  SilentMessages m_messages;
  // Built with the fixture, before SetUp runs, so Folder() must already be usable once the base
  // class is constructed.
  CPasswordFile m_passwords{Folder(), CPasswordFile::kDefaultScrambleKey, 16};
  // A pointer because the document it needs is there only after the base class's SetUp.
  std::unique_ptr<CCustomisationStoreAccess> m_store;
};

TEST_P(DialogFitTest, EveryDialogFitsItsTextAndTitle) {
  for (const DialogCase& dialog : Dialogs()) {
    // Adds the name from the table to a failure, beside the class name that ExpectFits reports.
    SCOPED_TRACE(dialog.name);
    // Destroyed at the end of each turn, so one dialog is gone before the next is built, although
    // all have the frame as parent.
    std::unique_ptr<QWidget> shown = dialog.make();
    // Uses show() and not exec(), which would wait for a user to close the dialog.
    shown->show();
    ExpectFits(*shown);
  }
}

// A message box as the program shows it, with the longest title and a long text.
TEST_P(DialogFitTest, MessageBoxesFitTheirTextAndTitle) {
  for (CMessage::Kind kind :
       {CMessage::Kind::Info, CMessage::Kind::Warning, CMessage::Kind::Critical}) {
    // Becomes true only if the timer found the box. Without it, a box that never appeared would
    // pass the test unmeasured.
    bool checked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // The timer may fire before the box is up, or while another widget is modal; it then tries
      // again 5 ms later.
      if (!box) return;
      ExpectFits(*box);
      checked = true;
      // Ends the box's own event loop, which lets ShowBox return.
      box->reject();
    });
    // Must start before ShowBox, which returns only once the box is closed; the measuring happens
    // inside that call.
    poll.start(5);
    // With a text this short, the title and the two buttons decide how wide the box must be, not
    // the text.
    CMessage::ShowBox(kind, "Ok", mb::YESNO);
    EXPECT_TRUE(checked);
  }
}

// The strip of a radio operation's progress, with the texts the program shows in it and one
// longer than any window, in the smallest main window: it ends at the right edge of the form's
// border, not beyond it on the window's margin or border.
TEST_P(DialogFitTest, TheProgressStripStaysInsideTheMainWindow) {
  Frame().resize(1024, 700);
  // Even at 4 pixels a letter this would take 1200 pixels, more than the window's 1024, so the
  // strip cannot simply grow with its text.
  const std::string endless(300, 'W');
  for (const std::string& text : {std::string("Customisation Upload"),
                                  std::string("Reading alignment from config file"), endless}) {
    // Cut to 40 letters so that a failure with the endless text stays readable.
    SCOPED_TRACE(text.substr(0, 40));
    // The strip belongs to the session's progress object: the test does not delete it and must not
    // use it after Close.
    CProgressDialog* strip = Frame().RadioSession().Progress().Open(text, true);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    const QWidget& form = Frame().GetFormView()->FormBorder();
    // The form's position is relative to its parent, while the strip's frame is compared in screen
    // coordinates, so the form is mapped to the screen first.
    const QRect formOnScreen(form.mapToGlobal(QPoint(0, 0)), form.size());
    // QRect counts right() as the last column inside, for both rectangles alike, so equal values
    // mean the same pixel column. On the left the strip may start further in, as a short text
    // needs less width.
    EXPECT_EQ(strip->frameGeometry().right(), formOnScreen.right());
    EXPECT_GE(strip->frameGeometry().left(), formOnScreen.left());
    const std::vector<std::string> faults = layout_fit::Faults(strip);
    EXPECT_TRUE(faults.empty()) << layout_fit::Lines(faults);
    // Closed before the next text, so that each Open is measured as a strip of its own.
    Frame().RadioSession().Progress().Close();
  }
}

// Runs each of the three tests at both sizes, six runs in all.
INSTANTIATE_TEST_SUITE_P(Fonts, DialogFitTest, ::testing::Values(9, 12));

}  // namespace
