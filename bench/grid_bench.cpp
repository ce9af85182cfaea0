// Grid layout and scrolling: a full 10 x 9 window of mixed cells, and one step over the
// 2000-row talk-group table (10 fields a row) shown 10 rows by 9 fields at a time.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>
#include <vector>

#include "editing/GridCells.h"
#include "editing/GridControl.h"

namespace {

// Times a CGridControl filling its window with cells and moving by one row. Each benchmark calls
// App() before making a widget, because Qt needs a QApplication first, then creates the grid and
// positions it. The placeholder is declared before the grid, so it is destroyed after it. Each
// timed step ends by flushing deferred deletions, so that cost is part of the result.
QApplication& App() {
  static int argc = 1;
  static char name[] = "grid_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// No Qt event loop runs here, so objects given to deleteLater would pile up from one iteration to
// the next unless their events are sent explicitly.
void DropRetiredCells() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The talk-group table's texts, answered the way a page grid answers them.
class CTalkGroupGrid : public CGridControl {
 public:
  CTalkGroupGrid(QWidget* placeholder, std::vector<CGridColumn> columns, int rows)
      : CGridControl(rows, MAX_ROW, MAX_COL, true, true, placeholder, std::move(columns)),
        m_texts(static_cast<std::size_t>(rows) * GetMaxCol()) {
    // Texts lie row by row: with ten columns, row 1000, column 3 is slot 10003 and reads "1811".
    for (std::size_t i = 0; i < m_texts.size(); ++i) m_texts[i] = std::to_string(i % 4096);
  }
  void SetEditText(int row, int column, CGridEdit* edit) override {
    edit->setText(QString::fromStdString(m_texts[row * GetMaxCol() + column]));
  }
  void FillCombo(int, int, CGridComboBox* combo) override {
    // Clearing first keeps a combo that is filled again from listing its choices twice.
    combo->clear();
    combo->addItems({"FALSE", "TRUE"});
    combo->setCurrentIndex(1);
  }
  void SetSpinEdit(int row, int column, CGridEdit* edit, CGridSpin* spin) override {
    spin->SetRange(0, 4095);
    spin->SetPosition(row % 4096);
    SetEditText(row, column, edit);
  }

 private:
  std::vector<std::string> m_texts;
};

std::vector<CGridColumn> MixedColumns(int count) {
  std::vector<CGridColumn> columns;
  const int kinds[] = {GRID_EDIT, GRID_COMBO, GRID_SPIN, GRID_CHECK};
  // The kinds repeat every four columns, so nine columns give three edits and two of each other
  // kind.
  for (int c = 0; c < count; ++c) columns.push_back({kinds[c % 4], 60, "Field"});
  return columns;
}

void BM_LayOutFullWindow(benchmark::State& state) {
  App();
  QWidget placeholder;
  CTalkGroupGrid grid(&placeholder, MixedColumns(CGridControl::MAX_COL), 10);
  grid.Create(0, 0);
  placeholder.show();
  for (auto _ : state) {
    grid.SetGridPos(0, 0, true);
    DropRetiredCells();
  }
}
BENCHMARK(BM_LayOutFullWindow)->Unit(benchmark::kMillisecond);

void BM_ScrollTalkGroupTableOneRow(benchmark::State& state) {
  App();
  QWidget placeholder;
  CTalkGroupGrid grid(&placeholder, std::vector<CGridColumn>(10, {GRID_EDIT, 60, "Field"}), 2000);
  grid.Create(0, 0);
  grid.SetGridPos(1000, 0, true);
  placeholder.show();
  int code = CGridControl::SB_LINEDOWN;
  for (auto _ : state) {
    grid.OnVScroll(code);
    grid.OnVScroll(CGridControl::SB_ENDSCROLL);
    DropRetiredCells();
    // Alternating the direction keeps the grid around row 1000, so no number of iterations reaches
    // an end of the table.
    code = code == CGridControl::SB_LINEDOWN ? CGridControl::SB_LINEUP : CGridControl::SB_LINEDOWN;
  }
}
BENCHMARK(BM_ScrollTalkGroupTableOneRow)->Unit(benchmark::kMillisecond);

}  // namespace
