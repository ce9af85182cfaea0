#pragma once
// The stored elements of a container in ascending key order, for the customisation file
// writers. The master PINs (6120, 6125), 6140, the hardware code (901) and 996 never reach a
// file and are left out. Since -1 packs as 0xFF, an element without sub-index 2 comes after
// the elements of the same number and sub-index 1 that have one.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/ParamIndex.h"

class CParamData;

class CParamIterator {
 public:
  // Walks the store once (restarting its walk) and keeps the sorted indices.
  explicit CParamIterator(CParamData* store);

  // The first, then each following element; after the last, (65535, 0, 0).
  void First(CParamIndex& out);
  void Next(CParamIndex& out);

 private:
  void Current(CParamIndex& out) const;

  struct Kept {
    std::uint32_t key;
    CParamIndex index;
  };

  std::vector<Kept> m_kept;
  std::size_t m_position = 0;
};
