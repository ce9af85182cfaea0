#pragma once
// Where the talk-group table, the scan lists and the folders live in a customisation, and the
// reads that the cross-parameter rules share. A value that is not a talk-group number (0, or
// above 2000) refers to no talk group: every helper treats it as one not in use instead of
// reading outside the table.

#include <cstdint>
#include <vector>

#include "model/CrossRuleContext.h"
#include "model/ParamIndex.h"

namespace talk_groups {

constexpr int kTalkGroupCount = 2000;
// A talk-group number word of this value or more marks the group as not in use.
constexpr std::uint16_t kNotInUseFrom = 2047;
// An empty member of a scan list, multigroup or folder.
constexpr std::uint16_t kEmptyMember = 0xFFFF;
// Class of usage 8 (always scanned) is stored as 7.
constexpr long kCoU8 = 7;
constexpr int kMostCoU8Groups = 25;

constexpr int kUdslCount = 10;
constexpr int kUdslEntries = 10;
constexpr int kMultigroupEntries = 10;

constexpr int kFolderCount = 205;
constexpr int kLastMemberFolder = 200;
constexpr int kAllTalkGroupsFolder = 201;
constexpr int kFolderSlots = 75;
constexpr int kFolderInUseBit = 0x01;
constexpr int kFolderEditableBit = 0x04;

// Fields of a talk group.
enum Field : int {
  FIELD_NUMBER = 1,
  FIELD_TSI = 3,
  FIELD_GROUP_KEY = 4,
  FIELD_MODE = 5,
  FIELD_CLASS_OF_USAGE = 8,
  FIELD_IS_UDSL = 9,
  FIELD_UDSL_NUMBER = 10,
};
// Bits of the mode field.
constexpr long kModeDirect = 0x01;
constexpr long kModeMultigroup = 0x02;

inline bool IsTalkGroupNumber(long group) { return group >= 1 && group <= kTalkGroupCount; }
// Field f of talk group t (1 to 2000).
CParamIndex FieldIndex(int group, int field);
// The talk group's number word is below 2047; false for a value that is no talk-group number
// and for a group beyond the table the store holds.
bool IsInUse(CrossRuleContext& context, long group);

// Parameter indices of the scan lists (UDSL u = 0 to 9) and multigroups.
inline CParamIndex UdslEntry(int udsl, int entry) { return CParamIndex(3360, udsl, entry); }
inline CParamIndex UdslCardFlags(int udsl) { return CParamIndex(3363, udsl); }
inline CParamIndex UdslEntryFolder(int udsl, int entry) { return CParamIndex(3364, udsl, entry); }
inline CParamIndex MultigroupMember(int group, int member) {
  return CParamIndex(3390, group, member);
}

// Folders: name 3800.f, flags 3805.f, the always-attached folder 3860.
inline CParamIndex FolderName(int folder) { return CParamIndex(3800, folder); }
inline CParamIndex FolderFlags(int folder) { return CParamIndex(3805, folder); }
inline bool IsMemberFolder(long folder) { return folder >= 0 && folder <= kLastMemberFolder; }
// Member slot i of folder 0 to 200: 3810.i for folder 0, else
// (3820 + (f - 1) / 20).((f - 1) mod 20).i.
CParamIndex FolderMember(int folder, int slot);
// The owner byte of that slot: 3815.i for folder 0, else (3840 + (f - 1) / 20).((f - 1) mod 20).i.
CParamIndex FolderOwner(int folder, int slot);
// The folder whose member slot or owner byte `element` is (3810.i, 3815.i, 3820-3829.s1.i or
// 3840-3849.s1.i); -1 for any other parameter.
int FolderOfSlot(const CParamIndex& element);
// Whether `element` is the owner byte of a member slot.
bool IsFolderOwnerByte(const CParamIndex& element);
// The members of a folder in slot order, up to the first member word of `endFrom` or more.
std::vector<std::uint16_t> FolderMembers(CrossRuleContext& context, int folder,
                                         std::uint16_t endFrom);

}  // namespace talk_groups
