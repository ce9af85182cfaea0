// The Talk Group Folders page in a form view: the folder tree with its menus, the members list
// with its paste refusals, the all-talk-groups list, the Folder Properties dialog and the hover
// popup, woken by an injected timer.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>

#include "CsaLines.h"
#include "TabViewTest.h"
#include "editing/ClipboardCommands.h"
#include "editing/ContainerMemory.h"
#include "editing/CyrillicEdit.h"
#include "editing/PageNavigator.h"
#include "model/CharacterSet.h"
#include "model/TabIndex.h"
#include "pages/talkgroup/FolderImages.h"
#include "pages/talkgroup/FolderPropertiesDlg.h"
#include "pages/talkgroup/FolderTreePane.h"
#include "pages/talkgroup/TalkGroupFolders.h"
#include "pages/talkgroup/TalkGroupListPanes.h"
#include "pages/talkgroup/TalkGroupPages.h"
#include "pages/talkgroup/TalkGroupTabContainer.h"

#include <QCheckBox>
#include <QComboBox>
#include <set>

namespace {

constexpr int kFoldersPage = 20;
using List = CTalkGroupList;
using Folders = CTalkGroupFolders;

class TalkGroupFoldersTest : public TabViewTest {
 protected:
  void SetUp() override {
    RememberedPage(kTalkGroupTab) = {};
    TabViewTest::SetUp();
    for (int entry = 1; entry <= 100; ++entry) {
      Set(List::FieldIndex(entry, List::kNumber), std::to_string(200 + entry));
      Set(List::FieldIndex(entry, List::kAlias), "TG" + std::to_string(entry));
    }
    Set(CParamIndex(3800, 0), "Favourites");
    Set(CParamIndex(3805, 0), "1");
    Set(CParamIndex(3800, 1), "Police");
    Set(CParamIndex(3805, 1), "1");
    Set(CParamIndex(3800, 3), "Ambulance");
    Set(CParamIndex(3800, 201), "ALL");
    Set(CParamIndex(3805, 201), "1");
  }
  CParaTGFolders& Page() {
    RememberedPage(kTalkGroupTab).lastItem = RememberedPage(kTalkGroupTab).lastPageType =
        kFoldersPage;
    view.SelectTab(kNoTab, false, true);
    view.SelectTab(kTalkGroupTab, false, true);
    auto* container = dynamic_cast<CTalkGroupTabContainer*>(view.GetTabWindow());
    return *dynamic_cast<CParaTGFolders*>(container->GetPage());
  }
  void Set(const CParamIndex& index, const std::string& text) { host.access.SetText(index, text); }
  std::vector<long> Members(int folder) { return Folders(host.access).Members(folder); }
  void SetMembers(int folder, int count, int first = 1) {
    std::vector<long> members;
    for (int i = 0; i < count; ++i) members.push_back(first + i);
    Folders(host.access).WriteMembers(folder, members);
  }
  static QStringList Column(QTreeWidget* list, int column) {
    QStringList texts;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
      texts.push_back(list->topLevelItem(row)->text(column));
    return texts;
  }
  static std::map<QString, bool> Enabling(QMenu* menu) {
    std::map<QString, bool> enabled;
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) enabled[action->text()] = action->isEnabled();
    return enabled;
  }

  MessageRecorder messages;
};

// Members that name no entry of the table show as invalid; the list and its popup keep working.
TEST_F(TalkGroupFoldersTest, MembersOutsideTheTableShowAsInvalid) {
  Folders(host.access).WriteMembers(0, {0, 2001, 5, 65534});
  Set(List::FieldIndex(5, 8), "7");
  CParaTGFolders& page = Page();
  CFileTalkgroupListCtrl& members = *page.Members();
  EXPECT_EQ(members.CurrentFolder(), 0);
  EXPECT_EQ(Column(&members, 0), QStringList({"Invalid !", "Invalid !", "205", "Invalid !"}));
  CTalkGroupInfoDlg& popup = *members.Popup();
  popup.ShowTalkGroup(2001);
  EXPECT_EQ(popup.Lines()[1], "Number : Invalid talk group");
  popup.ShowTalkGroup(5);
  EXPECT_EQ(popup.Lines()[4], "Co'U : 8-Always Scanned");
  // Sorting writes them back as they were, in the new order.
  members.SortByColumn(0);
  EXPECT_EQ(Members(0).size(), 4u);
  // Entry 5 is always scanned: not in the all-talk-groups list.
  EXPECT_EQ(page.AllGroups()->topLevelItemCount(), 99);
}

