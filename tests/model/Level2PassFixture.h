#pragma once
// A level-2 rules store of the test's own rules, stepped through its validation pass.

#include <memory>
#include <string>
#include <vector>

#include "RuleFileFixture.h"
#include "model/Level2Rules.h"

class Level2PassFixture : public RuleFileFixture {
 protected:
  int Do(int action) { return store->Validate(action, &failed, &message); }

  // Steps until the pass ends or stops at a violation; returns the last result and collects
  // the parameters it stood at.
  int RunToViolationOrEnd(std::vector<CParamIndex>* visited = nullptr) {
    for (int steps = 0; steps < 1000; ++steps) {
      if (visited && store->GetValidationState() == CLevel2Rules::STATE_AT_PARAMETER)
        visited->push_back(store->GetValidationCursor());
      const int result = Do(CLevel2Rules::ACTION_STEP);
      if (result == CLevel2Rules::RESULT_VIOLATION || result == CLevel2Rules::RESULT_PASS_ENDED)
        return result;
    }
    ADD_FAILURE() << "pass does not end";
    return -1;
  }

  std::unique_ptr<CLevel2Rules> store;
  CParamIndex failed;
  std::string message;
};
