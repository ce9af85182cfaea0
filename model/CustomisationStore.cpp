#include "model/CustomisationStore.h"

CustomisationStore::CustomisationStore(int first, int second, const char* ruleFile,
                                       int accessLevel)
    : CParamStore(first, second, ruleFile ? ruleFile : "", accessLevel) {}
