#include "radio/session/DownloadSteps.h"

#include "model/CustomisationStore.h"
#include "model/ParamIndex.h"
#include "model/RawText.h"
#include "model/RulesError.h"
#include "model/SckMaterial.h"
#include "model/TabIndex.h"
#include "radio/codec/DownloadImageEncoder.h"
#include "radio/codec/ParameterListCheck.h"
#include "radio/session/DownloadHost.h"
#include "radio/session/ParameterListSteps.h"
#include "radio/session/SessionEngine.h"
#include "radio/session/SessionHost.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

using namespace session;
using Reply = CSessionEngine::Reply;
using Kind = SessionHost::MessageKind;
using download::ChainPoint;

constexpr int kLastSckEntry = 31;
constexpr int kCustomisationDownloaded = 2;

// The security writes after the image in their order, each with the point of the chain that
// follows it and its name for the user.
struct SecurityWrite {
  int step;
  ChainPoint next;
  const char* name;
};
constexpr SecurityWrite kSecurityWrites[] = {
    {STEP_DOWNLOAD_SECURITY_SETTING, ChainPoint::MasterPin, "security setting"},
    {STEP_DOWNLOAD_MASTER_PIN, ChainPoint::ResetPin, "master PIN"},
    {STEP_DOWNLOAD_RESET_PIN, ChainPoint::Uak, "master reset PIN"},
    {STEP_DOWNLOAD_UAK, ChainPoint::Reboot, "UAK"},
};

const SecurityWrite& SecurityWriteOf(int step) {
  return *std::find_if(std::begin(kSecurityWrites), std::end(kSecurityWrites),
                       [step](const SecurityWrite& write) { return write.step == step; });
}

// An entry as the download's notice and the SSCK key page number it.
std::string SckEntryName(int entry) {
  return "SCK " + std::to_string(sck_material::ShownNumber(entry));
}

// The parameter-list check's questions during a download: unknown parameters are never offered
// (only an upload carries them), a list size mismatch is a system-modal Yes/No warning.
class DownloadListQuestions final : public ParameterListQuestions {
 public:
  DownloadListQuestions(SessionHost& session, DownloadHost& host)
      : m_session(session), m_host(host) {}
  UnknownParameterAnswer AskCarryUnknown(const std::string&) override {
    return UnknownParameterAnswer::Cancel;
  }
  bool AskIgnoreMismatch(const std::string& text) override { return m_host.AskYesNo(text, true); }
  void Warning(const std::string& text) override { m_session.ShowMessage(Kind::Warning, text); }
  void Critical(const std::string& text) override { m_session.ShowMessage(Kind::Critical, text); }

 private:
  SessionHost& m_session;
  DownloadHost& m_host;
};

}  // namespace

CDownloadSteps::CDownloadSteps(CSessionEngine& engine, DownloadHost& host,
                               const RadioTextMapping& mapping)
    : m_engine(engine),
      m_host(host),
      m_mapping(mapping),
      m_resetPinBar(engine, STEP_DOWNLOAD_RESET_PIN) {
  RegisterRadioChecks();
  RegisterImage();
  RegisterSckMaterial();
  RegisterSecurityWrites();
  RegisterReboot();
  RegisterCutOffs();
}

