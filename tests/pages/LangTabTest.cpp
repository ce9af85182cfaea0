// The Lang. tab in a form view over a default customisation, with the program's own page host:
// the character set's list, the tab built again after a new character set, and the predefined
// strings' grid with Cyrillic texts kept through the customisation files.

#include <gtest/gtest.h>

#include <QKeyEvent>

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QScrollBar>
#include <tuple>

#include "BoxModelHost.h"
#include "TabViewTest.h"
#include "editing/GridCells.h"
#include "editing/ViewPageHost.h"
#include "model/BinaryArchive.h"
#include "model/CharacterSet.h"
#include "model/TabIndex.h"
#include "pages/general/GeneralPages.h"
#include "platform/qt/ProgramText.h"
#include "tests/editing/ShownBoxes.h"

namespace {

constexpr int kCharacterSet = 1036, kStrings = 1200;
using page::P;

class LangTabTest : public TabViewTest {
 protected:
  void SetUp() override {
    TabViewTest::SetUp();
    ProgramTabs().InstallIn(view, viewHost);
  }
  // The pages go before the host they were made with.
  void TearDown() override { view.SelectTab(kNoTab, false, true); }
  CParaLang& Open() {
    view.SelectTab(kNoTab, false, true);
    EXPECT_TRUE(view.SelectTab(kLangTab, false, true));
    return *dynamic_cast<CParaLang*>(view.GetTabWindow());
  }
  std::string Stored(const CParamIndex& index) { return host.access.GetText(index); }

  int modified = 0;
  CViewPageHost viewHost{frame, view, host.access, host.rules, [this] { ++modified; }};
};

// Each stored character set selects its entry; one the list does not show selects nothing and
// is kept when the page is left.
TEST_F(LangTabTest, TheCharacterSetListShowsItsMap) {
  const std::pair<const char*, int> cases[] = {{"1", 0}, {"5", 1}, {"26", 2}, {"60", 3}, {"7", -1}};
  for (const auto& [stored, position] : cases) {
    host.access.SetText(P(8301), stored);
    CParaLang& page = Open();
    EXPECT_EQ(page.Control<QComboBox>(kCharacterSet)->currentIndex(), position) << stored;
    EXPECT_TRUE(page.ValidatePage());
    EXPECT_EQ(Stored(P(8301)), stored);
  }
  EXPECT_EQ(modified, 0);
}

// Choosing a character set stores it and builds the tab again once the choice has returned:
// the page that handled the choice is gone afterwards, the new one shows the stored value.
TEST_F(LangTabTest, ChoosingACharacterSetRebuildsTheTab) {
  QPointer<CParaLang> page = &Open();
  Choose(page->Control<QComboBox>(kCharacterSet), 1);
  EXPECT_EQ(Stored(P(8301)), "5");
  EXPECT_EQ(modified, 1);
  ASSERT_TRUE(page);  // not deleted inside the list's own signal
  QApplication::processEvents();
  EXPECT_FALSE(page);
  auto* rebuilt = dynamic_cast<CParaLang*>(view.GetTabWindow());
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(view.GetCurrentTab(), kLangTab);
  EXPECT_EQ(rebuilt->Control<QComboBox>(kCharacterSet)->currentText(), "Cyrillic");
}

// A character set whose radio would not show a stored text's letters is not taken without the
// user's Yes (a host without a user keeps the old set): the texts keep their letters. 5555 keeps
// no 16-bit copy, so a 16-bit set keeps it in Windows-1251, which lacks é.
TEST_F(LangTabTest, ACharacterSetThatWouldChangeALetterIsKeptWithoutAYes) {
  host.access.SetText(P(5555), "Caf\xE9");
  QPointer<CParaLang> page = &Open();
  Choose(page->Control<QComboBox>(kCharacterSet), 2);
  QApplication::processEvents();
  EXPECT_EQ(Stored(P(8301)), "1");
  EXPECT_EQ(Stored(P(5555)), "Caf\xE9");
  EXPECT_EQ(modified, 0);
  auto* rebuilt = dynamic_cast<CParaLang*>(view.GetTabWindow());
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(rebuilt->Control<QComboBox>(kCharacterSet)->currentText(), "Latin 1");
}

// With the program's boxes really shown, the question taking the focus from the list: choosing
// "Unicode (UCS-2)" for a Latin 1 customisation whose text without a 16-bit copy holds an é asks
// once, and the answer decides (a second question would be answered the other way). No keeps the
// set and the letter, Yes takes the set and the letter the set cannot hold becomes "?". Leaving
// the tab asks nothing.
TEST_F(LangTabTest, ANewCharacterSetIsAskedOnceAndTheAnswerDecides) {
  BoxModelHost asking(RuleFilePageHost::RuleFile());
  const std::string unicode = std::to_string(character_set::kUcs2);
  for (const auto& [answer, set, text] : {std::tuple{QMessageBox::No, std::string("1"), "Caf\xE9"},
                                          std::tuple{QMessageBox::Yes, unicode, "Caf?"}}) {
    SCOPED_TRACE(set);
    host.access.SetText(P(8301), "1");
    host.access.SetText(P(5555), "Caf\xE9");
    ShownBoxes boxes({answer, answer == QMessageBox::Yes ? QMessageBox::No : QMessageBox::Yes});
    QPointer<CParaLang> page = &Open();
    Choose(page->Control<QComboBox>(kCharacterSet), 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page; }));  // the tab is built again
    EXPECT_EQ(Stored(P(8301)), set);
    EXPECT_EQ(Stored(P(5555)), text);
    EXPECT_TRUE(view.SelectTab(kNoTab, true, true));
    EXPECT_EQ(boxes.Questions(), 1);
    EXPECT_EQ(boxes.overAnother, 0);
  }
}

