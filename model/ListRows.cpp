/*
 * Edits rows of the customisation's lists in the store so that each list keeps its shape and the
 * references to its rows stay right. A command first changes the rows, through ReadRow, WriteRow
 * and Fill, and records the outcome in a map from old row to new row, with -1 for a row taken
 * away. Follow then applies that map to the references, and where the key of another list's row
 * named a lost row, that row is removed too, which can run Remove and Follow again on that list.
 * Side effects are gathered as lines of text in m_told.
 */
#include "model/ListRows.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "model/RulesError.h"
#include "model/TalkGroupTable.h"

using namespace relations;

namespace {

// FreeRows is the one shape whose rows stand alone, so freeing one of them moves no other row.
bool RunsInOrder(Shape shape) { return shape != Shape::FreeRows; }
// InUseFromFirst runs in order but is not ended, which is why KeepShape and DefaultOfRow treat it
// apart from Packed and Chain.
bool IsEnded(Shape shape) { return shape == Shape::Packed || shape == Shape::Chain; }

// The starting map of a command: row n stays row n. Follow skips entries still equal to their own
// number, so a command overwrites just the rows it moved or took away.
std::vector<int> Unmoved(int rows) {
  std::vector<int> newRow(rows);
  std::iota(newRow.begin(), newRow.end(), 0);
  return newRow;
}

}  // namespace

// The separator depends on the text gathered so far being empty, so empty lines at the front add
// none: "", "a", "b" joined by ", " gives "a, b".
std::string CListRows::Joined(const std::vector<std::string>& lines, const std::string& between) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : between) + line;
  return text;
}

bool CListRows::InUse(const RowList& list, int instance, int row) {
  return relations::InUse(list, m_store, instance, row);
}

// Values come in a fixed order: one slot for each column, then the rows of the owned list. A
// column without an element in this row still takes an empty slot, because WriteRow finds values
// by position alone.
CListRows::Row CListRows::ReadRow(const RowList& list, int instance, int row) {
  Row values;
  for (const Column& column : list.columns) {
    const CParamIndex element = column.element(instance, row);
    if (element == CParamIndex())
      values.emplace_back();
    else
      values.emplace_back(m_store.GetStoredValue(element));
  }
  // The row number doubles as the instance of the owned list, so a row at or past its instance
  // count owns nothing.
  if (list.owns && row < List(*list.owns).instances) {
    const RowList& owned = List(*list.owns);
    for (int ownedRow = 0; ownedRow < owned.rows; ++ownedRow) {
      const Row part = ReadRow(owned, row, ownedRow);
      values.insert(values.end(), part.begin(), part.end());
    }
  }
  return values;
}

// Takes values in the order ReadRow laid them down. An element whose slot is empty keeps what it
// holds, which happens when the source row lacks an element the target row has; Remove and Reorder
// call FillFirstRow afterwards for the first row.
void CListRows::WriteRow(const RowList& list, int instance, int row, const Row& values) {
  std::size_t next = 0;
  for (const Column& column : list.columns) {
    const CParamIndex element = column.element(instance, row);
    // The position advances even where nothing is written, otherwise the later columns would
    // receive their neighbours' values.
    const std::optional<RowStore::StoredValue>& value = values.at(next++);
    if (!(element == CParamIndex()) && value) m_store.SetStoredValue(element, *value);
  }
  if (!list.owns || row >= List(*list.owns).instances) return;
  const RowList& owned = List(*list.owns);
  for (int ownedRow = 0; ownedRow < owned.rows; ++ownedRow)
    for (const Column& column : owned.columns) {
      const std::optional<RowStore::StoredValue>& value = values.at(next++);
      if (value) m_store.SetStoredValue(column.element(row, ownedRow), *value);
    }
}

// A default-constructed index stands for no element at this place and is skipped, so callers can
// pass column.element's result unchecked.
void CListRows::WriteFill(const CParamIndex& element, const relations::Fill& fill) {
  if (element == CParamIndex()) return;
  switch (fill.kind) {
    case relations::Fill::Keep:
      return;
    case relations::Fill::Text:
      m_store.SetText(element, fill.text);
      return;
    case relations::Fill::RuleDefault:
      m_store.SetDefault(element);
      return;
  }
}

