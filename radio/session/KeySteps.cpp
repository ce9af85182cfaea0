#include "radio/session/KeySteps.h"

#include "model/RulesError.h"
#include "model/SckMaterial.h"
#include "radio/codec/RadioInformation.h"
#include "radio/session/DownloadWrites.h"
#include "radio/session/KeyHost.h"
#include "radio/session/RadioIdentity.h"
#include "radio/session/SessionEngine.h"
#include "radio/session/SessionHost.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

using namespace session;
using Reply = CSessionEngine::Reply;
using Kind = SessionHost::MessageKind;

using sck_material::kParameter;
// A sealed key with its version and RSO: the only type a delivery holds.
constexpr std::uint8_t kKeyWithVersionAndRso = sck_material::kSealed;
constexpr int kKeyPercentBase = 30;
constexpr char kProgrammingKeys[] = "Programming SSCK Material";

constexpr std::size_t kVersionDigits = 4;

constexpr char kNothingWritten[] = "nothing has been written to the radio.";

// The words of one chain's messages when it is cut off.
struct ChainWords {
  const char* operation;  // "the <operation>"
  const char* title;      // "<title> Unsuccessful: "
  const char* repeat;     // what to do, after the outcome
};
constexpr ChainWords kDeliveryWords{"SSCK key delivery", "SSCK Delivery",
                                    " Run Quick SSCK delivery again once the radio is connected."};
constexpr ChainWords kSingleKeyWords{"SCK key download", "SCK Key Download",
                                     " Download the key again once the radio is connected."};
constexpr ChainWords kSecurityWords{"security update", "Security Update",
                                    " Press Update again once the radio is connected."};

// What a chain cut off leaves in the radio, with what to repeat.
std::string CutText(Cut cut, const ChainWords& words, const std::string& outcome) {
  const std::string lead =
      cut == Cut::LinkLost
          ? std::string("The link to the radio was lost during the ") + words.operation + ".\n"
          : std::string("Closing the program stopped the ") + words.operation + ".\n";
  return lead + words.title + " Unsuccessful: " + outcome + words.repeat;
}

// Only the radio's restart was cut off: a radio switched off and on has made it anyway, while one
// whose program closed may wait for it.
std::string RestartCutText(Cut cut, const ChainWords& words) {
  if (cut == Cut::LinkLost) return {};
  return std::string("Closing the program stopped the radio's restart after the ") +
         words.operation + ": switch the radio off and on if it does not restart by itself.";
}

constexpr char kTeiWithheld[] =
    "The radio did not give its TEI, by which its key material is chosen in the key database: "
    "nothing has been written to it.";

std::string TeiReadCutText(Cut cut) {
  return std::string(cut == Cut::LinkLost
                         ? "The link to the radio was lost while its TEI was being read."
                         : "Closing the program stopped the reading of the radio's TEI.") +
         "\nNothing has been written to the radio. Run Quick SSCK delivery again once the radio "
         "is connected.";
}

const char* SecurityWriteName(int step) {
  switch (step) {
    case STEP_SECURITY_SETTING:
      return "security setting";
    case STEP_SECURITY_MASTER_PIN:
      return "master PIN";
    default:
      return "master reset PIN";
  }
}

// A delivery whose keys were chosen for the radio of TEI `chosenFor`, refused by the radio
// connected now, which gave `tei` (empty: none).
std::string OtherRadioText(const std::string& chosenFor, const std::string& tei) {
  const std::string radio =
      tei.empty() ? "The radio connected now gave no TEI, so it could not be checked to be"
                  : "The radio connected now (TEI " + tei + ") is not";
  return radio + " the radio whose keys were chosen (TEI " + chosenFor +
         "): nothing has been written to it, and the key database is as it was. Connect that "
         "radio and run Quick SSCK delivery again.";
}

// A key as the delivery's dialog lists it: by its number in decimal, not its [SCKN] text.
std::string ShownKeyName(const SsckKeyRow& row) {
  const std::optional<int> key = ssck::KeyNumberOf(row.sckn);
  return key ? std::to_string(*key) : row.sckn;
}

