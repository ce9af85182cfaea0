// The blank template that the build writes from the installed rule file: it loads, every value
// in it passes its rule, every list with a marker for an entry out of use has no entry in use,
// and saving it again gives the same file.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "CustomisationFileFixture.h"
#include "model/FreeDirectoryEntry.h"
#include "model/RawText.h"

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

// A list whose entries have a marker for "out of use", the entries to look at and the marker.
struct FreeMarker {
  const char* entries;
  std::vector<CParamIndex> indices;
  std::function<bool(const std::string& text)> isFree;
};

std::vector<CParamIndex> Elements(int number, int first, int last, int subIndex2 = -1) {
  std::vector<CParamIndex> indices;
  for (int i = first; i <= last; ++i) indices.emplace_back(number, i, subIndex2);
  return indices;
}

std::vector<CParamIndex> TableElements(int firstNumber, int lastNumber, int rows, int columns) {
  std::vector<CParamIndex> indices;
  for (int number = firstNumber; number <= lastNumber; ++number)
    for (int row = 0; row < rows; ++row)
      for (int column = 0; column < columns; ++column) indices.emplace_back(number, row, column);
  return indices;
}

std::function<bool(const std::string&)> Is(const std::string& marker) {
  return [marker](const std::string& text) { return text == marker; };
}

std::uint32_t Number(const std::string& text) { return std::stoul(text); }

// File > New, the blank template and a download of either give the radio no entry in use
// wherever an entry has a marker for being out of use.
TEST_F(BlankTemplate, EveryListWithAFreeMarkerHasNoEntryInUse) {
  auto store = DefaultStore();
  Load(*store, "English.ctt", TemplateBytes());

  std::vector<CParamIndex> talkGroups;
  for (int table = 3300; table <= 3309; ++table) {
    const auto numbers = Elements(table, 1, 200, 1);
    talkGroups.insert(talkGroups.end(), numbers.begin(), numbers.end());
  }
  const std::vector<FreeMarker> markers = {
      {"directory entries", Elements(3107, 1, 99, 1), Is(kFreeDirectoryEntry)},
      {"talk groups", talkGroups, [](const std::string& t) { return Number(t) >= 2047; }},
      {"folders", Elements(3805, 0, 204), [](const std::string& t) { return !(Number(t) & 1); }},
      {"folder 0 members", Elements(3810, 0, 74), Is("65535")},
      {"folder members", TableElements(3820, 3829, 20, 75), Is("65535")},
      // Status entry 1 is the emergency status, always in use.
      {"status entries", Elements(3125, 2, 100), Is("0")},
      {"UDSL members", TableElements(3360, 3360, 10, 10), Is("65535")},
      {"multigroup members", TableElements(3390, 3390, 4, 10), Is("65535")},
      {"trunked quick groups", Elements(3471, 0, 4), Is("65535")},
      {"direct mode quick groups", Elements(3472, 0, 4), Is("65535")},
      {"control channel carriers", Elements(1220, 1, 32), Is("65535")},
      {"legacy systems", Elements(1100, 1, 5), Is("1023")},
      {"systems", Elements(1101, 1, 30),
       [](const std::string& t) { return Number(t) >= 16760832 && Number(t) <= 16777215; }},
      {"associated DMO identities", Elements(3173, 1, 6), Is("1023:16383:16777215")},
      {"legacy subject menu", Elements(3010, 1, 6), Is("255")},
      {"subject menu", Elements(3011, 0, 9), Is("255")},
      {"service log", Elements(8200, 1, 10), Is("")},
  };
  for (const FreeMarker& marker : markers) {
    int inUse = 0;
    for (const CParamIndex& index : marker.indices) {
      if (marker.isFree(RawText(*store, index))) continue;
      if (++inUse == 1)
        ADD_FAILURE() << marker.entries << ": " << index.GetIndex() << "." << index.GetSubIndex1()
                      << "." << index.GetSubIndex2() << " is in use";
    }
    EXPECT_EQ(inUse, 0) << marker.entries;
  }
  // The rules' enabling follows the markers: the pages show these entries out of use.
  EXPECT_FALSE(store->IsParameterEnabled(CParamIndex(3100, 5)));
  EXPECT_FALSE(store->IsParameterEnabled(CParamIndex(3107, 5, 2)));
  EXPECT_FALSE(store->IsParameterEnabled(CParamIndex(3125, 5)));
  EXPECT_FALSE(store->IsParameterEnabled(CParamIndex(3300, 5, 2)));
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
