/*
 * Holds the table of which parameters form lists of rows and which parameters name a row of such a
 * list, and answers questions about it. Two builders fill the lists and the references once, on
 * first use; an index made from both then leads from a parameter's key to its row or to the
 * references it may be. The tables stay constant, while the queries read current values through a
 * RowReader. An element may belong to one list row at most, but it may be a row's column and a
 * reference at the same time.
 */
#include "model/Relations.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "model/CompositeTypes.h"
#include "model/FreeDirectoryEntry.h"
#include "model/SubjectMenuCodes.h"
#include "model/TalkGroupTable.h"

namespace relations {

namespace {

using talk_groups::FieldIndex;
using talk_groups::FolderMember;
using talk_groups::FolderOwner;

constexpr long kEmptyMember = talk_groups::kEmptyMember;
constexpr int kTalkGroupFields = 10;
constexpr int kMultigroups = 4, kUdsls = 10, kMembers = 10, kQuickGroups = 5;
constexpr int kLastMemberFolder = talk_groups::kLastMemberFolder;
// Folder numbers start at 0 and the last one is included, hence one more than its number.
constexpr int kMemberFolders = kLastMemberFolder + 1;
constexpr int kFolderSlots = talk_groups::kFolderSlots;
// Row 0 is entry 2, so the last row, 98, is entry 100.
constexpr int kStatusRows = 99;
constexpr int kDirectoryRows = 99;
constexpr int kCards = 12, kLegacyCards = 4;
constexpr int kSystems = 30, kLegacySystems = 5;
// The country code of a system that is switched off. The legacy list stores it on its own; the
// current list has it inside a larger number and shifts it out first.
constexpr long kSwitchedOffMcc = 1023;
constexpr int kMniMccShift = 14;

// Has to spell the same three numbers that the list of direct-mode identities tests for, or a row
// given this text would still count as in use.
constexpr const char* kFreeIdentity = "1023:16383:16777215";
// The none of a reference every value of which names a row: no stored value equals it.
constexpr long kNoNone = -1;

std::string Numbered(const char* what, int number) { return what + std::to_string(number); }
// Joins two labelled numbers: "member ", 3, " of multigroup ", 1 gives "member 3 of multigroup 1".
// The callers add 1 where the user counts from one, since rows and instances start at 0.
std::string NumberedOf(const char* what, int number, const char* of, int instance) {
  return Numbered(what, number) + of + std::to_string(instance);
}

long Number(RowReader& store, const CParamIndex& key) { return store.GetStoredNumber(key); }

// The key is that of the row's deciding column. The same empty value is the none of the member
// references, so a free row never counts as naming a talk group.
bool NotEmptyMember(RowReader& store, const CParamIndex& key) {
  return Number(store, key) != kEmptyMember;
}
bool NotZero(RowReader& store, const CParamIndex& key) { return Number(store, key) != 0; }
// The code that ends the menu is also what a free row holds, so the end of the list and an unused
// row are the same thing.
bool NotSubjectEnd(RowReader& store, const CParamIndex& key) {
  return Number(store, key) != subject_menu::kEnd;
}

// A member stores the talk group's number, which already counts from one, so nothing is added for
// display.
std::string TalkGroupShown(RowReader& store, const CParamIndex& key) {
  return Numbered("talk group ", static_cast<int>(Number(store, key)));
}
std::string ValueShown(RowReader& store, const CParamIndex& key) { return store.GetText(key); }
std::string SubjectShown(RowReader& store, const CParamIndex& key) {
  return subject_menu::Name(Number(store, key));
}

// The older radios (the product type's third character below '5') take 200 talk groups.
int TalkGroupsTaken(RowReader& store) {
  const std::string type = store.GetText(CParamIndex(901, 1));
  // "BK1" gives 200 and "AK5" the full count. Letters sort after digits in ASCII, so "AKA" gets
  // the full count as well, and so does a code shorter than three characters.
  return type.size() > 2 && type[2] < '5' ? 200 : talk_groups::kTalkGroupCount;
}

// Describes each list by its size, its columns and a few functions. Column 0 is the one inUse
// judges, so the value that frees a row there has to be one that inUse rejects: for the legacy
// systems that is 1023. Rows and instances count from 0 throughout, and the element functions add
// whatever offset the parameter's own numbering needs.
std::vector<RowList> BuildLists() {
  std::vector<Column> talkGroupFields;
  // One function for each field, because a plain function pointer can't carry the field number
  // with it. The unnamed first argument is the instance, of which this list has one; row 0 is talk
  // group 1.
  static CParamIndex (*const kFields[kTalkGroupFields])(int, int) = {
      [](int, int row) { return FieldIndex(row + 1, 1); },
      [](int, int row) { return FieldIndex(row + 1, 2); },
      [](int, int row) { return FieldIndex(row + 1, 3); },
      [](int, int row) { return FieldIndex(row + 1, 4); },
      [](int, int row) { return FieldIndex(row + 1, 5); },
      [](int, int row) { return FieldIndex(row + 1, 6); },
      [](int, int row) { return FieldIndex(row + 1, 7); },
      [](int, int row) { return FieldIndex(row + 1, 8); },
      [](int, int row) { return FieldIndex(row + 1, 9); },
      [](int, int row) { return FieldIndex(row + 1, 10); },
  };
  // Column f holds field f + 1. The columns start with the default actions, and the lines below
  // change the few that differ.
  for (int f = 0; f < kTalkGroupFields; ++f) talkGroupFields.push_back({kFields[f]});
  // A talk group taken out of use gets Number 2047 and no UDSL (31); a Number set to keep one in
  // use is 0.
  talkGroupFields[0].free = Text("2047");
  talkGroupFields[0].on = Text("0");
  // Fields count from 1 and columns from 0, hence the subtraction.
  talkGroupFields[talk_groups::FIELD_UDSL_NUMBER - 1].free = Text("31");

  // Designated initialisers have to follow the order in which the members are declared, so a new
  // entry must keep this sequence.
  return {
      {.id = ListId::TalkGroups,
       .shape = Shape::InUseFromFirst,
       .instances = 1,
       .rows = talk_groups::kTalkGroupCount,
       .columns = talkGroupFields,
       .inUse =
           [](RowReader& store, const CParamIndex& key) {
             // A whole range marks a talk group as free, not one value: each Number from the limit
             // upwards counts as not in use.
             return Number(store, key) < talk_groups::kNotInUseFrom;
           },
       .size = TalkGroupsTaken,
       .owns = std::nullopt,
       .takesOutRows = false,
       .describe = [](int, int row) { return Numbered("talk group ", row + 1); },
       .shown = ValueShown},
      // Row 0 of a multigroup is its selected group, whose class of usage is always 5 (stored 4).
      {.id = ListId::MultigroupMembers,
       .shape = Shape::InUseFromFirst,
       .instances = kMultigroups,
       .rows = kMembers,
       .columns = {{[](int group, int row) { return CParamIndex(3390, group, row); }, Text("65535"),
                    Text("1"), Keep()},
                   {[](int group, int row) { return CParamIndex(3395, group, row); }, RuleDefault(),
                    Keep(), RuleDefault()}},
       .inUse = NotEmptyMember,
       .size = nullptr,
       .owns = std::nullopt,
       .takesOutRows = true,
       .describe = [](int group,
                      int row) { return NumberedOf("member ", row + 1, " of multigroup ", group); },
       .shown = TalkGroupShown},
      {.id = ListId::UdslMembers,
       .shape = Shape::InUseFromFirst,
       .instances = kUdsls,
       .rows = kMembers,
       .columns = {{[](int udsl, int row) { return CParamIndex(3360, udsl, row); }, Text("65535"),
                    Text("1"), Keep()},
                   {[](int udsl, int row) { return CParamIndex(3361, udsl, row); }, RuleDefault(),
                    Keep(), Keep()},
                   {[](int udsl, int row) { return CParamIndex(3364, udsl, row); }, RuleDefault(),
                    Keep(), Keep()}},
       .inUse = NotEmptyMember,
       .size = nullptr,
       .owns = std::nullopt,
       .takesOutRows = true,
       .describe = [](int udsl,
                      int row) { return NumberedOf("member ", row + 1, " of UDSL ", udsl + 1); },
       .shown = TalkGroupShown},
      // A quick group is switched on and off on its own; the radio selects them by place.
      {.id = ListId::TrunkedQuickGroups,
       .shape = Shape::FreeRows,
       .instances = 1,
       .rows = kQuickGroups,
       .columns = {{[](int, int row) { return CParamIndex(3471, row); }, Text("65535"), Text("0"),
                    Keep()}},
       .inUse = NotEmptyMember,
       .size = nullptr,
       .owns = std::nullopt,
       .takesOutRows = false,
       .describe = [](int, int row) { return Numbered("trunked quick group ", row + 1); },
       .shown = TalkGroupShown},
      {.id = ListId::DirectQuickGroups,
       .shape = Shape::FreeRows,
       .instances = 1,
       .rows = kQuickGroups,
       .columns = {{[](int, int row) { return CParamIndex(3472, row); }, Text("65535"), Text("0"),
                    Keep()}},
       .inUse = NotEmptyMember,
       .size = nullptr,
       .owns = std::nullopt,
       .takesOutRows = false,
       .describe = [](int, int row) { return Numbered("direct-mode quick group ", row + 1); },
       .shown = TalkGroupShown},
      // The members of folders 0 (Favourites) to 200, ended by the first empty slot; the owner
      // byte of a slot holds the folder that holds it.
      {.id = ListId::FolderMembers,
       .shape = Shape::Packed,
       .instances = kMemberFolders,
       .rows = kFolderSlots,
       .columns = {{FolderMember, Text("65535"), Keep(), Keep()}, {FolderOwner}},
       .inUse = NotEmptyMember,
       .size = nullptr,
       .owns = std::nullopt,
       .takesOutRows = true,
       .describe = [](int folder,
                      int row) { return NumberedOf("member ", row + 1, " of folder ", folder); },
       .shown = TalkGroupShown},
      // The 205 folder slots; a slot exists while it has a name.
      {.id = ListId::Folders,
       .shape = Shape::FreeRows,
       .instances = 1,
       .rows = talk_groups::kFolderCount,
       .columns = {{[](int, int row) { return talk_groups::FolderName(row); }, Text(""), Keep(),
                    Keep()},
                   {[](int, int row) { return talk_groups::FolderFlags(row); }, Text("0"), Keep(),
                    Keep()}},
       .inUse = [](RowReader& store,
                   const CParamIndex& key) { return !store.GetText(key).empty(); },
       .size = nullptr,
       .owns = ListId::FolderMembers,
       .takesOutRows = false,
       .describe = [](int, int row) { return Numbered("folder ", row); },
       .shown = [](RowReader& store,
                   const CParamIndex& key) { return "folder \"" + store.GetText(key) + "\""; }},
      // The statuses after the emergency status (entry 1), which is not one of the list's rows.
      {.id = ListId::Statuses,
       .shape = Shape::InUseFromFirst,
       .instances = 1,
       .rows = kStatusRows,
       .columns = {{[](int, int row) { return CParamIndex(3125, row + 2); }, Text("0"),
                    Text("32768"), Keep()},
                   {[](int, int row) { return CParamIndex(3120, row + 2); }, Text(""), Text(""),
                    Keep()},
                   {[](int, int row) { return CParamIndex(3127, row + 2); }, Text("0"), Text("0"),
                    Keep()},
                   // Whether the status's messages carry a time stamp.
                   {[](int, int row) { return CParamIndex(8141, row + 2); }}},
       .inUse = NotZero,
       .size = nullptr,
       .owns = std::nullopt,
       .takesOutRows = false,
       .describe = [](int, int row) { return Numbered("status ", row + 1); },
       .shown = ValueShown},
      {.id = ListId::DirectoryEntries,
       .shape = Shape::FreeRows,
       .instances = 1,
       .rows = kDirectoryRows,
       .columns = {{[](int, int row) { return CParamIndex(3107, row + 1, 1); },
                    Text(kFreeDirectoryEntry.c_str()), Text(""), Keep()},
                   {[](int, int row) { return CParamIndex(3100, row + 1); }, Text(""), Text(""),
                    Keep()},
                   {[](int, int row) { return CParamIndex(3107, row + 1, 2); }, Text("1"),
                    Text("1"), Keep()}},
       .inUse = [](RowReader& store,
                   const CParamIndex& key) { return store.GetText(key) != kFreeDirectoryEntry; },
       .size = nullptr,
       .owns = std::nullopt,
       .takesOutRows = false,
       .describe = [](int, int row) { return Numbered("directory entry ", row + 1); },
       .shown = ValueShown},
      {.id = ListId::SubjectMenu,
       .shape = Shape::Packed,
       .instances = 1,
       .rows = 10,
       .columns = {{[](int, int row) { return CParamIndex(3011, row); }, Text("255"), Keep(),
                    Keep()}},
       .inUse = NotSubjectEnd,
       .size = nullptr,
       .owns = std::nullopt,
       .takesOutRows = true,
       .describe = [](int, int row) { return Numbered("subject menu entry ", row); },
       .shown = SubjectShown},
      {.id = ListId::LegacySubjectMenu,
       .shape = Shape::Packed,
       .instances = 1,
       .rows = 6,
       .columns = {{[](int, int row) { return CParamIndex(3010, row + 1); }, Text("255"), Keep(),
                    Keep()}},
       .inUse = NotSubjectEnd,
       .size = nullptr,
       .owns = std::nullopt,
       .takesOutRows = true,
       .describe = [](int, int row) { return Numbered("subject menu entry ", row + 1); },
       .shown = SubjectShown},
      // A system is switched off by the country code 1023 in the upper ten bits of its MNI.
      {.id = ListId::Systems,
       .shape = Shape::InUseFromFirst,
       .instances = 1,
       .rows = kSystems,
       .columns = {{[](int, int row) { return CParamIndex(1101, row + 1); }, Text("16777215"),
                    Text("0"), Keep()},
                   {[](int, int row) { return CParamIndex(1121, row + 1); }}},
       .inUse =
           [](RowReader& store, const CParamIndex& key) {
             // The shift drops the 14 low bits, so the rest of the number does not matter:
             // 16777215 >> 14 is 1023, and so is 16760832 >> 14, the lowest number of that country
             // code. The 0 that stands for a row in use gives country code 0.
             return (Number(store, key) >> kMniMccShift) != kSwitchedOffMcc;
           },
       .size = nullptr,
       .owns = std::nullopt,
       .takesOutRows = false,
       .describe = [](int, int row) { return Numbered("system ", row + 1); },
       .shown = ValueShown},
      {.id = ListId::LegacySystems,
       .shape = Shape::InUseFromFirst,
       .instances = 1,
       .rows = kLegacySystems,
       .columns = {{[](int, int row) { return CParamIndex(1100, row + 1); }, Text("1023"),
                    Text("0"), Keep()},
                   {[](int, int row) { return CParamIndex(1110, row + 1); }},
                   {[](int, int row) { return CParamIndex(1120, row + 1); }},
                   {[](int, int row) { return CParamIndex(1140, row + 1); }},
                   {[](int, int row) { return CParamIndex(1150, row + 1); }}},
       .inUse = [](RowReader& store,
                   const CParamIndex& key) { return Number(store, key) != kSwitchedOffMcc; },
       .size = nullptr,
       .owns = std::nullopt,
       .takesOutRows = false,
       .describe = [](int, int row) { return Numbered("system ", row + 1); },
       .shown = ValueShown},
      {.id = ListId::DirectModeIdentities,
       .shape = Shape::InUseFromFirst,
       .instances = 1,
       .rows = 6,
       .columns = {{[](int, int row) { return CParamIndex(3173, row + 1); }, Text(kFreeIdentity),
                    Text("0:0:0"), Keep()}},
       .inUse =
           [](RowReader& store, const CParamIndex& key) {
             // The identity is read as text and parsed, because its three parts have to be
             // compared separately.
             const typeTSI tsi(store.GetText(key));
             // A row is free when all three parts have these values; 1023:16383:5 still counts as
             // in use.
             return !(tsi.mcc == 1023 && tsi.mnc == 16383 && tsi.ssi == 16777215);
           },
       .size = nullptr,
       .owns = std::nullopt,
       .takesOutRows = false,
       .describe = [](int, int row) { return Numbered("associated DMO identity ", row + 1); },
       .shown = ValueShown},
      // Each time-server source is tried only after the one before it.
      {.id = ListId::TimeServerSources,
       .shape = Shape::Chain,
       .instances = 1,
       .rows = 3,
       .columns = {{[](int, int row) { return CParamIndex(3642, row + 1); }, Text("0"), Keep(),
                    Keep()}},
       .inUse = NotZero,
       .size = nullptr,
       .owns = std::nullopt,
       .takesOutRows = true,
       .describe = [](int, int row) { return Numbered("time server source ", row + 1); },
       .shown = ValueShown},
  };
}

// Navigation cards: the type 3431.n.1 (3430.n.1 on the legacy page) says what the target
// 3431.n.2 names.
constexpr long kStatusCard = 1, kNetworkCard = 6, kFolderCard = 8;
// One count runs through both pages: k from 0 to 11 is the current page, 12 to 15 the legacy one.
// So k = 11 gives 3431.12.2 and k = 12 gives 3430.1.2.
CParamIndex CardTarget(int k) {
  return k < kCards ? CParamIndex(3431, k + 1, 2) : CParamIndex(3430, k - kCards + 1, 2);
}
// Has to split k exactly as CardTarget() does, since the type read here decides how the target of
// the same k is understood.
CParamIndex CardType(int k) {
  return k < kCards ? CParamIndex(3431, k + 1, 1) : CParamIndex(3430, k - kCards + 1, 1);
}

// Describes each kind of reference: where it is stored, which list it names, how its value maps to
// a row and which value names nothing. Several entries may share an element when a selector tells
// them apart, as the card entries do with their types 8, 1 and 6. FindReference() takes the first
// entry that fits, so an entry without a selector would hide those after it on the same element.
std::vector<Reference> BuildReferences() {
  // For references that are themselves the rows of a list. The count and the element function stay
  // empty, because Count() and Element() work both out from the holding list.
  const auto members = [](ListId holder) {
    return Reference{.target = ListId::TalkGroups,
                     .naming = Naming::Number,
                     .heldBy = holder,
                     .count = 0,
                     .element = nullptr,
                     .targetInstance = nullptr,
                     .selector = nullptr,
                     .selectorValue = 0,
                     .lost = Lost::None,
                     .none = kEmptyMember,
                     .checked = true,
                     .notInUse = nullptr};
  };
  // For the target of a navigation card, which counts as this reference just while the card's type
  // equals the given one. A count of 12 covers the current page alone, 16 the legacy page as well.
  const auto card = [](ListId target, Naming naming, long type, int cards, Lost lost, long none,
                       bool checked, const char* notInUse, const char* noneShown) {
    return Reference{.target = target,
                     .naming = naming,
                     .heldBy = std::nullopt,
                     .count = cards,
                     .element = CardTarget,
                     .targetInstance = nullptr,
                     .selector = CardType,
                     .selectorValue = type,
                     .lost = lost,
                     .none = none,
                     .checked = checked,
                     .notInUse = notInUse,
                     .noneShown = noneShown};
  };
  // ReferenceHeldBy() stops at the first entry of a holding list, so each holder should have a
  // single entry here.
  return {
      members(ListId::MultigroupMembers),
      members(ListId::UdslMembers),
      members(ListId::TrunkedQuickGroups),
      members(ListId::DirectQuickGroups),
      members(ListId::FolderMembers),
      // The selected member of each UDSL, by its row.
      {.target = ListId::UdslMembers,
       .naming = Naming::RowIndex,
       .heldBy = std::nullopt,
       .count = kUdsls,
       .element = [](int udsl) { return CParamIndex(3362, udsl); },
       .targetInstance = [](int udsl) { return udsl; },
       .selector = nullptr,
       .selectorValue = 0,
       .lost = Lost::None,
       .none = 255,
       .checked = true,
       .notInUse = nullptr},
      // The default quick group of the initial talk-group request, by its place. The rule of the
      // request (3647) decides whether a free one matters.
      {.target = ListId::TrunkedQuickGroups,
       .naming = Naming::PlaceFromOne,
       .heldBy = std::nullopt,
       .count = 1,
       .element = [](int) { return CParamIndex(3470); },
       .targetInstance = nullptr,
       .selector = nullptr,
       .selectorValue = 0,
       .lost = Lost::Told,
       .none = 0,
       .checked = false,
       .notInUse = nullptr},
      // The user folder attached by default, 0 (the slot of Favourites, never attached) for none.
      {.target = ListId::Folders,
       .naming = Naming::FolderSlot,
       .heldBy = std::nullopt,
       .count = 1,
       .element = [](int) { return CParamIndex(3860); },
       .targetInstance = nullptr,
       .selector = nullptr,
       .selectorValue = 0,
       .lost = Lost::None,
       .none = 0,
       .checked = true,
       .notInUse = nullptr,
       .firstNamed = 1,
       .lastNamed = kLastMemberFolder},
      // The folder a UDSL member lies in, which the pass finds again by itself; Favourites is 0.
      {.target = ListId::Folders,
       .naming = Naming::FolderSlot,
       .heldBy = std::nullopt,
       .count = kUdsls * kMembers,
       .element = [](int k) { return CParamIndex(3364, k / kMembers, k % kMembers); },
       .targetInstance = nullptr,
       .selector = nullptr,
       .selectorValue = 0,
       .lost = Lost::Rederived,
       .none = kNoNone,
       .checked = false,
       .notInUse = nullptr,
       .lastNamed = kLastMemberFolder},
      // The owner byte of each member slot names the folder that holds the slot.
      {.target = ListId::Folders,
       .naming = Naming::FolderSlot,
       .heldBy = std::nullopt,
       .count = kMemberFolders * kFolderSlots,
       .element = [](int k) { return FolderOwner(k / kFolderSlots, k % kFolderSlots); },
       .targetInstance = nullptr,
       .selector = nullptr,
       .selectorValue = 0,
       .lost = Lost::Holder,
       .none = kNoNone,
       .checked = false,
       .notInUse = nullptr,
       .lastNamed = kLastMemberFolder},
      // The cards' targets; the menu rule checks the status and network cards a key opens.
      // The current page alone opens folders; the legacy one shows a type-8 target as a number.
      // A folder card names a slot whatever its target (0 is Favourites; a blank card is of type
      // 0), and the radio would open a folder that is not there: the pass refuses it wherever.
      card(ListId::Folders, Naming::FolderSlot, kFolderCard, kCards, Lost::CardDefault, kNoNone,
           true, "Folder not in use in Talk Group Folders [3800]", nullptr),
      // A status card always names a status: its target 0 is the first of the list.
      card(ListId::Statuses, Naming::RowIndex, kStatusCard, kCards + kLegacyCards,
           Lost::CardDefault, kNoNone, false, "Status not enabled in Status Subject Menu [3125]",
           nullptr),
      // 0 is the automatic network selection.
      card(ListId::Systems, Naming::PlaceFromOne, kNetworkCard, kCards + kLegacyCards, Lost::None,
           0, false, "not enabled in per system parameters [1101]", "Automatic Network Selection"),
  };
}

// Finds table entries by the key of a parameter, so that a lookup need not walk the lists. An
// element has one row at most but may have several candidate references, such as the target of a
// current card with its three.
struct Index {
  std::unordered_map<std::uint32_t, RowPlace> rows;
  // The places point into the table References() returns, which is not changed once built, so the
  // pointers stay valid.
  std::unordered_map<std::uint32_t, std::vector<ReferencePlace>> references;
};

// Builds the index on the first call and keeps it. Neither table builder may call this, directly
// or through IsInTable(), FindRow() or FindReference(): entering the initialisation of a static
// variable again while it runs is undefined.
const Index& TableIndex() {
  static const Index index = [] {
    Index built;
    for (const RowList& list : Lists())
      for (int instance = 0; instance < list.instances; ++instance)
        for (int row = 0; row < list.rows; ++row)
          for (int column = 0; column < static_cast<int>(list.columns.size()); ++column) {
            const CParamIndex element = list.columns[column].element(instance, row);
            // A default index stands for a cell that has no parameter. It must be skipped, or the
            // second such cell would look like a duplicate and throw.
            if (element == CParamIndex()) continue;
            // A parameter in two rows would make FindRow() ambiguous, so a mistake in the table
            // stops the first use. The exception leaves the static unset, and the next call builds
            // and throws again.
            if (!built.rows.emplace(element.GetKey(), RowPlace{list.id, instance, row, column})
                     .second)
              throw std::logic_error("Two rows hold " + ParamIndexText(element));
          }
    for (const Reference& reference : References()) {
      // The elements of these are rows of their holder and already entered above, so they are
      // reached through FindRow() and ReferenceHeldBy(), not through FindReference().
      if (reference.heldBy) continue;
      for (int k = 0; k < reference.count; ++k) {
        // A card's target names a row of one list or another, by the card's type.
        built.references[reference.element(k).GetKey()].push_back({&reference, k});
      }
    }
    return built;
  }();
  return index;
}

}  // namespace

// Looks at the fixed table and reads no value, so a card's target belongs to it whatever the
// card's type is at the moment.
bool IsInTable(const CParamIndex& index) {
  const Index& index_ = TableIndex();
  return index_.rows.contains(index.GetKey()) || index_.references.contains(index.GetKey());
}

// Built once and handed out by reference. The vector must not be changed afterwards, since callers
// keep references to its entries.
const std::vector<RowList>& Lists() {
  static const std::vector<RowList> lists = BuildLists();
  return lists;
}

// A linear search over a short table. A missing entry is a mistake in the table and not in the
// user's data, hence a logic_error.
const RowList& List(ListId id) {
  for (const RowList& list : Lists())
    if (list.id == id) return list;
  throw std::logic_error("relations::List: unknown list");
}

const std::vector<Reference>& References() {
  static const std::vector<Reference> references = BuildReferences();
  return references;
}

// Takes each entry aimed at the list, checked by the pass or not. For the folders there are four:
// the default folder, the folder of a UDSL member, the owner bytes and the folder cards. Whether
// one names a row at present is for Names() to say.
std::vector<const Reference*> ReferencesTo(ListId id) {
  std::vector<const Reference*> found;
  for (const Reference& reference : References())
    if (reference.target == id) found.push_back(&reference);
  return found;
}

// An entry without a holder compares unequal to any list, so it is passed over. The result is
// nullptr for a list whose rows name nothing, such as the statuses.
const Reference* ReferenceHeldBy(ListId holder) {
  for (const Reference& reference : References())
    if (reference.heldBy == holder) return &reference;
  return nullptr;
}

// Held references number one for each row of each instance: four multigroups of ten rows make 40.
int Reference::Count() const {
  if (!heldBy) return count;
  const RowList& holder = List(*heldBy);
  return holder.instances * holder.rows;
}

// Here k runs through the rows of one instance after another: with ten rows, k = 23 gives instance
// 2 and row 3. Fault() builds its k the opposite way, as 2 * 10 + 3, so both have to change
// together. The caller keeps k below Count().
CParamIndex Reference::Element(int k) const {
  if (!heldBy) return element(k);
  const RowList& holder = List(*heldBy);
  return holder.Key(k / holder.rows, k % holder.rows);
}

// Turns a stored value into a row counted from 0 and checks no bounds. A stored 0 that counts from
// one becomes row -1, so MayName() has to be asked before the result is used as a row.
int Reference::RowOf(long value) const {
  switch (naming) {
    case Naming::PlaceFromOne:
    case Naming::Number:
      // Talk group 12 lies in row 11, and quick group 1 in row 0.
      return static_cast<int>(value - 1);
    case Naming::RowIndex:
    case Naming::FolderSlot:
      break;
  }
  return static_cast<int>(value);
}

// The inverse of RowOf(): row 11 gives talk group 12, while a folder slot or a row index is stored
// unchanged. A naming kind added to one has to be added to the other.
long Reference::ValueOf(int row) const {
  return naming == Naming::PlaceFromOne || naming == Naming::Number ? row + 1L : row;
}

// A negative lastNamed sets no limit of its own, so the target list's last row is the bound. The
// default folder is limited to 1 to 200: slot 0 and slot 201 are refused although the list has
// both. Whether the row is in use is a separate question.
bool Reference::MayName(int row) const {
  return row >= firstNamed && row <= (lastNamed < 0 ? List(target).rows - 1 : lastNamed);
}

// Finds a row by any of its columns, not just the deciding one, so a caller who needs the key
// column has to look at the place's column. An element that is a reference and no row, such as
// 3362, gives nothing.
std::optional<RowPlace> FindRow(const CParamIndex& index) {
  const auto& rows = TableIndex().rows;
  const auto found = rows.find(index.GetKey());
  if (found == rows.end()) return std::nullopt;
  return found->second;
}

// Chooses among an element's candidates by the values stored now. The target of a current card is
// a folder reference for type 8, a status for type 1 and a system for type 6; with any other type
// it is no reference. On the legacy page type 8 gives nothing either, because the folder entry
// stops at card 12.
std::optional<ReferencePlace> FindReference(const CParamIndex& index, RowReader& store) {
  const auto& references = TableIndex().references;
  const auto found = references.find(index.GetKey());
  if (found == references.end()) return std::nullopt;
  // The card's type is read through the caller's reader, so a pass that notes its reads will
  // repeat the check when the type changes.
  for (const ReferencePlace& place : found->second)
    if (!place.reference->selector ||
        store.GetStoredNumber(place.reference->selector(place.k)) == place.reference->selectorValue)
      return place;
  return std::nullopt;
}

// The rows the radio takes, never more than the table has, so the result can bound a loop over the
// rows. A list without a size function takes them all.
int Size(const RowList& list, RowReader& store) {
  return list.size ? std::min(list.size(store), list.rows) : list.rows;
}

// A cell without a parameter counts as not in use, and the test on the key keeps inUse from
// reading it. The row is not compared with Size(), so a row beyond what the radio takes can still
// be in use, which is what the shape check looks for.
bool InUse(const RowList& list, RowReader& store, int instance, int row) {
  const CParamIndex key = list.Key(instance, row);
  return !(key == CParamIndex()) && list.inUse(store, key);
}

// Tells whether the reference points at anything now, not whether the row it points at exists or
// is in use.
bool Names(const Reference& reference, RowReader& store, int k) {
  // Has to come first: under another card type the target's number means something else and can't
  // be compared with this reference's none value.
  if (reference.selector && store.GetStoredNumber(reference.selector(k)) != reference.selectorValue)
    return false;
  // For these kinds the none value is not consulted, so 3470 counts as naming even when it holds
  // 0, which RowOf() turns into row -1.
  if (reference.lost == Lost::Told || reference.lost == Lost::Holder ||
      reference.lost == Lost::Rederived)
    return true;
  // A UDSL's selected member of 255 names nothing, while 0 names the first row.
  return store.GetStoredNumber(reference.Element(k)) != reference.none;
}

}  // namespace relations
