#pragma once
// Entries of a list that are used from the first on without a gap (networks, identities): a
// row's check box switches a free row on together with every free row above it, and a row in
// use off together with every row below it.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/ParamIndex.h"

class CGaplessRows {
 public:
  using Writes = std::vector<std::pair<CParamIndex, std::string>>;

  // `inUse` reads a row's stored value; `entry` is the parameter a switch writes.
  CGaplessRows(int rows, std::function<bool(int)> inUse, std::function<CParamIndex(int)> entry,
               std::string onValue, std::string offValue);

  // The writes of a click on the row's check box.
  Writes Toggle(int row) const;
  // After the row was switched off by an edit: the rows below it that are still in use.
  Writes CloseGapBelow(int row) const;

 private:
  int m_rows;
  std::function<bool(int)> m_inUse;
  std::function<CParamIndex(int)> m_entry;
  std::string m_on;
  std::string m_off;
};
