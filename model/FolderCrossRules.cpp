// Rules of the talk-group folders: a customisation needs at least one named folder, a named
// folder may not hold an always-scanned group, and the always-attached folder may hold neither
// scan-list groups nor selected groups, shares the limit of 25 with the always-scanned groups
// and may not be editable from the radio.

#include <algorithm>
#include <bitset>
#include <cstdio>

#include "model/CrossRuleFamilies.h"
#include "model/TalkGroupTable.h"

namespace {

using namespace talk_groups;

// Class of usage 5, the selected group, is stored as 4.
constexpr long kSelectedGroupCoU = 4;

bool CheckFolderNames(CrossRuleContext& context, const CParamIndex& parameter) {
  if (parameter.GetSubIndex1() != 0) return true;
  for (int folder = 0; folder < kFolderCount; ++folder)
    if (context.HasText(FolderName(folder))) return true;
  return context.Fail("A single Talk Group Folder is required for the customisation to be valid");
}

bool CheckFolderMember(CrossRuleContext& context, const CParamIndex& parameter) {
  const std::uint16_t group = context.Word(parameter);
  if (group == kEmptyMember) return true;
  // A member that names no talk group would point outside the table.
  if (!IsTalkGroupNumber(group))
    return context.Fail("Folder member is not a valid Talk Group index");
  if (context.TextNumber(FieldIndex(group, FIELD_CLASS_OF_USAGE)) != kCoU8) return true;
  const CParamIndex name = FolderName(FolderOfSlot(parameter));
  if (!context.HasText(name)) return true;
  char text[128];
  std::snprintf(text, sizeof text,
                "Folder %s can not contain TG index %d because it has a CoU of 8",
                context.Text(name).c_str(), group);
  return context.Fail(text);
}

bool CheckAlwaysAttachedFolder(CrossRuleContext& context, const CParamIndex& parameter) {
  const int folder = context.Byte(parameter);
  if (folder == 0) return true;
  const auto members = FolderMembers(context, folder, kEmptyMember);
  std::bitset<kEmptyMember> isMember;
  for (std::uint16_t member : members) isMember.set(member);

  int alwaysScanned = 0;
  bool result = true;
  for (int group = 1; group <= kTalkGroupCount && result; ++group) {
    if (!IsInUse(context, group)) continue;
    const long classOfUsage = context.TextNumber(FieldIndex(group, FIELD_CLASS_OF_USAGE));
    if (classOfUsage == kCoU8 && ++alwaysScanned > kMostCoU8Groups)
      return context.Fail("Too many talk groups with CoU Always Scanned");
    const bool isUdsl = context.Int(FieldIndex(group, FIELD_IS_UDSL)) == 1;
    if ((isUdsl || classOfUsage == kSelectedGroupCoU) && isMember.test(group)) {
      context.Append(isUdsl ? "UDSL Talk Group cannot be a member of the always attach folder"
                            : "Selected Talk Group cannot be a member of the always attach folder");
      result = false;
    }
  }
  if (!result) return false;

  for (int udsl = 0; udsl < kUdslCount; ++udsl)
    for (int entry = 0; entry < kUdslEntries; ++entry) {
      const std::uint16_t group = context.Word(UdslEntry(udsl, entry));
      if (group != kEmptyMember && isMember.test(group))
        return context.Fail("Member of the always attach folder may not be member of a UDSL");
    }

  if (alwaysScanned + static_cast<int>(members.size()) > kMostCoU8Groups)
    return context.Fail("Too many talk groups in Always Attached Folder");
  if (context.Byte(FolderFlags(folder)) & kFolderEditableBit)
    return context.Fail("Always Attach Folder must not be editable from terminal UI");
  return true;
}

const CrossRule kRules[] = {
    {3800, 3800, CheckFolderNames},
    {3810, 3810, CheckFolderMember},
    {3820, 3829, CheckFolderMember},
    {3860, 3860, CheckAlwaysAttachedFolder},
};

}  // namespace

std::span<const CrossRule> FolderCrossRules() { return kRules; }