// What the radio holds when the download is cut off: its own customisation until the image,
// perhaps part of the image, then the new customisation without what follows it. The image is
// taken only just after the radio's preparation for it, and is never sent again.
void CDownloadSteps::RegisterCutOffs() {
  const StepCutOff preparation{"the radio was being prepared for the customisation",
                               "Cust Download Unsuccessful: nothing was written to the radio. "
                               "Download the customisation again.",
                               true};
  m_engine.SetCutOff(StepRange(STEP_DOWNLOAD_DISABLED_STATE, STEP_DOWNLOAD_HARDWARE_CODE),
                     preparation);
  // A lost write is never sent again: the radio back is read from its disabled state on.
  StepCutOff enabling = preparation;
  enabling.resumeFrom = STEP_DOWNLOAD_DISABLED_STATE;
  m_engine.SetCutOff({STEP_DOWNLOAD_ENABLE_RADIO}, enabling);
  // After the hardware code's check a radio back, which may be another one, is checked again.
  StepCutOff checked = preparation;
  checked.resumeFrom = STEP_DOWNLOAD_HARDWARE_CODE;
  m_engine.SetCutOff(StepRange(STEP_DOWNLOAD_RADIO_MODE, STEP_DOWNLOAD_PREPARE), checked);
  m_engine.SetCutOff({STEP_DOWNLOAD_IMAGE},
                     {"the customisation was being written",
                      "Cust Download Unsuccessful: the radio may hold an incomplete customisation. "
                      "Download the customisation again.",
                      false});
  // The key material and security writes need the radio prepared as it was for the image.
  m_engine.SetCutOff({STEP_DOWNLOAD_SCK_START, STEP_DOWNLOAD_SCK_ENTRY, STEP_DOWNLOAD_SCK_END,
                      STEP_DOWNLOAD_SECURITY_SETTING, STEP_DOWNLOAD_MASTER_PIN,
                      STEP_DOWNLOAD_RESET_PIN, STEP_DOWNLOAD_UAK},
                     Unresumable([this](Cut cut) { return PreparedWritesCutOff(cut); }));
  m_engine.SetCutOff({STEP_DOWNLOAD_REBOOT},
                     {"the radio was being restarted with its new customisation",
                      "The radio holds the new customisation and takes it when it restarts: "
                      "switch the radio off and on if it does not restart by itself.",
                      false});
}

// The key material and security writes that follow the image, as the user is told of them.
std::vector<std::string> CDownloadSteps::PreparedWrites() const {
  std::vector<std::string> writes;
  CustomisationStore& document = Document();
  for (const int entry : download::WrittenSckEntries(document, m_host.Security()))
    writes.push_back(SckEntryName(entry));
  for (int step =
           download::NextSecurityStep(ChainPoint::SecuritySetting, m_host.Security(), document);
       step != STEP_DOWNLOAD_REBOOT;) {
    const SecurityWrite& write = SecurityWriteOf(step);
    writes.push_back(write.name);
    step = download::NextSecurityStep(write.next, m_host.Security(), document);
  }
  return writes;
}

// A download cut off after its image, by a radio lost or the program closed: the radio keeps the
// new customisation and what it acknowledged since; the rest may not be set.
std::string CDownloadSteps::PreparedWritesCutOff(Cut cut) const {
  std::vector<std::string> missing;
  for (const std::string& write : PreparedWrites())
    if (std::find(m_acknowledged.begin(), m_acknowledged.end(), write) == m_acknowledged.end())
      missing.push_back(write);
  std::string outcome = "Cust Download Unsuccessful: the radio holds the new customisation";
  if (!m_acknowledged.empty())
    outcome += "; it may hold the new " + JoinNames(m_acknowledged) + ", which it acknowledged";
  if (!missing.empty()) outcome += "; the new " + JoinNames(missing) + " may not be set";
  const StepCutOff cutOff{"the radio's key material and security settings were being written",
                          outcome + ". Download the customisation again."};
  return cut == Cut::LinkLost ? LinkLostText(cutOff) : ProgramClosedText(cutOff);
}

CustomisationStore& CDownloadSteps::Document() const {
  if (!m_pCommsDoc) throw CRulesError("No customisation is being downloaded.", 0);
  return *m_pCommsDoc;
}

