// The PEI pages: general settings, routing, the service profile and the gateway mode's routing.

#include "editing/EditingStore.h"
#include "editing/GridCells.h"
#include "editing/ListGridRules.h"
#include "model/TabIndex.h"
#include "pages/misc/MiscPages.h"

namespace {

// Chosen on the general page, and read from the store by the routing and profile pages to decide
// what is enabled there.
constexpr int kCommandFormat = 8151;
// The command formats that turn the routing and the profile off.
constexpr long kEtsiFormat = 1, kProprietaryFormat = 0;

constexpr int kDefaultPort = 1544;
// Control ids hold within one page only: 1045 is a routing list here but "Port 2" on the general
// page.
constexpr int kRoutingLists[] = {1036, 1037, 1045};
// Shown on the profile page but never enabled.
constexpr int kMobilityLists[] = {1559, 1560};
constexpr int kProfileLists[] = {1557, 1558, 1561, 1562, 1554, 1555, 1568, 1569};

// Compares widgets, as IsControlEnabled is handed a widget and not its id. The ids are looked up
// in the page passed in, and the array is taken by reference so that its length N is deduced.
template <std::size_t N>
bool IsOneOf(QWidget* control, const int (&ids)[N], const CParameterDlg& page) {
  for (int id : ids)
    if (page.Control(id) == control) return true;
  return false;
}

}  // namespace

CParaMiscPeiGeneral::CParaMiscPeiGeneral(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kMiscTab,
            {
                {"General PEI Parameters",
                 {Combo(1044, "Baud Rate for logical Port 1", P(8150), {}),
                  Combo(1537, "PEI Command Format", P(kCommandFormat), {}),
                  Combo(1542, "PEI Accessory type", P(8153), {}),
                  ComboPlusOne(kDefaultPort, "Default PEI port number", P(8155), {}).ControlRule(),
                  ComboPlusOne(1545, "PEI PSTN Gateway", P(8157), {}),
                  ComboPlusOne(1548, "PEI PABX Gateway", P(8158), {})},
                 {P(8150), P(kCommandFormat), P(8153), P(8155), P(8157), P(8158)}},
                {nullptr,
                 {Combo(1045, "Port 2", P(8160), {}), Combo(1047, "Serial Port Usage", P(8161), {}),
                  Combo(1652, "Hayes text format", P(8152), {}),
                  Combo(1654, "Reset to Default Configuration", P(8165), {})}},
            });
  Control(1044)->setFocus();
}

// The default port number is shown, never chosen.
bool CParaMiscPeiGeneral::IsControlEnabled(QWidget* control, bool) {
  // The parameter's own enabling is ignored, so every other control gets true whatever the store
  // says.
  return control != Control(kDefaultPort);
}

CParaMiscPeiRouting::CParaMiscPeiRouting(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kMiscTab,
            {
                {"PEI Routing Parameters",
                 {Combo(1036, "Routing of incoming Status Messages", P(8100), {}).ControlRule(),
                  Combo(1037, "Routing of incoming SDMs", P(8110), {}).ControlRule(),
                  Combo(1045, "Incomming SDS Report Route", P(8130), {}).ControlRule()}},
            });
  Control(1036)->setFocus();
}

// A routing list needs three things: its own parameter enabled, the command format visible, and a
// format other than ETSI. A stored format of 1 disables the lists, while 0 leaves them to their
// parameter's enabling. A hidden format disables them as well, unlike on the profile page.
bool CParaMiscPeiRouting::IsControlEnabled(QWidget* control, bool parameterEnabled) {
  if (!IsOneOf(control, kRoutingLists, *this)) return true;
  const CParamIndex format(kCommandFormat);
  return parameterEnabled && Store().IsParameterVisible(format) &&
         GridRules().GetStoredNumber(format) != kEtsiFormat;
}

