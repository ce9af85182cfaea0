#include "app/FrameKeyCommands.h"

#include <QMetaObject>
#include <QWidget>

#include <utility>

#include "app/FrameLink.h"
#include "app/FrameProgress.h"
#include "app/FrameWindow.h"
#include "app/Message.h"
#include "app/OperationQuestionBoxes.h"
#include "app/QmvApp.h"
#include "app/QmvDoc.h"
#include "app/SsckDownloadDlg.h"
#include "app/core/ShellSettings.h"
#include "radio/keys/SsckStatusReport.h"
#include "radio/keys/qt/KeyDatabase.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/DownloadHost.h"
#include "radio/session/KeySteps.h"
#include "radio/session/SessionEngine.h"

namespace {

constexpr char kCannotCommunicate[] = "Programmer unable to communicate with radio.";

}  // namespace

CFrameKeyCommands::CFrameKeyCommands(const FrameSessionSides& frame, CQmvApp& app,
                                     CSessionEngine& engine, const DownloadHost& clock)
    : m_window(frame.window),
      m_link(frame.link),
      m_progress(frame.progress),
      m_security(frame.security),
      m_app(app),
      m_engine(engine),
      m_clock(clock),
      m_steps(std::make_unique<CKeySteps>(engine, *this)) {}

CFrameKeyCommands::~CFrameKeyCommands() = default;

std::string CFrameKeyCommands::InstallationDir() const {
  return m_app.GetSettings().GetInstallationDir();
}

const std::string& CFrameKeyCommands::GetRadioTei() const { return m_steps->GetRadioTei(); }
const std::string& CFrameKeyCommands::GetRadioItsi() const { return m_steps->GetRadioItsi(); }

void CFrameKeyCommands::OnQuickSsckDelivery() {
  if (CanProgram()) m_steps->StartIdentityRead();
}

void CFrameKeyCommands::PostProgramSecurity(int mask) {
  QMetaObject::invokeMethod(
      &m_window.Window(), [this, mask] { OnProgramSecurity(mask); }, Qt::QueuedConnection);
}

void CFrameKeyCommands::PostProgramSsckKey(int key) {
  QMetaObject::invokeMethod(
      &m_window.Window(), [this, key] { OnProgramSsckKey(key); }, Qt::QueuedConnection);
}

// A request that arrives while another operation runs is refused: it would take over that
// operation's steps. Without a connected radio the user is told.
bool CFrameKeyCommands::CanProgram() const {
  if (m_window.IsBusy()) return false;
  const int link = m_link.GetLinkState();
  if (link != radio::LINK_IDLE && link != radio::LINK_BUSY) {
    CMessage::Critical(kCannotCommunicate, mb::SYSTEMMODAL);
    return false;
  }
  return true;
}

long CFrameKeyCommands::OnProgramSecurity(int mask) {
  CQmvDoc* document = m_window.GetDocument();
  if (!document || !CanProgram()) return 0;
  return m_steps->StartSecurityUpdate(mask, *document) ? 1 : 0;
}

long CFrameKeyCommands::OnProgramSsckKey(int key) {
  CQmvDoc* document = m_window.GetDocument();
  if (key < 0 || key > ssck::kLastKeyNumber || !document || !CanProgram()) return 0;
  return m_steps->StartSingleKey(key, *document) ? 1 : 0;
}

long CFrameKeyCommands::OnQuickSsckProgram() {
  m_database.reset();
  CSsckDownloadDlg dialog(GetRadioTei(), GetRadioItsi(), &m_window.Window());
  std::unique_ptr<CKeyDatabase> database;
  RadioKeySelection selection;
  try {
    database = std::make_unique<CKeyDatabase>(CKeyDatabase::PathIn(InstallationDir()));
    selection = database->SelectRadioKeys(GetRadioTei(), GetRadioItsi());
  } catch (const CKeyDatabaseError& error) {
    CMessage::Critical(error.what());
    return 1;
  }
  dialog.SetSelection(selection);
  // The keys were chosen by the TEI of the radio connected when the dialog opened.
  const bool update =
      m_engine.BeforeStart([&] { return operation_box::Exec(dialog) == QDialog::Accepted; })
          .value_or(false);
  if (!update || !selection.found) return 1;
  // The database stays open while the keys are written, for their statuses.
  m_database = std::move(database);
  m_bStatusFailureShown = false;
  if (!m_steps->StartDatabaseDelivery(selection.rows)) {
    m_database.reset();
    CMessage::Warning("The keys were not written: another radio operation is running.");
  }
  return 1;
}

int CFrameKeyCommands::PinEntryState() const { return m_engine.PinEntryState(); }

int CFrameKeyCommands::LinkState() const { return m_link.GetLinkState(); }

void CFrameKeyCommands::OpenManualProgress(const std::string& text) { m_progress.Open(text, true); }

void CFrameKeyCommands::OnRadioIdentityRead() { OnQuickSsckProgram(); }

// A key whose status cannot be recorded was still written: the delivery goes on, and the user
// hears of the database's failure once.
void CFrameKeyCommands::StoreKeyStatus(const SsckKeyRow& row) {
  if (!m_database) return;
  try {
    m_database->SetStatus(row.ssckId, row.status);
  } catch (const CKeyDatabaseError& error) {
    // Marked before the message opens: a store made while it is open must not show it again.
    if (!std::exchange(m_bStatusFailureShown, true)) CMessage::Critical(error.what());
  }
}

void CFrameKeyCommands::EndDelivery(const std::vector<SsckKeyRow>& reported) {
  m_database.reset();
  try {
    ssck::WriteStatusReports(reported, InstallationDir(), m_clock.LocalTimeNow());
  } catch (const std::string& error) {
    CMessage::Critical(error);
  }
}
