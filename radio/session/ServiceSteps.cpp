#include "radio/session/ServiceSteps.h"

#include "model/CustomisationStore.h"
#include "model/ParamIndex.h"
#include "model/RulesError.h"
#include "radio/codec/RadioInformation.h"
#include "radio/session/SessionEngine.h"
#include "radio/session/SessionHost.h"

#include <exception>
#include <utility>
#include <vector>

namespace {

using namespace session;
using Reply = CSessionEngine::Reply;
using Kind = SessionHost::MessageKind;

constexpr std::size_t kProductTypeLength = 3;
constexpr std::size_t kGuideTextLength = 15;
constexpr int kMasterPin = 6120;
constexpr int kUserId = 1400;

// A parameter write: the number high byte first, then `zeros` zero bytes.
std::vector<std::uint8_t> ZeroWrite(int number, int zeros) {
  std::vector<std::uint8_t> block(2 + static_cast<std::size_t>(std::max(zeros, 0)), 0);
  block[0] = static_cast<std::uint8_t>(number >> 8);
  block[1] = static_cast<std::uint8_t>(number);
  return block;
}

}  // namespace

CServiceSteps::CServiceSteps(CSessionEngine& engine) : m_engine(engine) {
  RegisterSaves();
  RegisterDepersonalisation();
  RegisterRadioUserGuide();
  RegisterAlignmentSave();
  RegisterCutOffs();
  m_engine.AddAbortListener([this] {
    CancelGuide();
    m_bAlignmentSaveCut = static_cast<bool>(m_alignmentSaveEnd);
  });
}

void CServiceSteps::RegisterCutOffs() {
  m_engine.SetCutOff({STEP_SAVE, STEP_SAVE_AS, STEP_SAVE_AS_USER},
                     {"the radio's hardware code was being read for the save",
                      "The customisation was not saved: save it again.", true});
  // The resets need the radio prepared for them: one lost is not sent again, and what the radio
  // holds depends on the reset it lost. Nor does the preparation go on with a radio that comes
  // back, which nothing tells from another one.
  m_engine.SetCutOff(StepRange(STEP_DEPERSONALISE_RADIO_MODE, STEP_DEPERSONALISE_PREPARE),
                     {"the radio was being prepared for its depersonalisation",
                      "De-Personalise Radio Unsuccessful: the radio's master PIN and user ID are "
                      "as they were. Depersonalise the radio again.",
                      false});
  m_engine.SetCutOff({STEP_DEPERSONALISE_MASTER_PIN},
                     {"the radio's master PIN was being reset",
                      "De-Personalise Radio Unsuccessful: the radio's master PIN and user ID may "
                      "not be reset. Depersonalise the radio again.",
                      false});
  m_engine.SetCutOff({STEP_DEPERSONALISE_USER_ID},
                     {"the radio's user ID was being reset",
                      "De-Personalise Radio Unsuccessful: the radio's master PIN has been reset, "
                      "but its user ID may not be. Depersonalise the radio again.",
                      false});
  m_engine.SetCutOff({STEP_DEPERSONALISE_REBOOT},
                     {"the radio was being restarted after its depersonalisation",
                      "The radio's master PIN and user ID have been reset, but the radio may not "
                      "have restarted: switch it off and on again before it is used.",
                      false});
  m_engine.SetCutOff(StepRange(STEP_GUIDE_PRODUCT_TYPE, STEP_GUIDE_TEXT_970),
                     {"the radio's texts for its user guide were being read",
                      "The radio user guide was not printed: print it again.", true});
  // What the radio holds of an alignment save depends on the request the save was cut off at.
  // The save belongs to the session's radio and to what it holds unsaved: a radio back from
  // losing its link may be another one, or have restarted without the session's values, so the
  // save is never sent again to the radio that comes back.
  m_engine.SetCutOff({STEP_ALIGN_PREPARE},
                     {"the radio was being prepared to save the alignment data",
                      "The alignment data was not saved in the radio: it may still hold the "
                      "alignment data it had before this session.",
                      false});
  m_engine.SetCutOff({STEP_ALIGN_COMMIT},
                     {"the alignment data was being saved in the radio",
                      "The alignment data may not have been saved in the radio: it may hold the "
                      "alignment data it had before this session, or this session's.",
                      false});
  m_engine.SetCutOff({STEP_ALIGN_REBOOT},
                     {"the radio was being restarted with the saved alignment data",
                      "The alignment data has been saved in the radio, but the radio may not have "
                      "restarted: switch it off and on again before it is used.",
                      false});
}

