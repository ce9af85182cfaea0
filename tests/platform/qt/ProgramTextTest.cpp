/*
 * Runs the same byte through two code pages: 0xFC is shown as ü in Latin 1 and as ь in
 * Windows-1251, while paths stay UTF-8 under both.
 */
#include "platform/qt/ProgramText.h"

#include <gtest/gtest.h>

namespace {

// The program's text follows the code page the editing layer names; file names never do.
TEST(ProgramText, TextFollowsTheCodePageAndFileNamesStayTheDesktops) {
  struct Case {
    platform::CodePage page;
    QString shown;
  } cases[] = {{platform::CodePage::Latin1, "Grü"}, {platform::CodePage::Windows1251, "Grь"}};
  for (const Case& c : cases) {
    platform::qt::SetProgramCodePage([&c] { return c.page; });
    EXPECT_EQ(platform::qt::FromProgramText("Gr\xFC"), c.shown);
    EXPECT_EQ(platform::qt::ToProgramText(c.shown).text, "Gr\xFC");
    EXPECT_EQ(platform::qt::ToNativePath("/tmp/Grüße.csa"), "/tmp/Gr\xC3\xBC\xC3\x9F\x65.csa");
    EXPECT_EQ(platform::qt::FromNativePath("/tmp/Gr\xC3\xBC\xC3\x9F\x65.csa"), "/tmp/Grüße.csa");
  }
  // The setting outlives the test, and the callback refers to the local cases; an empty one brings
  // back Windows-1251.
  platform::qt::SetProgramCodePage({});
  EXPECT_EQ(platform::qt::ProgramCodePage(), platform::CodePage::Windows1251);
}

}  // namespace
