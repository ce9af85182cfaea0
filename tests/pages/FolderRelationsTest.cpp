// The values of the folder editor that name a row of another list, a talk group or a folder, are
// mended where the validation pass stops on them: Set to Default on the folder page takes the
// broken reference out as the table of relations has it, and the pass then takes the value.

#include <gtest/gtest.h>

#include "CsaLines.h"
#include "TabViewTest.h"
#include "editing/PageNavigator.h"
#include "model/TabIndex.h"
#include "pages/talkgroup/TalkGroupFolders.h"
#include "pages/talkgroup/TalkGroupList.h"
#include "pages/talkgroup/TalkGroupPages.h"
#include "pages/talkgroup/TalkGroupTabContainer.h"

namespace {

using List = CTalkGroupList;
using Folders = CTalkGroupFolders;

class FolderRelationsTest : public TabViewTest {
 protected:
  void SetUp() override {
    RememberedPage(kTalkGroupTab) = {};
    TabViewTest::SetUp();
    for (int entry = 1; entry <= 10; ++entry)
      host.access.SetText(List::FieldIndex(entry, List::kNumber), std::to_string(200 + entry));
    host.access.SetText(CParamIndex(3800, 0), "Favourites");
    host.access.SetText(CParamIndex(3805, 0), "1");
    host.access.SetText(CParamIndex(3800, 1), "Police");
    host.access.SetText(CParamIndex(3805, 1), "1");
  }
  // Whether the pass takes the element as it stands.
  bool Passes(const CParamIndex& index, std::string* why) {
    why->clear();
    return host.store.ValidateParameter(index, *why) && host.store.CheckParameter(index, why);
  }
  std::vector<long> Members(int folder) { return Folders(host.access).Members(folder); }
};

// A file brings a folder member naming a talk group not in use, a member after the end of its
// folder and a default folder that does not exist: the pass stops on each, and Set to Default
// where it stops mends it, says so, and the pass takes the value.
TEST_F(FolderRelationsTest, SetToDefaultOnTheFolderPageMendsWhatThePassRefuses) {
  LoadCsaLines(
      host, {"[3810.0] = WORD 2", "[3810.1] = WORD 50", "[3810.2] = WORD 3", "[3820.0.0] = WORD 4",
             "[3820.0.1] = WORD 65535", "[3820.0.2] = WORD 5", "[3860] = BYTE 7"});
  struct Case {
    CParamIndex index;
    const char* told;
  };
  // The attached folder takes its rule default, none, without a word.
  const Case cases[] = {{CParamIndex(3810, 1), "talk group 50 taken out of the list"},
                        {CParamIndex(3820, 0, 2), "entries after it are taken out"},
                        {CParamIndex(3860), ""}};
  CPageNavigator navigator(view, host.access, ProgramTabs(), [] { return 3; });
  for (const Case& c : cases) {
    SCOPED_TRACE(ParamMessagePrefix(c.index));
    std::string why;
    ASSERT_FALSE(Passes(c.index, &why));
    navigator.GotoParameter(c.index, false);
    host.UserActs();
    view.SetToDefault();
    EXPECT_TRUE(Passes(c.index, &why)) << Stored(c.index) << ": " << why;
    EXPECT_NE(host.status.find(c.told), std::string::npos) << host.status;
  }
  EXPECT_EQ(Members(0), std::vector<long>({2, 3}));
  EXPECT_EQ(Members(1), std::vector<long>({4}));
  EXPECT_EQ(Stored(CParamIndex(3820, 0, 2)), "65535");
  EXPECT_EQ(Stored(CParamIndex(3860)), "0");

  // A member the pass takes is left as it is.
  const int modified = host.modified;
  navigator.GotoParameter(CParamIndex(3810, 0), false);
  view.SetToDefault();
  EXPECT_EQ(Members(0), std::vector<long>({2, 3}));
  EXPECT_EQ(host.modified, modified);
}

}  // namespace
