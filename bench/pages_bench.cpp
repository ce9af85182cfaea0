// Tab pages through their containers: opening the System tab's heaviest page (the 32 control
// channels' grid with the subscriber details), switching between two System pages, and opening
// the User I/F tab's grid pages.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "BenchPageHost.h"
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

}  // namespace