TEST_F(TalkGroupFoldersTest, PastingRefusesDuplicatesAndWhatDoesNotFit) {
  SetMembers(1, 73);
  CParaTGFolders& page = Page();
  const int modifiedBefore = host.modified;

  FolderClipboard().groups = {5, 80};
  page.PasteIntoFolder(1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0],
            "Folders can't contain duplicate Talk Groups.\nNo Talk groups have been pasted.");

  FolderClipboard().groups = {80, 81, 82};
  page.PasteIntoFolder(1);
  EXPECT_EQ(messages.shown.back(),
            "Insufficient space to perform paste.\nNo Talk groups have been pasted");
  EXPECT_EQ(Members(1).size(), 73u);
  EXPECT_EQ(host.modified, modifiedBefore);

  FolderClipboard().groups = {80, 81};
  page.PasteIntoFolder(1);
  EXPECT_EQ(Members(1).size(), 75u);
  EXPECT_EQ(Members(1).back(), 81);
  EXPECT_GT(host.modified, modifiedBefore);

  // An empty folder takes them from slot 0, with its end after them.
  page.PasteIntoFolder(3);
  EXPECT_EQ(Members(3), std::vector<long>({80, 81}));
  EXPECT_EQ(host.rules.GetStoredNumber(List::FolderMember(3, 2)), 0xFFFF);
  EXPECT_EQ(host.rules.GetStoredNumber(List::FolderOwner(3, 1)), 3);

  // ALL keeps no members of its own.
  page.PasteIntoFolder(201);
  EXPECT_EQ(messages.shown.size(), 3u);
}

TEST_F(TalkGroupFoldersTest, CopyingFromTheAllListTakesAtMost75) {
  CParaTGFolders& page = Page();
  CALLTalkgroupListCtrl& all = *page.AllGroups();
  FolderClipboard().groups = {9};
  for (int row = 0; row < 76; ++row) all.topLevelItem(row)->setSelected(true);
  all.Copy();
  EXPECT_EQ(messages.shown, std::vector<std::string>({"Max Selection is 75 Items,"}));
  EXPECT_EQ(FolderClipboard().groups, std::vector<int>({9}));
  all.topLevelItem(75)->setSelected(false);
  all.Copy();
  EXPECT_EQ(FolderClipboard().groups.size(), 75u);

  // Into the members of Favourites, from its context menu's Paste.
  CFileTalkgroupListCtrl& members = *page.Members();
  QMenu* menu = members.ContextMenu();
  EXPECT_TRUE(Enabling(menu)["Paste"]);
  EXPECT_FALSE(Enabling(menu)["Delete"]);
  members.Paste();
  EXPECT_EQ(members.topLevelItemCount(), 75);
}

TEST_F(TalkGroupFoldersTest, TheTreeMenusFollowTheItem) {
  CParaTGFolders& page = Page();
  CPaneTreeCtrl& tree = *page.Tree();
  EXPECT_EQ(tree.topLevelItemCount(), 4);
  auto empty = Enabling(tree.ContextMenu(nullptr));
  EXPECT_TRUE(empty["New"]);
  ASSERT_TRUE(empty.contains("Disable"));
  EXPECT_FALSE(empty["Disable"]);
  EXPECT_FALSE(empty["Attach"]);
  EXPECT_FALSE(empty["Delete"]);
  EXPECT_FALSE(empty["Copy"]);

  auto all = Enabling(tree.ContextMenu(tree.ItemOf(201)));
  EXPECT_FALSE(all["Delete"]);
  EXPECT_FALSE(all["Rename"]);
  EXPECT_FALSE(all["Paste"]);
  tree.setCurrentItem(tree.ItemOf(201));
  QTest::keyClick(&tree, Qt::Key_Delete);
  EXPECT_NE(tree.ItemOf(201), nullptr);

  auto ambulance = Enabling(tree.ContextMenu(tree.ItemOf(3)));
  EXPECT_TRUE(ambulance["Enable"]);  // it is disabled
  EXPECT_TRUE(ambulance["Move Up"]);
  EXPECT_FALSE(ambulance["Move Down"]);  // ALL follows
  auto favourites = Enabling(tree.ContextMenu(tree.ItemOf(0)));
  EXPECT_FALSE(favourites["Move Up"]);
  EXPECT_FALSE(favourites["Move Down"]);
  EXPECT_FALSE(favourites["Attach"]);
  EXPECT_FALSE(Enabling(tree.ContextMenu(tree.ItemOf(1)))["Move Up"]);  // not above Favourites

  tree.Run(CPaneTreeCtrl::kMenuEnable, tree.ItemOf(3));
  EXPECT_TRUE(Folders(host.access).IsEnabled(3));
  EXPECT_EQ(tree.ItemOf(3)->data(0, CPaneTreeCtrl::kImageRole).toInt(), 0);
  EXPECT_TRUE(tree.ItemOf(3)->font(0).bold());
}

