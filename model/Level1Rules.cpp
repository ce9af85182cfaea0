#include "model/Level1Rules.h"

CLevel1Rules::CLevel1Rules(int first, int second, int accessLevel, const std::string&)
    : CAccessLevel(first, second, accessLevel) {}
