#pragma once
// The store of one customisation, owned by the document. It stands in the chain now; the
// customisation store's own behaviour (hardware code, text overrides, files) fills it.

#include "model/ParamStore.h"

class CustomisationStore : public CParamStore {
 public:
  CustomisationStore(int first, int second, const char* ruleFile, int accessLevel);
};
