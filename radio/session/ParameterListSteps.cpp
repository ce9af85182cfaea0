/*
 * Runs the steps that match a radio's parameter list against the open customisation. The
 * constructor registers one reply handler per table row, and each handler passes its row and the
 * reply bytes to OnParameterList. That method fetches the document afresh, has
 * CheckRadioParameterList do the check, then either sets the row's next step or exports and ends
 * the operation. When the check returns false it has already ended or aborted the operation, so
 * its caller must simply return.
 */
#include "radio/session/ParameterListSteps.h"

#include "model/CustomisationStore.h"
#include "radio/codec/ParameterListCheck.h"
#include "radio/session/SessionEngine.h"
#include "radio/session/SessionHost.h"
#include "radio/session/StepTable.h"

#include <cstdint>
#include <string>

namespace {

using namespace session;

// The check's questions and messages wait for the user as every box of an operation's step work
// does (CSessionEngine::Ask, CSessionEngine::Tell).
class WaitingQuestions final : public ParameterListQuestions {
 public:
  WaitingQuestions(CSessionEngine& engine, ParameterListQuestions& questions)
      : m_engine(engine), m_questions(questions) {}
  UnknownParameterAnswer AskCarryUnknown(const std::string& text) override {
    return m_engine.Ask([&] { return m_questions.AskCarryUnknown(text); });
  }
  bool AskIgnoreMismatch(const std::string& text) override {
    return m_engine.Ask([&] { return m_questions.AskIgnoreMismatch(text); });
  }
  void Warning(const std::string& text) override {
    m_engine.Tell([&] { m_questions.Warning(text); });
  }
  void Critical(const std::string& text) override {
    m_engine.Tell([&] { m_questions.Critical(text); });
  }

 private:
  CSessionEngine& m_engine;
  ParameterListQuestions& m_questions;
};

// The handlers keep references to these rows, so the table needs static lifetime. The next field
// is read only where exportImage is false.
constexpr CParameterListSteps::ListStep kListSteps[] = {
    // a file opened with the link idle: then the radio's key material
    {STEP_FILE_PARAMETER_LIST, STEP_RECONNECT_SSCK, false},
    // Save As Corvane: then the export file
    {STEP_CORVANE_EXPORT, STEP_IDLE, true},
    // reconnection: then the PIN state
    {STEP_RECONNECT_PARAMETER_LIST, STEP_RECONNECT_SECURITY, false},
};

}  // namespace

bool CheckRadioParameterList(CSessionEngine& engine, CustomisationStore& document,
                             const std::uint8_t* data, int count, bool upload,
                             const RadioTextMapping& mapping, ParameterListQuestions& questions) {
  document.ClearDownloadList();
  WaitingQuestions waiting(engine, questions);
  // A count of zero or less is parsed as an empty list; converted directly, -1 would become the
  // largest size_t and the parser would be told of far more data than exists.
  const ParameterListCheckResult result = CheckParameterList(
      document, ParseParameterList(data, count > 0 ? static_cast<std::size_t>(count) : 0), upload,
      mapping, waiting);
  // Noted before the outcome is examined, so the engine also learns of checks that were stopped or
  // failed.
  engine.NoteParameterListChecked(document, result.replacementNumbering);
  switch (result.outcome) {
    case ParameterListOutcome::Completed:
      return true;
    case ParameterListOutcome::Stopped:
      engine.Host().CloseProgress();
      engine.EndOperation();
      return false;
    case ParameterListOutcome::Failed:
      engine.AbortComms();
      return false;
  }
  return false;
}

CParameterListSteps::CParameterListSteps(CSessionEngine& engine, const RadioTextMapping& mapping,
                                         ParameterListQuestions& questions,
                                         std::function<std::string()> exportFile,
                                         std::function<CustomisationStore*()> document)
    : m_engine(engine),
      m_mapping(mapping),
      m_questions(questions),
      m_exportFile(std::move(exportFile)),
      m_document(std::move(document)) {
  // The lambdas capture this, so the object must live as long as the engine can call them.
  for (const ListStep& step : kListSteps)
    m_engine.SetStepHandlers(
        step.step, CSessionEngine::OnReply([this, &step](const CSessionEngine::Reply& reply) {
          OnParameterList(step, reply.data, reply.count);
        }));
  m_engine.SetCutOff({STEP_CORVANE_EXPORT},
                     {"the radio's parameter list was being read for the Corvane file",
                      "The Corvane file was not written: save it again.", true});
}

void CParameterListSteps::OnParameterList(const ListStep& step, const std::uint8_t* data,
                                          int count) {
  CustomisationStore* document = m_document();
  // For example, a reconnection with no document goes straight on to STEP_RECONNECT_SECURITY, its
  // list unchecked; an export has nothing to write without one, so it aborts below.
  if (!document && !step.exportImage) {
    m_engine.SetNextStep(step.next);  // nothing open yet to fit to the radio
    return;
  }
  if (!document) {
    m_engine.Tell(SessionHost::MessageKind::Critical, "No customisation is open.");
    m_engine.AbortComms();
    return;
  }
  if (!CheckRadioParameterList(m_engine, *document, data, count, false, m_mapping, m_questions))
    return;
  if (!step.exportImage) {
    m_engine.SetNextStep(step.next);
    return;
  }
  Export(*document);
  // Reached after a failed export too: Export reports the error itself and returns nothing.
  m_engine.EndOperation();
}

// The file is written through a temporary file, so a failure leaves no partial export; the
// download list is emptied either way.
void CParameterListSteps::Export(CustomisationStore& document) {
  std::string error;
  // The path is asked for only now, so it is the one current when the radio's reply has been
  // checked.
  if (!ExportDownloadImage(document, m_exportFile(), m_mapping, error))
    m_engine.Tell(SessionHost::MessageKind::Critical, error);
}
