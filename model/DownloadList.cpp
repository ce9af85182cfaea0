/*
 * Holds number and size pairs in two parallel vectors, where equal positions form one entry.
 * Adding, clearing and filtering therefore change both vectors together, and the latter two also
 * rewind the read cursors.
 */
#include "model/DownloadList.h"

#include <algorithm>

#include "model/RulesError.h"

void DownloadList::Add(int number, int size) {
  m_numbers.push_back(number);
  m_sizes.push_back(size);
}

void DownloadList::Clear() {
  m_numbers.clear();
  m_sizes.clear();
  Rewind();
}

void DownloadList::Rewind() { m_numberCursor = m_sizeCursor = 0; }

int DownloadList::NextNumber() {
  if (m_numberCursor >= m_numbers.size())
    throw CRulesError("CParamData::GetNextDownloadNumber: No more entries in the download list", 0);
  return m_numbers[m_numberCursor++];
}

std::uint16_t DownloadList::NextSize() {
  if (m_sizeCursor >= m_sizes.size())
    throw CRulesError("CParamData::GetNextDownloadSize: No more entries in the download list", 0);
  return static_cast<std::uint16_t>(m_sizes[m_sizeCursor++]);
}

bool DownloadList::Contains(int number) const {
  return std::find(m_numbers.begin(), m_numbers.end(), number) != m_numbers.end();
}

void DownloadList::KeepIf(const std::function<bool(int)>& keep) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < m_numbers.size(); ++i) {
    // Compaction works in place because kept never passes i: keeping the last two of three entries
    // moves them to positions 0 and 1.
    if (!keep(m_numbers[i])) continue;
    m_numbers[kept] = m_numbers[i];
    m_sizes[kept] = m_sizes[i];
    ++kept;
  }
  m_numbers.resize(kept);
  m_sizes.resize(kept);
  // The surviving entries have moved, so the old cursor positions would point at different ones.
  Rewind();
}

int DownloadList::ImageBytes() const {
  int total = 0;
  for (int size : m_sizes) total += size + 4;
  return total;
}
