#include "app/QmvApp.h"

#include <QDir>
#include <QMessageBox>

#include "app/AboutDialog.h"
#include "app/AppModelHost.h"
#include "app/ArchiveFileAccess.h"
#include "app/AutomaticDownload.h"
#include "app/Beep.h"
#include "app/FileCommands.h"
#include "app/FrameCommands.h"
#include "app/FrameSession.h"
#include "app/MainFrame.h"
#include "app/Message.h"
#include "app/QmvDoc.h"
#include "app/SplashWindow.h"
#include "app/TechnicalSupportDialog.h"
#include "app/ViewPrintCommands.h"
#include "app/core/CommandIds.h"
#include "app/core/DefaultShellSettings.h"
#include "app/core/ProgrammerSettings.h"
#include "app/core/RequiredRules.h"
#include "app/core/StartupPaths.h"
#include "model/RulesError.h"
#include "platform/qt/DialogFit.h"
#include "platform/qt/HelpService.h"
#include "radio/session/ServiceSteps.h"

namespace {
const char* const kShutDownLine = "\nThe Programmer will shut down.";
}

CQmvApp* QmvApp() { return qobject_cast<CQmvApp*>(QCoreApplication::instance()); }

CQmvApp::CQmvApp(int& argc, char** argv)
    : QApplication(argc, argv),
      m_commandLine(QDir::currentPath().toStdString()),
      m_installationLevel([] { return 0; }) {
  setApplicationName("qmvprog");
  setApplicationDisplayName("Varnok Quillon");
  installEventFilter(new platform::qt::DialogFit(this));
  m_logon.Clear();
  m_strIniFile = IniFileNameFor(applicationFilePath().toStdString());
  SetSettings(std::make_unique<DefaultShellSettings>(DirectoryOf(m_strIniFile)));
  m_fileAccess = std::make_unique<CArchiveFileAccess>();
  m_modelHost = std::make_unique<CAppModelHost>(*this);
}

CQmvApp::~CQmvApp() {
  ExitInstance();
  if (ModelHost::Current() == m_modelHost.get()) ModelHost::Install(nullptr);
  CBeep::SetSettings(nullptr);
}

void CQmvApp::SetSettings(std::unique_ptr<CProgrammerSettings> settings) {
  CProgrammerSettings* programmerSettings = settings.get();
  SetSettings(std::unique_ptr<ShellSettings>(std::move(settings)));
  m_programmerSettings = programmerSettings;
}

void CQmvApp::SetSettings(std::unique_ptr<ShellSettings> settings) {
  m_programmerSettings = nullptr;
  m_settings = std::move(settings);
  CBeep::SetSettings(m_settings.get());
  const QString installationDir = QString::fromStdString(m_settings->GetInstallationDir());
  m_help = std::make_unique<platform::qt::HelpService>(QDir(installationDir).filePath("help"));
}

void CQmvApp::SetInstallationLevelSource(std::function<int()> source) {
  m_installationLevel = std::move(source);
}

bool CQmvApp::InitInstance(const Extension& extend) {
  m_bQuit = false;
  m_report.Reset();
  CSplashWindow::EnableSplashScreen(true);
  try {
    const std::string refusal = ParseCommandLine();
    // A script reads the automatic download's outcome from its report: a run that ends before
    // the download starts (a refused command line, settings it cannot read) must not leave the
    // previous run's report behind, so it goes before anything else can fail.
    const bool automaticDownload = m_commandLine.IsDownloadRequested();
    if (automaticDownload) m_report.Begin(m_settings->GetInstallationDir());
    LoadSettings();
    if (automaticDownload) {
      m_report.Begin(m_settings->GetInstallationDir());
      if (!m_commandLine.IsDownloadFlagSet()) m_report.End(refusal);
    }
    CreateFrameAndDocument();
    m_pMainFrame->StartCommsThread();
    m_pMainFrame->show();
    if (extend) extend();
  } catch (const std::string& text) {
    ReportFatalError(text);
  } catch (const char* text) {
    ReportFatalError(text);
  } catch (const std::exception& error) {
    // A model error in a constructor (the first page shown) or the settings' own: never an
    // abort.
    ReportFatalError(error.what());
  }
  return true;
}

CMainFrame& CQmvApp::CreateFrameAndDocument() {
  // The model reaches the window, the document and the settings through this host from now on.
  ModelHost::Install(m_modelHost.get());
  m_strRuleFilePath = RuleFilePathFor(m_settings->GetInstallationDir());
  m_pMainFrame = std::make_unique<CMainFrame>(*this);
  m_modelHost->SetFrame(m_pMainFrame.get(), &m_pMainFrame->FileCommands());
  RegisterAppCommands();
  CreateDocument();
  return *m_pMainFrame;
}

void CQmvApp::LoadSettings() {
  auto settings = std::make_unique<CProgrammerSettings>(m_prompt);
  settings->Load(m_strIniFile);
  SetSettings(std::move(settings));
}

