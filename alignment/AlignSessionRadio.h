#pragma once
// The radio an alignment session belongs to. Radios are changed on one cable in a workshop, and
// a radio switched off and on, or a cable moved to another radio, looks the same to the link:
// once the link has gone or come back, by whatever way, the radio connected may be another one,
// so nothing more of the session is written until the radio has been read again and found to be
// the session's radio. The link itself holds to it: the session's writes carry its token, which
// every change of the link ends and only a confirmation of the radio renews.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "radio/link/LinkToken.h"
#include "radio/session/BoxPresenter.h"

// What tells one radio from another: its hardware code (which a second radio of the same model
// and bands shares), its TEI and its serial number, as the radio gives them to reads of 901,
// 960 and 970.
struct AlignRadioIdentity {
  static constexpr int kHardwareCode = 901;
  static constexpr int kTei = 960;
  static constexpr int kSerialNumber = 970;
  static constexpr int kReads[] = {kHardwareCode, kTei, kSerialNumber};

  std::string hardwareCode;
  std::string tei;  // the digits of the packed TEI
  std::string serialNumber;

  // Takes the radio's reply to the read of `parameter` (one of kReads); a radio that refuses the
  // read gives no data, and the field stays empty.
  void Take(int parameter, int count, const std::uint8_t* data);
  // "BK1TS0000000009 (TEI 901234567890123, serial number SN1)", leaving out what is empty.
  std::string Describe() const;
  // It gave its TEI or its serial number, which another radio of its model does not share.
  bool TellsRadiosApart() const { return !tei.empty() || !serialNumber.empty(); }
  // The radio read as `connected` is this one: nothing both reads gave differs, and a TEI or a
  // serial number both gave agrees (MatchRadio), so that a part withheld by one read and given by
  // the other does not make the same radio another. When that cannot be told (neither read gave
  // a TEI or a serial number the other gave too), only a reading alike in every part is it.
  bool IsSameRadio(const AlignRadioIdentity& connected) const;

  bool operator==(const AlignRadioIdentity&) const = default;
};

// What the user is told when the radio connected is `connected` and not the session's radio
// `session`: the session has ended unsaved (`sessionEnded`), or else the save that waited for the
// reading has not been made.
std::string AnotherRadioText(const AlignRadioIdentity& session, const AlignRadioIdentity& connected,
                             bool sessionEnded);

// What the user is told when the session's radio `session` gave neither its TEI nor its serial
// number: the session knows it by its hardware code alone.
std::string HardwareCodeAloneText(const AlignRadioIdentity& session);

class CAlignSessionRadio {
 public:
  // A session is opened on the radio of `identity`, which is connected now and was checked by
  // the preparation under `token`: the session writes under it.
  void Open(AlignRadioIdentity identity, const radio::LinkToken& token);
  // No radio is the session's any more (the session ended on another radio): its token ends, and
  // so do the boxes and pages that belong to it.
  void Forget();
  // The radio connected has been read and is the session's radio: the session writes under a new
  // token, of the link as it is now.
  void Confirm();

  // The session's radio, while there is one.
  const AlignRadioIdentity* Identity() const;
  // The session's radio while the radio connected is not known to be it: the link has gone or
  // come back since it was (its token has ended with the change), whichever part of the program
  // heard of it. It is read and compared before the session sends it anything more. Null
  // otherwise.
  const AlignRadioIdentity* ToConfirm() const;
  // The token the session's writes carry: live only while the radio connected is known to be
  // the session's.
  const radio::LinkToken& Token() const { return m_token; }
  // What the session's boxes and pages belong to: alive until the session ends on another radio
  // or a new one opens.
  session::BoxOwner Owner() const;

 private:
  std::optional<AlignRadioIdentity> m_identity;
  radio::LinkToken m_token;
  // Whether the session is still the one opened; shared with its owners.
  std::shared_ptr<bool> m_open;
};