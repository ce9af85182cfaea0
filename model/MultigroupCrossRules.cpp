// Rules of the multigroup members: each must be a talk group in use that is neither a
// multigroup nor a direct-mode group, and no later member may repeat it or its identity.

#include <cstdio>

#include "model/CrossRuleFamilies.h"
#include "model/ParamData.h"
#include "model/TalkGroupTable.h"

namespace {

using namespace talk_groups;

// Both messages fit in 96 bytes: the longer has 64 fixed characters and two ints of at most 11, 87
// with the terminator.
std::string Formatted(const char* format, int multigroup, int member) {
  char text[96];
  std::snprintf(text, sizeof text, format, multigroup, member);
  return text;
}

bool SameIdentity(const typeTSI& left, const typeTSI& right) {
  return left.mcc == right.mcc && left.mnc == right.mnc && left.ssi == right.ssi;
}

// The first failing test gives the message, so a group must be in use before its mode is judged.
bool CheckMultigroupMember(CrossRuleContext& context, const CParamIndex& parameter) {
  const std::uint16_t group = context.Word(parameter);
  if (group == kEmptyMember) return true;
  if (!IsInUse(context, group)) return context.Fail("Talkgroup not enabled");
  const CParamIndex mode = FieldIndex(group, FIELD_MODE);
  if (context.TextNumber(mode) & kModeMultigroup)
    return context.Fail("Talk group not can not be a Multigroup");
  if (CParamData::StrToBYTE(context.Text(mode)) & kModeDirect)
    return context.Fail("Direct Mode Talk Groups can not be in a Multigroup");

  const int multigroup = parameter.GetSubIndex1();
  const typeTSI& identity = context.Tsi(FieldIndex(group, FIELD_TSI));
  // Looks only at later slots, so a clash is reported at the earlier one: with the same group in
  // slots 0, 2 and 5, slot 0 names 2, slot 2 names 5 and slot 5 passes.
  for (int later = parameter.GetSubIndex2() + 1; later < kMultigroupEntries; ++later) {
    const std::uint16_t other = context.Word(MultigroupMember(multigroup, later));
    if (other == kEmptyMember) continue;
    if (other == group)
      return context.Fail(Formatted("Can not be the same as [3390][%d][%d]", multigroup, later));
    // `other` has not been through the tests above, so it must prove to be a talk group number
    // before an index is formed from it.
    if (IsTalkGroupNumber(other) &&
        SameIdentity(context.Tsi(FieldIndex(other, FIELD_TSI)), identity))
      return context.Fail(
          Formatted("Can not be the same Talk Group Subscriber Identity as [3390][%d][%d]",
                    multigroup, later));
  }
  return true;
}

const CrossRule kRules[] = {{3390, 3390, CheckMultigroupMember}};

}  // namespace

std::span<const CrossRule> MultigroupCrossRules() { return kRules; }
