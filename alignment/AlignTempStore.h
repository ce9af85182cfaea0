#pragma once
// The working copy of an alignment parameter dialog: a store of its own on the alignment rule
// file that holds the dialog's parameters while the user edits them. It is filled from the
// tool's store when the dialog opens and copied back only when the user confirms, so that a
// cancelled dialog leaves the tool's store as it was.

#include <string>
#include <vector>

#include "alignment/AlignParamStore.h"

class CAlignTempStore : public CAlignParamStore {
 public:
  // Every parameter at its rule default; `parameters` are the numbers the dialog edits, each a
  // row of the alignment parameter table.
  CAlignTempStore(const std::string& ruleFile, AlignHost& host, std::vector<int> parameters);

  // Every element of the dialog's parameters, value for value.
  void CopyFromStore(CAlignParamStore& main);
  void CopyToStore(CAlignParamStore& main);
  // The elements of one parameter from `from` into `to` (both stores hold it).
  static void CopyParameter(CAlignParamStore& from, CAlignParamStore& to, int number);

  const std::vector<int>& Parameters() const { return m_parameters; }

 private:
  std::vector<int> m_parameters;
};
