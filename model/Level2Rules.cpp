#include "model/Level2Rules.h"

CLevel2Rules::CLevel2Rules(int first, int second, int accessLevel, const std::string& ruleFile)
    : CLevel1Rules(first, second, accessLevel, ruleFile) {}