CParaMiscPeiProfile::CParaMiscPeiProfile(CPageHost& host, QWidget* parent)
    : CParameterDlg(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kMiscTab, {
                          {"Trunked Mode Services",
                           {ComboPlusOne(1557, "CC: Voice", P(8170), {}).ControlRule(),
                            ComboPlusOne(1558, "CC: Data", P(8171), {}).ControlRule(),
                            ComboPlusOne(1559, "MM: Registration", P(8172), {}).ControlRule(),
                            ComboPlusOne(1560, "MM: Group Management", P(8173), {}).ControlRule(),
                            ComboPlusOne(1561, "SDS: Status", P(8174), {}).ControlRule(),
                            ComboPlusOne(1562, "SDS-TL", P(8175), {}).ControlRule()}},
                          {"Direct Mode Services",
                           {ComboPlusOne(1554, "CC: Voice", P(8180), {}).ControlRule(),
                            ComboPlusOne(1555, "CC: Data", P(8181), {}).ControlRule(),
                            ComboPlusOne(1568, "SDS: Status", P(8182), {}).ControlRule(),
                            ComboPlusOne(1569, "SDS-TL", P(8183), {}).ControlRule()}},
                      });
  Control(1557)->setFocus();
}

bool CParaMiscPeiProfile::IsControlEnabled(QWidget* control, bool parameterEnabled) {
  // This test has to come first: the mobility lists are not in kProfileLists, so the next line
  // would return true for them.
  if (IsOneOf(control, kMobilityLists, *this)) return false;
  if (!IsOneOf(control, kProfileLists, *this)) return true;
  const CParamIndex format(kCommandFormat);
  // A hidden command format does not count as proprietary, so the profile lists then follow their
  // parameter's enabling alone. With a visible format, a stored 0 disables them and a stored 1
  // does not.
  const bool proprietary = Store().IsParameterVisible(format) &&
                           GridRules().GetStoredNumber(format) == kProprietaryFormat;
  return parameterEnabled && !proprietary;
}

namespace {

// A gateway-mode routing: nowhere (0) or logical port 1 (2). A stored 1 also stands for port 1
// and is kept until the user chooses an item.
class CGatewayRoutingGrid : public CDeclaredListGrid {
 public:
  using CDeclaredListGrid::CDeclaredListGrid;

  // The value written for port 1; a stored 1 is only read, never written by this grid.
  static constexpr long kPortOne = 2;

  void FillCombo(int row, int, CGridComboBox* combo) override {
    combo->clear();
    combo->addItem("Route to nowhere");
    combo->addItem("Route to Logical Port 1");
    const long stored = Rules().GetStoredNumber(GetIndex(row));
    // Both 1 and 2 select the second item and 0 selects the first. Any other number, such as 3,
    // selects nothing, so that the list does not claim a route that is not stored.
    combo->setCurrentIndex(stored == 1 || stored == kPortOne ? 1 : stored == 0 ? 0 : -1);
  }
  void OnComboChanged(int row, int, CGridComboBox* combo) override {
    const int position = combo->currentIndex();
    // The second item, position 1, is written as 2, and the first is written as 0. Choosing port 1
    // therefore also turns an older stored 1 into 2.
    CommitCell(GetIndex(row), combo, std::to_string(position == 1 ? kPortOne : position));
  }
};

}  // namespace

CParaMiscGatewayPeiProfile::CParaMiscGatewayPeiProfile(CPageHost& host, QWidget* parent)
    : CListGridPage(kDialogId, host, parent) {
  using page::P;
  // This page declares no controls of its own, so it attaches to its tab directly instead of
  // through BuildPage, and the grid is all it shows.
  AttachDocument(kMiscTab);
  page::Grid grid{.id = 1000,
                  .column = {GRID_COMBO, 135},
                  .rows = VisibleRows({P(8190), P(8191)}),
                  .caption = "Gateway Mode PEI Profile",
                  .rowTitleWidth = 180,
                  .rowTitlesLeft = true};
  AddGrid<CGatewayRoutingGrid>(grid);
}
