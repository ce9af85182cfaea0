#include <cstdio>

#include "editing/EditingStore.h"
#include "editing/EntryControls.h"
#include "editing/GridCells.h"
#include "editing/GridControl.h"
#include "editing/PageControls.h"
#include "model/CompositeTypes.h"
#include "model/ListRows.h"
#include "model/Relations.h"
#include "model/RulesError.h"
#include "model/TabIndex.h"
#include "pages/system/SystemPages.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/TextRoom.h"

namespace {

constexpr int kUrt = 1753, kUrtAddress = 1754, kIdentities = 1347;
constexpr int kIdentityParameter = 3173;
constexpr int kIdentityCount = 6;
// An identity switched off: every part at its highest value.

// The URT choices by position: which parts of the URT address they use.
struct UrtAddressParts {
  bool mcc, mnc, ssi;
};
constexpr UrtAddressParts kUrtParts[] = {
    {false, false, false},  // No restriction
    {true, true, false},    // Predefined MNI
    {true, true, true},     // Predefined GTSI
    {false, false, false},  // Current TMO MNI
    {false, false, false},  // Current DMO GTSI
};

std::string Printed(const char* format, unsigned long value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

// The associated direct-mode identities: one row each, MCC, MNC and SSI, in use from the first
// row without a gap. Set to Default keeps an identity in use as a ticked row starts it.
class CDmoIdentityGrid : public CGridControl {
 public:
  CDmoIdentityGrid(QWidget* placeholder, CParaSystemGatewayParam& page, CEditingStore& store)
      : CGridControl(kIdentityCount, 2, 3, true, false, placeholder,
                     {{GRID_EDIT, 35, "MCC"}, {GRID_EDIT, 40, "MNC"}, {GRID_EDIT, 60, "SSI"}}),
        m_page(page),
        m_store(store) {
    SetOwner(&page);
    page.ShowListRows(relations::ListId::DirectModeIdentities);
  }

  static CParamIndex Identity(int row) { return CParamIndex(kIdentityParameter, row + 1); }

  bool IsCyrillicCell(int, int) override { return true; }
  int GetRowCheckWidth() override { return 25; }
  std::string GetRowCheckText(int row) override { return IsFree(row) ? "0" : "1"; }
  int GetRowCheckStyle() override { return 1; }
  void OnRowButtonClickedAt(int row) override {
    m_page.RunRowCommand(Identity(row), [&](CListRows& rows) {
      rows.RowBox(relations::ListId::DirectModeIdentities, 0, row);
    });
    Redraw();
  }
  CParamIndex GetCellIndex(int row, int) override {
    return m_page.IsVisible(Identity(row)) ? Identity(row) : CParamIndex();
  }
  void SetEditText(int row, int column, CGridEdit* edit) override {
    const std::string part = Parts(row).at(static_cast<std::size_t>(column));
    platform::qt::ShowLimited(*edit, platform::qt::FromProgramText(part), kPartLimits[column]);
  }
  // The edited part with the other two as stored; a part holding a letter the code page lacks
  // is refused as a whole identity is.
  void OnEditChanged(int row, int column, CGridEdit* edit) override {
    std::array<std::string, 3> parts = Parts(row);
    const platform::Narrowed<std::string> typed = platform::qt::ToProgramText(edit->text());
    if (!typed.IsWhole()) {
      CommitTypedCell(Identity(row), edit, edit->text());
      return;
    }
    parts.at(static_cast<std::size_t>(column)) = typed.text;
    CommitCell(Identity(row), edit, parts[0] + ":" + parts[1] + ":" + parts[2]);
  }
  bool IsCellEnabled(int row, int) override { return m_page.IsEnabled(Identity(row)); }
  bool IsCellVisible(int row, int) override { return m_page.IsVisible(Identity(row)); }
  bool IsRowCheckVisible(int row) override { return m_page.IsVisible(Identity(row)); }
  bool IsRowTitleVisible(int) override { return m_page.IsVisible(Identity(0)); }
  bool IsColumnTitleVisible(int) override { return m_page.IsVisible(Identity(0)); }
  bool ShowScrollBars() override { return IsRowTitleVisible(0); }
  int GetRowTitleWidth() override { return 30; }
  bool IsRowTitleLeftAligned() override { return false; }
  std::string GetRowTitle(int row) override { return "  " + std::to_string(row + 1) + "  "; }

 private:
  static constexpr int kPartLimits[3] = {4, 5, 8};

  typeTSI Stored(int row) { return typeTSI(m_store.GetText(Identity(row))); }
  bool IsFree(int row) {
    return !relations::InUse(relations::List(relations::ListId::DirectModeIdentities), m_store, 0,
                             row);
  }
  std::array<std::string, 3> Parts(int row) {
    const typeTSI tsi = Stored(row);
    return {Printed("%04lu", tsi.mcc), Printed("%05lu", tsi.mnc), Printed("%08lu", tsi.ssi)};
  }

  CParaSystemGatewayParam& m_page;
  CEditingStore& m_store;
};

CParaSystemGatewayParam::CParaSystemGatewayParam(CPageHost& host, QWidget* parent)
    : CSingleGridPage(kDialogId, host, parent) {
  using namespace page;
  BuildPage(
      kSystemTab,
      {
          {"Gateway Parameters",
           {SpinEdit(1824, "Threshold for enhanced GACK Signalling", P(2926)),
            Digits(1749, "Gateway Address", P(2918)).Limit(4),
            Digits(1750, "Initial Monitoring Time for Conflicting Gateways", P(2919)).Limit(3),
            Digits(1751, "Validity Time for URT", P(2917)).Limit(2),
            Combo(1752, "", P(2915), {{"Seconds"}, {"Minutes"}, {"Hours"}, {"Not restricted"}}),
            ComboMapped(kUrt, "Gateway  Usage Restriction Type (URT)", P(2921),
                        {{"No restriction", "0"},
                         {"Predefined MNI", "2"},
                         {"Predefined GTSI", "3"},
                         {"Current TMO MNI", "10"},
                         {"Current DMO GTSI", "11"}}),
            Tsi(kUrtAddress, "Address for URT", P(2923)).ControlRule(),
            RuleCombo(1756, "Individual Call Handling", P(3172)),
            RuleCombo(1757, "Individual Call Report", P(3174))}},
          {"Associated DMO Identities", {Slot(kIdentities)}, {CDmoIdentityGrid::Identity(0)}},
      });
  SetGrid(new CDmoIdentityGrid(Control(kIdentities), *this, Store()));
}

// The URT address offers the parts the chosen restriction uses; with no restriction chosen the
// parts are left as they are.
bool CParaSystemGatewayParam::IsControlEnabled(QWidget* control, bool parameterEnabled) {
  if (control != Control(kUrtAddress)) return true;
  const int urt = Control<QComboBox>(kUrt)->currentIndex();
  if (urt >= 0)
    if (auto* tsi = control->findChild<CEditTSI*>()) {
      tsi->DisableMccCell(!kUrtParts[urt].mcc);
      tsi->DisableMncCell(!kUrtParts[urt].mnc);
      tsi->DisableSsiCell(!kUrtParts[urt].ssi);
    }
  return parameterEnabled;
}
