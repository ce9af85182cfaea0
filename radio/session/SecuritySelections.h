#pragma once
// What the security pages ask the next customisation download to write besides the
// customisation: the entered PIN and the "Enable Update" choices. The download warning dialog
// lists them and the download's security chain writes them; File > New clears them.

#include <algorithm>
#include <string>

// Whether `pin` is exactly `digits` decimal digits, as the radio takes a PIN; the message that
// refuses one that is not.
inline bool IsPin(const std::string& pin, int digits) {
  return static_cast<int>(pin.size()) == digits &&
         std::all_of(pin.begin(), pin.end(), [](char c) { return c >= '0' && c <= '9'; });
}
inline std::string PinMessage(int digits) {
  return "The PIN must be " + std::to_string(digits) + " digits";
}

struct SecuritySelections {
  std::string pin;              // as entered on the PIN Entry page
  bool pinEntered = false;      // a PIN has been entered
  bool longPinEntered = false;  // the entered PIN is the 8-digit one
  bool updateSecuritySetting = false;
  bool updateMasterPin = false;
  bool updateResetPin = false;
  bool updateSckMaterial = false;  // write the document's SCK material entries

  // The digits of the entered PIN's kind: 8 for the Reset PIN, 4 for the PIN.
  int PinDigits() const { return longPinEntered ? 8 : 4; }
  // A PIN has been entered with all its digits. Nothing is written to the radio with any other
  // PIN: a short one would only cost an authorisation attempt.
  bool HasFullPin() const { return pinEntered && IsPin(pin, PinDigits()); }

  void Clear() { *this = SecuritySelections{}; }
};
