#pragma once
// The parameter numbers a radio reported with the byte size of each, in the order they came.
// A customisation download sends exactly these parameters. The number and size cursors move
// independently; callers take one of each per entry.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class DownloadList {
 public:
  void Add(int number, int size);
  void Clear();
  void Rewind();

  // The entry at the cursor, advancing it. Throws CRulesError past the last entry.
  int NextNumber();
  std::uint16_t NextSize();

  bool IsEnd() const { return m_numberCursor >= m_numbers.size(); }
  bool Contains(int number) const;
  std::size_t Count() const { return m_numbers.size(); }

  // Keeps the entries for which keep(number) is true, in their order; rewinds both cursors.
  void KeepIf(const std::function<bool(int number)>& keep);
  // Sum over the entries of (size + 4): the bytes of the parameter image.
  int ImageBytes() const;

 private:
  std::vector<int> m_numbers;
  std::vector<int> m_sizes;
  std::size_t m_numberCursor = 0;
  std::size_t m_sizeCursor = 0;
};
