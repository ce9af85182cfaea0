#pragma once
// The talk-group table as one list, as the Talk Group Parameters page reads it: the entries in
// use, the radio's capacity, the order a sort gives, a new entry's values and where a talk group
// is named. The whole-list operations (re-ordering, opening a gap, deleting) are the row commands
// of the table of relations (model/ListRows.h), which make every value that names a talk group
// follow it.

#include <cstdint>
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
  // Member row of multigroup `group` (3390) and its class of usage (3395); the same of a UDSL.
  static CParamIndex MultigroupMember(int group, int row);
  static CParamIndex MultigroupUsage(int group, int row);
  static CParamIndex UdslMember(int udsl, int row);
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
  // keys keep their order. order[p] is the row (entry - 1) that belongs at row p.
  std::vector<int> SortedOrder(bool byName);
  // A new talk group at `entry`: the fields' rule defaults, Number 0 and UDSL Number 0. A
  // default its rule refuses throws CRulesError; the fields before it have their defaults.
  void SetNewEntry(int entry);
  // Where the talk group is named; the delete asks before it takes those references away.
  bool InMultigroup(int entry);
  bool InUdsl(int entry);
  // In an enabled folder.
  bool InEnabledFolder(int entry);

 private:
  CEditingStore& m_store;
};
