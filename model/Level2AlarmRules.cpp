// Cross-parameter rules of the alarm settings and the live microphone.

#include <string>

#include "model/CrossRuleFamilies.h"
#include "model/UiCrossRule.h"

namespace {

// Appends to the message instead of replacing it, so text already gathered stays in front. The
// constant false result lets a rule report and fail in one return statement.
bool Fail(std::string& message, const char* text) {
  message += text;
  return false;
}

// The value of 6826 picks which combinations pass. At 0, only 6827 at 0 with 6828 non-zero is
// refused, and an identity must be present in 6824.1.1. At any other value both 6827 and 6828 must
// be 0, and the identity is not looked at.
bool CheckCommunicationType(Level2RuleContext& context, const CParamIndex& index,
                            std::string& message) {
  const std::int64_t hooking = context.Value(CParamIndex(6827));
  const std::int64_t duplex = context.Value(CParamIndex(6828));
  if (context.Value(index) == 0) {
    if (hooking == 0 && duplex != 0)
      return Fail(message, "Invalid [6826],[6827] and [6828] combination");
    if (context.Text(CParamIndex(6824, 1, 1)).empty())
      return Fail(message, "Identity can not be blank");
    return true;
  }
  if (hooking != 0 || duplex != 0)
    return Fail(message, "Invalid [6826],[6827] and [6828] combination");
  return true;
}

// An alarm priority may not be below the normal priority it stands above.
struct PriorityFloor {
  int alarmPriority;
  int normalPriority;
  const char* message;
};

// Each row pairs an alarm priority with the parameter that sets its lower bound and with the text
// for that pair, so a new pair needs a row here and an entry in kRules.
constexpr PriorityFloor kPriorityFloors[] = {
    {6840, 1310, "Alarm Access Priority is less than Access Priority [1310]"},
    {6850, 1350, "Alarm Call Priority is less than Call Priority [1350]"},
    {6855, 1355, "Alarm Call Priority is less than Priority Level [1355]"},
};

bool CheckAlarmPriority(Level2RuleContext& context, const CParamIndex& index,
                        std::string& message) {
  for (const PriorityFloor& floor : kPriorityFloors) {
    if (floor.alarmPriority != index.GetIndex()) continue;
    // Equal priorities pass; only a strictly lower alarm priority fails.
    if (context.Priority(index) < context.Priority(CParamIndex(floor.normalPriority)))
      return Fail(message, floor.message);
  }
  return true;
}

// A value of 0 skips the remaining conditions. Otherwise 6827 and 6828 must both be 0, and the
// value must be strictly below both limits: with 2370 at 30 and 2680 at 20, 19 passes and 20
// fails.
bool CheckLiveMicrophone(Level2RuleContext& context, const CParamIndex& index,
                         std::string& message) {
  const std::int64_t live = context.Value(index);
  if (live == 0) return true;
  if (context.Value(CParamIndex(6827)) != 0 || context.Value(CParamIndex(6828)) != 0)
    return Fail(message, "Invalid [6826],[6827] and [6828] combination for Live Microphone");
  if (live >= context.Value(CParamIndex(2370)) || live >= context.Value(CParamIndex(2680)))
    return Fail(message, "Must be less than  Param 2370 and Param 2680");
  return true;
}

constexpr CrossRule kRules[] = {
    {6826, 6826, AsCrossRule<CheckCommunicationType>},
    {6840, 6840, AsCrossRule<CheckAlarmPriority>},
    {6850, 6850, AsCrossRule<CheckAlarmPriority>},
    {6855, 6855, AsCrossRule<CheckAlarmPriority>},
    {6890, 6890, AsCrossRule<CheckLiveMicrophone>},
};

}  // namespace

std::span<const CrossRule> AlarmCrossRules() { return kRules; }
