#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <functional>
#include <optional>
#include <vector>

#include "GridFixture.h"
#include "editing/ListGridPage.h"
#include "platform/qt/KeyboardLayout.h"
#include "platform/qt/ProgramText.h"

namespace {

using page::P;

class ListGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TypedStore& store = host.typed;
    store.AddTyped(P(10), TYPE_BIT, Number("0", "0", "1"));
    store.AddTyped(P(11), TYPE_BYTE, Number("2", "0", "3")).choices = {"Low", "Mid", "High", "Max"};
    store.AddTyped(P(12), TYPE_STRING, FakeParam{}).value = "one\ntwo";
    store.At(P(12)).numeric = false;
    store.AddTyped(P(13), TYPE_WORD, Number("0"));
    store.AddTyped(P(20), TYPE_BYTE, Number("20", "0", "50"));
    store.AddTyped(P(2775), TYPE_WORD, Number("372", "0", "378"));
    rules.units[P(20).GetKey()] = "s";
    owner.AttachDocument(0);
    owner.resize(400, 400);
  }
  CTestListGrid& Make(std::vector<CParamIndex> rows, int cellType) {
    grid = std::make_unique<CTestListGrid>(std::move(rows), cellType, &owner, &owner, host.typed,
                                           rules);
    grid->Create(0, 0);
    grid->SetGridPos(0, 0, true);
    owner.show();
    return *grid;
  }
  CGridCellControls& Cell(int row) {
    int type = 0;
    return *grid->LogicalToPhysical(row, 0, &type);
  }
  void TearDown() override {
    grid.reset();
    FlushRetired();
  }

  QApplication& app = TestApp();
  TypedHost host;
  FakeListRules rules{host.typed};
  CParameterDlg owner{500, host};
  std::unique_ptr<CTestListGrid> grid;
};

TEST_F(ListGridTest, CombosListTheRuleChoicesAndCommitThePosition) {
  Make({P(10), P(11)}, GRID_COMBO);
  CGridComboBox* flag = Cell(0).combo;
  ASSERT_EQ(flag->count(), 2);
  EXPECT_EQ(flag->itemText(0), "FALSE");
  EXPECT_EQ(flag->itemText(1), "TRUE");
  EXPECT_EQ(Cell(1).combo->currentText(), "High");

  flag->setCurrentIndex(1);
  grid->OnComboChanged(0, 0, flag);
  EXPECT_EQ(host.typed.Value(P(10)), "1");

  // No selection commits the stored value as it is: nothing changes and nothing locks.
  flag->setCurrentIndex(-1);
  grid->ReportCombo(0, 0, flag);
  EXPECT_EQ(host.typed.Value(P(10)), "1");
  EXPECT_FALSE(owner.IsErrorPending());
  EXPECT_TRUE(grid->IsScrollingEnabled());
}

// A grid whose own commit stores another value than the position, as page grids do (a dial
// mode stored as position + 1).
class CPlusOneGrid : public CTestListGrid {
 public:
  using CTestListGrid::CTestListGrid;
  void OnComboChanged(int row, int, CGridComboBox* combo) override {
    CommitCell(GetIndex(row), combo, std::to_string(combo->currentIndex() + 1));
  }
};

// Whatever a grid's own commit makes of an item, only the user's choice reaches it: focus
// passing through a combo, or validating it, keeps a value it shows and one it has no item for.
TEST_F(ListGridTest, OnlyTheUsersChoiceReachesAGridsOwnCommit) {
  host.typed.At(P(11)).value = "1";  // shows "Mid"; its own commit would store 2
  host.typed.AddTyped(P(14), TYPE_BYTE, Number("7", "0", "255")).choices = {"A", "B"};
  grid = std::make_unique<CPlusOneGrid>(std::vector<CParamIndex>{P(11), P(14)}, GRID_COMBO, &owner,
                                        &owner, host.typed, rules);
  grid->Create(0, 0);
  grid->SetGridPos(0, 0, true);
  owner.show();
  QApplication::setActiveWindow(&owner);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
  CGridComboBox* shown = Cell(0).combo;
  CGridComboBox* unlisted = Cell(1).combo;
  EXPECT_EQ(shown->currentText(), "Mid");
  EXPECT_EQ(unlisted->currentIndex(), -1);

  for (int pass = 0; pass < 2; ++pass) {
    shown->setFocus();
    unlisted->setFocus();
    shown->setFocus();
  }
  EXPECT_TRUE(grid->ValidateCurrentCell());
  grid->SetCurrentCell(1, 0);
  EXPECT_TRUE(grid->ValidateCurrentCell());
  EXPECT_EQ(host.typed.Value(P(11)), "1");
  EXPECT_EQ(host.typed.Value(P(14)), "7");
  EXPECT_EQ(host.modified, 0);

  unlisted->setCurrentIndex(1);
  emit unlisted->activated(1);
  EXPECT_EQ(host.typed.Value(P(14)), "2");
  EXPECT_EQ(host.modified, 1);
}