// Steps 20 to 27: the radio is made ready and checked before anything is written.
void CDownloadSteps::RegisterRadioChecks() {
  // A radio that does not know the request (passed on as a failure) is taken as enabled.
  m_engine.SetStepHandlers(
      STEP_DOWNLOAD_DISABLED_STATE, CSessionEngine::OnReply([this](const Reply& reply) {
        const bool disabled =
            reply.IsGood() && reply.count >= 2 && (reply.data[0] != 0 || reply.data[1] != 0);
        m_engine.SetNextStep(disabled ? STEP_DOWNLOAD_ENABLE_RADIO : STEP_DOWNLOAD_HARDWARE_CODE);
      }));
  m_engine.SetStepHandlers(STEP_DOWNLOAD_ENABLE_RADIO,
                           CSessionEngine::OnReply([this](const Reply&) {
                             m_engine.Tell(Kind::Info, "enable radio");
                             m_engine.SetNextStep(STEP_DOWNLOAD_HARDWARE_CODE);
                           }));
  m_engine.SetStepHandlers(STEP_DOWNLOAD_HARDWARE_CODE,
                           CSessionEngine::OnReply([this](const Reply& reply) {
                             try {
                               OnHardwareCode(reply.HardwareCode());
                             } catch (const CRulesError&) {
                               m_engine.Tell(Kind::Critical, "Read Hardware Code Failed");
                               m_engine.AbortComms();
                             }
                           }));
  // The restore after new software needs only the radio out of normal mode: the reconnection
  // has read and checked the radio, and built the document's download list.
  const auto afterEngineeringMode = [this] {
    return m_engine.IsRestoreAfterSoftware() ? STEP_DOWNLOAD_PREPARE : STEP_DOWNLOAD_VOLTAGE;
  };
  m_engine.SetStepHandlers(
      STEP_DOWNLOAD_RADIO_MODE,
      CSessionEngine::OnReply([this, afterEngineeringMode](const Reply& reply) {
        const bool normalMode = reply.count >= 1 && reply.data[0] == 0;
        m_engine.SetNextStep(normalMode ? STEP_DOWNLOAD_ENGINEERING_MODE : afterEngineeringMode());
      }));
  m_engine.SetStepHandlers(STEP_DOWNLOAD_ENGINEERING_MODE,
                           CSessionEngine::OnReply([this, afterEngineeringMode](const Reply&) {
                             m_engine.SetNextStep(afterEngineeringMode());
                           }));
  m_engine.SetStepHandlers(STEP_DOWNLOAD_VOLTAGE,
                           CSessionEngine::OnReply([this](const Reply& reply) {
                             try {
                               OnVoltage(reply.count, reply.data);
                             } catch (const CRulesError&) {
                               m_engine.Tell(Kind::Critical, "Read Battery Voltage Failed");
                               m_engine.AbortComms();
                             }
                           }));
  m_engine.SetStepHandlers(STEP_DOWNLOAD_PARAMETER_LIST,
                           CSessionEngine::OnReply([this](const Reply& reply) {
                             OnParameterList(reply.count, reply.data);
                           }));

  // The image is built before the radio is asked to prepare for it. After a software download
  // the restore continues here with the document the upgrade set, the window's, whose list the
  // reconnection's parameter-list check has built.
  CSessionEngine::StepHandlers prepare =
      CSessionEngine::OnReply([this](const Reply&) { m_engine.SetNextStep(STEP_DOWNLOAD_IMAGE); });
  prepare.prepare = [this] { return BuildImage(); };
  m_engine.SetStepHandlers(STEP_DOWNLOAD_PREPARE, std::move(prepare));
}

void CDownloadSteps::OnHardwareCode(const std::string& radioCode) {
  CustomisationStore& document = Document();
  const bool fromFile = m_host.TakeDownloadFromFile();
  const download::HardwareCodeParts stored =
      fromFile && !document.GetAppliedHardwareCode().empty()
          ? download::PartsOfCode(document.GetAppliedHardwareCode())
          : download::PartsOfStore(document);
  if (!download::PartsMatch(stored, radioCode) && !m_engine.Ask([&] {
        return m_host.AskOkCancel(download::MismatchQuestion(document, stored, radioCode));
      })) {
    m_engine.Host().CloseProgress();
    m_engine.EndOperation();
    return;
  }
  document.SetHardwareCode(radioCode, true);
  m_engine.SetNextStep(STEP_DOWNLOAD_RADIO_MODE);
}

