#include "alignment/qt/TxP1Dialog.h"

#include "alignment/AlignParamStore.h"
#include "alignment/AlignPrepText.h"
#include "alignment/AlignStatus.h"
#include "alignment/TxMatrix.h"
#include "alignment/TxPhaseError.h"
#include "alignment/qt/AlignmentTool.h"
#include "alignment/qt/TxPhaseCaption.h"
#include "app/MainFrame.h"
#include "app/Message.h"
#include "radio/link/CommsRequest.h"

namespace {

constexpr std::uint8_t kRunPhase1 = 13;
constexpr int kHardwareCode = 901;

enum State { SelectBand = 0, ReadHardwareCode = 1, RunPhase = 2, Finished = 3 };

}  // namespace

CTxP1Dialog::CTxP1Dialog(CAlignmentTool& tool)
    : CAlignPhasePage(tool, kHostType, QString::fromStdString(TxPhaseCaption(tool, 2, 3)),
                      {"This dialog will perform the following:",
                       "Activate the first transmitter alignment phase.",
                       "Adjust the transmitter power levels for each power step and for each "
                       "calibration frequency.",
                       "To continue:", "Set the power supply current limit to 5A.",
                       "Click the OK button.", "Click the Close button to Close the wizard."}) {
  // A portable radio has no bias 1 page: the bias is done with bias 2.
  if (tool.IsPortableRadio()) tool.Status().SetPhaseDone(CAlignStatus::kTx, 1, true);
}

void CTxP1Dialog::OnOk() {
  if (!Tool().Status().CheckBeforePhase(CAlignStatus::kTx, 2)) return;
  m_nState = Tool().GetAlignBand() == "XB" ? SelectBand : ReadHardwareCode;
  StartRun();
}

void CTxP1Dialog::Next(int state) {
  m_nState = state;
  PostCommsControl();
}

void CTxP1Dialog::OnCommsControl() {
  if (!IsLinkReady()) return CannotCommunicate();
  switch (m_nState) {
    case SelectBand:
      return SendSelectBand();
    case ReadHardwareCode:
      return SetLinkState(SendCommandWord(radio::MSG_READ_PARAMETER, kHardwareCode));
    case RunPhase:
      Tool().Status().SetPhaseDone(CAlignStatus::kTx, 2, false);
      return SetLinkState(SendCommand(kRunPhase1));
    case Finished:
      Tool().Status().SetPhaseDone(CAlignStatus::kTx, 2, true);
      return FinishRun(IDOK);
    default:
      return;
  }
}

void CTxP1Dialog::OnPageReply(int count, const std::uint8_t* data) {
  if (m_nState == RunPhase) {
    if (count < static_cast<int>(TxMatrix::kBytes) || !data) {
      CMessage::Warning(prep_text::kDataNotReceived);
      return AbortComms();
    }
    TxMatrix::FromBytes(data).Store(
        *Tool().GetAlignParamStore(),
        TxMatrixParameter(Tool().Frame().AlignmentValues().GetAlignBandIndex()));
  }
  Next(m_nState + 1);
}

int CTxP1Dialog::OnUnspecifiedFailure(int, int count, const std::uint8_t* data, int) {
  if (m_nState != RunPhase || !IsRunning()) return 0;
  CMessage::Warning(TxPhaseErrorReply(Tool().IsPortableRadio() ? 1 : 2, count, data));
  AbortComms();
  return 1;
}
