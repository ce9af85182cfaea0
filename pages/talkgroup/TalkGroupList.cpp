#include "pages/talkgroup/TalkGroupList.h"

#include <algorithm>
#include <cstdlib>

#include "editing/EditingStore.h"
#include "model/TalkGroupTable.h"

namespace {

constexpr int kTrunkedQuickGroups = 3471;
constexpr int kDirectQuickGroups = 3472;
constexpr int kFolderFlags = 3805;
constexpr long kFolderEnabled = 0x01;

}  // namespace

CParamIndex CTalkGroupList::FieldIndex(int entry, int field) {
  return talk_groups::FieldIndex(entry, field);
}

CParamIndex CTalkGroupList::FolderMember(int folder, int slot) {
  return talk_groups::FolderMember(folder, slot);
}

CParamIndex CTalkGroupList::FolderOwner(int folder, int slot) {
  return talk_groups::FolderOwner(folder, slot);
}

long CTalkGroupList::Number(const CParamIndex& index) { return m_store.GetStoredNumber(index); }

int CTalkGroupList::CountGroups() {
  for (int entry = 1; entry <= kEntries; ++entry)
    if (Field(entry, kNumber) >= kNotInUse) return entry - 1;
  return kEntries;
}

bool CTalkGroupList::IsOlderRadio() {
  const std::string type = m_store.GetText(CParamIndex(901, 1));
  return type.size() > 2 && type[2] < '5';
}

int CTalkGroupList::Capacity() { return IsOlderRadio() ? 200 : kEntries; }

// Every field moves as stored: the Number's text would leave out bit 15, taking an entry not in
// use into use, a channel's text its bit 0 where the band steps by two, and an alias's text the
// letters its 16-bit copy holds beyond the character set's code page.
CTalkGroupList::Entry CTalkGroupList::ReadEntry(int entry) {
  Entry fields;
  for (int field = 1; field <= kFields; ++field)
    fields[field - 1] = m_store.GetStoredValue(FieldIndex(entry, field));
  return fields;
}

void CTalkGroupList::WriteEntry(int entry, const Entry& fields) {
  for (int field = 1; field <= kFields; ++field)
    m_store.SetStoredValue(FieldIndex(entry, field), fields[field - 1]);
}

void CTalkGroupList::Write(const CParamIndex& index, const std::string& text) {
  m_store.SetText(index, text);
}

void CTalkGroupList::WriteNumber(const CParamIndex& index, long value) {
  m_store.SetStoredNumber(index, value);
}

std::vector<int> CTalkGroupList::SortedOrder(bool byName) {
  const int count = CountGroups();
  std::vector<int> order(count);
  std::vector<long> numbers(count + 1);
  std::vector<std::string> names(count + 1);
  for (int entry = 1; entry <= count; ++entry) {
    order[entry - 1] = entry;
    if (byName)
      names[entry] = m_store.GetText(FieldIndex(entry, kAlias));
    else
      numbers[entry] = Field(entry, kNumber);
  }
  // Aliases compare as bytes, so upper case comes before lower case whatever the locale.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return byName ? names[a] < names[b] : numbers[a] < numbers[b];
  });
  return order;
}

void CTalkGroupList::ForEachReference(const std::function<void(const CParamIndex&)>& visit) {
  for (int group = 0; group < kMultigroups; ++group)
    for (int row = 0; row < kMembers; ++row) visit(MultigroupMember(group, row));
  for (int udsl = 0; udsl < kUdsls; ++udsl)
    for (int row = 0; row < kMembers; ++row) visit(UdslMember(udsl, row));
  for (int slot = 0; slot < kQuickGroups; ++slot) {
    visit(CParamIndex(kTrunkedQuickGroups, slot));
    visit(CParamIndex(kDirectQuickGroups, slot));
  }
  for (int folder = 0; folder <= kLastMemberFolder; ++folder)
    for (int slot = 0; slot < kFolderSlots; ++slot) {
      const CParamIndex member = FolderMember(folder, slot);
      if (Number(member) == kEmpty) break;
      visit(member);
    }
}

// Each reference is mapped once, through the inverse of the order, so that a talk group that
// moves to where another one was is never taken for it.
void CTalkGroupList::ApplyOrder(const std::vector<int>& order) {
  const int count = static_cast<int>(order.size());
  std::vector<long> newPlace(count + 1, 0);
  for (int p = 1; p <= count; ++p) newPlace[order[p - 1]] = p;
  ForEachReference([&](const CParamIndex& slot) {
    const long value = Number(slot);
    if (value >= 1 && value <= count && newPlace[value] != value)
      WriteNumber(slot, newPlace[value]);
  });
  std::vector<Entry> entries(count + 1);
  for (int entry = 1; entry <= count; ++entry) entries[entry] = ReadEntry(entry);
  for (int p = 1; p <= count; ++p)
    if (order[p - 1] != p) WriteEntry(p, entries[order[p - 1]]);
}

// A reference to the last entry of the table keeps its value: the entry is never in use while
// the table has room, and its number does not exist beyond the table.
void CTalkGroupList::OpenEntry(int entry) {
  ForEachReference([&](const CParamIndex& slot) {
    const long value = Number(slot);
    if (value > entry && value < kEntries && value != kEmpty) WriteNumber(slot, value + 1);
  });
  if (entry >= kEntries) return;
  Entry moving = ReadEntry(entry);
  for (int target = entry + 1; target <= kEntries; ++target) {
    Entry next = target < kEntries ? ReadEntry(target) : Entry{};
    WriteEntry(target, moving);
    moving = std::move(next);
  }
}