// The keys of `rows` that the radio acknowledged, and how many it did not.
std::string DeliveryOutcome(const std::vector<SsckKeyRow>& rows) {
  std::vector<std::string> acknowledged;
  for (const SsckKeyRow& row : rows)
    if (row.status != 0) acknowledged.push_back(ShownKeyName(row));
  const std::size_t others = rows.size() - acknowledged.size();
  if (acknowledged.empty())
    return "the radio acknowledged none of its keys: all " + std::to_string(others) +
           " are recorded as not delivered.";
  std::string outcome = std::string(acknowledged.size() == 1 ? "the radio may hold key "
                                                             : "the radio may hold keys ") +
                        JoinNames(acknowledged) +
                        ", which it acknowledged and which the key database and PASS.SSR record "
                        "as delivered";
  if (others > 0)
    outcome += "; the other " + std::to_string(others) + (others == 1 ? " is" : " are") +
               " recorded as not delivered (FAIL.SSR)";
  return outcome + ".";
}

// A row's version number: one to four hexadecimal digits.
std::optional<std::uint16_t> VersionOf(const std::string& text) {
  std::uint16_t version = 0;
  const char* end = text.data() + text.size();
  if (text.empty() || text.size() > kVersionDigits ||
      std::from_chars(text.data(), end, version, 16).ptr != end)
    return std::nullopt;
  return version;
}

// The row's key material goes to the radio whole: its sealed key and RSO at the lengths the write
// takes, and its version number.
bool IsWholeKeyMaterial(const SsckKeyRow& row) {
  const sck_material::Entry material{row.ssck, {}, row.rso, sck_material::kSealed};
  return sck_material::HoldsKey(material) &&
         sck_material::Fault(material, sck_material::kKey).empty() &&
         sck_material::Fault(material, sck_material::kRso).empty() && VersionOf(row.sckVn);
}

// The write of one key-database row, whole key material, as key number `key` of the radio.
download::Block KeyRecordWrite(const SsckKeyRow& row, int key) {
  download::Block block = {kParameter >> 8, kParameter & 0xFF, static_cast<std::uint8_t>(key),
                           kKeyWithVersionAndRso};
  download::PackHexDigits(block, row.ssck, static_cast<int>(row.ssck.size()));
  const std::uint16_t version = *VersionOf(row.sckVn);
  block.push_back(static_cast<std::uint8_t>(version >> 8));
  block.push_back(static_cast<std::uint8_t>(version));
  download::PackHexDigits(block, row.rso, static_cast<int>(row.rso.size()));
  return block;
}

}  // namespace

CKeySteps::CKeySteps(CSessionEngine& engine, KeyHost& host)
    : m_engine(engine), m_host(host), m_resetPinBar(engine, STEP_SECURITY_RESET_PIN) {
  RegisterSecurityUpdate();
  RegisterIdentityRead();
  RegisterKeyProgramming();
  // A delivery that a radio's failure ends still records and reports what the radio took.
  m_engine.AddAbortListener([this] { EndDelivery(); });
}

// A presence check in flight is no operation: the engine runs the first step once it is answered.
bool CKeySteps::CanStart() const {
  const auto rests = [](int step) { return step == STEP_IDLE || step == STEP_POLL; };
  return rests(m_engine.CurrentStep()) && rests(m_engine.NextStep()) &&
         !m_engine.Host().HasProgress();
}

CustomisationStore& CKeySteps::Document() const {
  if (!m_pCommsDoc) throw CRulesError("No customisation is open.", 0);
  return *m_pCommsDoc;
}

bool CKeySteps::StartSecurityUpdate(int mask, CustomisationStore& document) {
  if (!CanStart()) return false;
  m_nSecurityMask = mask;
  m_pCommsDoc = &document;
  m_bSecurityPrepared = false;
  m_securityTaken.clear();
  m_engine.Start(STEP_SECURITY_ENGINEERING_MODE);
  return true;
}

