// The cross-parameter rules of menus, keys, quick groups, user-interface settings, alarms, audio,
// language and dialling, over the blank customisation of the installed rule file: every rule
// passes it, and each case below changes a few values and expects the rule's exact message.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FakeModelHost.h"
#include "ModelTestSupport.h"
#include "model/CrossRuleFamilies.h"
#include "model/Level2Rules.h"
#include "model/RuleFileReader.h"

namespace {

// The store's constructor and both calls of ReadRuleFile take this one path, so the store, the
// rules read over it and the expected set in the walk test come from the same rule file.
std::string InstalledRuleFile() { return std::string(QV_SOURCE_DIR) + "/data/TestRule.dat"; }

// The blank customisation: every element of the installed rule file at its default.
std::unique_ptr<CLevel2Rules> BlankCustomisation() {
  auto store = std::make_unique<CLevel2Rules>(0, 0, 3, InstalledRuleFile());
  // The lines hand out their rule through a dereference, so the whole result is kept in a local
  // for as long as the loop uses references into it.
  const RuleFileContents contents = ReadRuleFile(InstalledRuleFile(), "TS", false);
  for (const RuleFileLine& line : contents.rules) {
    const CParamRule& rule = *line.rule;
    const CParamIndex& index = rule.GetIndex();
    const int n = index.GetIndex();
    // The elements are declared in the store here, in the shape the rule gives them; the walk
    // after the switch then writes the default text into what was declared.
    switch (rule.GetForm()) {
      case CParamRule::Form::Plain:
        store->AddParameter(index, rule.GetType());
        break;
      case CParamRule::Form::List:
        store->AddList(n, rule.GetFirst1(), rule.GetLast1(), rule.GetType());
        break;
      // The one range runs over the first sub-index while the second stays fixed, the value being
      // taken from the rule's own index.
      case CParamRule::Form::ListAtSubIndex2:
        store->AddListAtSubIndex2(n, rule.GetFirst1(), rule.GetLast1(), index.GetSubIndex2(),
                                  rule.GetType());
        break;
      // The mirror of the case above: the first sub-index is fixed by the rule's index, and the
      // rule's first range is passed on as the bounds of the list below it.
      case CParamRule::Form::SubList:
        store->AddSubList(n, index.GetSubIndex1(), rule.GetFirst1(), rule.GetLast1(),
                          rule.GetType());
        break;
      // Every form not named above is taken as a table with two ranges. A new Form that is not a
      // table needs its own case, because this branch would accept it without a word.
      default:
        store->AddTable(n, rule.GetFirst1(), rule.GetLast1(), rule.GetFirst2(), rule.GetLast2(),
                        rule.GetType());
    }
    rule.ForEachElement([&](const CParamIndex& element) {
      // The qualifier binds the call to CParamData's own SetText, whatever CLevel2Rules may define
      // under that name. One default text is written to every element the rule covers.
      store->CParamData::SetText(element, rule.GetDefault());
    });
  }
  return store;
}

// Collects the parameter numbers that have a rule. Each rule covers a closed range, so one from
// 3010 to 3011 would add both numbers, and a number covered by several rules is kept once. A new
// rule family has to be added to the list here, or the walk test skips its parameters.
std::set<int> UiRuleNumbers() {
  std::set<int> numbers;
  for (auto family :
       {MenuCrossRules(), KeyCrossRules(), QuickGroupCrossRules(), InterfaceCrossRules(),
        AlarmCrossRules(), AudioCrossRules(), LanguageCrossRules(), DiallingCrossRules()})
    for (const CrossRule& rule : family)
      for (int n = rule.firstNumber; n <= rule.lastNumber; ++n) numbers.insert(n);
  return numbers;
}

// Serves in both directions: as the new text a case writes, and as the old text kept for putting
// the element back.
struct Edit {
  CParamIndex index;
  std::string text;
};

// All edits are in place together before the one element is checked. That element need not be
// among the edited ones, since many rules report a clash at a different parameter from the one
// that caused it.
struct RuleCase {
  // A plain pointer is enough because the cases give string literals, which live as long as the
  // program. The name is printed when a case does not match.
  const char* name;
  std::vector<Edit> edits;
  CParamIndex checked;
  std::string message;  // empty: the element passes
};

// Used for failure messages. It prints all three parts, also for an index that uses fewer.
std::string Describe(const CParamIndex& i) {
  return std::to_string(i.GetIndex()) + "." + std::to_string(i.GetSubIndex1()) + "." +
         std::to_string(i.GetSubIndex2());
}

// All tests of the suite share one store, while googletest builds a new fixture, and so a new host
// object, for each test. A test may therefore leave host switches as they are, but has to put back
// every value it writes to the store, or later tests no longer start from the blank customisation.
class UiCrossRulesTest : public ::testing::Test {
 protected:
  // Runs once, before the first fixture object and its host exist. The static raw pointer takes
  // over ownership from the unique_ptr, and TearDownTestSuite gives the store back.
  static void SetUpTestSuite() { s_blank = BlankCustomisation().release(); }
  static void TearDownTestSuite() { delete s_blank; }

  CLevel2Rules& Store() { return *s_blank; }

