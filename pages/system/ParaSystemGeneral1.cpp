#include <QGroupBox>
#include <QLineEdit>

#include "editing/EditingStore.h"
#include "editing/GridCells.h"
#include "editing/GridControl.h"
#include "editing/ListGridRules.h"
#include "model/TabIndex.h"
#include "pages/system/SystemPages.h"
#include "platform/qt/ProgramText.h"

namespace {

constexpr int kIdentity = 1400, kIdentityEdit = 1370;
constexpr int kCarrierList = 1366;
constexpr int kCarriers = 32;
constexpr int kCarrierParameter = 1220;
constexpr long kCarrierOff = 0xFFFF;
constexpr const char* kOffText = "0xFFFF";
// The channel value a carrier switched on by its check box starts at.
constexpr std::uint16_t kCarrierOnChannel = 800;

}  // namespace

// The control-channel carriers, one per row: the carrier's frequency with a spin that steps its
// channel value, and a check box that switches the carrier off (0xFFFF) or on. Typing "0xFFFF"
// switches it off too.
class CCarrierGrid : public CGridControl {
 public:
  CCarrierGrid(QWidget* placeholder, CParaSystemGeneral1& page, CEditingStore& store,
               CListGridRules& rules)
      : CGridControl(kCarriers, 7, 1, true, false, placeholder,
                     {{GRID_SPIN, 70, "Carrier Freq (MHz)"}}),
        m_page(page),
        m_store(store),
        m_rules(rules) {
    SetOwner(&page);
  }

  static CParamIndex Carrier(int row) { return CParamIndex(kCarrierParameter, row + 1); }

  int GetRowCheckWidth() override { return 25; }
  std::string GetRowCheckText(int row) override { return IsOn(row) ? "1" : "0"; }
  int GetRowCheckStyle() override { return 1; }
  void OnRowButtonClickedAt(int row) override {
    m_page.WriteDirect(
        {{Carrier(row), IsOn(row) ? kOffText : m_rules.FrequencyText(kCarrierOnChannel)}});
    Redraw();
  }
  int GetTitleRows() override { return 0; }
  CParamIndex GetCellIndex(int row, int) override { return Carrier(row); }
  void SetSpinEdit(int row, int, CGridEdit* edit, CGridSpin* spin) override {
    spin->SetRange(static_cast<int>(std::strtol(m_store.GetMin(Carrier(0)).c_str(), nullptr, 10)),
                   static_cast<int>(std::strtol(m_store.GetMax(Carrier(0)).c_str(), nullptr, 10)));
    spin->SetPosition(static_cast<int>(m_rules.GetStoredNumber(Carrier(row))));
    edit->setText(Shown(row));
  }
  void OnSpinChanged(int row, int column, CGridEdit* edit, CGridSpin* spin) override {
    edit->setText(platform::qt::FromProgramText(
        m_rules.FrequencyText(static_cast<std::uint16_t>(spin->Position()))));
    OnEditChanged(row, column, edit);
  }
  void OnEditChanged(int row, int, CGridEdit* edit) override {
    const bool wasOn = IsOn(row);
    if (!CommitTypedCell(Carrier(row), edit, edit->text())) return;
    edit->setText(Shown(row));
    if (IsOn(row) != wasOn) Redraw();  // the carrier's check box follows
  }
  bool IsCellEnabled(int row, int) override { return m_page.IsEnabled(Carrier(row)); }
  bool IsCellVisible(int row, int) override { return m_page.IsVisible(Carrier(row)); }
  bool IsRowCheckVisible(int row) override { return IsCellVisible(row, 0); }
  bool IsRowTitleLeftAligned() override { return true; }
  int GetRowHeight() override { return 30; }

 protected:
  // The spin follows the stored channel, not the frequency text of the edit.
  void SyncSpinPosition(int row, int, CGridEdit*, CGridSpin* spin) override {
    spin->SetPosition(static_cast<int>(m_rules.GetStoredNumber(Carrier(row))));
  }

 private:
  // Whether the carrier is in use is read from its stored channel: the enabling of its cell
  // also depends on the user's level, which must not turn a used carrier off.
  bool IsOn(int row) { return m_rules.GetStoredNumber(Carrier(row)) != kCarrierOff; }
  QString Shown(int row) {
    return IsOn(row) ? platform::qt::FromProgramText(m_store.GetText(Carrier(row)))
                     : QString(kOffText);
  }

  CParaSystemGeneral1& m_page;
  CEditingStore& m_store;
  CListGridRules& m_rules;
};

CParaSystemGeneral1::CParaSystemGeneral1(CPageHost& host, QWidget* parent)
    : CSingleGridPage(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kSystemTab,
            {
                {"Subscriber Details",
                 {Edit(kIdentityEdit, "User Individual Subscriber ID", P(kIdentity)).Limit(8),
                  Digits(1368, "Subscriber Class", P(1210)).Limit(5)}},
                {"Control Channel List", {Slot(kCarrierList)}, {P(kCarrierParameter, 1)}},
            });
  SetGrid(new CCarrierGrid(Control(kCarrierList), *this, Store(), GridRules()));
  // A stored identity its rule refuses is reported as soon as the page opens.
  SetParameter(P(kIdentity), Control(kIdentityEdit), Store().GetText(P(kIdentity)));
}

// A committed identity shows in its stored form: "NONE" is stored as the identity 0.
bool CParaSystemGeneral1::SetParameter(const CParamIndex& index, QWidget* control,
                                       const std::string& text) {
  if (!CSingleGridPage::SetParameter(index, control, text)) return false;
  if (control == Control(kIdentityEdit) && index == page::P(kIdentity))
    ShowStoredValue(index, control);
  return true;
}
