#include "alignment/qt/PrepForRxAlign.h"

#include "alignment/AlignParamStore.h"
#include "alignment/qt/AlignPrepText.h"
#include "alignment/qt/AlignmentTool.h"
#include "app/MainFrame.h"
#include "app/Message.h"
#include "app/core/ProgrammerSettings.h"
#include "platform/qt/DialogUnits.h"

namespace {

enum State {
  Start = 0,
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

CPrepForRxAlign::CPrepForRxAlign(CAlignmentTool& tool)
    : CAlignCommsPage(tool, kHostType, tr("Preparation for Rx Alignment")) {
  setMinimumWidth(platform::qt::DialogUnits(*this).PixelsX(320));
}

void CPrepForRxAlign::showEvent(QShowEvent* event) {
  CAlignCommsPage::showEvent(event);
  if (m_bStarted) return;
  m_bStarted = true;
  BeginRun();
  PostCommsControl();
}

void CPrepForRxAlign::OnCommsControl() {
  CMainFrame& frame = Tool().Frame();
  if (!IsLinkReady()) {
    CMessage::Critical(
        prep_text::CommsError(frame.GetLinkState(), prep_text::LastAction(m_nLastState, "")),
        mb::SYSTEMMODAL);
    FinishRun(IDCANCEL);
    return;
  }
  m_nLastState = m_nState;
  switch (m_nState) {
    case Start:
      frame.OpenProgressDialog("Read Rx alignment defaults from file...", true);
      m_nState = LoadFile;
      PostCommsControl();
      return;
    case LoadFile:
      if (!LoadDefaults()) {
        FinishRun(IDCANCEL);
        return;
      }
      Next(WriteRxFrequencies, 10);
      return;
    case Finished:
      FinishRun(IDOK);
      return;
    default:
      break;
  }
  if (const WriteRow* write = WriteOf(m_nState))
    SendParameterWrite(write->request, write->parameter);
}

// The configured file, else one the user chooses: that one is kept by its full path and read
// for the receiver values only, like the configured one, so that the session's transmitter
// values and hardware code stay as they are.
bool CPrepForRxAlign::LoadDefaults() {
  CAlignParamStore* store = Tool().GetAlignParamStore();
  if (!store) return false;
  Tool().SetProgressText("Reading alignment from config file");
  if (store->LoadConfigFile(true)) return true;
  const std::string path = Tool().ChooseConfigurationFile("*.cfg");
  if (path.empty()) {
    CMessage::Warning(prep_text::kNoFileChosen);
    return false;
  }
  Tool().Settings().SetConfigurationFilePath(path);
  return store->LoadConfigFile(true, path);
}

void CPrepForRxAlign::Next(int state, int percent) {
  m_nState = state;
  Tool().SetProgressPercent(percent);
  PostCommsControl();
}

void CPrepForRxAlign::OnPageReply(int, const std::uint8_t*) {
  if (const WriteRow* write = WriteOf(m_nState)) Next(write->next, write->percent);
}

void CPrepForRxAlign::OnRunAborted() {
  Tool().CloseProgress();
  reject();
}

int CPrepForRxAlign::OnWrongMode(int, int, int, const std::uint8_t*, int) {
  Tool().CloseProgress();
  return 0;
}

int CPrepForRxAlign::OnRequestRejected() {
  Tool().CloseProgress();
  CMessage::Critical("Error downloading RX alignment values to the radio ", mb::SYSTEMMODAL);
  return CAlignCommsPage::OnRequestRejected();
}
