/*
 * Steps through sub-types 0 to 6, one request per step, and passes the second byte of a good reply
 * to the view. A good reply posts the next step and a free tick restarts at 0; m_bBusy, set at
 * step 0 and cleared after step 6, keeps ticks from cutting into a cycle.
 */
#include "alignment/AdcOutputsRun.h"

#include "alignment/AlignPrepText.h"
#include "alignment/AlignRunHost.h"
#include "alignment/AlignSequencer.h"
#include "radio/link/CommsRequest.h"

using MessageKind = AlignRunHost::MessageKind;

CAdcOutputsRun::CAdcOutputsRun(AlignRunHost& host, AdcOutputsView& view)
    : CAlignRun(host, kHostType, &view),
      m_view(view),
      m_timer(host.CreateTimer([this] { OnTick(); })) {
  m_timer->Start(kPollIntervalMs);
  BeginRun();
  PostStep();
}

void CAdcOutputsRun::OnTick() {
  // The timer fires once per start, so it is started again even when the tick is skipped.
  m_timer->Start(kPollIntervalMs);
  if (m_bBusy) return;
  m_nNextStep = 0;
  PostStep();
}

void CAdcOutputsRun::ContinueComms() {
  m_timer->Start(kPollIntervalMs);
  // m_nNextStep moves on only in OnReply, so this step repeats the request that got no reply.
  PostStep();
}

void CAdcOutputsRun::OnStep() {
  if (!IsLinkReady()) {
    m_timer->Stop();
    Host().ShowMessage(MessageKind::Critical, prep_text::kCannotCommunicate);
    EndRun();
    Close(alignEndCancel);
    return;
  }
  m_nCurrentStep = m_nNextStep;
  if (m_nCurrentStep >= kSubTypes) {
    m_bBusy = false;  // the cycle is complete; the next tick starts another
    return;
  }
  if (m_nCurrentStep == 0) m_bBusy = true;
  RequestByte(radio::MSG_READ_ADC, static_cast<std::uint8_t>(m_nCurrentStep));
}

void CAdcOutputsRun::OnReply(int count, const std::uint8_t* data) {
  m_nNextStep = m_nCurrentStep + 1;
  if (count <= 1 || !data) return StopPolling(prep_text::kDataNotReceived);
  if (data[0] != m_nCurrentStep) return StopPolling(prep_text::kDataError);
  m_view.ShowReading(m_nCurrentStep, data[1]);
  PostStep();
}

void CAdcOutputsRun::StopPolling(const char* warning) {
  Host().ShowMessage(MessageKind::Warning, warning);
  EndRun();
}

void CAdcOutputsRun::OnRunAborted() {
  m_timer->Stop();
  Close(alignEndCancel);
}