// A grid that keeps a copy of each value its edit commits, as the pages that keep an older
// parameter in step do.
class CCopyingGrid : public CTestListGrid {
 public:
  using CTestListGrid::CTestListGrid;
  void OnEditChanged(int row, int, CGridEdit* edit) override {
    if (CommitTypedCell(GetIndex(row), edit, edit->text())) ++copies;
  }
  int copies = 0;
};

// Leaving the page reaches a grid's own edit commit only with text the user changed: an
// unchanged cell is checked as stored and nothing kept in step is written. A refused text, typed
// or written by a step, stays the user's, and leaving the page checks it again.
TEST_F(ListGridTest, OnlyTheUsersChangeReachesAGridsOwnEditCommit) {
  grid = std::make_unique<CCopyingGrid>(std::vector<CParamIndex>{P(20)}, GRID_EDIT, &owner, &owner,
                                        host.typed, rules);
  grid->Create(0, 0);
  grid->SetGridPos(0, 0, true);
  auto& copying = static_cast<CCopyingGrid&>(*grid);
  CGridEdit* edit = Cell(0).edit;
  grid->SetCurrentCell(0, 0);
  EXPECT_TRUE(grid->ValidateCurrentCell());
  EXPECT_EQ(copying.copies, 0);
  EXPECT_EQ(host.modified, 0);

  host.typed.At(P(20)).value = "60";  // beyond its rule: the check of the stored value refuses it
  EXPECT_FALSE(grid->ValidateCurrentCell());
  host.typed.At(P(20)).value = "20";
  owner.RefreshAll();

  PutTyped(edit, "30");
  EXPECT_TRUE(grid->ValidateCurrentCell());
  EXPECT_EQ(copying.copies, 1);
  EXPECT_EQ(host.typed.Value(P(20)), "30");

  edit->setText("99");  // as a step writes it, then commits it
  grid->OnEditChanged(0, 0, edit);
  EXPECT_TRUE(owner.IsErrorPending());
  EXPECT_FALSE(grid->ValidateCurrentCell());
  EXPECT_EQ(host.typed.Value(P(20)), "30");
  EXPECT_EQ(copying.copies, 1);
}

TEST_F(ListGridTest, ACombolessTypeIsAProgrammingError) {
  Make({P(13)}, GRID_EDIT);
  CGridComboBox combo(*grid, 0, 0, nullptr);
  try {
    grid->OnComboChanged(0, 0, &combo);
    FAIL();
  } catch (const std::string& text) {
    EXPECT_EQ(text, "CListGrid::GetCell: Unexpected type");
  }
}

// The elements of one list share their rule's name: each is told apart by its sub-index.
TEST_F(ListGridTest, TitlesAreNameElementAndUnit) {
  host.typed.At(P(20)).name = "Delay";
  host.typed.At(P(13)).name = "Count";
  for (int element = 0; element <= 1; ++element)
    host.typed.AddTyped(P(30, element), TYPE_BYTE, Number("0")).name = "Key";
  Make({P(20), P(13), P(30, 0), P(30, 1)}, GRID_EDIT);
  EXPECT_EQ(grid->GetRowTitle(0), "Delay s");
  EXPECT_EQ(grid->GetRowTitle(1), "Count");
  EXPECT_EQ(grid->GetRowTitle(2), "Key #0");
  EXPECT_EQ(grid->GetRowTitle(3), "Key #1");
}

