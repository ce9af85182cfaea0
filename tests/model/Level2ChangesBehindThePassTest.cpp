// A level-2 pass that waits at a violation while values it has already checked are changed: it
// ends only over the customisation as it stands. The checks those changes overtook (the changed
// values' own, and those of the rules that compare them with others) are made again before it
// ends, so that it stops where a fresh pass over the changed customisation stops.

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "InstalledStoreFixture.h"
#include "Level2PassFixture.h"
#include "StoreComparison.h"
#include "StoreSnapshot.h"
#include "model/ElementValue.h"
#include "model/Level2Rules.h"
#include "model/RuleDrawnStore.h"

namespace {

using L2 = CLevel2Rules;
using Values = std::vector<std::pair<CParamIndex, std::string>>;

const CParamIndex kPeiProfile(8181);  // 1 to 3; the walk reaches it after the others here
const CParamIndex kLowerIssi(1320, 1);
const CParamIndex kUpperIssi(1320, 2);
const CParamIndex kT206(2110);
const CParamIndex kT202(2130);  // the rule of 2110 reads it; it has no rule of its own

class Level2ChangesBehindThePass : public Level2PassFixture {
 protected:
  Level2ChangesBehindThePass() {
    store = std::make_unique<L2>(0, 0, 3,
                                 WriteRules("@1,1320.?,1,2,TYPE_SSI,0,16777215,0,ISSI Range\n"
                                            "2110,TYPE_BYTE,0,255,0,T206\n"
                                            "2130,TYPE_BYTE,0,255,0,T202\n"
                                            "8181,TYPE_BYTE,1,3,1,PEI Profile\n"));
  }

