// Files saved while the installation's rules gave a parameter an earlier shape still open with
// today's rules, in every format: N251 (2460) was a byte, the control-channel carriers (1220)
// plain words, the soft-key sequences' next actions (3461) bytes and the key material's SCK
// (6001.?.1) a text of at most 20 characters. Each value comes back as it was saved; a number
// that its rule's type today cannot hold refuses the file, naming the parameter.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "ArchiveInMemory.h"
#include "RuleFileFixture.h"
#include "model/CustomisationStore.h"
#include "model/RawText.h"

namespace {

const CParamIndex kN251(2460);
const CParamIndex kKey(6001, 3, 1);
const CParamIndex kCarrier(1220, 1);
const CParamIndex kCarrierOff(1220, 2);
const CParamIndex kNextAction(3461, 2, 7);
constexpr char kTwentyDigitKey[] = "0123456789ABCDEF0123";

// Which of the four rules have their earlier shape.
struct Shapes {
  bool byteN251 = false;
  bool wordCarriers = false;
  bool shortKey = false;
  bool byteNextActions = false;
};
constexpr Shapes kToday{};
constexpr Shapes kEarlier{true, true, true, true};

class EarlierRuleShapes : public RuleFileFixture {
 protected:
  EarlierRuleShapes() {
    host.radioType = "BK1";
    host.radioBand = "TS";
    host.now.tm_year = 2006 - 1900;
    host.now.tm_mday = 4;
  }

  // The rules of the installation's rule file for the parameters a load needs and the three
  // that changed shape, each as it stands today or as it was. Each band block of the file holds
  // one rule.
  std::string RuleFile(Shapes shapes, const std::string& name) {
    std::ifstream in(InstalledRuleFile());
    std::ostringstream rules;
    std::string line, block;
    bool carrierWritten = false;
    while (std::getline(in, line)) {
      if (line.rfind("BEGIN ", 0) == 0) {
        block = line;
        continue;
      }
      if (line == "END") block.clear();
      if (line == "END" || !IsKept(line)) continue;
      if (shapes.wordCarriers && line.rfind("@1,1220.?,", 0) == 0) {
        if (!carrierWritten)
          rules << "@1,1220.?,1,32,TYPE_WORD,0,65535,65535,Control Channel Carrier,tab=1,"
                   "page=4\n";
        carrierWritten = true;
        continue;
      }
      if (shapes.byteN251 && line.rfind("2460,", 0) == 0)
        line = "2460,TYPE_BYTE,0,255,0,N251 (Maximum length of TL-SDU (Basic link)),tab=1,page=9";
      else if (shapes.shortKey && line.rfind("@1,6001.?.1,", 0) == 0)
        line =
            "@1,6001.?.1,0,31,TYPE_STRING,,,FFFFFFFFFFFFFFFFFFFF,SCK,width=20,tab=6,page=8,"
            "size=21";
      else if (shapes.byteNextActions && line.rfind("@3,3461.?.?,", 0) == 0)
        line = "@3,3461.?.?,1,4,1,8,TYPE_BYTE,0,1,0,Soft Key Sequence Next Action,tab=4,page=23";
      if (block.empty())
        rules << line << '\n';
      else
        rules << block << '\n' << line << "\nEND\n";
      block.clear();
    }
    return WriteRules(rules.str(), name);
  }

  // The hardware code, what every load restores, one parameter of each group that exists in a
  // legacy and a replacement form (a file holding them needs no conversion), and the four.
  static bool IsKept(const std::string& line) {
    static const std::set<int> kKept = {901,  996,  6120, 6125, 6140, 1101, 3011, 3360, 6201, 8250,
                                        3667, 3503, 1160, 1161, 1000, 1010, 2460, 6001, 1220, 3461};
    const std::size_t start = line.rfind("@", 0) == 0 ? line.find(',') + 1 : 0;
    return kKept.contains(std::atoi(line.c_str() + start));
  }

