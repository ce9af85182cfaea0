/*
 * Shows and edits the list of networks in two layouts that share one grid base. CNetworkGrid turns
 * clicks, spins and typing into commits through the page, and asks its derived class which
 * parameter a cell stands for and how a typed code becomes the stored text. The legacy grid keeps
 * country and network code apart, while the newer one packs both into one number and must merge a
 * typed half with the stored other half. Each page constructor builds its controls first and then
 * places its grid on the slot made for it.
 */
#include <cstdio>
#include <cstdlib>

#include "editing/EditingStore.h"
#include "editing/GridCells.h"
#include "editing/GridControl.h"
#include "editing/ListGridRules.h"
#include "editing/PackedField.h"
#include "model/ListRows.h"
#include "model/Relations.h"
#include "model/TabIndex.h"
#include "pages/system/SystemPages.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/TextRoom.h"

namespace {

// Both layouts use this id for the slot that their grid is placed on.
constexpr int kNetworkGrid = 1350;
// The largest number 10 bits can hold; as a country code it marks a network as switched off.
constexpr unsigned long kSwitchedOffMcc = 1023;

// A network identity (MNI) holds the country code in its upper 10 bits and the network code in
// its lower 14 bits of 24.
constexpr PackedField kMniMcc{14, 10, 24};
// For example, MCC 234 and MNC 14 make 234 * 16384 + 14 = 3833870.
constexpr PackedField kMniMnc{0, 14, 24};

// The legacy layout's five networks and the columns' parameters.
constexpr int kLegacyNetworks = 5;
// Indexed by grid column, so the order must match the columns given in the constructor of
// CLegacyNetworkGrid.
constexpr int kLegacyColumns[] = {1100, 1110, 1120, 1140, 1150};
constexpr int kLegacyMcc = 1100, kLegacyMnc = 1110;
constexpr int kStaticCipherKeys = 6000;

// Also the number of grid rows; the window shows eight of them at a time.
constexpr int kNetworks = 30;
constexpr int kMni = 1101, kMniAlias = 1121, kDirectModeMni = 1102;

// Pads a code to the width its format asks for, so that 234 shows as "0234" with four digits.
// snprintf cuts anything beyond 15 characters instead of overrunning the buffer.
std::string Zeroed(const char* format, unsigned long value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

QString Shown(const std::string& programText) { return platform::qt::FromProgramText(programText); }

}  // namespace

// What both network grids share: a row per network, MCC and MNC spin cells, an alias text, a
// check box per row that switches networks on and off so that those in use run from the first
// row without a gap, and the same gap rule after a country code of 1023 is typed (the table of
// relations keeps the list so).
class CNetworkGrid : public CGridControl {
 public:
  // `vertical` is passed on twice, once as it is and once negated, so exactly one of the two base
  // settings is on.
  CNetworkGrid(int rows, int windowRows, bool vertical, QWidget* placeholder,
               std::vector<CGridColumn> columns, CParameterDlg& page, CEditingStore& store,
               relations::ListId list)
      : CGridControl(rows, windowRows, 3, vertical, !vertical, placeholder, std::move(columns)),
        m_page(page),
        m_store(store),
        m_list(list) {
    SetOwner(&page);
    page.ShowListRows(list);
  }

