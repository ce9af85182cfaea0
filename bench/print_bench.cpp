// The printed report of a maximal customisation (every parameter of the installed rule file,
// all 2000 talk groups in use and named, of a radio that shows four tables of them): walking its
// lines alone, and rendering every page to a PDF file as File > Print Customisation does.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "app/PrintPainter.h"
#include "app/core/CustomisationReport.h"
#include "app/core/PrintParameterList.h"
#include "bench/BenchModelHost.h"
#include "model/CustomisationStore.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "print_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

std::unique_ptr<CustomisationStore> MaximalStore() {
  auto store = std::make_unique<CustomisationStore>(0, 0, QV_SOURCE_DIR "/data/TestRule.dat", 3);
  store->SetDefaults();
  // A newer portable, which shows the talk-group tables 3301 to 3303 beside 3300.
  store->SetText(CParamIndex(901, 1), "AK5");
  for (int number = 3300; number <= 3309; ++number)
    for (int group = 1; group <= 200; ++group) {
      const int talkGroup = (number - 3300) * 200 + group;
      store->SetText(CParamIndex(number, group, 1), std::to_string(talkGroup % 2000));
      store->SetText(CParamIndex(number, group, 2), "Group " + std::to_string(talkGroup));
    }
  return store;
}

void BM_ReportLines(benchmark::State& state) {
  BenchModelHost host;
  auto store = MaximalStore();
  std::size_t lines = 0;
  for (auto _ : state) {
    CustomisationReport report(*store, 0, kPrintListSize);
    lines = 0;
    while (report.NextLine()) ++lines;
  }
  state.counters["lines"] = static_cast<double>(lines);
}

void BM_ReportToPdf(benchmark::State& state) {
  App();
  BenchModelHost host;
  auto store = MaximalStore();
  QTemporaryDir dir;
  PrintHeaderText header;
  header.title = "maximal.cst";
  header.user = "bench";
  header.date = QDate::currentDate();
  int pages = 0;
  for (auto _ : state) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("report.pdf"));
    CustomisationReport report(*store, 0, kPrintListSize);
    pages = PrintCustomisationReport(printer, report, header).pages;
  }
  state.counters["pages"] = pages;
}

BENCHMARK(BM_ReportLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
