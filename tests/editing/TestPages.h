#pragma once
// Small pages written as the real pages are: a table and only the code their own rules need.

#include <QLineEdit>

#include "editing/ParameterDlg.h"

namespace test_ids {
constexpr int Name = 1001, Volume = 1002, Mode = 1003, Group = 1004, DialMode = 1005;
constexpr int Hidden = 1010, Level = 1011, Free = 1012;
constexpr int Grid = 1020, Note = 1021, Volume2 = 1022;
}  // namespace test_ids

// Radio settings: an edit, a spin, a rule list, a dial-mode combo, and a talk-group field of
// the record the page shows.
class CTestRadioPage : public CParameterDlg {
 public:
  static constexpr int kDialogId = 234;
  explicit CTestRadioPage(CPageHost& host, int record = 1, QWidget* parent = nullptr)
      : CParameterDlg(kDialogId, host, parent) {
    using namespace page;
    SetRecordNumber(record);
    BuildPage(0,
              {
                  {"Radio",
                   {Edit(test_ids::Name, "Level", P(100)), Spin(test_ids::Volume, "Volume", P(110)),
                    RuleCombo(test_ids::Mode, "Mode", P(120)),
                    ComboPlusOne(test_ids::DialMode, "Dial mode", P(130),
                                 {{"Mode 1"}, {"Mode 2"}, {"Mode 3"}})}},
                  {"Talk group", {Edit(test_ids::Group, "Number", P(3300, kRecord, 1))}},
              });
  }
};

// A page whose first bound control is hidden and whose own rule would enable everything.
class CTestRulePage : public CParameterDlg {
 public:
  static constexpr int kDialogId = 301;
  explicit CTestRulePage(CPageHost& host, QWidget* parent = nullptr)
      : CParameterDlg(kDialogId, host, parent) {
    using namespace page;
    BuildPage(1, {
                     {nullptr,
                      {Edit(test_ids::Hidden, "Hidden", P(200)),
                       Edit(test_ids::Level, "Engineering only", P(210)).ControlRule(),
                       Digits(test_ids::Free, "Free", P(220))}},
                 });
  }
  bool IsControlEnabled(QWidget*, bool) override { return true; }
};

// A grid in a box bound to the level (100): the page's own volume edit above the free value,
// which leaving the page checks first.
class CTestGridPage : public CParameterDlg {
 public:
  static constexpr int kDialogId = 302;
  explicit CTestGridPage(CPageHost& host, QWidget* parent = nullptr)
      : CParameterDlg(kDialogId, host, parent) {
    using namespace page;
    const auto volume = [this] {
      ++volumeCommits;
      SetParameter(P(110), Control(test_ids::Volume2),
                   Control<QLineEdit>(test_ids::Volume2)->text().toStdString());
    };
    BuildPage(1,
              {Box(test_ids::Grid, "Grid", P(100),
                   {Note(test_ids::Note, "Volume", P(110)).At(0, 0),
                    Own(Digits(test_ids::Volume2, "", P(110)), volume).At(0, 1),
                    Digits(test_ids::Free, "", P(220)).At(1, 1)})},
              {test_ids::Free});
  }
  int volumeCommits = 0;
};
