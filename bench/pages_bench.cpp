// The System tab's pages through their container: opening the heaviest page (the 32 control
// channels' grid with the subscriber details), and switching between two pages.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "BenchPageHost.h"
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

}  // namespace
