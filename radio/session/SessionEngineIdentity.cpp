// The upgrade's reads of its radio's identity. The customisation an upgrade read goes back only
// into the radio it was read from: in a workshop radios are changed on one cable, and another
// radio of the same model, which has the same hardware code, may be the one that comes back
// after the software.

#include "radio/session/SessionEngine.h"

#include "radio/session/RadioIdentity.h"

namespace {

using namespace session;

constexpr char kUpgradedRadioUnidentified[] =
    "Radio software download process stopped before the software was sent: the radio gave "
    "neither its serial number nor its TEI, by which the program makes sure that the "
    "customisation read from it is written back into it and into no other radio. The radio keeps "
    "its software and customisation.";

}  // namespace

void CSessionEngine::RegisterUpgradeIdentitySteps() {
  // After the upload, before the software: the radio upgraded.
  radio_identity::RegisterRead(*this, STEP_UPGRADE_SERIAL_NUMBER, STEP_UPGRADE_TEI,
                               [this](const RadioIdentity& read) {
                                 if (!read.IsKnown()) {
                                   AbandonSoftwareDownload();
                                   EndOperation();
                                   TellUpgradeEnded(kUpgradedRadioUnidentified);
                                   return;
                                 }
                                 m_upgradedRadio = read;
                                 m_bUploadBeforeSoftware = false;  // the software download begins
                                 SetNextStep(STEP_SOFTWARE_HARDWARE_CODE);
                               });
  // After the software, once the radio back has been read: the radio to restore into.
  radio_identity::RegisterRead(*this, STEP_RESTORE_SERIAL_NUMBER, STEP_RESTORE_TEI,
                               [this](const RadioIdentity& now) { RestoreInto(now); });
}

void CSessionEngine::RestoreInto(const RadioIdentity& now) {
  const RadioMatch match = MatchRadio(m_upgradedRadio, now);
  if (match == RadioMatch::Same) {
    // The radio, restarted in normal mode, is first brought out of it.
    SetNextStep(STEP_DOWNLOAD_RADIO_MODE);
    return;
  }
  std::string text = "Radio software download process ended, but the radio connected now (" +
                     now.Describe() + ") " +
                     (match == RadioMatch::Other ? "is not" : "could not be identified as") +
                     " the radio that was upgraded (" + m_upgradedRadio.Describe() +
                     "): nothing has been written to it.\nThe upgraded radio has its new software "
                     "without the customisation read from it";
  if (!m_restoreCopy.empty())
    text +=
        ", which is kept in " + m_restoreCopy + ": connect that radio and download the file to it";
  text += ".";
  AbandonSoftwareDownload();  // the file stays: the message names it
  EndOperation();
  TellUpgradeEnded(text);
}
