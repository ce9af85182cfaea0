#include "alignment/qt/AlignmentTool.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <utility>

#include "alignment/AlignParamStore.h"
#include "alignment/qt/AdcOutputs.h"
#include "alignment/qt/AlignPlainPage.h"
#include "alignment/qt/FreqP1Dialog.h"
#include "alignment/qt/FreqParameterDialog.h"
#include "alignment/qt/MiscParameterDialog.h"
#include "alignment/qt/PrepForAlignDialog.h"
#include "alignment/qt/PrepForRxAlign.h"
#include "alignment/qt/RxParameterDialog.h"
#include "alignment/qt/RxPhasePage.h"
#include "alignment/qt/TxBiasPage.h"
#include "alignment/qt/TxP1Dialog.h"
#include "alignment/qt/TxP2Dialog.h"
#include "alignment/qt/TxParameterDialog.h"
#include "alignment/qt/TxPowerLevelDialog.h"
#include "app/AlignmentValues.h"
#include "app/FrameAlignment.h"
#include "app/FrameCommands.h"
#include "app/FrameLink.h"
#include "app/FrameProgress.h"
#include "app/FrameWindow.h"
#include "app/Message.h"
#include "app/OperationQuestionBoxes.h"
#include "app/ProgressDialog.h"
#include "app/core/CommandIds.h"
#include "app/core/CommandLineParser.h"
#include "app/core/ProgrammerSettings.h"
#include "model/RulesError.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/AlignComms.h"

namespace {

constexpr char kRuleFile[] = "AlgnRule.dat";
constexpr char kConnectFirst[] = "Please connect a radio before entering Alignment";
constexpr char kSaveNotChecked[] =
    "The alignment data was not saved in the radio: the radio connected could not be read to make "
    "sure that it is the radio of this session.";

// The commands a session enables; Open Session is enabled outside a session only.
constexpr int kSessionCommands[] = {cmd::CloseAlignSession,
                                    cmd::TxAlignmentParameters,
                                    cmd::FrequencyAlignmentParameters,
                                    cmd::RxAlignmentParameters,
                                    cmd::MiscAlignmentParameters,
                                    cmd::AdcOutputs,
                                    cmd::AlignTx,
                                    cmd::AlignFrequencyGeneration,
                                    cmd::AlignRx};

}  // namespace

CAlignmentTool::CAlignmentTool(FrameAlignment& frame, CProgrammerSettings& settings,
                               const CCommandLineParser& commandLine)
    : m_frame(frame), m_settings(settings), m_commandLine(commandLine) {
  RegisterPage(AlignPage::PrepForAlign, [](CAlignmentTool& tool) -> std::unique_ptr<QDialog> {
    return std::make_unique<CPrepForAlignDialog>(tool);
  });
  RegisterPage(AlignPage::PrepForRxAlign, [](CAlignmentTool& tool) -> std::unique_ptr<QDialog> {
    return std::make_unique<CPrepForRxAlign>(tool);
  });
  RegisterPage(AlignPage::TxBias2, [](CAlignmentTool& tool) -> std::unique_ptr<QDialog> {
    return std::make_unique<CTxBiasPage>(tool, CTxBiasPage::Setting::Bias2);
  });
  RegisterPage(AlignPage::TxBias1, [](CAlignmentTool& tool) -> std::unique_ptr<QDialog> {
    return std::make_unique<CTxBiasPage>(tool, CTxBiasPage::Setting::Bias1);
  });
  RegisterPage(AlignPage::TxPhase1, [](CAlignmentTool& tool) -> std::unique_ptr<QDialog> {
    return std::make_unique<CTxP1Dialog>(tool);
  });
  RegisterPage(AlignPage::TxPowerLevel, [](CAlignmentTool& tool) -> std::unique_ptr<QDialog> {
    return std::make_unique<CTxPowerLevelDialog>(tool);
  });
  RegisterPage(AlignPage::TxPhase2, [](CAlignmentTool& tool) -> std::unique_ptr<QDialog> {
    return std::make_unique<CTxP2Dialog>(tool);
  });
  RegisterPage(AlignPage::FreqPhase1, [](CAlignmentTool& tool) -> std::unique_ptr<QDialog> {
    return std::make_unique<CFreqP1Dialog>(tool);
  });
  RegisterRxPages();
  InstallCommands();
  // The frame may outlive the tool.
  m_frame.SetRadioObserver([this, alive = std::weak_ptr<CAlignmentTool*>(m_alive)] {
    if (!alive.expired()) OnRadioEvent();
  });
}

