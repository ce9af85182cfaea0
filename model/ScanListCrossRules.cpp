// Rules of the user-defined scan lists (UDSL): an entry must name a single trunked talk group
// in use, some talk group must stand for the list, and on the newer radios the entry must lie
// in a talk-group folder, whose index the rule keeps right. A list that can be edited on the
// radio must have its card enabled.

#include <algorithm>

#include "model/CrossRuleFamilies.h"
#include "model/Level2Rules.h"
#include "model/ModelHost.h"
#include "model/TalkGroupTable.h"

namespace {

using namespace talk_groups;

constexpr long kCardEditableBits = 0x03;
constexpr long kCardEnabledBit = 0x04;

bool IsSingleTrunkedGroupInUse(CrossRuleContext& context, long group) {
  if (!IsInUse(context, group)) return false;
  const int number = static_cast<int>(group);
  const long mode = context.TextNumber(FieldIndex(number, FIELD_MODE));
  return (mode & (kModeDirect | kModeMultigroup)) == 0 &&
         context.Int(FieldIndex(number, FIELD_IS_UDSL)) != 1;
}

bool HasTalkGroupForUdsl(CrossRuleContext& context, int udslNumber) {
  for (int group = 1; group <= kTalkGroupCount; ++group)
    if (IsInUse(context, group) &&
        context.TextNumber(FieldIndex(group, FIELD_UDSL_NUMBER)) == udslNumber)
      return true;
  return false;
}

bool FolderHolds(CrossRuleContext& context, int folder, std::uint16_t group) {
  const auto members = FolderMembers(context, folder, kNotInUseFrom);
  return std::find(members.begin(), members.end(), group) != members.end();
}

// On the newer radios a scan-list entry must lie in a folder in use. The entry's folder index
// is tried first; otherwise the first folder in use that holds the group becomes its index.
bool CheckEntryFolder(CrossRuleContext& context, const CParamIndex& parameter,
                      std::uint16_t group) {
  const CParamIndex folderIndex =
      UdslEntryFolder(parameter.GetSubIndex1(), parameter.GetSubIndex2());
  const int folder = context.Byte(folderIndex);
  if (IsMemberFolder(folder) && (context.Byte(FolderFlags(folder)) & kFolderInUseBit) &&
      FolderHolds(context, folder, group))
    return true;
  for (int candidate = 0; candidate <= kLastMemberFolder; ++candidate) {
    if (context.Byte(FolderFlags(candidate)) == 0 || !FolderHolds(context, candidate, group))
      continue;
    context.SetByte(folderIndex, static_cast<std::uint8_t>(candidate));
    return true;
  }
  if (context.Byte(FolderFlags(kAllTalkGroupsFolder)) & kFolderInUseBit) return true;
  return context.Fail("Talk Group must be in at least one Folder");
}

bool CheckUdslEntry(CrossRuleContext& context, const CParamIndex& parameter) {
  const std::uint16_t group = context.Word(parameter);
  if (group == kEmptyMember) return true;
  if (!IsSingleTrunkedGroupInUse(context, group))
    return context.Fail("UDSL Group Must be Enabled, Single and Trunked");
  if (!HasTalkGroupForUdsl(context, parameter.GetSubIndex1() + 1))
    return context.Fail("There must be a 'Talk Group' assigned to this UDSL");
  if (!context.IsNewerProductType()) return true;
  return CheckEntryFolder(context, parameter, group);
}

bool CheckUdslCard(CrossRuleContext& context, const CParamIndex& parameter) {
  const long flags = context.TextNumber(parameter);
  if ((flags & kCardEditableBits) && !(flags & kCardEnabledBit))
    return context.Fail("Card Must be Enabled if UDSL is Editable in Any Way");
  return true;
}

const CrossRule kRules[] = {
    {3360, 3360, CheckUdslEntry},
    {3363, 3363, CheckUdslCard},
};

}  // namespace

std::span<const CrossRule> ScanListCrossRules() { return kRules; }