bool CKeySteps::StartIdentityRead() {
  if (!CanStart()) return false;
  m_strRadioTei.clear();  // until this radio's has been read
  m_engine.Host().OpenProgress("Reading TEI and ITSI");
  m_engine.Start(STEP_KEYS_HARDWARE_CODE);
  return true;
}

// An entry that would not reach the radio as the user's key is refused before anything is sent.
bool CKeySteps::StartSingleKey(int key, CustomisationStore& document) {
  if (key < 0 || key > ssck::kLastKeyNumber || !CanStart()) return false;
  std::string refusal;
  try {
    refusal = download::SckEntryRefusal(document, key);
  } catch (const CRulesError& error) {
    refusal = error.GetMessage();
  }
  if (!refusal.empty()) {
    m_engine.Tell(Kind::Warning, refusal + "\nNothing has been written to the radio.");
    return false;
  }
  m_nSsckKeyNumber = key;
  m_pCommsDoc = &document;
  m_records.clear();
  m_transfer = Transfer::NotOpen;
  m_host.OpenManualProgress(kProgrammingKeys);
  m_engine.Start(STEP_KEYS_ENGINEERING_MODE);
  return true;
}

// The keys were chosen by the TEI the identity read found: the radio connected now gives its TEI
// first, as the user may have changed radios while choosing.
bool CKeySteps::StartDatabaseDelivery(std::vector<SsckKeyRow> rows) {
  if (rows.empty() || !CanStart()) return false;
  m_nSsckKeyNumber = kDatabaseKeys;
  m_records = std::move(rows);
  m_nRecord = 0;
  m_transfer = Transfer::NotOpen;
  m_host.OpenManualProgress(kProgrammingKeys);
  m_engine.Start(STEP_KEYS_CONFIRM_TEI);
  return true;
}

// The security update goes down the list of writes from `point`: without an entered PIN of all
// its digits it writes nothing; the security setting and the master reset PIN need the 8-digit
// PIN.
int CKeySteps::NextUpdateStep(UpdatePoint point) const {
  const SecuritySelections& security = m_host.Security();
  switch (point) {
    case UpdatePoint::SecuritySetting:
      if (!security.HasFullPin()) return STEP_SECURITY_REBOOT;
      if (security.updateSecuritySetting && security.longPinEntered &&
          (m_nSecurityMask & kSecuritySetting))
        return STEP_SECURITY_SETTING;
      [[fallthrough]];
    case UpdatePoint::MasterPin:
      if (!security.HasFullPin()) return STEP_SECURITY_REBOOT;
      if (security.updateMasterPin && (m_nSecurityMask & kMasterPin))
        return STEP_SECURITY_MASTER_PIN;
      [[fallthrough]];
    case UpdatePoint::ResetPin:
      if (security.HasFullPin() && security.updateResetPin && security.longPinEntered &&
          (m_nSecurityMask & kResetPin))
        return STEP_SECURITY_RESET_PIN;
      [[fallthrough]];
    case UpdatePoint::Reboot:
      break;
  }
  return STEP_SECURITY_REBOOT;
}

// The writes the update makes once the radio is prepared, in their order.
std::vector<int> CKeySteps::SecurityWrites() const {
  std::vector<int> writes;
  for (int step = NextUpdateStep(UpdatePoint::SecuritySetting); step != STEP_SECURITY_REBOOT;) {
    writes.push_back(step);
    step = NextUpdateStep(step == STEP_SECURITY_SETTING      ? UpdatePoint::MasterPin
                          : step == STEP_SECURITY_MASTER_PIN ? UpdatePoint::ResetPin
                                                             : UpdatePoint::Reboot);
  }
  return writes;
}