template <class Page>
static CAlignmentTool::PageFactory Factory() {
  return
      [](CAlignmentTool& tool) -> std::unique_ptr<QDialog> { return std::make_unique<Page>(tool); };
}

void CAlignmentTool::RegisterRxPages() {
  RegisterPage(AlignPage::RxFrontEndLow, Factory<CRxP2Dialog>());
  RegisterPage(AlignPage::RxFrontEndMid, Factory<CRxP3Dialog>());
  RegisterPage(AlignPage::RxFrontEndHigh, Factory<CRxP4Dialog>());
  RegisterPage(AlignPage::RxGain1, Factory<CRxP6Dialog>());
  RegisterPage(AlignPage::RxGain2, Factory<CRxP7Dialog>());
  RegisterPage(AlignPage::RxAttenuator, Factory<CRxP8Dialog>());
  RegisterPage(AlignPage::RxRssi, Factory<CRxP9Dialog>());
  RegisterPage(AlignPage::RxAgc, Factory<CRxP10Dialog>());
  RegisterPage(AlignPage::RxLoudspeaker, Factory<CRxP11Dialog>());
}

CAlignmentTool::~CAlignmentTool() = default;

void CAlignmentTool::InstallCommands() {
  CFrameCommands& commands = m_frame.Window().Commands();
  commands.SetHandler(cmd::Align, [this] { OnAlign(); });
  commands.SetHandler(cmd::OpenAlignSession, [this] { RunAlignment(alignPrepare); });
  commands.SetHandler(cmd::CloseAlignSession, [this] { RunAlignment(alignCloseSession); });
  commands.SetHandler(cmd::CloseAlignmentTool, [this] { OnCloseAlignmentTool(); });
  commands.SetHandler(cmd::AlignTx, [this] { RunAlignment(alignTxStart); });
  commands.SetHandler(cmd::AlignFrequencyGeneration, [this] { RunAlignment(alignFreqStart); });
  commands.SetHandler(cmd::AlignRx, [this] { RunAlignment(alignRxPrepare); });
  commands.SetHandler(cmd::AdcOutputs, [this] { OnAdcOutputs(); });
  commands.SetHandler(cmd::TxAlignmentParameters,
                      [this] { RunParameterDialog<CTxParameterDialog>(); });
  commands.SetHandler(cmd::FrequencyAlignmentParameters,
                      [this] { RunParameterDialog<CFreqParameterDialog>(); });
  commands.SetHandler(cmd::RxAlignmentParameters,
                      [this] { RunParameterDialog<CRxParameterDialog>(); });
  commands.SetHandler(cmd::MiscAlignmentParameters,
                      [this] { RunParameterDialog<CMiscParameterDialog>(); });
}

QWidget& CAlignmentTool::Window() const { return m_frame.Window().Window(); }

void CAlignmentTool::RegisterPage(AlignPage page, PageFactory factory) {
  m_pages[page] = std::move(factory);
}

void CAlignmentTool::OnAlign() {
  if (m_frame.Link().GetLinkState() != radio::LINK_IDLE) {
    ShowWarning(kConnectFirst);
    return;
  }
  m_frame.Window().SwitchMenu(menuset::Alignment);
  RunAlignment(alignPrepare);
}