// The member pointer picks which of a column's fills is used, such as free or on. The owned list's
// rows get the same one, so freeing a row also frees the list belonging to it.
void CListRows::Fill(const RowList& list, int instance, int row, relations::Fill Column::*which) {
  for (const Column& column : list.columns) WriteFill(column.element(instance, row), column.*which);
  if (!list.owns || row >= List(*list.owns).instances) return;
  const RowList& owned = List(*list.owns);
  for (int ownedRow = 0; ownedRow < owned.rows; ++ownedRow) Fill(owned, row, ownedRow, which);
}

// Needed once another row's values have come into row 0, for columns with a fill of their own
// there. Owned rows are not touched.
void CListRows::FillFirstRow(const RowList& list, int instance) {
  for (const Column& column : list.columns)
    WriteFill(column.element(instance, 0), column.inFirstRow);
}

// Frees rows without closing up. Row `from` is handled even when already out of use; later rows
// out of use are skipped and stay unmoved in the map, so TellFreedAfter does not count them. The
// caller still has to pass the map to Follow.
std::vector<int> CListRows::FreeFrom(const RowList& list, int instance, int from) {
  std::vector<int> newRow = Unmoved(list.rows);
  for (int row = from; row < list.rows; ++row) {
    if (row != from && !InUse(list, instance, row)) continue;
    // A row taken out of use by the value typed into its key keeps that value (a network code
    // typed beside a country code of 1023); the row's other elements are freed.
    std::optional<RowStore::StoredValue> typed;
    if (row == from && !InUse(list, instance, row))
      typed = m_store.GetStoredValue(list.Key(instance, row));
    Fill(list, instance, row, &Column::free);
    // The key was read before Fill overwrote it and goes back last, so the typed value survives.
    if (typed) m_store.SetStoredValue(list.Key(instance, row), *typed);
    newRow[row] = -1;
  }
  return newRow;
}

// With four rows in order, removing row 1 copies row 2 to 1 and row 3 to 2, frees row 3 and gives
// the map 0, -1, 1, 2.
void CListRows::Remove(ListId id, int instance, int row) {
  const RowList& list = List(id);
  std::vector<int> newRow = Unmoved(list.rows);
  if (!RunsInOrder(list.shape)) {
    Fill(list, instance, row, &Column::free);
  } else {
    // Going upwards matters: each row is read before the next turn overwrites it. Downwards, the
    // last row would be copied over all the others.
    for (int target = row; target + 1 < list.rows; ++target) {
      WriteRow(list, instance, target, ReadRow(list, instance, target + 1));
      newRow[target + 1] = target;
    }
    Fill(list, instance, list.rows - 1, &Column::free);
    FillFirstRow(list, instance);
  }
  newRow[row] = -1;
  Follow(list, instance, newRow);
}

// The order must hold each number below its size exactly once, or the map would not match the
// rows. Order 2, 0, 1 puts old row 2 first, and the map becomes 1, 2, 0.
void CListRows::Reorder(ListId id, int instance, const std::vector<int>& order) {
  const RowList& list = List(id);
  std::vector<Row> moved;
  // All rows are read before the first is written, since a place may be overwritten before its old
  // contents are needed elsewhere.
  for (int from : order) moved.push_back(ReadRow(list, instance, from));
  std::vector<int> newRow = Unmoved(list.rows);
  bool firstMoved = false;
  for (int place = 0; place < static_cast<int>(order.size()); ++place) {
    if (order[place] == place) continue;
    WriteRow(list, instance, place, moved[place]);
    newRow[order[place]] = place;
    firstMoved = firstMoved || place == 0;
  }
  if (firstMoved) FillFirstRow(list, instance);
  Follow(list, instance, newRow);
}

// The order reaches only to the larger of the two rows. Exchanging 1 and 3 gives 0, 3, 2, 1, and
// Reorder writes just rows 1 and 3, as 0 and 2 hold their own number.
void CListRows::Exchange(ListId id, int instance, int a, int b) {
  std::vector<int> order(std::max(a, b) + 1);
  std::iota(order.begin(), order.end(), 0);
  std::swap(order[a], order[b]);
  Reorder(id, instance, order);
}

