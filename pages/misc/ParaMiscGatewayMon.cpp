/*
 * Builds the gateway monitoring page: declared controls for the PM settings, and one list grid for
 * the SDS message settings. The grid's rows come from VisibleRows, so a row is recognised by its
 * parameter and not by a fixed position. Only the queue time row gets a list made here, from
 * QueueTimeText; filling the others is left to the base class.
 */
#include <string>

#include "editing/GridCells.h"
#include "editing/ListGridRules.h"
#include "model/TabIndex.h"
#include "pages/misc/MiscPages.h"

namespace {

constexpr int kQueueTime = 3176;

// The message queue times by stored position: none, 1 to 119 seconds, 2 to 59 minutes, 1 to 23
// hours and 1 day. There is no "1 minute" (60 seconds stands for it) and no "24 hours".
constexpr int kQueueTimes = 202;
// The tests run upwards and each relies on those before it. Position 120 gives 120 - 118 = 2
// minutes, 177 gives 59 minutes, 179 gives 179 - 177 = 2 hours, 200 gives 23 hours and 201 is the
// day. Larger positions would read "1 day" too, so the caller stops at kQueueTimes.
std::string QueueTimeText(int position) {
  if (position == 0) return "No message queue";
  if (position == 1) return "1 second";
  if (position < 120) return std::to_string(position) + " seconds";
  if (position < 178) return std::to_string(position - 118) + " minutes";
  if (position == 178) return "1 hour";
  if (position < 201) return std::to_string(position - 177) + " hours";
  return "1 day";
}

// The SDS message settings; the queue time lists its durations, every other row the rule's
// choice texts. Each stores the position chosen.
class CQueueTimeGrid : public CDeclaredListGrid {
 public:
  using CDeclaredListGrid::CDeclaredListGrid;

  void FillCombo(int row, int column, CGridComboBox* combo) override {
    if (row != FindRow(CParamIndex(kQueueTime))) {
      CDeclaredListGrid::FillCombo(row, column, combo);
      return;
    }
    combo->clear();
    for (int position = 0; position < kQueueTimes; ++position)
      combo->addItem(QString::fromStdString(QueueTimeText(position)));
    const long stored = Rules().GetStoredNumber(CParamIndex(kQueueTime));
    // A stored number outside 0 to 201 selects nothing instead of a wrong duration. This comes
    // after the filling because Qt selects the first item added to an empty list by itself.
    combo->setCurrentIndex(stored >= 0 && stored < kQueueTimes ? static_cast<int>(stored) : -1);
  }
};

}  // namespace

CParaMiscGatewayMon::CParaMiscGatewayMon(CPageHost& host, QWidget* parent)
    : CListGridPage(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kMiscTab, {
                          {"Performance Monitoring Settings",
                           {RuleCombo(1026, "PM Enable", P(8192)),
                            Edit(1332, "PM Status Message", P(8193)).Limit(5),
                            RuleCombo(1802, "PM Status Respond to Source", P(8194))}},
                          {"PM Status Identity Call",
                           {Edit(1805, "Identity", P(8195, 1, 1)).Limit(24),
                            ComboMapped(1807, "Dial Mode", P(8195, 1, 2), DialModes())},
                           {P(8195, 1, 1)}},
                          {"PM Status Message",
                           {Edit(1334, "(Source) Identity", P(8196, 1, 1)).Limit(24),
                            ComboMapped(1335, "Dial Mode", P(8196, 1, 2), DialModes())},
                           {P(8196, 1, 1)}},
                          {nullptr, {SpinEdit(1810, "PM Protocol Id", P(8197))}},
                      });
  page::Grid grid{.id = 1000,
                  .column = {GRID_COMBO, 120},
                  .rows = VisibleRows({P(3170), P(3171), P(kQueueTime), P(3178)}),
                  .caption = "Gateway Performance/Monitoring SDS",
                  .windowRows = 4,
                  .rowTitleWidth = 180,
                  .rowTitlesLeft = true};
  AddGrid<CQueueTimeGrid>(grid);
}
