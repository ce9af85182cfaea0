#pragma once
// A customisation held in memory while something that may fail replaces it (an upload from a
// radio, the files that File Open layers): Restore puts every value back as it was taken, with
// the file header, the hardware code, the 16-bit copies of texts, the parameters the rules do
// not know, the tab groups' validated flags and the elements hidden because the connected radio
// does not take them.
//
// The values travel in the binary customisation format with one typed record per element, which
// every stored type has; what a file never carries (the PINs, the security programming state,
// the format version) is kept beside it.

#include <string>
#include <utility>
#include <vector>

#include "model/ElementValue.h"
#include "model/ParamIndex.h"

class CustomisationStore;

class CustomisationSnapshot {
 public:
  explicit CustomisationSnapshot(CustomisationStore& store);

  // Rebuilds `store` from its rules, then gives it the values taken. `store` must read the
  // rules it read when the snapshot was taken (the caller restores the band first).
  void Restore(CustomisationStore& store) const;

 private:
  std::string m_bytes;
  std::vector<std::pair<CParamIndex, ElementValue>> m_leftOutOfFiles;
  std::vector<CParamIndex> m_unknownParameters;
  std::vector<std::pair<CParamIndex, std::vector<unsigned char>>> m_wideCopies;
  // Elements whose own visibility flag is cleared (the radio's parameter-list check hides them);
  // rebuilding the store from its rules shows every element again.
  std::vector<CParamIndex> m_hidden;
  std::vector<int> m_validated;
};