  int GetRowCheckWidth() override { return 25; }
  // The country code alone decides whether a row is ticked; the network code and the alias have no
  // say.
  std::string GetRowCheckText(int row) override { return Mcc(row) != kSwitchedOffMcc ? "1" : "0"; }
  int GetRowCheckStyle() override { return 1; }
  void OnRowButtonClickedAt(int row) override {
    // The click runs as a command on the whole list, not as a write to one cell, because closing a
    // gap can move other rows. The full redraw follows for the same reason.
    m_page.RunRowCommand(SwitchEntry(row), [&](CListRows& rows) { rows.RowBox(m_list, 0, row); });
    Redraw();
  }
  // A cell whose parameter is hidden reports an empty index instead of the parameter's own.
  CParamIndex GetCellIndex(int row, int column) override {
    const CParamIndex index = Parameter(row, column);
    return m_page.IsVisible(index) ? index : CParamIndex();
  }
  void SetSpinEdit(int row, int column, CGridEdit* edit, CGridSpin* spin) override {
    // A std::string is thrown, so a handler for std::exception would not catch it.
    if (column > 1) throw std::string(InvalidColumn());
    const bool mcc = column == 0;
    // The upper MCC bound includes 1023, so the spin can reach the code that switches the network
    // off.
    spin->SetRange(mcc ? MinMcc(row) : MinMnc(row), mcc ? 1023 : MaxMnc(row));
    const unsigned long value = mcc ? Mcc(row) : Mnc(row);
    spin->SetPosition(static_cast<int>(value));
    // Room for the widest values: 1023 has four digits and 16383 has five.
    edit->setMaxLength(mcc ? 4 : 5);
    edit->setText(Shown(Zeroed(mcc ? "%04lu" : "%05lu", value)));
  }
  void SetEditText(int row, int column, CGridEdit* edit) override {
    if (column != 2) throw std::string(InvalidColumn());
    ShowCellLetters(*edit, Parameter(row, 2), 16);
  }
  void OnSpinChanged(int row, int column, CGridEdit* edit, CGridSpin* spin) override {
    edit->setText(Shown(Zeroed(column == 0 ? "%04d" : "%05d", spin->Position())));
    OnEditChanged(row, column, edit);
  }
  // The alias is a text; a code holding a letter the code page lacks is refused as one is.
  void OnEditChanged(int row, int column, CGridEdit* edit) override {
    // Only a country or network code whose letters all convert goes on to WithMcc or WithMnc.
    // Other input is committed from the edit's original text.
    const platform::Narrowed<std::string> typed = platform::qt::ToProgramText(edit->text());
    if (column > 1 || !typed.IsWhole()) {
      CommitTypedCell(Parameter(row, column), edit, edit->text());
      return;
    }
    // The text committed is the whole parameter, not always what was typed: in the newer layout
    // the other code is read from the store and packed in with it.
    CommitCell(Parameter(row, column), edit,
               column == 0 ? WithMcc(row, typed.text) : WithMnc(row, typed.text));
  }
  bool IsRowTitleLeftAligned() override { return false; }
  int GetRowTitleWidth() override { return 30; }
  int GetColumnGap() override { return 5; }
  // Row 0 can speak for the whole grid, since both derived classes ignore the row when they decide
  // on titles.
  bool ShowScrollBars() override { return IsRowTitleVisible(0); }

 protected:
  // The parameter of a cell, and the one a row's check box switches.
  virtual CParamIndex Parameter(int row, int column) = 0;
  // The switch acts on the parameter that holds the country code: a separate one in the legacy
  // layout, the packed identity in the newer one.
  virtual CParamIndex SwitchEntry(int row) = 0;
  virtual unsigned long Mcc(int row) = 0;
  virtual unsigned long Mnc(int row) = 0;
  // The text committed for a typed country or network code.
  virtual std::string WithMcc(int row, const std::string& typed) = 0;
  virtual std::string WithMnc(int row, const std::string& typed) = 0;
  virtual int MinMcc(int) { return 0; }
  virtual int MinMnc(int) { return 0; }
  // 16383 is the largest 14-bit number. These default bounds serve the newer grid; the legacy one
  // overrides them with the limits of its parameters' rules.
  virtual int MaxMnc(int) { return 16383; }
  virtual const char* InvalidColumn() const = 0;

  // Held by reference, so the page and the store must outlive the grid.
  CParameterDlg& m_page;
  CEditingStore& m_store;

 private:
  // Selects the list that row commands work on, and must match the parameters the derived class
  // returns.
  const relations::ListId m_list;
};

// The legacy layout: MCC and MNC each a parameter of its own, an encryption class and a
// default static cipher key per network; the first network is the home network.
class CLegacyNetworkGrid : public CNetworkGrid {
 public:
  // Row count and window size are the same, so the five networks are all in view at once.
  CLegacyNetworkGrid(QWidget* placeholder, CParaSystemPerSys& page, CEditingStore& store,
                     CListGridRules& rules)
      : CNetworkGrid(kLegacyNetworks, kLegacyNetworks, false, placeholder,
                     {{GRID_SPIN, 50, "MCC"},
                      {GRID_SPIN, 60, "MNC"},
                      {GRID_EDIT, 105, "MNC Alias Text"},
                      {GRID_COMBO, 75, "Encryption Class"},
                      {GRID_COMBO, 120, "Default SCK"}},
                     page, store, relations::ListId::LegacySystems),
        m_rules(rules) {}