// A click on the room below the grid's last shown row, where no control stands, leaves the focus
// in the edit the user was in: what is typed or pasted next goes there.
TEST_F(LangTabTest, AClickWhereNoControlStandsLeavesTheFocusWhereItWas) {
  CParaLang& page = Open();
  CListGrid& grid = *page.Grid(kStrings);
  int type = 0;
  CGridEdit* edit = grid.LogicalToPhysical(9, 0, &type)->edit;
  edit->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), edit);
  const QPoint below = edit->mapTo(&page, QPoint(edit->width() / 2, edit->height() + 3));
  QWidget* target = page.childAt(below) ? page.childAt(below) : &page;
  ASSERT_EQ(target->focusPolicy(), Qt::NoFocus) << target->metaObject()->className();
  QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&page, below));
  EXPECT_EQ(QApplication::focusWidget(), edit);
}

// The grid has a row for each predefined string the radio shows, in the page's order.
TEST_F(LangTabTest, TheGridHasARowPerVisibleString) {
  const std::pair<const char*, int> cases[] = {{"BKD", 227}, {"BK1", 225}};
  for (const auto& [productType, rows] : cases) {
    host.SetRadio(productType, "TS");
    CListGrid& grid = *Open().Grid(kStrings);
    EXPECT_EQ(grid.GetMaxRow(), rows) << productType;
    EXPECT_EQ(grid.FindRow(P(8735)) >= 0, rows == 227);
    EXPECT_EQ(grid.GetIndex(91), rows == 227 ? P(8735) : P(8721));
  }
}

// Cyrillic texts typed into the strings are stored in the program's code page and come back
// from a saved .cst and .csu file.
TEST_F(LangTabTest, CyrillicStringsRoundTripThroughFiles) {
  host.SetRadio("BKD", "TS");
  host.access.SetText(P(8301), "5");
  CParaLang& page = Open();
  CListGrid& grid = *page.Grid(kStrings);
  ASSERT_EQ(grid.GetMaxRow(), 227);
  EXPECT_EQ(grid.GetIndex(0), P(8310));
  EXPECT_EQ(grid.GetIndex(226), P(8829));
  EXPECT_TRUE(grid.VerticalBar() && grid.VerticalBar()->isVisibleTo(&grid));

  const QString first = QString::fromUtf8("Вызов завершён"), status = QString::fromUtf8("Тревога");
  const int statusRow = grid.FindRow(P(3365, 0));
  ASSERT_GT(statusRow, 0);
  for (const auto& [row, text] : {std::pair{0, first}, std::pair{statusRow, status}}) {
    grid.SetGridPos(row, 0, true);
    int type = 0;
    CGridEdit* edit = grid.LogicalToPhysical(row, 0, &type)->edit;
    ASSERT_TRUE(edit->IsCyrillic());
    edit->setText(text);
    grid.OnEditChanged(row, 0, edit);
  }
  EXPECT_FALSE(page.IsErrorPending());
  EXPECT_EQ(platform::qt::FromProgramText(Stored(P(8310))), first);

  for (const char* name : {"strings.cst", "strings.csu"}) {
    SCOPED_TRACE(name);
    CArchive saved(CArchive::store, name);
    host.store.Serialize(saved);
    CustomisationStore loaded(0, 0, RuleFilePageHost::RuleFile().c_str(), 3);
    loaded.SetDefaults();
    CArchive reading(CArchive::load, name, saved.Bytes());
    loaded.Serialize(reading);
    EXPECT_EQ(platform::qt::FromProgramText(loaded.GetValueText(P(8310))), first);
    EXPECT_EQ(platform::qt::FromProgramText(loaded.GetValueText(P(3365, 0))), status);
    EXPECT_EQ(loaded.GetValueText(P(8301)), "5");
  }
}

// A character the program's code page cannot hold is not taken; a string the rule refuses
// (longer than its width) is reported and changes nothing.
TEST_F(LangTabTest, BadStringsAreRefused) {
  CParaLang& page = Open();
  CListGrid& grid = *page.Grid(kStrings);
  int type = 0;
  CGridEdit* edit = grid.LogicalToPhysical(0, 0, &type)->edit;
  edit->setFocus();
  // A character Windows-1251 cannot hold, as a keyboard method would type it.
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("中"));
  QApplication::sendEvent(edit, &typed);
  EXPECT_EQ(edit->text(), "");
  edit->setMaxLength(100);
  edit->setText(QString(30, QChar('x')));
  grid.OnEditChanged(0, 0, edit);
  EXPECT_TRUE(page.IsErrorPending());
  EXPECT_EQ(Stored(P(8310)), "");
}

// A Cyrillic customisation's string takes the letters of the radio's ISO 8859-5, ё and № among
// them, and refuses one the radio lacks, such as the guillemets.
TEST_F(LangTabTest, AStringTakesOnlyTheLettersItsRadioShows) {
  host.access.SetText(P(8301), "5");
  CParaLang& page = Open();
  CListGrid& grid = *page.Grid(kStrings);
  int type = 0;
  CGridEdit* edit = grid.LogicalToPhysical(0, 0, &type)->edit;
  edit->setFocus();
  edit->setText(QString::fromUtf8("«Привет»"));
  grid.OnEditChanged(0, 0, edit);
  EXPECT_TRUE(page.IsErrorPending());
  EXPECT_EQ(Stored(P(8310)), "");
  edit->setText(QString::fromUtf8("ёЁ № 5"));
  grid.OnEditChanged(0, 0, edit);
  EXPECT_FALSE(page.IsErrorPending());
  EXPECT_EQ(platform::qt::FromProgramText(Stored(P(8310))), QString::fromUtf8("ёЁ № 5"));
}

}  // namespace
