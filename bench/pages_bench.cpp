// Tab pages through their containers: opening the System tab's heaviest page (the 32 control
// channels' grid with the subscriber details), switching between two System pages, opening the
// User I/F tab's grid pages, and the Menu tab's Directory page: opening it with its 99-row grid,
// and scrolling that grid.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "BenchPageHost.h"
#include "editing/GridControl.h"
#include "pages/menu/MenuPages.h"
#include "pages/menu/MenuTabContainer.h"
#include "pages/system/SystemTabContainer.h"
#include "pages/userif/UserIfTabContainer.h"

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

// A tab's container shown on its own.
template <class Container>
struct ShownTab {
  ShownTab() {
    container.resize(1000, 700);
    container.show();
  }
  QApplication& app = App();  // before the first widget
  BenchPageHost host;
  Container container{host};
};
using ShownSystemTab = ShownTab<CSystemTabContainer>;

// Times leaving page `from` and showing page `to` until its first paint.
template <class Container>
void OpenThroughContainer(benchmark::State& state, int from, int to) {
  ShownTab<Container> tab;
  Container& container = tab.container;
  bool outOfRange = false;
  for (auto _ : state) {
    container.SelectPageEx(from, &outOfRange, 0);
    state.PauseTiming();
    DropRetiredWidgets();
    state.ResumeTiming();
    container.SelectPageEx(to, &outOfRange, 0);
    QCoreApplication::processEvents();  // the page's first paint
    state.PauseTiming();
    container.SelectPageEx(from, &outOfRange, 0);
    DropRetiredWidgets();
    state.ResumeTiming();
  }
}

constexpr int kSubscriberPage = 4, kMm1Page = 10, kEquipmentPage = 1;

void BM_OpenSubscriberPageThroughContainer(benchmark::State& state) {
  OpenThroughContainer<CSystemTabContainer>(state, kEquipmentPage, kSubscriberPage);
  state.SetLabel("Equipment Definition left and Subscriber and Control Channels shown");
}
BENCHMARK(BM_OpenSubscriberPageThroughContainer)->Unit(benchmark::kMillisecond);

// The User I/F grid pages by type, each opened from Alerts (Legacy): Alerts (its 62 candidates
// reduced to the visible ones), UI Characters, Soft Key Sequence and Keypad Soft Keys.
constexpr int kLegacyAlertsPage = 2;

void BM_OpenUserIfGridPage(benchmark::State& state) {
  OpenThroughContainer<CUserIfTabContainer>(state, kLegacyAlertsPage,
                                            static_cast<int>(state.range(0)));
}
BENCHMARK(BM_OpenUserIfGridPage)->Arg(14)->Arg(20)->Arg(23)->Arg(1)->Unit(benchmark::kMillisecond);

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
