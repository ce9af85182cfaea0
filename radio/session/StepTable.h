#pragma once
// The steps of the session engine as data: what each step shows, which request it sends and
// which reply it then expects. What a reply means is up to the operation that owns the step.
//
// How an operation adds its steps:
//  1. Name each step in `Step` below (the numbers are the radio operations' own and never
//     change meaning) and give it a row in kSteps of StepTable.cpp: its progress text, its
//     request and the reply tag it waits for. A step whose request carries data (a write, an
//     image) is a Block row.
//  2. In the operation's own class (as CDownloadSteps or CUploadSteps do), register the step's
//     handlers with CSessionEngine::SetStepHandlers: `reply` reads the reply and chooses the
//     next step (SetNextStep) or ends the operation (EndOperation); `data` builds a Block
//     request's data; `prepare` runs before the request and may end the operation first;
//     `offline` stands in for the step when no radio is connected.
//  3. A command starts the operation with CSessionEngine::Start(first step).
// The engine itself runs the step, sends its request, routes the reply to the handler, frees
// the operation's buffers and posts the next step; failures, lost links and aborts are handled
// in one place (the engine's CAlignComms hooks).

#include <cstdint>

namespace session {

enum Step : int {
  // Alignment save
  STEP_ALIGN_PREPARE = 0,
  STEP_ALIGN_COMMIT = 1,
  STEP_ALIGN_REBOOT = 2,
  // Customisation upload
  STEP_UPLOAD_HARDWARE_CODE = 3,
  STEP_UPLOAD_PARAMETER_LIST = 4,
  STEP_UPLOAD_CUSTOMISATION = 5,
  STEP_UPLOAD_SOFTWARE_VERSION = 6,
  STEP_UPLOAD_SERIAL_NUMBER = 7,
  STEP_UPLOAD_LANGUAGE_BLOCK = 8,
  STEP_UPLOAD_SECURE_PROCESSOR = 9,
  STEP_UPLOAD_BATTERY_TYPE = 10,
  STEP_UPLOAD_BATTERY_FIRST = 11,  // 11 to 19 read 7510 to 7590
  STEP_UPLOAD_BATTERY_LAST = 19,
  // Customisation download
  STEP_DOWNLOAD_DISABLED_STATE = 20,
  STEP_DOWNLOAD_ENABLE_RADIO = 21,
  STEP_DOWNLOAD_HARDWARE_CODE = 22,
  STEP_DOWNLOAD_RADIO_MODE = 23,
  STEP_DOWNLOAD_ENGINEERING_MODE = 24,
  STEP_DOWNLOAD_VOLTAGE = 25,
  STEP_DOWNLOAD_PARAMETER_LIST = 26,
  STEP_DOWNLOAD_PREPARE = 27,
  STEP_DOWNLOAD_IMAGE = 28,
  STEP_DOWNLOAD_MASTER_PIN = 29,
  STEP_DOWNLOAD_RESET_PIN = 30,
  STEP_DOWNLOAD_UAK = 31,
  STEP_DOWNLOAD_REBOOT = 33,
  // Saves with the radio's hardware code, file checks
  STEP_SAVE = 34,
  STEP_SAVE_AS = 35,
  STEP_SAVE_AS_USER = 36,
  STEP_FILE_PARAMETER_LIST = 37,
  STEP_CORVANE_EXPORT = 38,
  // Depersonalisation
  STEP_DEPERSONALISE_RADIO_MODE = 39,
  STEP_DEPERSONALISE_ENGINEERING_MODE = 40,
  STEP_DEPERSONALISE_PREPARE = 41,
  STEP_DEPERSONALISE_MASTER_PIN = 42,
  STEP_DEPERSONALISE_USER_ID = 43,
  STEP_DEPERSONALISE_REBOOT = 44,
  // Radio user guide
  STEP_GUIDE_PRODUCT_TYPE = 45,
  STEP_GUIDE_TEXT_960 = 46,
  STEP_GUIDE_TEXT_970 = 47,
  STEP_GUIDE_PRINT = 48,
  // Radio software download
  STEP_SOFTWARE_HARDWARE_CODE = 49,
  STEP_SOFTWARE_BUILD_TEXT = 50,
  STEP_SOFTWARE_RADIO_MODE = 51,
  STEP_SOFTWARE_ENGINEERING_MODE = 52,
  STEP_SOFTWARE_PREPARE = 53,
  STEP_SOFTWARE_IMAGE = 54,
  // Reconnection sequence and presence check
  STEP_RECONNECT_HARDWARE_CODE = 55,
  STEP_RECONNECT_DISABLED_STATE = 56,
  STEP_RECONNECT_PARAMETER_LIST = 57,
  STEP_POLL = 58,
  STEP_RECONNECT_SECURITY = 59,
  // Security writes of the download, and the security update
  STEP_DOWNLOAD_SECURITY_SETTING = 60,
  STEP_SECURITY_SETTING = 61,
  STEP_SECURITY_MASTER_PIN = 62,
  STEP_SECURITY_RESET_PIN = 63,
  STEP_SECURITY_ENGINEERING_MODE = 64,
  STEP_SECURITY_REBOOT = 65,
  STEP_SECURITY_PREPARE = 66,
  STEP_RECONNECT_SSCK = 67,
  // Key-material delivery
  STEP_KEYS_HARDWARE_CODE = 68,
  STEP_KEYS_BUILD_TEXT = 69,
  STEP_KEYS_TEI = 70,
  // The TEI of the radio connected when a delivery starts, against the one its keys were chosen by
  STEP_KEYS_CONFIRM_TEI = 71,
  STEP_KEYS_ENGINEERING_MODE = 72,
  STEP_KEYS_PREPARE = 73,
  STEP_KEYS_TRANSFER_START = 74,
  STEP_KEYS_RECORD = 75,
  STEP_KEYS_TRANSFER_END = 76,
  STEP_KEYS_REBOOT = 77,
  STEP_UPLOAD_SSCK = 78,
  // SCK material of the download
  STEP_DOWNLOAD_SCK_START = 79,
  STEP_DOWNLOAD_SCK_ENTRY = 80,
  STEP_DOWNLOAD_SCK_END = 81,
  STEP_KEYS_SINGLE_KEY = 82,
  STEP_UPLOAD_CONSOLE2 = 83,
  // GPS software download
  STEP_GPS_FLASH_LOADER = 84,
  STEP_GPS_APPLICATION = 85,
  STEP_GPS_ENGINEERING_MODE = 86,
  STEP_GPS_REBOOT = 87,
  // Upgrade: the identity of the radio whose customisation was read, before its software, and
  // of the radio back after the software, before the customisation is written back into it
  STEP_UPGRADE_SERIAL_NUMBER = 88,
  STEP_UPGRADE_TEI = 89,
  STEP_RESTORE_SERIAL_NUMBER = 90,
  STEP_RESTORE_TEI = 91,

  STEP_IDLE = 93,
};

enum class Progress : std::uint8_t {
  None,
  Open,  // creates the progress dialog with the text, or retitles the open one
  Text,  // retitles the open progress dialog
};

enum class Request : std::uint8_t {
  None,     // no request: the step's own handler does the work
  Command,  // the code alone
  Byte,     // the code and one byte (`value`)
  Word,     // the code and a 16-bit value (`value`), high byte first: "read P"
  Block,    // the code and a data block that the operation supplies (writes and images)
};

struct StepRow {
  int step;
  Progress progress;
  const char* text;
  int percent;  // -1 leaves the bar alone
  Request request;
  std::uint8_t code;
  std::uint16_t value;
  int tag;
};

// The row of `step`, or nullptr for a number the engine does not know.
const StepRow* FindStep(int step);

// Reply tags that differ from the step number.
constexpr int TAG_PARAMETER_LIST = 151;
constexpr int TAG_DOWNLOAD_CUSTOMISATION = 154;
constexpr int TAG_UPLOAD_CUSTOMISATION = 155;
constexpr int TAG_ALIGNMENT_REBOOT = 101;

}  // namespace session