// The defaults are written in the store's form: the frequency's is a channel number.
void CTalkGroupList::SetNewEntry(int entry) {
  for (int field : {int{kAlias}, int{kTsi}, 4, int{kMode}, int{kFrequency}, 7, 8, int{kUdslGroup}})
    m_store.SetDefault(FieldIndex(entry, field));
  Write(FieldIndex(entry, kNumber), "0");
  Write(FieldIndex(entry, kUdslNumber), "0");
}

bool CTalkGroupList::InMultigroup(int entry) {
  for (int group = 0; group < kMultigroups; ++group)
    for (int row = 0; row < kMembers; ++row)
      if (Number(MultigroupMember(group, row)) == entry) return true;
  return false;
}

bool CTalkGroupList::InUdsl(int entry) {
  for (int udsl = 0; udsl < kUdsls; ++udsl)
    for (int row = 0; row < kMembers; ++row)
      if (Number(UdslMember(udsl, row)) == entry) return true;
  return false;
}

bool CTalkGroupList::InEnabledFolder(int entry) {
  for (int folder = 0; folder <= kLastMemberFolder; ++folder) {
    if (!(Number(CParamIndex(kFolderFlags, folder)) & kFolderEnabled)) continue;
    for (int slot = 0; slot < kFolderSlots; ++slot)
      if (Number(FolderMember(folder, slot)) == entry) return true;
  }
  return false;
}

// One pass: the slots that do not hold the key close up in order, and the slots freed at the
// end get the empty values (an empty companion text keeps the companion as it was).
bool CTalkGroupList::RemoveFromList(const std::vector<CParamIndex>& places,
                                    const std::vector<CParamIndex>& companions, long key,
                                    const std::string& emptySlot,
                                    const std::string& emptyCompanion) {
  std::vector<std::pair<std::string, std::string>> kept;
  bool found = false;
  for (std::size_t i = 0; i < places.size(); ++i) {
    const std::string value = m_store.GetText(places[i]);
    if (std::strtol(value.c_str(), nullptr, 10) == key) {
      found = true;
      continue;
    }
    kept.emplace_back(value, companions.empty() ? "" : m_store.GetText(companions[i]));
  }
  if (!found) return false;
  for (std::size_t i = 0; i < places.size(); ++i) {
    const bool filled = i < kept.size();
    Write(places[i], filled ? kept[i].first : emptySlot);
    if (companions.empty()) continue;
    if (filled)
      Write(companions[i], kept[i].second);
    else if (!emptyCompanion.empty())
      Write(companions[i], emptyCompanion);
  }
  return true;
}

void CTalkGroupList::DecreaseAbove(const std::vector<CParamIndex>& places, long key) {
  for (const CParamIndex& slot : places) {
    const long value = Number(slot);
    if (value > key && value != kEmpty) WriteNumber(slot, value - 1);
  }
}

void CTalkGroupList::DeleteEntry(int entry) {
  const auto rows = [](auto index, int list) {
    std::vector<CParamIndex> places;
    for (int row = 0; row < kMembers; ++row) places.push_back(index(list, row));
    return places;
  };
  for (int group = 0; group < kMultigroups; ++group) {
    const std::vector<CParamIndex> members = rows(MultigroupMember, group);
    const std::vector<CParamIndex> usages = rows(MultigroupUsage, group);
    // Row 0 is the multigroup's selected group: a multigroup that lost a member chooses anew.
    if (RemoveFromList(members, usages, entry, m_store.GetDefault(members.back()),
                       m_store.GetDefault(usages.back())))
      Write(usages.front(), m_store.GetDefault(usages.front()));
    DecreaseAbove(members, entry);
  }
  for (int udsl = 0; udsl < kUdsls; ++udsl) {
    const std::vector<CParamIndex> members = rows(UdslMember, udsl);
    const std::vector<CParamIndex> usages = rows(UdslUsage, udsl);
    RemoveFromList(members, usages, entry, m_store.GetDefault(members.back()),
                   m_store.GetDefault(usages.back()));
    DecreaseAbove(members, entry);
  }
  for (int list : {kTrunkedQuickGroups, kDirectQuickGroups}) {
    std::vector<CParamIndex> places;
    for (int slot = 0; slot < kQuickGroups; ++slot) places.emplace_back(list, slot);
    RemoveFromList(places, {}, entry, m_store.GetDefault(places.back()), "");
    DecreaseAbove(places, entry);
  }
  for (int folder = 0; folder <= kLastMemberFolder; ++folder) {
    std::vector<CParamIndex> members, owners;
    for (int slot = 0; slot < kFolderSlots; ++slot) {
      members.push_back(FolderMember(folder, slot));
      owners.push_back(FolderOwner(folder, slot));
    }
    RemoveFromList(members, owners, entry, std::to_string(kEmpty), "");
    DecreaseAbove(members, entry);
  }
  // Entries past the list move up with the others, so the list still ends where it did.
  for (int target = entry; target < kEntries; ++target) WriteEntry(target, ReadEntry(target + 1));
  WriteNumber(FieldIndex(kEntries, kNumber), kNotInUse);
  Write(FieldIndex(kEntries, kUdslNumber), "31");
}
