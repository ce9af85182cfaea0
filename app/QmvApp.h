#pragma once
// The application: starts the program, owns its settings, the logged-on user and the parsed
// command line, and is its last line of error handling: a text thrown out of start-up or out
// of any event handler is shown with "\nThe Programmer will shut down." and the program ends.

#include <QApplication>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AutomaticDownloadReport.h"
#include "app/MessageUserPrompt.h"
#include "app/core/CommandLineParser.h"
#include "app/core/LogonInfo.h"

class CAppModelHost;
class CMainFrame;
class CProgrammerSettings;
class CQmvDoc;
class CViewPrintCommands;
class CustomisationFileAccess;
class ShellSettings;
namespace platform::qt {
class HelpService;
}

class CQmvApp : public QApplication {
  Q_OBJECT
 public:
  // Takes the place of the fatal box and the program's end (tests); gets the whole text.
  using FatalReporter = std::function<void(const std::string& text)>;
  // Puts what stands above the shell (the editing layer, the alignment tool) over the frame and
  // the document, once start-up has made them.
  using Extension = std::function<void()>;

  CQmvApp(int& argc, char** argv);
  ~CQmvApp() override;

  // Start-up, `extend` included: a failure in any of it is shown by the last-resort handler and
  // the program ends. False ends the program without a message.
  bool InitInstance(const Extension& extend = {});
  // The event loop (none after a start-up that failed), then the program's exit status: 0, but
  // for a run asked for /D kAutomaticDownloadFailed unless its download succeeded (it failed,
  // never started, the command line was refused, or the program ended before it).
  int Run();
  static constexpr int kAutomaticDownloadFailed = 1;
  // The outcome of the run asked for /D; not begun when the command line asked for none.
  CAutomaticDownloadReport& AutomaticDownloadReport() { return m_report; }
  int ExitInstance();
  // The part of start-up that builds the main window and the document on the installation's
  // rules, with the settings in use (no command line, INI file, comms or window shown).
  CMainFrame& CreateFrameAndDocument();

  bool notify(QObject* receiver, QEvent* event) override;

  // The last-resort handler: shows `text` with the shut-down line and ends the program.
  void ReportFatalError(const std::string& text);
  void SetFatalReporter(FatalReporter reporter) { m_fatalReporter = std::move(reporter); }
  bool HasFailed() const { return m_bQuit; }

  int GetAccessLevel() const { return m_logon.accessLevel; }
  CLogonInfo& GetLogon() { return m_logon; }
  const CCommandLineParser& GetCommandLine() const { return m_commandLine; }
  const ShellSettings& GetSettings() const { return *m_settings; }
  ShellSettings& Settings() { return *m_settings; }
  // The settings object in use; start-up replaces the defaults with the INI file's settings.
  void SetSettings(std::unique_ptr<ShellSettings> settings);
  void SetSettings(std::unique_ptr<CProgrammerSettings> settings);
  // The INI file's settings, which the Environment dialog edits; null while the built-in
  // defaults are in use (before start-up has read the INI file).
  CProgrammerSettings* GetProgrammerSettings() const { return m_programmerSettings; }
  const std::string& GetIniFileName() const { return m_strIniFile; }
  // Another INI file than the one beside the program (a staged installation in tests).
  void SetIniFileName(const std::string& path) { m_strIniFile = path; }
  // Arguments that start-up parses in place of the process's own (a command line in tests);
  // nothing returns to the process's.
  void SetArguments(std::optional<std::vector<std::string>> arguments) {
    m_arguments = std::move(arguments);
  }
  // The open customisation; null until start-up has made it.
  CQmvDoc* GetDocument() const { return m_pDocument.get(); }
  const std::string& GetRuleFilePath() const { return m_strRuleFilePath; }
  // Another rule file than the installation's (a staged installation in tests).
  void SetRuleFilePath(const std::string& path) { m_strRuleFilePath = path; }
  // How documents read and write their files.
  CustomisationFileAccess& GetFileAccess() const { return *m_fileAccess; }
  platform::qt::HelpService& GetHelp() const { return *m_help; }
  CMainFrame* GetMainFrame() const { return m_pMainFrame.get(); }
  // The printer and the print commands; null until start-up has made the main frame.
  CViewPrintCommands* GetPrinting() const { return m_printing.get(); }

  // The installation level of the password file for the About box (0 when unknown).
  void SetInstallationLevelSource(std::function<int()> source);

  bool m_bDownloadFromFile = false;

 private:
  // The warning the command line was refused with; "" when it was not.
  std::string ParseCommandLine();
  void LoadSettings();
  void CreateDocument();
  void RegisterAppCommands();
  void OnAbout();
  void OnTechnicalSupport();

  CCommandLineParser m_commandLine;
  std::optional<std::vector<std::string>> m_arguments;
  CLogonInfo m_logon;
  bool m_bQuit = false;
  CAutomaticDownloadReport m_report;
  CMessageUserPrompt m_prompt;  // asks before the settings create a missing INI file
  std::unique_ptr<ShellSettings> m_settings;
  CProgrammerSettings* m_programmerSettings = nullptr;  // m_settings when they are the INI's
  std::string m_strIniFile;
  std::string m_strRuleFilePath;
  std::unique_ptr<platform::qt::HelpService> m_help;
  std::function<int()> m_installationLevel;
  FatalReporter m_fatalReporter;
  std::unique_ptr<CMainFrame> m_pMainFrame;
  std::unique_ptr<CViewPrintCommands> m_printing;
  std::unique_ptr<CustomisationFileAccess> m_fileAccess;
  std::unique_ptr<CQmvDoc> m_pDocument;
  std::unique_ptr<CAppModelHost> m_modelHost;
};

// The one application object.
CQmvApp* QmvApp();
