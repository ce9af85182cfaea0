#pragma once
// The common base of the customisation store and the alignment tool's store: a store chain read
// from a rule file. Note the argument order: the rule file comes before the access level.

#include <string>

#include "model/Level2Rules.h"

class CParamStore : public CLevel2Rules {
 public:
  CParamStore(int first, int second, const std::string& ruleFile, int accessLevel,
              BandList bandList = BandList::Publish);

  // The type code of a rule-file type word (exact case). Throws CRulesError for any other
  // word, TYPE_EXTRA included.
  static int ConvertType(const std::string& name);
};