TEST_F(ListGridTest, LineFeedsShowAsTheMarkAndCommitBack) {
  Make({P(12)}, GRID_EDIT);
  CGridEdit* edit = Cell(0).edit;
  EXPECT_EQ(edit->text(), QString("one") + QChar(0xB6) + "two");
  edit->setText(QString("a") + QChar(0xB6) + "b");
  grid->OnEditChanged(0, 0, edit);
  EXPECT_EQ(host.typed.Value(P(12)), "a\nb");
}

TEST_F(ListGridTest, ParameterTwentySevenSeventyFiveStepsBySix) {
  Make({P(2775)}, GRID_SPIN);
  CGridSpin* spin = Cell(0).spin;
  spin->Step(1);
  EXPECT_EQ(host.typed.Value(P(2775)), "378");
  spin->Step(1);
  EXPECT_EQ(host.typed.Value(P(2775)), "378");
  EXPECT_EQ(Cell(0).edit->text(), "378");

  host.typed.At(P(2775)).value = "6";
  grid->Redraw();
  FlushRetired();
  Cell(0).spin->Step(-1);
  EXPECT_EQ(host.typed.Value(P(2775)), "0");
}

TEST_F(ListGridTest, ARefusedTypedValueLocksScrollingAndSpinsUntilAGoodCommit) {
  std::vector<CParamIndex> rows(12, P(20));
  Make(rows, GRID_SPIN);
  CGridEdit* edit = Cell(0).edit;
  CGridSpin* spin = Cell(0).spin;
  edit->setText("99");
  edit->setModified(true);
  spin->Step(1);  // commits the typed text first: refused, so no step
  EXPECT_EQ(host.typed.Value(P(20)), "20");
  EXPECT_EQ(edit->text(), "99");
  EXPECT_FALSE(grid->VerticalBar()->isEnabled());
  EXPECT_FALSE(spin->isEnabled());
  grid->OnVScroll(CGridControl::SB_LINEDOWN);
  EXPECT_EQ(grid->GetFirstRow(), 0);

  edit->setText("30");
  grid->OnEditChanged(0, 0, edit);
  EXPECT_EQ(host.typed.Value(P(20)), "30");
  EXPECT_TRUE(grid->VerticalBar()->isEnabled());
  EXPECT_TRUE(spin->isEnabled());
}

