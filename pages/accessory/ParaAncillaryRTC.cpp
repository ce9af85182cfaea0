#include <algorithm>
#include <cstdlib>
#include <string>

#include "editing/EditingStore.h"
#include "editing/GridCells.h"
#include "editing/ListGridRules.h"
#include "model/Relations.h"
#include "model/TabIndex.h"
#include "pages/accessory/AccessoryDevicePages.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/TextRoom.h"

namespace {

constexpr int kSyncSources = 3642, kDateFormat = 3644;
// The local time offset is a magnitude with its sign held apart: non-zero for positive.
const CParamIndex kOffset = page::P(3649);
const CParamIndex kOffsetPositive = page::P(3645);

// The date format stores 1 to 3 for its three forms. The time-server sources form a chain in
// which a source may be set only while every one before it is, and clearing one clears those
// after it: the table of relations keeps it so.
class CSettingGrid : public CDeclaredListGrid {
 public:
  using CDeclaredListGrid::CDeclaredListGrid;

  void FillCombo(int row, int column, CGridComboBox* combo) override {
    if (GetIndex(row).GetIndex() != kDateFormat) {
      CDeclaredListGrid::FillCombo(row, column, combo);
      return;
    }
    combo->clear();
    combo->addItems({"DD.MM.YYYY", "YYYY.MM.DD", "MM.DD.YYYY"});
    const long stored = Rules().GetStoredNumber(GetIndex(row));
    combo->setCurrentIndex(stored >= 1 && stored <= combo->count() ? static_cast<int>(stored) - 1
                                                                   : -1);
  }

  void OnComboChanged(int row, int column, CGridComboBox* combo) override {
    const CParamIndex index = GetIndex(row);
    if (index.GetIndex() == kDateFormat) {
      CommitCell(index, combo, std::to_string(combo->currentIndex() + 1));
      return;
    }
    CDeclaredListGrid::OnComboChanged(row, column, combo);
  }
};

// The offset's spin runs from -max to +max of its rule; its edit shows a negative offset with a
// minus sign. The magnitude is committed, and only once it is stored is the sign written; a zero
// offset has no sign and keeps the stored one, so that checking the value again changes nothing.
class CTimerGrid : public CDeclaredListGrid {
 public:
  using CDeclaredListGrid::CDeclaredListGrid;

  void SetSpinEdit(int row, int column, CGridEdit* edit, CGridSpin* spin) override {
    if (!(GetIndex(row) == kOffset)) {
      CDeclaredListGrid::SetSpinEdit(row, column, edit, spin);
      return;
    }
    const int max = Rules().GetMaxWord(kOffset);
    spin->SetRange(-max, max);
    const int magnitude = static_cast<int>(Rules().GetStoredNumber(kOffset));
    const QString stored = platform::qt::FromProgramText(Rules().GetValueText(kOffset));
    const bool negative = Rules().GetStoredNumber(kOffsetPositive) == 0 && magnitude != 0;
    spin->SetPosition(negative ? -magnitude : magnitude);
    const QString shown = negative ? "-" + stored : stored;
    platform::qt::ShowLimited(*edit, shown, Rules().GetWidth(kOffset));
  }

  void OnSpinChanged(int row, int column, CGridEdit* edit, CGridSpin* spin) override {
    if (!(GetIndex(row) == kOffset)) {
      CDeclaredListGrid::OnSpinChanged(row, column, edit, spin);
      return;
    }
    const int position = spin->Position();
    edit->setText(QString::number(position));
    CommitOffset(edit, std::to_string(std::abs(position)), position);
  }

  void OnEditChanged(int row, int column, CGridEdit* edit) override {
    if (!(GetIndex(row) == kOffset)) {
      CDeclaredListGrid::OnEditChanged(row, column, edit);
      return;
    }
    const platform::Narrowed<std::string> typed = platform::qt::ToProgramText(edit->text());
    if (!typed.IsWhole()) {
      CommitTypedCell(kOffset, edit, edit->text());  // refused, naming the letters
      return;
    }
    const long number = std::strtol(typed.text.c_str(), nullptr, 10);
    // A negative number loses its minus sign; anything else is checked as it was typed.
    CommitOffset(edit, number < 0 ? typed.text.substr(1) : typed.text, number);
  }

 protected:
  // The offset's spin is placed by CommitOffset, which knows the sign.
  void SyncSpinPosition(int row, int column, CGridEdit* edit, CGridSpin* spin) override {
    if (!(GetIndex(row) == kOffset)) CDeclaredListGrid::SyncSpinPosition(row, column, edit, spin);
  }

 private:
  // `signedValue` is what was typed or stepped, for its sign.
  void CommitOffset(CGridEdit* edit, const std::string& magnitude, long signedValue) {
    if (!CommitCell(kOffset, edit, magnitude)) return;
    if (signedValue != 0 && !Owner()->WriteDirect({{kOffsetPositive, signedValue > 0 ? "1" : "0"}}))
      return;
    if (CGridSpin* spin = edit->Spin()) {
      const int stored = static_cast<int>(Rules().GetStoredNumber(kOffset));
      spin->SetPosition(signedValue < 0 ? -stored : stored);
    }
  }
};

}  // namespace

CParaAncillaryRTC::CParaAncillaryRTC(CPageHost& host, QWidget* parent)
    : CListGridPage(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kAccessoryTab,
            {{"Remote Local Time Offset Adjustment",
              {Edit(1781, "Remote Local Time Offset Adjustment Identity", P(3653, 1, 1)).Limit(24),
               ComboMapped(1782, "Dial Mode", P(3653, 1, 2), DialModes())}}});
  page::Grid settings{.id = 1778,
                      .column = {GRID_COMBO, 135},
                      .rows = VisibleRows({P(3641), P(kSyncSources, 1), P(kSyncSources, 2),
                                           P(kSyncSources, 3), P(kDateFormat), P(3651), P(3652)}),
                      .caption = "Real Time Clock Settings",
                      .windowRows = 5,
                      .rowTitleWidth = 200};
  AddGrid<CSettingGrid>(settings);
  ShowListRows(relations::ListId::TimeServerSources);
  page::Grid timers{.id = 1779,
                    .column = {GRID_SPIN, 50},
                    .rows = VisibleRows({P(3643), kOffset}),
                    .caption = "Real Time Clock Values",
                    .windowRows = 2,
                    .rowTitleWidth = 240};
  AddGrid<CTimerGrid>(timers);
}