// Under /A closing the tool ends the program, once the save the user asked for has ended; a
// close the user declined keeps both.
void CAlignmentTool::OnCloseAlignmentTool() {
  RunAlignment(alignCloseTool);
  if (!IsAlignStart() || !m_sequencer.LastCloseWentAhead()) return;
  if (m_bSaving)
    m_bExitAfterSave = true;
  else
    PostExit();
}

void CAlignmentTool::RunAlignment(int step) {
  {
    const session::CBoxPresenter::Scope scope(SessionOwner());
    m_sequencer.RunAlignment(step);
  }
  ReleaseClosedStores();
}

// The session's radio outlives its store for the save that a close starts; a page run after the
// close (the next preparation) belongs to no session.
session::BoxOwner CAlignmentTool::SessionOwner() const {
  return m_store && m_sessionRadio.Identity() ? m_sessionRadio.Owner() : session::BoxOwner();
}

int CAlignmentTool::AskInSession(const std::string& text, unsigned buttons) {
  return session::CBoxPresenter::Instance()
      .Show(session::BoxKind::Question, SessionOwner(),
            [&] { return CMessage::Warning(text, buttons); })
      .value_or(IDCANCEL);
}

// The runs that the page's buttons start scope their own boxes (CAlignRun).
int CAlignmentTool::ExecSessionDialog(QDialog& dialog) {
  return operation_box::Exec(dialog, session::BoxKind::Page, SessionOwner()).value_or(0);
}

// A dialog that cannot start says why.
template <class Dialog>
void CAlignmentTool::RunParameterDialog() {
  {
    const session::CBoxPresenter::Scope scope(SessionOwner());
    try {
      Dialog dialog(*this);
      ExecSessionDialog(dialog);
    } catch (const std::string& text) {
      ShowCritical(text);
    }
  }
  ReleaseClosedStores();
}

void CAlignmentTool::OnAdcOutputs() {
  {
    const session::CBoxPresenter::Scope scope(SessionOwner());
    CAdcOutputs dialog(*this);
    ExecSessionDialog(dialog);
  }
  ReleaseClosedStores();
}

std::string CAlignmentTool::AlignRuleFile() const {
  return m_settings.GetInstallationDir() + kRuleFile;
}

void CAlignmentTool::OpenAlignParamStore() {
  if (m_store)
    throw std::string(
        "CMainFrame::OpenAlignParamStore : Alignment Parameter storage already exists.");
  try {
    m_store = std::make_unique<CAlignParamStore>(0, 0, AlignRuleFile(), *this);
  } catch (const CRulesError& error) {
    // The rule reader's reason names the parameter, the line and the file to mend.
    throw std::string(
        "CMainFrame::OpenAlignParamStore : Could not create Alignment Parameter storage.\n") +
        error.GetMessage();
  }
  m_store->SetAllToDefault();
  // A reading of another radio must not enter this one's AGC calculation.
  m_frame.Values().ClearAttenuatorReading();
}

void CAlignmentTool::CloseAlignParamStore() {
  if (m_store) m_closedStores.push_back(std::move(m_store));
  ReleaseClosedStores();
}

void CAlignmentTool::ReleaseClosedStores() {
  if (session::CBoxPresenter::Instance().OpenBoxes() == 0) m_closedStores.clear();
}

void CAlignmentTool::SetProgressText(const std::string& text) {
  if (CProgressDialog* progress = m_frame.Progress().Dialog()) progress->SetText(text);
}

void CAlignmentTool::SetProgressPercent(int percent) {
  if (CProgressDialog* progress = m_frame.Progress().Dialog()) progress->SetPercent(percent);
}

void CAlignmentTool::CloseProgress() {
  if (m_frame.Progress().Dialog()) m_frame.Progress().Close();
}

std::optional<std::string> CAlignmentTool::ChooseConfigurationFile(const std::string& proposed) {
  session::CBoxPresenter& presenter = session::CBoxPresenter::Instance();
  if (m_chooseFile)
    return presenter.Show(session::BoxKind::Chooser, [&] {
      presenter.NoteShownWithoutDialog();
      return m_chooseFile(proposed);
    });
  const std::optional<QString> path = operation_box::ChooseExistingFile(
      &Window(), QString::fromStdString(proposed), "Alignment Configuration Files (*.cfg)",
      presenter.CurrentOwner());
  if (!path) return std::nullopt;
  return path->toStdString();
}

