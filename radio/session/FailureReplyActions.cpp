#include "radio/session/FailureReplyActions.h"

#include "radio/session/StepTable.h"

#include <array>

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
    {61, "Warning Could not Update Security Setting [6115]", 0},
    {62, "Warning Could not Update Master PIN", 0},
    {63, "Warning Could not Update Master Reset PIN", 0},
    {82, "Warning Could not Update SCK Material", 0},
    {7, nullptr, 0}, {8, nullptr, 0}, {9, nullptr, 0}, {59, nullptr, 0},
    {60, nullptr, 0}, {67, nullptr, 0}, {75, nullptr, 0}, {78, nullptr, 0},
    {29, nullptr, 2}, {30, nullptr, 4}, {80, nullptr, 8},
};

// Steps that abort, with the failure named by the detail byte and the operation that failed.
struct AbortRule {
    int tag;
    std::array<const char*, 4> details;
    const char* operation;
};

constexpr std::array<const char*, 4> kWriteDetails = {"Read/Erase Failure", "Write Failure", "Transfer Failure",
                                                      nullptr};

constexpr AbortRule kAbort[] = {
    {1, {"Read/Erase Failure", "Write Failure", nullptr, nullptr}, "Save Alignment Unsuccessful"},
    // The image of step 28 is awaited under the download's own tag.
    {TAG_DOWNLOAD_CUSTOMISATION, kWriteDetails, "Cust Download Unsuccessful"},
    {31, kWriteDetails, "Cust Download Unsuccessful"},
    {42, kWriteDetails, "De-Personalise Radio Unsuccessful"},
    {43, kWriteDetails, "De-Personalise Radio Unsuccessful"},
    {54, kWriteDetails, "Software Download Unsuccessful"},
    {84, {"Did not start", "Write Failure", "Transfer Failure", nullptr}, "Software Download Unsuccessful"},
    {85, {"Erase Error", "Write Failure", "Transfer Failure", "Restart Error"}, "Software Download Unsuccessful"},
};

constexpr char kUnrecognised[] = "Unspecified Comms Failure (unrecognised failure code)";

}  // namespace

UnspecifiedFailureAction UnspecifiedFailureFor(int replyTag, int detail)
{
    using Kind = UnspecifiedFailureAction::Kind;
    for (const PassOnRule& rule : kPassOn)
        if (rule.tag == replyTag)
            return {Kind::PassOn, rule.warning ? rule.warning : "", rule.downloadWarning};
    for (const AbortRule& rule : kAbort) {
        if (rule.tag != replyTag)
            continue;
        const char* failure = detail >= 0 && detail < static_cast<int>(rule.details.size()) && rule.details[detail]
                                  ? rule.details[detail]
                                  : kUnrecognised;
        return {Kind::Abort, std::string(failure) + " - Comms will be aborted\n" + rule.operation, 0};
    }
    return {};
}

}  // namespace session
