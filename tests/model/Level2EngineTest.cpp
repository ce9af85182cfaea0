// The level-2 engine: its state table, whole passes, ignores, and a pass that keeps its own
// place while other walks run between its steps.

#include <memory>
#include <string>
#include <vector>

#include "Level2PassFixture.h"
#include "ModelTestSupport.h"
#include "model/Level2Rules.h"
#include "model/TabIndex.h"

namespace {

using L2 = CLevel2Rules;

class Level2EngineTest : public Level2PassFixture {
 protected:
  Level2EngineTest() {
    store = std::make_unique<CLevel2Rules>(
        0, 0, 3,
        WriteRules("2913,TYPE_BYTE,0,255,2,Retrigger\n2921,TYPE_BYTE,0,255,0,Gateway Type\n"
                   "2110,TYPE_BYTE,0,255,0,T206\n2130,TYPE_BYTE,0,255,0,T202\n"));
    for (int number : {2913, 2921, 2110, 2130}) store->AddParameter(CParamIndex(number), TYPE_BYTE);
    Set(2913, "2");
    Set(2921, "0");
    Set(2110, "0");
    Set(2130, "0");
  }

  void Set(int number, const std::string& text) {
    store->CParamData::SetText(CParamIndex(number), text);
  }

  std::vector<CParamIndex> WalkOrder() {
    std::vector<CParamIndex> order;
    CParamIndex index;
    try {
      store->FirstParameter(index);
      for (;;) {
        order.push_back(index);
        store->NextParameter(index);
      }
    } catch (const CRulesError&) {
    }
    return order;
  }
};

constexpr const char* kInvalidAction = "CLevel2Rules::Validate: Invalid action for this state";

TEST_F(Level2EngineTest, StateTable) {
  // How each state (0 between, 1 at a parameter, 2 idle) is reached from idle.
  const std::vector<int> reach[] = {{L2::ACTION_START, L2::ACTION_STEP}, {L2::ACTION_START}, {}};
  struct Row {
    int state;
    int action;
    int result;  // -1 = throws the invalid-action text
    int stateAfter;
  };
  const Row rows[] = {
      {L2::STATE_IDLE, 0, 3, L2::STATE_IDLE},
      {L2::STATE_IDLE, 1, -1, L2::STATE_IDLE},
      {L2::STATE_IDLE, 2, -1, L2::STATE_IDLE},
      {L2::STATE_IDLE, 3, -1, L2::STATE_IDLE},
      {L2::STATE_IDLE, 4, -1, L2::STATE_IDLE},
      {L2::STATE_IDLE, 5, 3, L2::STATE_AT_PARAMETER},
      {L2::STATE_IDLE, 6, -1, L2::STATE_IDLE},
      {L2::STATE_AT_PARAMETER, 0, 2, L2::STATE_IDLE},
      {L2::STATE_AT_PARAMETER, 1, 2, L2::STATE_BETWEEN_PARAMETERS},
      {L2::STATE_AT_PARAMETER, 2, -1, L2::STATE_AT_PARAMETER},
      {L2::STATE_AT_PARAMETER, 3, 2, L2::STATE_AT_PARAMETER},
      {L2::STATE_AT_PARAMETER, 4, 2, L2::STATE_BETWEEN_PARAMETERS},
      {L2::STATE_AT_PARAMETER, 5, -1, L2::STATE_AT_PARAMETER},
      {L2::STATE_AT_PARAMETER, 6, -1, L2::STATE_AT_PARAMETER},
      {L2::STATE_BETWEEN_PARAMETERS, 0, 2, L2::STATE_IDLE},
      {L2::STATE_BETWEEN_PARAMETERS, 1, -1, L2::STATE_BETWEEN_PARAMETERS},
      {L2::STATE_BETWEEN_PARAMETERS, 2, -1, L2::STATE_BETWEEN_PARAMETERS},
      {L2::STATE_BETWEEN_PARAMETERS, 3, -1, L2::STATE_BETWEEN_PARAMETERS},
      {L2::STATE_BETWEEN_PARAMETERS, 4, 2, L2::STATE_AT_PARAMETER},
      {L2::STATE_BETWEEN_PARAMETERS, 5, -1, L2::STATE_BETWEEN_PARAMETERS},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("state " + std::to_string(row.state) + " action " + std::to_string(row.action));
    Do(L2::ACTION_STOP);
    for (int action : reach[row.state]) Do(action);
    ASSERT_EQ(store->GetValidationState(), row.state);
    if (row.result < 0) {
      try {
        Do(row.action);
        ADD_FAILURE() << "no exception";
      } catch (const std::string& text) {
        EXPECT_EQ(text, kInvalidAction);
      }
    } else {
      EXPECT_EQ(Do(row.action), row.result);
    }
    EXPECT_EQ(store->GetValidationState(), row.stateAfter);
  }
}

TEST_F(Level2EngineTest, FreshEngineIsIdleAndNotValidated) {
  EXPECT_EQ(store->GetValidationState(), L2::STATE_IDLE);
  EXPECT_EQ(store->IsFullyValidated(), 0);
  EXPECT_EQ(store->GetValidationCursor(), CParamIndex());
  for (int group = 0; group < kTabCount; ++group) EXPECT_EQ(store->GetTabGroupValidated(group), 0);
  store->SetTabGroupValidated(3, 1);
  EXPECT_EQ(store->GetTabGroupValidated(3), 1);
}

TEST_F(Level2EngineTest, CleanPassVisitsEveryParameterInWalkOrderAndIsFullyValidated) {
  ASSERT_EQ(Do(L2::ACTION_START), L2::RESULT_STARTED);
  std::vector<CParamIndex> visited;
  EXPECT_EQ(RunToViolationOrEnd(&visited), L2::RESULT_PASS_ENDED);
  EXPECT_EQ(visited, WalkOrder());
  EXPECT_EQ(store->IsFullyValidated(), 1);
  EXPECT_EQ(store->GetValidationState(), L2::STATE_IDLE);
}

TEST_F(Level2EngineTest, ViolationStaysUntilCorrected) {
  Set(2913, "3");
  Do(L2::ACTION_START);
  ASSERT_EQ(RunToViolationOrEnd(), L2::RESULT_VIOLATION);
  EXPECT_EQ(failed, CParamIndex(2913));
  EXPECT_EQ(message, "Param 2913: Gateway Res timer retrig period must be 2,7 or 17");
  EXPECT_EQ(Do(L2::ACTION_STEP), L2::RESULT_VIOLATION);
  EXPECT_EQ(failed, CParamIndex(2913));

  Set(2913, "7");
  EXPECT_EQ(RunToViolationOrEnd(), L2::RESULT_PASS_ENDED);
  EXPECT_EQ(store->IsFullyValidated(), 1);
}

TEST_F(Level2EngineTest, IgnoredViolationEndsThePassNotFullyValidated) {
  Set(2913, "3");
  Do(L2::ACTION_START);
  ASSERT_EQ(RunToViolationOrEnd(), L2::RESULT_VIOLATION);
  EXPECT_EQ(Do(L2::ACTION_IGNORE), L2::RESULT_STEP_DONE);
  EXPECT_TRUE(store->IsIgnored(CParamIndex(2913)));
  EXPECT_EQ(RunToViolationOrEnd(), L2::RESULT_PASS_ENDED);
  EXPECT_EQ(store->IsFullyValidated(), 0);

  // A fresh pass clears the ignore marks; with the value corrected it is fully validated.
  Set(2913, "2");
  Do(L2::ACTION_START);
  EXPECT_FALSE(store->IsIgnored(CParamIndex(2913)));
  EXPECT_EQ(RunToViolationOrEnd(), L2::RESULT_PASS_ENDED);
  EXPECT_EQ(store->IsFullyValidated(), 1);
}

TEST_F(Level2EngineTest, FirstGoesBackToTheFirstParameter) {
  Do(L2::ACTION_START);
  const CParamIndex first = store->GetValidationCursor();
  Do(L2::ACTION_STEP);
  Do(L2::ACTION_STEP);
  ASSERT_NE(store->GetValidationCursor(), first);
  EXPECT_EQ(Do(L2::ACTION_FIRST), L2::RESULT_STEP_DONE);
  EXPECT_EQ(store->GetValidationCursor(), first);
}

TEST_F(Level2EngineTest, OtherWalksBetweenStepsNeitherMoveNorEndThePass) {
  Do(L2::ACTION_START);
  std::vector<CParamIndex> visited;
  visited.push_back(store->GetValidationCursor());
  for (int result = Do(L2::ACTION_STEP); result != L2::RESULT_PASS_ENDED;
       result = Do(L2::ACTION_STEP)) {
    ASSERT_NE(result, L2::RESULT_VIOLATION);
    WalkOrder();  // a save or search between steps runs the store's own walk to its end
    if (store->GetValidationState() == L2::STATE_AT_PARAMETER)
      visited.push_back(store->GetValidationCursor());
  }
  EXPECT_EQ(visited, WalkOrder());
  EXPECT_EQ(store->IsFullyValidated(), 1);
}

// A customisation that replaces the one a pass started on (a file opened, a new one, a read
// from the radio all rebuild the store) is checked from its first parameter, whichever way the
// pass goes on: what it had seen, and its ignore marks, belonged to the old one.
TEST_F(Level2EngineTest, AReplacedCustomisationIsCheckedFromItsStart) {
  store = std::make_unique<CLevel2Rules>(
      0, 0, 3,
      WriteRules("8181,TYPE_BYTE,1,3,1,PEI Profile\n8192,TYPE_BYTE,0,1,0,PM Enable\n"
                 "8193,TYPE_BYTE,0,1,0,Other\n8194,TYPE_BYTE,0,1,0,Another\n"));
  store->SetDefaults();
  const std::vector<CParamIndex> order = WalkOrder();
  ASSERT_EQ(order.size(), 4u);
  struct Case {
    const char* name;
    std::vector<int> pause;  // after start, from customisation A
    int action;              // once B has replaced A
  };
  const Case cases[] = {
      {"continue at a violation", {}, L2::ACTION_STEP},
      {"ignore at a violation", {}, L2::ACTION_IGNORE},
      {"first at a violation", {}, L2::ACTION_FIRST},
      {"between parameters", {L2::ACTION_IGNORE}, L2::ACTION_STEP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fails at its last parameter, where the pass waits.
    store->SetDefaults();
    store->CParamData::SetText(order.back(), "250");
    Do(L2::ACTION_STOP);
    Do(L2::ACTION_START);
    ASSERT_EQ(RunToViolationOrEnd(), L2::RESULT_VIOLATION);
    ASSERT_EQ(failed, order.back());
    for (int action : c.pause) Do(action);

    // B fails only at its first parameter, which the pass had passed in A.
    store->SetDefaults();
    store->CParamData::SetText(order.front(), "250");
    EXPECT_EQ(Do(c.action), L2::RESULT_STARTED);
    EXPECT_EQ(store->GetValidationCursor(), order.front());
    EXPECT_FALSE(store->IsAnyIgnored());
    EXPECT_EQ(RunToViolationOrEnd(), L2::RESULT_VIOLATION);
    EXPECT_EQ(failed, order.front());

    // Corrected, the pass ends having seen all of B, fully validated.
    store->CParamData::SetText(order.front(), "1");
    std::vector<CParamIndex> visited;
    EXPECT_EQ(RunToViolationOrEnd(&visited), L2::RESULT_PASS_ENDED);
    EXPECT_EQ(visited, order);
    EXPECT_EQ(store->IsFullyValidated(), 1);
  }
}

TEST_F(Level2EngineTest, StartOnAnEmptyStoreThrowsTheWalksEnd) {
  store->RemoveAll();
  EXPECT_TRUE(ThrowsRulesError([&] { Do(L2::ACTION_START); },
                               "CParamData::FirstParameter: No parameters in CParamData", 27));
  EXPECT_EQ(store->GetValidationState(), L2::STATE_IDLE);
}

// Damaged customisations: each fault is a violation of the parameter that holds it, and the
// user is taken there instead of the pass breaking off.
TEST_F(Level2EngineTest, ValueOfTheWrongTypeIsAViolationNotAnError) {
  store->RemoveAll();
  store->AddParameter(CParamIndex(2913), TYPE_WORD);
  Do(L2::ACTION_START);
  ASSERT_EQ(RunToViolationOrEnd(), L2::RESULT_VIOLATION);
  EXPECT_EQ(failed, CParamIndex(2913));
  EXPECT_EQ(message, "Param 2913: CLevel1Rules::MatchRule: Can't match rule to parameter");
}

TEST_F(Level2EngineTest, ReferenceToAMissingParameterIsAViolation) {
  store->RemoveAll();
  store->AddParameter(CParamIndex(2110), TYPE_BYTE);  // its rule reads 2130, which is missing
  Do(L2::ACTION_START);
  ASSERT_EQ(RunToViolationOrEnd(), L2::RESULT_VIOLATION);
  EXPECT_EQ(failed, CParamIndex(2110));
  EXPECT_EQ(message.rfind("Param 2110: ", 0), 0u) << message;
}

}  // namespace
