#include "app/ValidationCommands.h"

#include <QElapsedTimer>

#include "app/FrameMessages.h"
#include "app/FrameProgress.h"
#include "app/FrameWindow.h"
#include "app/Message.h"
#include "app/QMVFormView.h"
#include "app/QmvApp.h"
#include "app/QmvDoc.h"
#include "app/TabTable.h"
#include "app/core/CommandIds.h"
#include "model/RulesError.h"
#include "radio/session/DownloadSteps.h"
#include "radio/session/SessionEngine.h"

namespace {

const char* const kProgressText = "Validating Customisation";
const char* const kComplete = "Validation Complete";
const char* const kViolationsRemain = "Validation Complete\nValidation Violation(s) Still Exist";
const char* const kStopped =
    "Validation Stopped Or Aborted\nValidation Violation(s) May Still Exist";
const char* const kAskDownloadAnyway =
    "Customisation has failed validation.\nDownload customisation anyway ?.";
const char* const kDownloadRefused =
    "Customisation has failed validation.\nDownload will terminate.";

// A batch of steps gives the event loop back after this long even when it is not complete.
constexpr qint64 kMaxBatchMillis = 15;

constexpr int kEngineeringLevel = 3;
constexpr int kServiceLevel = 2;
// The download's first session step: the disabled-state check at the levels that may enable
// a radio, the hardware-code check below them.

}  // namespace

CValidationCommands::CValidationCommands(FrameWindow& frame, FrameMessages& messages,
                                         CFrameProgress& progress, CSessionEngine& engine,
                                         CDownloadSteps& downloadSteps, CQmvApp& app)
    : m_frame(frame),
      m_messages(messages),
      m_progress(progress),
      m_engine(engine),
      m_downloadSteps(downloadSteps),
      m_app(app) {}

CQmvDoc* CValidationCommands::Document() const { return m_frame.GetDocument(); }

void CValidationCommands::CountStep() {
  if (++m_nValidationSteps % kStepsPerPercent != 0) return;
  if (CProgressDialog* progress = m_progress.Dialog())
    progress->SetPercent(m_nValidationSteps / kStepsPerPercent);
  ++m_nValidationSteps;
}

// The engine begins the pass again by itself when the customisation was replaced while the
// pass waited (File Open, New, a read from the radio): the bar counts from the start, as after
// Validate.
bool CValidationCommands::BeganAgain(int result) {
  if (result != CLevel2Rules::RESULT_STARTED) return false;
  m_nValidationSteps = 0;
  return true;
}

void CValidationCommands::OpenProgressIfNone() {
  if (!m_progress.Dialog()) m_progress.Open(kProgressText, true);
}

bool CValidationCommands::LeavePage() { return m_frame.GetFormView()->SelectTab(0, true, true); }

// One step message at a time: a second Continue before the first step ran adds none.
void CValidationCommands::PostNextStep() {
  if (m_stepPosted) return;
  m_stepPosted = m_messages.PostFrameMessage(FrameMessages::Level2Validation);
}

void CValidationCommands::OnValidate() {
  CQmvDoc* doc = Document();
  if (doc == nullptr || !LeavePage()) return;
  m_nValidationSteps = 0;
  m_passRunning = true;
  m_frame.SwitchMenu(menuset::Validation);
  CParamIndex failed;
  std::string message;
  doc->Validate(CLevel2Rules::ACTION_STOP, &failed, &message);
  doc->Validate(CLevel2Rules::ACTION_START, &failed, &message);
  PostNextStep();
}

// Runs steps until a violation, the end of the pass, the batch's size or its time is reached;
// what the user sees is the same as with one step per message.
// A step message that comes after the pass was stopped or ended does nothing.
void CValidationCommands::OnLevel2ValidationMsg() {
  m_stepPosted = false;
  CQmvDoc* doc = Document();
  if (doc == nullptr || !m_passRunning) return;
  QElapsedTimer batch;
  batch.start();
  for (int step = 0; step < m_stepsPerMessage; ++step) {
    CParamIndex failed;
    std::string message;
    const int result = doc->Validate(CLevel2Rules::ACTION_STEP, &failed, &message);
    OpenProgressIfNone();
    if (result == CLevel2Rules::RESULT_VIOLATION) {
      OnViolation(*doc, failed, message);
      return;
    }
    if (result == CLevel2Rules::RESULT_PASS_ENDED) {
      OnPassEnded(*doc);
      return;
    }
    if (!BeganAgain(result)) CountStep();
    if (batch.elapsed() >= kMaxBatchMillis) break;
  }
  PostNextStep();
}

// The pass waits at the failed parameter until the user corrects it and goes on. The page is
// shown first, as it clears the status text and the error flag.
void CValidationCommands::OnViolation(CQmvDoc& doc, const CParamIndex& failed,
                                      const std::string& message) {
  m_progress.Close();
  m_frame.GetFormView()->GotoParameter(failed, &doc, false);
  m_frame.GetFormView()->SetPassStop(failed, &doc);
  m_frame.SetStatusText(message);
  m_frame.SetParameterError(true);
}