  // Returns the rule's message for the caller to compare. It also holds the rule to its contract:
  // passed and an empty message go together, so a rule that fails without a message, or passes
  // with one, shows up here even if the caller's comparison holds.
  std::string Check(const CParamIndex& index) {
    std::string message;
    const bool passed = Store().CheckParameter(index, &message);
    EXPECT_EQ(passed, message.empty()) << Describe(index) << ": " << message;
    return message;
  }

  // Applies each case's edits, checks, and puts the old values back.
  void RunCases(const std::vector<RuleCase>& cases) {
    // The values are put back after each case, so the cases in a list do not build on one another
    // and can be reordered.
    for (const RuleCase& c : cases) {
      std::vector<Edit> undo;
      for (const Edit& edit : c.edits) {
        std::string old;
        // The old text has to be read before the edit overwrites it. If a case edits the same
        // element twice, the second entry holds the text of the first edit, not the blank one.
        Store().CParamData::GetText(edit.index, old);
        undo.push_back({edit.index, old});
        Store().CParamData::SetText(edit.index, edit.text);
      }
      // EXPECT and not ASSERT: a fatal failure would return at once, skip the undo below and leave
      // the edits in the store shared with the other tests.
      EXPECT_EQ(Check(c.checked), c.message) << c.name;
      // Undone from last to first, so that the oldest text wins. With one element going from 1 to
      // 3 to 4, the list holds 1 and 3; writing 3 and then 1 restores the start, while the forward
      // order would leave 3.
      for (auto it = undo.rbegin(); it != undo.rend(); ++it)
        Store().CParamData::SetText(it->index, it->text);
    }
  }

