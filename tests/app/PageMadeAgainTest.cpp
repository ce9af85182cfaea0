// The program makes the shown page again after a value went into one of its grid's cells: a
// radio that connects or goes away, key material shown or hidden, a log-on, Log Off, File >
// Open, Save As, Options > Environment, a legacy conversion, closing the window, the tab chosen
// again. A grid makes its cells again at every redraw, so the page that last committed a cell
// holds no control that may be gone. Under AddressSanitizer a deleted control read fails the
// test. A value taken is stored and shown; a refused value the page holds stops what the user
// asked for, or, where the program itself makes the page again, is typed into its new control
// and held as before (or, where the page made again does not show it, the user is told).

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "PageWalk.h"
#include "TypedValueProgram.h"
#include "app/EnvironmentDialog.h"
#include "app/FrameUserHost.h"
#include "app/LogOnDialog.h"
#include "app/QMVFormView.h"
#include "editing/GridCells.h"
#include "editing/GridControl.h"
#include "model/TabIndex.h"
#include "platform/qt/VetoTabBar.h"

namespace {

// How a value goes into a cell.
enum class Entry { TypedAndLeftByTab, ChosenFromAList, RowCheck, RefusedAndHeld };

std::string Name(Entry entry) {
  switch (entry) {
    case Entry::TypedAndLeftByTab:
      return "typed and left by Tab";
    case Entry::ChosenFromAList:
      return "chosen from a list";
    case Entry::RowCheck:
      return "a row check";
    case Entry::RefusedAndHeld:
      return "refused and held";
  }
  return {};
}

// The subject menu list (3011) offers DIRECTORY, STATUS and MESSAGE; the status list has
// entries in use.
constexpr int kSubjects = 3011, kStatusNumber = 3125, kTrunkedQuickGroup = 3471;

class PageMadeAgainTest : public TypedValueProgram {
 protected:
  void SetUp() override {
    TypedValueProgram::SetUp();
    if (HasFatalFailure()) return;
    for (int entry = 0; entry < 3; ++entry)
      Doc().SetText(CParamIndex(kSubjects, entry), std::to_string(entry));
    for (int entry = 2; entry <= 4; ++entry)
      Doc().SetText(CParamIndex(kStatusNumber, entry), std::to_string(33000 + entry));
    Doc().SetText(CParamIndex(kTrunkedQuickGroup, 0), "1");
  }

  CQMVFormView& View() { return *Frame().GetFormView(); }
  CParameterDlg* ShownPage() { return dynamic_cast<CParameterDlg*>(page_walk::ShownPage(View())); }
  std::string StatusText() { return Frame().StatusPanes().Message(); }

  // Goes to the parameter's cell as the user's Goto does; the cell's control, focused.
  QWidget* GoToCell(const CParamIndex& index) {
    QApplication::setActiveWindow(&Frame());
    editing->Commands().Navigator().GotoParameter(index, true);
    return QApplication::focusWidget();
  }
  // Types `text` into the focused edit and leaves it by Tab.
  static void TypeAndTab(QLineEdit& edit, const QString& text) {
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, text);
    QTest::keyClick(&edit, Qt::Key_Tab);
  }
  void SetToDefault() {
    Frame().Commands().Action(cmd::SetToDefault)->trigger();
    RunPostedEvents();
  }

  // The values of the parameters the page shows in its grids.
  using Values = std::vector<std::pair<CParamIndex, std::string>>;
  Values GridValues(CParameterDlg& page) {
    Values values;
    for (const CParameterDlg::Shown& shown : page.ShownParameters())
      if (shown.grid && page_walk::IsShownVisible(page, shown))
        values.emplace_back(shown.index, Text(shown.index));
    return values;
  }

  // What the value entered is, to check after the page is made again.
  struct Entered {
    CParamIndex index;
    QString refused;     // the text the page holds refused; empty for a value taken
    QString shown = {};  // what the cell showed before it was typed over
  };