// Folder 3 moves up past folder 1: names, flags, members, the attachment and the navigation
// card that opens it go together; the folder's delete takes the attachment and the card away.
TEST_F(TalkGroupFoldersTest, MoveAttachAndDeleteKeepEverythingThatNamesAFolder) {
  SetMembers(3, 2, 40);
  Set(CParamIndex(3431, 4, 1), "8");
  Set(CParamIndex(3431, 4, 2), "3");
  CParaTGFolders& page = Page();
  CPaneTreeCtrl& tree = *page.Tree();
  tree.Run(CPaneTreeCtrl::kMenuAttach, tree.ItemOf(3));
  EXPECT_EQ(Folders(host.access).Attached(), 3);
  EXPECT_EQ(tree.ItemOf(3)->data(0, CPaneTreeCtrl::kImageRole).toInt(), 12 + 6);

  tree.setCurrentItem(tree.ItemOf(3));
  tree.Run(CPaneTreeCtrl::kMoveUp, tree.currentItem());
  Folders folders(host.access);
  EXPECT_EQ(folders.Name(1), u"Ambulance");
  EXPECT_EQ(folders.Name(3), u"Police");
  EXPECT_EQ(Members(1), std::vector<long>({40, 41}));
  EXPECT_TRUE(Members(3).empty());
  EXPECT_EQ(folders.Attached(), 1);
  EXPECT_EQ(host.rules.GetStoredNumber(CParamIndex(3431, 4, 2)), 1);
  EXPECT_EQ(tree.GetSelectedFolder(), 1);

  // The card that opened the folder deleted opens none: a folder made later in its slot is no
  // folder the user chose for it. The user is told.
  tree.Run(CPaneTreeCtrl::kDelete, tree.ItemOf(1));
  EXPECT_EQ(folders.Attached(), 0);
  EXPECT_TRUE(Members(1).empty());
  EXPECT_EQ(tree.ItemOf(1), nullptr);
  EXPECT_EQ(host.rules.GetStoredNumber(CParamIndex(3431, 4, 1)), 0);
  EXPECT_EQ(host.rules.GetStoredNumber(CParamIndex(3431, 4, 2)), 0);
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_NE(messages.shown.back().find("Param 3431[4][2]: named folder 1"), std::string::npos)
      << messages.shown.back();

  // Favourites, slot 0, is a folder as the others are to a card that opens it.
  Set(CParamIndex(3431, 5, 1), "8");
  Set(CParamIndex(3431, 5, 2), "0");
  tree.Run(CPaneTreeCtrl::kDelete, tree.ItemOf(0));
  EXPECT_EQ(host.rules.GetStoredNumber(CParamIndex(3431, 5, 1)), 0);
  EXPECT_NE(messages.shown.back().find("Param 3431[5][2]: named folder 0"), std::string::npos)
      << messages.shown.back();
}

