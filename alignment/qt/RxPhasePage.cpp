#include "alignment/qt/RxPhasePage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "alignment/AlignParamStore.h"
#include "alignment/AlignPrepText.h"
#include "alignment/AlignStatus.h"
#include "alignment/qt/AlignmentTool.h"
#include "app/MainFrame.h"
#include "app/Message.h"
#include "app/core/RadioIdentity.h"
#include "radio/link/CommsRequest.h"

namespace {

constexpr int kPortablePhases = 8;
constexpr int kMobilePhases = 9;
constexpr int kLocked = 1;
constexpr std::uint8_t kRssiOutput = 5;
constexpr std::uint8_t kReadLevel = 10;
constexpr std::uint8_t kSetAttenuator = 19;
constexpr std::uint8_t kSetAgc = 20;
constexpr std::uint8_t kSelectRxFrequency = 37;
constexpr double kChannelSpacing = 0.00625;  // MHz
constexpr double kChannelOffset = 0.002;     // MHz

// The heading in bold over the page's lines.
std::vector<std::string> HeadingAndLines(const CRxPhasePage::Texts& texts) {
  std::vector<std::string> lines = {texts.heading};
  lines.insert(lines.end(), texts.lines.begin(), texts.lines.end());
  return lines;
}

}  // namespace

CRxPhasePage::CRxPhasePage(CAlignmentTool& tool, int hostType, int phase, int testFrequency,
                           const Texts& texts)
    : CAlignPhasePage(tool, hostType, PhaseTitle(phase, tool.IsPortableRadio()),
                      HeadingAndLines(texts)),
      m_nPhase(phase),
      m_nTestFrequency(testFrequency) {
  QFont bold = Line(0)->font();
  bold.setBold(true);
  Line(0)->setFont(bold);
  if (texts.frequencyLabel) {
    auto* row = new QHBoxLayout;
    m_frequency = new QLineEdit(this);
    m_frequency->setReadOnly(true);
    row->addWidget(new QLabel(QString::fromUtf8(texts.frequencyLabel), this));
    row->addWidget(m_frequency);
    row->addWidget(new QLabel("MHz", this));
    Controls()->addLayout(row);
    ShowTestFrequency(texts.pageName);
  }
  Button(alignEndNext)->setEnabled(false);
}

QString CRxPhasePage::PhaseTitle(int phase, bool portable) {
  return QString("Rx Alignment - Phase %1 of %2")
      .arg(phase)
      .arg(portable && phase <= kPortablePhases ? kPortablePhases : kMobilePhases);
}

std::vector<std::string> CRxPhasePage::MeasuringLines(const char* description,
                                                      const char* generatorLevel) {
  return {description, "To continue:", generatorLevel, "Click the OK button.",
          "Click the Close button to Close the wizard."};
}

// The generator's frequency: the channel's frequency in the band, with the offset at which the
// radio's receiver is measured.
void CRxPhasePage::ShowTestFrequency(const char* pageName) {
  CAlignParamStore* store = Tool().GetAlignParamStore();
  std::string band;
  if (store) store->GetText(CParamIndex(901, 2), band);
  const std::optional<double> base =
      BandBaseFrequency(band, Tool().Frame().AlignmentValues().GetAlignBandIndex());
  if (!base)
    throw std::string(pageName) +
        "::OnInitDialog:\nAn invalid value was found in parameter [0901.2].";
  const auto channel =
      *static_cast<const std::uint16_t*>((*store)[CParamIndex(905, m_nTestFrequency)]);
  m_frequency->setText(
      QString::asprintf("%8.5f", channel * kChannelSpacing + *base + kChannelOffset));
}

CAlignParamStore& CRxPhasePage::Store() const {
  CAlignParamStore* store = Tool().GetAlignParamStore();
  if (!store) throw std::string("No alignment session is open.");
  return *store;
}

std::uint8_t CRxPhasePage::StoredByte(int number) const {
  return *static_cast<const std::uint8_t*>(Store()[CParamIndex(number)]);
}

void CRxPhasePage::StoreByte(const CParamIndex& index, std::uint8_t value) {
  *static_cast<std::uint8_t*>(Store()[index]) = value;
  Store().Set(index, CAlignParamStore::kPresent);
}