void CServiceSteps::SetSaveAction(SaveKind kind, SaveAction action) {
  m_saveActions[kind - Save] = std::move(action);
}

void CServiceSteps::StartSave(SaveKind kind) { m_engine.Start(kind); }
void CServiceSteps::StartDepersonalise(CustomisationStore& rules) {
  m_depersonaliseRules = &rules;
  m_engine.Start(STEP_DEPERSONALISE_RADIO_MODE);
}
void CServiceSteps::StartRadioUserGuide() {
  m_strGuideType.clear();
  m_strGuideText960.clear();
  m_strGuideText970.clear();
  m_bGuideRunning = true;
  m_bGuideBegun = false;
  m_engine.Start(STEP_GUIDE_PRODUCT_TYPE);
}

void CServiceSteps::StartAlignmentSave(const radio::LinkToken& token, std::function<void()> onEnd) {
  m_alignmentSaveEnd = std::move(onEnd);
  m_bAlignmentSaveCut = false;
  m_engine.Start(STEP_ALIGN_PREPARE, token);
}

void CServiceSteps::NoteEngineEvent() {
  if (m_bGuideBegun && m_engine.CurrentStep() == STEP_IDLE && m_engine.ReplyTag() == STEP_IDLE)
    CancelGuide();
  if (m_bAlignmentSaveCut) m_engine.Host().Post([this] { EndCutAlignmentSave(); });
}

// Once the engine rests: no reading of the radio is under way, which the one told (who may close
// the program) would cut off. The engine's message of what the radio holds may still be open:
// the one told lets the user read it first.
void CServiceSteps::EndCutAlignmentSave() {
  if (!m_bAlignmentSaveCut || m_engine.CurrentStep() != STEP_IDLE ||
      m_engine.ReplyTag() != STEP_IDLE)
    return;  // the next engine event tries again
  m_bAlignmentSaveCut = false;
  EndAlignmentSave();
}

void CServiceSteps::EndAlignmentSave() {
  if (const std::function<void()> end = std::exchange(m_alignmentSaveEnd, nullptr)) end();
}

void CServiceSteps::CancelGuide() {
  if (!m_bGuideRunning) return;
  m_bGuideRunning = false;
  m_bGuideBegun = false;
  if (m_printGuide) m_printGuide(false, m_strGuideType, {}, {});
}

void CServiceSteps::RunSave(int step, const std::optional<std::string>& radioHardwareCode) {
  if (const SaveAction& action = m_saveActions[step - Save]) action(radioHardwareCode);
}

void CServiceSteps::RegisterSaves() {
  for (int step = Save; step <= SaveAsUser; ++step) {
    CSessionEngine::StepHandlers handlers;
    handlers.reply = [this, step](const Reply& reply) {
      m_engine.EndOperation();
      try {
        // The whole code: the store keeps its last characters in 901.8, which a shorter text
        // would empty in the customisation and every file saved from it.
        RunSave(step, reply.HardwareCode());
      } catch (...) {
        m_engine.Tell(Kind::Critical, "Error saving Hardware Code retrieved from radio");
        m_engine.AbortComms();
      }
    };
    // Without a radio the save uses the hardware code the document holds.
    handlers.offline = [this, step] { RunSave(step, std::nullopt); };
    m_engine.SetStepHandlers(step, std::move(handlers));
  }
}

