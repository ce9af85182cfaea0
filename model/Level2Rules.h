#pragma once
// The level-2 (cross-parameter) validation stage of the store. It stands in the chain now; the
// level-2 validation engine fills it.

#include <string>

#include "model/Level1Rules.h"

class CLevel2Rules : public CLevel1Rules {
 public:
  CLevel2Rules(int first, int second, int accessLevel, const std::string& ruleFile);
};
