// Rules of the talk-group table: a UDSL talk group must name a scan list that can hold it,
// at most 25 groups may be always scanned (class of usage 8, only on the newer radios), and a
// group's cipher key must point at a key that is set.

#include <string>

#include "model/CrossRuleFamilies.h"
#include "model/TalkGroupTable.h"

namespace {

using namespace talk_groups;

const std::string kEmptyGroupKey(20, 'F');

// Field f of the talk group whose element is `parameter`.
CParamIndex SameGroupField(const CParamIndex& parameter, int field) {
  return CParamIndex(parameter.GetIndex(), parameter.GetSubIndex1(), field);
}

bool CheckUdslTalkGroup(CrossRuleContext& context, const CParamIndex& parameter) {
  const long udslNumber = context.TextNumber(SameGroupField(parameter, FIELD_UDSL_NUMBER));
  if (udslNumber < 1 || udslNumber > kUdslCount)
    return context.Fail("UDSL Number Must be in Range 1 to 10");
  const int udsl = static_cast<int>(udslNumber - 1);
  if (context.TextNumber(UdslCardFlags(udsl)) != 0) return true;
  for (int entry = 0; entry < kUdslEntries; ++entry)
    if (context.Word(UdslEntry(udsl, entry)) != kEmptyMember) return true;
  return context.Fail("UDSL Must Contain 1 Entry if UDSL is not Editable");
}

// Counts the always-scanned groups among those in use before the first unused one; the count
// stops as soon as it exceeds the limit.
int CountCoU8Groups(CrossRuleContext& context) {
  int count = 0;
  for (int group = 1; group <= kTalkGroupCount && count <= kMostCoU8Groups; ++group) {
    if (!IsInUse(context, group)) break;
    if (context.TextNumber(FieldIndex(group, FIELD_CLASS_OF_USAGE)) == kCoU8) ++count;
  }
  return count;
}

bool CheckCoU8(CrossRuleContext& context) {
  if (CountCoU8Groups(context) > kMostCoU8Groups)
    return context.Fail("No more than 25 CoU8 groups allowed");
  if (!context.IsNewerProductType()) return context.Fail("Invalid Option for GEN1 Radios");
  return true;
}

bool CheckGroupKey(CrossRuleContext& context, const CParamIndex& parameter) {
  const long key = context.TextNumber(parameter);
  // A key number outside the key list points at no key at all.
  const CParamIndex keyElement(6010, static_cast<int>(key + 1));
  if (key < 0 || key > 252 || !context.Holds(keyElement) ||
      context.Text(keyElement) == kEmptyGroupKey)
    return context.Fail("GCK List element does not point to valid GCK in [6010]");
  return true;
}

bool CheckTalkGroupField(CrossRuleContext& context, const CParamIndex& parameter) {
  const int field = parameter.GetSubIndex2();
  if (field != FIELD_IS_UDSL && field != FIELD_CLASS_OF_USAGE && field != FIELD_GROUP_KEY)
    return true;
  if (context.Word(SameGroupField(parameter, FIELD_NUMBER)) >= kNotInUseFrom) return true;
  switch (field) {
    case FIELD_IS_UDSL:
      return context.Int(parameter) != 1 || CheckUdslTalkGroup(context, parameter);
    case FIELD_CLASS_OF_USAGE:
      return context.TextNumber(parameter) != kCoU8 || CheckCoU8(context);
    case FIELD_GROUP_KEY:
      return CheckGroupKey(context, parameter);
    default:
      return true;
  }
}

const CrossRule kRules[] = {{3300, 3309, CheckTalkGroupField}};

}  // namespace

std::span<const CrossRule> TalkGroupCrossRules() { return kRules; }