// Values of the folders a file holds that their rules refuse: the validation's goto finds each on
// the folders page with its folder selected, and Set to Default mends it there without taking a
// folder away. A name too long is cut to its width and told; one the cut does not mend (a letter
// the radio cannot show) stays for a rename. A flag byte takes its default; an owner byte names
// the folder that holds its slot, as the editor writes it, and says so. A visit before changes
// none of them.
TEST_F(TalkGroupFoldersTest, ARefusedFolderValueIsFoundAndMendedKeepingItsFolder) {
  SetMembers(0, 2, 7);
  Set(CParamIndex(3800, 25), "Fire");
  LoadCsaLines(host, {"[8301] = BYTE 5", R"([3800.0] = STRING "ABCDEFGHIJKLMNOPQ")",
                      "[3800.1] = STRING \"Police\xAB\"", "[3805.3] = BYTE 8",
                      "[3815.1] = BYTE 201", "[3841.4.7] = BYTE 201"});
  struct Case {
    CParamIndex index;
    int folder;
    const char* mended;
    const char* told;
  };
  const Case cases[] = {{CParamIndex(3800, 0), 0, "ABCDEFGHIJKLMNOP",
                         "Param 3800[0]: Folder name cut to 16 characters"},
                        {CParamIndex(3800, 1), 1, "Police\xAB", "rename the folder to mend it"},
                        {CParamIndex(3805, 3), 3, "0", ""},
                        {CParamIndex(3815, 1), 0, "0", ""},
                        {CParamIndex(3841, 4, 7), 25, "25",
                         "Param 3841[4][7]: Set to 25, the folder that holds the slot"}};
  // A visit shows each folder with its name as stored and writes nothing.
  std::vector<std::string> loaded;
  for (const Case& c : cases) loaded.push_back(Stored(c.index));
  EXPECT_EQ(Page().Tree()->ItemOf(0)->text(0), "ABCDEFGHIJKLMNOPQ");
  view.SelectTab(kNoTab, true, true);
  for (std::size_t i = 0; i < loaded.size(); ++i) EXPECT_EQ(Stored(cases[i].index), loaded[i]);
  EXPECT_EQ(host.modified, 0);

  CPageNavigator navigator(view, host.access, ProgramTabs(), [] { return 3; });
  for (const Case& c : cases) {
    SCOPED_TRACE(ParamMessagePrefix(c.index));
    std::string refusal;
    ASSERT_FALSE(host.access.Validate(c.index, Stored(c.index), refusal));
    navigator.GotoParameter(c.index, false);
    auto* container = dynamic_cast<CTalkGroupTabContainer*>(view.GetTabWindow());
    ASSERT_NE(container, nullptr);
    auto* page = dynamic_cast<CParaTGFolders*>(container->GetPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Tree()->GetSelectedFolder(), c.folder);
    EXPECT_EQ(QApplication::focusWidget(), page->Tree());
    host.UserActs();
    view.SetToDefault();
    EXPECT_EQ(Stored(c.index), c.mended);
    EXPECT_NE(host.status.find(c.told), std::string::npos) << host.status;
  }
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
  CPaneTreeCtrl& tree = *Page().Tree();
  for (int folder : {1, 3, 25, 201}) EXPECT_NE(tree.ItemOf(folder), nullptr) << folder;
  ASSERT_NE(tree.ItemOf(0), nullptr);
  EXPECT_EQ(tree.ItemOf(0)->text(0), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(Members(0), std::vector<long>({7, 8}));
}

// The Edit menu's Copy, Paste and Delete act on the pane that has the focus, as its keys do: the
// list of every talk group copies and takes nothing else, the tree pastes into and deletes the
// selected folder.
TEST_F(TalkGroupFoldersTest, EditCommandsActOnTheFocusedPane) {
  CParaTGFolders& page = Page();
  CALLTalkgroupListCtrl& all = *page.AllGroups();
  CPaneTreeCtrl& tree = *page.Tree();
  all.setFocus();
  ASSERT_EQ(QApplication::focusWidget(), &all);
  all.topLevelItem(0)->setSelected(true);
  all.topLevelItem(1)->setSelected(true);
  clipboard::Copy();
  EXPECT_EQ(FolderClipboard().groups, std::vector<int>({1, 2}));
  clipboard::Delete();
  clipboard::Paste();
  EXPECT_EQ(all.topLevelItemCount(), 100);

  tree.setFocus();
  tree.setCurrentItem(tree.ItemOf(3));
  clipboard::Paste();
  EXPECT_EQ(Members(3), std::vector<long>({1, 2}));
  clipboard::Delete();
  EXPECT_EQ(tree.ItemOf(3), nullptr);
  EXPECT_EQ(Folders(host.access).Name(3), u"");
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
}

// In a Russian customisation a folder is renamed with the Russian keyboard layout, in the
// code page of the customisation's texts.
TEST_F(TalkGroupFoldersTest, ARussianCustomisationRenamesInCyrillic) {
  host.store.SetText(CParamIndex(8301), std::to_string(character_set::kCyrillic));
  CCyrillicEdit::SetRussianCustomisationTest([] { return true; });
  struct Restore {
    ~Restore() { CCyrillicEdit::SetRussianCustomisationTest({}); }
  } restore;
  CPaneTreeCtrl& tree = *Page().Tree();
  tree.setFocus();
  tree.editItem(tree.ItemOf(1));
  auto* editor = qobject_cast<CCyrillicEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, "vbkbwbz");  // the keys of "милиция"
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();  // the view commits the editor's text through a queued call
  EXPECT_EQ(Folders(host.access).Name(1), u"милиция");
  EXPECT_EQ(host.access.GetText(Folders::NameIndex(1)), "\xEC\xE8\xEB\xE8\xF6\xE8\xFF");
}

