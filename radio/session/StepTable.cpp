#include "radio/session/StepTable.h"

#include "radio/link/CommsRequest.h"

#include <algorithm>
#include <iterator>

namespace session {

namespace {

using radio::RadioRequest;
constexpr auto None = Progress::None;
constexpr auto Open = Progress::Open;
constexpr auto Text = Progress::Text;

constexpr StepRow Row(int step, Progress progress, const char* text, int percent, Request request,
                      std::uint8_t code, std::uint16_t value, int tag)
{
    return {step, progress, text, percent, request, code, value, tag};
}
constexpr StepRow Read(int step, Progress progress, const char* text, std::uint16_t parameter, int tag)
{
    return Row(step, progress, text, -1, Request::Word, radio::MSG_READ_PARAMETER, parameter, tag);
}
constexpr StepRow Send(int step, Progress progress, const char* text, std::uint8_t code, int tag)
{
    return Row(step, progress, text, -1, Request::Command, code, 0, tag);
}
constexpr StepRow SendByte(int step, Progress progress, const char* text, std::uint8_t code, std::uint8_t byte,
                           int tag)
{
    return Row(step, progress, text, -1, Request::Byte, code, byte, tag);
}
constexpr StepRow Write(int step, Progress progress, const char* text, int percent, std::uint8_t code, int tag)
{
    return Row(step, progress, text, percent, Request::Block, code, 0, tag);
}

constexpr StepRow kSteps[] = {
    SendByte(0, None, nullptr, radio::MSG_PREPARE_DOWNLOAD, 1, 0),
    Send(1, None, nullptr, radio::MSG_33, 1),
    Send(2, None, nullptr, radio::MSG_REBOOT, TAG_ALIGNMENT_REBOOT),
    Read(3, Open, "Reading Hardware Code", 901, 3),
    Send(4, Open, "Testing Parameter Sets", radio::MSG_READ_PARAMETER_LIST, TAG_PARAMETER_LIST),
    Send(5, Text, "Uploading Customisation", radio::MSG_UPLOAD_CUSTOMISATION, TAG_UPLOAD_CUSTOMISATION),
    Read(6, Text, "Uploading Software Version", 21, 6),
    Read(7, Text, "Uploading Serial Number", 23, 7),
    Read(8, Text, "Uploading Language Block", 28, 8),
    Read(9, Text, "Uploading Secure Processor", 29, 9),
    Read(10, Text, "Uploading Battery Type.", 7500, 10),
    Read(11, Text, "Uploading Battery Parameter", 7510, 11),
    Read(12, Text, "Uploading Battery Parameter", 7520, 12),
    Read(13, Text, "Uploading Battery Parameter", 7530, 13),
    Read(14, Text, "Uploading Battery Parameter", 7540, 14),
    Read(15, Text, "Uploading Battery Parameter", 7550, 15),
    Read(16, Text, "Uploading Battery Parameter", 7560, 16),
    Read(17, Text, "Uploading Battery Parameter", 7570, 17),
    Read(18, Text, "Uploading Battery Parameter", 7580, 18),
    Read(19, Text, "Uploading Battery Parameter", 7590, 19),
    Send(20, None, nullptr, radio::MSG_READ_DISABLED_STATE, 20),
    Send(21, None, nullptr, radio::MSG_ENABLE_RADIO, 21),
    Read(22, Open, "Checking Hardware", 901, 22),
    Send(23, Text, "Reading Radio Mode", radio::MSG_READ_RADIO_MODE, 23),
    Send(24, Text, "Going To Engineering Mode", radio::MSG_ENTER_ENGINEERING_MODE, 24),
    SendByte(25, Text, "Reading Radio Voltage", radio::MSG_READ_ADC, 0, 25),
    Send(26, Open, "Testing Parameter Sets", radio::MSG_READ_PARAMETER_LIST, TAG_PARAMETER_LIST),
    SendByte(27, Text, "Preparing For Download", radio::MSG_PREPARE_DOWNLOAD, 1, 27),
    Write(28, Text, "Downloading Customisation", -1, radio::MSG_DOWNLOAD_CUSTOMISATION, TAG_DOWNLOAD_CUSTOMISATION),
    Write(29, Open, "Setting Master PIN", 50, radio::MSG_WRITE_PARAMETER, 29),
    Write(30, Open, "Setting Reset PIN", -1, radio::MSG_WRITE_PARAMETER, 30),
    Write(31, Text, "Downloading UAK", -1, radio::MSG_WRITE_PARAMETER, 31),
    Send(33, Text, "Rebooting Radio", radio::MSG_REBOOT, 33),
    Read(34, None, nullptr, 901, 34),
    Read(35, None, nullptr, 901, 35),
    Read(36, None, nullptr, 901, 36),
    Send(37, Open, "Testing Parameter Sets", radio::MSG_READ_PARAMETER_LIST, TAG_PARAMETER_LIST),
    Send(38, Open, "Testing Parameter Sets", radio::MSG_READ_PARAMETER_LIST, TAG_PARAMETER_LIST),
    Send(39, Open, "Reading Radio Mode", radio::MSG_READ_RADIO_MODE, 39),
    Send(40, Text, "Going To Engineering Mode", radio::MSG_ENTER_ENGINEERING_MODE, 40),
    SendByte(41, Text, "Preparing For Download", radio::MSG_PREPARE_DOWNLOAD, 1, 41),
    Write(42, Text, "Resetting Master PIN", -1, radio::MSG_WRITE_PARAMETER, 42),
    Write(43, Text, "Resetting User ID", -1, radio::MSG_WRITE_PARAMETER, 43),
    Send(44, Text, "Rebooting Radio", radio::MSG_REBOOT, 44),
    Read(45, None, nullptr, 901, 45),
    Read(46, None, nullptr, 960, 46),
    Read(47, None, nullptr, 970, 47),
    Row(48, None, nullptr, -1, Request::None, 0, 0, STEP_IDLE),
    Read(49, None, nullptr, 901, 49),
    Read(50, None, nullptr, 970, 50),
    Send(51, Open, "Reading Radio Mode", radio::MSG_READ_RADIO_MODE, 51),
    Send(52, Text, "Enter Engineering Mode", radio::MSG_ENTER_ENGINEERING_MODE, 52),
    SendByte(53, Text, "Prepare download", radio::MSG_PREPARE_DOWNLOAD, 0, 53),
    Write(54, Text, "Downloading Software", -1, radio::MSG_DOWNLOAD_SOFTWARE, 54),
    Read(55, None, nullptr, 901, TAG_PARAMETER_LIST),
    Send(56, None, nullptr, radio::MSG_READ_DISABLED_STATE, 56),
    Send(57, Open, "Testing Parameter Sets", radio::MSG_READ_PARAMETER_LIST, TAG_PARAMETER_LIST),
    Read(58, None, nullptr, 901, TAG_PARAMETER_LIST),
    Read(59, Text, "Reading Security", 6115, 59),
    Write(60, Open, "Setting Security", 50, radio::MSG_WRITE_PARAMETER, 60),
    Write(61, Open, "Setting Security", 50, radio::MSG_WRITE_PARAMETER, 61),
    Write(62, Open, "Setting Master PIN", 50, radio::MSG_WRITE_PARAMETER, 62),
    Write(63, Open, "Setting Reset PIN", -1, radio::MSG_WRITE_PARAMETER, 63),
    Send(64, None, nullptr, radio::MSG_ENTER_ENGINEERING_MODE, 64),
    Send(65, Open, "Rebooting Radio", radio::MSG_REBOOT, 65),
    SendByte(66, None, nullptr, radio::MSG_PREPARE_DOWNLOAD, 1, 66),
    Read(67, Text, "Reading SSCK", 6001, 67),
    Read(68, None, nullptr, 901, 68),
    Read(69, None, nullptr, 970, 69),
    Read(70, None, nullptr, 960, 70),
    Send(72, None, nullptr, radio::MSG_ENTER_ENGINEERING_MODE, 72),
    SendByte(73, None, nullptr, radio::MSG_PREPARE_DOWNLOAD, 1, 73),
    SendByte(74, None, nullptr, radio::MSG_SSCK_TRANSFER, 0, 74),
    Write(75, None, nullptr, -1, radio::MSG_WRITE_PARAMETER, 75),
    Row(76, None, nullptr, 75, Request::Byte, radio::MSG_SSCK_TRANSFER, 2, 76),
    Send(77, None, nullptr, radio::MSG_REBOOT, 77),
    Read(78, None, nullptr, 6001, 78),
    SendByte(79, None, nullptr, radio::MSG_SSCK_TRANSFER, 0, 79),
    Write(80, None, nullptr, 50, radio::MSG_WRITE_PARAMETER, 80),
    SendByte(81, None, nullptr, radio::MSG_SSCK_TRANSFER, 2, 81),
    Write(82, None, nullptr, 50, radio::MSG_WRITE_PARAMETER, 82),
    Read(83, Text, "Uploading Console 2 Code", 27, 83),
    Write(84, None, nullptr, -1, radio::MSG_DOWNLOAD_GPS_FLASH_LOADER, 84),
    Write(85, None, nullptr, -1, radio::MSG_DOWNLOAD_GPS_APPLICATION, 85),
    Send(86, None, nullptr, radio::MSG_ENTER_ENGINEERING_MODE, 86),
    Send(87, None, nullptr, radio::MSG_REBOOT, 87),
    Row(STEP_IDLE, None, nullptr, -1, Request::None, 0, 0, STEP_IDLE),
};

}  // namespace

const StepRow* FindStep(int step)
{
    const auto* row = std::find_if(std::begin(kSteps), std::end(kSteps), [step](const StepRow& r) { return r.step == step; });
    return row == std::end(kSteps) ? nullptr : row;
}

}  // namespace session
