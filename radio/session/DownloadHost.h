#pragma once
// What the customisation download needs of the main window besides the session host: its
// questions, the security pages' choices, the application's download-from-file flag and the
// clock. The main frame implements it; tests use a fake.

#include "radio/session/SecuritySelections.h"

#include <ctime>
#include <string>

class DownloadHost {
 public:
  virtual ~DownloadHost() = default;

  // A warning with OK and Cancel; true for OK.
  virtual bool AskOkCancel(const std::string& text) = 0;
  // A warning with Yes and No; true for Yes. System-modal ones stop the whole program.
  virtual bool AskYesNo(const std::string& text, bool systemModal) = 0;
  // What the security pages ask the download to write besides the customisation.
  virtual const SecuritySelections& Security() const = 0;
  // The application's download-from-file flag (the downloaded document was loaded from a
  // file apart from the open one): read and cleared.
  virtual bool TakeDownloadFromFile() = 0;
  // The local date and time stamped into parameter 25.
  virtual std::tm LocalTimeNow() const = 0;
};
