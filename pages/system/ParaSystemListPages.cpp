// The System pages that are list grids of single parameters, one row each, titled by the
// parameters' names.

#include <QLineEdit>

#include "model/TabIndex.h"
#include "pages/system/SystemPages.h"

namespace {

// Every tenth number from `first` to `last`.
std::vector<CParamIndex> Tens(int first, int last) {
  // Both ends are included when they lie a multiple of ten apart: 2210 to 2270 gives seven
  // indices. A `last` below `first` gives an empty list, and a `last` off the step is never
  // reached.
  std::vector<CParamIndex> indices;
  for (int number = first; number <= last; number += 10) indices.push_back(page::P(number));
  return indices;
}

}  // namespace

CParaSystemTrunkedDm::CParaSystemTrunkedDm(CPageHost& host, QWidget* parent)
    : CListGridPage(180, host, parent) {
  // Comes before AddGrid, so that VisibleRows is worked out with the tab's document attached.
  AttachDocument(kSystemTab);
  // The numbers are listed by hand because their steps are uneven (2600, 2605, 2610, 2620). Up to
  // fifteen rows share a window of nine, fewer when VisibleRows drops some. The id 1347 serves two
  // other pages as well, so it is unique only within its dialog.
  AddGrid({.id = 1347,
           .column = {GRID_SPIN, 50},
           .rows = VisibleRows(page::Numbers({2600, 2605, 2610, 2620, 2630, 2640, 2650, 2660, 2661,
                                              2668, 2670, 2675, 2680, 2690, 2700})),
           .caption = "DM Timers",
           .windowRows = 9,
           .rowTitleWidth = 330,
           .rowGap = 8});
}

CSystemParaDirectCounters::CSystemParaDirectCounters(CPageHost& host, QWidget* parent)
    : CListGridPage(181, host, parent) {
  AttachDocument(kSystemTab);
  // Order in the list is the order asked for on screen, so a new counter goes where it should
  // appear. At most fifteen rows pass through a window of eight.
  AddGrid({.id = 1347,
           .column = {GRID_SPIN, 50},
           .rows = VisibleRows(page::Numbers({2705, 2710, 2712, 2714, 2716, 2718, 2720, 2725, 2730,
                                              2740, 2750, 2760, 2770, 2775, 2777})),
           .caption = "DM Event Counters",
           .windowRows = 8,
           .rowTitleWidth = 330,
           .rowGap = 7,
           .rowHeight = 30});
}

CParaSystemTrunkedFrame::CParaSystemTrunkedFrame(CPageHost& host, QWidget* parent)
    : CListGridPage(kDialogId, host, parent) {
  AttachDocument(kSystemTab);
  // The longest list of these pages, up to nineteen rows in a window of nine. The numbers run in
  // tens from 2790 to 2900, but 2780 to 2785 and 2905 keep Tens from being used.
  AddGrid({.id = 1347,
           .column = {GRID_SPIN, 50},
           .rows = VisibleRows(
               page::Numbers({2780, 2781, 2782, 2783, 2784, 2785, 2790, 2800, 2810, 2820, 2830,
                              2840, 2850, 2860, 2870, 2880, 2890, 2900, 2905})),
           .caption = "DM Maximum Number Of Frame Transmissions",
           .windowRows = 9,
           .rowTitleWidth = 150,
           .rowGap = 7});
}

CParaSystemTrunkedMac::CParaSystemTrunkedMac(CPageHost& host, QWidget* parent)
    : CListGridPage(kDialogId, host, parent) {
  AttachDocument(kSystemTab);
  // Seven counters at most, 2210 to 2270, seen four at a time. Two grids on one page need
  // different ids, here 1339 and 1336.
  AddGrid({.id = 1339,
           .column = {GRID_SPIN, 50},
           .rows = VisibleRows(Tens(2210, 2270)),
           .caption = "Counters",
           .windowRows = 4,
           .rowTitleWidth = 330});
  // Up to eleven timers, 2100 to 2200, in a window of six.
  AddGrid({.id = 1336,
           .column = {GRID_SPIN, 50},
           .rows = VisibleRows(Tens(2100, 2200)),
           .caption = "Timers",
           .windowRows = 6,
           .rowTitleWidth = 330});
}

CParaSystemTrunkedCmce::CParaSystemTrunkedCmce(CPageHost& host, QWidget* parent)
    : CListGridPage(kDialogId, host, parent) {
  AttachDocument(kSystemTab);
  // The rows are not passed through VisibleRows, so all eight are handed to the grid, and the
  // window is sized to hold them without scrolling.
  AddGrid({.id = 1293,
           .column = {GRID_SPIN, 55},
           .rows = page::Numbers({2300, 2310, 2320, 2325, 2330, 2340, 2350, 2370}),
           .caption = "CMCE Timers",
           .windowRows = 8,
           .rowTitleWidth = 330,
           .rowGap = 9});
}

// N251 sits between the two grids; its edit takes five digits.
CParaSystemTrunkedLlc::CParaSystemTrunkedLlc(CPageHost& host, QWidget* parent)
    : CListGridPage(kDialogId, host, parent) {
  using namespace page;
  // BuildPage takes the tab here in place of the AttachDocument call of the other pages, and like
  // it must precede the grids.
  BuildPage(kSystemTab,
            {
                {nullptr,
                 {Digits(1204, "N251 (Maximum length of TL-SDU (Basic link))", P(2460)).Limit(5)}},
            });
  // Starts at 2470 because 2460 is already edited by the control above; the range to 2580 gives up
  // to twelve rows.
  AddGrid({.id = 1299,
           .column = {GRID_SPIN, 50},
           .rows = VisibleRows(Tens(2470, 2580)),
           .caption = "Counters",
           .windowRows = 6,
           .rowTitleWidth = 330});
  AddGrid({.id = 1296,
           .column = {GRID_SPIN, 50},
           .rows = VisibleRows(page::Numbers({2400, 2410, 2420, 2430, 2440, 2450})),
           .caption = "Timers",
           .windowRows = 3,
           .rowTitleWidth = 330});
}

CParaSystemMm2::CParaSystemMm2(CPageHost& host, QWidget* parent)
    : CListGridPage(kDialogId, host, parent) {
  AttachDocument(kSystemTab);
  // These cells are plain edits without spins. All seven rows are handed over unfiltered and fit
  // the window of seven.
  AddGrid({.id = 31402,
           .column = {GRID_EDIT, 30},
           .rows = page::Numbers({1230, 1240, 1250, 1261, 1262, 1263, 1270}),
           .caption = "Scoring Parameters",
           .windowRows = 7,
           .rowTitleWidth = 140});
}
