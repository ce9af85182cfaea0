/*
 * Passes a rule file, access level and band list on in the base class's argument order, and turns
 * a type word into its code or an exception.
 */
#include "model/ParamStore.h"

CParamStore::CParamStore(int first, int second, const std::string& ruleFile, int accessLevel,
                         BandList bandList)
    : CLevel2Rules(first, second, accessLevel, ruleFile, bandList) {}

int CParamStore::ConvertType(const std::string& name) {
  if (const auto type = ParamTypeFromName(name)) return *type;
  throw CRulesError("CParamStore::ConvertType: Can't convert string type to enumeration", 0);
}