// Steps 64, 66, 61, 62, 63 and 65. A failed write shows its warning and the chain goes on.
void CKeySteps::RegisterSecurityUpdate() {
  m_engine.SetStepHandlers(STEP_SECURITY_ENGINEERING_MODE,
                           CSessionEngine::OnReply([this](const Reply&) {
                             m_engine.SetDownloadWarnings(0);
                             m_engine.SetNextStep(STEP_SECURITY_PREPARE);
                           }));
  m_engine.SetStepHandlers(STEP_SECURITY_PREPARE, CSessionEngine::OnReply([this](const Reply&) {
                             m_bSecurityPrepared = true;
                             m_engine.SetNextStep(NextUpdateStep(UpdatePoint::SecuritySetting));
                           }));

  // Each write notes whether the radio took it, then goes down the list from the next point.
  const auto write = [this](int step, UpdatePoint next) {
    return CSessionEngine::OnReply([this, step, next](const Reply& reply) {
      if (reply.IsGood()) m_securityTaken.push_back(step);
      m_engine.SetNextStep(NextUpdateStep(next));
    });
  };
  CSessionEngine::StepHandlers setting = write(STEP_SECURITY_SETTING, UpdatePoint::MasterPin);
  setting.data = [this] { return download::SecuritySettingWrite(Document(), m_host.Security()); };
  m_engine.SetStepHandlers(STEP_SECURITY_SETTING, std::move(setting));

  CSessionEngine::StepHandlers masterPin = write(STEP_SECURITY_MASTER_PIN, UpdatePoint::ResetPin);
  masterPin.data = [this] { return download::MasterPinWrite(Document(), m_host.Security()); };
  m_engine.SetStepHandlers(STEP_SECURITY_MASTER_PIN, std::move(masterPin));

  CSessionEngine::StepHandlers resetPin = write(STEP_SECURITY_RESET_PIN, UpdatePoint::Reboot);
  resetPin.prepare = [this] { return m_resetPinBar.Prepare(); };
  resetPin.data = [this] { return download::ResetPinWrite(Document(), m_host.Security()); };
  m_engine.SetStepHandlers(STEP_SECURITY_RESET_PIN, std::move(resetPin));

  m_engine.SetStepHandlers(STEP_SECURITY_REBOOT, CSessionEngine::OnReply([this](const Reply&) {
                             m_engine.RebootWait(false);
                           }));

  m_engine.SetCutOff({STEP_SECURITY_ENGINEERING_MODE, STEP_SECURITY_PREPARE, STEP_SECURITY_SETTING,
                      STEP_SECURITY_MASTER_PIN, STEP_SECURITY_RESET_PIN, STEP_SECURITY_REBOOT},
                     Unresumable([this](Cut cut) { return SecurityUpdateCutOff(cut); }));
}

// Steps 68 to 70: the hardware code and the build text are read as the radio expects before its
// TEI; only the TEI is kept, so a radio that withholds the first two goes on. A TEI withheld, or a
// reply too short to hold one, ends the operation.
void CKeySteps::RegisterIdentityRead() {
  m_engine.SetStepHandlers(STEP_KEYS_HARDWARE_CODE, CSessionEngine::OnReply([this](const Reply&) {
                             m_engine.SetNextStep(STEP_KEYS_BUILD_TEXT);
                           }));
  m_engine.SetStepHandlers(STEP_KEYS_BUILD_TEXT, CSessionEngine::OnReply([this](const Reply&) {
                             m_engine.SetNextStep(STEP_KEYS_TEI);
                           }));
  m_engine.SetStepHandlers(
      STEP_KEYS_TEI, CSessionEngine::OnReply([this](const Reply& reply) {
        // Keys are chosen by the whole TEI: a part of one selects none.
        if (!reply.IsGood() || reply.Size() < radio_info::kTeiReplyBytes) {
          m_engine.Tell(Kind::Warning,
                        reply.IsGood() ? radio_info::kDataNotReceivedText : kTeiWithheld);
          m_engine.AbortComms();
          return;
        }
        m_strRadioTei = radio_info::TeiFromReply(reply.data, reply.Size(), radio_info::kTeiDigits);
        m_engine.EndOperation();
        m_engine.Host().CloseProgress();
        m_engine.Host().Post([this] { m_host.OnRadioIdentityRead(); });
      }));

  m_engine.SetCutOff({STEP_KEYS_HARDWARE_CODE, STEP_KEYS_BUILD_TEXT, STEP_KEYS_TEI},
                     Unresumable(TeiReadCutText));
}