  static std::unique_ptr<CustomisationStore> DefaultStore(const std::string& ruleFile) {
    auto store = std::make_unique<CustomisationStore>(0, 0, ruleFile.c_str(), 3);
    store->SetDefaults();
    return store;
  }
};

TEST_F(EarlierRuleShapes, FilesSavedWithTheEarlierShapesOpenWithTheirValues) {
  auto earlier = DefaultStore(RuleFile(kEarlier, "earlier.dat"));
  ASSERT_EQ(earlier->GetParameterType(kN251), TYPE_BYTE);
  ASSERT_EQ(earlier->GetParameterType(kCarrier), TYPE_WORD);
  ASSERT_EQ(earlier->GetParameterType(kNextAction), TYPE_BYTE);
  SetRawText(*earlier, kN251, "200");
  SetRawText(*earlier, kNextAction, "1");
  SetRawText(*earlier, kKey, kTwentyDigitKey);
  SetRawText(*earlier, kCarrier, "2400");
  SetRawText(*earlier, kCarrierOff, "65535");

  const std::string today = RuleFile(kToday, "today.dat");
  // A template holds no carriers: they keep the values the store had.
  for (const char* name : {"old.cst", "old.ctt", "old.csa", "old.csu", "old.cs1"}) {
    SCOPED_TRACE(name);
    const std::string bytes = SaveToBytes(*earlier, name);
    auto store = DefaultStore(today);
    SetRawText(*store, kCarrier, "1600");
    ASSERT_NO_THROW(LoadFromBytes(*store, name, bytes));
    EXPECT_EQ(store->GetParameterType(kN251), TYPE_WORD);
    EXPECT_EQ(RawText(*store, kN251), "200");
    EXPECT_EQ(store->GetParameterType(kNextAction), TYPE_BIT);
    EXPECT_EQ(RawText(*store, kNextAction), "1");
    EXPECT_EQ(RawText(*store, CParamIndex(3461, 2, 6)), "0");
    EXPECT_EQ(RawText(*store, kKey), kTwentyDigitKey);
    const bool template_ = std::string(name) == "old.ctt";
    EXPECT_EQ(RawText(*store, kCarrier), template_ ? "1600" : "2400");
    EXPECT_EQ(RawText(*store, kCarrierOff), "65535");
    EXPECT_EQ(store->GetValueText(kCarrierOff), "0xFFFF");
  }
}

// A number that the type its rule has today cannot hold is not taken: the file is refused with
// a message naming the parameter, and the store keeps what it had.
TEST_F(EarlierRuleShapes, ANumberItsTypeCannotHoldRefusesTheFile) {
  struct Case {
    Shapes saved;  // the wider types, today's
    Shapes opened;
    CParamIndex index;
    std::string value;
    std::string type;
  };
  const Case cases[] = {
      {kToday, {.byteN251 = true}, kN251, "300", "TYPE_BYTE"},
      {{.byteNextActions = true}, kToday, kNextAction, "2", "TYPE_BIT"},
  };
  for (const Case& c : cases) {
    const std::string savedRules = RuleFile(c.saved, "saved.dat");
    const std::string openedRules = RuleFile(c.opened, "opened.dat");
    const std::string refusal = "CParamData::LoadParameter: the number " + c.value +
                                " that the file holds does not fit the parameter's type, " + c.type;
    // A .cst image of a wider number does not match the element's width at all.
    const bool sameWidth = c.type == "TYPE_BIT";
    for (const char* name : {"big.cst", "big.csa", "big.cs1"}) {
      SCOPED_TRACE(std::string(name) + " " + c.value);
      auto saved = DefaultStore(savedRules);
      SetRawText(*saved, c.index, c.value);
      const std::string bytes = SaveToBytes(*saved, name);
      auto store = DefaultStore(openedRules);
      const auto before = RawText(*store, c.index);
      try {
        LoadFromBytes(*store, name, bytes);
        ADD_FAILURE() << "the file opened";
      } catch (const CRulesError& error) {
        const std::string& message = error.GetMessage();
        if (std::string(name) == "big.csa") {
          EXPECT_THAT(message, ::testing::HasSubstr("[" + ParamIndexText(c.index) + "]"));
          EXPECT_THAT(message, ::testing::EndsWith(refusal));
        } else if (std::string(name) == "big.cs1" || sameWidth) {
          const CParamIndex named =
              std::string(name) == "big.cst" ? CParamIndex(c.index.GetIndex()) : c.index;
          EXPECT_EQ(message, ParamMessagePrefix(named) + refusal);
        } else {
          EXPECT_EQ(message, "Param 2460: CParamData::LoadParameter: Incorrect extra data Length");
        }
      }
      EXPECT_EQ(RawText(*store, c.index), before);
    }
  }
}

}  // namespace
