// The row commands and the validation pass as the table of relations has them, on the
// installation's rules: a reference follows its row or names none with the user told, a list
// keeps its shape, Set to Default mends what the pass stops on, and the pass finds what no
// command may leave behind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InstalledStoreFixture.h"
#include "model/CustomisationRows.h"
#include "model/ListRows.h"
#include "model/Relations.h"
#include "model/TalkGroupTable.h"

namespace {

using relations::ListId;

class ListRowsTest : public InstalledStoreFixture {
 protected:
  // Talk groups 1 to `count` in use, numbered 101, 102, ...
  void TalkGroupsInUse(int count) {
    for (int entry = 1; entry <= count; ++entry)
      SetRaw(talk_groups::FieldIndex(entry, 1), std::to_string(100 + entry));
  }
  long Number(const CParamIndex& index) { return values.GetStoredNumber(index); }
  // The pass's verdict on one element: its message, empty when it passes.
  std::string Verdict(const CParamIndex& index) {
    std::string message;
    if (!store->ValidateParameter(index, message)) return message;
    message = ParamMessagePrefix(index);
    return store->CheckParameter(index, &message) ? "" : message;
  }
  std::string Told() { return CListRows::Joined(rows.Told(), "\n"); }

  CustomisationRows values{*store};
  CListRows rows{values};
};

// A UDSL's selected member names its row: it follows the row when a talk group before it goes,
// names none when its own talk group goes or its row is switched off, and the user is told.
TEST_F(ListRowsTest, TheSelectedMemberOfAUdslFollowsItsRowOrNamesNone) {
  TalkGroupsInUse(6);
  for (int row = 0; row < 4; ++row) SetRaw(CParamIndex(3360, 0, row), std::to_string(row + 3));
  SetRaw(CParamIndex(3362, 0), "1");  // talk group 4

  rows.Remove(ListId::TalkGroups, 0, 2);          // talk group 3 goes
  EXPECT_EQ(Number(CParamIndex(3360, 0, 0)), 3);  // talk group 4, now entry 3
  EXPECT_EQ(Number(CParamIndex(3362, 0)), 0) << "the selection follows its talk group";
  EXPECT_NE(Told().find("Param 3360[0][0]: "), std::string::npos) << Told();

  rows.Remove(ListId::TalkGroups, 0, 2);  // the selected talk group goes
  EXPECT_EQ(Number(CParamIndex(3362, 0)), 255);
  EXPECT_NE(Told().find("Param 3362[0]: "), std::string::npos) << Told();

  SetRaw(CParamIndex(3362, 0), "1");
  rows.RowBox(ListId::UdslMembers, 0, 1);
  EXPECT_EQ(Number(CParamIndex(3360, 0, 1)), 0xFFFF);
  EXPECT_EQ(Number(CParamIndex(3362, 0)), 255) << "no member left in the row it named";
}

// The radio selects quick groups by their place: a talk group that goes frees its quick group
// alone, the others keep their places, and the default quick group that named it is told of.
TEST_F(ListRowsTest, AQuickGroupWhoseTalkGroupGoesIsFreedInItsPlace) {
  TalkGroupsInUse(6);
  for (int slot = 0; slot < 4; ++slot) SetRaw(CParamIndex(3471, slot), std::to_string(slot + 3));
  SetRaw(CParamIndex(3470), "1");

  rows.Remove(ListId::TalkGroups, 0, 2);  // talk group 3, quick group 1
  EXPECT_EQ(Number(CParamIndex(3471, 0)), 0xFFFF);
  EXPECT_EQ(Number(CParamIndex(3471, 1)), 3) << "talk group 4, now entry 3, in its place";
  EXPECT_EQ(Number(CParamIndex(3470)), 1);
  EXPECT_NE(Told().find("Param 3470: named trunked quick group 1"), std::string::npos) << Told();
}

// A card names a folder by its slot: the folder's delete sets the card to its defaults and says
// so, so that a folder made later in the slot is not opened by it; a move carries the card.
TEST_F(ListRowsTest, ANavigationCardFollowsItsFolderAndLosesADeletedOne) {
  for (int folder = 1; folder <= 3; ++folder)
    SetRaw(talk_groups::FolderName(folder), "F" + std::to_string(folder));
  SetRaw(CParamIndex(3431, 4, 1), "8");
  SetRaw(CParamIndex(3431, 4, 2), "3");
  SetRaw(CParamIndex(3860), "3");

  rows.Exchange(ListId::Folders, 0, 2, 3);
  EXPECT_EQ(Number(CParamIndex(3431, 4, 2)), 2);
  EXPECT_EQ(Number(CParamIndex(3860)), 2);
  EXPECT_EQ(Raw(talk_groups::FolderName(2)), "F3");

  rows.Remove(ListId::Folders, 0, 2);
  EXPECT_EQ(Raw(talk_groups::FolderName(2)), "");
  EXPECT_EQ(Number(CParamIndex(3431, 4, 1)), 0);
  EXPECT_EQ(Number(CParamIndex(3431, 4, 2)), 0);
  EXPECT_EQ(Number(CParamIndex(3860)), 0);
  EXPECT_NE(Told().find("Param 3431[4][2]: named folder 2"), std::string::npos) << Told();
}

// Favourites is folder 0, which no card takes for none: a card of it is lost with it, told, as with
// any folder. Without Favourites such a card (one a file brings) is refused by the pass, whether
// a key opens it or not, and Set to Default clears it as the delete does, saying so.
TEST_F(ListRowsTest, ACardOfFavouritesIsLostWithItAndRefusedWithoutIt) {
  const CParamIndex type(3431, 1, 1), target(3431, 1, 2);
  SetRaw(talk_groups::FolderName(0), "Favourites");
  SetRaw(type, "8");
  SetRaw(target, "0");
  EXPECT_EQ(Verdict(target), "");
  rows.Remove(ListId::Folders, 0, 0);
  EXPECT_EQ(Number(type), 0);
  EXPECT_EQ(Number(target), 0);
  EXPECT_NE(Told().find("Param 3431[1][2]: named folder 0, which was taken away: the card is set "
                        "to its defaults"),
            std::string::npos)
      << Told();

  SetRaw(type, "8");
  SetRaw(target, "0");
  EXPECT_EQ(Verdict(target), "Param 3431[1][2]: Folder not in use in Talk Group Folders [3800]");
  ASSERT_TRUE(rows.SetToDefault(target));
  EXPECT_EQ(Number(type), 0);
  EXPECT_EQ(Verdict(target), "");
  EXPECT_NE(Told().find("Param 3431[1][2]: named folder 0, which is not in use: the card is set "
                        "to its defaults"),
            std::string::npos)
      << Told();
}

// Set to Default on a card of a folder that is there writes the target's default, Favourites:
// where there is none, the card is set to its defaults, as the pass would have it, and told.
TEST_F(ListRowsTest, SetToDefaultNamesNoFolderThatIsNotThere) {
  const CParamIndex type(3431, 2, 1), target(3431, 2, 2);
  SetRaw(talk_groups::FolderName(5), "F5");
  SetRaw(type, "8");
  SetRaw(target, "5");
  for (const bool favourites : {true, false}) {
    SetRaw(talk_groups::FolderName(0), favourites ? "Favourites" : "");
    SetRaw(type, "8");
    SetRaw(target, "5");
    if (!rows.SetToDefault(target)) values.SetDefault(target);
    EXPECT_EQ(Verdict(target), "") << favourites;
    EXPECT_EQ(Number(type), favourites ? 8 : 0);
    EXPECT_EQ(Number(target), 0);
  }
  EXPECT_NE(Told().find("Param 3431[2][2]: its default names folder 0, which is not in use: the "
                        "card is set to its defaults"),
            std::string::npos)
      << Told();
}

// A network card whose system is switched off names the automatic network selection, and says so.
TEST_F(ListRowsTest, ANetworkCardOfASystemSwitchedOffNamesTheAutomaticSelection) {
  for (int system = 1; system <= 3; ++system)
    SetRaw(CParamIndex(1101, system), std::to_string((262 + system) * 16384 + 1));
  SetRaw(CParamIndex(3431, 2, 1), "6");
  SetRaw(CParamIndex(3431, 2, 2), "3");
  rows.RowBox(ListId::Systems, 0, 2);
  EXPECT_EQ(Number(CParamIndex(3431, 2, 2)), 0);
  EXPECT_NE(Told().find("Param 3431[2][2]: named system 3, which was taken away: now names "
                        "\"Automatic Network Selection\""),
            std::string::npos)
      << Told();
}

// Statuses run from the first without a gap: the box of a status in use takes every later one
// out of use with it, a typed 0 does the same, and a gap a file brings is found by the pass.
TEST_F(ListRowsTest, StatusesKeepNoGapAndThePassFindsOne) {
  for (int row = 0; row < 5; ++row) SetRaw(CParamIndex(3125, row + 2), std::to_string(40002 + row));
  rows.RowBox(ListId::Statuses, 0, 1);
  for (int row = 1; row < 5; ++row) EXPECT_EQ(Number(CParamIndex(3125, row + 2)), 0) << row;
  EXPECT_NE(Told().find("Param 3125[4]: "), std::string::npos) << Told();

  for (int row = 0; row < 5; ++row) SetRaw(CParamIndex(3125, row + 2), std::to_string(40002 + row));
  SetRaw(CParamIndex(3125, 3), "0");
  EXPECT_NE(Verdict(CParamIndex(3125, 3)).find("Param 3125[3]: Not in use while status 3"),
            std::string::npos);
  // Set to Default on the gap takes it out: the statuses after it move up.
  ASSERT_TRUE(rows.SetToDefault(CParamIndex(3125, 3)));
  EXPECT_EQ(Number(CParamIndex(3125, 3)), 40004);
  EXPECT_EQ(Verdict(CParamIndex(3125, 3)), "");
}

// A chain of time-server sources: a refused source is taken out and the later one moves up, so
// that no source stands after a NONE; the pass checks what follows a NONE.
TEST_F(ListRowsTest, TheTimeServerSourcesStayAChain) {
  SetRaw(CParamIndex(3642, 1), "1");
  SetRaw(CParamIndex(3642, 2), "9");
  SetRaw(CParamIndex(3642, 3), "3");
  EXPECT_NE(Verdict(CParamIndex(3642, 2)), "");
  ASSERT_TRUE(rows.SetToDefault(CParamIndex(3642, 2)));
  EXPECT_EQ(Raw(CParamIndex(3642, 2)), "3");
  EXPECT_EQ(Raw(CParamIndex(3642, 3)), "0");
  EXPECT_NE(Told().find("Param 3642[2]: "), std::string::npos) << Told();
  for (int source = 1; source <= 3; ++source) EXPECT_EQ(Verdict(CParamIndex(3642, source)), "");

  SetRaw(CParamIndex(3642, 1), "0");
  EXPECT_NE(Verdict(CParamIndex(3642, 2)).find("after the end"), std::string::npos);
  rows.KeepShape(CParamIndex(3642, 1));
  EXPECT_EQ(Raw(CParamIndex(3642, 2)), "0");
}

// Set to Default on a member the pass refuses takes it out of its list, whatever it is, so that
// the pass never stops on it again; a subject the menu repeats keeps its first place.
TEST_F(ListRowsTest, SetToDefaultMendsWhatThePassStopsOn) {
  MakeStore("BK7", "TS");
  TalkGroupsInUse(3);
  SetRaw(talk_groups::FieldIndex(1, 5), "1");  // talk group 1 is a direct-mode group
  SetRaw(CParamIndex(3360, 0, 0), "1");
  SetRaw(CParamIndex(3360, 0, 1), "2");
  EXPECT_NE(Verdict(CParamIndex(3360, 0, 0)).find("UDSL Group Must be Enabled"), std::string::npos);
  CustomisationRows bk7(*store);
  CListRows mend(bk7);
  ASSERT_TRUE(mend.SetToDefault(CParamIndex(3360, 0, 0)));
  EXPECT_EQ(RawText(*store, CParamIndex(3360, 0, 0)), "2");
  EXPECT_EQ(bk7.GetStoredNumber(CParamIndex(3360, 0, 1)), 0xFFFF);

  for (const auto& [row, code] :
       std::vector<std::pair<int, const char*>>{{0, "0"}, {1, "1"}, {2, "0"}, {3, "255"}})
    SetRawText(*store, CParamIndex(3011, row), code);
  ASSERT_TRUE(mend.SetToDefault(CParamIndex(3011, 0)));
  EXPECT_EQ(RawText(*store, CParamIndex(3011, 0)), "0") << "DIRECTORY keeps its first place";
  EXPECT_EQ(RawText(*store, CParamIndex(3011, 1)), "1");
  EXPECT_EQ(RawText(*store, CParamIndex(3011, 2)), "255");
  EXPECT_NE(CListRows::Joined(mend.Told(), "\n").find("Param 3011[2]: DIRECTORY repeated"),
            std::string::npos);
}

// A radio of 200 talk groups: the pass refuses a quick group and a folder member past them, and
// a change to such a radio takes the talk groups past them out of use and every value that
// named one names none, with the user told.
TEST_F(ListRowsTest, ReferencesPastASmallerTableAreFoundAndTakenAway) {
  TalkGroupsInUse(250);
  SetRaw(CParamIndex(3471, 0), "250");
  SetRaw(CParamIndex(3810, 0), "250");
  SetRaw(CParamIndex(3800, 0), "Favourites");
  SetRaw(CParamIndex(901, 1), "AK4");
  EXPECT_NE(Verdict(CParamIndex(3471, 0)).find("beyond the 200"), std::string::npos);
  EXPECT_NE(Verdict(CParamIndex(3810, 0)).find("beyond the 200"), std::string::npos);
  // Talk groups past 200 are hidden on such a radio: no download sends them.

  rows.FitToSize();
  EXPECT_EQ(Number(talk_groups::FieldIndex(201, 1)), 2047);
  EXPECT_EQ(Number(talk_groups::FieldIndex(200, 1)), 300);
  EXPECT_EQ(Number(CParamIndex(3471, 0)), 0xFFFF);
  EXPECT_EQ(Number(CParamIndex(3810, 0)), 0xFFFF);
  EXPECT_NE(Told().find("Param 3810[0]: "), std::string::npos) << Told();
  EXPECT_EQ(Verdict(CParamIndex(3471, 0)), "");
}

}  // namespace
