/*
 * Runs the upload as a chain of reply handlers on the session engine. The constructor registers
 * them once; Start then names the target document and posts the first step, and each handler
 * stores its reply and chooses the step that follows. The handlers share the document pointer and
 * a running flag. An upload ends through Succeed or Fail, which clear the flag before they call
 * the end handler, so a failure noticed in two places is reported once.
 */
#include "radio/session/UploadSteps.h"

#include "model/CustomisationStore.h"
#include "model/ProductType.h"
#include "model/RulesError.h"
#include "model/TabIndex.h"
#include "radio/codec/CustomisationDecoder.h"
#include "radio/codec/UploadItemReaders.h"
#include "radio/session/KeyMaterialVisibility.h"
#include "radio/session/ParameterListSteps.h"
#include "radio/session/SessionEngine.h"
#include "radio/session/SessionHost.h"

#include <string>
#include <vector>

namespace {

using namespace session;
using Reply = CSessionEngine::Reply;
using Kind = SessionHost::MessageKind;
using Outcome = upload_items::ItemReadResult::Outcome;

// The newer mobiles hold a console 2 code.
bool HasConsole2(CustomisationStore& store) {
  // Stays empty unless the read below succeeds; the result then depends on the product type alone.
  std::string productType;
  try {
    store.CParamData::GetText(CParamIndex(901, 1), productType);
  } catch (const CRulesError&) {
    return false;  // no product type: no console 2 code to read
  }
  return IsNewerMobileType(productType);
}

}  // namespace

// The handlers registered here capture this object, and it keeps references to its three
// arguments, so all of them must live for as long as the engine can call a handler.
CUploadSteps::CUploadSteps(CSessionEngine& engine, const RadioTextMapping& mapping,
                           ParameterListQuestions& questions)
    : m_engine(engine), m_mapping(mapping), m_questions(questions) {
  RegisterHardwareCode();
  RegisterParameterList();
  RegisterCustomisationData();
  RegisterItemReads();
  // The engine's aborts reach this listener whichever operation was running; Fail ignores them
  // when no upload is.
  m_engine.AddAbortListener([this] { Fail(); });
  std::vector<int> steps = StepRange(STEP_UPLOAD_HARDWARE_CODE, STEP_UPLOAD_BATTERY_LAST);
  // These two steps belong to the upload but are numbered 78 and 83, outside the range 3 to 19.
  steps.insert(steps.end(), {STEP_UPLOAD_SSCK, STEP_UPLOAD_CONSOLE2});
  // A radio back after a cut, which may be another one, is read again whole: a customisation is
  // one radio's.
  m_engine.SetCutOff(steps,
                     {.activity = "the radio's customisation was being read",
                      .outcome = "Customisation Upload Unsuccessful: the radio is unchanged, "
                                 "and the customisation open before the upload is kept. "
                                 "Upload the customisation again.",
                      .resumeFrom = STEP_UPLOAD_HARDWARE_CODE});
}

void CUploadSteps::Start(CustomisationStore& document) {
  // The document and the flag are set before the engine starts: a handler needs the document, and
  // an abort during the start is reported only if the flag is already set.
  m_document = &document;
  m_bRunning = true;
  m_engine.Start(STEP_UPLOAD_HARDWARE_CODE);
}

void CUploadSteps::Fail() {
  // Handlers call Fail after AbortComms, which may have come here already through the abort
  // listener. The second call stops at this line.
  if (!m_bRunning) return;
  // Cleared before the handler runs, so that an upload started from inside it keeps its own flag.
  m_bRunning = false;
  // Calling an empty std::function throws, so an upload without an end handler is allowed for.
  if (m_ended) m_ended(false);
}

void CUploadSteps::RegisterHardwareCode() {
  m_engine.SetStepHandlers(STEP_UPLOAD_HARDWARE_CODE,
                           CSessionEngine::OnReply([this](const Reply& reply) {
                             try {
                               // Throwing sends a missing document down the same path as a
                               // hardware code that cannot be read or stored.
                               if (!m_document)
                                 throw CRulesError("No customisation is being read.", 0);
                               m_document->SetHardwareCode(reply.HardwareCode(), true);
                               // Reached only once the code is stored; an exception above leaves
                               // the next step unchosen.
                               m_engine.SetNextStep(STEP_UPLOAD_PARAMETER_LIST);
                             } catch (...) {
                               m_engine.Tell(Kind::Critical, "Read Hardware Code Failed");
                               m_engine.AbortComms();
                               Fail();
                             }
                           }));
}

void CUploadSteps::RegisterParameterList() {
  m_engine.SetStepHandlers(STEP_UPLOAD_PARAMETER_LIST,
                           CSessionEngine::OnReply([this](const Reply& reply) {
                             CustomisationStore* store = m_document;
                             if (!store) {
                               m_engine.AbortComms();
                               Fail();
                               return;
                             }
                             // A list left from an earlier check would hold its numbers twice, and
                             // the texts of those parameters would be converted twice after the
                             // data: the check empties it first.
                             if (CheckRadioParameterList(m_engine, *store, reply.data, reply.count,
                                                         true, m_mapping, m_questions)) {
                               m_engine.SetNextStep(STEP_UPLOAD_CUSTOMISATION);
                               return;
                             }
                             Fail();
                           }));
}

