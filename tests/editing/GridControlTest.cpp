/*
 * Drives the base grid, which shows a window of rows and columns out of a larger table, through
 * its demonstration subclass. A test builds a grid on the fixture's window, moves it by call,
 * scroll bar, wheel or focus, and checks that the first row, the bar and the cell texts agree.
 * Others cover hidden cells, row buttons, sizes and the moment at which an edited cell is
 * reported. Cell controls belong to the current layout, so tests ask LogicalToPhysical for them
 * again after a move or a redraw.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "GridFixture.h"
#include "tests/app/LayoutFit.h"

namespace {

// The grid throws its programming errors as std::string, so only that type is caught and another
// exception still fails the test. An empty result means that nothing was thrown.
std::string Thrown(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::string& text) {
    return text;
  }
  return "";
}

class GridControlTest : public ::testing::Test {
 protected:
  void SetUp() override { window.resize(900, 600); }
  // A shown grid of `rows` rows of `columns` edit cells, laid out at (0, 0).
  CDemoGrid& MakeGrid(int rows, int windowRows, int columns = 1, int windowColumns = 1,
                      int type = GRID_EDIT) {
    // On a second call the new grid is built before the assignment destroys the old one, so both
    // are on the window for a moment.
    grid = std::make_unique<CDemoGrid>(rows, windowRows, windowColumns, true, true, &window,
                                       Columns(columns, type));
    grid->Create(0, 0);
    grid->SetGridPos(0, 0, true);
    window.show();
    return *grid;
  }
  QString EditText(int row, int column = 0) {
    int type = 0;
    CGridCellControls* cell = grid->LogicalToPhysical(row, column, &type);
    // The marker tells a cell outside the window, or one without an edit, from an edit whose text
    // is empty.
    return cell && cell->edit ? cell->edit->text() : QString("<none>");
  }
  void TearDown() override {
    // The grid goes while its window still exists, and the flush then deletes the controls waiting
    // for deferred deletion, so none is left for the next test.
    grid.reset();
    FlushRetired();
  }

  // Members are built in this order, and a QWidget needs the application to exist before it.
  QApplication& app = TestApp();
  QWidget window;
  std::unique_ptr<CDemoGrid> grid;
};

TEST_F(GridControlTest, ConstructorLimitsAndProgrammingErrorTexts) {
  // The limits are passed by one each: 11 window rows and 10 window columns are refused, while 10
  // by 9 is accepted below.
  EXPECT_EQ(Thrown([&] { CDemoGrid(20, 11, 1, false, false, &window, Columns(1, 2)); }),
            "CGridControl::CGridControl: PhyRows > MAX_ROW");
  EXPECT_EQ(Thrown([&] { CDemoGrid(20, 10, 10, false, false, &window, Columns(10, 2)); }),
            "CGridControl::CGridControl: PhyCols > MAX_COL");
  EXPECT_EQ(Thrown([&] { MakeGrid(10, 10, 9, 9); }), "");

  MakeGrid(30, 10);
  // Rows and columns count from 0, so row 30 and column 1 are the first ones outside this table of
  // 30 rows and one column.
  EXPECT_EQ(Thrown([&] { grid->SetGridPos(30, 0, true); }),
            "CGridControl::SetGridPos Row >= MaxRow");
  EXPECT_EQ(Thrown([&] { grid->SetGridPos(0, 1, true); }),
            "CGridControl::SetGridPos Col >= MaxCol");
  int type = 0;
  EXPECT_EQ(Thrown([&] { grid->LogicalToPhysical(30, 0, &type); }),
            "CGridControl::LogicalToPhysical: LogRow > m_MaxRow");
  EXPECT_EQ(Thrown([&] { grid->LogicalToPhysical(0, 1, &type); }),
            "CGridControl::LogicalToPhysical: LogCol > m_MaxCol");
  EXPECT_EQ(Thrown([] { CGridControl::GetGridId(0, 0, 6); }),
            "CGridControl::GetGridId: Unknown grid type");
  EXPECT_EQ(CGridControl::GetGridId(0, 6, GRID_EDIT), 0);

  auto bad = std::make_unique<CDemoGrid>(5, 5, 1, false, false, &window, Columns(1, 7));
  // Create accepts the unknown type 7; the error is expected only when SetGridPos fills the cells.
  bad->Create(0, 0);
  EXPECT_EQ(Thrown([&] { bad->SetGridPos(0, 0, true); }),
            "CGridControl::SetGridPos invalid EGridType");
}

TEST_F(GridControlTest, SetGridPosClampsTheWindowToTheTable) {
  MakeGrid(30, 10);
  // The last full window starts at 30 - 10 = 20, so a request for 25 ends there and row 19 is just
  // outside.
  grid->SetGridPos(25, 0, true);
  EXPECT_EQ(grid->GetFirstRow(), 20);
  EXPECT_EQ(EditText(20), "20");
  EXPECT_EQ(EditText(29), "29");
  EXPECT_EQ(EditText(19), "<none>");
  EXPECT_EQ(grid->VerticalBar()->value(), 20);
  EXPECT_EQ(grid->VerticalBar()->maximum(), 20);
}

TEST_F(GridControlTest, LineAndPageScrollingStayWithinTheTable) {
  MakeGrid(30, 10);
  struct Case {
    int from;
    int code;
    int expected;
  };
  // A page is one row less than the window, 10 - 1 = 9, so 5 goes down to 14 and 12 goes up to 3.
  // Moves are held between 0 and 20: 3 - 9 gives 0, and 15 + 9 = 24 gives 20.
  const Case cases[] = {
      {20, CGridControl::SB_LINEDOWN, 20}, {5, CGridControl::SB_LINEDOWN, 6},
      {0, CGridControl::SB_LINEUP, 0},     {3, CGridControl::SB_PAGEUP, 0},
      {12, CGridControl::SB_PAGEUP, 3},    {5, CGridControl::SB_PAGEDOWN, 14},
      {15, CGridControl::SB_PAGEDOWN, 20}, {7, CGridControl::SB_BOTTOM, 20},
      {7, CGridControl::SB_TOP, 0},
  };
  for (const Case& c : cases) {
    grid->SetGridPos(c.from, 0, true);
    grid->OnVScroll(c.code);
    grid->OnVScroll(CGridControl::SB_ENDSCROLL);
    EXPECT_EQ(grid->GetFirstRow(), c.expected) << c.from << " code " << c.code;
    EXPECT_EQ(EditText(c.expected), QString::number(c.expected));
  }
  // A thumb position past the end is held at the last window start too.
  grid->OnVScroll(CGridControl::SB_THUMBTRACK, 99);
  grid->OnVScroll(CGridControl::SB_ENDSCROLL);
  EXPECT_EQ(grid->GetFirstRow(), 20);
}

TEST_F(GridControlTest, TheScrollBarsMoveTheWindowAndItsCells) {
  MakeGrid(30, 10, 12, 4);
  grid->VerticalBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(grid->GetFirstRow(), 1);
  EXPECT_EQ(grid->VerticalBar()->value(), 1);
  // A sideways page is also one less than the window, 4 - 1 = 3 columns. The demonstration text
  // numbers the cells row by row, so row 1, column 3 of 12 columns reads 1 * 12 + 3 = 15.
  grid->HorizontalBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(grid->GetFirstColumn(), 3);
  EXPECT_EQ(grid->HorizontalBar()->value(), 3);
  EXPECT_EQ(EditText(1, 3), QString::number(1 * 12 + 3));
}

// A wheel turned over a bar moves no thumb by hand: the move ends where the wheel stops, and the
// cells show the rows the bar names.
TEST_F(GridControlTest, AWheelOverTheBarMovesTheCellsWithTheWindow) {
  MakeGrid(30, 10);
  QScrollBar* bar = grid->VerticalBar();
  const QPointF inside(bar->width() / 2.0, bar->height() / 2.0);
  // An angle delta of -120 is one notch of a common wheel, turned down.
  QWheelEvent wheel(inside, bar->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(bar, &wheel);
  const int first = grid->GetFirstRow();
  // The number of rows for a notch follows a system setting, so the test asks only that the window
  // moved and that bar and cells agree with it.
  EXPECT_GT(first, 0);
  EXPECT_EQ(bar->value(), first);
  EXPECT_EQ(EditText(first), QString::number(first));
}

// A list at the top-left corner keeps the focus where it is as the window moves sideways: the
// text typed into another cell is reported before its control goes.
TEST_F(GridControlTest, TextTypedIsReportedBeforeTheWindowMovesSideways) {
  window.resize(150, 300);  // too narrow to show every column
  grid = std::make_unique<CDemoGrid>(
      3, 3, 2, false, true, &window,
      std::vector<CGridColumn>{{GRID_COMBO, 50, "A"}, {GRID_EDIT, 50, "B"}, {GRID_EDIT, 50, "C"}});
  grid->Create(0, 0);
  grid->SetGridPos(0, 0, true);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  int type = 0;
  CGridEdit* edit = grid->LogicalToPhysical(1, 1, &type)->edit;
  edit->setFocus();
  // Real key events mark the edit as modified, which setText would not do.
  QTest::keyClicks(edit, "7");
  grid->HorizontalBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  // Comparing the whole list also shows that the text is reported once, not a second time when the
  // control goes.
  EXPECT_EQ(grid->edited, (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(grid->GetFirstColumn(), 1);
}

TEST_F(GridControlTest, SetGridFocusPutsTheThumbOnTheFirstRowShown) {
  MakeGrid(32, 7);
  struct Case {
    int row;
    int first;
  };
  // With 32 rows and 7 shown, the last start is 32 - 7 = 25, so row 30 puts 25 at the top. The
  // other rows become the first row themselves, even row 10, which the window starting at 14 has
  // to move back for.
  for (const Case& c : {Case{14, 14}, Case{10, 10}, Case{30, 25}, Case{2, 2}}) {
    grid->SetGridFocus(c.row, 0);
    EXPECT_EQ(grid->GetFirstRow(), c.first) << c.row;
    EXPECT_EQ(grid->VerticalBar()->value(), c.first) << c.row;
    EXPECT_EQ(EditText(c.first), QString::number(c.first));
  }
}

TEST_F(GridControlTest, AHiddenCellTakesNoRoom) {
  MakeGrid(4, 4, 3, 3);
  int type = 0;
  // Taken before column 1 is hidden, because column 2 has to move to exactly this place.
  const int secondX = grid->LogicalToPhysical(1, 1, &type)->edit->x();
  grid->visible = [](int, int column) { return column != 1; };
  grid->Redraw();
  // A hidden cell inside the window keeps its entry but has no edit, whereas a row outside the
  // window gives a null pointer.
  EXPECT_EQ(grid->LogicalToPhysical(1, 1, &type)->edit, nullptr);
  EXPECT_EQ(grid->LogicalToPhysical(1, 2, &type)->edit->x(), secondX);
}

TEST_F(GridControlTest, NoVisibleCellHidesThePlaceholder) {
  MakeGrid(4, 4);
  EXPECT_TRUE(window.isVisible());
  // The fixture's window is the grid's placeholder, so with no cell left the whole window is
  // expected to hide.
  grid->visible = [](int, int) { return false; };
  grid->Redraw();
  EXPECT_FALSE(window.isVisible());
}

TEST_F(GridControlTest, RowButtonsReportTheirLogicalRow) {
  grid = std::make_unique<CDemoGrid>(30, 10, 1, true, false, &window, Columns(1, GRID_EDIT));
  // Set before Create, so that the grid finds the width from its first layout on.
  grid->rowButtonWidth = 60;
  grid->Create(0, 0);
  grid->SetGridPos(12, 0, true);
  window.show();
  EXPECT_EQ(grid->RowButton(2)->text(), "Button");
  // RowButton counts rows of the window: with the first row at 12, button 2 stands for row 12 + 2
  // = 14.
  QTest::mouseClick(grid->RowButton(2), Qt::LeftButton);
  EXPECT_EQ(grid->clickedRows, std::vector<int>{14});
  EXPECT_FALSE(grid->RowCheck(2)->isVisible());
}

TEST_F(GridControlTest, RowCheckBoxesShowTheirTextAndOnlyReportClicks) {
  grid = std::make_unique<CDemoGrid>(6, 6, 1, false, false, &window, Columns(1, GRID_EDIT));
  grid->rowButtonWidth = 20;
  grid->rowCheckStyle = 1;
  grid->Create(0, 0);
  grid->SetGridPos(0, 0, true);
  window.show();
  // With style 1 the demonstration grid answers "0" for even rows and "1" for odd ones, shown as
  // unchecked and checked.
  EXPECT_FALSE(grid->RowCheck(0)->isChecked());  // "0"
  EXPECT_TRUE(grid->RowCheck(1)->isChecked());
  EXPECT_FALSE(grid->RowButton(0)->isVisible());
  QTest::mouseClick(grid->RowCheck(0), Qt::LeftButton);
  // A plain QCheckBox would now be checked; here the click is only reported and the box keeps to
  // its row's text.
  EXPECT_FALSE(grid->RowCheck(0)->isChecked());
  EXPECT_EQ(grid->clickedRows, std::vector<int>{0});
}

TEST_F(GridControlTest, ColumnTitlesCoverEveryWindowColumn) {
  std::vector<CGridColumn> columns = Columns(7, GRID_EDIT);
  columns[0].title = "MCC";
  grid = std::make_unique<CDemoGrid>(3, 3, 7, false, false, &window, columns);
  grid->Create(0, 0);
  grid->SetGridPos(0, 0, true);
  window.show();
  EXPECT_EQ(grid->ColumnTitle(0)->text(), "MCC");
  EXPECT_TRUE(grid->ColumnTitle(6)->isVisible());
}

// A grid that scrolls sideways shows every column while its box has the room for them, and
// scrolls again when the box narrows; typed text keeps the window as it is.
TEST_F(GridControlTest, AGridShowsEveryColumnWhileItsBoxHasTheRoom) {
  auto* layout = new QVBoxLayout(&window);
  auto* box = new QGroupBox("Networks");
  layout->addWidget(box);
  grid = std::make_unique<CDemoGrid>(3, 3, 1, false, true, box, Columns(4, GRID_EDIT));
  grid->rowTitle = [](int row) { return row == 0 ? std::string("Home") : std::to_string(row + 1); };
  grid->Create(10, 15);
  grid->SetGridPos(0, 0, true);
  window.show();
  const auto expectWindow = [&](int columns) {
    // Qt delivers layout changes as posted events, so they are run before anything is measured.
    QCoreApplication::processEvents();
    int type = 0;
    EXPECT_EQ(grid->GetWindowColumns(), columns);
    EXPECT_EQ(grid->LogicalToPhysical(0, columns - 1, &type) != nullptr, true);
    EXPECT_EQ(grid->HorizontalBar()->isVisible(), columns < 4);
    const std::vector<std::string> faults = layout_fit::Faults(&window);
    EXPECT_TRUE(faults.empty()) << layout_fit::Lines(faults);
  };
  // The grid was built with a window of one column, but the 900 pixels from SetUp have room for
  // all four.
  expectWindow(4);
  window.resize(window.minimumSizeHint().width(), window.height());
  expectWindow(1);

  int type = 0;
  // Without this mark, widening the window to 900 again would bring back the four columns.
  grid->LogicalToPhysical(0, 0, &type)->edit->setModified(true);
  window.resize(900, window.height());
  QCoreApplication::processEvents();
  EXPECT_EQ(grid->GetWindowColumns(), 1);
}

// Widths drawn too narrow even for the small system font's texts: a row title, a column title,
// a list's items and an edit's number. Whatever the font, each is shown whole.
TEST_F(GridControlTest, SizesFollowTheFontAndNoTextIsCut) {
  std::vector<CGridColumn> columns = {{GRID_COMBO, 10, "Dial Mode"}, {GRID_EDIT, 8, ""}};
  QSize previous;
  for (int points : {9, 18}) {
    SCOPED_TRACE(points);
    QFont font("DejaVu Sans");
    font.setPointSize(points);
    window.setFont(font);
    grid = std::make_unique<CDemoGrid>(12, 3, 2, true, false, &window, columns);
    grid->rowTitle = [](int row) { return "Remote Control Key " + std::to_string(row); };
    grid->Create(0, 0);
    grid->SetGridPos(0, 0, true);
    // The window grows with a grid larger than 900 by 600, so that a text found cut is due to the
    // grid and not to the window.
    window.resize(grid->size().expandedTo(QSize(900, 600)));
    window.show();
    const std::vector<std::string> faults = layout_fit::Faults(&window);
    EXPECT_TRUE(faults.empty()) << layout_fit::Lines(faults);
    // The window keeps its three rows at any font.
    int type = 0;
    EXPECT_NE(grid->LogicalToPhysical(2, 0, &type), nullptr);
    EXPECT_EQ(grid->LogicalToPhysical(3, 0, &type), nullptr);
    // A default QSize is invalid, so the first font has nothing to be compared with.
    if (previous.isValid()) {  // the larger font widens and heightens the grid
      EXPECT_GT(grid->width(), previous.width());
      EXPECT_GT(grid->height(), previous.height());
    }
    previous = grid->size();
  }
}

// A first column wider than the last: no window position reaches past the grid.
TEST_F(GridControlTest, EveryWindowOfColumnsFitsTheGrid) {
  // One column shows at a time, so a grid sized for the last position, 20 wide, would cut the
  // first column's 120.
  std::vector<CGridColumn> columns = {{GRID_EDIT, 120, ""}, {GRID_EDIT, 20, ""}};
  grid = std::make_unique<CDemoGrid>(3, 3, 1, false, true, &window, columns);
  grid->Create(0, 0);
  grid->SetGridPos(0, 0, true);
  window.show();
  int type = 0;
  const QRect first = grid->LogicalToPhysical(0, 0, &type)->edit->geometry();
  EXPECT_TRUE(grid->rect().contains(first));
}

TEST_F(GridControlTest, AModifiedEditCommitsWhenLeftAndCtrlEnterTypesTheMark) {
  MakeGrid(4, 4, 2, 2);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  int type = 0;
  CGridEdit* edit = grid->LogicalToPhysical(1, 1, &type)->edit;
  CGridEdit* other = grid->LogicalToPhysical(2, 0, &type)->edit;
  edit->setFocus();
  other->setFocus();
  EXPECT_TRUE(grid->edited.empty());  // left unmodified: nothing to commit

  edit->setFocus();
  EXPECT_EQ(grid->CurrentRow(), 1);
  // setText leaves a QLineEdit unmodified, so the commit expected at the end rests on the mark
  // typed next.
  edit->setText("ab");
  edit->setCursorPosition(1);
  QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
  // The mark goes in at the cursor, after "a". List grids store it as a line feed.
  EXPECT_EQ(edit->text(), QString("a") + QChar(0xB6) + "b");
  other->setFocus();
  EXPECT_EQ(grid->edited, (std::vector<std::pair<int, int>>{{1, 1}}));
}

// Validation hands the current cell to the grid's edit handler only inside the window and
// only when its text was changed.
TEST_F(GridControlTest, ValidateCurrentCellCommitsAChangedCellInTheWindow) {
  MakeGrid(30, 5);
  // Row 2 lies outside the window of rows 10 to 14, row 11 lies inside it but is unchanged at
  // first. Validation returns true in all three calls, so only the edited list tells whether a
  // cell was committed.
  grid->SetCurrentCell(2, 0);
  grid->SetGridPos(10, 0, true);
  EXPECT_TRUE(grid->ValidateCurrentCell());
  EXPECT_TRUE(grid->edited.empty());
  grid->SetCurrentCell(11, 0);
  EXPECT_TRUE(grid->ValidateCurrentCell());
  EXPECT_TRUE(grid->edited.empty());
  int type = 0;
  grid->LogicalToPhysical(11, 0, &type)->edit->setModified(true);
  EXPECT_TRUE(grid->ValidateCurrentCell());
  EXPECT_EQ(grid->edited, (std::vector<std::pair<int, int>>{{11, 0}}));
}

}  // namespace
