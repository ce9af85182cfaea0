/*
 * Translates talk groups and folder slots into parameter indices and back, and reads group use and
 * folder members through the rule context. SlotOf and FolderOfSlot are inverses over the same
 * SlotParameters, so a change of layout must reach both.
 */
#include "model/TalkGroupTable.h"

namespace talk_groups {

CParamIndex FieldIndex(int group, int field) {
  return MapListIndex(CParamIndex(3300, group, field));
}

bool IsInUse(CrossRuleContext& context, long group) {
  // Tested before the cast and the index, so an out-of-range number never reaches the store; Holds
  // then guards the read of the word.
  if (!IsTalkGroupNumber(group)) return false;
  const CParamIndex number = FieldIndex(static_cast<int>(group), FIELD_NUMBER);
  return context.Holds(number) && context.Word(number) < kNotInUseFrom;
}

namespace {

// Folder 0 keeps its member slots and their owner bytes in a list of its own; folders 1 to 200
// keep theirs twenty folders to a parameter, in ten parameters.
struct SlotParameters {
  int favourites, first;
};
constexpr SlotParameters kMemberSlots{3810, 3820}, kOwnerBytes{3815, 3840};
constexpr int kFoldersPerParameter = 20;
constexpr int kParametersPerKind = 10;

CParamIndex SlotOf(const SlotParameters& kind, int folder, int slot) {
  if (folder == 0) return CParamIndex(kind.favourites, slot);
  // Folder 45 gives 44 / 20 = 2 and 44 mod 20 = 4, so its member slots lie in 3822[4].
  return CParamIndex(kind.first + (folder - 1) / kFoldersPerParameter,
                     (folder - 1) % kFoldersPerParameter, slot);
}

bool IsOfKind(const SlotParameters& kind, int number) {
  return number == kind.favourites ||
         (number >= kind.first && number < kind.first + kParametersPerKind);
}

}  // namespace

CParamIndex FolderMember(int folder, int slot) { return SlotOf(kMemberSlots, folder, slot); }

CParamIndex FolderOwner(int folder, int slot) { return SlotOf(kOwnerBytes, folder, slot); }

int FolderOfSlot(const CParamIndex& element) {
  const int number = element.GetIndex();
  for (const SlotParameters& kind : {kMemberSlots, kOwnerBytes}) {
    if (!IsOfKind(kind, number)) continue;
    if (number == kind.favourites) return 0;
    // Undoes SlotOf: 3822 with sub-index 4 gives 2 * 20 + 4 + 1 = 45.
    return (number - kind.first) * kFoldersPerParameter + element.GetSubIndex1() + 1;
  }
  return -1;
}

bool IsFolderOwnerByte(const CParamIndex& element) {
  return IsOfKind(kOwnerBytes, element.GetIndex());
}

std::vector<std::uint16_t> FolderMembers(CrossRuleContext& context, int folder,
                                         std::uint16_t endFrom) {
  std::vector<std::uint16_t> members;
  for (int slot = 0; slot < kFolderSlots; ++slot) {
    const std::uint16_t member = context.Word(FolderMember(folder, slot));
    // Ends the list, so members stored after such a word are not returned.
    if (member >= endFrom) break;
    members.push_back(member);
  }
  return members;
}

}  // namespace talk_groups
