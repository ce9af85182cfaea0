#pragma once
// What the key-material and security-update operations need of the main window besides the
// session host: the security pages' choices, the key database's side of a delivery and the
// selection that follows the reading of the radio's identity. The main frame implements it;
// tests use a fake.

#include "radio/keys/SsckKeyRow.h"
#include "radio/session/SecuritySelections.h"

#include <string>
#include <vector>

class KeyHost {
 public:
  virtual ~KeyHost() = default;

  // What the security pages ask to be written: the entered PIN and the "Enable Update" choices.
  virtual const SecuritySelections& Security() const = 0;
  // A progress dialog whose bar only the operation moves (the link's transfer does not).
  virtual void OpenManualProgress(const std::string& text) = 0;
  // The radio's TEI has been read: selects its keys in the key database, shows them and, when
  // the user asks for it, starts their delivery. Runs after the engine has gone idle.
  virtual void OnRadioIdentityRead() = 0;
  // Records in the key database whether the row's key was written into the radio (its status).
  // This and EndDelivery tell the user of what they could not record: within a step's work they
  // are called as the engine's messages are (CSessionEngine::Tell).
  virtual void StoreKeyStatus(const SsckKeyRow& row) = 0;
  // The delivery has ended, however it ended: the key database records nothing more, and the
  // status reports for the key supplier are written from the statuses of `reported` (none when
  // it is empty: no key was sent).
  virtual void EndDelivery(const std::vector<SsckKeyRow>& reported) = 0;
};