  // Puts a value into a cell of the shown page by `entry`, in the first few cells of the kind
  // it needs; nullopt when none takes it.
  std::optional<Entered> Enter(Entry entry) {
    const QPointer<CParameterDlg> page = ShownPage();
    if (!page) return std::nullopt;
    int tried = 0;
    for (const CParameterDlg::Shown& shown : page->ShownParameters()) {
      CGridControl* grid = shown.grid;
      if (!grid || !page_walk::IsShownVisible(*page, shown)) continue;
      if (!grid->IsCellVisible(shown.row, shown.column) ||
          !grid->IsCellEnabled(shown.row, shown.column))
        continue;
      const int type = grid->GetCellType(shown.row, shown.column);
      const bool fits = entry == Entry::RowCheck
                            ? grid->GetRowCheckStyle() == 1 && grid->GetRowCheckWidth() > 0
                        : entry == Entry::ChosenFromAList ? type == GRID_COMBO
                                                          : type == GRID_EDIT || type == GRID_SPIN;
      if (!fits) continue;
      if (++tried > 3) return std::nullopt;
      if (entry == Entry::RowCheck) return ClickRowCheck(*grid, shown);
      QWidget* focused = GoToCell(shown.index);
      if (!focused || !page || ShownPage() != page) return std::nullopt;  // a goto left the page
      if (auto entered = EnterInto(entry, *focused, shown.index)) return entered;
      if (!page || ShownPage() != page) return std::nullopt;
    }
    return std::nullopt;
  }

  std::optional<Entered> EnterInto(Entry entry, QWidget& focused, const CParamIndex& index) {
    if (auto* combo = qobject_cast<CGridComboBox*>(&focused)) {
      if (combo->count() < 2) return std::nullopt;
      QTest::keyClick(combo,
                      combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
      if (!Frame().HasParameterError()) return Entered{index, {}};
      SetToDefault();
      return std::nullopt;
    }
    auto* edit = qobject_cast<CGridEdit*>(&focused);
    if (!edit || edit->isReadOnly()) return std::nullopt;
    if (entry == Entry::TypedAndLeftByTab) {
      const QString shownText = edit->text();
      for (const QString& text : {QString("1"), QString("0"), shownText}) {
        TypeAndTab(*edit, text);
        if (!Frame().HasParameterError()) return Entered{index, {}};
        SetToDefault();
        edit = qobject_cast<CGridEdit*>(GoToCell(index));
        if (!edit) return std::nullopt;
      }
      return std::nullopt;
    }
    const QString shownText = edit->text();
    for (const QString& text : {QString("99999999999"), QString("zz")}) {
      TypeAndTab(*edit, text);
      if (Frame().HasParameterError()) return Entered{index, edit->text(), shownText};
    }
    return std::nullopt;
  }

  // Ticks or clears the row check of the cell's row, brought into the window first.
  std::optional<Entered> ClickRowCheck(CGridControl& grid, const CParameterDlg::Shown& shown) {
    grid.SetGridFocus(shown.row, shown.column);
    QCheckBox* check = grid.RowCheck(shown.row - grid.GetFirstRow());
    if (!check->isVisible() || !check->isEnabled()) return std::nullopt;
    QTest::mouseClick(check, Qt::LeftButton);
    return Entered{shown.index, {}};
  }

  // After the page was made again: the value taken is stored and shown on the page; a refused
  // value is held in its new control, as it was, and mended by Set to Default.
  void ExpectKept(const Entered& entered, const Values& stored) {
    for (const auto& [index, value] : stored)
      EXPECT_EQ(Text(index), value) << ParamMessagePrefix(index);
    if (entered.refused.isEmpty()) {
      EXPECT_FALSE(Frame().HasParameterError()) << StatusText();
      return;
    }
    const auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr) << "the refused value is not in its control";
    EXPECT_EQ(edit->text(), entered.refused);
    EXPECT_TRUE(Frame().HasParameterError());
    EXPECT_EQ(StatusText().rfind(ParamMessagePrefix(entered.index), 0), 0u) << StatusText();
    // Set to Default mends it, or, on a page that has none, the text shown before.
    SetToDefault();
    if (Frame().HasParameterError())
      TypeAndTab(*qobject_cast<QLineEdit*>(QApplication::focusWidget()), entered.shown);
    EXPECT_FALSE(Frame().HasParameterError()) << StatusText();
  }
};

