/*
 * Runs the radio's second transmitter phase, then switches the transmitter off before completing.
 * Each reply moves the state up by one, so the phase counts as done only after the switch-off has
 * been answered.
 */
#include "alignment/TxP2Run.h"

#include "alignment/AlignRadioTests.h"
#include "alignment/AlignRunHost.h"
#include "alignment/AlignStatus.h"
#include "alignment/TxPhaseError.h"

namespace {

constexpr int kPhase = 4;

enum State { SelectBand = 0, RunPhase = 1, TransmitterOff = 2, Finished = 3 };

}  // namespace

CTxP2Run::CTxP2Run(AlignRunHost& host, AlignPhaseView& view)
    : CAlignPhaseRun(host, kHostType, view, CAlignStatus::kTx, kPhase) {}

// Band XB is selected first; other bands start directly with the phase request.
void CTxP2Run::OnStart() { m_nState = Host().GetAlignBand() == "XB" ? SelectBand : RunPhase; }

void CTxP2Run::RunStep() {
  switch (m_nState) {
    case SelectBand:
      return RequestSelectBand();
    case RunPhase:
      MarkPhase(false);
      return Request(CAlignRadioTests::kRunTxPhase2);
    case TransmitterOff:
      return Request(CAlignRadioTests::kTransmitterOff);
    case Finished:
      return Complete();
    default:
      return;
  }
}

void CTxP2Run::OnReply(int, const std::uint8_t*) {
  ++m_nState;
  PostStep();
}

int CTxP2Run::OnUnspecifiedFailure(int, int count, const std::uint8_t* data, int) {
  // Only a refusal of the phase request is explained here; one of the band selection or the
  // switch-off returns 0.
  if (m_nState != RunPhase || !IsRunning()) return 0;
  Fail(TxPhaseErrorReply(Host().IsPortableRadio() ? 3 : 4, count, data));
  return 1;
}