// With four rows and row 1 given, row 2 becomes a copy of row 1, old row 2 goes to 3 and old row 3
// is lost: the map is 0, 1, 3, -1. References to row 1 stay with the original, not the copy. After
// the last row there is no room, and nothing changes.
void CListRows::OpenAfter(ListId id, int instance, int row) {
  const RowList& list = List(id);
  std::vector<int> newRow = Unmoved(list.rows);
  if (row + 1 >= list.rows) return;
  Row moving = ReadRow(list, instance, row);
  for (int target = row + 1; target < list.rows; ++target) {
    // The row is saved before it is overwritten, so one row in hand is enough to shift the whole
    // tail.
    Row next = ReadRow(list, instance, target);
    WriteRow(list, instance, target, moving);
    moving = std::move(next);
    newRow[target] = target + 1 < list.rows ? target + 1 : -1;
  }
  Follow(list, instance, newRow);
}

void CListRows::RowBox(ListId id, int instance, int row) {
  const RowList& list = List(id);
  if (!InUse(list, instance, row)) {
    // Starting at 0 leaves no hole before the ticked row: with rows 0 and 1 in use, ticking row 3
    // also fills row 2. No row moves or goes, so there is nothing for Follow to do.
    const int from = RunsInOrder(list.shape) ? 0 : row;
    for (int taken = from; taken <= row; ++taken)
      if (!InUse(list, instance, taken)) Fill(list, instance, taken, &Column::on);
    return;
  }
  std::vector<int> newRow = Unmoved(list.rows);
  if (RunsInOrder(list.shape)) {
    newRow = FreeFrom(list, instance, row);
    TellFreedAfter(list, instance, row, newRow);
  } else {
    Fill(list, instance, row, &Column::free);
    newRow[row] = -1;
  }
  Follow(list, instance, newRow);
}

// Works on the value already stored. Only column 0, the key, matters here; edits to other columns
// return at once.
void CListRows::KeepShape(const CParamIndex& index) {
  const std::optional<RowPlace> place = FindRow(index);
  if (!place || place->column != 0) return;
  const RowList& list = List(place->list);
  const int instance = place->instance, row = place->row;
  if (IsEnded(list.shape)) {
    // The radio reads an ended list up to its first end: every entry after it ends it too, so an
    // entry chosen below the end is undone at once.
    for (int end = 0; end < list.rows; ++end)
      if (!InUse(list, instance, end)) {
        const std::vector<int> newRow = FreeFrom(list, instance, end);
        // An entry typed below the end is undone without a line. Ending a list at row 1 while rows
        // 2 and 3 are in use frees those two and tells it.
        if (row <= end) TellFreedAfter(list, instance, end, newRow);
        Follow(list, instance, newRow);
        return;
      }
    return;
  }
  if (InUse(list, instance, row)) return;
  // For a free-standing row only the map changes: its other elements keep their values, while
  // references to it are still treated as lost.
  std::vector<int> newRow = Unmoved(list.rows);
  if (RunsInOrder(list.shape)) {
    newRow = FreeFrom(list, instance, row);
    TellFreedAfter(list, instance, row, newRow);
  }
  newRow[row] = -1;
  Follow(list, instance, newRow);
}

// Expects a map from FreeFrom, where -1 marks a freed row. Row `row` itself is left out of the
// count because the user acted on it: with rows 3, 4 and 5 freed after row 2, the line names row 3
// "and the 2 after it".
void CListRows::TellFreedAfter(const RowList& list, int instance, int row,
                               const std::vector<int>& newRow) {
  int first = -1, count = 0;
  for (int later = row + 1; later < list.rows; ++later) {
    if (newRow[later] >= 0) continue;
    if (first < 0) first = later;
    ++count;
  }
  if (count == 0) return;
  std::string line = ParamMessagePrefix(list.Key(instance, first)) + list.describe(instance, first);
  if (count > 1) line += " and the " + std::to_string(count - 1) + " after it";
  Tell(line + " taken out of use with " + list.describe(instance, row) +
       ": the radio reads the list only up to its first row out of use");
}