  bool IsCyrillicCell(int, int) override { return true; }
  void FillCombo(int row, int column, CGridComboBox* combo) override {
    combo->clear();
    if (column == 3) {
      // An item's position is the number stored, so "SCK" is 2. Reordering or inserting items
      // would change the meaning of values already stored.
      for (const char* text : {"NONE", "DCK", "SCK", "SCK + AUTH"}) combo->addItem(text);
    } else if (column == 4) {
      // Takes position 0, so the keys that follow begin at position 1: in a list numbered from 1,
      // key 3 is item 3 and is stored as 3.
      combo->addItem("NEGOTIATE SCK");
      // This start makes the loop below run zero times if the range is left unset.
      int first = 0, last = -1;
      m_store.GetListRange(CParamIndex(kStaticCipherKeys, CParamIndex::kAny), first, last);
      for (int key = first; key <= last; ++key)
        combo->addItem(Shown(m_store.GetText(CParamIndex(kStaticCipherKeys, key))));
    } else {
      throw std::string(InvalidColumn());
    }
    const long stored = m_rules.GetStoredNumber(Parameter(row, column));
    // A stored number without an item leaves the combo blank: the encryption class has items 0 to
    // 3, so a stored 4 selects nothing.
    combo->setCurrentIndex(stored >= 0 && stored < combo->count() ? static_cast<int>(stored) : -1);
  }
  void OnComboChanged(int row, int column, CGridComboBox* combo) override {
    // Commits the position, the same number FillCombo reads back.
    CommitCell(Parameter(row, column), combo, std::to_string(combo->currentIndex()));
  }
  bool IsCellEnabled(int row, int column) override {
    return m_page.IsEnabled(Parameter(row, column));
  }
  bool IsCellVisible(int row, int column) override {
    return m_page.IsVisible(Parameter(row, column));
  }
  bool IsRowCheckVisible(int row) override { return m_page.IsVisible(Parameter(row, 0)); }
  bool IsRowTitleVisible(int) override {
    // One visible column is enough for row titles, and the first network's entry stands for its
    // column.
    for (int number : kLegacyColumns)
      if (m_page.IsVisible(CParamIndex(number, 1))) return true;
    return false;
  }
  bool IsColumnTitleVisible(int column) override { return m_page.IsVisible(Parameter(0, column)); }
  std::string GetRowTitle(int row) override { return row == 0 ? "Home" : std::to_string(row + 1); }

 protected:
  // Grid rows and columns count from 0 but parameter entries from 1, so row 0, column 2 is entry 1
  // of 1120. The column is not checked and must be 0 to 4.
  CParamIndex Parameter(int row, int column) override {
    return CParamIndex(kLegacyColumns[column], row + 1);
  }
  CParamIndex SwitchEntry(int row) override { return CParamIndex(kLegacyMcc, row + 1); }
  unsigned long Mcc(int row) override {
    return static_cast<unsigned long>(m_rules.GetStoredNumber(CParamIndex(kLegacyMcc, row + 1)));
  }
  unsigned long Mnc(int row) override {
    return static_cast<unsigned long>(m_rules.GetStoredNumber(CParamIndex(kLegacyMnc, row + 1)));
  }
  // Each code is a parameter of its own, so the typed text is stored with nothing to merge.
  std::string WithMcc(int, const std::string& typed) override { return typed; }
  std::string WithMnc(int, const std::string& typed) override { return typed; }
  // The bounds are asked for per row, since each network's entry can have its own limits.
  int MinMcc(int row) override { return RuleMin(CParamIndex(kLegacyMcc, row + 1)); }
  int MinMnc(int row) override { return RuleMin(CParamIndex(kLegacyMnc, row + 1)); }
  int MaxMnc(int row) override {
    return std::atoi(m_store.GetMax(CParamIndex(kLegacyMnc, row + 1)).c_str());
  }
  const char* InvalidColumn() const override {
    return "CParaSystemPerSys::CMccGrid::GetCell: Invalid column type";
  }

 private:
  int RuleMin(const CParamIndex& index) { return std::atoi(m_store.GetMin(index).c_str()); }

