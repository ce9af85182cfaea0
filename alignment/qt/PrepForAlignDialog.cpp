#include "alignment/qt/PrepForAlignDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

#include "alignment/AlignParamStore.h"
#include "alignment/AlignRadioKind.h"
#include "alignment/qt/AlignPrepText.h"
#include "alignment/qt/AlignmentTool.h"
#include "app/MainFrame.h"
#include "app/Message.h"
#include "app/QmvDoc.h"
#include "app/core/ProgrammerSettings.h"

namespace {

constexpr std::uint8_t kEnterEngineeringMode = 117;
constexpr std::uint8_t kReadParameter = 157;
constexpr std::uint8_t kReadAlignmentData = 1;
constexpr std::uint8_t kSetRadioKind = 115;
constexpr std::uint8_t kSelectBand = 40;
constexpr std::uint8_t kWriteTxMatrix = 17;
constexpr int kHardwareCode = 901;
constexpr int kTei = 960;
constexpr int kSerialNumber = 970;
constexpr std::size_t kSerialCharacters = 15;

constexpr char kUseFileQuestion[] =
    "Alignment data will be retrieved from the alignment configuration file, rather than the "
    "radio.\nIs this correct?";
constexpr char kRetryQuestion[] = "Do you wish to retry or cancel Preparation for Alignment?";

// The states of the run.
enum State {
  EnterEngineeringMode = 0,
  ReadHardwareCode = 1,
  ReadAlignment = 2,
  ReadTei = 3,
  ReadSerialNumber = 4,
  FirstWrite = 6,
  WriteTxMatrix = 10,
  // A dual-band radio's second band: its matrix 921 written with the band selected.
  SelectBand1 = 26,
  WriteTxMatrixBand1 = 27,
  SelectBand0 = 28,
  SetRadioKind = 29,
  Finished = 30,
  Cancelled = 32,
};

// The writes of a preparation from a file: each state sends one parameter and goes on to the
// next row's state.
struct WriteRow {
  int state;
  std::uint8_t request;
  int parameter;
  int percent;
};
constexpr WriteRow kWrites[] = {
    {6, 34, 900, 19},  {8, 35, 905, 22},  {9, 9, 910, 26},   {10, 17, 920, 30}, {11, 7, 922, 33},
    {12, 6, 930, 37},  {13, 18, 932, 41}, {14, 21, 933, 44}, {15, 22, 934, 48}, {16, 23, 935, 52},
    {17, 24, 936, 56}, {18, 25, 937, 59}, {19, 27, 938, 63}, {20, 8, 939, 67},  {21, 26, 940, 70},
    {22, 29, 950, 74}, {23, 2, 951, 78},  {24, 3, 952, 81},  {25, 4, 953, 85},
};

const WriteRow* WriteOf(int state) {
  for (const WriteRow& row : kWrites)
    if (row.state == state) return &row;
  return nullptr;
}

// The pieces of a hardware code that make up 901.1 to 901.8.
constexpr std::size_t kHardwareCodePieces[] = {3, 2, 1, 2, 1, 1, 1, 4};

std::string Piece(const std::string& text, std::size_t position, std::size_t length) {
  return position < text.size() ? text.substr(position, length) : std::string();
}

}  // namespace

