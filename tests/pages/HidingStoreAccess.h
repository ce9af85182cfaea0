#pragma once
// The default customisation's store with some parameter numbers hidden, as a radio whose rules
// do not have them shows it, and some disabled, as one whose rules do not let the user change
// them.

#include <set>

#include "editing/CustomisationStoreAccess.h"

class HidingStoreAccess : public CCustomisationStoreAccess {
 public:
  using CCustomisationStoreAccess::CCustomisationStoreAccess;
  bool IsParameterVisible(const CParamIndex& index) override {
    return !hidden.contains(index.GetIndex()) &&
           CCustomisationStoreAccess::IsParameterVisible(index);
  }
  bool IsParameterEnabled(const CParamIndex& index) override {
    return !disabled.contains(index.GetIndex()) &&
           CCustomisationStoreAccess::IsParameterEnabled(index);
  }
  std::set<int> hidden;
  std::set<int> disabled;
};