// Steps 72 to 77 and 82.
void CKeySteps::RegisterKeyProgramming() {
  m_engine.SetStepHandlers(
      STEP_KEYS_CONFIRM_TEI, CSessionEngine::OnReply([this](const Reply& reply) {
        const std::string tei =
            radio_identity::TeiOfReply(reply.IsGood(), reply.data, reply.Size());
        if (!tei.empty() && tei == m_strRadioTei) {
          m_engine.SetNextStep(STEP_KEYS_ENGINEERING_MODE);
          return;
        }
        EndDelivery();  // nothing was sent: nothing is recorded
        m_engine.EndOperation();
        m_engine.Host().CloseProgress();
        m_engine.Tell(Kind::Warning, OtherRadioText(m_strRadioTei, tei));
      }));
  m_engine.SetStepHandlers(
      STEP_KEYS_ENGINEERING_MODE,
      CSessionEngine::OnReply([this](const Reply&) { m_engine.SetNextStep(STEP_KEYS_PREPARE); }));
  m_engine.SetStepHandlers(STEP_KEYS_PREPARE, CSessionEngine::OnReply([this](const Reply&) {
                             m_engine.SetNextStep(STEP_KEYS_TRANSFER_START);
                           }));
  m_engine.SetStepHandlers(STEP_KEYS_TRANSFER_START, CSessionEngine::OnReply([this](const Reply&) {
                             m_transfer = Transfer::Open;
                             if (m_nSsckKeyNumber != kDatabaseKeys) {
                               m_engine.SetNextStep(STEP_KEYS_SINGLE_KEY);
                               return;
                             }
                             m_nRecord = 0;
                             NextRecord();
                           }));

  // A failed write is passed on: the key keeps status 0 and the next one follows.
  CSessionEngine::StepHandlers record = CSessionEngine::OnReply([this](const Reply& reply) {
    m_records[m_nRecord].status = reply.IsGood() ? 1 : 0;
    RecordAndTell();
    NextRecord();
  });
  record.prepare = [this] {
    if (m_engine.Host().HasProgress())
      m_engine.Host().SetProgressPercent(*ssck::KeyNumberOf(m_records[m_nRecord].sckn) +
                                         kKeyPercentBase);
    return true;
  };
  record.data = [this] {
    const SsckKeyRow& row = m_records[m_nRecord];
    return KeyRecordWrite(row, *ssck::KeyNumberOf(row.sckn));
  };
  m_engine.SetStepHandlers(STEP_KEYS_RECORD, std::move(record));

  CSessionEngine::StepHandlers single = CSessionEngine::OnReply(
      [this](const Reply&) { m_engine.SetNextStep(STEP_KEYS_TRANSFER_END); });
  single.data = [this] { return download::SckEntryWrite(Document(), m_nSsckKeyNumber); };
  m_engine.SetStepHandlers(STEP_KEYS_SINGLE_KEY, std::move(single));

  m_engine.SetStepHandlers(STEP_KEYS_TRANSFER_END, CSessionEngine::OnReply([this](const Reply&) {
                             m_transfer = Transfer::Closed;
                             m_engine.Tell([this] { EndDelivery(); });
                             m_engine.SetNextStep(STEP_KEYS_REBOOT);
                           }));
  m_engine.SetStepHandlers(STEP_KEYS_REBOOT, CSessionEngine::OnReply([this](const Reply&) {
                             m_engine.RebootWait(true);
                           }));

  m_engine.SetCutOff({STEP_KEYS_CONFIRM_TEI, STEP_KEYS_ENGINEERING_MODE, STEP_KEYS_PREPARE,
                      STEP_KEYS_TRANSFER_START, STEP_KEYS_RECORD, STEP_KEYS_SINGLE_KEY,
                      STEP_KEYS_TRANSFER_END, STEP_KEYS_REBOOT},
                     Unresumable([this](Cut cut) { return KeyProgrammingCutOff(cut); }));
}

