#pragma once
// Which lists of a customisation run in order, and which values name their rows: the one table
// that every row command (model/ListRows.h), the validation pass (model/RelationRules.cpp) and
// the pages that show a list read.
//
// A list has one or more instances (the ten UDSLs, the 201 folders with members), each of the
// same rows. A row is a key element, whose value says whether the row is in use, and companion
// elements that belong to the row and move with it. A reference is a value that names a row of a
// list; when the row moves the reference follows it, and when the row is taken away the reference
// becomes none (or, where it has none, the user is told).

#include <optional>
#include <string>
#include <vector>

#include "model/ParamIndex.h"
#include "model/RowStore.h"

namespace relations {

// How the rows of a list are in use.
enum class Shape {
  // The rows in use run from the first without a gap; a row out of use holds the free values, and
  // the radio reads the list only up to the first such row.
  InUseFromFirst,
  // Each row holds an entry up to the first end value, which ends the list.
  Packed,
  // Each element may name something only while the one before it does: ended by its first none,
  // kept as a packed list is.
  Chain,
  // Each row is in use or free on its own.
  FreeRows,
};

// How a value names a row.
enum class Naming {
  RowIndex,      // the row's index, from 0
  PlaceFromOne,  // the row's place, from 1
  Number,        // the row's number, from 1 (a talk group's entry number)
  FolderSlot,    // the folder's slot, 0 to 204
};

enum class ListId {
  TalkGroups,
  MultigroupMembers,
  UdslMembers,
  TrunkedQuickGroups,
  DirectQuickGroups,
  FolderMembers,
  Folders,
  Statuses,
  DirectoryEntries,
  SubjectMenu,
  LegacySubjectMenu,
  Systems,
  LegacySystems,
  DirectModeIdentities,
  TimeServerSources,
};

// What an element of a row is given in a row out of use, in a row a row box takes into use, or in
// the first row whatever moved there.
struct Fill {
  enum Kind { Keep, Text, RuleDefault } kind = Keep;
  const char* text = nullptr;
};
constexpr Fill Keep() { return {}; }
constexpr Fill Text(const char* text) { return {Fill::Text, text}; }
constexpr Fill RuleDefault() { return {Fill::RuleDefault, nullptr}; }

struct Column {
  // The element of row `row` of instance `instance`; the empty index where the row has none.
  CParamIndex (*element)(int instance, int row) = nullptr;
  Fill free{};
  Fill on{};
  Fill inFirstRow{};
};

struct RowList {
  ListId id;
  Shape shape;
  int instances;
  int rows;
  // columns[0] is the key, whose value says whether the row is in use.
  std::vector<Column> columns;
  bool (*inUse)(RowReader& store, const CParamIndex& key);
  // The rows the radio takes, by the customisation's product type; null: every row.
  int (*size)(RowReader& store);
  // Row r of this list owns instance r of that list (a folder its members): they move and are
  // freed with the row.
  std::optional<ListId> owns;
  // The rows' keys name rows of other lists (members): Set to Default on one takes the row out and
  // closes the list up, where a row of values is kept in use with the value a row box gives it.
  bool takesOutRows;
  // The row as the user reads it: "member 3 of UDSL 2".
  std::string (*describe)(int instance, int row);
  // The value a row in use holds as the user reads it in messages: "talk group 5", "DIRECTORY".
  std::string (*shown)(RowReader& store, const CParamIndex& key);

  CParamIndex Key(int instance, int row) const { return columns[0].element(instance, row); }
};

// What a reference becomes when the row it names is taken away.
enum class Lost {
  None,         // its none value
  CardDefault,  // the card, its type and its target, takes its rule defaults and names nothing
  Told,         // it has no none: it stays, and the user is told
  Holder,       // an owner byte: the number of the folder that holds it
  Rederived,    // the pass finds the row again by itself (a UDSL member's folder)
};

struct Reference {
  ListId target;
  Naming naming;
  // The keys of these rows are the references (members that name talk groups)...
  std::optional<ListId> heldBy;
  // ... or these `count` single values.
  int count;
  CParamIndex (*element)(int k);
  // The instance of the target list that reference k names within; null: instance 0.
  int (*targetInstance)(int k);
  // The reference holds while its selector holds `selectorValue` (a card of that type).
  CParamIndex (*selector)(int k);
  long selectorValue;
  Lost lost;
  long none;
  // Whether the validation pass checks that the row named is in use; false where another rule
  // of the pass decides whether the value matters.
  bool checked;
  // The pass's message for a row not in use; null: one built from the row's description.
  const char* notInUse;
  // The rows of the target it may name, from `firstNamed` to `lastNamed` (-1: the list's last).
  int firstNamed = 0;
  int lastNamed = -1;
  // What its none names where that is a choice of its own ("Automatic Network Selection"); null
  // where it names nothing.
  const char* noneShown = nullptr;

  int Count() const;
  CParamIndex Element(int k) const;
  int TargetInstance(int k) const { return targetInstance ? targetInstance(k) : 0; }
  // The row a value names, and the value that names a row.
  int RowOf(long value) const;
  long ValueOf(int row) const;
  // Whether row `row` of the target is one it may name.
  bool MayName(int row) const;
};

// Where an element stands in the table.
struct RowPlace {
  ListId list;
  int instance;
  int row;
  int column;
};
struct ReferencePlace {
  const Reference* reference;
  int k;
};

const std::vector<RowList>& Lists();
const RowList& List(ListId id);
const std::vector<Reference>& References();
// The references that name rows of `id`.
std::vector<const Reference*> ReferencesTo(ListId id);

// The row whose element `index` is; none for an element of no list.
std::optional<RowPlace> FindRow(const CParamIndex& index);
// The single reference value `index` is, as its selector (a card's type) has it now; a reference
// held by a list's rows is found through FindRow and ReferenceHeldBy. None for any other element.
std::optional<ReferencePlace> FindReference(const CParamIndex& index, RowReader& store);
// Whether the element is a row's or a single reference's, whatever its selector holds.
bool IsInTable(const CParamIndex& index);
// The reference that the keys of `holder` are, if any.
const Reference* ReferenceHeldBy(ListId holder);

// The rows of the list the customisation's radio takes.
int Size(const RowList& list, RowReader& store);
bool InUse(const RowList& list, RowReader& store, int instance, int row);
// Whether reference k holds (its selector holds its value) and names a row (it is not none).
bool Names(const Reference& reference, RowReader& store, int k);

}  // namespace relations
