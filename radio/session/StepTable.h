#pragma once
// The steps of the session engine as data: what each step shows, which request it sends and
// which reply it then expects. What a reply means is up to the operation that owns the step.

#include <cstdint>

namespace session {

constexpr int STEP_IDLE = 93;

enum class Progress : std::uint8_t {
    None,
    Open,        // creates the progress dialog with the text, or retitles the open one
    Text,        // retitles the open progress dialog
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
    int percent;          // -1 leaves the bar alone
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
