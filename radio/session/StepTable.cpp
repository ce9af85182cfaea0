/*
 * Holds the session engine's steps as one constant table and finds a row by its step number. Small
 * constexpr builders, one for each form of request, fill the fields a kind of row has in common,
 * so that a table entry names only what is particular to it. The table is built from constants and
 * never written to, so a lookup needs no set-up call and the rows can be read from any thread.
 * Nothing here sends a request or chooses the next step: a row describes one step, and the order
 * of an operation comes from its handlers.
 */
#include "radio/session/StepTable.h"

#include "radio/link/CommsRequest.h"

#include <algorithm>
#include <iterator>

namespace session {

namespace {

using radio::RadioRequest;
// The short names keep the table readable. They stand for Progress values only: Request has a None
// of its own, which the rows without a request must spell out as Request::None.
constexpr auto None = Progress::None;
// An operation that shows progress needs an Open row before its first Text row, since Open can
// create the dialog. Step 3 does this for the upload; step 4, Open again, then only retitles it.
constexpr auto Open = Progress::Open;
// Text relies on a dialog that is already open, so moving such a row to the front of an operation
// also means changing it to Open.
constexpr auto Text = Progress::Text;

// The general builder, which the others call. The table uses it directly where no other builder
// fits: steps 48 and 93 send nothing, and step 76 sends a byte but also sets the bar to 75, while
// SendByte always leaves the bar alone.
constexpr StepRow Row(int step, Progress progress, const char* text, int percent, Request request,
                      std::uint8_t code, std::uint16_t value, int tag) {
  // The values are matched to the fields of StepRow by position, so a field added or moved there
  // must be added or moved here too. The neighbouring integer fields would otherwise swap without
  // a compile error in many cases.
  return {step, progress, text, percent, request, code, value, tag};
}
// A read of one parameter. The parameter number travels as the 16-bit value of a Word request: 901
// is 0x0385, so the bytes 0x03 and 0x85 follow the code.
constexpr StepRow Read(int step, Progress progress, const char* text, std::uint16_t parameter,
                       int tag) {
  // The -1 keeps the progress bar where it is; a read that should move the bar has to be built
  // with Row.
  return Row(step, progress, text, -1, Request::Word, radio::MSG_READ_PARAMETER, parameter, tag);
}
// A request that is its code alone, such as a reboot or a change of mode.
constexpr StepRow Send(int step, Progress progress, const char* text, std::uint8_t code, int tag) {
  // The 0 only fills the value field: a Command request does not send it.
  return Row(step, progress, text, -1, Request::Command, code, 0, tag);
}
// A request of a code and one byte. The byte tells apart steps that share a code:
// MSG_SSCK_TRANSFER is sent with 0 by the start steps 74 and 79 and with 2 by the end steps 76 and
// 81.
constexpr StepRow SendByte(int step, Progress progress, const char* text, std::uint8_t code,
                           std::uint8_t byte, int tag) {
  // The byte widens into the 16-bit value field without loss; taking it as uint8_t keeps a larger
  // number from being stored where only one byte is sent.
  return Row(step, progress, text, -1, Request::Byte, code, byte, tag);
}
// A request with a data block. The row does not say which parameter is written: the rows with
// MSG_WRITE_PARAMETER differ in step, text, percent and tag, and the block comes from the step's
// data handler. A new Block step therefore needs that handler as well as its row.
constexpr StepRow Write(int step, Progress progress, const char* text, int percent,
                        std::uint8_t code, int tag) {
  // Value stays 0 here because the content of a Block request is in its data, not in the row.
  return Row(step, progress, text, percent, Request::Block, code, 0, tag);
}

// Steps 11 to 19 read the battery parameters 7510, 7520, ... 7590.
constexpr StepRow BatteryRead(int n) {
  // The step doubles as the reply tag. With n = 3 the row is step 14, parameter 7540, tag 14; n
  // runs from 0 to 8. An n of 9 would give step 20, which belongs to the download, and its row
  // would be found before the download's own.
  return Read(STEP_UPLOAD_BATTERY_FIRST + n, Text, "Uploading Battery Parameter",
              static_cast<std::uint16_t>(7510 + 10 * n), STEP_UPLOAD_BATTERY_FIRST + n);
}

// The rows stand in ascending step order, but a step number is not an index: 32 and 92 have no
// row, so step 33 is at index 32. Keep each step number unique, since a second row with the same
// number would never be found. Tags need not be unique: steps 4, 26, 37, 38, 55, 57 and 58 all
// wait for TAG_PARAMETER_LIST, though 55 and 58 read parameter 901, so a tag alone does not tell
// which step is running.
constexpr StepRow kSteps[] = {
    SendByte(STEP_ALIGN_PREPARE, None, nullptr, radio::MSG_PREPARE_DOWNLOAD, 1, STEP_ALIGN_PREPARE),
    Send(STEP_ALIGN_COMMIT, None, nullptr, radio::MSG_33, STEP_ALIGN_COMMIT),
    Send(STEP_ALIGN_REBOOT, None, nullptr, radio::MSG_REBOOT, TAG_ALIGNMENT_REBOOT),
    Read(STEP_UPLOAD_HARDWARE_CODE, Open, "Reading Hardware Code", 901, STEP_UPLOAD_HARDWARE_CODE),
    Send(STEP_UPLOAD_PARAMETER_LIST, Open, "Testing Parameter Sets", radio::MSG_READ_PARAMETER_LIST,
         TAG_PARAMETER_LIST),
    Send(STEP_UPLOAD_CUSTOMISATION, Text, "Uploading Customisation",
         radio::MSG_UPLOAD_CUSTOMISATION, TAG_UPLOAD_CUSTOMISATION),
    Read(STEP_UPLOAD_SOFTWARE_VERSION, Text, "Uploading Software Version", 21,
         STEP_UPLOAD_SOFTWARE_VERSION),
    Read(STEP_UPLOAD_SERIAL_NUMBER, Text, "Uploading Serial Number", 23, STEP_UPLOAD_SERIAL_NUMBER),
    Read(STEP_UPLOAD_LANGUAGE_BLOCK, Text, "Uploading Language Block", 28,
         STEP_UPLOAD_LANGUAGE_BLOCK),
    Read(STEP_UPLOAD_SECURE_PROCESSOR, Text, "Uploading Secure Processor", 29,
         STEP_UPLOAD_SECURE_PROCESSOR),
    Read(STEP_UPLOAD_BATTERY_TYPE, Text, "Uploading Battery Type.", 7500, STEP_UPLOAD_BATTERY_TYPE),
    BatteryRead(0),
    BatteryRead(1),
    BatteryRead(2),
    BatteryRead(3),
    BatteryRead(4),
    BatteryRead(5),
    BatteryRead(6),
    BatteryRead(7),
    BatteryRead(8),
    Send(STEP_DOWNLOAD_DISABLED_STATE, None, nullptr, radio::MSG_READ_DISABLED_STATE,
         STEP_DOWNLOAD_DISABLED_STATE),
    Send(STEP_DOWNLOAD_ENABLE_RADIO, None, nullptr, radio::MSG_ENABLE_RADIO,
         STEP_DOWNLOAD_ENABLE_RADIO),
    Read(STEP_DOWNLOAD_HARDWARE_CODE, Open, "Checking Hardware", 901, STEP_DOWNLOAD_HARDWARE_CODE),
    Send(STEP_DOWNLOAD_RADIO_MODE, Text, "Reading Radio Mode", radio::MSG_READ_RADIO_MODE,
         STEP_DOWNLOAD_RADIO_MODE),
    Send(STEP_DOWNLOAD_ENGINEERING_MODE, Text, "Going To Engineering Mode",
         radio::MSG_ENTER_ENGINEERING_MODE, STEP_DOWNLOAD_ENGINEERING_MODE),
    SendByte(STEP_DOWNLOAD_VOLTAGE, Text, "Reading Radio Voltage", radio::MSG_READ_ADC, 0,
             STEP_DOWNLOAD_VOLTAGE),
    Send(STEP_DOWNLOAD_PARAMETER_LIST, Open, "Testing Parameter Sets",
         radio::MSG_READ_PARAMETER_LIST, TAG_PARAMETER_LIST),
    SendByte(STEP_DOWNLOAD_PREPARE, Text, "Preparing For Download", radio::MSG_PREPARE_DOWNLOAD, 1,
             STEP_DOWNLOAD_PREPARE),
    Write(STEP_DOWNLOAD_IMAGE, Text, "Downloading Customisation", -1,
          radio::MSG_DOWNLOAD_CUSTOMISATION, TAG_DOWNLOAD_CUSTOMISATION),
    Write(STEP_DOWNLOAD_MASTER_PIN, Open, "Setting Master PIN", 50, radio::MSG_WRITE_PARAMETER,
          STEP_DOWNLOAD_MASTER_PIN),
    Write(STEP_DOWNLOAD_RESET_PIN, Open, "Setting Reset PIN", -1, radio::MSG_WRITE_PARAMETER,
          STEP_DOWNLOAD_RESET_PIN),
    Write(STEP_DOWNLOAD_UAK, Text, "Downloading UAK", -1, radio::MSG_WRITE_PARAMETER,
          STEP_DOWNLOAD_UAK),
    Send(STEP_DOWNLOAD_REBOOT, Text, "Rebooting Radio", radio::MSG_REBOOT, STEP_DOWNLOAD_REBOOT),
    Read(STEP_SAVE, None, nullptr, 901, STEP_SAVE),
    Read(STEP_SAVE_AS, None, nullptr, 901, STEP_SAVE_AS),
    Read(STEP_SAVE_AS_USER, None, nullptr, 901, STEP_SAVE_AS_USER),
    Send(STEP_FILE_PARAMETER_LIST, Open, "Testing Parameter Sets", radio::MSG_READ_PARAMETER_LIST,
         TAG_PARAMETER_LIST),
    Send(STEP_CORVANE_EXPORT, Open, "Testing Parameter Sets", radio::MSG_READ_PARAMETER_LIST,
         TAG_PARAMETER_LIST),
    Send(STEP_DEPERSONALISE_RADIO_MODE, Open, "Reading Radio Mode", radio::MSG_READ_RADIO_MODE,
         STEP_DEPERSONALISE_RADIO_MODE),
    Send(STEP_DEPERSONALISE_ENGINEERING_MODE, Text, "Going To Engineering Mode",
         radio::MSG_ENTER_ENGINEERING_MODE, STEP_DEPERSONALISE_ENGINEERING_MODE),
    SendByte(STEP_DEPERSONALISE_PREPARE, Text, "Preparing For Download",
             radio::MSG_PREPARE_DOWNLOAD, 1, STEP_DEPERSONALISE_PREPARE),
    Write(STEP_DEPERSONALISE_MASTER_PIN, Text, "Resetting Master PIN", -1,
          radio::MSG_WRITE_PARAMETER, STEP_DEPERSONALISE_MASTER_PIN),
    Write(STEP_DEPERSONALISE_USER_ID, Text, "Resetting User ID", -1, radio::MSG_WRITE_PARAMETER,
          STEP_DEPERSONALISE_USER_ID),
    Send(STEP_DEPERSONALISE_REBOOT, Text, "Rebooting Radio", radio::MSG_REBOOT,
         STEP_DEPERSONALISE_REBOOT),
    Read(STEP_GUIDE_PRODUCT_TYPE, None, nullptr, 901, STEP_GUIDE_PRODUCT_TYPE),
    Read(STEP_GUIDE_TEXT_960, None, nullptr, 960, STEP_GUIDE_TEXT_960),
    Read(STEP_GUIDE_TEXT_970, None, nullptr, 970, STEP_GUIDE_TEXT_970),
    Row(STEP_GUIDE_PRINT, None, nullptr, -1, Request::None, 0, 0, STEP_IDLE),
    Read(STEP_SOFTWARE_HARDWARE_CODE, None, nullptr, 901, STEP_SOFTWARE_HARDWARE_CODE),
    Read(STEP_SOFTWARE_BUILD_TEXT, None, nullptr, 970, STEP_SOFTWARE_BUILD_TEXT),
    Send(STEP_SOFTWARE_RADIO_MODE, Open, "Reading Radio Mode", radio::MSG_READ_RADIO_MODE,
         STEP_SOFTWARE_RADIO_MODE),
    Send(STEP_SOFTWARE_ENGINEERING_MODE, Text, "Enter Engineering Mode",
         radio::MSG_ENTER_ENGINEERING_MODE, STEP_SOFTWARE_ENGINEERING_MODE),
    SendByte(STEP_SOFTWARE_PREPARE, Text, "Prepare download", radio::MSG_PREPARE_DOWNLOAD, 0,
             STEP_SOFTWARE_PREPARE),
    Write(STEP_SOFTWARE_IMAGE, Text, "Downloading Software", -1, radio::MSG_DOWNLOAD_SOFTWARE,
          STEP_SOFTWARE_IMAGE),
    Read(STEP_RECONNECT_HARDWARE_CODE, None, nullptr, 901, TAG_PARAMETER_LIST),
    Send(STEP_RECONNECT_DISABLED_STATE, None, nullptr, radio::MSG_READ_DISABLED_STATE,
         STEP_RECONNECT_DISABLED_STATE),
    Send(STEP_RECONNECT_PARAMETER_LIST, Open, "Testing Parameter Sets",
         radio::MSG_READ_PARAMETER_LIST, TAG_PARAMETER_LIST),
    Read(STEP_POLL, None, nullptr, 901, TAG_PARAMETER_LIST),
    Read(STEP_RECONNECT_SECURITY, Text, "Reading Security", 6115, STEP_RECONNECT_SECURITY),
    Write(STEP_DOWNLOAD_SECURITY_SETTING, Open, "Setting Security", 50, radio::MSG_WRITE_PARAMETER,
          STEP_DOWNLOAD_SECURITY_SETTING),
    Write(STEP_SECURITY_SETTING, Open, "Setting Security", 50, radio::MSG_WRITE_PARAMETER,
          STEP_SECURITY_SETTING),
    Write(STEP_SECURITY_MASTER_PIN, Open, "Setting Master PIN", 50, radio::MSG_WRITE_PARAMETER,
          STEP_SECURITY_MASTER_PIN),
    Write(STEP_SECURITY_RESET_PIN, Open, "Setting Reset PIN", -1, radio::MSG_WRITE_PARAMETER,
          STEP_SECURITY_RESET_PIN),
    Send(STEP_SECURITY_ENGINEERING_MODE, None, nullptr, radio::MSG_ENTER_ENGINEERING_MODE,
         STEP_SECURITY_ENGINEERING_MODE),
    Send(STEP_SECURITY_REBOOT, Open, "Rebooting Radio", radio::MSG_REBOOT, STEP_SECURITY_REBOOT),
    SendByte(STEP_SECURITY_PREPARE, None, nullptr, radio::MSG_PREPARE_DOWNLOAD, 1,
             STEP_SECURITY_PREPARE),
    Read(STEP_RECONNECT_SSCK, Text, "Reading SSCK", 6001, STEP_RECONNECT_SSCK),
    Read(STEP_KEYS_HARDWARE_CODE, None, nullptr, 901, STEP_KEYS_HARDWARE_CODE),
    Read(STEP_KEYS_BUILD_TEXT, None, nullptr, 970, STEP_KEYS_BUILD_TEXT),
    Read(STEP_KEYS_TEI, None, nullptr, 960, STEP_KEYS_TEI),
    Read(STEP_KEYS_CONFIRM_TEI, None, nullptr, 960, STEP_KEYS_CONFIRM_TEI),
    Send(STEP_KEYS_ENGINEERING_MODE, None, nullptr, radio::MSG_ENTER_ENGINEERING_MODE,
         STEP_KEYS_ENGINEERING_MODE),
    SendByte(STEP_KEYS_PREPARE, None, nullptr, radio::MSG_PREPARE_DOWNLOAD, 1, STEP_KEYS_PREPARE),
    SendByte(STEP_KEYS_TRANSFER_START, None, nullptr, radio::MSG_SSCK_TRANSFER, 0,
             STEP_KEYS_TRANSFER_START),
    Write(STEP_KEYS_RECORD, None, nullptr, -1, radio::MSG_WRITE_PARAMETER, STEP_KEYS_RECORD),
    Row(STEP_KEYS_TRANSFER_END, None, nullptr, 75, Request::Byte, radio::MSG_SSCK_TRANSFER, 2,
        STEP_KEYS_TRANSFER_END),
    Send(STEP_KEYS_REBOOT, None, nullptr, radio::MSG_REBOOT, STEP_KEYS_REBOOT),
    Read(STEP_UPLOAD_SSCK, None, nullptr, 6001, STEP_UPLOAD_SSCK),
    SendByte(STEP_DOWNLOAD_SCK_START, None, nullptr, radio::MSG_SSCK_TRANSFER, 0,
             STEP_DOWNLOAD_SCK_START),
    Write(STEP_DOWNLOAD_SCK_ENTRY, None, nullptr, 50, radio::MSG_WRITE_PARAMETER,
          STEP_DOWNLOAD_SCK_ENTRY),
    SendByte(STEP_DOWNLOAD_SCK_END, None, nullptr, radio::MSG_SSCK_TRANSFER, 2,
             STEP_DOWNLOAD_SCK_END),
    Write(STEP_KEYS_SINGLE_KEY, None, nullptr, 50, radio::MSG_WRITE_PARAMETER,
          STEP_KEYS_SINGLE_KEY),
    Read(STEP_UPLOAD_CONSOLE2, Text, "Uploading Console 2 Code", 27, STEP_UPLOAD_CONSOLE2),
    Write(STEP_GPS_FLASH_LOADER, None, nullptr, -1, radio::MSG_DOWNLOAD_GPS_FLASH_LOADER,
          STEP_GPS_FLASH_LOADER),
    Write(STEP_GPS_APPLICATION, None, nullptr, -1, radio::MSG_DOWNLOAD_GPS_APPLICATION,
          STEP_GPS_APPLICATION),
    Send(STEP_GPS_ENGINEERING_MODE, None, nullptr, radio::MSG_ENTER_ENGINEERING_MODE,
         STEP_GPS_ENGINEERING_MODE),
    Send(STEP_GPS_REBOOT, None, nullptr, radio::MSG_REBOOT, STEP_GPS_REBOOT),
    Read(STEP_UPGRADE_SERIAL_NUMBER, None, nullptr, 23, STEP_UPGRADE_SERIAL_NUMBER),
    Read(STEP_UPGRADE_TEI, None, nullptr, 960, STEP_UPGRADE_TEI),
    Read(STEP_RESTORE_SERIAL_NUMBER, Text, "Identifying Radio", 23, STEP_RESTORE_SERIAL_NUMBER),
    Read(STEP_RESTORE_TEI, Text, "Identifying Radio", 960, STEP_RESTORE_TEI),
    Row(STEP_IDLE, None, nullptr, -1, Request::None, 0, 0, STEP_IDLE),
};

}  // namespace

// The pointer refers into the constant table, so it stays valid for the whole run and the caller
// neither frees nor changes the row. STEP_IDLE has a row of its own: a result that is not null
// does not mean that there is a request to send.
const StepRow* FindStep(int step) {
  // A plain scan that stops at the first match. It depends neither on the order of the rows nor on
  // numbers without gaps, and the table is short enough for that.
  const auto* row = std::find_if(std::begin(kSteps), std::end(kSteps),
                                 [step](const StepRow& r) { return r.step == step; });
  // The end of the array is not a row and must not reach the caller: step 32, for example, comes
  // back as nullptr.
  return row == std::end(kSteps) ? nullptr : row;
}

}  // namespace session
