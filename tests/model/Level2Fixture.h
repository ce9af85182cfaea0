#pragma once
// A level-2 store read from a small rule file that holds every parameter the cross-parameter
// rules of the system and talk-group families read, filled with the rules' defaults; and the
// helpers that set values and run one parameter's rules.

#include <memory>
#include <string>

#include "RuleFileFixture.h"
#include "model/Level2Rules.h"
#include "model/RuleFileReader.h"

// Creates every element that the rules of `ruleFile` cover and gives it its rule's default,
// as a blank customisation is built.
inline void FillWithRuleDefaults(CParamData& store, const std::string& ruleFile,
                                 const std::string& band = "") {
  const RuleFileContents contents = ReadRuleFile(ruleFile, band, false);
  for (const auto& line : contents.rules)
    line.rule->ForEachElement([&](const CParamIndex& element) {
      store.AddParameter(element, line.rule->GetType());
    });
  for (const auto& line : contents.rules)
    line.rule->ForEachElement([&](const CParamIndex& element) {
      store.CParamData::SetText(element, line.rule->GetDefault());
    });
}

class Level2Fixture : public RuleFileFixture {
 public:
  // The talk-group table holds 400 groups here (3300 and 3301); enough for the limits of 25.
  static constexpr const char* kRules =
      "901.1,TYPE_STRING,,,BK1,Product Type,width=3,size=3\n"
      "1000,TYPE_WORD,0,65535,800,Band Base\n"
      "1010,TYPE_WORD,0,65535,900,Band Upper\n"
      "@1,1320.?,1,10,TYPE_SSI,0,16777215,0,ISSI Range\n"
      "@1,1330.?,1,10,TYPE_SSI,0,16777215,0,GSSI Range\n"
      "2025,TYPE_BYTE,0,255,0,P2025\n2030,TYPE_BYTE,0,255,0,P2030\n"
      "2035,TYPE_BYTE,0,255,0,P2035\n2040,TYPE_BYTE,0,255,0,P2040\n"
      "2110,TYPE_BYTE,0,255,0,P2110\n2130,TYPE_BYTE,0,255,0,P2130\n"
      "2150,TYPE_BYTE,0,255,0,P2150\n2170,TYPE_BYTE,0,255,0,P2170\n"
      "2180,TYPE_BYTE,0,255,0,P2180\n2220,TYPE_BYTE,0,255,0,P2220\n"
      "2240,TYPE_BYTE,0,255,0,P2240\n2250,TYPE_BYTE,0,255,0,P2250\n"
      "2310,TYPE_BYTE,0,255,0,P2310\n2325,TYPE_BYTE,0,255,0,P2325\n"
      "2911,TYPE_BYTE,0,255,0,P2911\n2912,TYPE_BYTE,0,255,0,P2912\n"
      "2913,TYPE_BYTE,0,255,2,P2913\n2915,TYPE_BYTE,0,255,0,P2915\n"
      "2917,TYPE_BYTE,0,255,0,P2917\n2921,TYPE_BYTE,0,255,0,P2921\n"
      "@1,3300.?.1,1,200,TYPE_WORD,0,2047,2047,Number\n"
      "@1,3300.?.3,1,200,TYPE_TSI,,,1:1:1,TSI\n"
      "@1,3300.?.4,1,200,TYPE_NUMERIC,0,7,0,Key\n"
      "@1,3300.?.5,1,200,TYPE_NUMERIC,0,35,0,Mode\n"
      "@1,3300.?.8,1,200,TYPE_NUMERIC,0,7,0,CoU\n"
      "@1,3300.?.9,1,200,TYPE_BIT,0,1,0,Is UDSL\n"
      "@1,3300.?.10,1,200,TYPE_NUMERIC,0,10,0,UDSL Number\n"
      "@1,3301.?.1,1,200,TYPE_WORD,0,2047,2047,Number\n"
      "@1,3301.?.3,1,200,TYPE_TSI,,,1:1:1,TSI\n"
      "@1,3301.?.4,1,200,TYPE_NUMERIC,0,7,0,Key\n"
      "@1,3301.?.5,1,200,TYPE_NUMERIC,0,35,0,Mode\n"
      "@1,3301.?.8,1,200,TYPE_NUMERIC,0,7,0,CoU\n"
      "@1,3301.?.9,1,200,TYPE_BIT,0,1,0,Is UDSL\n"
      "@1,3301.?.10,1,200,TYPE_NUMERIC,0,10,0,UDSL Number\n"
      "@3,3360.?.?,0,9,0,9,TYPE_WORD,0,2047,65535,UDSL Member\n"
      "@1,3363.?,0,9,TYPE_NUMERIC,0,7,0,UDSL Card Flags\n"
      "@3,3364.?.?,0,9,0,9,TYPE_BYTE,0,255,0,UDSL Member Folder\n"
      "@3,3390.?.?,0,3,0,9,TYPE_WORD,0,2047,65535,Multigroup Member\n"
      "@1,3800.?,0,204,TYPE_STRING,,,,Folder Name,width=16\n"
      "@1,3805.?,0,204,TYPE_BYTE,0,7,0,Folder Flags\n"
      "@1,3810.?,0,74,TYPE_WORD,0,65535,65535,Folder 0 Member\n"
      "@3,3820.?.?,0,19,0,74,TYPE_WORD,0,65535,65535,Folder Member\n"
      "3860,TYPE_BYTE,0,200,0,Always Attached Folder\n"
      "@1,6010.?,0,7,TYPE_STRING,,,FFFFFFFFFFFFFFFFFFFF,Group Key,width=20\n"
      "8301,TYPE_BYTE,0,60,1,Character Set\n";

  Level2Fixture() {
    const std::string path = WriteRules(kRules);
    store = std::make_unique<CLevel2Rules>(0, 0, 3, path);
    FillWithRuleDefaults(*store, path);
  }

  void Set(const CParamIndex& index, const std::string& text) {
    store->CParamData::SetText(index, text);
  }
  std::string Text(const CParamIndex& index) {
    std::string text;
    store->CParamData::GetText(index, text);
    return text;
  }
  // Talk group t (1 to 400 here) put in use with the given fields.
  void UseTalkGroup(int group, const std::string& classOfUsage = "0",
                    const std::string& mode = "0") {
    Set(MapListIndex(CParamIndex(3300, group, 1)), std::to_string(group));
    Set(MapListIndex(CParamIndex(3300, group, 8)), classOfUsage);
    Set(MapListIndex(CParamIndex(3300, group, 5)), mode);
    Set(MapListIndex(CParamIndex(3300, group, 3)), "262:1:" + std::to_string(1000 + group));
  }
  static CParamIndex Group(int group, int field) {
    return MapListIndex(CParamIndex(3300, group, field));
  }

  // Runs the cross-parameter rules of one parameter: "" when it passes, else what they
  // appended (the message starts empty).
  std::string Check(const CParamIndex& index) {
    std::string message;
    const bool passed = store->CheckParameter(index, &message);
    EXPECT_EQ(passed, message.empty()) << message;
    return message;
  }

  std::unique_ptr<CLevel2Rules> store;
};
