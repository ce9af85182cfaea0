#pragma once
// What the security pages ask the next customisation download to write besides the
// customisation: the entered PIN and the "Enable Update" choices. The download warning dialog
// lists them and the download's security chain writes them; File > New clears them.

#include <string>

struct SecuritySelections {
  std::string pin;              // as entered on the PIN Entry page
  bool pinEntered = false;      // a PIN has been entered
  bool longPinEntered = false;  // the entered PIN is the 8-digit one
  bool updateSecuritySetting = false;
  bool updateMasterPin = false;
  bool updateResetPin = false;
  bool updateSckMaterial = false;  // write the document's SCK material entries

  void Clear() { *this = SecuritySelections{}; }
};