void CValidationCommands::OnPassEnded(CQmvDoc& doc) {
  m_passRunning = false;
  m_frame.GetFormView()->ClearPassStop();
  m_progress.Close();
  if (doc.IsFullyValidated()) {
    MarkAllTabGroups(doc, true);
    CMessage::Info(kComplete);
  } else {
    CMessage::Warning(kViolationsRemain);
  }
  m_frame.SwitchMenu(menuset::Normal);
}

void CValidationCommands::MarkAllTabGroups(CQmvDoc& doc, bool validated) {
  for (int group = 0; group < kTabCount; ++group) {
    doc.SetTabGroupValidated(group, validated ? 1 : 0);
    m_frame.GetFormView()->UpdateTabTitle(group);
  }
}

// The engine still stands at the failed parameter, so the next step checks the corrected value.
void CValidationCommands::OnValidateContinue() {
  if (!m_passRunning || !LeavePage()) return;
  PostNextStep();
}

void CValidationCommands::OnValidateIgnore() {
  CQmvDoc* doc = Document();
  if (doc == nullptr || !m_passRunning) return;
  LeavePage();
  CParamIndex failed;
  std::string message;
  BeganAgain(doc->Validate(CLevel2Rules::ACTION_IGNORE, &failed, &message));
  PostNextStep();
}

void CValidationCommands::OnValidateRestart() {
  CQmvDoc* doc = Document();
  if (doc == nullptr || !m_passRunning) return;
  LeavePage();
  CParamIndex failed;
  std::string message;
  doc->Validate(CLevel2Rules::ACTION_STOP, &failed, &message);
  doc->Validate(CLevel2Rules::ACTION_START, &failed, &message);
  m_nValidationSteps = 0;
  PostNextStep();
}

// The pass ends before the box is shown: a step still queued, or a second Stop clicked while the
// box is open, finds it ended.
void CValidationCommands::OnStopValidation() {
  if (!m_passRunning) return;
  m_passRunning = false;
  m_frame.GetFormView()->ClearPassStop();
  CMessage::Warning(kStopped);
  m_frame.SwitchMenu(menuset::Normal);
}

bool CValidationCommands::ValidateSilently(CQmvDoc& doc) {
  m_nValidationSteps = 0;
  CParamIndex failed;
  std::string message;
  doc.Validate(CLevel2Rules::ACTION_STOP, &failed, &message);
  doc.Validate(CLevel2Rules::ACTION_START, &failed, &message);
  bool passed = false;
  for (;;) {
    OpenProgressIfNone();
    CountStep();
    const int result = doc.Validate(CLevel2Rules::ACTION_STEP, &failed, &message);
    if (result == CLevel2Rules::RESULT_PASS_ENDED) {
      passed = doc.IsFullyValidated() != 0;
      if (passed) MarkAllTabGroups(doc, true);
      break;
    }
    if (result == CLevel2Rules::RESULT_VIOLATION) {
      int tab = kNoTab;
      try {
        tab = doc.GetTab(failed);
      } catch (const CRulesError&) {
        // No rule names a tab for it: every group counts as failed.
      }
      if (tab >= 0 && tab < kTabCount) {
        doc.SetTabGroupValidated(tab, 0);
        m_frame.GetFormView()->UpdateTabTitle(tab);
      } else {
        MarkAllTabGroups(doc, false);
      }
      break;
    }
  }
  m_progress.Close();
  return passed;
}

// The pass's questions (the validation warnings) and the gate's belong to the command: when the
// link goes or comes back while one is open, the radio connected may be another one, and nothing
// the command decided is acted on.
void CValidationCommands::StartCustomisationDownload(CQmvDoc& doc) {
  m_downloadSteps.SetCommsDocument(&doc);
  const std::optional<bool> passed = m_engine.BeforeStart([&] { return PassGate(doc); });
  if (!passed) {
    m_app.m_bDownloadFromFile = false;  // the engine reads the radio connected meanwhile
    return;
  }
  if (!*passed) return;
  m_engine.Start(m_frame.GetAccessLevel() >= kServiceLevel ? session::STEP_DOWNLOAD_DISABLED_STATE
                                                           : session::STEP_DOWNLOAD_HARDWARE_CODE);
}

bool CValidationCommands::PassGate(CQmvDoc& doc) {
  ValidateSilently(doc);
  for (int group = 0; group < kTabCount; ++group) {
    if (doc.GetTabGroupValidated(group)) continue;
    if (m_frame.GetAccessLevel() == kEngineeringLevel) {
      const std::optional<int> anyway = session::CBoxPresenter::Instance().Show(
          session::BoxKind::Question,
          [] { return CMessage::Warning(kAskDownloadAnyway, mb::YESNO); });
      if (anyway == IDYES) return true;
      if (anyway) CancelDownload();
      return false;
    }
    CMessage::Warning(kDownloadRefused);
    CancelDownload();
    return false;
  }
  return true;
}

// A cancelled download from a file must not leave its flag for the next download, which would
// then compare the radio with the wrong hardware code.
void CValidationCommands::CancelDownload() {
  m_engine.EndOperation();
  m_app.m_bDownloadFromFile = false;
  m_progress.Close();
}
