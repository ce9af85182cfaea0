/*
 * Works out which parameter writes keep a list's used rows together at its start, and leaves
 * making them to the caller.
 */
#include "editing/GaplessRows.h"

CGaplessRows::CGaplessRows(int rows, std::function<bool(int)> inUse,
                           std::function<CParamIndex(int)> entry, std::string onValue,
                           std::string offValue)
    : m_rows(rows),
      m_inUse(std::move(inUse)),
      m_entry(std::move(entry)),
      m_on(std::move(onValue)),
      m_off(std::move(offValue)) {}

CGaplessRows::Writes CGaplessRows::Toggle(int row) const {
  Writes writes;
  // With rows 0 and 1 of 5 in use, toggling row 3 switches 2 and 3 on; toggling row 0 writes off
  // to all five.
  if (m_inUse(row)) {
    for (int below = row; below < m_rows; ++below) writes.emplace_back(m_entry(below), m_off);
  } else {
    for (int above = 0; above <= row; ++above)
      if (!m_inUse(above)) writes.emplace_back(m_entry(above), m_on);
  }
  return writes;
}

CGaplessRows::Writes CGaplessRows::CloseGapBelow(int row) const {
  Writes writes;
  if (m_inUse(row)) return writes;
  for (int below = row + 1; below < m_rows; ++below)
    if (m_inUse(below)) writes.emplace_back(m_entry(below), m_off);
  return writes;
}