  CListGridRules& m_rules;
};

// The newer layout: thirty networks, each identity one 24-bit number, and an alias text.
class CMniGrid : public CNetworkGrid {
 public:
  CMniGrid(QWidget* placeholder, CParaSystemPerSysNew& page, CEditingStore& store)
      : CNetworkGrid(
            kNetworks, 8, true, placeholder,
            {{GRID_SPIN, 50, "MCC"}, {GRID_SPIN, 60, "MNC"}, {GRID_EDIT, 145, "MNI Alias Text"}},
            page, store, relations::ListId::Systems) {}

  bool IsCyrillicCell(int, int windowColumn) override { return windowColumn == 2; }
  // The identity decides for the entire row, so the alias is enabled and disabled together with
  // the codes.
  bool IsCellEnabled(int row, int) override { return m_page.IsEnabled(Mni(row)); }
  bool IsCellVisible(int row, int column) override {
    return m_page.IsVisible(Parameter(row, column));
  }
  bool IsRowCheckVisible(int row) override { return m_page.IsVisible(Mni(row)); }
  bool IsRowTitleVisible(int) override {
    return m_page.IsVisible(CParamIndex(kMniAlias, 1)) || m_page.IsVisible(Mni(0));
  }
  bool IsColumnTitleVisible(int column) override { return m_page.IsVisible(Parameter(0, column)); }
  std::string GetRowTitle(int row) override { return std::to_string(row + 1); }

 protected:
  static CParamIndex Mni(int row) { return CParamIndex(kMni, row + 1); }
  CParamIndex Parameter(int row, int column) override {
    // The MCC and MNC cells share one parameter, so a commit from either rewrites the whole
    // identity.
    return column < 2 ? Mni(row) : CParamIndex(kMniAlias, row + 1);
  }
  CParamIndex SwitchEntry(int row) override { return Mni(row); }
  // Unpacks the upper ten bits: 3833870 gives 234, and the lower fourteen give 14.
  unsigned long Mcc(int row) override { return kMniMcc.Of(m_store.GetText(Mni(row))); }
  unsigned long Mnc(int row) override { return kMniMnc.Of(m_store.GetText(Mni(row))); }
  // Replaces one code and keeps the other: typing 235 over MCC 234 with MNC 14 turns 3833870 into
  // 3850254.
  std::string WithMcc(int row, const std::string& typed) override {
    return kMniMcc.With(m_store.GetText(Mni(row)), typed);
  }
  std::string WithMnc(int row, const std::string& typed) override {
    return kMniMnc.With(m_store.GetText(Mni(row)), typed);
  }
  const char* InvalidColumn() const override {
    return "CParaSystemPerSysNew::CMccGrid::GetCell: Invalid column type";
  }
};

CParaSystemPerSys::CParaSystemPerSys(CPageHost& host, QWidget* parent)
    : CSingleGridPage(kDialogId, host, parent) {
  using namespace page;
  std::vector<CParamIndex> columns;
  // Passes the first network's entry of every column to the group.
  for (int number : kLegacyColumns) columns.push_back(P(number, 1));
  BuildPage(kSystemTab, {{"Per System Parameters", {Slot(kNetworkGrid, "Enable")}, columns}});
  // Must follow BuildPage, which creates the slot that Control looks up.
  SetGrid(new CLegacyNetworkGrid(Control(kNetworkGrid), *this, Store(), GridRules()));
}

CParaSystemPerSysNew::CParaSystemPerSysNew(CPageHost& host, QWidget* parent)
    : CSingleGridPage(kDialogId, host, parent) {
  using namespace page;
  // Both spins edit the same parameter, each through its own bit field, with the digit limits the
  // grid uses for its codes.
  BuildPage(
      kSystemTab,
      {
          {"Direct Mode MNI",
           {SpinEdit(1400, "MCC", P(kDirectModeMni)).Field(kMniMcc).Limit(4),
            SpinEdit(1401, "MNC", P(kDirectModeMni)).Field(kMniMnc).Limit(5)}},
          {"Per System Parameters", {Slot(kNetworkGrid, "Enable")}, {P(kMni, 1), P(kMniAlias, 1)}},
      });
  SetGrid(new CMniGrid(Control(kNetworkGrid), *this, Store()));
}