bool CAlignmentTool::IsPortableRadio() const { return m_frame.Values().IsPortableRadio() != 0; }
std::string CAlignmentTool::GetAlignBand() const { return m_frame.Values().GetAlignBand(); }
int CAlignmentTool::GetAlignmentMessages() const { return m_settings.GetAlignmentMessages(); }
std::string CAlignmentTool::GetConfigurationFilePath() const {
  return m_settings.GetConfigurationFilePath();
}
// The tool's messages are shown whatever became of what told them; a question belongs to the
// scope it is asked in, and one closed unanswered is answered No.
void CAlignmentTool::ShowWarning(const std::string& text) {
  session::CBoxPresenter::Instance().Show(session::BoxKind::Message, session::BoxOwner(),
                                          [&] { return CMessage::Warning(text); });
}
bool CAlignmentTool::AskWarningYesNo(const std::string& text) {
  return session::CBoxPresenter::Instance().Show(session::BoxKind::Question, [&] {
    return CMessage::Warning(text, mb::YESNO);
  }) == IDYES;
}
bool CAlignmentTool::AskInfoYesNo(const std::string& text) {
  return session::CBoxPresenter::Instance().Show(
             session::BoxKind::Question, [&] { return CMessage::Info(text, mb::YESNO); }) == IDYES;
}
void CAlignmentTool::ShowCritical(const std::string& text) {
  session::CBoxPresenter::Instance().Show(session::BoxKind::Message, session::BoxOwner(),
                                          [&] { return CMessage::Critical(text); });
}

std::unique_ptr<QDialog> CAlignmentTool::MakePage(AlignPage page) {
  std::unique_ptr<QDialog> dialog;
  if (auto factory = m_pages.find(page); factory != m_pages.end())
    dialog = factory->second(*this);
  else if (!(dialog = CAlignPlainPage::Create(page, IsPortableRadio(), &Window())))
    dialog = CAlignPlainPage::NotAvailable(page, &Window());
  return dialog;
}

// A page that belongs to the session is not made once the session has ended.
int CAlignmentTool::RunPage(AlignPage page) {
  const session::BoxOwner owner = SessionOwner();
  if (owner && !owner()) return 0;
  return ExecSessionDialog(*MakePage(page));
}

void CAlignmentTool::SetAlignBandIndex(int index) { m_frame.Values().SetAlignBandIndex(index); }

void CAlignmentTool::SetSessionMenuFlags(bool sessionOpen) {
  FrameWindow& window = m_frame.Window();
  window.SetAlignmentFlag(cmd::OpenAlignSession, !sessionOpen);
  for (int id : kSessionCommands) window.SetAlignmentFlag(id, sessionOpen);
}

void CAlignmentTool::LeaveAlignmentMenu() { m_frame.Window().SwitchMenu(menuset::Normal); }

bool CAlignmentTool::IsAlignStart() const { return m_commandLine.IsAlignFlagSet(); }

void CAlignmentTool::PostExit() {
  QTimer::singleShot(0, &Window(), [this, alive = std::weak_ptr<CAlignmentTool*>(m_alive)] {
    if (!alive.expired()) ExitOnceMessagesRead();
  });
}

// A message box may be open as the save ends (what a cut-off save leaves in the radio is told in
// one, and the save's end comes while it waits): the program ends once it is closed, so that the
// user reads it first.
void CAlignmentTool::ExitOnceMessagesRead() {
  if (QWidget* box = QApplication::activeModalWidget()) {
    QObject::connect(
        box, &QObject::destroyed, &Window(),
        [this, alive = std::weak_ptr<CAlignmentTool*>(m_alive)] {
          if (!alive.expired()) ExitOnceMessagesRead();
        },
        Qt::QueuedConnection);
    return;
  }
  Window().close();
}

