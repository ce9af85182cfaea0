#pragma once
// The default customisation's store with some parameter numbers hidden, as a radio whose rules
// do not have them shows it.

#include <set>

#include "editing/CustomisationStoreAccess.h"

class HidingStoreAccess : public CCustomisationStoreAccess {
 public:
  using CCustomisationStoreAccess::CCustomisationStoreAccess;
  bool IsParameterVisible(const CParamIndex& index) override {
    return !hidden.contains(index.GetIndex()) &&
           CCustomisationStoreAccess::IsParameterVisible(index);
  }
  std::set<int> hidden;
};
