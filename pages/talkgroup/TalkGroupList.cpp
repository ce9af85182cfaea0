/*
 * Answers questions about the talk-group table and its users, the multigroups, UDSLs and folders,
 * from values in the editing store. Parameter indexes come from the shared relation and table
 * descriptions. Entries are numbered from 1 but list rows from 0, so methods convert by one when
 * they cross between the two.
 */
#include "pages/talkgroup/TalkGroupList.h"

#include <algorithm>

#include "model/ListRows.h"
#include "model/Relations.h"
#include "model/TalkGroupTable.h"

using relations::ListId;

CParamIndex CTalkGroupList::FieldIndex(int entry, int field) {
  return talk_groups::FieldIndex(entry, field);
}

CParamIndex CTalkGroupList::MultigroupMember(int group, int row) {
  return relations::List(ListId::MultigroupMembers).Key(group, row);
}

CParamIndex CTalkGroupList::MultigroupUsage(int group, int row) {
  // Column 1 of the member list is the class of usage that goes with the member in the same row.
  return relations::List(ListId::MultigroupMembers).columns[1].element(group, row);
}

CParamIndex CTalkGroupList::UdslMember(int udsl, int row) {
  return relations::List(ListId::UdslMembers).Key(udsl, row);
}

CParamIndex CTalkGroupList::FolderMember(int folder, int slot) {
  return talk_groups::FolderMember(folder, slot);
}

CParamIndex CTalkGroupList::FolderOwner(int folder, int slot) {
  return talk_groups::FolderOwner(folder, slot);
}

long CTalkGroupList::Number(const CParamIndex& index) { return m_store.GetStoredNumber(index); }

int CTalkGroupList::CountGroups() { return CListRows(m_store).CountInUse(ListId::TalkGroups, 0); }

// The radio's age is judged by the size of its talk-group list alone: fewer rows than kEntries
// means older.
bool CTalkGroupList::IsOlderRadio() { return Capacity() < kEntries; }

int CTalkGroupList::Capacity() {
  return relations::Size(relations::List(ListId::TalkGroups), m_store);
}

// Returns rows counted from 0, not entry numbers, and leaves the store untouched. Only the key
// being sorted on is read, once per row, before sorting. Equal keys keep their table order:
// numbers 30, 10, 30 give rows 1, 0, 2.
std::vector<int> CTalkGroupList::SortedOrder(bool byName) {
  const int count = CountGroups();
  std::vector<int> order(count);
  std::vector<long> numbers(count);
  std::vector<std::string> names(count);
  for (int row = 0; row < count; ++row) {
    order[row] = row;
    if (byName)
      names[row] = m_store.GetText(FieldIndex(row + 1, kAlias));
    else
      numbers[row] = Field(row + 1, kNumber);
  }
  // Aliases compare as bytes, so upper case comes before lower case whatever the locale.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return byName ? names[a] < names[b] : numbers[a] < numbers[b];
  });
  return order;
}

// The defaults are written in the store's form: the frequency's is a channel number.
void CTalkGroupList::SetNewEntry(int entry) {
  for (int field : {int{kAlias}, int{kTsi}, 4, int{kMode}, int{kFrequency}, 7, 8, int{kUdslGroup}})
    m_store.SetDefault(FieldIndex(entry, field));
  // These two fields are set to 0 explicitly instead of taking the store's default.
  m_store.SetText(FieldIndex(entry, kNumber), "0");
  m_store.SetText(FieldIndex(entry, kUdslNumber), "0");
}

bool CTalkGroupList::InMultigroup(int entry) {
  // The list is asked by row, so entry 1 is looked up as row 0.
  return CListRows(m_store).Names(ListId::MultigroupMembers, entry - 1);
}

bool CTalkGroupList::InUdsl(int entry) {
  return CListRows(m_store).Names(ListId::UdslMembers, entry - 1);
}

bool CTalkGroupList::InEnabledFolder(int entry) {
  const relations::RowList& folders = relations::List(ListId::FolderMembers);
  for (int folder = 0; folder < folders.instances; ++folder) {
    // A folder whose in-use bit is clear is passed over before its slots are read, so membership
    // there does not count. The search ends at the first match.
    if (!(Number(talk_groups::FolderFlags(folder)) & talk_groups::kFolderInUseBit)) continue;
    for (int slot = 0; slot < folders.rows; ++slot)
      if (Number(folders.Key(folder, slot)) == entry) return true;
  }
  return false;
}