// Run once for each change, after the rows have moved, while the references still hold old
// numbers. With the map 0, -1, 1, 2 a reference to row 3 becomes 2; a second run would wrongly
// turn it into 1.
void CListRows::Follow(const RowList& list, int instance, const std::vector<int>& newRow) {
  for (const Reference* reference : ReferencesTo(list.id)) {
    if (reference->heldBy) {
      FollowHeld(*reference, list, instance, newRow);
      continue;
    }
    for (int k = 0; k < reference->Count(); ++k) {
      if (reference->TargetInstance(k) != instance || !relations::Names(*reference, m_store, k))
        continue;
      const CParamIndex element = reference->Element(k);
      const int row = reference->RowOf(m_store.GetStoredNumber(element));
      // A number outside the list names no row the map knows, so it is left as it stands.
      if (row < 0 || row >= list.rows || newRow[row] == row) continue;
      if (newRow[row] >= 0)
        m_store.SetStoredNumber(element, reference->ValueOf(newRow[row]));
      else
        Lose(*reference, k, list.describe(instance, row));
    }
  }
}

// The rows of a list whose keys name a row taken away are themselves taken away, from the last:
// the holder closes up (or frees the row) as its own shape has it.
void CListRows::FollowHeld(const Reference& reference, const RowList& target, int instance,
                           const std::vector<int>& newRow) {
  const RowList& holder = List(*reference.heldBy);
  for (int held = 0; held < holder.instances; ++held) {
    // Lost rows are collected first, since removing one inside the loop would shift the rows still
    // to be looked at.
    std::vector<std::pair<int, int>> lost;  // holder row, target row
    for (int row = 0; row < holder.rows; ++row) {
      if (!InUse(holder, held, row)) {
        // In an ended list nothing after the first end counts as an entry; in other shapes a row
        // in use may still come after a free one.
        if (IsEnded(holder.shape)) break;
        continue;
      }
      const CParamIndex key = holder.Key(held, row);
      const int named = reference.RowOf(m_store.GetStoredNumber(key));
      if (named < 0 || named >= target.rows || newRow[named] == named) continue;
      if (newRow[named] >= 0)
        m_store.SetStoredNumber(key, reference.ValueOf(newRow[named]));
      else
        lost.emplace_back(row, named);
    }
    // From the last, so the row numbers collected stay valid: with rows 1 and 3 lost, removing 1
    // first would move 3 to 2.
    for (auto it = lost.rbegin(); it != lost.rend(); ++it) {
      const auto [row, named] = *it;
      Tell(ParamMessagePrefix(holder.Key(held, row)) + holder.describe(held, row) + " named " +
           target.describe(instance, named) + ", which was taken away: " +
           (RunsInOrder(holder.shape) ? "taken out of the list" : "now not in use"));
      // Remove calls Follow for the holder in turn, so references to the removed holder row are
      // handled as well. The line is told beforehand, while the row still has its contents.
      Remove(holder.id, held, row);
    }
  }
}

// The kinds for which NameNothing returns false, other than Told, pass without a line.
void CListRows::Lose(const Reference& reference, int k, const std::string& row) {
  const std::string named = ParamMessagePrefix(reference.Element(k)) + "named " + row;
  if (reference.lost == Lost::Told) {
    Tell(named + ", which was taken away, and still names it");
    return;
  }
  if (NameNothing(reference, k)) Tell(named + ", which was taken away: " + NothingNamed(reference));
}

std::string CListRows::NothingNamed(const Reference& reference) {
  if (reference.lost == Lost::CardDefault) return "the card is set to its defaults";
  if (reference.noneShown) return std::string("now names \"") + reference.noneShown + "\"";
  return "now names nothing";
}

// The result says whether the reference now names nothing, not whether the store was written:
// Holder stores a new value and still returns false, which keeps Lose quiet.
bool CListRows::NameNothing(const Reference& reference, int k) {
  const CParamIndex element = reference.Element(k);
  switch (reference.lost) {
    case Lost::None:
      m_store.SetStoredNumber(element, reference.none);
      return true;
    case Lost::CardDefault:
      m_store.SetDefault(reference.selector(k));
      m_store.SetDefault(element);
      return true;
    case Lost::Told:
      return false;
    case Lost::Holder:
      m_store.SetStoredNumber(element, talk_groups::FolderOfSlot(element));
      return false;
    case Lost::Rederived:
      return false;
  }
  return false;
}