void CRxPhasePage::OnOk() {
  if (!Tool().Status().CheckBeforePhase(CAlignStatus::kRx, m_nPhase)) return;
  m_nState = 0;
  BeginPhase();
  StartRun();
}

void CRxPhasePage::Go(int state) {
  m_nState = state;
  PostCommsControl();
}

void CRxPhasePage::done(int code) {
  if (code == alignEndPrev && CMessage::Warning(prep_text::kRxBackQuestion, mb::OKCANCEL) != IDOK)
    return;
  CAlignPhasePage::done(code);
}

void CRxPhasePage::OnCommsControl() {
  if (!IsLinkReady()) return CannotCommunicate();
  RunState();
}

void CRxPhasePage::OnRunAborted() {
  m_bAwaitingLock = false;
  Tool().CloseProgress();
  OnRunEnded();
  CAlignPhasePage::OnRunAborted();
  Button(alignEndNext)->setEnabled(false);
}

void CRxPhasePage::Fail(const std::string& text) {
  Tool().CloseProgress();
  CMessage::Warning(text);
  AbortComms();
}

void CRxPhasePage::Complete() {
  Tool().Status().SetPhaseDone(CAlignStatus::kRx, m_nPhase, true);
  OnRunEnded();
  FinishRun(alignEndOk);
}

void CRxPhasePage::MarkPhaseOutstanding() {
  Tool().Status().SetPhaseDone(CAlignStatus::kRx, Phase(), false);
}

void CRxPhasePage::SendAttenuator(bool in) {
  SetLinkState(SendCommandByte(kSetAttenuator, in ? 1 : 0));
}

void CRxPhasePage::SendAgc(std::uint8_t value) { SetLinkState(SendCommandByte(kSetAgc, value)); }

void CRxPhasePage::SendLevelRead() { SetLinkState(SendCommand(kReadLevel)); }

void CRxPhasePage::SendSelectRxFrequency(int frequency) {
  SetLinkState(SendCommandByte(kSelectRxFrequency, static_cast<std::uint8_t>(frequency)));
}

void CRxPhasePage::SendReceiverTestOn() {
  m_bAwaitingLock = true;
  SendRxTestOn();
}

std::string CRxPhasePage::LockFailureText() const {
  return "Synthesiser Lock Test. The Radio would not lock on Rx test frequency " +
         Store().FormatRxTestFreq(m_nTestFrequency) +
         "MHz.\nThis may mean that the radio will not operate at frequencies close to "
         "this.\nThis process will be aborted";
}

bool CRxPhasePage::CheckLock(int count, const std::uint8_t* data) {
  m_bAwaitingLock = false;
  if (!CheckHasData(count)) return false;
  if (data[0] == kLocked) return true;
  Fail(LockFailureText());
  return false;
}

bool CRxPhasePage::CheckHasData(int count) {
  if (count > 0) return true;
  Fail(prep_text::kDataNotReceived);
  return false;
}

void CRxPhasePage::SendRssiRead() {
  SetLinkState(SendCommandByte(radio::MSG_READ_ADC, kRssiOutput));
}

std::optional<std::uint8_t> CRxPhasePage::RssiOf(int count, const std::uint8_t* data) {
  if (count <= 1) {
    Fail(prep_text::kDataNotReceived);
    return std::nullopt;
  }
  // Output 5 answers with its number and one reading byte.
  if (count != 2) {
    Fail(prep_text::kDataError);
    return std::nullopt;
  }
  return data[1];
}

int CRxPhasePage::OnUnspecifiedFailure(int, int count, const std::uint8_t* data, int) {
  if (!m_bAwaitingLock) return 0;
  m_bAwaitingLock = false;
  const int detail = count > 1 ? data[1] : -1;
  const std::string frequency = Store().FormatRxTestFreq(m_nTestFrequency);
  std::string text;
  if (detail == 0)
    text = LockFailureText();
  else if (detail == 1)
    text =
        "Error returned from radio.\nSynthesiser Lock Test. The Radio locked on Rx test "
        "frequency " +
        frequency + "MHz.\nThis process will be aborted";
  else
    text = "Unspecified Comms Failure (unrecognised failure code).\nThis process will be aborted";
  Fail(text);
  return 1;
}
