#include "alignment/PrepForAlignRun.h"

#include <iterator>
#include <utility>

#include "alignment/AlignParamStore.h"
#include "alignment/AlignPrepText.h"
#include "alignment/AlignRadioKind.h"
#include "alignment/AlignRunHost.h"
#include "alignment/AlignSequencer.h"
#include "alignment/AlignStatus.h"
#include "radio/link/CommsRequest.h"
#include "radio/session/AlignComms.h"

namespace {

using MessageKind = AlignRunHost::MessageKind;

constexpr std::uint8_t kEnterEngineeringMode = 117;
constexpr std::uint8_t kReadParameter = 157;
constexpr std::uint8_t kSetRadioKind = 115;
constexpr std::uint8_t kSelectBand = 40;
constexpr std::uint8_t kWriteTxMatrix = 17;
constexpr int kHardwareCode = AlignRadioIdentity::kHardwareCode;
constexpr int kTxMatrixBand1 = 921;
constexpr int kTei = AlignRadioIdentity::kTei;
constexpr int kSerialNumber = AlignRadioIdentity::kSerialNumber;

constexpr char kUseFileQuestion[] =
    "Alignment data will be retrieved from the alignment configuration file, rather than the "
    "radio.\nIs this correct?";
constexpr char kRetryQuestion[] = "Do you wish to retry or cancel Preparation for Alignment?";
constexpr char kBeforePreparation[] =
    "The comms process performed before this Preparation for Alignment.";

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

CPrepForAlignRun::CPrepForAlignRun(AlignPrepHost& host, PrepForAlignView& view)
    : CAlignRun(host, kHostType, &view), m_host(host), m_view(view) {}

CPrepForAlignRun::~CPrepForAlignRun() {
  const std::string code = m_host.GetHardwareCode();
  if (!code.empty()) m_host.SetPortableRadio(IsPortableHardwareCode(code));
}

void CPrepForAlignRun::End(int code) {
  if (code != alignEndOk) {
    m_host.CloseAlignParamStore();
    EndToken(std::exchange(m_token, {}));
  }
  FinishRun(code);
}

void CPrepForAlignRun::OnCancel() {
  if (!IsRunning()) End(alignEndCancel);
}

void CPrepForAlignRun::OnOk() {
  m_bUseConfigFile = m_host.IsAlignStart() || m_host.GetUseConfigurationFile();
  if (m_bUseConfigFile) {
    const AlignPrepHost::Answer answer = m_host.AskYesNoCancel(kUseFileQuestion);
    if (answer == AlignPrepHost::Answer::Cancel) return End(alignEndCancel);
    if (answer == AlignPrepHost::Answer::No) m_bUseConfigFile = false;
  }
  SetState(EnterEngineeringMode);
  m_nLastState = -1;
  m_identity = {};
  EndToken(m_token);
  m_token = IssueToken();
  m_view.EnableButtons(false);
  BeginRun();
  PostStep();
}

std::string CPrepForAlignRun::LastActionText() const {
  return prep_text::LastAction(m_nLastState, kBeforePreparation);
}

void CPrepForAlignRun::OnStep() {
  if (State() != Finished && State() != Cancelled && !IsSecondaryHostActive() && !IsLinkReady()) {
    m_host.ShowMessage(MessageKind::Critical,
                       prep_text::CommsError(m_host.GetLinkState(), LastActionText()));
    AbortComms();
    return;
  }
  m_nLastState = State();
  switch (State()) {
    case EnterEngineeringMode:
      m_host.OpenProgress("Preparing for alignment");
      return Request(kEnterEngineeringMode);
    case ReadHardwareCode:
      return RequestWord(kReadParameter, kHardwareCode);
    case ReadAlignment:
      if (!OpenStore()) return;
      if (m_bUseConfigFile) return ReadFromFile();
      m_host.SetProgressText("Reading alignment from radio");
      return Request(radio::MSG_READ_ALIGNMENT_DATA);
    case ReadTei:
      return RequestWord(kReadParameter, kTei);
    case ReadSerialNumber:
      return RequestWord(kReadParameter, kSerialNumber);
    case SetRadioKind:
      return RequestByte(kSetRadioKind, m_host.IsPortableRadio() ? 2 : 1);
    case SelectBand1:
    case SelectBand0:
      return RequestByte(kSelectBand, State() == SelectBand1 ? 1 : 0);
    case WriteTxMatrixBand1:
      return RequestParameterWrite(kWriteTxMatrix, kTxMatrixBand1);
    case Finished:
      m_host.SessionRadio().Open(m_identity, m_token);
      if (!m_identity.TellsRadiosApart())
        m_host.ShowMessage(MessageKind::Warning, HardwareCodeAloneText(m_identity));
      return End(alignEndOk);
    case Cancelled:
      return End(alignEndCancel);
    default:
      break;
  }
  if (const WriteRow* write = WriteOf(State())) {
    if (write->state == FirstWrite) m_host.SetProgressText("Downloading alignment to radio");
    RequestParameterWrite(write->request, write->parameter);
  }
}

bool CPrepForAlignRun::OpenStore() {
  try {
    m_host.OpenAlignParamStore();
    // Whatever fills the new store (the radio or a file) was measured before this session.
    m_host.Status().Reset();
    return true;
  } catch (const std::string& text) {
    m_host.ShowMessage(MessageKind::Critical, text);
  }
  AbortComms();
  return false;
}

// The file the user chooses is kept by its full path and read from there, whatever the
// command line or the settings named before.
void CPrepForAlignRun::ReadFromFile() {
  m_host.SetProgressText("Reading alignment from config file");
  const std::string code = m_host.GetHardwareCode();
  const std::string proposed =
      Piece(code, 0, 1) + Piece(code, 3, 1) + Piece(code, 4, 1) + Piece(code, 9, 1) + ".cfg";
  const std::optional<std::string> path = m_host.ChooseConfigurationFile(proposed);
  // The run ended while the chooser was open (the link went or came back): nothing of it goes on,
  // and its store may have gone with it.
  if (!path || !IsRunning()) return;
  bool loaded = false;
  if (path->empty()) {
    m_host.ShowMessage(MessageKind::Warning, prep_text::kNoFileChosen);
  } else {
    m_host.SetConfigurationFilePath(*path);
    loaded = m_host.GetAlignParamStore()->LoadConfigFile(false, *path);
    if (!IsRunning()) return;
  }
  if (!loaded) {
    m_view.EnableButtons(true);
    return End(alignEndCancel);
  }
  StoreHardwareCode();
  m_host.SetProgressPercent(7);
  Next(FirstWrite);
}

void CPrepForAlignRun::Next(int state, int percent) {
  m_host.SetProgressPercent(percent);
  CAlignRun::Next(state);
}

void CPrepForAlignRun::OnReply(int count, const std::uint8_t* data) {
  switch (State()) {
    case EnterEngineeringMode:
      return Next(ReadHardwareCode, 4);
    case ReadHardwareCode:
      m_identity.Take(kHardwareCode, count, data);
      return OnHardwareCode(m_identity.hardwareCode);
    case ReadAlignment:
      return OnAlignmentData(count, data);
    case ReadTei:
      return OnTei(count, data);
    case ReadSerialNumber:
      return OnSerialNumber(count, data);
    case SetRadioKind:
      m_host.SetProgressPercent(100);
      m_host.CloseProgress();
      return Next(Finished, 100);
    default:
      return OnWriteReply();
  }
}

void CPrepForAlignRun::OnHardwareCode(const std::string& code) {
  if (code.empty()) {
    m_host.ShowMessage(MessageKind::Warning, prep_text::kDataNotReceived);
    return AbortComms();
  }
  // The program may tell the user that its radio type changes: the link may go or come back while
  // that message is open, and the run that read the code has then ended (or another has begun).
  const radio::LinkToken token = m_token;
  m_host.SetHardwareCode(code);
  if (!IsRunning() || !(m_token == token)) return;
  m_host.SetAlignBand(Piece(code, 3, 2));
  m_host.SetPortableRadio(IsPortableHardwareCode(code));
  // From a file the radio's TEI and serial number are read for the session's radio before the
  // file; from the radio they follow its alignment data.
  if (m_bUseConfigFile) return Next(ReadTei, 4);
  Next(ReadAlignment, 29);
}

void CPrepForAlignRun::OnAlignmentData(int count, const std::uint8_t* data) {
  try {
    m_host.GetAlignParamStore()->GetRadioData(data, static_cast<unsigned>(count));
  } catch (const std::string& error) {
    m_host.ShowMessage(MessageKind::Critical, error);
    return AbortComms();
  }
  StoreHardwareCode();
  Next(ReadTei, 57);
}

// The store's hardware code is the one the radio just gave, whatever the radio's records or the
// configuration file said: the band and product type of 901 decide how every frequency of the
// session is read and shown.
void CPrepForAlignRun::StoreHardwareCode() {
  CAlignParamStore& store = *m_host.GetAlignParamStore();
  const std::string code = m_host.GetHardwareCode();
  std::size_t position = 0;
  for (std::size_t piece = 0; piece < std::size(kHardwareCodePieces); ++piece) {
    store.SetText(CParamIndex(kHardwareCode, static_cast<int>(piece) + 1),
                  Piece(code, position, kHardwareCodePieces[piece]));
    position += kHardwareCodePieces[piece];
  }
}

// The radio sends its TEI as packed digits; the store keeps the digits, as Radio Information
// shows them and as a configuration file gives them. The TEI is kept for display only, so
// whatever the radio answers is kept, however short: "0" from a radio without one, part of one,
// or nothing. A radio that withholds it (no data) leaves the store as its alignment data did.
void CPrepForAlignRun::OnTei(int count, const std::uint8_t* data) {
  m_identity.Take(kTei, count, data);
  if (m_bUseConfigFile) return Next(ReadSerialNumber, 4);
  if (data) StoreReadText(kTei, m_identity.tei);
  Next(ReadSerialNumber, 71);
}

// A file's serial number is the file's; the radio's is kept for the session's radio.
void CPrepForAlignRun::OnSerialNumber(int count, const std::uint8_t* data) {
  m_identity.Take(kSerialNumber, count, data);
  if (m_bUseConfigFile) return Next(ReadAlignment, 4);
  if (data) StoreReadText(kSerialNumber, m_identity.serialNumber);
  Next(SetRadioKind, 86);
}

bool CPrepForAlignRun::ReadsIdentity() const {
  return State() == ReadTei || State() == ReadSerialNumber;
}

void CPrepForAlignRun::StoreReadText(int parameter, const std::string& text) {
  CAlignParamStore& store = *m_host.GetAlignParamStore();
  store.SetText(CParamIndex(parameter), text);
  store.Set(CParamIndex(parameter), CAlignParamStore::kPresent);
}

void CPrepForAlignRun::OnWriteReply() {
  // The second band's matrix follows the first band's.
  if (State() == WriteTxMatrix && m_host.GetAlignBand() == "XB") return Next(SelectBand1, 30);
  if (State() == SelectBand1 || State() == WriteTxMatrixBand1) return Next(State() + 1, 30);
  if (State() == SelectBand0) return Next((WriteOf(WriteTxMatrix) + 1)->state, 30);
  if (State() == FirstWrite) m_host.Status().SetComplete(CAlignStatus::kTx, false);
  const WriteRow* write = WriteOf(State());
  if (!write) return;
  const WriteRow* next = write + 1;
  Next(next == std::end(kWrites) ? SetRadioKind : next->state, write->percent);
}

// A radio already in engineering mode refuses request 117 with its mode: that is as good as
// an answer.
int CPrepForAlignRun::OnErrorReply(int event, int count, const std::uint8_t* data, int tag) {
  // Only a wrong-mode refusal: a busy radio still gets its Retry.
  if (State() != EnterEngineeringMode || !IsRunning() || count < 1 ||
      data[0] != COMMS_FAIL_WRONG_MODE)
    return 0;
  const int mode = count >= 2 ? data[1] : -1;
  if (mode == RADIO_MODE_ENGINEERING) {
    OnCommsReply(event, count, data, tag);
    return 1;
  }
  m_host.ShowMessage(MessageKind::Warning, prep_text::WrongModeText(mode));
  AbortComms();
  return 1;
}

int CPrepForAlignRun::OnWrongMode(int mode, int, int, const std::uint8_t*, int) {
  m_host.CloseProgress();
  return State() == EnterEngineeringMode && mode == RADIO_MODE_ENGINEERING ? 1 : 0;
}

int CPrepForAlignRun::OnRequestRejected() {
  m_host.CloseProgress();
  return CAlignRun::OnRequestRejected();
}

session::StepCutOff CPrepForAlignRun::CutOff() const {
  const bool written = m_bUseConfigFile && State() >= FirstWrite;
  return {"the radio was being prepared for alignment",
          written ? "No alignment session was opened, and the radio may hold part of the "
                    "configuration file's alignment values: prepare it again."
                  : "No alignment session was opened: prepare the radio again."};
}

// Under /A the user may give up, which ends the program; otherwise OK may be pressed again.
void CPrepForAlignRun::OnRunAborted() {
  m_host.CloseProgress();
  m_host.CloseAlignParamStore();
  EndToken(std::exchange(m_token, {}));
  if (m_host.IsAlignStart() && !m_host.AskRetryCancel(kRetryQuestion)) {
    SetState(Cancelled);
    BeginRun();
    PostStep();
    return;
  }
  m_view.EnableButtons(true);
}