// The key of a row is tried first, so an element that is both a key and a reference is handled as
// a row, and its result is final. False leaves writing the default to the caller.
bool CListRows::SetToDefault(const CParamIndex& index) {
  if (const std::optional<RowPlace> place = FindRow(index); place && place->column == 0)
    return DefaultOfRow(List(place->list), *place);
  if (const std::optional<ReferencePlace> place = FindReference(index, m_store))
    return DefaultOfReference(*place->reference, place->k);
  return false;
}

// The cases are tried in order: free-standing row, row out of use, row beyond the radio's size,
// row after the list's end, value list, and last an entry to take out. Each later case relies on
// the earlier ones being ruled out.
bool CListRows::DefaultOfRow(const RowList& list, const RowPlace& place) {
  const int instance = place.instance, row = place.row;
  const CParamIndex key = list.Key(instance, row);
  const bool inUse = InUse(list, instance, row);

  if (!RunsInOrder(list.shape)) {
    // A free-standing row takes its rule's default; a reference to it follows when that frees it.
    if (!inUse) return false;
    m_store.SetDefault(key);
    // Use is tested again after the default is written, because the default itself may put the row
    // out of use; only then do references have to follow.
    if (InUse(list, instance, row)) return true;
    std::vector<int> newRow = Unmoved(list.rows);
    newRow[row] = -1;
    Follow(list, instance, newRow);
    return true;
  }

  if (!inUse) {
    // A free row before a row in use is a hole the radio would end the list at: it is taken out.
    if (list.shape != Shape::InUseFromFirst || row + 1 >= list.rows ||
        !InUse(list, instance, row + 1))
      return false;
    Tell(ParamMessagePrefix(key) + list.describe(instance, row) +
         " was not in use while the row after it was: taken out of the list, and the rows "
         "after it moved up");
    Remove(list.id, instance, row);
    return true;
  }

  const int size = Size(list, m_store);
  if (list.shape == Shape::InUseFromFirst && row >= size) {
    Tell(ParamMessagePrefix(key) + list.describe(instance, row) + " is beyond the " +
         std::to_string(size) + " this radio takes: taken out of use with the rows after it");
    // The line just told already covers the rows after it, so TellFreedAfter is not called.
    Follow(list, instance, FreeFrom(list, instance, row));
    return true;
  }
  if (IsEnded(list.shape))
    for (int earlier = 0; earlier < row; ++earlier) {
      if (InUse(list, instance, earlier)) continue;
      Tell(ParamMessagePrefix(key) + list.describe(instance, row) +
           " comes after the end of the list, which the radio does not read: it and the "
           "entries after it are taken out");
      // Frees from this row, not from the earlier gap. The row is in use, so FreeFrom does not
      // preserve its key.
      Follow(list, instance, FreeFrom(list, instance, row));
      return true;
    }

  const std::string shown = list.shown(m_store, key);
  if (!list.takesOutRows) {
    // A value list keeps the row in use, its key with the value a ticked row takes.
    WriteFill(key, list.columns[0].on);
    // Told only when the value given differs from the rule's default, which is what the user asked
    // for.
    if (m_store.GetText(key) != m_store.GetDefault(key))
      Tell(ParamMessagePrefix(key) + "Set to " + list.shown(m_store, key) + " to keep " +
           list.describe(instance, row) + " in use");
    return true;
  }

  // An entry the list repeats keeps its place, and the later one is taken out: the order the
  // user gave the list stays.
  int lastInUse = row;
  while (lastInUse + 1 < list.rows && InUse(list, instance, lastInUse + 1)) ++lastInUse;
  // With entries 5, 7, 5, 9 and the default asked on row 0, row 2 is taken out and 9 moves up.
  // Without a repeat, `taken` stays at the row itself and that entry goes.
  int taken = row;
  for (int later = row + 1; later <= lastInUse; ++later)
    if (m_store.GetStoredNumber(list.Key(instance, later)) == m_store.GetStoredNumber(key)) {
      taken = later;
      break;
    }
  std::string line = ParamMessagePrefix(list.Key(instance, taken)) + shown;
  if (taken != row) line += " repeated " + list.describe(instance, row) + ": the later one";
  line += " taken out of the list";
  if (taken < lastInUse) line += "; the entries after it moved up";
  Tell(line);
  Remove(list.id, instance, taken);
  return true;
}

