#pragma once
// What the checks of a level-2 pass read, each value as it stood when its check was done, so
// that the pass can find the checks a later change has overtaken: a value edited behind the
// pass while it waited at a violation, or a value that a passed parameter's cross-parameter
// rules compare it with (2110 with 2130, 1320.1 with 1320.2). The store notes each element a
// check looks up (CParamData::NoteLookups), so no rule has to say what it reads.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/ParamIndex.h"

class CParamData;

class PassInputs {
 public:
  void Clear();
  // The check of `checked` passed, having looked up the elements whose keys `lookups` holds
  // (repeats allowed). An element already noted keeps the state it was first noted in.
  void NoteCheck(const CParamData& store, const CParamIndex& checked,
                 std::vector<std::uint32_t>& lookups);
  // The noted checks that read an element whose state has changed since, in ascending order of
  // their indices. The changed elements are forgotten; each check is noted again when it is
  // made again.
  std::vector<CParamIndex> TakeOvertakenChecks(const CParamData& store);

 private:
  // The state of each element read, as first noted.
  std::unordered_map<std::uint32_t, std::string> m_states;
  // Which check read which element: (element key, check key).
  std::vector<std::pair<std::uint32_t, std::uint32_t>> m_reads;
};