// The document's store reads the rule file; without it, or without a rule the program needs, or
// with a default its rule refuses, the program has nothing sound to edit.
void CQmvApp::CreateDocument() {
  try {
    m_pDocument = std::make_unique<CQmvDoc>(m_strRuleFilePath, m_logon.accessLevel, *m_fileAccess);
    CheckRequiredRules(*m_pDocument);
    m_pMainFrame->AttachDocument(*m_pDocument);
    // A new document is unchanged: leave to replace it is given without a question.
    m_pDocument->OnNewDocument(*m_pMainFrame->FileCommands().MayReplaceCustomisation());
  } catch (const CRulesError& error) {
    throw "The rule file " + m_strRuleFilePath + " could not be read.\n" + error.GetMessage();
  }
}

std::string CQmvApp::ParseCommandLine() {
  std::vector<std::string> arguments;
  const QStringList all = QCoreApplication::arguments();
  for (qsizetype i = 1; i < all.size(); ++i) arguments.push_back(all[i].toStdString());
  if (m_arguments) arguments = *m_arguments;
  std::string shown;
  m_commandLine.Parse(arguments, [&shown](const std::string& warning) {
    shown = warning;
    CMessage::Warning(warning, mb::OK);
  });
  return shown;
}

void CQmvApp::RegisterAppCommands() {
  CFrameCommands& commands = m_pMainFrame->Commands();
  commands.SetHandler(cmd::About, [this] { OnAbout(); });
  commands.SetHandler(cmd::TechnicalSupport, [this] { OnTechnicalSupport(); });
  CServiceSteps& serviceSteps = m_pMainFrame->RadioSession().ServiceSteps();
  m_printing = std::make_unique<CViewPrintCommands>(*m_pMainFrame, serviceSteps, *this);
  CViewPrintCommands& printing = *m_printing;
  commands.SetHandler(cmd::PrintSetup, [&printing] { printing.OnPrintSetup(); });
  commands.SetHandler(cmd::PrintCustomisation, [&printing] { printing.OnPrintCustomisation(); });
  commands.SetHandler(cmd::PrintPreview, [&printing] { printing.OnPrintPreview(); });
  commands.SetHandler(cmd::PrintRadioUserGuide, [&printing] { printing.OnPrintRadioUserGuide(); });
  serviceSteps.SetGuidePrinter([&printing](bool print, const std::string& productType,
                                           const std::string& text960, const std::string& text970) {
    if (print)
      printing.PrintRadioUserGuide(productType, text960, text970);
    else
      printing.CancelRadioUserGuide();
  });
}

int CQmvApp::Run() {
  const int result = m_bQuit ? 0 : exec();
  ExitInstance();
  // The script that ran /D learns from the status, too, whether the radio holds its file.
  if (m_report.IsBegun()) return m_report.Succeeded() ? 0 : kAutomaticDownloadFailed;
  return m_bQuit ? 0 : result;
}

int CQmvApp::ExitInstance() {
  m_printing.reset();
  m_modelHost->SetFrame(nullptr, nullptr);
  m_pMainFrame.reset();
  m_pDocument.reset();
  // The command line was this run's: a frame made after it (another run in the same process)
  // starts as without one. An empty command line warns of nothing.
  m_commandLine.Parse({}, [](const std::string&) {});
  return 0;
}

bool CQmvApp::notify(QObject* receiver, QEvent* event) {
  try {
    CSplashWindow::PreTranslateAppEvent(event);
    return QApplication::notify(receiver, event);
  } catch (const CRulesError& error) {
    // A parameter the rules cannot answer for ends no program: the user sees why, and the
    // customisation stays open.
    if (m_pMainFrame) m_pMainFrame->SetStatusText(error.GetMessage());
  } catch (const std::string& text) {
    ReportFatalError(text);
  } catch (const char* text) {
    ReportFatalError(text);
  } catch (const std::exception& error) {
    // Nothing above caught it: it must not leave the event loop, which would abort the program.
    ReportFatalError(error.what());
  }
  return false;
}

void CQmvApp::ReportFatalError(const std::string& text) {
  // Only the first fatal error is shown; the program is already ending.
  if (m_bQuit) return;
  m_bQuit = true;
  const std::string message = text + kShutDownLine;
  m_report.End(message);
  if (m_fatalReporter) {
    m_fatalReporter(message);
    return;
  }
  QMessageBox::critical(nullptr, applicationDisplayName(), QString::fromStdString(message));
  exit(0);
}

void CQmvApp::OnAbout() {
  CAboutDialog about(m_installationLevel(), m_pMainFrame.get());
  about.exec();
}

void CQmvApp::OnTechnicalSupport() {
  CTechnicalSupportDialog support(m_pMainFrame.get());
  support.exec();
}
