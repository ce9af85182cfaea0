#include "model/TalkGroupTable.h"

namespace talk_groups {

CParamIndex FieldIndex(int group, int field) {
  return MapListIndex(CParamIndex(3300, group, field));
}

bool IsInUse(CrossRuleContext& context, long group) {
  return IsTalkGroupNumber(group) &&
         context.Word(FieldIndex(static_cast<int>(group), FIELD_NUMBER)) < kNotInUseFrom;
}

CParamIndex FolderMember(int folder, int slot) {
  if (folder == 0) return CParamIndex(3810, slot);
  return CParamIndex(3820 + (folder - 1) / 20, (folder - 1) % 20, slot);
}

int FolderOfMember(const CParamIndex& member) {
  if (member.GetIndex() == 3810) return 0;
  return (member.GetIndex() - 3820) * 20 + member.GetSubIndex1() + 1;
}

std::vector<std::uint16_t> FolderMembers(CrossRuleContext& context, int folder,
                                         std::uint16_t endFrom) {
  std::vector<std::uint16_t> members;
  for (int slot = 0; slot < kFolderSlots; ++slot) {
    const std::uint16_t member = context.Word(FolderMember(folder, slot));
    if (member >= endFrom) break;
    members.push_back(member);
  }
  return members;
}

}  // namespace talk_groups