// What a cut-off update leaves: the writes the radio took, and those it may not have. Once every
// write was taken only the restart is lost.
std::string CKeySteps::SecurityUpdateCutOff(Cut cut) const {
  if (!m_bSecurityPrepared) return CutText(cut, kSecurityWords, kNothingWritten);
  std::vector<std::string> taken;
  std::vector<std::string> missing;
  for (const int step : SecurityWrites()) {
    const bool wasTaken =
        std::find(m_securityTaken.begin(), m_securityTaken.end(), step) != m_securityTaken.end();
    (wasTaken ? taken : missing).push_back(SecurityWriteName(step));
  }
  if (missing.empty()) return RestartCutText(cut, kSecurityWords);
  std::string outcome;
  if (!taken.empty()) outcome = "the radio holds the new " + JoinNames(taken) + "; ";
  outcome += "the new " + JoinNames(missing) + " may not be set.";
  return CutText(cut, kSecurityWords, outcome);
}

// A row whose key number is empty, not hexadecimal or beyond key 31, or whose key material is
// not whole, would reach the radio as some other key: it is not written, and the status reports
// list it as not delivered.
void CKeySteps::NextRecord() {
  while (m_nRecord < m_records.size() && (!ssck::KeyNumberOf(m_records[m_nRecord].sckn) ||
                                          !IsWholeKeyMaterial(m_records[m_nRecord]))) {
    m_records[m_nRecord].status = 0;
    RecordAndTell();
  }
  m_engine.SetNextStep(m_nRecord < m_records.size() ? STEP_KEYS_RECORD : STEP_KEYS_TRANSFER_END);
}

// The row's status is the delivery's record before the key database is given it: the database's
// message of a status it cannot take lets the link go on, and a delivery ended meanwhile records
// only the rows after it as not delivered.
void CKeySteps::RecordAndTell() {
  const SsckKeyRow recorded = m_records[m_nRecord++];
  m_engine.Tell([&] { m_host.StoreKeyStatus(recorded); });
}

// The key in flight, and those not written yet, were not acknowledged in this delivery, whatever
// an earlier delivery recorded: they are recorded and reported as not delivered.
std::vector<SsckKeyRow> CKeySteps::EndDelivery() {
  if (m_records.empty()) return {};  // no delivery runs
  std::vector<SsckKeyRow> reported;
  if (m_transfer != Transfer::NotOpen) {
    for (; m_nRecord < m_records.size(); ++m_nRecord) {
      m_records[m_nRecord].status = 0;
      m_host.StoreKeyStatus(m_records[m_nRecord]);
    }
    reported = std::move(m_records);
  }
  m_records.clear();
  m_host.EndDelivery(reported);
  return reported;
}

// What a cut-off key programming leaves; a delivery records and reports what the radio took
// first. Once the transfer is closed only the restart is lost.
std::string CKeySteps::KeyProgrammingCutOff(Cut cut) {
  const bool delivery = m_nSsckKeyNumber == kDatabaseKeys;
  const ChainWords& words = delivery ? kDeliveryWords : kSingleKeyWords;
  if (m_transfer == Transfer::Closed) return RestartCutText(cut, words);
  if (delivery) {
    const std::vector<SsckKeyRow> reported = EndDelivery();
    return CutText(cut, words,
                   reported.empty() ? std::string(kNothingWritten) : DeliveryOutcome(reported));
  }
  return CutText(
      cut, words,
      m_transfer == Transfer::Open ? "the radio may not hold the key." : kNothingWritten);
}
