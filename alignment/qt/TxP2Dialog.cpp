#include "alignment/qt/TxP2Dialog.h"

#include "alignment/AlignStatus.h"
#include "alignment/TxPhaseError.h"
#include "alignment/qt/AlignmentTool.h"
#include "alignment/qt/TxPhaseCaption.h"
#include "app/MainFrame.h"
#include "app/Message.h"

namespace {

constexpr std::uint8_t kRunPhase2 = 14;

enum State { SelectBand = 0, RunPhase = 1, TransmitterOff = 2, Finished = 3 };

}  // namespace

CTxP2Dialog::CTxP2Dialog(CAlignmentTool& tool)
    : CAlignPhasePage(tool, kHostType, QString::fromStdString(TxPhaseCaption(tool, 4, 5)),
                      {"This dialog will activate the second transmitter alignment phase.",
                       "Click the OK button to continue.",
                       "Click the Close button to close the wizard."}) {}

void CTxP2Dialog::OnOk() {
  if (!Tool().Status().CheckBeforePhase(CAlignStatus::kTx, 4)) return;
  m_nState = Tool().GetAlignBand() == "XB" ? SelectBand : RunPhase;
  StartRun();
}

void CTxP2Dialog::OnCommsControl() {
  if (!IsLinkReady()) return CannotCommunicate();
  switch (m_nState) {
    case SelectBand:
      return SendSelectBand();
    case RunPhase:
      Tool().Status().SetPhaseDone(CAlignStatus::kTx, 4, false);
      return SetLinkState(SendCommand(kRunPhase2));
    case TransmitterOff:
      return SendTransmitterOff();
    case Finished:
      Tool().Status().SetPhaseDone(CAlignStatus::kTx, 4, true);
      return FinishRun(IDOK);
    default:
      return;
  }
}

void CTxP2Dialog::OnPageReply(int, const std::uint8_t*) {
  ++m_nState;
  PostCommsControl();
}

int CTxP2Dialog::OnUnspecifiedFailure(int, int count, const std::uint8_t* data, int) {
  if (m_nState != RunPhase || !IsRunning()) return 0;
  CMessage::Warning(TxPhaseErrorReply(Tool().IsPortableRadio() ? 3 : 4, count, data));
  AbortComms();
  return 1;
}
