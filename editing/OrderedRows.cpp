/*
 * Works out which elements to write so that an ordered list stays whole when one row changes. Each
 * factory fills only the callbacks and texts of its own kind, so the order chosen there decides
 * which methods may be called. The methods read rows through the callbacks and return pairs of
 * index and value without writing them, so the list changes only once a caller applies the result.
 */
#include "editing/OrderedRows.h"

COrderedRows::COrderedRows(Order order, int rows, std::function<CParamIndex(int)> entry)
    : m_order(order), m_rows(rows), m_entry(std::move(entry)) {}

COrderedRows COrderedRows::Gapless(int rows, std::function<CParamIndex(int)> entry,
                                   std::function<bool(int)> inUse, std::string onValue,
                                   std::string onShown, std::string offValue, std::string item) {
  COrderedRows list(Order::Gapless, rows, std::move(entry));
  list.m_inUse = std::move(inUse);
  list.m_on = std::move(onValue);
  list.m_onShown = std::move(onShown);
  list.m_off = std::move(offValue);
  list.m_item = std::move(item);
  return list;
}

COrderedRows COrderedRows::Packed(int rows, std::function<CParamIndex(int)> entry,
                                  std::function<std::string(int)> stored, std::string endValue,
                                  std::function<std::string(const std::string&)> shown) {
  COrderedRows list(Order::Packed, rows, std::move(entry));
  list.m_stored = std::move(stored);
  list.m_end = std::move(endValue);
  list.m_shown = std::move(shown);
  return list;
}

int COrderedRows::RowOf(const CParamIndex& index) const {
  for (int row = 0; row < m_rows; ++row)
    if (m_entry(row) == index) return row;
  return -1;
}

int COrderedRows::FirstOutOfUse() const {
  for (int row = 0; row < m_rows; ++row)
    if (m_order == Order::Gapless ? !m_inUse(row) : m_stored(row) == m_end) return row;
  // The row count stands for a full list, so callers can use the result as a bound without a
  // special case.
  return m_rows;
}

COrderedRows::Writes COrderedRows::Toggle(int row) const {
  Writes writes;
  if (m_inUse(row)) {
    // Rows already free below are written too, which clears the whole tail whatever it held.
    for (int below = row; below < m_rows; ++below) writes.emplace_back(m_entry(below), m_off);
  } else {
    // Rows already in use are skipped and keep their own values. With only row 0 in use, a click
    // on row 3 writes rows 1, 2 and 3.
    for (int above = 0; above <= row; ++above)
      if (!m_inUse(above)) writes.emplace_back(m_entry(above), m_on);
  }
  return writes;
}

COrderedRows::Writes COrderedRows::CloseGapBelow(int row) const {
  Writes writes;
  // A row still in use leaves no gap here, so there is nothing to write.
  if (m_inUse(row)) return writes;
  for (int below = row + 1; below < m_rows; ++below)
    if (m_inUse(below)) writes.emplace_back(m_entry(below), m_off);
  return writes;
}

COrderedRows::Writes COrderedRows::Pack() const {
  Writes writes;
  // With the rows A, end, B, end only row 2 is written. A list without an end value starts the
  // loop past the last row and gives no writes.
  for (int row = FirstOutOfUse() + 1; row < m_rows; ++row)
    if (m_stored(row) != m_end) writes.emplace_back(m_entry(row), m_end);
  return writes;
}

std::optional<COrderedRows::Default> COrderedRows::DefaultOf(const CParamIndex& index) const {
  const int row = RowOf(index);
  if (row < 0) return std::nullopt;
  // A packed entry is in the list up to the first end value.
  if (m_order == Order::Packed)
    return row < FirstOutOfUse() ? std::optional(PackedDefault(index, row)) : std::nullopt;
  // A free row before rows in use is a gap the radio would end the list at.
  for (int later = row; later < m_rows; ++later)
    if (m_inUse(later)) return GaplessDefault(index, row);
  return std::nullopt;
}

COrderedRows::Default COrderedRows::GaplessDefault(const CParamIndex& index, int row) const {
  return {{{m_entry(row), m_on}},
          ParamMessagePrefix(index) + "Set to " + m_onShown + " to keep the " + m_item + " in use"};
}

// The entries after the row move up one place, and the last one in use ends the list.
COrderedRows::Default COrderedRows::PackedDefault(const CParamIndex& index, int row) const {
  // DefaultOf calls this only for a row before the first end value, so last is never less than
  // row.
  const int last = FirstOutOfUse() - 1;
  Default taken;
  for (int moved = row; moved < last; ++moved)
    taken.writes.emplace_back(m_entry(moved), m_stored(moved + 1));
  // For A, B, C, end, taking out row 0 writes B, C and end to rows 0 to 2. When the row is itself
  // the last one, this is the only write.
  taken.writes.emplace_back(m_entry(last), m_end);
  taken.told = ParamMessagePrefix(index) + m_shown(m_stored(row)) + " taken out of the list";
  if (last > row) taken.told += "; the entries after it moved up";
  return taken;
}
