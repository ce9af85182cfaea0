#include "alignment/PrepForRxAlignRun.h"

#include "alignment/AlignParamStore.h"
#include "alignment/AlignPrepText.h"
#include "alignment/AlignRunHost.h"
#include "alignment/AlignSequencer.h"
#include "alignment/AlignStatus.h"

namespace {

using MessageKind = AlignRunHost::MessageKind;

enum State {
  OpenProgress = 0,
  LoadFile = 2,
  WriteRxFrequencies = 8,
  WriteIfFilter = 20,
  WriteRssi = 21,
  Finished = 30
};

struct WriteRow {
  int state;
  std::uint8_t request;
  int parameter;
  int percent;
  int next;
};
constexpr WriteRow kWrites[] = {
    {WriteRxFrequencies, 35, 905, 18, WriteIfFilter},
    {WriteIfFilter, 8, 939, 92, WriteRssi},
    {WriteRssi, 26, 940, 100, Finished},
};

const WriteRow* WriteOf(int state) {
  for (const WriteRow& row : kWrites)
    if (row.state == state) return &row;
  return nullptr;
}

}  // namespace

CPrepForRxAlignRun::CPrepForRxAlignRun(AlignPrepHost& host, AlignRunView& view)
    : CAlignRun(host, kHostType, &view), m_host(host) {}

void CPrepForRxAlignRun::Start() {
  if (m_bStarted) return;
  m_bStarted = true;
  BeginRun();
  PostStep();
}

void CPrepForRxAlignRun::OnCancel() {
  if (!IsRunning()) Close(alignEndCancel);
}

void CPrepForRxAlignRun::OnStep() {
  if (!IsLinkReady()) {
    m_host.ShowMessage(
        MessageKind::Critical,
        prep_text::CommsError(m_host.GetLinkState(), prep_text::LastAction(m_nLastState, "")));
    return FinishRun(alignEndCancel);
  }
  m_nLastState = State();
  switch (State()) {
    case OpenProgress:
      m_host.OpenProgress("Read Rx alignment defaults from file...");
      return Next(LoadFile);
    case LoadFile:
      if (!LoadDefaults()) return IsRunning() ? FinishRun(alignEndCancel) : void();
      if (!IsRunning()) return;  // ended while a box of the file was open
      // The file's values replace what the receiver phases measured: the receiver alignment is
      // to be done again from its first phase, and a close warns that it is not.
      m_host.Status().SetComplete(CAlignStatus::kRx, false);
      return Next(WriteRxFrequencies, 10);
    case Finished:
      return FinishRun(alignEndOk);
    default:
      break;
  }
  if (const WriteRow* write = WriteOf(State()))
    RequestParameterWrite(write->request, write->parameter);
}

// The configured file, else one the user chooses: that one is kept by its full path and read
// for the receiver values only, like the configured one, so that the session's transmitter
// values and hardware code stay as they are.
bool CPrepForRxAlignRun::LoadDefaults() {
  CAlignParamStore* store = m_host.GetAlignParamStore();
  if (!store) return false;
  m_host.SetProgressText("Reading alignment from config file");
  if (store->LoadConfigFile(true)) return true;
  const std::optional<std::string> path = m_host.ChooseConfigurationFile("*.cfg");
  // Closed when the run ended meanwhile: the run has been cut off, and says so.
  if (!path || !IsRunning()) return false;
  if (path->empty()) {
    m_host.ShowMessage(MessageKind::Warning, prep_text::kNoFileChosen);
    return false;
  }
  m_host.SetConfigurationFilePath(*path);
  return store->LoadConfigFile(true, *path);
}

void CPrepForRxAlignRun::Next(int state, int percent) {
  m_host.SetProgressPercent(percent);
  CAlignRun::Next(state);
}

void CPrepForRxAlignRun::OnReply(int, const std::uint8_t*) {
  if (const WriteRow* write = WriteOf(State())) Next(write->next, write->percent);
}

void CPrepForRxAlignRun::OnRunAborted() {
  m_host.CloseProgress();
  Close(alignEndCancel);
}

int CPrepForRxAlignRun::OnWrongMode(int, int, int, const std::uint8_t*, int) {
  m_host.CloseProgress();
  return 0;
}

int CPrepForRxAlignRun::OnRequestRejected() {
  m_host.CloseProgress();
  m_host.ShowMessage(MessageKind::Critical, "Error downloading RX alignment values to the radio ");
  return CAlignRun::OnRequestRejected();
}
