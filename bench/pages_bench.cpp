// The System tab's pages through their container: opening the heaviest page (the 32 control
// channels' grid with the subscriber details), and switching between two pages. The Menu tab's
// Directory page: opening it with its 99-row grid, and scrolling that grid.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "editing/CustomisationStoreAccess.h"
#include "editing/GridControl.h"
#include "editing/ListGridRules.h"
#include "editing/PageHost.h"
#include "model/CustomisationStore.h"
#include "model/QuietModelHost.h"
#include "pages/menu/MenuPages.h"
#include "pages/menu/MenuTabContainer.h"
#include "pages/system/SystemTabContainer.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "pages_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

void DropRetiredWidgets() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A default customisation of the installation's rules at the Engineering level.
class BenchPageHost : public CPageHost {
 public:
  BenchPageHost() { store.SetDefaults(); }
  CEditingStore& Store() override { return access; }
  CListGridRules& GridRules() override { return rules; }
  void SetModifiedFlag() override {}
  void SetStatusText(const std::string&) override {}
  void SetParameterError(bool) override {}
  void UpdateTabTitle(int) override {}
  void RefreshTab() override {}

  QuietModelHost model{QV_SOURCE_DIR "/data/TestRule.dat"};
  CustomisationStore store{0, 0, QV_SOURCE_DIR "/data/TestRule.dat", 3};
  CCustomisationStoreAccess access{store};
  CStoreListGridRules rules{store};
};

// The System tab shown on its own.
struct ShownSystemTab {
  ShownSystemTab() {
    container.resize(1000, 700);
    container.show();
  }
  QApplication& app = App();  // before the first widget
  BenchPageHost host;
  CSystemTabContainer container{host};
};

constexpr int kSubscriberPage = 4, kMm1Page = 10, kEquipmentPage = 1;

void BM_OpenSubscriberPageThroughContainer(benchmark::State& state) {
  ShownSystemTab tab;
  CSystemTabContainer& container = tab.container;
  bool outOfRange = false;
  for (auto _ : state) {
    container.SelectPageEx(kEquipmentPage, &outOfRange, 0);
    state.PauseTiming();
    DropRetiredWidgets();
    state.ResumeTiming();
    container.SelectPageEx(kSubscriberPage, &outOfRange, 0);
    QCoreApplication::processEvents();  // the page's first paint
    state.PauseTiming();
    container.SelectPageEx(kEquipmentPage, &outOfRange, 0);
    DropRetiredWidgets();
    state.ResumeTiming();
  }
  state.SetLabel("Equipment Definition left and Subscriber and Control Channels shown");
}
BENCHMARK(BM_OpenSubscriberPageThroughContainer)->Unit(benchmark::kMillisecond);

void BM_SwitchBetweenTwoPages(benchmark::State& state) {
  ShownSystemTab tab;
  CSystemTabContainer& container = tab.container;
  bool outOfRange = false;
  int next = kMm1Page;
  for (auto _ : state) {
    container.SelectPage(next, &outOfRange);
    QCoreApplication::processEvents();
    next = next == kMm1Page ? kSubscriberPage : kMm1Page;
    state.PauseTiming();
    DropRetiredWidgets();
    state.ResumeTiming();
  }
  state.SetLabel("MM Parameters 1 <-> Subscriber and Control Channels, leaving validates");
}
BENCHMARK(BM_SwitchBetweenTwoPages)->Unit(benchmark::kMillisecond);

// The Menu tab shown on its own, the directory offered by the subject-menu list.
struct ShownMenuTab {
  ShownMenuTab() {
    host.store.SetText(CParamIndex(3011, 0), "0");
    container.resize(1000, 700);
    container.show();
  }
  QApplication& app = App();  // before the first widget
  BenchPageHost host;
  CMenuTabContainer container{host};
};

constexpr int kDirectoryPage = 2, kNetworkPage = 8;

void BM_OpenDirectoryPage(benchmark::State& state) {
  ShownMenuTab tab;
  CMenuTabContainer& container = tab.container;
  bool outOfRange = false;
  container.SelectPageEx(kNetworkPage, &outOfRange, 0);
  for (auto _ : state) {
    container.SelectPageEx(kDirectoryPage, &outOfRange, 0);
    QCoreApplication::processEvents();  // the page's first paint
    state.PauseTiming();
    container.SelectPageEx(kNetworkPage, &outOfRange, 0);
    DropRetiredWidgets();
    state.ResumeTiming();
  }
  state.SetLabel("Directory Subject Menu built and painted (99 entries, eight rows shown)");
}
BENCHMARK(BM_OpenDirectoryPage)->Unit(benchmark::kMillisecond);

// One page down: eight new rows of cells filled from the store and painted.
void BM_ScrollDirectoryPage(benchmark::State& state) {
  ShownMenuTab tab;
  bool outOfRange = false;
  tab.container.SelectPageEx(kDirectoryPage, &outOfRange, 0);
  CGridControl& grid = *dynamic_cast<CParaFileDirectory*>(tab.container.GetPage())->Grid();
  for (auto _ : state) {
    if (grid.GetFirstRow() + 8 >= grid.GetMaxRow()) {
      state.PauseTiming();
      grid.OnVScroll(CGridControl::SB_TOP);
      grid.OnVScroll(CGridControl::SB_ENDSCROLL);
      DropRetiredWidgets();
      state.ResumeTiming();
    }
    grid.OnVScroll(CGridControl::SB_PAGEDOWN);
    grid.OnVScroll(CGridControl::SB_ENDSCROLL);  // the window's cells made for the new rows
    QCoreApplication::processEvents();
    state.PauseTiming();
    DropRetiredWidgets();
    state.ResumeTiming();
  }
  state.SetLabel("Directory grid scrolled by a page");
}
BENCHMARK(BM_ScrollDirectoryPage)->Unit(benchmark::kMillisecond);

}  // namespace
