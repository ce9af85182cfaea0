/*
 * Has the radio run its own search and stores the matrix it answers with. The states run strictly
 * upwards, one reply each, from an optional band selection to the end of the run.
 */
#include "alignment/TxP1Run.h"

#include "alignment/AlignPrepText.h"
#include "alignment/AlignRunHost.h"
#include "alignment/AlignStatus.h"
#include "alignment/TxMatrix.h"
#include "alignment/TxPhaseError.h"
#include "radio/link/CommsRequest.h"

namespace {

constexpr std::uint8_t kRunPhase1 = 13;
constexpr int kHardwareCode = 901;
constexpr int kPhase = 2;  // Tx phase 1 is the Tx alignment's second phase, after the bias

// The order matters: OnReply reaches the next state by adding one.
enum State { SelectBand = 0, ReadHardwareCode = 1, RunPhase = 2, Finished = 3 };

}  // namespace

CTxP1Run::CTxP1Run(AlignRunHost& host, AlignPhaseView& view)
    : CAlignPhaseRun(host, kHostType, view, CAlignStatus::kTx, kPhase) {
  // Done on construction, before the run starts, so that the missing page does not hold phase 1
  // open.
  if (host.IsPortableRadio()) host.Status().SetPhaseDone(CAlignStatus::kTx, 1, true);
}

void CTxP1Run::OnStart() {
  m_nState = Host().GetAlignBand() == "XB" ? SelectBand : ReadHardwareCode;
}

void CTxP1Run::RunStep() {
  switch (m_nState) {
    case SelectBand:
      return RequestSelectBand();
    case ReadHardwareCode:
      return RequestWord(radio::MSG_READ_PARAMETER, kHardwareCode);
    case RunPhase:
      MarkPhase(false);
      return Request(kRunPhase1);
    case Finished:
      return Complete();
    default:
      return;
  }
}

void CTxP1Run::OnReply(int count, const std::uint8_t* data) {
  // Only this reply carries data the run uses. A reply shorter than 98 bytes fails the run before
  // anything is stored; bytes beyond 98 are ignored.
  if (m_nState == RunPhase) {
    if (count < static_cast<int>(TxMatrix::kBytes) || !data)
      return Fail(prep_text::kDataNotReceived);
    TxMatrix::FromBytes(data).Store(*Host().GetAlignParamStore(),
                                    TxMatrixParameter(Host().GetAlignBandIndex()));
  }
  ++m_nState;
  PostStep();
}

int CTxP1Run::OnUnspecifiedFailure(int, int count, const std::uint8_t* data, int) {
  // Refusals in the other states are not handled here and return 0.
  if (m_nState != RunPhase || !IsRunning()) return 0;
  Fail(TxPhaseErrorReply(Host().IsPortableRadio() ? 1 : 2, count, data));
  return 1;
}