// The tests run from left to right, so InUse is asked only about a row that the reference may name
// and that lies below the list's size.
bool CListRows::NamesRowInUse(const Reference& reference, int k, long value) {
  const RowList& target = List(reference.target);
  const int row = reference.RowOf(value);
  return reference.MayName(row) && row < Size(target, m_store) &&
         InUse(target, reference.TargetInstance(k), row);
}

// Handles only the kinds that can be made to name nothing by None or CardDefault; for the rest the
// caller applies the rule's default.
bool CListRows::DefaultOfReference(const Reference& reference, int k) {
  if (reference.lost != Lost::None && reference.lost != Lost::CardDefault) return false;
  if (!relations::Names(reference, m_store, k)) return false;
  const RowList& target = List(reference.target);
  const int instance = reference.TargetInstance(k);
  const CParamIndex element = reference.Element(k);
  const std::string ruleDefault = m_store.GetDefault(element);
  const long defaultValue = std::strtol(ruleDefault.c_str(), nullptr, 10);
  // A reference to a row in use takes its rule's default, unless that names a row that is not
  // there (a folder card's Favourites where there is none): then it names nothing, as the pass
  // would have it.
  const bool namesRowInUse = NamesRowInUse(reference, k, m_store.GetStoredNumber(element));
  if (namesRowInUse &&
      (defaultValue == reference.none || NamesRowInUse(reference, k, defaultValue)))
    return false;
  // The row to report is taken before NameNothing overwrites the element: the default's row if the
  // present one is sound, else the row named now.
  const int row = reference.RowOf(namesRowInUse ? defaultValue : m_store.GetStoredNumber(element));
  // The none a reference takes is often its rule's default: only another value is told.
  const bool noneIsDefault =
      reference.lost == Lost::None && std::to_string(reference.none) == ruleDefault;
  NameNothing(reference, k);
  if (!noneIsDefault)
    Tell(ParamMessagePrefix(element) + (namesRowInUse ? "its default names " : "named ") +
         (reference.MayName(row) ? target.describe(instance, row) + ", which is not in use"
                                 : std::string("no row of its list")) +
         ": " + NothingNamed(reference));
  return true;
}

// Lists whose rows all fit are skipped. Rows are freed in place and nothing moves up, as the rows
// cut off are the last ones.
void CListRows::FitToSize() {
  for (const RowList& list : Lists()) {
    const int size = Size(list, m_store);
    if (size >= list.rows) continue;
    for (int instance = 0; instance < list.instances; ++instance) {
      int freed = 0;
      std::vector<int> newRow = Unmoved(list.rows);
      for (int row = size; row < list.rows; ++row) {
        if (InUse(list, instance, row)) {
          Fill(list, instance, row, &Column::free);
          ++freed;
        }
        // Marked even when the row was not in use, so that references to rows beyond the size are
        // lost too; for the same reason Follow runs even when nothing was freed.
        newRow[row] = -1;
      }
      if (freed > 0)
        Tell(ParamMessagePrefix(list.Key(instance, size)) + list.describe(instance, size) +
             " and the rows after it taken out of use: this radio takes " + std::to_string(size));
      Follow(list, instance, newRow);
    }
  }
}

// Stops at the first free row, so with rows 0, 1 and 3 in use the answer is 2.
int CListRows::CountInUse(ListId id, int instance) {
  const RowList& list = List(id);
  for (int row = 0; row < list.rows; ++row)
    if (!InUse(list, instance, row)) return row;
  return list.rows;
}

// False when the holder's key is not a reference. Free rows are passed over rather than ending the
// search, because their keys may still hold a number.
bool CListRows::Names(ListId holderId, int row) {
  const Reference* reference = ReferenceHeldBy(holderId);
  if (!reference) return false;
  const RowList& holder = List(holderId);
  for (int held = 0; held < holder.instances; ++held)
    for (int member = 0; member < holder.rows; ++member)
      if (InUse(holder, held, member) &&
          reference->RowOf(m_store.GetStoredNumber(holder.Key(held, member))) == row)
        return true;
  return false;
}
