#pragma once
// The row commands of the customisation's lists, read from the one table of relations
// (model/Relations.h): taking a row away, re-ordering, opening a row, a row's check box, a value
// typed into a row's key, Set to Default on a row or a reference, and a radio that takes fewer
// rows. Each keeps its list in its shape, makes every reference follow the row it names, and
// makes a reference to a row taken away none (or, where it has none, leaves it): what changed
// beyond the rows acted on is told, one line each. Values are written straight into the store,
// outside the level-1 check; the caller marks the customisation changed.

#include <string>
#include <vector>

#include "model/Relations.h"
#include "model/RowStore.h"

class CListRows {
 public:
  explicit CListRows(RowStore& store) : m_store(store) {}

  // What the commands run so far changed beyond what they were asked to, one line each.
  const std::vector<std::string>& Told() const { return m_told; }
  // The lines told, joined by `between`.
  static std::string Joined(const std::vector<std::string>& lines, const std::string& between);

  // Takes the row away: in a list whose rows run in order the rows after it move up and the last
  // is freed; a free-standing row is freed.
  void Remove(relations::ListId id, int instance, int row);
  // Row p gets what row order[p] held, for p below order's size.
  void Reorder(relations::ListId id, int instance, const std::vector<int>& order);
  void Exchange(relations::ListId id, int instance, int a, int b);
  // Makes room after `row`: the rows after it move one down (the last row is lost) and row + 1
  // is a copy of it.
  void OpenAfter(relations::ListId id, int instance, int row);
  // A click on the row's check box. In a list whose rows run in order, a row in use is taken out
  // of use with every row after it, and a free row is taken into use with every free row before
  // it; a free-standing row is switched alone.
  void RowBox(relations::ListId id, int instance, int row);
  // After a value was typed into `index`: a row taken out of use ends its list there (the rows
  // after it are freed), and an entry set after the end of a packed list is undone.
  void KeepShape(const CParamIndex& index);
  // Set to Default where the table decides what keeps the list whole or the reference sound; true
  // when it did, false when the rule's default is what the value takes.
  bool SetToDefault(const CParamIndex& index);
  // Frees the rows the customisation's radio does not take, and the references to them.
  void FitToSize();

  // The rows in use from the first on.
  int CountInUse(relations::ListId id, int instance);
  // Whether a row of `holder` (its key a reference) names row `row` of `target` instance 0.
  bool Names(relations::ListId holder, int row);

 private:
  using Row = std::vector<std::optional<RowStore::StoredValue>>;

  Row ReadRow(const relations::RowList& list, int instance, int row);
  void WriteRow(const relations::RowList& list, int instance, int row, const Row& values);
  void Fill(const relations::RowList& list, int instance, int row,
            relations::Fill relations::Column::*which);
  void WriteFill(const CParamIndex& element, const relations::Fill& fill);
  void FillFirstRow(const relations::RowList& list, int instance);
  bool InUse(const relations::RowList& list, int instance, int row);
  // Frees every row from `from` on that is in use, and `from` itself but for the value its key
  // was given; the rows freed map to -1.
  std::vector<int> FreeFrom(const relations::RowList& list, int instance, int from);
  // Every reference to `list`'s instance follows `newRow` (old row to new row, -1: taken away).
  void Follow(const relations::RowList& list, int instance, const std::vector<int>& newRow);
  void FollowHeld(const relations::Reference& reference, const relations::RowList& target,
                  int instance, const std::vector<int>& newRow);
  // A reference whose row was taken away names nothing (or is left, told), and the user is told.
  void Lose(const relations::Reference& reference, int k, const std::string& row);
  // Makes reference k name nothing as its kind has it; true when it did.
  bool NameNothing(const relations::Reference& reference, int k);
  static std::string NothingNamed(const relations::Reference& reference);
  void TellFreedAfter(const relations::RowList& list, int instance, int row,
                      const std::vector<int>& newRow);
  bool DefaultOfRow(const relations::RowList& list, const relations::RowPlace& place);
  // Whether `value` of reference k names a row of its target that it may name and is in use.
  bool NamesRowInUse(const relations::Reference& reference, int k, long value);
  bool DefaultOfReference(const relations::Reference& reference, int k);
  void Tell(std::string line) { m_told.push_back(std::move(line)); }

  RowStore& m_store;
  std::vector<std::string> m_told;
};