// Every page of the registry with a grid, each way a value goes into one of its cells: the
// program makes the page again as key material is shown, then as it is hidden.
TEST_F(PageMadeAgainTest, EveryGridPageIsMadeAgainAfterEachWayIntoACell) {
  std::map<Entry, int> entered;
  for (const page_walk::PageId& id : page_walk::EveryPage()) {
    for (Entry entry : {Entry::TypedAndLeftByTab, Entry::ChosenFromAList, Entry::RowCheck,
                        Entry::RefusedAndHeld}) {
      SCOPED_TRACE(id.Name() + ", " + Name(entry));
      ASSERT_TRUE(page_walk::Show(View(), id));
      CParameterDlg* page = ShownPage();
      if (!page) break;
      const std::optional<Entered> value = Enter(entry);
      if (!value) continue;
      ++entered[entry];
      ASSERT_NE(ShownPage(), nullptr);
      const auto stored = GridValues(*ShownPage());
      RunPostedEvents();  // the cells a redraw retired are deleted
      for (const bool visible : {true, false}) {
        const QPointer<CParameterDlg> before = ShownPage();
        Frame().RadioSession().SetSsckMaterialVisible(visible);
        RunPostedEvents();
        ASSERT_NE(ShownPage(), nullptr);
        EXPECT_TRUE(before.isNull()) << "the page was not made again";
        ExpectKept(*value, stored);
        if (HasFatalFailure()) return;
        if (!value->refused.isEmpty()) break;  // Set to Default has mended it
      }
    }
  }
  for (Entry entry :
       {Entry::TypedAndLeftByTab, Entry::ChosenFromAList, Entry::RowCheck, Entry::RefusedAndHeld})
    EXPECT_GT(entered[entry], 0) << Name(entry);
}

// ---- Each way the program makes the page again ----

// What one way leaves of the customisation.
enum class After {
  PageShownAgain,  // the same page of the same customisation is made again
  GeneralShown,    // the same customisation, on the General tab
  Replaced,        // the customisation was saved or given up and another one is shown
  Closed,          // the window is closed
};

enum class Way {
  RadioConnects,
  RadioGoesAway,
  KeyMaterialShown,
  KeyMaterialHidden,
  LogOn,
  LogOff,
  FileOpen,
  FileSaveAs,
  OptionsEnvironment,
  LegacyToReplacement,
  WindowClosed,
  TabChosenAgain,
};

struct Remake {
  const char* name;
  Way way;
  After after;
  bool userCommand;  // a command, which does not run over a refused value
};
void PrintTo(const Remake& remake, std::ostream* os) { *os << remake.name; }

const Remake kRemakes[] = {
    {"RadioConnects", Way::RadioConnects, After::GeneralShown, false},
    {"RadioGoesAway", Way::RadioGoesAway, After::PageShownAgain, false},
    {"KeyMaterialShown", Way::KeyMaterialShown, After::PageShownAgain, false},
    {"KeyMaterialHidden", Way::KeyMaterialHidden, After::PageShownAgain, false},
    {"LogOn", Way::LogOn, After::PageShownAgain, false},
    {"LogOff", Way::LogOff, After::Replaced, true},
    {"FileOpen", Way::FileOpen, After::Replaced, true},
    {"FileSaveAs", Way::FileSaveAs, After::GeneralShown, true},
    {"OptionsEnvironment", Way::OptionsEnvironment, After::PageShownAgain, true},
    {"LegacyToReplacement", Way::LegacyToReplacement, After::PageShownAgain, true},
    {"WindowClosed", Way::WindowClosed, After::Closed, true},
    {"TabChosenAgain", Way::TabChosenAgain, After::PageShownAgain, true},
};

// The reproductions: a status number and a quick group left by Tab, a quick group refused, and
// NONE chosen in row 2 of the subject menu (which ends the menu there).
struct Reproduction {
  const char* name;
  CParamIndex index;
  const char* typed;  // null: NONE chosen from the list
  bool refused;
};
void PrintTo(const Reproduction& reproduction, std::ostream* os) { *os << reproduction.name; }

const Reproduction kReproductions[] = {
    {"StatusNumber", CParamIndex(kStatusNumber, 3), "40000", false},
    {"QuickGroup", CParamIndex(kTrunkedQuickGroup, 0), "100", false},
    {"QuickGroupRefused", CParamIndex(kTrunkedQuickGroup, 0), "70000", true},
    {"SubjectMenuNone", CParamIndex(kSubjects, 2), nullptr, false},
};