// Every kind and state of a folder has a picture of its own, in the tree's 19 x 18 size.
TEST(FolderImages, EachKindAndStateIsDrawnApart) {
  TestApp();
  std::set<QByteArray> pictures;
  for (int image = 0; image < 24; ++image) {
    const QImage picture = FolderImage(image).pixmap(19, 18).toImage();
    EXPECT_EQ(picture.size(), QSize(19, 18)) << image;
    pictures.insert(QByteArray(reinterpret_cast<const char*>(picture.constBits()),
                               static_cast<int>(picture.sizeInBytes())));
  }
  EXPECT_EQ(pictures.size(), 24u);
}

TEST_F(TalkGroupFoldersTest, FolderNamesAreUniqueInTheirFirstSixCharacters) {
  struct Case {
    const char* name;
    bool accepted;
  };
  const Case cases[] = {
      {"Ambula2", false}, {"ambulance", true}, {"", false}, {"Fire\x01", false}, {"Fire", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFolderPropertiesDlg dialog(host.access, -1);
    dialog.show();
    EXPECT_EQ(dialog.TypeCombo()->currentText(), "Folders");
    dialog.NameEdit()->setText(QString::fromLatin1(c.name));
    dialog.ViewCheck()->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
    // A refused name is mended in the box, which stays open with what else was chosen.
    EXPECT_EQ(dialog.isVisible(), !c.accepted);
    if (!c.accepted) {
      EXPECT_EQ(dialog.NameEdit()->text(), QString::fromLatin1(c.name));
      EXPECT_TRUE(dialog.ViewCheck()->isChecked());
      EXPECT_EQ(Folders(host.access).Name(2), u"");
      dialog.NameEdit()->setText("Mended");
      dialog.accept();
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
      EXPECT_EQ(Folders(host.access).Flags(2) & Folders::kViewBit, Folders::kViewBit);
    }
    if (dialog.result() == QDialog::Accepted) {
      EXPECT_EQ(dialog.Folder(), 2);  // the lowest free user slot
      EXPECT_TRUE(Folders(host.access).IsEnabled(2));
      Set(CParamIndex(3800, 2), "");
    }
  }
  EXPECT_EQ(messages.shown[0], "The first 6 character of a Folder Name must be unique");
  EXPECT_EQ(messages.shown[1], "Invalid Folder Name");

  CFolderPropertiesDlg special(host.access, -1);
  special.TypeCombo()->setCurrentIndex(special.TypeCombo()->findText("DGNA"));
  emit special.TypeCombo()->activated(special.TypeCombo()->currentIndex());
  EXPECT_EQ(special.NameEdit()->text(), "DGNA");
  EXPECT_FALSE(special.EditCheck()->isEnabled());

  CFolderPropertiesDlg favourites(host.access, 0);
  EXPECT_FALSE(favourites.AttachCheck()->isEnabled());
}

// The popup waits for the hover notification, which the test gives instead of a timer.
TEST_F(TalkGroupFoldersTest, TheHoverPopupShowsBesideTheMouse) {
  SetMembers(0, 3, 7);
  CParaTGFolders& page = Page();
  CFileTalkgroupListCtrl& members = *page.Members();
  std::vector<int> requests;
  members.SetHoverTimer([&requests](int milliseconds) { requests.push_back(milliseconds); });
  const QPoint onRow = members.visualItemRect(members.topLevelItem(1)).center();
  QTest::mouseMove(members.viewport(), onRow);
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back(), 2000);
  EXPECT_FALSE(members.Popup()->isVisible());

  members.OnHover();
  ASSERT_TRUE(members.Popup()->isVisible());
  EXPECT_EQ(members.Popup()->Lines()[0], "Index : 8");
  EXPECT_EQ(members.Popup()->pos(), members.viewport()->mapToGlobal(onRow) + QPoint(30, 0));
  QTest::mousePress(members.viewport(), Qt::RightButton, {}, onRow);
  EXPECT_FALSE(members.Popup()->isVisible());
}

}  // namespace
