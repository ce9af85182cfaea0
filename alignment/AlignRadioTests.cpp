#include "alignment/AlignRadioTests.h"

#include "alignment/AlignRun.h"
#include "alignment/AlignRunHost.h"

namespace {

// Stands in for a page that went with tests on: a run of no steps of its own, the frame's comms
// client until the tests are off, switched off as soon as the link can carry it.
class CAlignSwitchOffKeeper final : public CAlignRun {
 public:
  CAlignSwitchOffKeeper(AlignRunHost& host, int hostType) : CAlignRun(host, hostType, nullptr) {}

 private:
  void OnStep() override {}
  void OnReply(int, const std::uint8_t*) override {}
  void OnRunAborted() override {}
  // Posted: the keeper is still inside its own reply handling.
  void OnSwitchedOff() override {
    PostGuarded([this] { Host().RadioTests().DropKeeper(); });
  }
};

}  // namespace

CAlignRadioTests::CAlignRadioTests() = default;

CAlignRadioTests::~CAlignRadioTests() = default;

void CAlignRadioTests::NoteRequest(std::uint8_t code, const std::vector<std::uint8_t>& data) {
  if (code == kTransmitterOn || code == kRunTxPhase2) m_bTxOn = true;
  if (code == kRxTestOn) m_bRxOn = true;
  // The adjustment's word, high byte first; -1 for any other request.
  const int word = code == kBiasAdjustment && data.size() == 2 ? data[0] << 8 | data[1] : -1;
  if (word == kAdjustmentStart) m_bAdjustmentOn = true;
  m_bStopOutstanding = word == kAdjustmentStop;
  m_nOutstanding = code;
}

void CAlignRadioTests::NoteAnswered() {
  if (m_nOutstanding == kTransmitterOff) m_bTxOn = false;
  if (m_nOutstanding == kRxTestOff) m_bRxOn = false;
  if (m_bStopOutstanding) m_bAdjustmentOn = false;
  m_nOutstanding = 0;
  m_bStopOutstanding = false;
}

bool CAlignRadioTests::IsSwitchOffOutstanding() const {
  return m_nOutstanding == kTransmitterOff || m_nOutstanding == kRxTestOff || m_bStopOutstanding;
}

std::uint8_t CAlignRadioTests::NextSwitchOff() const {
  if (m_bAdjustmentOn) return kBiasAdjustment;
  if (m_bRxOn) return kRxTestOff;
  if (m_bTxOn) return kTransmitterOff;
  return 0;
}

void CAlignRadioTests::Forget() {
  m_bTxOn = m_bRxOn = m_bAdjustmentOn = false;
  NoteUnanswered();
  m_bWaitForLinkUp = false;
}

void CAlignRadioTests::KeepSwitchingOff(AlignRunHost& host, int hostType) {
  auto keeper = std::make_unique<CAlignSwitchOffKeeper>(host, hostType);
  keeper->m_bKeeper = true;
  m_keeper = std::move(keeper);
}

void CAlignRadioTests::DropKeeper() { m_keeper.reset(); }
