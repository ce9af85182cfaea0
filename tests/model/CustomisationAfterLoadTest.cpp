// The steps that follow every customisation file load, on stores built from the installed rule
// file: the hardware code, the legacy groups a file lacks, the kept parameters and the tab
// groups.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ArchiveInMemory.h"
#include "RuleFileFixture.h"
#include "model/BinaryArchive.h"
#include "model/CustomisationStore.h"

namespace {

class CustomisationAfterLoad : public RuleFileFixture {
 protected:
  CustomisationAfterLoad() {
    host.radioType = "BK7";
    host.radioBand = "TS";
  }

  std::unique_ptr<CustomisationStore> DefaultStore(const std::string& ruleFile) {
    auto store = std::make_unique<CustomisationStore>(0, 0, ruleFile.c_str(), 3);
    store->SetDefaults();
    return store;
  }

  // The installed rule file without the lines of one parameter number.
  std::string RulesWithout(int number) {
    std::ifstream in(InstalledRuleFile());
    std::ostringstream kept;
    const std::string single = std::to_string(number) + ",",
                      list = "@1," + std::to_string(number) + ".";
    for (std::string line; std::getline(in, line);)
      if (line.rfind(single, 0) != 0 && line.rfind(list, 0) != 0) kept << line << "\n";
    return WriteRules(kept.str(), "without.dat");
  }

  static std::string Save(CustomisationStore& store, const std::string& name) {
    return SaveToBytes(store, name);
  }
  static void Load(CustomisationStore& store, const std::string& name, const std::string& bytes) {
    LoadFromBytes(store, name, bytes);
  }
};

TEST_F(CustomisationAfterLoad, HardwareCodeComesFromTheFileUntilARadioHasBeenRead) {
  auto source = DefaultStore(InstalledRuleFile());
  source->SetHardwareCode("AK5XB0000009999", false);
  const std::string file = Save(*source, "code.cst");

  struct Case {
    bool radioRead;
    std::string lastPart;  // 901.8: from the file, or from the radio's code
  };
  for (const Case& c : {Case{false, "9999"}, Case{true, "7890"}}) {
    // A store of its own code, as a file loaded for a download is: the radio's code is kept.
    auto store = DefaultStore(InstalledRuleFile());
    store->SetHardwareCode("BK7TS1111111111", false);
    // The settings' type and band always replace the first five characters.
    host.radioType = "BKD";
    host.radioBand = "TG";
    if (c.radioRead) host.radioHardwareCode = "BK7TS1234567890";
    Load(*store, "code.cst", file);
    EXPECT_EQ(store->GetHardwareCode().substr(0, 5), "BKDTG") << c.radioRead;
    EXPECT_EQ(store->GetValueText(CParamIndex(901, 1)), "BKD") << c.radioRead;
    EXPECT_EQ(store->GetValueText(CParamIndex(901, 8)), c.lastPart) << c.radioRead;
  }
}

TEST_F(CustomisationAfterLoad, MissingReplacementGroupsAreConvertedExceptInTheWorkingCopy) {
  // A file from before the replacement networks (1101): only the legacy 1100 and 1110.
  auto old = DefaultStore(RulesWithout(1101));
  old->SetText(CParamIndex(1100, 1), "262");
  old->SetText(CParamIndex(1110, 1), "1");

  struct Case {
    std::string name;
    std::string network;  // 1101.1 after the load
  };
  const Case cases[] = {
      {"old.cst", "4292609"},                     // 262 << 14 | 1
      {"/some/folder/UnTitled.CST", "16777215"},  // the rule default, untouched
  };
  for (const Case& c : cases) {
    const std::string file = Save(*old, c.name);
    auto store = DefaultStore(InstalledRuleFile());
    Load(*store, c.name, file);
    EXPECT_EQ(store->GetValueText(CParamIndex(1101, 1)), c.network) << c.name;
    EXPECT_EQ(store->GetValueText(CParamIndex(1100, 1)), "262") << c.name;
  }
}

TEST_F(CustomisationAfterLoad, KeptParametersAreRestoredAndEveryTabGroupIsValidated) {
  auto source = DefaultStore(InstalledRuleFile());
  const std::string file = Save(*source, "kept.cst");

  auto store = DefaultStore(InstalledRuleFile());
  host.documentStore = store.get();  // a file opened in the window
  store->SetText(CParamIndex(6140), "5");
  store->SetText(CParamIndex(6120), "1234");
  for (int group = 0; group < 13; ++group) store->SetTabGroupValidated(group, 0);
  host.updatedTabTitles.clear();
  Load(*store, "kept.cst", file);

  EXPECT_EQ(store->GetValueText(CParamIndex(6140)), store->GetDefault(CParamIndex(6140)));
  // Nothing was kept for the master PIN: it takes its default, which passes validation.
  EXPECT_EQ(store->GetValueText(CParamIndex(6120)), "0000");
  std::string message;
  EXPECT_TRUE(store->ValidateParameter(CParamIndex(6125), message)) << message;
  for (int group = 0; group < 13; ++group)
    EXPECT_EQ(store->GetTabGroupValidated(group), 1) << group;
  ASSERT_FALSE(host.updatedTabTitles.empty());
  EXPECT_EQ(host.updatedTabTitles.back(), 6);
  host.documentStore = nullptr;
}

}  // namespace