void CServiceSteps::RegisterDepersonalisation() {
  m_engine.SetStepHandlers(STEP_DEPERSONALISE_RADIO_MODE,
                           CSessionEngine::OnReply([this](const Reply& reply) {
                             const bool normalMode = reply.count < 1 || reply.data[0] == 0;
                             m_engine.SetNextStep(normalMode ? STEP_DEPERSONALISE_ENGINEERING_MODE
                                                             : STEP_DEPERSONALISE_PREPARE);
                           }));
  m_engine.SetStepHandlers(STEP_DEPERSONALISE_ENGINEERING_MODE,
                           CSessionEngine::OnReply([this](const Reply&) {
                             m_engine.SetNextStep(STEP_DEPERSONALISE_PREPARE);
                           }));
  m_engine.SetStepHandlers(STEP_DEPERSONALISE_PREPARE,
                           CSessionEngine::OnReply([this](const Reply&) {
                             m_engine.SetNextStep(STEP_DEPERSONALISE_MASTER_PIN);
                           }));

  const auto sizeOf = [this](int number) {
    if (!m_depersonaliseRules)
      throw CRulesError("No rules give the sizes to reset.", RULES_ERROR_GENERAL);
    return m_depersonaliseRules->GetSize(CParamIndex(number));
  };
  CSessionEngine::StepHandlers resetPin = CSessionEngine::OnReply(
      [this](const Reply&) { m_engine.SetNextStep(STEP_DEPERSONALISE_USER_ID); });
  resetPin.data = [sizeOf] { return ZeroWrite(kMasterPin, sizeOf(kMasterPin) / 2); };
  m_engine.SetStepHandlers(STEP_DEPERSONALISE_MASTER_PIN, std::move(resetPin));

  CSessionEngine::StepHandlers resetUser = CSessionEngine::OnReply(
      [this](const Reply&) { m_engine.SetNextStep(STEP_DEPERSONALISE_REBOOT); });
  resetUser.data = [sizeOf] { return ZeroWrite(kUserId, sizeOf(kUserId)); };
  m_engine.SetStepHandlers(STEP_DEPERSONALISE_USER_ID, std::move(resetUser));

  // The radio restarts: once its link is back it is read again.
  m_engine.SetStepHandlers(STEP_DEPERSONALISE_REBOOT, CSessionEngine::OnReply([this](const Reply&) {
                             m_engine.NoteRadioRestarts();
                             m_engine.Host().CloseProgress();
                             m_engine.EndOperation();
                             m_engine.Tell(Kind::Info, "Radio Depersonalization Complete");
                           }));
}

void CServiceSteps::RegisterRadioUserGuide() {
  CSessionEngine::StepHandlers productType = CSessionEngine::OnReply([this](const Reply& reply) {
    m_strGuideType = reply.Text(kProductTypeLength);
    if (!m_strGuideType.empty() && m_strGuideType[0] == 'A') {
      m_engine.SetNextStep(STEP_GUIDE_TEXT_960);
      return;
    }
    m_engine.Tell(Kind::Warning,
                  "The connected radio has not been recognized as a portable:\n"
                  "The Radio User Guide will not be printed.");
    CancelGuide();
    m_engine.EndOperation();
  });
  productType.prepare = [this] {
    m_bGuideBegun = true;
    return true;
  };
  m_engine.SetStepHandlers(STEP_GUIDE_PRODUCT_TYPE, std::move(productType));
  // The radio sends its TEI as packed digits, as Radio Information and the key delivery read it;
  // the guide prints what came, however short.
  m_engine.SetStepHandlers(STEP_GUIDE_TEXT_960, CSessionEngine::OnReply([this](const Reply& reply) {
                             m_strGuideText960 = radio_info::TeiTextFromReply(
                                 reply.data, reply.Size(), kGuideTextLength);
                             m_engine.SetNextStep(STEP_GUIDE_TEXT_970);
                           }));
  m_engine.SetStepHandlers(STEP_GUIDE_TEXT_970, CSessionEngine::OnReply([this](const Reply& reply) {
                             m_strGuideText970 = reply.Text(kGuideTextLength);
                             m_engine.SetNextStep(STEP_GUIDE_PRINT);
                           }));
  CSessionEngine::StepHandlers print;
  print.prepare = [this] {
    m_bGuideRunning = false;
    m_bGuideBegun = false;
    if (m_printGuide) m_printGuide(true, m_strGuideType, m_strGuideText960, m_strGuideText970);
    return true;
  };
  m_engine.SetStepHandlers(STEP_GUIDE_PRINT, std::move(print));
}

// The radio restarts with the saved data like after any reboot step: the link is restarted
// after the wait and the reconnection reads the radio again, so that the engine ends idle with
// its presence check running.
void CServiceSteps::RegisterAlignmentSave() {
  m_engine.SetStepHandlers(STEP_ALIGN_PREPARE, CSessionEngine::OnReply([this](const Reply&) {
                             m_engine.SetNextStep(STEP_ALIGN_COMMIT);
                           }));
  m_engine.SetStepHandlers(STEP_ALIGN_COMMIT, CSessionEngine::OnReply([this](const Reply&) {
                             m_engine.SetNextStep(STEP_ALIGN_REBOOT);
                           }));
  m_engine.SetStepHandlers(STEP_ALIGN_REBOOT, CSessionEngine::OnReply([this](const Reply&) {
                             // Told at once: the restarted radio's link is back soon after, and
                             // the reads that follow it must find the one waiting told.
                             m_engine.RebootWait(false, [this] { EndAlignmentSave(); });
                           }));
}
