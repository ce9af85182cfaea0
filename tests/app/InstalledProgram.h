#pragma once
// The program as main() puts it together, on a staged installation in a private temporary
// folder: the installation's rule files (TestRule.dat, AlgnRule.dat) and align.cfg, the built
// blank template English.ctt, an INI file and an Engineering password file that asks for no
// password, so that start-up logs on at level 3 by itself (a test may install otherwise). The
// serial port is a simulated radio that stays silent unless a test connects it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAction>
#include <QLineEdit>
#include "AppFixture.h"
#include "DialogScript.h"
#include "LogOnScript.h"
#include "app/FileCommands.h"
#include "app/FrameCommands.h"
#include "app/FrameUserHost.h"
#include "app/MainFrame.h"
#include "app/PromptDialogs.h"
#include "app/QmvDoc.h"
#include "app/core/CommandIds.h"
#include "app/core/DefaultShellSettings.h"
#include "app/core/PasswordFile.h"
#include "app/core/StartupPaths.h"
#include "editing/CustomisationStoreAccess.h"
#include "editing/DocumentEditing.h"
#include "pages/ProgramTabs.h"
#include "tests/app/EventLoopWait.h"
#include "tests/sim/SimRadio.h"

class InstalledProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    Install();
    if (HasFatalFailure()) return;
    Start([](const std::string& text) { ADD_FAILURE() << text; });
    if (HasFatalFailure()) return;
    ASSERT_NE(TestApp().GetMainFrame(), nullptr);
    // Start-up logs on once the window is shown and the port is open.
    ASSERT_TRUE(WaitUntil([] { return TestApp().GetAccessLevel() == 3; }));
    Frame().FileCommands().SetChoosers(
        {[this](const std::vector<FileFilter>&) { return NextChoice(); },
         [this](const std::vector<FileFilter>& filters) {
           offeredSaveFilters = filters;
           return NextChoice();
         },
         [this](const std::vector<std::string>&, const std::string&) { return NextChoice(); },
         [this] { return NextChoice(); }});
  }
  void TearDown() override {
    editing.reset();
    CQmvApp& app = TestApp();
    if (CMainFrame* frame = app.GetMainFrame()) frame->StopComms();
    app.ExitInstance();
    app.GetLogon().Clear();
    app.AutomaticDownloadReport().Reset();
    app.SetFatalReporter({});
    // The program's own settings again, for the tests that follow in this process.
    app.SetIniFileName(programIniFile);
    app.SetArguments(std::nullopt);
    app.SetSettings(std::make_unique<DefaultShellSettings>(DirectoryOf(programIniFile)));
    CMessage::SetPresenter({});
  }

  // Starts the program on the installation as main() does: the editing layer and what AfterInit
  // adds are put over the frame during start-up. `fatal` gets the last-resort handler's text.
  void Start(CQmvApp::FatalReporter fatal) {
    radio.SetSilent(radioSilent);
    CMessage::SetPresenter([this](CMessage::Kind kind, const std::string& text, unsigned flags) {
      shown.push_back({kind, text, flags});
      return answer;
    });
    CQmvApp& app = TestApp();
    app.GetLogon().Clear();
    app.SetFatalReporter(std::move(fatal));
    programIniFile = app.GetIniFileName();
    app.SetIniFileName(Installed("qmvprog.ini"));
    app.SetArguments(arguments);
    ASSERT_TRUE(app.InitInstance([this] {
      editing = std::make_unique<CDocumentEditing>(Frame(), Doc(), ProgramTabs());
      AfterInit();
    }));
  }

  // Makes the main window the active one, where the keys a test types go (a dialog shown before
  // took the activation).
  void ActivateFrame() {
    QApplication::setActiveWindow(&Frame());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
  }

  // Fills Folder() with the installation.
  virtual void Install() {
    namespace fs = std::filesystem;
    fs::copy_file(std::string(QV_SOURCE_DIR) + "/data/TestRule.dat", Installed("TestRule.dat"));
    fs::copy_file(QV_BLANK_TEMPLATE, Installed("English.ctt"));
    fs::copy_file(std::string(QV_SOURCE_DIR) + "/data/AlgnRule.dat", Installed("AlgnRule.dat"));
    fs::copy_file(std::string(QV_SOURCE_DIR) + "/data/align.cfg", Installed("align.cfg"));
    std::ofstream(Installed("qmvprog.ini"))
        << "[Version]\nProgrammer Version=123451234512345\n"
        << "[Communications]\nPort=1\nBaud=115200\nDevice=" << radio.DevicePath() << "\n"
        << "[Alignment]\nMessages=0\nUse Configuration File=1\nConfiguration File Path=" << Folder()
        << "align.cfg\n"
        << "[Installation]\nDirectory=" << Folder() << "\n"
        << "[General]\nAudio=0\nValidationWarningEnable=0\nCorvane=1\nBlank Template=English.ctt\n"
        << "[Radio]\nType=BK1\nBand=TS\n[Language]\nLanguage=English\n";
    CPasswordFile passwords(Folder(), CPasswordFile::kDefaultScrambleKey, 16);
    ASSERT_TRUE(passwords.Create("rootpw", 3, [](std::string_view) { return true; }));
    passwords.SetAskFlag(0);
  }
  // `name` is logged on at `level` as a log-on leaves a user, with "root" replaced already, so
  // that Log Off and the next log-on know them by `password`.
  void LogOnAs(const std::string& name, const std::string& password, int level) {
    CPasswordFile passwords(Folder(), CPasswordFile::kDefaultScrambleKey, 16);
    passwords.AddUser(passwords.NewUserRecord(name, password, level));
    passwords.SetRootFlag(0);
    TestApp().GetLogon().name = name;
    TestApp().GetLogon().accessLevel = level;
    Frame().Users().ReloadAfterLogOn();
    RunPostedEvents();
  }
  // What main() adds over the frame before start-up goes on (log-on, the command line).
  virtual void AfterInit() {}

  // The installation folder, ending in '/'.
  virtual std::string Folder() const { return dir.path().toStdString() + "/"; }
  std::string Installed(const std::string& name) const { return Folder() + name; }
  CMainFrame& Frame() { return *TestApp().GetMainFrame(); }
  CQmvDoc& Doc() { return *TestApp().GetDocument(); }
  CFileCommands& Files() { return Frame().FileCommands(); }

  // The next answer of the file and template choosers; "" (Cancel) when none is left.
  void Choose(const std::string& path) { choices.push_back(path); }
  std::string NextChoice() {
    if (choices.empty()) return {};
    std::string next = choices.front();
    choices.erase(choices.begin());
    return next;
  }

  // Runs a frame command and lets the session steps it posts run to their end.
  void Run(int command) {
    Frame().Commands().Action(command)->trigger();
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }

  // File > New from the blank template.
  void NewFromBlankTemplate() {
    Choose("English.ctt");
    Run(cmd::FileNew);
  }
  // File > Save or Save As with `path` chosen, the description typed when it is asked for.
  void SaveWith(int command, const std::string& path, const std::string& description = "") {
    if (!path.empty()) Choose(path);
    DialogScript script;
    script.Then<CUserTextDialog>([description](CUserTextDialog& dialog) {
      dialog.m_edit->setText(QString::fromStdString(description));
      dialog.accept();
    });
    Frame().Commands().Action(command)->trigger();
    ASSERT_TRUE(WaitUntil([&] { return script.Finished(); })) << path;
    RunPostedEvents();  // the step after the save
  }
  // File > Open with `path` chosen.
  void Open(const std::string& path) {
    Choose(path);
    Run(cmd::FileOpen);
  }

  // Every parameter's value text. A number's text depends on the file format it came from
  // ("0", "00" or "0000"), so numbers are kept without leading zeros, in lower case.
  std::map<std::uint32_t, std::string> Values() {
    std::map<std::uint32_t, std::string> values;
    CCustomisationStoreAccess store(Doc());
    store.ForEachParameter(
        [&](const CParamIndex& index) { values[index.GetKey()] = AsNumber(store.GetText(index)); });
    return values;
  }
  static std::string AsNumber(std::string text) {
    if (text.empty() || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
      return text;
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto first = text.find_first_not_of('0');
    return first == std::string::npos ? "0" : text.substr(first);
  }
  // The parameters whose values differ between two snapshots, as "key: before -> after".
  static std::string Differences(const std::map<std::uint32_t, std::string>& before,
                                 const std::map<std::uint32_t, std::string>& after) {
    std::string text;
    for (const auto& [key, value] : before) {
      auto it = after.find(key);
      const std::string now = it == after.end() ? "(none)" : it->second;
      if (now != value)
        text += std::to_string(key >> 16) + "." + std::to_string((key >> 8) & 0xFF) + "." +
                std::to_string(key & 0xFF) + ": " + value + " -> " + now + "\n";
    }
    if (after.size() != before.size())
      text +=
          "count " + std::to_string(before.size()) + " -> " + std::to_string(after.size()) + "\n";
    return text;
  }
  std::string Text(const CParamIndex& index) { return Doc().GetValueText(index); }
  bool Shown(const std::string& start) const {
    for (const ShownMessage& message : shown)
      if (message.text.rfind(start, 0) == 0) return true;
    return false;
  }

  QTemporaryDir dir;
  // The command line's arguments; the test program's own when not set.
  std::optional<std::vector<std::string>> arguments;
  sim::SimRadio radio;
  // False: the radio answers, as its replies are set.
  bool radioSilent = true;
  // Every message box shown, answered with `answer`.
  std::vector<ShownMessage> shown;
  int answer = IDNO;
  std::unique_ptr<CDocumentEditing> editing;
  std::string programIniFile;
  std::vector<std::string> choices;
  std::vector<FileFilter> offeredSaveFilters;
};