void CDownloadSteps::OnVoltage(int count, const std::uint8_t* data) {
  if (count < 3 || !data) throw CRulesError("The voltage reply is too short.", 0);
  std::string productType;
  Document().GetStoredHardwareCode(productType);
  if (data[1] >= download::MinimumVoltage(productType) || m_engine.Ask([this] {
        return m_host.AskYesNo(
            "Radio Voltage is less than allowed minimum.\nContinue with download ?", false);
      })) {
    m_engine.SetNextStep(STEP_DOWNLOAD_PARAMETER_LIST);
    return;
  }
  m_engine.Host().CloseProgress();
  m_engine.EndOperation();
}

void CDownloadSteps::OnParameterList(int count, const std::uint8_t* data) {
  CustomisationStore* document = m_pCommsDoc;
  if (!document) {
    m_engine.Tell(Kind::Critical, "No customisation is being downloaded.");
    m_engine.AbortComms();
    return;
  }
  DownloadListQuestions questions(m_engine.Host(), m_host);
  if (CheckRadioParameterList(m_engine, *document, data, count, false, m_mapping, questions))
    m_engine.SetNextStep(STEP_DOWNLOAD_PREPARE);
}

// Step 28: the customisation image.
void CDownloadSteps::RegisterImage() {
  CSessionEngine::StepHandlers image = CSessionEngine::OnReply([this](const Reply&) {
    m_engine.SetDownloadWarnings(0);
    m_acknowledged.clear();
    if (m_engine.IsRestoreAfterSoftware()) m_engine.NoteRestoreWritten();
    if (SckMaterialWanted())
      m_engine.SetNextStep(STEP_DOWNLOAD_SCK_START);
    else
      EnterSecurityChain(ChainPoint::SecuritySetting);
  });
  image.prepare = [this] {
    m_engine.Host().SelectTab(kNoTab);
    return true;
  };
  // A Retry after a busy radio sends the same image again.
  image.data = [this] { return m_image; };
  m_engine.SetStepHandlers(STEP_DOWNLOAD_IMAGE, std::move(image));
}

// The image must fill exactly the size the download list gives, and SCK material to be written
// must fit its sealing types; otherwise nothing is sent, and the radio is not prepared.
bool CDownloadSteps::BuildImage() {
  m_image.clear();
  try {
    CustomisationStore& document = Document();
    if (SckMaterialWanted())
      if (const std::string fault = download::SckMaterialFault(document); !fault.empty())
        throw CRulesError(fault, 0);
    if (m_engine.IsRestoreAfterSoftware() && document.HasParameterNumber(6110) &&
        document.GetDefault(CParamIndex(6110)) == "1")
      SetRawText(document, CParamIndex(6110), "1");
    if (document.HasParameterNumber(25)) {
      const std::tm now = m_host.LocalTimeNow();
      char date[32] = {};
      std::strftime(date, sizeof date, "%d/%m/%y %H:%M", &now);
      SetRawText(document, CParamIndex(25), date);
    }
    m_image = BuildDownloadImage(document, m_engine.IsReplacementNumbering(), m_mapping);
    return true;
  } catch (const CRulesError& error) {
    m_engine.RefuseOperation(
        "The customisation could not be prepared for the radio; nothing has been written.\n" +
        error.GetMessage());
    return false;
  }
}

bool CDownloadSteps::SckMaterialWanted() const {
  return m_pCommsDoc && download::SckMaterialWanted(*m_pCommsDoc, m_host.Security());
}

void CDownloadSteps::GoToSckEntry(int entry) {
  m_nSsckKeyNumber = download::NextWrittenSckEntry(Document(), entry);
  m_engine.SetNextStep(m_nSsckKeyNumber <= kLastSckEntry ? STEP_DOWNLOAD_SCK_ENTRY
                                                         : STEP_DOWNLOAD_SCK_END);
}

void CDownloadSteps::EnterSecurityChain(ChainPoint point) {
  m_engine.SetNextStep(download::NextSecurityStep(point, m_host.Security(), Document()));
}