class EveryWayOfMakingThePageAgainTest
    : public PageMadeAgainTest,
      public testing::WithParamInterface<std::tuple<Remake, Reproduction>> {
 protected:
  // Before the value goes in.
  void Prepare(Way way) {
    if (way == Way::RadioGoesAway) ConnectRadio();
    if (way == Way::LogOff) LogOnAs("svc", "svcpw", 2);  // Log Off is offered below level 3
  }
  // `runs`: the command is expected to run (it does not over a refused value).
  void Make(Way way, bool runs) {
    switch (way) {
      case Way::RadioConnects:
        ConnectRadio();
        return;
      case Way::RadioGoesAway:
        PullTheCable();
        return;
      case Way::KeyMaterialShown:
      case Way::KeyMaterialHidden:
        Frame().RadioSession().SetSsckMaterialVisible(way == Way::KeyMaterialShown);
        return;
      case Way::LogOn:  // what a log-on does once the user is known
        Frame().Users().ReloadAfterLogOn();
        return;
      case Way::LogOff: {
        DialogScript script;  // the next user logs on
        if (runs) LogOnWhenAsked(script, "svc", "svcpw");
        Run(cmd::LogOff);
        EXPECT_TRUE(WaitUntil([&] { return script.Finished(); }));
        return;
      }
      case Way::FileOpen:
        Open(Installed("English.ctt"));
        return;
      case Way::FileSaveAs: {
        Choose(Installed("Saved.cst"));
        DialogScript script;  // the description asked for
        if (runs) script.Then<CUserTextDialog>([](CUserTextDialog& dialog) { dialog.accept(); });
        Run(cmd::SaveAs);
        EXPECT_TRUE(WaitUntil([&] { return script.Finished(); }));
        return;
      }
      case Way::OptionsEnvironment: {
        DialogScript script;
        if (runs)
          script.Then<CEnvironmentDialog>([](CEnvironmentDialog& dialog) { dialog.accept(); });
        Run(cmd::Environment);
        EXPECT_TRUE(script.Finished());
        return;
      }
      case Way::LegacyToReplacement:
        Run(cmd::LegacyToReplacement);
        return;
      case Way::WindowClosed:
        Frame().close();
        return;
      case Way::TabChosenAgain: {
        const int tab = View().GetCurrentTab();
        for (const int chosen : {kGeneralTab, tab})
          QTest::mouseClick(View().GetTabBar(), Qt::LeftButton, {},
                            View().GetTabBar()->tabRect(chosen).center());
        return;
      }
    }
  }
};

TEST_P(EveryWayOfMakingThePageAgainTest, NothingCrashesAndTheValueIsKept) {
  const auto& [remake, reproduction] = GetParam();
  Prepare(remake.way);
  if (HasFatalFailure()) return;
  QWidget* cell = GoToCell(reproduction.index);
  ASSERT_NE(cell, nullptr);
  if (reproduction.typed) {
    auto* edit = qobject_cast<QLineEdit*>(cell);
    ASSERT_NE(edit, nullptr);
    TypeAndTab(*edit, reproduction.typed);
  } else {
    auto* combo = qobject_cast<QComboBox*>(cell);
    ASSERT_NE(combo, nullptr);
    QTest::keyClick(combo, Qt::Key_End);  // NONE, the last item
  }
  ASSERT_EQ(Frame().HasParameterError(), reproduction.refused) << StatusText();
  const std::string stored = Text(reproduction.index);
  const int tab = View().GetCurrentTab();
  const QPointer<CParameterDlg> page = ShownPage();
  RunPostedEvents();  // the cells a redraw retired are deleted
  shown.clear();
  answer = remake.way == Way::LegacyToReplacement ? IDOK : IDNO;

  Make(remake.way, !reproduction.refused);
  if (HasFatalFailure()) return;
  RunPostedEvents();

  if (reproduction.refused) {
    if (remake.userCommand) {
      // The command did not run: the page and its value are as they were.
      EXPECT_FALSE(page.isNull()) << "the page was made again";
      EXPECT_EQ(ShownPage(), page.data());
      if (remake.way == Way::WindowClosed) {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text.rfind("The value typed is refused and cannot be kept:\n", 0), 0u);
      }
    } else if (remake.after == After::GeneralShown) {
      EXPECT_EQ(StatusText(), ParamMessagePrefix(reproduction.index) + "The value typed (" +
                                  reproduction.typed + ") was refused and is not kept");
      EXPECT_FALSE(Frame().HasParameterError());
      EXPECT_EQ(Text(reproduction.index), stored);
      return;
    }
    ExpectKept({reproduction.index, reproduction.typed, QString::fromStdString(stored)},
               {{reproduction.index, stored}});
    return;
  }
  switch (remake.after) {
    case After::PageShownAgain:
      EXPECT_EQ(View().GetCurrentTab(), tab);
      EXPECT_TRUE(page.isNull()) << "the page was not made again";
      [[fallthrough]];
    case After::GeneralShown:
      EXPECT_EQ(Text(reproduction.index), stored);
      EXPECT_FALSE(Frame().HasParameterError()) << StatusText();
      break;
    case After::Replaced:
    case After::Closed:
      // The customisation the value went into was offered to be saved.
      EXPECT_TRUE(Shown("Save changes to ")) << shown.size();
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, EveryWayOfMakingThePageAgainTest,
                         testing::Combine(testing::ValuesIn(kRemakes),
                                          testing::ValuesIn(kReproductions)),
                         [](const testing::TestParamInfo<std::tuple<Remake, Reproduction>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
