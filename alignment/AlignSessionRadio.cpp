/*
 * Holds the identity of the radio an alignment session was opened on, with the link token that the
 * session's writes carry. Take fills an identity one reply at a time, and Open stores it with its
 * token. Once that token is no longer live, ToConfirm hands the identity out for comparison
 * through IsSameRadio, after which Confirm issues a new token or Forget ends the session. A shared
 * flag tells the owners of boxes and pages whether their session still exists.
 */
#include "alignment/AlignSessionRadio.h"

#include <memory>
#include <utility>

#include "radio/codec/RadioInformation.h"
#include "radio/session/AlignComms.h"
#include "radio/session/RadioIdentity.h"

namespace {

constexpr std::size_t kTextCharacters = 15;  // of the TEI and the serial number

// A TEI that tells one radio from another: not the "0", the zeros or the unset digits of a radio
// that holds none, which radios without a TEI share.
std::string TellingTei(const std::string& tei) {
  // An unset digit of 0xF appears as '?', 15 characters after '0' in ASCII. An empty text also
  // counts as none, since find_first_not_of finds nothing in it.
  const bool none = tei.find_first_not_of('0') == std::string::npos ||
                    tei.find_first_not_of(static_cast<char>('0' + 0xF)) == std::string::npos;
  return none ? std::string() : tei;
}

}  // namespace

void AlignRadioIdentity::Take(int parameter, int count, const std::uint8_t* data) {
  // A zero or negative count, or null data, becomes size 0, so a negative count never turns into a
  // huge unsigned size.
  const std::size_t size = count > 0 && data ? static_cast<std::size_t>(count) : 0;
  if (parameter == kHardwareCode)
    hardwareCode = radio_identity::TextOfReply(data, size, radio_identity::kHardwareCodeReplyBytes);
  else if (parameter == kTei)
    tei = size ? radio_info::TeiTextFromReply(data, size, kTextCharacters) : "";
  else
    serialNumber = radio_identity::TextOfReply(data, size, kTextCharacters);
}

std::string AlignRadioIdentity::Describe() const {
  std::string details;
  if (!tei.empty()) details = "TEI " + tei;
  if (!serialNumber.empty())
    details += (details.empty() ? "" : ", ") + std::string("serial number ") + serialNumber;
  const std::string code = hardwareCode.empty() ? "of unknown hardware code" : hardwareCode;
  return details.empty() ? code : code + " (" + details + ")";
}

bool AlignRadioIdentity::IsSameRadio(const AlignRadioIdentity& connected) const {
  // Two known codes that differ settle the matter before the numbers are looked at; an empty code
  // on either side settles nothing.
  if (!hardwareCode.empty() && !connected.hardwareCode.empty() &&
      hardwareCode != connected.hardwareCode)
    return false;
  switch (MatchRadio({serialNumber, TellingTei(tei)},
                     {connected.serialNumber, TellingTei(connected.tei)})) {
    case RadioMatch::Same:
      return true;
    case RadioMatch::Other:
      return false;
    case RadioMatch::CannotTell:
      break;
  }
  // Compares the TEI as it was read, so "0" and an empty TEI differ here although TellingTei
  // treats them alike.
  return *this == connected;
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

std::string HardwareCodeAloneText(const AlignRadioIdentity& session) {
  const std::string code = session.hardwareCode.empty() ? "" : " " + session.hardwareCode;
  return "The radio gave neither its TEI nor its serial number, so this alignment session knows "
         "it by its hardware code" +
         code +
         " alone, which every radio of its model shares.\nKeep it connected until the session "
         "ends: another radio of that model connected meanwhile could not be told from it.";
}

void CAlignSessionRadio::Open(AlignRadioIdentity identity, const radio::LinkToken& token) {
  // Ends the previous session's token and flag first, so that its boxes cannot pass for those of
  // the new session.
  Forget();
  m_identity = std::move(identity);
  m_token = token;
  m_open = std::make_shared<bool>(true);
}

void CAlignSessionRadio::Forget() {
  m_identity.reset();
  CAlignComms::EndToken(std::exchange(m_token, {}));
  // The flag must be false before CloseEnded runs, so that the owners already answer that their
  // session is over. The pointer returned by exchange keeps the bool alive for the assignment.
  if (m_open) *std::exchange(m_open, nullptr) = false;
  session::CBoxPresenter::Instance().CloseEnded();
}

void CAlignSessionRadio::Confirm() {
  CAlignComms::EndToken(m_token);
  m_token = CAlignComms::IssueToken();
}

// Points into the member, so the result must not be used after Forget or another Open.
const AlignRadioIdentity* CAlignSessionRadio::Identity() const {
  return m_identity ? &*m_identity : nullptr;
}

const AlignRadioIdentity* CAlignSessionRadio::ToConfirm() const {
  return m_identity && !CAlignComms::IsTokenLive(m_token) ? &*m_identity : nullptr;
}

// The callable holds a weak pointer and not this object, so it can still be called after the
// session or the object is gone, and then returns false.
session::BoxOwner CAlignSessionRadio::Owner() const {
  return [open = std::weak_ptr<bool>(m_open)] {
    const std::shared_ptr<bool> session = open.lock();
    return session && *session;
  };
}
