#include "alignment/AlignSessionRadio.h"

#include <utility>

#include "radio/codec/RadioInformation.h"
#include "radio/link/CommsRequest.h"

namespace {

constexpr std::size_t kTextCharacters = 15;  // of the TEI and the serial number

}  // namespace

void AlignRadioIdentity::Take(int parameter, int count, const std::uint8_t* data) {
  const std::size_t size = count > 0 && data ? static_cast<std::size_t>(count) : 0;
  const std::string text = size ? std::string(reinterpret_cast<const char*>(data), size) : "";
  if (parameter == kHardwareCode)
    hardwareCode = text;
  else if (parameter == kTei)
    tei = size ? radio_info::TeiTextFromReply(data, size, kTextCharacters) : "";
  else
    serialNumber = text.substr(0, kTextCharacters);
}

std::string AlignRadioIdentity::Describe() const {
  std::string details;
  if (!tei.empty()) details = "TEI " + tei;
  if (!serialNumber.empty())
    details += (details.empty() ? "" : ", ") + std::string("serial number ") + serialNumber;
  const std::string code = hardwareCode.empty() ? "of unknown hardware code" : hardwareCode;
  return details.empty() ? code : code + " (" + details + ")";
}

std::string AnotherRadioText(const AlignRadioIdentity& session, const AlignRadioIdentity& connected,
                             bool sessionEnded) {
  const std::string radios =
      "The radio connected now is not the radio of this alignment session.\nRadio of the "
      "session: " +
      session.Describe() + "\nRadio connected now: " + connected.Describe() + "\n\n";
  if (!sessionEnded)
    return radios + "The alignment data was not saved in radio " + session.hardwareCode +
           ", and nothing was sent to the radio connected now.";
  return radios + "The session has ended. Its alignment values were not saved in radio " +
         session.hardwareCode +
         ", and none of them was written to the radio connected now.\nThe radio connected now "
         "needs a session of its own: open a new session to align it.";
}

void CAlignSessionRadio::Open(AlignRadioIdentity identity) {
  m_identity = std::move(identity);
  m_bConfirmed = true;
}

void CAlignSessionRadio::Forget() {
  m_identity.reset();
  m_bConfirmed = false;
}

bool CAlignSessionRadio::NoteLinkState(int state) {
  const bool lost = state == radio::LINK_DOWN || state == radio::LINK_CLOSED;
  if (lost) m_bConfirmed = false;
  return lost;
}

void CAlignSessionRadio::Confirm() { m_bConfirmed = m_identity.has_value(); }

const AlignRadioIdentity* CAlignSessionRadio::Identity() const {
  return m_identity ? &*m_identity : nullptr;
}

const AlignRadioIdentity* CAlignSessionRadio::ToConfirm() const {
  return m_identity && !m_bConfirmed ? &*m_identity : nullptr;
}
