// Every page command of the View menu, run in the form view with the program's registered tabs
// over the installation's rule file: the page it opens is the one its menu item names, also on a
// radio that lacks the command's parameter.

#include <QApplication>
#include <QStringList>
#include <map>
#include <set>

#include "HidingStoreAccess.h"
#include "TabViewTest.h"
#include "editing/PageCommandTable.h"
#include "editing/PageCommands.h"
#include "editing/PageNavigator.h"

namespace {

// What the user reads of a place: the menu's word for a tab or a page and the tab's or tree's
// caption differ in letter case, in the tab's shortened words ("Misc." for "Miscellaneous")
// and in the names below.
QString Plain(QString text) { return text.toLower().remove('.'); }

// Pages the menu names otherwise than their tree item, with every caption the page has (some
// follow the radio's product type).
const std::map<QString, QStringList> kTreeNames = {
    {"Network Selection Menu", {"Network Subject Menu"}},
    {"DGNA Indications", {"Talk Group Indications"}},
    {"Switch On/Of", {"Switch On/Off"}},
    {"Key /HW External Interfaces", {"Key / HW External Interfaces"}},
    {"Remote Speaker Microphone", {"RSM/Covert", "Remote Mic and Switches"}},
    {"Vehicle Adaptor", {"Vehicle Adaptor", "Fist Mic And Handset"}},
    // The outputs' page sets what each external alert line signals.
    {"External Alert Line Control", {"External Digital Outputs"}},
    {"Audio Levels", {"Audio Level Parameters"}},
    {"Gateway Mode PEI Profile", {"Gateway Mode PEI Profile Parameters"}},
    {"Gateway/Performance Monitoring", {"Gateway/Performance Monitoring SDS"}},
    {"PEI Profile", {"PEI Profile Parameters"}},
    {"PEI Routing", {"PEI Routing Parameters"}},
};

QStringList TreeNamesOf(const QString& menuName) {
  const auto it = kTreeNames.find(menuName);
  QStringList names = it == kTreeNames.end() ? QStringList{menuName} : it->second;
  for (QString& name : names) name = Plain(name);
  return names;
}

class PageCommandPagesTest : public TabViewTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    TabViewTest::SetUp();
    ProgramTabs().InstallIn(view, hiding);
  }
  // The pages go before the host they were made with.
  void TearDown() override { view.SelectTab(kNoTab, false, true); }

  HidingPageHost hiding{host};
  CPageNavigator navigator{view, hiding.access, ProgramTabs(), [] { return 3; }};
  CPageCommands commands{view, navigator,
                         [](int, const std::function<void()>& command) { command(); }};
  MessageRecorder messages;

  // The tree caption of the page the view shows; empty when the tab holds no tree.
  QString ShownCaption() {
    const int tab = view.GetCurrentTab();
    const CTabRegistration* registration = ProgramTabs().Find(tab);
    auto* container = dynamic_cast<CTabContainer*>(view.GetTabWindow());
    if (!registration || !container) return QString();
    for (const CPageEntry& entry : registration->pages)
      if (entry.type == container->GetPageType()) return entry.caption;
    return QString();
  }
};

// The commands are run in parts by their parameter's number, so that the parts run side by side.
constexpr int kPartStarts[] = {1000, 3000, 3300, 3600, 5000, 7000, 8000, 10000};

TEST_P(PageCommandPagesTest, EachCommandOpensThePageItsMenuItemNames) {
  const int first = kPartStarts[GetParam()];
  const int end = kPartStarts[GetParam() + 1];
  int checked = 0;
  for (const PageCommand& command : PageCommandRows()) {
    if (!*command.path || command.number < first || command.number >= end) continue;
    const QStringList parts = QString(command.path).split(" > ");
    // Each command once as the blank customisation shows its parameter, once on a radio that
    // lacks it: the page opens, says nothing more, and the focus is on the page.
    for (const bool lacking : {false, true}) {
      SCOPED_TRACE(std::to_string(command.id) + " " + command.path + (lacking ? " lacking" : ""));
      hiding.access.hidden = lacking ? std::set<int>{command.number} : std::set<int>{};
      view.SelectTab(kNoTab, false, true);
      ASSERT_TRUE(commands.Execute(command.id));
      EXPECT_EQ(messages.shown, std::vector<std::string>{});
      messages.shown.clear();
      const int tab = view.GetCurrentTab();
      ASSERT_GE(tab, 0);
      ASSERT_LT(tab, kTabCount);
      EXPECT_TRUE(Plain(parts.first()).startsWith(Plain(kTabs[tab].caption)))
          << "opened tab " << kTabs[tab].caption;
      EXPECT_TRUE(TreeNamesOf(parts.last()).contains(Plain(ShownCaption())))
          << "opened " << ShownCaption().toStdString();
      QWidget* focused = QApplication::focusWidget();
      QWidget* shown = view.GetTabWindow()->Widget();
      EXPECT_TRUE(focused && (focused == shown || shown->isAncestorOf(focused)))
          << "focus in " << (focused ? focused->metaObject()->className() : "nothing");
    }
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(ByParameterNumber, PageCommandPagesTest,
                         ::testing::Range(0, static_cast<int>(std::size(kPartStarts)) - 1));

}  // namespace
