#include <algorithm>

#include "editing/EditingStore.h"
#include "editing/GridCells.h"
#include "editing/ListGridRules.h"
#include "model/TabIndex.h"
#include "pages/menu/MenuPages.h"
#include "pages/menu/SubjectMenu.h"

namespace {

constexpr int kSignalling = 1479, kDisplayAttached = 1018, kAttributes = 1476;
constexpr int kScanLists = 10;
constexpr int kFlags = 3363;
// The attribute bit of each column.
constexpr int kBits[3] = {1, 2, 4};
// A check clicked replaces the bits the columns show: bits past them (a file may bring them),
// which no column shows and the rule refuses, are dropped with it.
constexpr long kShownBits = kBits[0] | kBits[1] | kBits[2];

}  // namespace

// The scan lists UDSL1 to UDSL10, one per row, with their three attribute bits as check boxes.
class CScanListGrid : public CGridControl {
 public:
  CScanListGrid(QWidget* placeholder, CParaFileScanList& page, CEditingStore& store,
                CListGridRules& rules)
      : CGridControl(kScanLists, kScanLists, 3, false, false, placeholder,
                     {{GRID_CHECK, 110, "Talkgroup Editable"},
                      {GRID_CHECK, 110, "Priority Editable"},
                      {GRID_CHECK, 60, "Card Visible"}}),
        m_page(page),
        m_store(store),
        m_rules(rules) {
    SetOwner(&page);
  }

  static CParamIndex Flags(int row) { return CParamIndex(kFlags, row); }

  CParamIndex GetCellIndex(int row, int) override {
    return IsParameterVisible(Flags(row)) ? Flags(row) : CParamIndex();
  }
  void SetCheck(int row, int column, CGridCheckBox* check) override {
    check->setChecked((Stored(row) & kBits[column]) != 0);
  }
  void OnCheckClicked(int row, int column, CGridCheckBox* check) override {
    const long shown = Stored(row) & kShownBits;
    const long value = check->isChecked() ? shown | kBits[column] : shown & ~kBits[column];
    CommitCell(Flags(row), check, std::to_string(value));
  }
  bool IsCellEnabled(int row, int) override {
    return subjectmenu::GridEditable(
               subjectmenu::Find(m_page, m_store, m_rules, subjectmenu::kScanList)) &&
           IsParameterEnabled(Flags(row));
  }
  bool IsCellVisible(int row, int) override { return IsParameterVisible(Flags(row)); }
  bool IsRowTitleVisible(int row) override { return IsCellVisible(row, 0); }
  bool IsColumnTitleVisible(int column) override { return IsCellVisible(1, column); }
  int GetRowTitleWidth() override { return 50; }
  std::string GetRowTitle(int row) override { return "UDSL" + std::to_string(row + 1); }

 private:
  // A stored text that is no number counts as no bits.
  long Stored(int row) { return std::max(m_rules.GetStoredNumber(Flags(row)), 0L); }

  CParaFileScanList& m_page;
  CEditingStore& m_store;
  CListGridRules& m_rules;
};

CParaFileScanList::CParaFileScanList(CPageHost& host, QWidget* parent)
    : CSingleGridPage(kDialogId, host, parent) {
  using namespace page;
  BuildPage(
      kMenuTab,
      {
          {nullptr,
           {Check(kDisplayAttached, "Display Currently Attached Scan List", P(3350)).ControlRule(),
            Combo(kSignalling, "Scanning Signalling Config", P(3370),
                  {{"Attach/Detach signalling"}, {"U-MM STATUS signalling"}})
                .ControlRule()}},
          {"Attribute Settings", {Slot(kAttributes)}, {CScanListGrid::Flags(0)}},
      });
  SetGrid(new CScanListGrid(Control(kAttributes), *this, Store(), GridRules()));
}

bool CParaFileScanList::IsControlEnabled(QWidget*, bool parameterEnabled) {
  return subjectmenu::HeaderEnabled(
      subjectmenu::Find(*this, Store(), GridRules(), subjectmenu::kScanList), parameterEnabled);
}