// Text typed into a cell and not left is committed before any scroll moves the window; a value
// refused holds the window where it is, as it holds the page: the wheel over the bar or over the
// cells, the bar's arrows, its page steps, its thumb dragged and the keys on the bar. The cell
// keeps the text for its own row, which the user then mends there.
TEST_F(ListGridTest, ARefusedValueStopsEveryScroll) {
  std::vector<CParamIndex> rows;
  for (int row = 0; row < 12; ++row) {
    rows.push_back(P(30 + row));
    host.typed.AddTyped(rows.back(), TYPE_BYTE, Number(std::to_string(row)));
  }
  const auto wheel = [](QWidget* over) {
    const QPointF inside(over->width() / 2.0, over->height() / 2.0);
    QWheelEvent event(inside, over->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(over, &event);
  };
  struct Way {
    const char* name;
    std::function<void(CGridControl&, CGridEdit&)> scroll;
    bool scrolls = true;  // the wheel over a cell scrolls the page, not the grid
  };
  const Way ways[] = {
      {"wheel over the bar", [&](CGridControl& g, CGridEdit&) { wheel(g.VerticalBar()); }},
      {"wheel over the cell", [&](CGridControl&, CGridEdit& cell) { wheel(&cell); }, false},
      {"arrow",
       [](CGridControl& g, CGridEdit&) {
         g.VerticalBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
       }},
      {"page down",
       [](CGridControl& g, CGridEdit&) {
         g.VerticalBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
       }},
      {"thumb dragged",
       [](CGridControl& g, CGridEdit&) {
         QScrollBar* bar = g.VerticalBar();
         bar->setSliderDown(true);
         bar->setSliderPosition(2);
         bar->setSliderDown(false);
       }},
      {"keys on the bar",
       [](CGridControl& g, CGridEdit&) {
         QTest::keyClick(g.VerticalBar(), Qt::Key_PageDown);
         QTest::keyClick(g.VerticalBar(), Qt::Key_Down);
       }},
  };
  for (const int typedRow : {0, 1}) {  // the top-left cell, whose neighbour takes the focus
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(way.name) + " from row " + std::to_string(typedRow));
      Make(rows, GRID_EDIT);
      ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
      QPointer<CGridEdit> edit = Cell(typedRow).edit;
      edit->setFocus();
      edit->selectAll();
      QTest::keyClicks(edit, "99");

      way.scroll(*grid, *edit);
      FlushRetired();

      EXPECT_EQ(grid->GetFirstRow(), 0);
      EXPECT_EQ(grid->VerticalBar()->value(), 0);
      ASSERT_TRUE(edit);
      EXPECT_EQ(edit->text(), "99");
      EXPECT_EQ(QApplication::focusWidget(), edit.data());
      EXPECT_EQ(owner.IsErrorPending(), way.scrolls);
      EXPECT_EQ(host.typed.Value(rows[typedRow]), std::to_string(typedRow));

      edit->selectAll();
      QTest::keyClicks(edit, "40");
      Cell(typedRow + 1).edit->setFocus();  // the cell is left
      EXPECT_FALSE(owner.IsErrorPending()) << host.status;
      EXPECT_EQ(host.typed.Value(rows[typedRow]), "40");
      host.typed.At(rows[typedRow]).value = std::to_string(typedRow);
      grid.reset();
      FlushRetired();
    }
  }
}

// The spin follows a typed value, so that a step starts from what was stored.
TEST_F(ListGridTest, ASpinStepsFromTheLastCommittedValue) {
  Make({P(20)}, GRID_SPIN);
  CGridEdit* edit = Cell(0).edit;
  edit->setText("30");
  grid->OnEditChanged(0, 0, edit);
  EXPECT_EQ(Cell(0).spin->Position(), 30);
  Cell(0).spin->Step(1);
  EXPECT_EQ(host.typed.Value(P(20)), "31");

  edit->setText("40");
  edit->setModified(true);
  Cell(0).spin->Step(-1);
  EXPECT_EQ(host.typed.Value(P(20)), "39");
}

TEST_F(ListGridTest, GotoParameterFocusesItsRowOrChangesNothing) {
  std::vector<CParamIndex> rows(15, P(13));
  rows[13] = P(20);
  Make(rows, GRID_EDIT);
  EXPECT_FALSE(grid->GotoParameter(P(11)));
  EXPECT_EQ(grid->GetFirstRow(), 0);
  EXPECT_TRUE(grid->GotoParameter(P(20)));
  EXPECT_EQ(grid->GetFirstRow(), 5);
  int type = 0;
  EXPECT_EQ(grid->GetControlByIndex(P(20), &type), Cell(13).edit);
  EXPECT_EQ(type, GRID_EDIT);
}

TEST_F(ListGridTest, NoVisibleRowTitleHidesTheScrollBars) {
  class CUntitledGrid : public CTestListGrid {
   public:
    using CTestListGrid::CTestListGrid;
    bool IsRowTitleVisible(int) override { return false; }
  };
  CUntitledGrid untitled(std::vector<CParamIndex>(12, P(13)), GRID_EDIT, &owner, &owner, host.typed,
                         rules);
  untitled.Create(0, 0);
  untitled.SetGridPos(0, 0, true);
  owner.show();
  EXPECT_FALSE(untitled.VerticalBar()->isVisible());
}

class CyrillicEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CCyrillicEdit::SetRussianCustomisationTest([this] { return russian; });
    platform::qt::SetProgramCodePage([this] { return codePage; });
    CPageEdit::SetRefusalReport(
        [this](const CPageEdit::Refusal& refusal) { reports.push_back(refusal); });
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(edit = new CCyrillicEdit(true));
    layout->addWidget(other = new CCyrillicEdit(false));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  void TearDown() override {
    CCyrillicEdit::SetRussianCustomisationTest({});
    platform::qt::SetProgramCodePage({});
    CPageEdit::SetRefusalReport({});
  }
  // Types each letter as a key of its own, as QTest::keyClicks does for ASCII (its key table
  // stops there); a letter beyond U+FFFF is one key's two characters.
  static void Type(QWidget* widget, const QString& text) {
    for (char32_t letter : text.toStdU32String()) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                      QString::fromUcs4(&letter, 1));
      QCoreApplication::sendEvent(widget, &press);
    }
  }
  // Pastes `text` from the clipboard with the paste key.
  static void Paste(QWidget* widget, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keySequence(widget, QKeySequence::Paste);
  }

  QApplication& app = TestApp();
  bool russian = true;
  platform::CodePage codePage = platform::CodePage::Windows1251;
  std::vector<CPageEdit::Refusal> reports;
  QWidget window;
  CCyrillicEdit* edit = nullptr;
  CCyrillicEdit* other = nullptr;
};

TEST_F(CyrillicEditTest, ARussianCustomisationTypesRussianWhileTheEditHasTheFocus) {
  using platform::qt::KeyboardLayout;
  edit->setFocus();
  EXPECT_EQ(platform::qt::ActiveKeyboardLayout(), KeyboardLayout::Russian);
  QTest::keyClicks(edit, "Ghbdtn1");
  EXPECT_EQ(edit->text(), QString::fromUtf8("Привет1"));
  other->setFocus();
  EXPECT_EQ(platform::qt::ActiveKeyboardLayout(), KeyboardLayout::StartUp);
  QTest::keyClicks(other, "q");
  EXPECT_EQ(other->text(), "q");
}

TEST_F(CyrillicEditTest, OtherCustomisationsNeverSwitchTheLayout) {
  russian = false;
  platform::qt::ActivateKeyboardLayout(platform::qt::KeyboardLayout::StartUp);
  other->setFocus();
  edit->setFocus();
  EXPECT_EQ(platform::qt::ActiveKeyboardLayout(), platform::qt::KeyboardLayout::StartUp);
  QTest::keyClicks(edit, "q");
  EXPECT_EQ(edit->text(), "q");
}

// Each code page takes the letters it holds, typed or pasted; every other character is refused
// and reported, whatever the layout: a letter beyond U+FFFF as one letter.
TEST_F(CyrillicEditTest, TextTheCodePageCannotHoldIsRefusedAndReported) {
  russian = false;
  struct Case {
    platform::CodePage codePage;
    QString kept;
    QStringList refused;
  } cases[] = {
      {platform::CodePage::Latin1, "Grüße Café ¶", {"ж", "€", "中", "\U0001F600"}},
      {platform::CodePage::Windows1251, "Жена € ¶", {"ü", "ß", "中", "\U0001F600"}},
  };
  for (const Case& c : cases) {
    codePage = c.codePage;
    reports.clear();
    edit->clear();
    edit->setFocus();
    Type(edit, c.kept);
    for (const QString& refused : c.refused) Type(edit, refused);
    EXPECT_EQ(edit->text(), c.kept);
    Paste(edit, "x" + c.refused.front());  // a paste with one letter refused is refused whole
    EXPECT_EQ(edit->text(), c.kept);
    ASSERT_EQ(reports.size(), c.refused.size() + 1);
    for (std::size_t i = 0; i < reports.size(); ++i) {
      const QString refused = c.refused[static_cast<qsizetype>(i % c.refused.size())];
      EXPECT_EQ(reports[i].kind, CPageEdit::Refusal::Kind::Letters);
      EXPECT_EQ(reports[i].letters, refused.toStdU32String());
    }
  }
  edit->setText("ok");
  QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);  // line breaks not enabled
  EXPECT_EQ(edit->text(), "ok");
}