// Steps 79 to 81: the entries of the document's SCK material, one request each. An entry that
// holds no key of the user's (an upload leaves every key at its default) is not written: the
// radio keeps the key it has.
void CDownloadSteps::RegisterSckMaterial() {
  m_engine.SetStepHandlers(STEP_DOWNLOAD_SCK_START, CSessionEngine::OnReply([this](const Reply&) {
                             if (!SckMaterialWanted()) {
                               EnterSecurityChain(ChainPoint::SecuritySetting);
                               return;
                             }
                             GoToSckEntry(0);
                           }));
  // A failed entry has set its download warning; the next entry follows all the same.
  CSessionEngine::StepHandlers entry = CSessionEngine::OnReply([this](const Reply& reply) {
    if (reply.IsGood()) m_acknowledged.push_back(SckEntryName(m_nSsckKeyNumber));
    if (!SckMaterialWanted())
      EnterSecurityChain(ChainPoint::SecuritySetting);
    else
      GoToSckEntry(m_nSsckKeyNumber + 1);
  });
  entry.data = [this] { return download::SckEntryWrite(Document(), m_nSsckKeyNumber); };
  m_engine.SetStepHandlers(STEP_DOWNLOAD_SCK_ENTRY, std::move(entry));
  m_engine.SetStepHandlers(STEP_DOWNLOAD_SCK_END, CSessionEngine::OnReply([this](const Reply&) {
                             EnterSecurityChain(ChainPoint::SecuritySetting);
                           }));
}

// Steps 60, 29, 30 and 31. A failed write of 60, 29 or 30 is passed on (29 and 30 with their
// download warning) and the chain goes on; a failed UAK write aborts the download.
void CDownloadSteps::RegisterSecurityWrites() {
  // Each write notes whether the radio took it, then goes down the chain from the next point.
  const auto write = [this](const SecurityWrite& written) {
    return CSessionEngine::OnReply([this, &written](const Reply& reply) {
      if (reply.IsGood()) m_acknowledged.push_back(written.name);
      EnterSecurityChain(written.next);
    });
  };
  CSessionEngine::StepHandlers setting = write(SecurityWriteOf(STEP_DOWNLOAD_SECURITY_SETTING));
  setting.data = [this] { return download::SecuritySettingWrite(Document(), m_host.Security()); };
  m_engine.SetStepHandlers(STEP_DOWNLOAD_SECURITY_SETTING, std::move(setting));

  CSessionEngine::StepHandlers masterPin = write(SecurityWriteOf(STEP_DOWNLOAD_MASTER_PIN));
  masterPin.data = [this] { return download::MasterPinWrite(Document(), m_host.Security()); };
  m_engine.SetStepHandlers(STEP_DOWNLOAD_MASTER_PIN, std::move(masterPin));

  CSessionEngine::StepHandlers resetPin = write(SecurityWriteOf(STEP_DOWNLOAD_RESET_PIN));
  resetPin.prepare = [this] { return m_resetPinBar.Prepare(); };
  resetPin.data = [this] { return download::ResetPinWrite(Document(), m_host.Security()); };
  m_engine.SetStepHandlers(STEP_DOWNLOAD_RESET_PIN, std::move(resetPin));

  CSessionEngine::StepHandlers uak = write(SecurityWriteOf(STEP_DOWNLOAD_UAK));
  uak.data = [this] { return download::UakWrite(Document()); };
  m_engine.SetStepHandlers(STEP_DOWNLOAD_UAK, std::move(uak));
}

// Step 33: the radio restarts with its new customisation.
void CDownloadSteps::RegisterReboot() {
  m_engine.SetStepHandlers(
      STEP_DOWNLOAD_REBOOT, CSessionEngine::OnReply([this](const Reply&) {
        if (!m_engine.IsAutomaticDownload())
          m_engine.Host().Post([this] { m_engine.OnOperationComplete(kCustomisationDownloaded); });
        if (m_pCommsDoc) m_pCommsDoc->ClearDownloadList();
        m_engine.NoteDownloadComplete();
        m_engine.RebootWait(false);
      }));
}
