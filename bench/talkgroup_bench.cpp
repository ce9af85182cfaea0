// The Talk Group tab on a maximal customisation (2000 talk groups in use on a 2000-group radio,
// every folder holding 75 talk groups, full multigroups and UDSLs): re-ordering the table, deleting
// a talk group with every reference fixed up, and opening the Talk Group Parameters page.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "BenchPageHost.h"
#include "model/ListRows.h"
#include "model/Relations.h"
#include "model/TalkGroupTable.h"
#include "pages/talkgroup/TalkGroupList.h"
#include "pages/talkgroup/TalkGroupPages.h"

namespace {

using List = CTalkGroupList;
constexpr relations::ListId kTalkGroups = relations::ListId::TalkGroups;

QApplication& App() {
  static int argc = 1;
  static char name[] = "talkgroup_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// A maximal customisation: every talk group in use, every folder and member list full.
class MaximalHost : public BenchPageHost {
 public:
  MaximalHost() {
    store.SetText(CParamIndex(901, 1), "BK7");
    for (int entry = 1; entry <= List::kEntries; ++entry) {
      // Numbers run against the entries, so that a sort moves every one of them.
      access.SetText(List::FieldIndex(entry, List::kNumber), std::to_string(2001 - entry));
      access.SetText(List::FieldIndex(entry, List::kAlias), "Group " + std::to_string(entry));
    }
    for (int folder = 0; folder <= talk_groups::kLastMemberFolder; ++folder) {
      access.SetText(CParamIndex(3800, folder), "F" + std::to_string(folder));
      for (int slot = 0; slot < talk_groups::kFolderSlots; ++slot)
        access.SetText(List::FolderMember(folder, slot),
                       std::to_string((folder * 7 + slot * 26) % List::kEntries + 1));
    }
    for (int row = 0; row < talk_groups::kMultigroupEntries; ++row) {
      for (int group = 0; group < 4; ++group)
        access.SetText(List::MultigroupMember(group, row), std::to_string(group * 10 + row + 1));
      for (int udsl = 0; udsl < talk_groups::kUdslCount; ++udsl)
        access.SetText(List::UdslMember(udsl, row), std::to_string(1500 + udsl * 10 + row));
    }
  }
};

MaximalHost& Host() {
  static MaximalHost* host = new MaximalHost;
  return *host;
}

void BM_SortByNumber(benchmark::State& state) {
  List list(Host().Store());
  CListRows rows(Host().Store());
  for (auto _ : state) {
    rows.Reorder(kTalkGroups, 0, list.SortedOrder(false));
    state.PauseTiming();
    // Reverse the table again, so that every sort moves every entry.
    std::vector<int> reverse(List::kEntries);
    for (int p = 0; p < List::kEntries; ++p) reverse[p] = List::kEntries - 1 - p;
    rows.Reorder(kTalkGroups, 0, reverse);
    state.ResumeTiming();
  }
  state.SetLabel("2000 talk groups in reverse order, 201 full folders");
}
BENCHMARK(BM_SortByNumber)->Unit(benchmark::kMillisecond);

void BM_DeleteTalkGroup(benchmark::State& state) {
  CListRows rows(Host().Store());
  for (auto _ : state) {
    rows.Remove(kTalkGroups, 0, 999);
    state.PauseTiming();
    // The table is full again: the freed last entry comes back into use.
    Host().access.SetText(List::FieldIndex(List::kEntries, List::kNumber), "1");
    state.ResumeTiming();
  }
  state.SetLabel("entry 1000 of 2000, references in folders, multigroups and UDSLs");
}
BENCHMARK(BM_DeleteTalkGroup)->Unit(benchmark::kMillisecond);

void BM_OpenTalkGroupPage(benchmark::State& state) {
  App();
  for (auto _ : state) {
    CParaTalkGroup page(Host(), 1000);
    page.show();
    QCoreApplication::processEvents();  // the page's first paint
    state.PauseTiming();
    page.hide();
    state.ResumeTiming();
  }
  state.SetLabel("Talk Group Parameters built on entry 1000 of 2000 and painted");
}
BENCHMARK(BM_OpenTalkGroupPage)->Unit(benchmark::kMillisecond);

}  // namespace