// The save is the session radio's: a radio that may be another is read first. A session that has
// ended on another radio has no radio to save in (the user has been told).
void CAlignmentTool::StartAlignmentSave() {
  m_bSaving = true;
  if (!m_sessionRadio.Identity()) return OnSaveEnded();
  if (!m_sessionRadio.ToConfirm()) return SaveNow();
  CheckRadio([this](bool sameRadio) {
    if (sameRadio) return SaveNow();
    // Another radio has been told of (EndSessionOnAnotherRadio); a radio that could not be read
    // is told of here.
    if (m_sessionRadio.Identity()) ShowWarning(kSaveNotChecked);
    OnSaveEnded();
  });
}

void CAlignmentTool::SaveNow() {
  m_frame.StartAlignmentSave(m_sessionRadio.Token(),
                             [this, alive = std::weak_ptr<CAlignmentTool*>(m_alive)] {
                               if (!alive.expired()) OnSaveEnded();
                             });
}

void CAlignmentTool::OnSaveEnded() {
  m_bSaving = false;
  if (std::exchange(m_bExitAfterSave, false)) ExitOnceMessagesRead();
}

// One reading of the radio is due for each change of the link since the session's radio was
// last confirmed: a radio that cannot be read then is read by the session's next run.
bool CAlignmentTool::IsRadioCheckDue() const {
  return m_store && m_sessionRadio.ToConfirm() &&
         CAlignComms::LinkChanges() != m_nLinkChangesChecked;
}

void CAlignmentTool::OnRadioEvent() {
  if (!IsRadioCheckDue() || std::exchange(m_bRadioCheckPosted, true)) return;
  // Posted: the event may come in the middle of a reply's handling.
  QTimer::singleShot(0, &Window(), [this, alive = std::weak_ptr<CAlignmentTool*>(m_alive)] {
    if (alive.expired()) return;
    m_bRadioCheckPosted = false;
    CheckRadioIfDue();
  });
}

// Until the radio rests, the next event tries again.
void CAlignmentTool::CheckRadioIfDue() {
  if (IsRadioCheckDue() && !m_radioCheck && m_frame.RadioRests()) CheckRadio({});
}

// A check already reading the radio (after a change of the link) answers `then` as well: a second
// one would take the first one's replies.
void CAlignmentTool::CheckRadio(std::function<void(bool)> then) {
  if (m_radioCheck) {
    m_afterRadioCheck = std::move(then);
    return;
  }
  m_nLinkChangesChecked = CAlignComms::LinkChanges();
  m_afterRadioCheck = std::move(then);
  m_radioCheck = std::make_unique<CAlignRadioCheckRun>(m_runHost, m_radioCheckView);
  m_radioCheck->Start();
}

// The run ends inside its own call: it goes once that has returned, and what waited for it
// hears of the end after another radio has ended the session.
void CAlignmentTool::OnRadioChecked(int code) {
  QTimer::singleShot(0, &Window(), [this, code, alive = std::weak_ptr<CAlignmentTool*>(m_alive)] {
    if (alive.expired()) return;
    m_radioCheck.reset();
    if (const auto then = std::exchange(m_afterRadioCheck, nullptr)) then(code == alignEndOk);
  });
}

void CAlignmentTool::RadioCheckView::SetStatusText(const std::string& text) {
  m_tool.m_frame.Window().SetRadioStatusText(text);
}

void CAlignmentTool::EndSessionOnAnotherRadio(const AlignRadioIdentity& connected) {
  const AlignRadioIdentity* identity = m_sessionRadio.Identity();
  if (!identity) return;
  const AlignRadioIdentity session = *identity;
  m_sessionRadio.Forget();
  const bool sessionOpen = m_store != nullptr;
  if (sessionOpen) {
    CloseAlignParamStore();
    SetSessionMenuFlags(false);
  }
  ShowWarning(AnotherRadioText(session, connected, sessionOpen));
}