CPrepForAlignDialog::CPrepForAlignDialog(CAlignmentTool& tool)
    : CAlignCommsPage(tool, kHostType, tr("Preparation for Alignment")),
      m_ok(new QPushButton(tr("OK"), this)),
      m_cancel(new QPushButton(tr("Cancel"), this)) {
  for (const char* line :
       {"Please follow the procedure below:", "> Connect power supply and TIU.",
        "> Set power supply current limit to 1A.", "> Switch on power supply.",
        "> Switch on equipment under test.", "> Check that power supply current is less than 1A.",
        "> Click the OK button."})
    Body()->addWidget(new QLabel(tr(line), this));
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(m_ok, QDialogButtonBox::AcceptRole);
  buttons->addButton(m_cancel, QDialogButtonBox::RejectRole);
  Body()->addWidget(buttons);
  m_ok->setDefault(true);
  connect(m_ok, &QPushButton::clicked, this, &CPrepForAlignDialog::OnOk);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The portable flag follows the document's hardware code, by the one rule of the program.
CPrepForAlignDialog::~CPrepForAlignDialog() {
  if (CQmvDoc* doc = Tool().Frame().GetDocument())
    Tool().Frame().AlignmentValues().SetPortableRadio(
        IsPortableHardwareCode(doc->GetHardwareCode()) ? 1 : 0);
}

// However the dialog ends other than with OK, the store it made goes with it.
void CPrepForAlignDialog::done(int code) {
  if (code != IDOK) {
    Tool().CloseProgress();
    Tool().CloseAlignParamStore();
  }
  CAlignCommsPage::done(code);
}

void CPrepForAlignDialog::EnableButtons(bool enable) {
  m_ok->setEnabled(enable);
  m_cancel->setEnabled(enable);
}

void CPrepForAlignDialog::OnOk() {
  m_bUseConfigFile = Tool().IsAlignStart() || Tool().Settings().GetUseConfigurationFile() != 0;
  if (m_bUseConfigFile) {
    const int answer = CMessage::Warning(kUseFileQuestion, mb::YESNOCANCEL);
    if (answer == IDCANCEL) {
      reject();
      return;
    }
    if (answer == IDNO) m_bUseConfigFile = false;
  }
  m_nState = EnterEngineeringMode;
  m_nLastState = -1;
  EnableButtons(false);
  BeginRun();
  PostCommsControl();
}

std::string CPrepForAlignDialog::LastActionText() const {
  return prep_text::LastAction(m_nLastState,
                               "The comms process performed before this "
                               "Preparation for Alignment.");
}

void CPrepForAlignDialog::OnCommsControl() {
  if (m_nState != Finished && m_nState != Cancelled && !IsSecondaryHostActive() && !IsLinkReady()) {
    CMessage::Critical(prep_text::CommsError(Tool().Frame().GetLinkState(), LastActionText()),
                       mb::SYSTEMMODAL);
    AbortComms();
    return;
  }
  m_nLastState = m_nState;
  CMainFrame& frame = Tool().Frame();
  switch (m_nState) {
    case EnterEngineeringMode:
      if (!frame.GetProgressDialog()) frame.OpenProgressDialog("Preparing for alignment", true);
      SetLinkState(SendCommand(kEnterEngineeringMode));
      return;
    case ReadHardwareCode:
      SetLinkState(SendCommandWord(kReadParameter, kHardwareCode));
      return;
    case ReadAlignment:
      if (!OpenStore()) return;
      if (m_bUseConfigFile) {
        ReadFromFile();
        return;
      }
      Tool().SetProgressText("Reading alignment from radio");
      SetLinkState(SendCommand(kReadAlignmentData));
      return;
    case ReadTei:
      SetLinkState(SendCommandWord(kReadParameter, kTei));
      return;
    case ReadSerialNumber:
      SetLinkState(SendCommandWord(kReadParameter, kSerialNumber));
      return;
    case SetRadioKind:
      SetLinkState(SendCommandByte(kSetRadioKind, Tool().IsPortableRadio() ? 2 : 1));
      return;
    case SelectBand1:
    case SelectBand0:
      SetLinkState(SendCommandByte(kSelectBand, m_nState == SelectBand1 ? 1 : 0));
      return;
    case WriteTxMatrixBand1:
      SendParameterWrite(kWriteTxMatrix, 921);
      return;
    case Finished:
      FinishRun(IDOK);
      return;
    case Cancelled:
      FinishRun(IDCANCEL);
      return;
    default:
      break;
  }
  if (const WriteRow* write = WriteOf(m_nState)) {
    if (write->state == FirstWrite) Tool().SetProgressText("Downloading alignment to radio");
    SendParameterWrite(write->request, write->parameter);
  }
}

bool CPrepForAlignDialog::OpenStore() {
  try {
    Tool().OpenAlignParamStore();
    return true;
  } catch (const std::string& text) {
    CMessage::Critical(text);
  }
  AbortComms();
  return false;
}

// The file the user chooses is kept by its full path and read from there, whatever the
// command line or the settings named before.
void CPrepForAlignDialog::ReadFromFile() {
  CMainFrame& frame = Tool().Frame();
  Tool().SetProgressText("Reading alignment from config file");
  const std::string code = frame.GetDocument()->GetHardwareCode();
  const std::string proposed =
      Piece(code, 0, 1) + Piece(code, 3, 1) + Piece(code, 4, 1) + Piece(code, 9, 1) + ".cfg";
  const std::string path = Tool().ChooseConfigurationFile(proposed);
  bool loaded = false;
  if (path.empty()) {
    CMessage::Warning(prep_text::kNoFileChosen);
  } else {
    Tool().Settings().SetConfigurationFilePath(path);
    loaded = Tool().GetAlignParamStore()->LoadConfigFile(false, path);
  }
  if (!loaded) {
    EnableButtons(true);
    FinishRun(IDCANCEL);
    return;
  }
  Tool().SetProgressPercent(7);
  m_nState = FirstWrite;
  PostCommsControl();
}

void CPrepForAlignDialog::Next(int state, int percent) {
  m_nState = state;
  Tool().SetProgressPercent(percent);
  PostCommsControl();
}

void CPrepForAlignDialog::OnPageReply(int count, const std::uint8_t* data) {
  CMainFrame& frame = Tool().Frame();
  CAlignParamStore* store = Tool().GetAlignParamStore();
  const std::string text = count > 0 && data ? std::string(reinterpret_cast<const char*>(data),
                                                           static_cast<std::size_t>(count))
                                             : std::string();
  switch (m_nState) {
    case EnterEngineeringMode:
      return Next(ReadHardwareCode, 4);
    case ReadHardwareCode: {
      if (text.empty()) {
        CMessage::Warning(prep_text::kDataNotReceived);
        return AbortComms();
      }
      frame.GetDocument()->SetHardwareCode(text, true);
      frame.AlignmentValues().SetAlignBand(Piece(text, 3, 2));
      frame.AlignmentValues().SetPortableRadio(IsPortableHardwareCode(text) ? 1 : 0);
      return Next(ReadAlignment, m_bUseConfigFile ? 4 : 29);
    }
    case ReadAlignment: {
      try {
        store->GetRadioData(data, static_cast<unsigned>(count));
      } catch (const std::string& error) {
        CMessage::Critical(error);
        return AbortComms();
      }
      const std::string code = frame.GetDocument()->GetHardwareCode();
      std::size_t position = 0;
      for (std::size_t piece = 0; piece < std::size(kHardwareCodePieces); ++piece) {
        store->SetText(CParamIndex(kHardwareCode, static_cast<int>(piece) + 1),
                       Piece(code, position, kHardwareCodePieces[piece]));
        position += kHardwareCodePieces[piece];
      }
      return Next(ReadTei, 57);
    }
    case ReadTei:
    case ReadSerialNumber: {
      const CParamIndex index(m_nState == ReadTei ? kTei : kSerialNumber);
      store->SetText(index, text.substr(0, kSerialCharacters));
      store->Set(index, CAlignParamStore::kPresent);
      return m_nState == ReadTei ? Next(ReadSerialNumber, 71) : Next(SetRadioKind, 86);
    }
    case SetRadioKind:
      Tool().SetProgressPercent(100);
      Tool().CloseProgress();
      return Next(Finished, 100);
    default:
      break;
  }
  // The second band's matrix follows the first band's.
  if (m_nState == WriteTxMatrix && Tool().GetAlignBand() == "XB") return Next(SelectBand1, 30);
  if (m_nState == SelectBand1 || m_nState == WriteTxMatrixBand1)
    return Next(m_nState + 1, 30);
  if (m_nState == SelectBand0) return Next((WriteOf(WriteTxMatrix) + 1)->state, 30);
  if (m_nState == FirstWrite) Tool().Status().SetComplete(CAlignStatus::kTx, false);
  const WriteRow* write = WriteOf(m_nState);
  if (!write) return;
  const WriteRow* next = write + 1;
  return next == std::end(kWrites) ? Next(SetRadioKind, write->percent)
                                   : Next(next->state, write->percent);
}

// A radio already in engineering mode refuses request 117 with its mode: that is as good as
// an answer.
int CPrepForAlignDialog::OnErrorReply(int event, int count, const std::uint8_t* data, int tag) {
  // Only a wrong-mode refusal: a busy radio still gets its Retry.
  if (m_nState != EnterEngineeringMode || !IsRunning() || count < 1 || data[0] != 4) return 0;
  const int mode = count >= 2 ? data[1] : -1;
  if (mode == 1) {
    OnCommsReply(event, count, data, tag);
    return 1;
  }
  CMessage::Warning(prep_text::WrongModeText(mode));
  AbortComms();
  return 1;
}

int CPrepForAlignDialog::OnWrongMode(int mode, int, int, const std::uint8_t*, int) {
  Tool().CloseProgress();
  return m_nState == EnterEngineeringMode && mode == 1 ? 1 : 0;
}

int CPrepForAlignDialog::OnRequestRejected() {
  Tool().CloseProgress();
  return CAlignCommsPage::OnRequestRejected();
}

// Under /A the user may give up, which ends the program; otherwise OK may be pressed again.
void CPrepForAlignDialog::OnRunAborted() {
  Tool().CloseProgress();
  Tool().CloseAlignParamStore();
  if (Tool().IsAlignStart() && CMessage::Warning(kRetryQuestion, mb::RETRYCANCEL) == IDCANCEL) {
    m_nState = Cancelled;
    BeginRun();
    PostCommsControl();
    return;
  }
  EnableButtons(true);
}
