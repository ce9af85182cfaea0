/*
 * Writes the loudspeaker power rating to the radio in a single exchange and turns a failure reply
 * into a message. The reply to Write leads to Done, which completes the phase. Nothing is measured
 * or stored here, so the value must already be in place when the page runs.
 */
#include "alignment/qt/RxLoudspeakerRating.h"

#include "alignment/qt/AlignmentTool.h"
#include "app/Message.h"
#include "radio/link/CommsRequest.h"

namespace {

constexpr int kLoudspeakerRating = 990;

std::string FailureText(int detail) {
  switch (detail) {
    case 0:
      return "Read/Erase failure returned from radio.\nComms will be aborted.";
    case 1:
      return "Write failure returned from radio.\nComms will be aborted.";
    case 2:
      return "Transfer failure returned from radio.\nComms will be aborted.";
    default:
      return "Unspecified Comms Failure (unrecognised failure code).\nComms will be aborted.";
  }
}

}  // namespace

CRxP11Dialog::CRxP11Dialog(CAlignmentTool& tool)
    : CRxPhasePage(tool, 15, 9, 0,
                   {"CRxP11Dialog",
                    "Mobile Loudspeaker Power Rating",
                    {"This dialog will write the Mobile Loudspeaker Power Rating.", "To continue:",
                     "Click the OK button.", "Click the Close button to Close the wizard."}}) {}

void CRxP11Dialog::RunState() {
  switch (static_cast<State>(CurrentState())) {
    case Write:
      MarkPhaseOutstanding();
      return SendParameterWrite(radio::MSG_WRITE_PARAMETER, kLoudspeakerRating);
    case Done:
      return Complete();
  }
}

void CRxP11Dialog::OnPageReply(int, const std::uint8_t*) {
  if (CurrentState() == Write) Go(Done);
}

int CRxP11Dialog::OnUnspecifiedFailure(int, int count, const std::uint8_t* data, int) {
  // The second byte of the reply selects the text. A shorter reply gives -1, which no unsigned
  // byte can equal, so it gets the unspecified failure text.
  Fail(FailureText(count > 1 ? data[1] : -1));
  return 1;
}
