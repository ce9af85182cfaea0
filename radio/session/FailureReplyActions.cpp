#include "radio/session/FailureReplyActions.h"

#include "radio/session/StepTable.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace session {

namespace {

// Steps whose handlers take a failed reply, with the warning shown first or the download
// warning bit recorded.
struct PassOnRule {
  int tag;
  const char* warning;
  int downloadWarning;
};

constexpr PassOnRule kPassOn[] = {
    {STEP_SECURITY_SETTING, "Warning Could not Update Security Setting [6115]", 0},
    {STEP_SECURITY_MASTER_PIN, "Warning Could not Update Master PIN", 0},
    {STEP_SECURITY_RESET_PIN, "Warning Could not Update Master Reset PIN", 0},
    {STEP_KEYS_SINGLE_KEY, "Warning Could not Update SCK Material", 0},
    {STEP_UPLOAD_SERIAL_NUMBER, nullptr, 0},
    {STEP_UPLOAD_LANGUAGE_BLOCK, nullptr, 0},
    {STEP_UPLOAD_SECURE_PROCESSOR, nullptr, 0},
    {STEP_RECONNECT_SECURITY, nullptr, 0},
    {STEP_DOWNLOAD_SECURITY_SETTING, nullptr, 0},
    {STEP_RECONNECT_SSCK, nullptr, 0},
    {STEP_KEYS_RECORD, nullptr, 0},
    {STEP_UPLOAD_SSCK, nullptr, 0},
    {STEP_DOWNLOAD_MASTER_PIN, nullptr, 2},
    {STEP_DOWNLOAD_RESET_PIN, nullptr, 4},
    {STEP_DOWNLOAD_SCK_ENTRY, nullptr, 8},
};

// Steps that abort, with the failure named by the detail byte and the operation that failed.
struct AbortRule {
  int tag;
  std::array<const char*, 4> details;
  const char* operation;
};

constexpr std::array<const char*, 4> kWriteDetails = {"Read/Erase Failure", "Write Failure",
                                                      "Transfer Failure", nullptr};

constexpr AbortRule kAbort[] = {
    {STEP_ALIGN_COMMIT,
     {"Read/Erase Failure", "Write Failure", nullptr, nullptr},
     "Save Alignment Unsuccessful"},
    // The image of step 28 is awaited under the download's own tag.
    {TAG_DOWNLOAD_CUSTOMISATION, kWriteDetails, "Cust Download Unsuccessful"},
    {STEP_DOWNLOAD_UAK, kWriteDetails, "Cust Download Unsuccessful"},
    {STEP_DEPERSONALISE_MASTER_PIN, kWriteDetails, "De-Personalise Radio Unsuccessful"},
    {STEP_DEPERSONALISE_USER_ID, kWriteDetails, "De-Personalise Radio Unsuccessful"},
    {STEP_SOFTWARE_IMAGE, kWriteDetails, "Software Download Unsuccessful"},
    {STEP_GPS_FLASH_LOADER,
     {"Did not start", "Write Failure", "Transfer Failure", nullptr},
     "Software Download Unsuccessful"},
    {STEP_GPS_APPLICATION,
     {"Erase Error", "Write Failure", "Transfer Failure", "Restart Error"},
     "Software Download Unsuccessful"},
};

constexpr char kUnrecognised[] = "Unspecified Comms Failure (unrecognised failure code)";

// The reads of the radio's identity: the key delivery's hardware code, build text and TEI, its
// confirmation of the TEI, and the upgrade's serial number and TEI before and after the software.
constexpr int kIdentityReads[] = {
    STEP_KEYS_HARDWARE_CODE,    STEP_KEYS_BUILD_TEXT,       STEP_KEYS_TEI,
    STEP_KEYS_CONFIRM_TEI,      STEP_UPGRADE_SERIAL_NUMBER, STEP_UPGRADE_TEI,
    STEP_RESTORE_SERIAL_NUMBER, STEP_RESTORE_TEI,
};

}  // namespace

bool IsIdentityRead(int replyTag) {
  return std::find(std::begin(kIdentityReads), std::end(kIdentityReads), replyTag) !=
         std::end(kIdentityReads);
}

UnspecifiedFailureAction UnspecifiedFailureFor(int replyTag, int detail) {
  using Kind = UnspecifiedFailureAction::Kind;
  for (const PassOnRule& rule : kPassOn)
    if (rule.tag == replyTag)
      return {Kind::PassOn, rule.warning ? rule.warning : "", rule.downloadWarning};
  for (const AbortRule& rule : kAbort) {
    if (rule.tag != replyTag) continue;
    const char* failure =
        detail >= 0 && detail < static_cast<int>(rule.details.size()) && rule.details[detail]
            ? rule.details[detail]
            : kUnrecognised;
    return {Kind::Abort, std::string(failure) + " - Comms will be aborted\n" + rule.operation, 0};
  }
  return {};
}

}  // namespace session
