#pragma once
// The rules stage of the store: reads the rule file, converts values through the rules and runs
// level-1 validation. This stage stands in the chain now; the rule reader and validation fill it.

#include <string>

#include "model/AccessLevel.h"

class CLevel1Rules : public CAccessLevel {
 public:
  CLevel1Rules(int first, int second, int accessLevel, const std::string& ruleFile);
};