// A paste an edit refuses, or cuts to its text's room, is told: the letters the text cannot keep
// (a 16-bit set's text keeps every letter of UCS-2 but none beyond U+FFFF and no surrogate half),
// a control character, the room.
TEST_F(CyrillicEditTest, EveryRefusalOfAPasteIsTold) {
  russian = false;
  using character_set::LetterForm;
  using Kind = CPageEdit::Refusal::Kind;
  struct Case {
    LetterForm form;
    QString pasted;
    QString kept;
    std::optional<Kind> told;
    std::u32string letters;
    int room = 0;
  };
  const QString kLong(2000, 'a');
  const Case cases[] = {
      {LetterForm::CodePage, "a\tb", "", Kind::ControlCharacters, U"\t"},
      {LetterForm::CodePage, "x\ny", "", Kind::ControlCharacters, U"\n"},
      {LetterForm::CodePage, QString::fromUtf16(u"x\0y", 3), "", Kind::ControlCharacters,
       std::u32string(1, U'\0')},
      {LetterForm::CodePage, "Ω", "", Kind::Letters, U"Ω"},
      {LetterForm::Ucs2, "Ωé中\u0301", "Ωé中\u0301", std::nullopt, U""},
      {LetterForm::Ucs2, "A\U0001F600", "", Kind::Letters, U"\U0001F600"},
      {LetterForm::Ucs2, QString::fromUtf16(u"\xD83DX", 2), "", Kind::Letters, U"\xD83D"},
      {LetterForm::CodePage, kLong, kLong.left(24), Kind::TooLong, U"", 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pasted.left(8).toStdString());
    edit->clear();
    edit->SetLetterForm(c.form);
    edit->setMaxLength(c.room > 0 ? c.room : 32767);
    edit->setFocus();
    reports.clear();
    Paste(edit, c.pasted);
    EXPECT_EQ(edit->text(), c.kept);
    ASSERT_EQ(reports.size(), c.told ? 1u : 0u);
    if (!c.told) continue;
    EXPECT_EQ(reports[0].kind, *c.told);
    EXPECT_EQ(reports[0].letters, c.letters);
    EXPECT_EQ(reports[0].room, c.room);
  }
  // A text the page shows is held whatever it holds; only what the user adds is refused.
  reports.clear();
  edit->SetLetterForm(LetterForm::CodePage);
  edit->setText("a\tb");
  EXPECT_EQ(edit->text(), "a\tb");
  EXPECT_TRUE(reports.empty());
}

// Also when the customisation stopped being Russian first (another one was opened).
TEST_F(CyrillicEditTest, DestroyingAFocusedEditRestoresTheStartUpLayout) {
  edit->setFocus();
  ASSERT_EQ(platform::qt::ActiveKeyboardLayout(), platform::qt::KeyboardLayout::Russian);
  russian = false;
  delete edit;
  EXPECT_EQ(platform::qt::ActiveKeyboardLayout(), platform::qt::KeyboardLayout::StartUp);
}

}  // namespace

namespace {

class CTimersPage : public CListGridPage {
 public:
  explicit CTimersPage(CPageHost& host) : CListGridPage(610, host) {
    BuildPage(1, {{"Timers", {page::Edit(1001, "Count", P(13))}}});
    AddGrid({.id = 2001, .column = {GRID_SPIN, 120}, .rows = {P(20), P(2775)}});
  }
};

TEST_F(ListGridTest, APageDeclaresAGridByItsColumnAndRows) {
  host.rules = &rules;
  CTimersPage page(host);
  page.show();
  CListGrid* declared = page.Grid(2001);
  ASSERT_NE(declared, nullptr);
  int type = 0;
  CGridCellControls* cell = declared->LogicalToPhysical(1, 0, &type);
  EXPECT_EQ(type, GRID_SPIN);
  EXPECT_EQ(cell->edit->text(), "372");

  cell->edit->setText("999");
  declared->OnEditChanged(1, 0, cell->edit);
  EXPECT_TRUE(page.IsErrorPending());
  EXPECT_FALSE(cell->spin->isEnabled());
  EXPECT_FALSE(page.ValidateGrids());
  page.SetToDefault();
  EXPECT_TRUE(cell->spin->isEnabled());
  EXPECT_TRUE(page.GotoGridParameter(P(20)));
  EXPECT_FALSE(page.GotoGridParameter(P(11)));
}

}  // namespace
