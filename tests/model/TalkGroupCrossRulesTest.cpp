// The talk-group, scan-list, multigroup and folder rules: passing and failing customisations.

#include <functional>

#include "Level2Fixture.h"

namespace {

using Setup = std::function<void(Level2Fixture&)>;

// A case holds a function instead of a list of values, since many customisations need loops over
// groups or folder slots. It runs later, inside the test, when a fixture with a store exists.
struct RuleCase {
  const char* name;
  Setup setup;
  CParamIndex checked;
  std::string expected;  // "" = passes
};

// The four tables below share this one suite. The prefix given at each instantiation keeps their
// test names apart, so a case name need only be unique within its table.
class TalkGroupRuleCases : public Level2Fixture, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(TalkGroupRuleCases, ChecksItsRule) {
  GetParam().setup(*this);
  EXPECT_EQ(Check(GetParam().checked), GetParam().expected);
}

// Helpers that read as the customisation they build.
Setup Groups(int count, const char* classOfUsage = "0", const char* productType = "BK1") {
  // The lambda outlives this call, so it copies its arguments. The two strings are copied as
  // pointers only and must therefore be literals or otherwise last until the test runs.
  return [=](Level2Fixture& f) {
    f.Set(CParamIndex(901, 1), productType);
    // Groups are numbered from 1, and a count of 0 sets the product type but puts no group in use.
    for (int group = 1; group <= count; ++group) f.UseTalkGroup(group, classOfUsage);
  };
}
// Runs the second setup after the first, so it can overwrite what the first stored: a case can
// take a valid customisation and break a single value. Both are held by copy because they are
// called long after this function returns.
Setup Then(Setup first, std::function<void(Level2Fixture&)> second) {
  return [=](Level2Fixture& f) {
    first(f);
    second(f);
  };
}
// Fields used in the tables: 3 is the subscriber identity, 4 the group key, 5 the mode (1 direct,
// 2 multigroup), 8 the class of usage, 9 the UDSL mark and 10 the UDSL number. The class is stored
// one below its name, so "7" is CoU 8.
CParamIndex G(int group, int field) { return Level2Fixture::Group(group, field); }
CParamIndex P(int number, int sub1 = -1, int sub2 = -1) { return CParamIndex(number, sub1, sub2); }

// The limit of 25 CoU 8 groups is tested from both sides, and AK1 refuses the class even at 25.
// Counting stops at the first unused group: with 1 to 25 and 27 in use, the gap at 26 keeps group
// 27 out of the count, so it passes.
const RuleCase kTalkGroupCases[] = {
    {"UnusedGroupIsNotChecked",
     Then(Groups(0),
          [](auto& f) {
            // UDSL number 0 is out of range and would fail on a group in use, as the next case
            // shows; here the group is unused, so its fields are not looked at.
            f.Set(G(1, 10), "0");
            f.Set(G(1, 9), "1");
          }),
     G(1, 9), ""},
    {"UdslNumberOutOfRange",
     Then(Groups(1),
          [](auto& f) {
            f.Set(G(1, 9), "1");
            f.Set(G(1, 10), "0");
          }),
     G(1, 9), "UDSL Number Must be in Range 1 to 10"},
    {"UdslNotEditableAndEmpty",
     Then(Groups(1),
          [](auto& f) {
            // UDSL 3 has no entries and its flags do not allow editing, so the user could never
            // fill it.
            f.Set(G(1, 9), "1");
            f.Set(G(1, 10), "3");
          }),
     G(1, 9), "UDSL Must Contain 1 Entry if UDSL is not Editable"},
    {"UdslEditableMayBeEmpty",
     Then(Groups(1),
          [](auto& f) {
            f.Set(G(1, 9), "1");
            f.Set(G(1, 10), "3");
            // UDSL numbers count from 1 but their sub-indices from 0, so the flags of UDSL 3 are
            // in 3363.2. With them set to 5 the list may stay empty.
            f.Set(P(3363, 2), "5");
          }),
     G(1, 9), ""},
    {"UdslWithAnEntry",
     Then(Groups(2),
          [](auto& f) {
            f.Set(G(1, 9), "1");
            f.Set(G(1, 10), "3");
            // One entry in any slot is enough; slot 9 shows that the search does not stop at the
            // empty slots before it.
            f.Set(P(3360, 2, 9), "2");
          }),
     G(1, 9), ""},
    {"TwentySixCoU8Groups", Groups(26, "7", "BK6"), G(26, 8),
     "No more than 25 CoU8 groups allowed"},
    {"TwentyFiveCoU8GroupsOnGen1", Groups(25, "7", "AK1"), G(1, 8),
     "Invalid Option for GEN1 Radios"},
    {"TwentyFiveCoU8GroupsOnNewerType", Groups(25, "7", "BK6"), G(25, 8), ""},
    {"CoU8GroupAfterFirstUnusedNotCounted",
     Then(Groups(25, "7", "AKH"), [](auto& f) { f.UseTalkGroup(27, "7"); }), G(27, 8), ""},
    {"GroupKeyPointsAtEmptyKey", Groups(1), G(1, 4),
     "GCK List element does not point to valid GCK in [6010]"},
    {"GroupKeyPointsAtKey",
     Then(Groups(1),
          [](auto& f) {
            // A group's key value is one below the sub-index in 6010: value 2 refers to 6010.3.
            f.Set(P(6010, 3), "0123456789ABCDEF0123");
            f.Set(G(1, 4), "2");
          }),
     G(1, 4), ""},
    {"GroupKeyPastTheKeyList", Then(Groups(1), [](auto& f) { f.Set(G(1, 4), "7"); }), G(1, 4),
     "GCK List element does not point to valid GCK in [6010]"},
};
INSTANTIATE_TEST_SUITE_P(TalkGroups, TalkGroupRuleCases, ::testing::ValuesIn(kTalkGroupCases),
                         [](const auto& info) { return std::string(info.param.name); });

// UDSL 1 (sub-index 0) holds talk group 2 as entry 0; talk group 1 stands for UDSL 1.
Setup UdslHoldingGroup2(const char* productType) {
  return Then(Groups(2, "0", productType), [](auto& f) {
    // Group 1 has to be marked as UDSL 1, otherwise the check of an entry in that list fails for
    // want of a talk group assigned to it.
    f.Set(G(1, 9), "1");
    f.Set(G(1, 10), "1");
    f.Set(P(3360, 0, 0), "2");
  });
}

// An entry must name a group that is in use, trunked, and neither a multigroup nor a UDSL itself.
// On the newer types tested it must also be in a folder that is in use, where 3805.201 for the
// folder of all groups is enough; AK1 skips that step. An empty entry passes at once.
const RuleCase kScanListCases[] = {
    {"EmptyEntry", Groups(0), P(3360, 0, 0), ""},
    {"EntryNotInUse", Then(Groups(1), [](auto& f) { f.Set(P(3360, 0, 0), "5"); }), P(3360, 0, 0),
     "UDSL Group Must be Enabled, Single and Trunked"},
    {"EntryIsDirectMode", Then(UdslHoldingGroup2("BK1"), [](auto& f) { f.Set(G(2, 5), "1"); }),
     P(3360, 0, 0), "UDSL Group Must be Enabled, Single and Trunked"},
    {"EntryIsAUdslGroup",
     Then(UdslHoldingGroup2("BK1"), [](auto& f) { f.Set(P(3360, 0, 0), "1"); }), P(3360, 0, 0),
     "UDSL Group Must be Enabled, Single and Trunked"},
    {"EntryBrokenReference", Then(Groups(1), [](auto& f) { f.Set(P(3360, 0, 0), "0"); }),
     P(3360, 0, 0), "UDSL Group Must be Enabled, Single and Trunked"},
    {"NoTalkGroupForTheUdsl", Then(Groups(2), [](auto& f) { f.Set(P(3360, 4, 0), "2"); }),
     P(3360, 4, 0), "There must be a 'Talk Group' assigned to this UDSL"},
    {"Gen1SkipsFolders", UdslHoldingGroup2("AK1"), P(3360, 0, 0), ""},
    {"NewerTypeInNoFolder", UdslHoldingGroup2("AK5"), P(3360, 0, 0),
     "Talk Group must be in at least one Folder"},
    {"NewerTypeAllGroupsFolderInUse",
     Then(UdslHoldingGroup2("AK5"), [](auto& f) { f.Set(P(3805, 201), "1"); }), P(3360, 0, 0), ""},
    {"NewerTypeInItsNamedFolder",
     Then(UdslHoldingGroup2("BKD"),
          [](auto& f) {
            // Folder 3 is addressed in three ways: by its number in 3805.3, by one less in the
            // member list 3820.2, and as the value 3 in 3364.0.0, which records the folder for the
            // entry in 3360.0.0.
            f.Set(P(3805, 3), "1");
            f.Set(P(3820, 2, 0), "2");
            f.Set(P(3364, 0, 0), "3");
          }),
     P(3360, 0, 0), ""},
    {"CardEditableButDisabled", Groups(0), P(3363, 4), ""},
};
INSTANTIATE_TEST_SUITE_P(ScanLists, TalkGroupRuleCases, ::testing::ValuesIn(kScanListCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Level2Fixture, UdslCardFlags) {
  // The value 4 stands for the enabled card and 1 and 2 for kinds of editing. So 1, 2 and 3 fail
  // for lack of the 4, while 5 = 4 + 1 passes, as do 4 alone and 0.
  const struct {
    const char* flags;
    bool passes;
  } cases[] = {{"0", true}, {"1", false}, {"2", false}, {"3", false}, {"5", true}, {"4", true}};
  for (const auto& c : cases) {
    Set(CParamIndex(3363, 4), c.flags);
    EXPECT_EQ(Check(CParamIndex(3363, 4)),
              c.passes ? "" : "Card Must be Enabled if UDSL is Editable in Any Way")
        << c.flags;
  }
}

// The check is not read-only: an entry found in another folder than 3364 names still passes, but
// the check rewrites 3364 and reports the store to the host as modified.
TEST_F(Level2Fixture, UdslEntryInAnotherFolderCorrectsItsFolderIndex) {
  UdslHoldingGroup2("AK5")(*this);
  // Folder 3 is in use but does not hold group 2, so the stored index 3 is wrong and the search
  // has to go on to folder 7.
  Set(CParamIndex(3805, 3), "1");
  Set(CParamIndex(3805, 7), "1");
  Set(CParamIndex(3820, 6, 0), "2");  // folder 7, slot 0
  Set(CParamIndex(3364, 0, 0), "3");
  EXPECT_EQ(Check(CParamIndex(3360, 0, 0)), "");
  EXPECT_EQ(Text(CParamIndex(3364, 0, 0)), "7");
  ASSERT_EQ(host.modifiedStores.size(), 1u);
  EXPECT_EQ(host.modifiedStores[0], store.get());

  // Once right, the index is left alone and the document is not marked again.
  EXPECT_EQ(Check(CParamIndex(3360, 0, 0)), "");
  EXPECT_EQ(host.modifiedStores.size(), 1u);
}

TEST_F(Level2Fixture, UdslEntryFolderIsNotCorrectedOnFirstGenerationRadios) {
  UdslHoldingGroup2("AK1")(*this);
  Set(CParamIndex(3805, 7), "1");
  Set(CParamIndex(3820, 6, 0), "2");
  // The same wrong index as in the test before; it must stay, because AK1 leaves out the folder
  // step altogether.
  Set(CParamIndex(3364, 0, 0), "3");
  EXPECT_EQ(Check(CParamIndex(3360, 0, 0)), "");
  EXPECT_EQ(Text(CParamIndex(3364, 0, 0)), "3");
  EXPECT_TRUE(host.modifiedStores.empty());
}

// Puts the members into multigroup 1 from slot 0 on. Just groups 1 to 4 are in use, which is why 9
// serves as a member that is not enabled.
Setup Multigroup(std::vector<int> members) {
  return Then(Groups(4), [members](auto& f) {
    for (std::size_t m = 0; m < members.size(); ++m)
      f.Set(P(3390, 1, static_cast<int>(m)), std::to_string(members[m]));
  });
}

// A repeat is reported at the earlier slot, because a member is compared only with the slots after
// it. In 1, 3, 2, 4, 1, 2 the check of slot 2 finds its group 2 again in slot 5 and names it,
// while slot 5 has nothing after it and passes. In 1, 2, 3, 4, 5, 2 slot 2 holds 3, which occurs
// once, so the repeated 2 does not concern it.
const RuleCase kMultigroupRuleCases[] = {
    {"EmptyMember", Groups(0), P(3390, 1, 0), ""},
    {"DistinctMembers", Multigroup({1, 2, 3}), P(3390, 1, 0), ""},
    {"MemberNotInUse", Multigroup({9}), P(3390, 1, 0), "Talkgroup not enabled"},
    {"MemberOfNoTalkGroup", Multigroup({0}), P(3390, 1, 0), "Talkgroup not enabled"},
    {"MemberIsAMultigroup", Then(Multigroup({2}), [](auto& f) { f.Set(G(2, 5), "2"); }),
     P(3390, 1, 0), "Talk group not can not be a Multigroup"},
    {"MemberIsDirectMode", Then(Multigroup({2}), [](auto& f) { f.Set(G(2, 5), "1"); }),
     P(3390, 1, 0), "Direct Mode Talk Groups can not be in a Multigroup"},
    {"RepeatedMemberFailsOnTheFirst", Multigroup({1, 2, 3, 4, 5, 2}), P(3390, 1, 2), ""},
    {"RepeatedMember", Multigroup({1, 3, 2, 4, 1, 2}), P(3390, 1, 2),
     "Can not be the same as [3390][1][5]"},
    {"RepeatedMemberLaterPasses", Multigroup({1, 3, 2, 4, 1, 2}), P(3390, 1, 5), ""},
    {"SameIdentity",
     Then(Multigroup({1, 2}),
          [](auto& f) {
            // Two different group numbers with one identity count as a repeat too, with a message
            // of its own.
            f.Set(G(1, 3), "262:1:500");
            f.Set(G(2, 3), "262:1:500");
          }),
     P(3390, 1, 0), "Can not be the same Talk Group Subscriber Identity as [3390][1][1]"},
};
INSTANTIATE_TEST_SUITE_P(Multigroups, TalkGroupRuleCases, ::testing::ValuesIn(kMultigroupRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Folder 0 ("Main") holds talk groups 1 to `members`; folder 3 is the always-attached folder
// holding talk groups 11 to 10 + `attached`.
Setup Folders(int members, int attached) {
  // All 30 groups are in use, so that members 11 and up are valid and a case fails only for what
  // it changes afterwards.
  return Then(Groups(30), [=](auto& f) {
    f.Set(P(3800, 0), "Main");
    f.Set(P(3805, 0), "1");
    for (int slot = 0; slot < members; ++slot) f.Set(P(3810, slot), std::to_string(slot + 1));
    // Folder 3 is in use even when nothing is attached; 3860 alone decides whether it is the
    // attached folder, and 0 there means none.
    f.Set(P(3805, 3), "1");
    for (int slot = 0; slot < attached; ++slot) f.Set(P(3820, 2, slot), std::to_string(11 + slot));
    f.Set(P(3860), attached > 0 ? "3" : "0");
  });
}

// Names are checked at folder 0 for all folders together, so a name on folder 204 satisfies it.
// For 3860 the rules on the members come before the one on the folder's name: cases that leave
// folder 3 unnamed still get the member's message, and only an otherwise valid folder gets "not in
// use".
const RuleCase kFolderCases[] = {
    {"NoFolderHasAName", Groups(0), P(3800, 0),
     "A single Talk Group Folder is required for the customisation to be valid"},
    {"OneFolderHasAName", Then(Groups(0), [](auto& f) { f.Set(P(3800, 204), "Last"); }), P(3800, 0),
     ""},
    {"OnlyFolderZeroChecksNames", Groups(0), P(3800, 1), ""},
    {"MemberWithCoU8InNamedFolder", Then(Folders(2, 0), [](auto& f) { f.Set(G(2, 8), "7"); }),
     P(3810, 1), "Folder Main can not contain TG index 2 because it has a CoU of 8"},
    {"MemberWithCoU8InUnnamedFolder",
     Then(Folders(0, 2),
          [](auto& f) {
            // Detaches the folder, leaving an ordinary one without a name; the CoU 8 rule applies
            // to folders that have a name, as the next case shows.
            f.Set(P(3860), "0");
            f.Set(G(12, 8), "7");
          }),
     P(3820, 2, 1), ""},
    {"MemberWithCoU8InNamedNumberedFolder",
     Then(Folders(0, 2),
          [](auto& f) {
            f.Set(P(3800, 3), "Third");
            f.Set(G(12, 8), "7");
          }),
     P(3820, 2, 1), "Folder Third can not contain TG index 12 because it has a CoU of 8"},
    {"EmptyMemberSlot", Folders(2, 0), P(3810, 40), ""},
    {"MemberOfNoTalkGroup", Then(Folders(2, 0), [](auto& f) { f.Set(P(3810, 1), "0"); }),
     P(3810, 1), "Folder member is not a valid Talk Group index"},
    {"MemberAbove2000", Then(Folders(2, 0), [](auto& f) { f.Set(P(3810, 1), "2001"); }), P(3810, 1),
     "Folder member is not a valid Talk Group index"},
    {"NoAlwaysAttachedFolder", Folders(2, 0), P(3860), ""},
    {"AlwaysAttachedFolderPasses",
     Then(Folders(2, 5), [](auto& f) { f.Set(P(3800, 3), "Attached"); }), P(3860), ""},
    // The folder attached by default must be one that exists.
    {"AttachedFolderWithoutAName", Folders(2, 5), P(3860), "Names folder 3, which is not in use"},
    {"TooManyAlwaysScanned",
     Then(Folders(0, 1),
          [](auto& f) {
            for (int group = 1; group <= 30; ++group) f.Set(G(group, 8), "7");
          }),
     P(3860), "Too many talk groups with CoU Always Scanned"},
    {"UdslGroupInAttachedFolder",
     Then(Folders(0, 3),
          [](auto& f) {
            // Two members break a rule here, 12 as a UDSL and 13 by its class of usage. Only one
            // message comes back, the one for the UDSL.
            f.Set(G(12, 9), "1");
            f.Set(G(13, 8), "4");
          }),
     P(3860), "UDSL Talk Group cannot be a member of the always attach folder"},
    {"SelectedGroupInAttachedFolder", Then(Folders(0, 3), [](auto& f) { f.Set(G(13, 8), "4"); }),
     P(3860), "Selected Talk Group cannot be a member of the always attach folder"},
    {"AttachedMemberInAUdsl", Then(Folders(0, 3), [](auto& f) { f.Set(P(3360, 9, 9), "12"); }),
     P(3860), "Member of the always attach folder may not be member of a UDSL"},
    {"AttachedAndAlwaysScannedShareTheLimit",
     Then(Folders(0, 20),
          [](auto& f) {
            // 20 attached members and 6 other groups always scanned make 26 together, which is too
            // many although the 6 alone are well under 25.
            for (int group = 1; group <= 6; ++group) f.Set(G(group, 8), "7");
          }),
     P(3860), "Too many talk groups in Always Attached Folder"},
    {"AttachedFolderEditable", Then(Folders(0, 2), [](auto& f) { f.Set(P(3805, 3), "5"); }),
     P(3860), "Always Attach Folder must not be editable from terminal UI"},
};
INSTANTIATE_TEST_SUITE_P(Folders, TalkGroupRuleCases, ::testing::ValuesIn(kFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The name is stored only as 16-bit units, high byte first: 06 27 is U+0627. It counts as a folder
// name once 8301 selects the UTF-16 character set with 26; until then the folder is taken as
// unnamed.
TEST_F(Level2Fixture, FolderNameCountsInItsUtf16CopyWithTheUtf16CharacterSet) {
  const unsigned char alef[] = {0x06, 0x27};
  store->SetUnicode(CParamIndex(3800, 9), alef, 2);
  EXPECT_NE(Check(CParamIndex(3800, 0)), "");
  Set(CParamIndex(8301), "26");
  EXPECT_EQ(Check(CParamIndex(3800, 0)), "");
}

}  // namespace
