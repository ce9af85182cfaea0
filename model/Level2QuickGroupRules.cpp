// Cross-parameter rules of the quick groups: their select keys, their talk groups and the
// default quick group of the initial talk-group request.

#include <string>

#include "model/CrossRuleFamilies.h"
#include "model/Level2KeySets.h"
#include "model/UiCrossRule.h"

namespace {

constexpr std::int64_t kEmptyQuickGroup = 0xFFFF;
constexpr std::int64_t kSelectQuickGroupBase = 65;

// A value of 0 needs no key. Otherwise the code searched for is 65 plus the sub-index, while the
// message counts groups from 1: a nonzero 3226.3 looks for code 68 and names Quick Group 4.
bool CheckSelectKey(Level2RuleContext& context, const CParamIndex& index, std::string& message) {
  if (context.Value(index) == 0) return true;
  const int quickGroup = index.GetSubIndex1();
  if (!AnyVisibleKeyHolds(context, QuickGroupKeySet(), kSelectQuickGroupBase + quickGroup)) {
    message += "No soft key configured for select Quick Group " + std::to_string(quickGroup + 1);
    return false;
  }
  return true;
}

// A talk group fit for a quick group: in use, of the wanted mode and not of CoU 8 (always
// scanned). A number that names no talk group is not fit.
bool IsQuickGroupTalkGroup(Level2RuleContext& context, std::int64_t talkGroup, bool directMode) {
  // Must come first: it limits the number to 1 to 2000, so the cast keeps the value and the field
  // reads below address an entry of the talk-group table.
  if (!context.IsTalkGroupInUse(talkGroup)) return false;
  const int t = static_cast<int>(talkGroup);
  const bool isDirectMode = context.Value(Level2RuleContext::TalkGroupField(t, 5)) & 1;
  // The low three bits hold 0 to 7 for CoU 1 to 8, so all three set means CoU 8; the mask drops
  // the other bits of the field.
  const bool isCoU8 = (context.Value(Level2RuleContext::TalkGroupField(t, 8)) & 7) == 7;
  return isDirectMode == directMode && !isCoU8;
}

// The empty mark 0xFFFF is accepted before the talk-group test, which would refuse it because
// 65535 is above 2000. The wanted mode selects both the test and the wording of the message.
bool CheckQuickGroup(Level2RuleContext& context, const CParamIndex& index, std::string& message,
                     bool directMode) {
  const std::int64_t talkGroup = context.Value(index);
  if (talkGroup == kEmptyQuickGroup || IsQuickGroupTalkGroup(context, talkGroup, directMode))
    return true;
  message += "Quick Group Select " + std::to_string(index.GetSubIndex1() + 1) +
             (directMode ? " TG not a valid DMO TG or CoU is invalid"
                         : " TG not a valid TMO TG or CoU is invalid");
  return false;
}

bool CheckTrunkedQuickGroup(Level2RuleContext& context, const CParamIndex& index,
                            std::string& message) {
  return CheckQuickGroup(context, index, message, false);
}

bool CheckDirectModeQuickGroup(Level2RuleContext& context, const CParamIndex& index,
                               std::string& message) {
  return CheckQuickGroup(context, index, message, true);
}

// Applies to request method 1. The default quick group counts from 1 and the lists from 0, so a
// 3470 of 3 looks at 3471.2 and 3226.2. It fails when the first is empty and the second is not 2;
// either a talk group or a 2 is enough to pass.
bool CheckInitialTalkGroupRequest(Level2RuleContext& context, const CParamIndex& index,
                                  std::string& message) {
  if (context.Value(index) != 1) return true;
  const std::int64_t defaultQuickGroup = context.Value(CParamIndex(3470));
  const int element = static_cast<int>(defaultQuickGroup - 1);
  if (context.Value(CParamIndex(3471, element)) == kEmptyQuickGroup &&
      context.Value(CParamIndex(3226, element)) != 2) {
    message += "Initial TG Request method invalid without default Quick Group " +
               std::to_string(defaultQuickGroup);
    return false;
  }
  return true;
}

constexpr CrossRule kRules[] = {
    {3226, 3226, AsCrossRule<CheckSelectKey>},
    {3471, 3471, AsCrossRule<CheckTrunkedQuickGroup>},
    {3472, 3472, AsCrossRule<CheckDirectModeQuickGroup>},
    {3647, 3647, AsCrossRule<CheckInitialTalkGroupRequest>},
};

}  // namespace

std::span<const CrossRule> QuickGroupCrossRules() { return kRules; }