void CUploadSteps::RegisterCustomisationData() {
  // This step has work to do before its request as well as on its reply, so it fills in the
  // handlers itself instead of using OnReply.
  CSessionEngine::StepHandlers handlers;
  // No page shows values while they change.
  handlers.prepare = [this] {
    m_engine.Host().SelectTab(kNoTab);
    // Nothing here can stop the step, so the request always goes ahead.
    return true;
  };
  handlers.reply = [this](const Reply& reply) {
    CustomisationStore* store = m_document;
    if (!store) {
      m_engine.AbortComms();
      Fail();
      return;
    }
    const CustomisationDecodeResult result = DecodeCustomisationData(
        *store, reply.data, reply.Size(), m_mapping,
        {m_engine.IsReplacementNumbering(), m_engine.IsRestoreAfterSoftware()});
    // Shown before the result is tested, so the warnings appear for a failed decoding too.
    for (const std::string& warning : result.warnings) m_engine.Tell(Kind::Warning, warning);
    if (!result.succeeded) {
      // The step's prepare left no tab selected, so a failure has to bring a page back itself.
      m_engine.Host().SelectTab(kGeneralTab);
      m_engine.Tell(Kind::Warning, result.failureMessage);
      m_engine.Host().CloseProgress();
      m_engine.EndOperation();
      Fail();
      return;
    }
    // The pass over the received texts aborts the operation when it fails.
    if (m_engine.CurrentStep() != STEP_UPLOAD_CUSTOMISATION) {
      // Choosing a next step now would carry on an operation that has already been aborted.
      Fail();
      return;
    }
    // The console 2 code is a detour before the software version, step 83 before step 6, taken
    // only for the types that have one.
    m_engine.SetNextStep(HasConsole2(*store) ? STEP_UPLOAD_CONSOLE2 : STEP_UPLOAD_SOFTWARE_VERSION);
  };
  m_engine.SetStepHandlers(STEP_UPLOAD_CUSTOMISATION, std::move(handlers));
}

void CUploadSteps::RegisterItemReads() {
  // The order of this list has no effect: each read names its successor in result.nextStep.
  std::vector<int> itemSteps = {STEP_UPLOAD_CONSOLE2,       STEP_UPLOAD_SOFTWARE_VERSION,
                                STEP_UPLOAD_SSCK,           STEP_UPLOAD_SERIAL_NUMBER,
                                STEP_UPLOAD_LANGUAGE_BLOCK, STEP_UPLOAD_SECURE_PROCESSOR,
                                STEP_UPLOAD_BATTERY_TYPE};
  for (int step = STEP_UPLOAD_BATTERY_FIRST; step <= STEP_UPLOAD_BATTERY_LAST; ++step)
    itemSteps.push_back(step);
  for (int step : itemSteps) {
    // One handler serves all sixteen steps. It captures the step by value, which tells
    // ReadUploadItem which item the reply holds.
    m_engine.SetStepHandlers(step, CSessionEngine::OnReply([this, step](const Reply& reply) {
                               CustomisationStore* store = m_document;
                               if (!store) {
                                 m_engine.AbortComms();
                                 Fail();
                                 return;
                               }
                               const upload_items::ItemReadResult result =
                                   upload_items::ReadUploadItem(*store, step, reply.IsGood(),
                                                                reply.data, reply.Size());
                               switch (result.outcome) {
                                 case Outcome::Stored:
                                   // Tests whether the item says anything about visibility, not
                                   // what it says: a value of false is passed on as well.
                                   if (result.keyMaterialVisible) {
                                     SetKeyMaterialVisible(*store, *result.keyMaterialVisible);
                                     m_engine.NoteKeyMaterialRead(*result.keyMaterialVisible);
                                   }
                                   // kEndOfUpload is a marker and not a step to run, so it is
                                   // tested before SetNextStep.
                                   if (result.nextStep == upload_items::kEndOfUpload)
                                     FinishUpload();
                                   else
                                     m_engine.SetNextStep(result.nextStep);
                                   return;
                                 case Outcome::SizeMismatch:
                                   EndSizeMismatch(result.message);
                                   return;
                                 case Outcome::Failed:
                                   m_engine.Tell(Kind::Critical, result.message);
                                   m_engine.AbortComms();
                                   Fail();
                                   return;
                               }
                             }));
  }
}

void CUploadSteps::FinishUpload() {
  m_engine.Host().CloseProgress();
  // Tested first, so an upgrade takes this branch even if the other flag is set too.
  if (m_engine.IsRestoreAfterSoftware()) {
    // An upgrade reads which radio it is before the software (the upload is over after that).
    m_engine.SetNextStep(STEP_UPGRADE_SERIAL_NUMBER);
  } else if (m_engine.IsUploadBeforeSoftware()) {
    // Cleared so that a later ordinary upload does not lead into a software download.
    m_engine.SetUploadBeforeSoftware(false);
    m_engine.SetNextStep(STEP_SOFTWARE_HARDWARE_CODE);
  } else {
    m_engine.EndOperation();
    m_engine.Host().SelectTab(kGeneralTab);
    m_engine.Host().SetStatusText("Customisation Upload Complete");
    m_engine.Host().Beep();
  }
  // All three branches count as a completed upload. With the flag cleared, a failure in the steps
  // that follow is no longer reported as a failed upload.
  Succeed();
}

void CUploadSteps::Succeed() {
  m_bRunning = false;
  if (m_ended) m_ended(true);
}

// An item the radio gives in the wrong size ends the upload. A software download that was to
// follow ends with it, before anything is erased: the new software would wipe the radio's
// customisation, of which the program holds only the part read so far (an upgrade would
// restore that part, with template values for the rest).
void CUploadSteps::EndSizeMismatch(const std::string& message) {
  m_engine.Host().CloseProgress();
  // The operation is ended before the message is shown, so nothing is still running while the user
  // reads it.
  m_engine.EndOperation();
  m_engine.Host().SelectTab(kGeneralTab);
  m_engine.Tell(Kind::Critical, message);
  Fail();
}
