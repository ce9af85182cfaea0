#pragma once
// The talk-group table as one list, and the whole-list operations of the Talk Group Parameters
// page: re-ordering, opening a gap for a new entry and deleting an entry. Other parameters name
// talk groups by their entry number (multigroup and UDSL members, the quick groups, folder
// members); every operation rewrites those references so that each keeps naming the same talk
// group, and no reference is left naming an entry that moved away. Values are read and written
// straight in the store, outside the level-1 check.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editing/EditingStore.h"
#include "model/ParamIndex.h"

class CTalkGroupList {
 public:
  static constexpr int kEntries = 2000;
  static constexpr int kFields = 10;
  // A Number of this or more marks the entry as not in use, and ends the list.
  static constexpr long kNotInUse = 2047;
  static constexpr long kEmpty = 0xFFFF;
  static constexpr int kMultigroups = 4;
  static constexpr int kUdsls = 10;
  static constexpr int kMembers = 10;
  static constexpr int kQuickGroups = 5;
  static constexpr int kLastMemberFolder = 200;
  static constexpr int kFolderSlots = 75;

  enum Field {
    kNumber = 1,
    kAlias = 2,
    kTsi = 3,
    kMode = 5,
    kFrequency = 6,
    kUdslGroup = 9,
    kUdslNumber = 10
  };

  explicit CTalkGroupList(CEditingStore& store) : m_store(store) {}

  static CParamIndex FieldIndex(int entry, int field);
  static CParamIndex MultigroupMember(int group, int row) { return CParamIndex(3390, group, row); }
  static CParamIndex MultigroupUsage(int group, int row) { return CParamIndex(3395, group, row); }
  static CParamIndex UdslMember(int udsl, int row) { return CParamIndex(3360, udsl, row); }
  static CParamIndex UdslUsage(int udsl, int row) { return CParamIndex(3361, udsl, row); }
  // Member slot and owner byte of folders 0 to 200.
  static CParamIndex FolderMember(int folder, int slot);
  static CParamIndex FolderOwner(int folder, int slot);

  // The entries in use: they run from entry 1 to the first whose Number is 2047 or above.
  int CountGroups();
  // How many entries the open radio takes: 200 on the older radios (the product type's third
  // character below '5'), else 2000.
  int Capacity();
  bool IsOlderRadio();
  // A stored value as a number, a Number word whole (0 when a text holds none).
  long Number(const CParamIndex& index);
  long Field(int entry, int field) { return Number(FieldIndex(entry, field)); }

  // The entries in use in the order of their Numbers, or of their aliases byte by byte; equal
  // keys keep their order. order[p - 1] is the entry that belongs at position p.
  std::vector<int> SortedOrder(bool byName);
  // Moves the entries in use so that order[p - 1] lands at p, and makes each reference follow
  // its talk group. Entries past the list are not moved.
  void ApplyOrder(const std::vector<int>& order);
  // Makes room after `entry`: entries after it move one down (the last entry of the table is
  // lost), references to them follow, and entry + 1 becomes a copy of `entry`.
  void OpenEntry(int entry);
  // A new talk group at `entry`: the fields' rule defaults, Number 0 and UDSL Number 0. A
  // default its rule refuses throws CRulesError; the fields before it have their defaults.
  void SetNewEntry(int entry);
  // Where the talk group is named; the delete asks before it removes those references.
  bool InMultigroup(int entry);
  bool InUdsl(int entry);
  // In an enabled folder.
  bool InEnabledFolder(int entry);
  // Removes the entry: each reference to it is taken out of its list, the lists close up, the
  // entries after it move one up and the references to them follow.
  void DeleteEntry(int entry);

 private:
  // Each field as stored.
  using Entry = std::array<CEditingStore::StoredValue, kFields>;
  Entry ReadEntry(int entry);
  void WriteEntry(int entry, const Entry& fields);
  void Write(const CParamIndex& index, const std::string& text);
  void WriteNumber(const CParamIndex& index, long value);
  // Every reference slot of the multigroups, UDSLs and quick groups, and the folder members
  // before each folder's end.
  void ForEachReference(const std::function<void(const CParamIndex&)>& visit);
  // Takes every `key` out of a list of slots (with the companion values that move with them),
  // closes it up and fills the freed slots at its end; true when the key was there.
  bool RemoveFromList(const std::vector<CParamIndex>& places,
                      const std::vector<CParamIndex>& companions, long key,
                      const std::string& emptySlot, const std::string& emptyCompanion);
  void DecreaseAbove(const std::vector<CParamIndex>& places, long key);

  CEditingStore& m_store;
};
