/*
 * Reads and writes folders directly in the editing store, keeping no copy, so each call sees the
 * current values. Plain values travel as decimal text through Number and Write, and names as
 * letters. Delete and Exchange go through CListRows instead, because other values refer to a
 * folder by its number.
 */
#include "pages/talkgroup/TalkGroupFolders.h"

#include <algorithm>
#include <cstdlib>

#include "editing/EditingStore.h"
#include "model/ListRows.h"
#include "model/Relations.h"
#include "model/TalkGroupTable.h"
#include "pages/talkgroup/TalkGroupList.h"

namespace {

constexpr int kNames = 3800;
constexpr int kFlags = 3805;
constexpr int kAttached = 3860;
// Stored as the text "65535". Members ends a folder's list at this value, so code that writes
// members must leave it after the last one unless the folder is full.
constexpr long kEmpty = 0xFFFF;

}  // namespace

// The clipboard is created on the first call and every caller gets the same object.
CFolderClipboard& FolderClipboard() {
  static CFolderClipboard clipboard;
  return clipboard;
}

const char* CTalkGroupFolders::TypeText(int folder) {
  switch (folder) {
    case kFavourites:
      return "Favourites";
    case kAll:
      return "ALL";
    case kDgna:
      return "DGNA";
    case kUdsl:
      return "UDSL";
    case kBackground:
      return "Background";
    // Covers the user folders 1 to 200 and also any number outside the slots.
    default:
      return "Folders";
  }
}

int CTalkGroupFolders::FolderOf(const CParamIndex& index) {
  const int number = index.GetIndex();
  // Names and flags carry the folder as their first sub-index; other parameters are resolved by
  // the talk-group table.
  if (number == kNames || number == kFlags) return index.GetSubIndex1();
  return talk_groups::FolderOfSlot(index);
}

bool CTalkGroupFolders::IsName(const CParamIndex& index) { return index.GetIndex() == kNames; }

CParamIndex CTalkGroupFolders::NameIndex(int folder) { return CParamIndex(kNames, folder); }

bool CTalkGroupFolders::IsFolderParameter(const CParamIndex& index) {
  return index.GetIndex() == kAttached || FolderOf(index) >= 0;
}

CParamIndex CTalkGroupFolders::Member(int folder, int slot) {
  return CTalkGroupList::FolderMember(folder, slot);
}

CParamIndex CTalkGroupFolders::Owner(int folder, int slot) {
  return CTalkGroupList::FolderOwner(folder, slot);
}

// Text without a leading number reads as 0, which is not the empty mark, so a slot counts as empty
// only when it holds 65535.
long CTalkGroupFolders::Number(const CParamIndex& index) {
  return std::strtol(m_store.GetText(index).c_str(), nullptr, 10);
}

void CTalkGroupFolders::Write(const CParamIndex& index, const std::string& text) {
  m_store.SetText(index, text);
}

std::u16string CTalkGroupFolders::Name(int folder) { return m_store.GetLetters(NameIndex(folder)); }

void CTalkGroupFolders::SetName(int folder, const std::u16string& name) {
  m_store.SetLetters(NameIndex(folder), name);
}

long CTalkGroupFolders::Flags(int folder) { return Number(CParamIndex(kFlags, folder)); }

void CTalkGroupFolders::SetFlags(int folder, long flags) {
  Write(CParamIndex(kFlags, folder), std::to_string(flags));
}

int CTalkGroupFolders::Attached() { return static_cast<int>(Number(CParamIndex(kAttached))); }

void CTalkGroupFolders::SetAttached(int folder) {
  Write(CParamIndex(kAttached), std::to_string(folder));
}

// Values behind the first empty slot are not seen: slots holding 12, 40, 65535, 7 give 12 and 40.
std::vector<long> CTalkGroupFolders::Members(int folder) {
  std::vector<long> members;
  for (int slot = 0; slot < kMembers; ++slot) {
    const long member = Number(Member(folder, slot));
    if (member == kEmpty) break;
    members.push_back(member);
  }
  return members;
}

// Rewrites all 75 slots so that nothing of a longer earlier list remains. The owner is written for
// empty slots too, and members past the 75th are dropped.
void CTalkGroupFolders::WriteMembers(int folder, const std::vector<long>& members) {
  for (int slot = 0; slot < kMembers; ++slot) {
    const bool used = slot < static_cast<int>(members.size());
    Write(Member(folder, slot), std::to_string(used ? members[slot] : kEmpty));
    Write(Owner(folder, slot), std::to_string(folder));
  }
}

CTalkGroupFolders::PasteResult CTalkGroupFolders::Paste(int folder,
                                                        const std::vector<int>& groups) {
  // Both checks run before the first write, so a refusal leaves the folder as it was. A duplicate
  // is reported ahead of a lack of space. With 73 members, two new groups fit and three are
  // refused.
  const std::vector<long> members = Members(folder);
  for (long member : members)
    if (std::find(groups.begin(), groups.end(), member) != groups.end())
      return PasteResult::kDuplicate;
  const int end = static_cast<int>(members.size());
  if (end + static_cast<int>(groups.size()) > kMembers) return PasteResult::kNoSpace;
  int slot = end;
  for (int group : groups) {
    Write(Member(folder, slot), std::to_string(group));
    Write(Owner(folder, slot), std::to_string(folder));
    ++slot;
  }
  // The slot after the new end may still hold an old number, which Members would then take as a
  // member. Adding 2 groups to 10 members fills slots 10 and 11 and marks slot 12 empty. A full
  // folder needs no mark.
  if (slot < kMembers) Write(Member(folder, slot), std::to_string(kEmpty));
  return PasteResult::kPasted;
}

std::vector<std::string> CTalkGroupFolders::Delete(int folder) {
  CListRows rows(m_store);
  // The same CListRows object must do the removal and then be asked for the messages.
  rows.Remove(relations::ListId::Folders, 0, folder);
  return rows.Told();
}

void CTalkGroupFolders::Exchange(int x, int y) {
  CListRows(m_store).Exchange(relations::ListId::Folders, 0, x, y);
}

int CTalkGroupFolders::FreeUserFolder() {
  for (int folder = 1; folder <= kLastUserFolder; ++folder)
    if (!Exists(folder)) return folder;
  return -1;
}

// Looks at all 205 slots, so it can be true while FreeUserFolder returns -1, for instance when
// folders 1 to 200 are named but slot 203 is not.
bool CTalkGroupFolders::CanCreate() {
  for (int folder = 0; folder < kSlots; ++folder)
    if (!Exists(folder)) return true;
  return false;
}

// Shorter names must match whole: "Group A" clashes with "Group B" on "Group ", but "Ops" does not
// clash with "Ops 1". An empty name matches the first nameless slot other than the exception.
int CTalkGroupFolders::NameClash(const std::u16string& name, int except) {
  const std::u16string start = name.substr(0, 6);
  for (int folder = 0; folder < kSlots; ++folder)
    if (folder != except && Name(folder).substr(0, 6) == start) return folder;
  return -1;
}