  // A valid customisation with `values`, whose pass waits at 8181, every other parameter
  // checked.
  void WaitAtPeiProfile(const Values& values) {
    store->SetDefaults();
    Set({{kLowerIssi, "1"}, {kUpperIssi, "2"}});
    Set(values);
    Set({{kPeiProfile, "250"}});
    Do(L2::ACTION_STOP);
    Do(L2::ACTION_START);
    ASSERT_EQ(RunToViolationOrEnd(), L2::RESULT_VIOLATION);
    ASSERT_EQ(failed, kPeiProfile);
  }
  void Set(const Values& values) {
    for (const auto& [index, text] : values) store->CParamData::SetText(index, text);
  }
};

TEST_F(Level2ChangesBehindThePass, AChangedValueAndTheRulesThatReadItAreCheckedAgain) {
  struct Case {
    const char* name;
    Values before;  // when the pass starts
    Values behind;  // while it waits at 8181
    std::optional<CParamIndex> stopsAt;
    const char* reason;
    // Else the parameters checked after 8181 before the pass ends.
    std::vector<CParamIndex> checkedAgain;
  };
  const Case cases[] = {
      {"both ISSI bounds 10",
       {},
       {{kLowerIssi, "10"}, {kUpperIssi, "10"}},
       kLowerIssi,
       "Param 1320[1]: Upper ISSI is not greater than Lower ISSI",
       {}},
      {"T206 5 with T202 4",
       {},
       {{kT206, "5"}, {kT202, "4"}},
       kT206,
       "Param 2110: T202 is greater than T206",
       {}},
      {"T202 alone, read by the rule of T206",
       {{kT206, "5"}, {kT202, "5"}},
       {{kT202, "4"}},
       kT206,
       "Param 2110: T202 is greater than T206",
       {}},
      {"a change that breaks no rule", {}, {{kT202, "7"}}, std::nullopt, "", {kT206, kT202}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WaitAtPeiProfile(c.before);
    Set(c.behind);
    Set({{kPeiProfile, "1"}});
    if (c.stopsAt) {
      ASSERT_EQ(RunToViolationOrEnd(), L2::RESULT_VIOLATION);
      EXPECT_EQ(failed, *c.stopsAt);
      EXPECT_EQ(message, c.reason);
      Set({{kLowerIssi, "1"}, {kUpperIssi, "2"}, {kT206, "0"}, {kT202, "0"}});
      EXPECT_EQ(RunToViolationOrEnd(), L2::RESULT_PASS_ENDED);
    } else {
      std::vector<CParamIndex> visited;
      EXPECT_EQ(RunToViolationOrEnd(&visited), L2::RESULT_PASS_ENDED);
      visited.erase(visited.begin());  // 8181 itself
      EXPECT_EQ(visited, c.checkedAgain);
    }
    EXPECT_EQ(store->IsFullyValidated(), 1);
  }
}

// Changes made while a check made again waits are checked before the pass ends too.
TEST_F(Level2ChangesBehindThePass, AChangeWhileACheckMadeAgainWaitsIsCheckedToo) {
  WaitAtPeiProfile({});
  Set({{kLowerIssi, "10"}, {kUpperIssi, "10"}, {kPeiProfile, "1"}});
  ASSERT_EQ(RunToViolationOrEnd(), L2::RESULT_VIOLATION);
  ASSERT_EQ(failed, kLowerIssi);

  Set({{kUpperIssi, "11"}, {kT206, "5"}, {kT202, "4"}});
  EXPECT_EQ(RunToViolationOrEnd(), L2::RESULT_VIOLATION);
  EXPECT_EQ(failed, kT206);
  Set({{kT202, "5"}});
  EXPECT_EQ(RunToViolationOrEnd(), L2::RESULT_PASS_ENDED);
  EXPECT_EQ(store->IsFullyValidated(), 1);
}

// Drawn values written behind a pass over the installation's blank customisation: the pass goes
// on to find what a fresh pass over the changed customisation finds, violation for violation.
class Level2DrawnChangesBehindThePass : public InstalledStoreFixture {
 protected:
  // Each element's value, with the 16-bit copy of a text that keeps one.
  struct Drawn {
    ElementValue value;
    std::optional<std::vector<unsigned char>> wideCopy;
  };
  std::map<std::uint32_t, Drawn> DrawValues(unsigned seed) {
    MakeStore("BK1", "TS");
    FillFromRules(*store, seed);
    std::map<std::uint32_t, Drawn> drawn;
    for (const CParamIndex& index : StoredElements(*store)) {
      Drawn& element = drawn[index.GetKey()];
      element.value = ReadElementValue(*store, index);
      if (store->GetParameterType(index) == TYPE_STRING &&
          CParamData::IsUnicodeTextParameter(index))
        element.wideCopy = store->GetPresentUnicode(index);
    }
    return drawn;
  }
};

TEST_F(Level2DrawnChangesBehindThePass, ThePassFindsWhatAFreshPassFinds) {
  const std::map<std::uint32_t, Drawn> drawn = DrawValues(67);
  MakeStore("BK1", "TS");
  store->CParamData::SetText(CParamIndex(3800, 0), "All Groups");
  store->CParamData::SetText(kPeiProfile, "250");
  CParamIndex failed;
  std::string message;
  std::vector<CParamIndex> behind;
  store->Validate(L2::ACTION_START, &failed, &message);
  for (int result = L2::RESULT_STARTED; result != L2::RESULT_VIOLATION;) {
    if (store->GetValidationState() == L2::STATE_AT_PARAMETER)
      behind.push_back(store->GetValidationCursor());
    result = store->Validate(L2::ACTION_STEP, &failed, &message);
    ASSERT_NE(result, L2::RESULT_PASS_ENDED);
  }
  ASSERT_EQ(failed, kPeiProfile);
  ASSERT_EQ(behind.back(), kPeiProfile);
  behind.pop_back();
  ASSERT_GT(behind.size(), 1000u);

  for (const CParamIndex& index : behind) {
    const Drawn& element = drawn.at(index.GetKey());
    WriteElementValue(*store, index, element.value);
    if (element.wideCopy) store->RestorePresentUnicode(index, element.wideCopy);
  }
  store->CParamData::SetText(kPeiProfile, "1");
  std::vector<std::string> found;
  for (int result = L2::RESULT_STEP_DONE; result != L2::RESULT_PASS_ENDED;) {
    result = store->Validate(L2::ACTION_STEP, &failed, &message);
    if (result != L2::RESULT_VIOLATION) continue;
    found.push_back(message);
    store->Validate(L2::ACTION_IGNORE, &failed, &message);
  }

  std::vector<std::string> fresh = Verdicts(*store, host);
  std::erase_if(fresh, [](const std::string& verdict) { return verdict.starts_with("warning: "); });
  ASSERT_FALSE(fresh.empty()) << "the drawn values break no rule behind the pass";
  std::sort(found.begin(), found.end());
  std::sort(fresh.begin(), fresh.end());
  EXPECT_EQ(found, fresh);
}

}  // namespace