  FakeModelHost host;
  static CLevel2Rules* s_blank;
};

CLevel2Rules* UiCrossRulesTest::s_blank = nullptr;

// Keeps the case tables short. A sub-index that is not given is passed as -1, so I(3150) names a
// plain parameter, I(1101, 7) a list element and I(3431, 1, 2) a table element.
CParamIndex I(int n, int s1 = -1, int s2 = -1) { return CParamIndex(n, s1, s2); }

// Walks the store from its first element to its end and checks those whose number has a rule, then
// compares the keys visited with the keys the rule file describes. The second half catches a walk
// that skips elements, which the checks alone would not notice.
TEST_F(UiCrossRulesTest, BlankCustomisationPassesEveryRule) {
  // With the switch at 0 the audio rules raise no questions, so the walk does not depend on how
  // the fake host would answer them.
  host.validationWarningEnable = 0;
  const std::set<int> numbers = UiRuleNumbers();
  std::set<std::uint32_t> checked;
  CParamIndex index = Store().FirstParameterOfWalk();
  // The loop has no end condition of its own: NextParameterAfter reports the end by throwing, and
  // the handler below is the way out. The element is checked before the step, so the first one is
  // included.
  while (true) {
    if (numbers.count(index.GetIndex())) {
      EXPECT_EQ(Check(index), "") << Describe(index);
      checked.insert(index.GetKey());
    }
    try {
      index = Store().NextParameterAfter(index);
    } catch (const CRulesError& error) {
      // Only the end of the store ends the walk.
      EXPECT_EQ(error.GetMessage(), "CParamIndex::NextParameter: No more parameters in CParamData");
      // Leaves the loop whatever the message was. After an unexpected error the walk stops early,
      // and the comparison of the two sets then shows which elements were not reached.
      break;
    }
  }
  // Every element that the rule file gives a number with a rule was checked.
  std::set<std::uint32_t> expected;
  // The range-for binds a reference to the rules member of the temporary result, which keeps the
  // whole result alive until the loop ends.
  for (const RuleFileLine& line : ReadRuleFile(InstalledRuleFile(), "TS", false).rules)
    if (numbers.count(line.rule->GetIndex().GetIndex()))
      line.rule->ForEachElement(
          [&](const CParamIndex& element) { expected.insert(element.GetKey()); });
  EXPECT_EQ(checked, expected);
  // Two empty sets would also be equal. The lower bound makes the test fail if the rules or the
  // rule file yield too few elements to prove anything.
  EXPECT_GT(checked.size(), 800u);
}

// Covers the general menu 3010, the subject cards 3011 and the parameters that depend on a card.
// Uniqueness counts up to the end mark: 3, 4, 3 in elements 1 to 3 is a repeat, while 3 in
// elements 1 and 3 with element 2 left blank is not.
TEST_F(UiCrossRulesTest, MenuRules) {
  // The general menu 3010 is a legacy parameter: hidden, so passed, unless View > Legacy shows it.
  RunCases({{"repeated general menu, legacy hidden",
             {{I(3010, 1), "3"}, {I(3010, 2), "3"}},
             I(3010, 1),
             ""}});
  // The values that just passed as hidden are now subject to the rule, so the cases below show the
  // difference the switch makes.
  host.showLegacy = true;
  RunCases({
      {"unique general menu", {{I(3010, 1), "3"}, {I(3010, 2), "4"}}, I(3010, 1), ""},
      {"repeated general menu",
       {{I(3010, 1), "3"}, {I(3010, 2), "4"}, {I(3010, 3), "3"}},
       I(3010, 1),
       "Subject File entry not unique"},
      {"repeat after the end mark", {{I(3010, 1), "3"}, {I(3010, 3), "3"}}, I(3010, 1), ""},
  });
  // Back to the hidden state, so the cards of 3011 are checked without the legacy menu in play.
  host.showLegacy = false;
  // Cards 6 and 7 need other parameters. Card 6 wants two networks in 1101: 100 in element 1 fails
  // alone and passes once element 7 holds 200, so the entries need not be neighbours. Card 7 wants
  // at least one entry switched on in 3363, and any position will do, here element 4.
  RunCases({
      {"repeated subject card",
       {{I(3011, 1), "3"}, {I(3011, 2), "4"}, {I(3011, 3), "3"}},
       I(3011, 1),
       "Subject File entry not unique"},
      {"folders card with folders", {{I(3011, 0), "8"}}, I(3011, 0), ""},
      {"network card, one MNI",
       {{I(3011, 0), "6"}, {I(1101, 1), "100"}},
       I(3011, 0),
       "More than one MNI must be configured in [1101.s]"},
      {"network card, two MNIs",
       {{I(3011, 0), "6"}, {I(1101, 1), "100"}, {I(1101, 7), "200"}},
       I(3011, 0),
       ""},
      {"scan-list card, none enabled",
       {{I(3011, 0), "7"}},
       I(3011, 0),
       "One Card on the Scan List Subject Menu Must be Enabled"},
      {"scan-list card, one enabled", {{I(3011, 0), "7"}, {I(3363, 4), "4"}}, I(3011, 0), ""},
      // The radio reads the list only up to its first NONE.
      {"a card after the end",
       {{I(3011, 2), "7"}, {I(3363, 4), "4"}},
       I(3011, 2),
       "Set after the end of the list, which the radio does not read"},
      {"network selection without its card",
       {{I(3150), "1"}},
       I(3150),
       "If Allowed then Network Selection Subject Card must be selected in [3011.z]"},
      {"network selection with its card", {{I(3150), "1"}, {I(3011, 3), "6"}}, I(3150), ""},
  });
}

// In the first block 3010.1 holds the wanted entry 4 as a decoy: the rule still fails, because a
// hidden 3010 is not searched. Once 3011.0 holds 4 the menu test passes and the next one, whether
// the card itself is enabled, gives the message. The last case shows that a hidden 3430 passes
// whatever it holds.
TEST_F(UiCrossRulesTest, ShortcutRules) {
  // Shortcut 1 is function code 20; a key that holds it makes the shortcut's target checked. The
  // menu searched is the legacy general menu 3010 while 3010.1 is visible (View > Legacy), else
  // the subject cards 3011.
  RunCases({
      {"subject cards searched",
       {{I(3400), "20"}, {I(3431, 1, 1), "4"}, {I(3010, 1), "4"}},
       I(3431, 1, 1),
       "Must be enabled in General Menu Parameters [3010 /3011]"},
      {"card disabled, subject cards",
       {{I(3400), "20"},
        {I(3431, 1, 1), "4"},
        {I(3011, 0), "4"},
        {I(3431, 1, 2), "2"},
        {I(3220), "0"}},
       I(3431, 1, 1),
       "Card not enabled in [3220]"},
      {"legacy shortcut hidden", {{I(3400), "20"}, {I(3430, 1, 1), "9"}}, I(3430, 1, 1), ""},
  });
  // From here 3010 is visible, so it is searched in place of 3011, and the legacy shortcut 3430 is
  // checked too.
  host.showLegacy = true;
  // Element 3431.1.1 names the menu entry and 3431.1.2 the item within it. For entry 4 the item
  // leads to the card's own switch: 2 to 3220, 17 to 3226.2, 24 to 3229. Entry 1 leads to 3125, 6
  // to 1101, and 7 to 3350 or, with item 3, to 3363. Entry 254 passes without being in the menu.
  // The two shortcut tables have different item ranges: 3430 stops at 12, while 3431 goes to 25
  // with gaps at 20 and 22.
  RunCases({
      {"no key holds the shortcut", {{I(3431, 1, 1), "9"}}, I(3431, 1, 1), ""},
      {"not in the general menu",
       {{I(3400), "20"}, {I(3431, 1, 1), "9"}},
       I(3431, 1, 1),
       "Must be enabled in General Menu Parameters [3010 /3011]"},
      {"card index 20",
       {{I(3400), "20"}, {I(3431, 1, 1), "4"}, {I(3010, 1), "4"}, {I(3431, 1, 2), "20"}},
       I(3431, 1, 1),
       "Invalid value : Range 0 to 19, 21, 23 to 25"},
      {"card index 13 legacy",
       {{I(3400), "20"}, {I(3430, 1, 1), "4"}, {I(3010, 1), "4"}, {I(3430, 1, 2), "13"}},
       I(3430, 1, 1),
       "Invalid value : Range 0 to 12"},
      {"card disabled",
       {{I(3400), "20"},
        {I(3431, 1, 1), "4"},
        {I(3010, 1), "4"},
        {I(3431, 1, 2), "2"},
        {I(3220), "0"}},
       I(3431, 1, 1),
       "Card not enabled in [3220]"},
      {"quick-group card disabled",
       {{I(3400), "20"}, {I(3431, 1, 1), "4"}, {I(3010, 1), "4"}, {I(3431, 1, 2), "17"}},
       I(3431, 1, 1),
       "Card not enabled in [3226.2]"},
      // A number is compared as a number, however many zeros it is written with.
      {"quick-group card disabled, written zero-filled",
       {{I(3400), "20"},
        {I(3431, 1, 1), "4"},
        {I(3010, 1), "4"},
        {I(3431, 1, 2), "17"},
        {I(3226, 2), "00"}},
       I(3431, 1, 1),
       "Card not enabled in [3226.2]"},
      {"radio settings card disabled, written zero-filled",
       {{I(3400), "20"},
        {I(3431, 1, 1), "4"},
        {I(3010, 1), "4"},
        {I(3431, 1, 2), "24"},
        {I(3229), "00"}},
       I(3431, 1, 1),
       "Card not enabled in [3229]"},
      {"status disabled",
       {{I(3400), "20"}, {I(3431, 1, 1), "1"}, {I(3010, 1), "1"}, {I(3431, 1, 2), "5"}},
       I(3431, 1, 1),
       "Status not enabled in Status Subject Menu [3125]"},
      {"unused network",
       {{I(3400), "20"}, {I(3431, 1, 1), "6"}, {I(3010, 1), "6"}, {I(3431, 1, 2), "3"}},
       I(3431, 1, 1),
       "not enabled in per system parameters [1101]"},
      {"current scan list off",
       {{I(3400), "20"}, {I(3431, 1, 1), "7"}, {I(3010, 1), "7"}},
       I(3431, 1, 1),
       "Display Current Attached Scan List [3350] not enabled in Scan List Subject Menu "},
      {"scan-list card off",
       {{I(3400), "20"}, {I(3431, 1, 1), "7"}, {I(3010, 1), "7"}, {I(3431, 1, 2), "3"}},
       I(3431, 1, 1),
       "Card not enabled in Scan List Subject Menu [3363]"},
      {"any menu entry, enabled card",
       {{I(3400), "20"}, {I(3431, 1, 1), "254"}},
       I(3431, 1, 1),
       ""},
  });
}

// Several of these rules look at a group of elements but report at one of them. Two stack changes
// in 3460.2.3 and 3460.2.8 are reported at 3460.2.1, and the tone signalling rule at 7353.3 looks
// at its partner 7353.4.
TEST_F(UiCrossRulesTest, KeyRules) {
  // A keypad key is compared with itself and the keys before it. With abc on key 1 and xb on key
  // 3, key 1 passes and key 3 reports b. The input set 8250.0 includes x there, so the character
  // set rule has nothing to report. That set is the union of its elements: a in 8250.0 and b in
  // 8250.5 together allow ab.
  RunCases({
      {"reserved function",
       {{I(3410), "73"}},
       I(3410),
       "Reserved for Switch stack to repeater, do not use"},
      {"toggle display mode, wide language",
       {{I(3410), "31"}, {I(901, 4), "K1"}},
       I(3410),
       "Toggle Display Mode soft key function invalid for configured language"},
      {"toggle display mode, plain language", {{I(3410), "31"}}, I(3410), ""},
      {"two stack changes",
       {{I(3460, 2, 3), "71"}, {I(3460, 2, 8), "74"}},
       I(3460, 2, 1),
       "More than one stack change action in sequence"},
      {"one stack change", {{I(3460, 2, 3), "71"}}, I(3460, 2, 1), ""},
      {"RCU alarm on press",
       {{I(7352, 1), "10"}},
       I(7352, 1),
       "RCU normal mode on press cannot be set to Alarm (10)"},
      {"tone signalling with partner",
       {{I(7353, 3), "76"}, {I(7353, 4), "5"}},
       I(7353, 3),
       "If Tone Signalling used then other in pair of same key/mode must be none"},
      {"tone signalling alone", {{I(7353, 3), "76"}}, I(7353, 3), ""},
      {"keypad key repeats key 1",
       {{I(8250, 0), "abcx"}, {I(3667, 1), "abc"}, {I(3667, 3), "xb"}},
       I(3667, 3),
       "Duplicate character b in Keypad Key"},
      {"keypad key 1 before the repeat",
       {{I(8250, 0), "abcx"}, {I(3667, 1), "abc"}, {I(3667, 3), "xb"}},
       I(3667, 1),
       ""},
      {"keypad key repeats itself",
       {{I(3667, 2), "aa"}},
       I(3667, 2),
       "Duplicate character a in Keypad Key"},
      {"empty keypad key", {}, I(3667, 2), ""},
      {"keypad character outside the input set",
       {{I(3667, 2), "ab"}, {I(8250, 0), "a"}},
       I(3667, 2),
       "Character not in Alphabetic Input Character Set "},
      {"keypad characters in the input set",
       {{I(3667, 2), "ab"}, {I(8250, 0), "a"}, {I(8250, 5), "b"}},
       I(3667, 2),
       ""},
  });
}

// A keypad key longer than any fixed list of seen characters is still checked in full.
TEST_F(UiCrossRulesTest, KeypadDuplicateFoundBeyondAnyFixedLimit) {
  // With 8301 at 26 the character set is UTF-16, so the texts below are compared by two-byte
  // characters and the message takes its Unicode wording. RunCases cannot write such texts, so
  // this test edits the store directly.
  Store().CParamData::SetText(I(8301), "26");
  std::vector<unsigned char> wide;
  // Gives key 1 the 600 different characters 0x0400 to 0x0657, high byte first, 1200 bytes in all.
  for (int c = 0x0400; c < 0x0400 + 600; ++c) {
    wide.push_back(static_cast<unsigned char>(c >> 8));
    wide.push_back(static_cast<unsigned char>(c & 0xFF));
  }
  Store().SetUnicode(I(3667, 1), wide.data(), static_cast<int>(wide.size()));
  // 0x0653 minus 0x0400 is 595, which counted from zero is the place of the 596th character. A
  // search that stopped earlier would miss it.
  const unsigned char repeat[] = {0x06, 0x53};  // the 596th character of key 1
  Store().SetUnicode(I(3667, 2), repeat, 2);
  EXPECT_EQ(Check(I(3667, 2)), "Duplicate character (Unicode) in Keypad Key");
  // 0x0900 lies beyond 0x0657, so it repeats nothing on key 1. It is also written to the input set
  // 8250.0, since otherwise the rule for characters outside that set would be the one to speak.
  const unsigned char fresh[] = {0x09, 0x00};
  Store().SetUnicode(I(3667, 2), fresh, 2);
  Store().SetUnicode(I(8250, 0), fresh, 2);
  EXPECT_EQ(Check(I(3667, 2)), "");
  // These direct edits have no undo list, so they are put back by hand for the tests that share
  // the store. The checks above are EXPECTs, so this part is reached even when one of them fails.
  Store().CParamData::SetText(I(8250, 0), "");
  Store().CParamData::SetText(I(8301), "1");
  Store().CParamData::SetText(I(3667, 1), "");
  Store().CParamData::SetText(I(3667, 2), "");
}

// Messages count quick groups from 1 while the elements count from 0: 3226.1 is Quick Group 2 and
// 3471.2 is Select 3. The number in 3471 or 3472 picks a row of 3300, so 5 is judged by 3300.5.1,
// 3300.5.5 and 3300.5.8. A number without a row, such as 4000, gives the ordinary message.
TEST_F(UiCrossRulesTest, QuickGroupRules) {
  // The rule for 3647 follows 3470 to an element of 3471, one lower: 9 leads to 3471.8, and the
  // missing parameter comes back as a message, not as an exception out of the check. The values 00
  // and 02 in 3226 are read as the numbers 0 and 2.
  RunCases({
      {"select without a key",
       {{I(3226, 1), "1"}},
       I(3226, 1),
       "No soft key configured for select Quick Group 2"},
      {"select with a key", {{I(3226, 1), "1"}, {I(7310), "66"}}, I(3226, 1), ""},
      {"select off, written zero-filled", {{I(3226, 1), "00"}}, I(3226, 1), ""},
      {"unused talk group",
       {{I(3471, 0), "5"}},
       I(3471, 0),
       "Quick Group Select 1 TG not a valid TMO TG or CoU is invalid"},
      {"trunked talk group", {{I(3471, 0), "5"}, {I(3300, 5, 1), "5"}}, I(3471, 0), ""},
      {"CoU 8 talk group",
       {{I(3471, 0), "5"}, {I(3300, 5, 1), "5"}, {I(3300, 5, 8), "7"}},
       I(3471, 0),
       "Quick Group Select 1 TG not a valid TMO TG or CoU is invalid"},
      {"no such talk group",
       {{I(3471, 2), "4000"}},
       I(3471, 2),
       "Quick Group Select 3 TG not a valid TMO TG or CoU is invalid"},
      {"trunked group for direct mode",
       {{I(3472, 0), "5"}, {I(3300, 5, 1), "5"}},
       I(3472, 0),
       "Quick Group Select 1 TG not a valid DMO TG or CoU is invalid"},
      {"direct-mode group",
       {{I(3472, 0), "5"}, {I(3300, 5, 1), "5"}, {I(3300, 5, 5), "1"}},
       I(3472, 0),
       ""},
      {"initial request without default",
       {{I(3647), "1"}},
       I(3647),
       "Initial TG Request method invalid without default Quick Group 1"},
      {"initial request with default", {{I(3647), "1"}, {I(3471, 0), "5"}}, I(3647), ""},
      {"initial request with its quick group selected, written zero-filled",
       {{I(3647), "1"}, {I(3226, 0), "02"}},
       I(3647),
       ""},
      {"default quick group out of range",
       {{I(3647), "1"}, {I(3470), "9"}},
       I(3647),
       "Parameter 3471.8 is not in the customisation"},
  });
}

// Some of these rules apply to the newer radio types alone. The same 901.4 or 5015 value passes on
// the blank type and fails once 901.1 is BK6, so those cases come in pairs.
TEST_F(UiCrossRulesTest, InterfaceAndLocationRules) {
  // Rules over a whole table are checked at one element. For the AVL groups, rows 2, 9 and 11 have
  // a text in 5060 but only row 9 has its partner in 5070, so 5060.1.1 reports rows 2 and 11, the
  // two messages joined without a separator. Likewise 3747.4 switches on a template and the clash
  // is reported at 3747.1. Time sources may repeat while they are zero.
  RunCases({
      {"invalid PGS priority",
       {{I(3385, 7), "4"}},
       I(3385, 7),
       "PGS Priority has been changed because the old setting is invalid."},
      {"other PGS element", {{I(3385, 6), "4"}}, I(3385, 6), ""},
      {"3620 zero while 3240 on", {{I(3620), "0"}}, I(3620), "Must be > 0 if [3240] Enabled"},
      {"3630 zero while 3640 set", {{I(3640), "2"}}, I(3630), "Must be > 0 if [3640] is > 0"},
      {"duplicated time sources",
       {{I(3642, 1), "2"}, {I(3642, 3), "2"}},
       I(3642, 1),
       "Time Server Synchronization Sources cannot be duplicated"},
      {"zero time sources", {}, I(3642, 1), ""},
      {"switch-on mode hidden before the newer types", {{I(901, 4), "T1"}}, I(3646), ""},
      {"small mode for wide language",
       {{I(901, 1), "BK6"}, {I(901, 4), "T1"}},
       I(3646),
       "Initial Switch-on Mode must be Large Mode for configured language"},
      {"large mode for wide language",
       {{I(901, 1), "BK6"}, {I(901, 4), "T1"}, {I(3646), "1"}},
       I(3646),
       ""},
      {"incoming calls not stored",
       {{I(3672), "1"}},
       I(3672),
       "Param 3140 must store incoming calls"},
      {"incoming calls stored", {{I(3672), "1"}, {I(3140), "1"}}, I(3672), ""},
      {"PNC without identity",
       {{I(3736), "1"}},
       I(3736),
       "Parameter 3737.1.1 (PNC Protocol) must contain an identity"},
      {"APD without identity",
       {{I(3738), "1"}},
       I(3738),
       "Parameter 3739.1.1 (APD Aliasing Protocol) must contain an identity"},
      {"IMPA with PNC",
       {{I(3747, 4), "1"}, {I(3736), "1"}},
       I(3747, 1),
       "If any IMPA Protocol enabled, then PNC cannot"},
      {"IMPA with APD",
       {{I(3747, 4), "1"}, {I(3738), "1"}},
       I(3747, 1),
       "If any IMPA Protocol enabled, then APD Aliasing cannot"},
      {"blank IMPA identity",
       {{I(3747, 4), "1"}},
       I(3748, 2, 1),
       "IMPA Identity cannot be blank if any template enabled"},
      {"IMPA dialling mode", {{I(3748, 2, 2), "0"}}, I(3748, 2, 2), "Invalid Dialling Mode"},
      {"GPS reports hidden before the newer types", {{I(5015), "1"}}, I(5015), ""},
      {"GPS without destination",
       {{I(901, 1), "BK6"}, {I(5015), "1"}},
       I(5015),
       "Parameter 5000 (GPS Status Destination) must contain a destination"},
      {"GPS to the AVL gateway", {{I(901, 1), "BK6"}, {I(5015), "1"}, {I(5010), "6"}}, I(5015), ""},
      {"two AVL groups unconfigured",
       {{I(5010), "6"},
        {I(5060, 2, 1), "x"},
        {I(5060, 9, 1), "y"},
        {I(5070, 9, 1), "z"},
        {I(5060, 11, 1), "w"}},
       I(5060, 1, 1),
       "ORVIDA AVL Gateway Group Address 2 is not configuredORVIDA AVL Gateway Group Address 11 is "
       "not configured"},
      {"5520 of 2 seconds", {{I(5520), "2"}}, I(5520), "Range 0 (disabled), 3 to 30 seconds"},
      {"5520 of 3 seconds", {{I(5520), "3"}}, I(5520), ""},
  });
}

// The call type 6826 is valid only in certain combinations with 6827 and 6828. In the duplex case
// the identity 6824.1.1 is blank as well, yet the combination message alone is expected, so the
// order in which the rule tests matters here.
TEST_F(UiCrossRulesTest, AlarmRules) {
  // The priority cases raise the normal priority to 5 and expect the alarm one to be too low; 6850
  // and 6855 are left at their blank values for that. For the live microphone, 2370 stays at 9 and
  // 2680 decides: 6890 at 3 fails against 3 and passes against 4, so equal is already too long.
  RunCases({
      {"individual call without identity", {{I(6826), "0"}}, I(6826), "Identity can not be blank"},
      {"individual call with identity", {{I(6826), "0"}, {I(6824, 1, 1), "1234"}}, I(6826), ""},
      {"duplex without hooking",
       {{I(6826), "0"}, {I(6828), "1"}},
       I(6826),
       "Invalid [6826],[6827] and [6828] combination"},
      {"group call with hooking",
       {{I(6827), "1"}},
       I(6826),
       "Invalid [6826],[6827] and [6828] combination"},
      {"alarm access priority low",
       {{I(1310), "5"}, {I(6840), "4"}},
       I(6840),
       "Alarm Access Priority is less than Access Priority [1310]"},
      {"alarm call priority low",
       {{I(1350), "5"}},
       I(6850),
       "Alarm Call Priority is less than Call Priority [1350]"},
      {"alarm priority level low",
       {{I(1355), "5"}},
       I(6855),
       "Alarm Call Priority is less than Priority Level [1355]"},
      {"live microphone with hooking",
       {{I(6890), "3"}, {I(6827), "1"}},
       I(6890),
       "Invalid [6826],[6827] and [6828] combination for Live Microphone"},
      {"live microphone too long",
       {{I(6890), "3"}, {I(2370), "9"}, {I(2680), "3"}},
       I(6890),
       "Must be less than  Param 2370 and Param 2680"},
      {"live microphone short enough",
       {{I(6890), "3"}, {I(2370), "9"}, {I(2680), "4"}},
       I(6890),
       ""},
  });
}

// These rules ask the user instead of failing outright. A refused question becomes the rule's
// message, and an accepted one lets the element pass.
TEST_F(UiCrossRulesTest, AudioWarningsAskOnlyWhileSwitchedOn) {
  host.validationWarningEnable = 0;
  RunCases({{"off: any gain passes", {{I(7070), "3"}}, I(7070), ""}});
  // Shows that the switch suppresses the question itself and not just its effect. It has to come
  // before the switch is turned on, because the host collects the questions of the whole test.
  EXPECT_TRUE(host.validationWarnings.empty());

  host.validationWarningEnable = 1;
  host.answerWarningsYes = false;
  RunCases({
      {"BK1 default gain", {{I(7070), "8"}}, I(7070), ""},
      {"mobile gain refused", {{I(7070), "3"}}, I(7070), "is not set to its default value"},
      {"portable gain refused",
       {{I(901, 1), "AK5"}, {I(7070), "3"}},
       I(7070),
       "is not set to its default value"},
      {"unlisted product", {{I(901, 1), "ZZ9"}, {I(7070), "3"}}, I(7070), ""},
  });
  // Four cases ran but two questions are expected: the default gain 8 and the unlisted product ask
  // nothing. Comparing the whole list catches extra questions too, and shows that the wording
  // follows the product in 901.1.
  EXPECT_EQ(host.validationWarnings,
            (std::vector<std::string>{
                "Remote Mic Gain Setting is not set to its default value\nDo you want to continue?",
                "RSM Mic Gain Setting is not set to its default value\nDo you want to continue?"}));

  // The same gain that was refused above now passes, so the answer alone makes the difference.
  host.answerWarningsYes = true;
  RunCases({{"gain accepted", {{I(7070), "3"}}, I(7070), ""}});
}

// The volume numbers run downwards: a smaller number is louder. A minimum 8020 of 1 with a maximum
// 8030 of 2 is therefore the wrong way round, and each of the two parameters reports it in its own
// words.
TEST_F(UiCrossRulesTest, AlertVolumeRules) {
  host.validationWarningEnable = 0;
  RunCases({
      {"AK9 defaults", {{I(901, 1), "AK9"}, {I(8020), "14"}, {I(8030), "1"}}, I(8020), ""},
      {"AK9 maximum at +3dB",
       {{I(901, 1), "AK9"}, {I(8020), "14"}, {I(8030), "0"}},
       I(8030),
       "must not be set to +3dB"},
      {"minimum louder than maximum",
       {{I(8020), "1"}, {I(8030), "2"}},
       I(8020),
       "Minimum alert volume is greater than maximum"},
      {"maximum quieter than minimum",
       {{I(8020), "1"}, {I(8030), "2"}},
       I(8030),
       "Maximum alert volume is less than minimum"},
  });
  // The BK6 limit is a question like the gains above, so the switch must be on and the answer no
  // for its message to appear.
  host.validationWarningEnable = 1;
  host.answerWarningsYes = false;
  RunCases({{"BK6 loud alert refused",
             {{I(901, 1), "BK6"}, {I(8020), "2"}, {I(8030), "1"}},
             I(8020),
             "is > -12dB"}});
}

// Option 3 of 8170 and 8181 depends on the product in 901.1; the 8181 case leaves that at its
// blank value. The input method cases sit on both sides of each limit: 2 and 3, 52 and 53, 56 and
// 57.
TEST_F(UiCrossRulesTest, RadioTypeAndLanguageRules) {
  // The language in 901.4 decides the last cases: C1 needs 8301 at 26 and accepts sort order 4,
  // which K1 does not. As 8301 is not edited in the 8-bit case, its blank value is what fails
  // there.
  RunCases({
      {"option 3 on BK6", {{I(901, 1), "BK6"}, {I(8170), "3"}}, I(8170), ""},
      {"option 3 on AK5",
       {{I(901, 1), "AK5"}, {I(8170), "3"}},
       I(8170),
       "Invalid option for current radio type"},
      {"option 3 on BK1", {{I(8181), "3"}}, I(8181), "Invalid option for current radio type"},
      {"duplicate input character",
       {{I(8251, 3), "abca"}},
       I(8251, 3),
       "Duplicate character in Alphabetic Input Character Set"},
      {"input method 2", {{I(8252, 0), "2"}}, I(8252, 0), ""},
      {"input method 3",
       {{I(8252, 0), "3"}},
       I(8252, 0),
       "Input method editor must be 0 to 2, 53 to 56"},
      {"input method 52",
       {{I(8252, 0), "52"}},
       I(8252, 0),
       "Input method editor must be 0 to 2, 53 to 56"},
      {"input method 53", {{I(8252, 0), "53"}}, I(8252, 0), ""},
      {"input method 56", {{I(8252, 0), "56"}}, I(8252, 0), ""},
      {"input method 57",
       {{I(8252, 0), "57"}},
       I(8252, 0),
       "Input method editor must be 0 to 2, 53 to 56"},
      {"wide language in 8 bits",
       {{I(901, 4), "C1"}},
       I(8301),
       "Character set must be UTF-16 for configured language"},
      {"wide language in UTF-16", {{I(901, 4), "C1"}, {I(8301), "26"}}, I(8301), ""},
      {"sort order for C1", {{I(901, 4), "C1"}, {I(8308), "4"}}, I(8308), ""},
      {"sort order for K1",
       {{I(901, 4), "K1"}, {I(8308), "4"}},
       I(8308),
       "Textual Sort Order invalid for configured language"},
  });
}

// A dialling mode is tested for its range first, with 0 and 6 both outside it, and then for its
// switch, where mode 3 is looked up in 9000.3.1 and mode 4 in 9000.4.1. A directory identity of 24
// bytes of 0xFF counts as empty, and its mode 0 is then accepted.
TEST_F(UiCrossRulesTest, DiallingRules) {
  // In 9200 the first sub-index is the algorithm, and algorithms are compared when they share the
  // dial mode in column 2. Lengths 4 to 8 and 8 to 12 clash at 8, while 4 to 7 and 8 to 12 do not.
  // The message is added once for each clash: algorithm 5 shares its leading digits with 6 and 7,
  // so the text appears twice. Identity 2 may be shared within mode 1, but not between modes 1 and
  // 2.
  RunCases({
      {"mode 0", {{I(3161, 4, 2), "0"}}, I(3161, 4, 2), "Invalid Dialling Mode"},
      {"mode 6", {{I(6320, 1, 2), "6"}}, I(6320, 1, 2), "Invalid Dialling Mode"},
      {"mode not enabled",
       {{I(3161, 4, 2), "3"}, {I(9000, 3, 1), "0"}},
       I(3161, 4, 2),
       "Dialling Mode Not Enabled"},
      {"empty directory entry",
       {{I(3107, 5, 1), std::string(24, '\xFF')}, {I(3107, 5, 2), "0"}},
       I(3107, 5, 2),
       ""},
      {"KMC algorithm not home",
       {{I(6320, 1, 1), "1234"}, {I(9200, 2, 2), "1"}, {I(9200, 2, 1), "2"}},
       I(9200, 2, 1),
       "Must be Home for all Algorithms are that used by KMC Identity [6320]"},
      {"algorithm mode disabled",
       {{I(9200, 2, 2), "4"}, {I(9000, 4, 1), "0"}},
       I(9200, 2, 2),
       "Dialling Mode Not Enabled"},
      {"minimum above maximum",
       {{I(9200, 2, 3), "9"}},
       I(9200, 2, 3),
       "The minimum Dial String length must be <= the maximum length"},
      {"minimum of 0",
       {{I(9200, 2, 3), "0"}},
       I(9200, 2, 3),
       "The Minimum Dial String Length is 1"},
      {"maximum 9 for algorithm 3",
       {{I(9200, 3, 4), "9"}},
       I(9200, 3, 4),
       "The Maximum Dial String Length is 8"},
      {"maximum 9 for algorithm 4", {{I(9200, 4, 4), "9"}}, I(9200, 4, 4), ""},
      {"overlapping lengths",
       {{I(9200, 5, 2), "1"},
        {I(9200, 5, 3), "4"},
        {I(9200, 5, 4), "8"},
        {I(9200, 5, 5), "1"},
        {I(9200, 6, 2), "1"},
        {I(9200, 6, 3), "8"},
        {I(9200, 6, 4), "12"}},
       I(9200, 5, 5),
       "Dial lengths must be unique for Algorithms with the same 'Dial Mode'"},
      {"separate lengths",
       {{I(9200, 5, 2), "1"},
        {I(9200, 5, 3), "4"},
        {I(9200, 5, 4), "7"},
        {I(9200, 5, 5), "1"},
        {I(9200, 6, 2), "1"},
        {I(9200, 6, 3), "8"},
        {I(9200, 6, 4), "12"}},
       I(9200, 5, 5),
       ""},
      {"repeated leading digits",
       {{I(9200, 5, 2), "1"},
        {I(9200, 5, 5), "3"},
        {I(9200, 5, 6), "1"},
        {I(9200, 6, 2), "1"},
        {I(9200, 6, 5), "3"},
        {I(9200, 6, 6), "1"},
        {I(9200, 7, 2), "1"},
        {I(9200, 7, 5), "3"},
        {I(9200, 7, 6), "1"}},
       I(9200, 5, 5),
       "All leading digits must be unique for Algorithms with the same 'Dial Mode'"
       "All leading digits must be unique for Algorithms with the same 'Dial Mode'"},
      {"mixed distinction",
       {{I(9200, 5, 2), "1"}, {I(9200, 5, 5), "3"}, {I(9200, 6, 2), "1"}, {I(9200, 6, 6), "1"}},
       I(9200, 5, 6),
       "[?][6] Must be the same for all Algorithms that use the same 'Dial Mode'"},
      {"identity reused across modes",
       {{I(9200, 5, 1), "2"}, {I(9200, 5, 2), "1"}, {I(9200, 6, 1), "2"}, {I(9200, 6, 2), "2"}},
       I(9200, 5, 7),
       "Identities across Dial Modes must not be re-used'"},
      {"identity in the same mode",
       {{I(9200, 5, 1), "2"}, {I(9200, 5, 2), "1"}, {I(9200, 6, 1), "2"}, {I(9200, 6, 2), "1"}},
       I(9200, 5, 7),
       ""},
  });
}

}  // namespace
