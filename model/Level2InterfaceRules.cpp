// Cross-parameter rules of the user-interface and protocol settings and of the location and
// data reports.

#include <string>

#include "model/CrossRuleFamilies.h"
#include "model/UiCrossRule.h"

namespace {

bool Fail(std::string& message, const char* text) {
  message += text;
  return false;
}

// Only element 7 is restricted, to the values 2, 3 and 5, so 4 fails although it lies between
// accepted values.
bool CheckPgsPriority(Level2RuleContext& context, const CParamIndex& index, std::string& message) {
  if (index.GetSubIndex1() != 7) return true;
  const std::int64_t priority = context.Value(index);
  if (priority == 2 || priority == 3 || priority == 5) return true;
  return Fail(message, "PGS Priority has been changed because the old setting is invalid.");
}

// Zero is acceptable as long as 3240 is 0 as well.
bool Check3620(Level2RuleContext& context, const CParamIndex& index, std::string& message) {
  if (context.Value(CParamIndex(3240)) != 0 && context.Value(index) == 0)
    return Fail(message, "Must be > 0 if [3240] Enabled");
  return true;
}

// The same pattern as Check3620, with 3640 as the setting that makes a zero unacceptable.
bool Check3630(Level2RuleContext& context, const CParamIndex& index, std::string& message) {
  if (context.Value(index) == 0 && context.Value(CParamIndex(3640)) != 0)
    return Fail(message, "Must be > 0 if [3640] is > 0");
  return true;
}

// Looks at all three sources together, so it runs for element 1 only; otherwise one clash would be
// reported again for each element.
bool CheckTimeServerSources(Level2RuleContext& context, const CParamIndex& index,
                            std::string& message) {
  if (index.GetSubIndex1() != 1) return true;
  const std::int64_t a = context.Value(CParamIndex(3642, 1));
  const std::int64_t b = context.Value(CParamIndex(3642, 2));
  const std::int64_t c = context.Value(CParamIndex(3642, 3));
  // Zero may occur more than once: 2, 0, 0 passes, while 2, 0, 2 fails.
  const auto clash = [](std::int64_t x, std::int64_t y) { return x == y && x != 0; };
  if (clash(a, b) || clash(a, c) || clash(b, c))
    return Fail(message, "Time Server Synchronization Sources cannot be duplicated");
  return true;
}

// Value 1 suits every language and passes before any language is looked at. For other values the
// language variant is tested before Arabic text, so only the first reason is reported when both
// hold.
bool CheckInitialSwitchOnMode(Level2RuleContext& context, const CParamIndex& index,
                              std::string& message) {
  if (context.Value(index) == 1) return true;
  if (context.IsWideLanguageVariant())
    return Fail(message, "Initial Switch-on Mode must be Large Mode for configured language");
  if (context.HasArabicText())
    return Fail(message, "Initial Switch-on Mode must be Large Mode for arabic language");
  return true;
}

bool Check3672(Level2RuleContext& context, const CParamIndex& index, std::string& message) {
  // Only the lowest bit of 3140 counts: a value of 3 has it set and passes, a value of 2 does not.
  if (context.Value(index) != 0 && !(context.Value(CParamIndex(3140)) & 1))
    return Fail(message, "Param 3140 must store incoming calls");
  return true;
}

// With the UTF-16 character set only a carriage return followed by a line feed is a new line;
// an 8-bit text may hold neither character.
bool HoldsNewLine(Level2RuleContext& context, const CParamIndex& index) {
  // Here a lone carriage return or line feed is no match, because find looks for the two in
  // sequence. The 8-bit branch uses find_first_of, which matches either one alone.
  if (context.IsUtf16CharacterSet())
    return context.RuleCharacters(index).find(u"\r\n") != std::u16string::npos;
  return context.Text(index).find_first_of("\r\n") != std::string::npos;
}

bool Check3720(Level2RuleContext& context, const CParamIndex& index, std::string& message) {
  if (HoldsNewLine(context, index)) return Fail(message, "String can not contain 'New Line Char' ");
  return true;
}

// Only the value 1 requires the identity in 3737.1.1. That identity's dialling mode is checked
// separately, by the rule for 3737.
bool CheckPncProtocol(Level2RuleContext& context, const CParamIndex& index, std::string& message) {
  if (context.Value(index) == 1 && context.Text(CParamIndex(3737, 1, 1)).empty())
    return Fail(message, "Parameter 3737.1.1 (PNC Protocol) must contain an identity");
  return true;
}

// Works like CheckPncProtocol, with the identity taken from 3739.1.1.
bool CheckApdAliasingProtocol(Level2RuleContext& context, const CParamIndex& index,
                              std::string& message) {
  if (context.Value(index) == 1 && context.Text(CParamIndex(3739, 1, 1)).empty())
    return Fail(message, "Parameter 3739.1.1 (APD Aliasing Protocol) must contain an identity");
  return true;
}

// Both bounds are included, and an empty range, where first is above last, yields false. Only the
// value 1 counts as enabled.
bool AnyImpaTemplateEnabled(Level2RuleContext& context, int first, int last) {
  for (int s = first; s <= last; ++s)
    if (context.Value(CParamIndex(3747, s)) == 1) return true;
  return false;
}

// Scans the whole list of 3747 in one call, so it runs for element 1 only. With no template
// enabled, PNC and APD Aliasing are unrestricted. When both of those are on, PNC is the one
// reported.
bool CheckImpaProtocols(Level2RuleContext& context, const CParamIndex& index,
                        std::string& message) {
  if (index.GetSubIndex1() != 1) return true;
  // The list bounds come from the store, so this rule follows the size of the list and needs no
  // fixed count.
  const CParamIndex list(3747, CParamIndex::kAny);
  if (!AnyImpaTemplateEnabled(context, context.Store().GetListFirst(list),
                              context.Store().GetListLast(list)))
    return true;
  if (context.Value(CParamIndex(3736)) == 1)
    return Fail(message, "If any IMPA Protocol enabled, then PNC cannot");
  if (context.Value(CParamIndex(3738)) == 1)
    return Fail(message, "If any IMPA Protocol enabled, then APD Aliasing cannot");
  return true;
}

// An IMPA template's identity (element 1) and the mode it is dialled in (element 2).
bool CheckImpaTemplate(Level2RuleContext& context, const CParamIndex& index, std::string& message) {
  // The mode element follows the common dialling rule. This file has no separate entry for it,
  // because both elements belong to 3748.
  if (index.GetSubIndex2() == 2) return CheckDiallingMode(context, index, message);
  if (index.GetSubIndex2() != 1) return true;
  // A blank identity fails as soon as any template from 1 to 10 is enabled, not only the one with
  // the same number.
  if (context.Text(index).empty() && AnyImpaTemplateEnabled(context, 1, 10))
    return Fail(message, "IMPA Identity cannot be blank if any template enabled");
  return true;
}

// This value of 5010 changes two rules: CheckGpsStatusDestination no longer needs an identity in
// 5000, and CheckAvlGatewayGroups starts to require the group addresses in 5070.
constexpr std::int64_t kGpsReportsToAvlGateway = 6;

// A destination is required only when the value is 1 and reports do not go to the gateway. With
// 5015 at 1 and 5010 at 6, a blank 5000.1.1 passes.
bool CheckGpsStatusDestination(Level2RuleContext& context, const CParamIndex& index,
                               std::string& message) {
  if (context.Value(index) == 1 && context.Value(CParamIndex(5010)) != kGpsReportsToAvlGateway &&
      context.Text(CParamIndex(5000, 1, 1)).empty())
    return Fail(message, "Parameter 5000 (GPS Status Destination) must contain a destination");
  return true;
}

// Takes only the parameter number from the index and goes through all 11 addresses itself, so 5060
// and 5065 can share it. Each filled address needs the 5070 entry of the same number.
bool CheckAvlGatewayGroups(Level2RuleContext& context, const CParamIndex& index,
                           std::string& message) {
  bool result = true;
  for (int address = 1; address <= 11; ++address) {
    if (context.Text(CParamIndex(index.GetIndex(), address, 1)).empty()) continue;
    if (context.Value(CParamIndex(5010)) == kGpsReportsToAvlGateway &&
        context.Text(CParamIndex(5070, address, 1)).empty()) {
      // Texts for several addresses are joined in one message, since the loop does not stop at the
      // first. With 5010 at 6, 5060.3.1 filled and 5070.3.1 blank, the text names address 3.
      message +=
          "ORVIDA AVL Gateway Group Address " + std::to_string(address) + " is not configured";
      result = false;
    }
  }
  return result;
}

// Refuses just 1 and 2, the gap between disabled and the shortest period. The upper end is not
// tested here.
bool Check5520(Level2RuleContext& context, const CParamIndex& index, std::string& message) {
  const std::int64_t seconds = context.Value(index);
  if (seconds == 1 || seconds == 2) return Fail(message, "Range 0 (disabled), 3 to 30 seconds");
  return true;
}

constexpr CrossRule kRules[] = {
    {3385, 3385, AsCrossRule<CheckPgsPriority>},
    {3620, 3620, AsCrossRule<Check3620>},
    {3630, 3630, AsCrossRule<Check3630>},
    {3642, 3642, AsCrossRule<CheckTimeServerSources>},
    {3646, 3646, AsCrossRule<CheckInitialSwitchOnMode>},
    {3672, 3672, AsCrossRule<Check3672>},
    {3720, 3720, AsCrossRule<Check3720>},
    {3736, 3736, AsCrossRule<CheckPncProtocol>},
    {3738, 3738, AsCrossRule<CheckApdAliasingProtocol>},
    {3747, 3747, AsCrossRule<CheckImpaProtocols>},
    {3748, 3748, AsCrossRule<CheckImpaTemplate>},
    {5015, 5015, AsCrossRule<CheckGpsStatusDestination>},
    {5060, 5060, AsCrossRule<CheckAvlGatewayGroups>},
    {5065, 5065, AsCrossRule<CheckAvlGatewayGroups>},
    {5520, 5520, AsCrossRule<Check5520>},
};

}  // namespace

std::span<const CrossRule> InterfaceCrossRules() { return kRules; }
