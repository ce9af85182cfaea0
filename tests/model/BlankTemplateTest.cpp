// The blank template that the build writes from the installed rule file: it loads, every value
// in it passes its rule, and saving it again gives the same file.

#include <gtest/gtest.h>

#include "CustomisationFileFixture.h"

namespace {

class BlankTemplate : public CustomisationFileFixture {
 protected:
  BlankTemplate() {
    host.radioType = "BK1";
    host.radioBand = "TS";
  }

  static std::string TemplateBytes() {
    CArchive ar = CArchive::OpenForLoading(QV_BLANK_TEMPLATE);
    return ar.Bytes();
  }

  // A store on the installed rule file with its defaults, as a new document starts.
  std::unique_ptr<CustomisationStore> DefaultStore() {
    auto store = std::make_unique<CustomisationStore>(0, 0, InstalledRuleFile().c_str(), 3);
    store->SetDefaults();
    return store;
  }

  // A save stamps the save's time and the user's text: give it the template's own.
  void StampLike(const CustomisationFileHeader& header) {
    host.now.tm_year = header.year - 1900;
    host.now.tm_mon = header.month - 1;
    host.now.tm_mday = header.day;
    host.now.tm_hour = header.hour;
    host.now.tm_min = header.minute;
    host.now.tm_sec = header.second;
    host.userText = header.GetUserText();
  }
};

TEST_F(BlankTemplate, LoadsOverADefaultStoreAndEveryValuePassesItsRule) {
  auto store = DefaultStore();
  // Values a previous customisation left behind give way to the template's.
  store->SetText(CParamIndex(925), "17");
  Load(*store, "English.ctt", TemplateBytes());

  EXPECT_EQ(Snapshot(*store), Snapshot(*DefaultStore()));
  EXPECT_EQ(store->GetFileHeader().programmerIdentity, 0x2501);
  EXPECT_EQ(store->GetHardwareCode(), "BK1TS0000000000");

  std::size_t elements = 0;
  CParamIndex index;
  CParamIterator iterator(store.get());
  for (iterator.First(index); index.GetIndex() != 0xFFFF; iterator.Next(index), ++elements) {
    std::string message;
    EXPECT_TRUE(store->ValidateParameter(index, message))
        << index.GetIndex() << "." << index.GetSubIndex1() << "." << index.GetSubIndex2() << ": "
        << message;
  }
  EXPECT_GT(elements, 10000u);
}

TEST_F(BlankTemplate, SavingTheLoadedTemplateGivesTheSameFile) {
  const std::string original = TemplateBytes();
  auto store = DefaultStore();
  Load(*store, "English.ctt", original);
  StampLike(store->GetFileHeader());
  const std::string saved = Save(*store, "English.ctt");
  EXPECT_EQ(saved.size(), original.size());
  EXPECT_TRUE(saved == original) << "the saved template differs from the built one";

  auto again = DefaultStore();
  Load(*again, "English.ctt", saved);
  EXPECT_EQ(Snapshot(*again), Snapshot(*store));
}

}  // namespace
