// The soft-key pages: each key is a choice of the rule's key functions.

#include <QGroupBox>
#include <QLabel>
#include <cstdio>

#include "editing/EditingStore.h"
#include "editing/ListGrid.h"
#include "model/ProductType.h"
#include "model/RulesError.h"
#include "model/TabIndex.h"
#include "pages/userif/UserIfPages.h"
#include "platform/qt/ProgramText.h"

namespace {

constexpr int kSatelliteKeys = 3420;
constexpr int kKeypadSoftKeys = 3440;
constexpr int kHelpTexts = 3720;
constexpr int kSatellitePlace = 1217;
constexpr int kKeypadPlace = 1370;
constexpr int kHelpPlace = 1371;

// The two keys a mobile has on its console and a portable on its side.
struct KeyName {
  int id;
  int number;
  const char* mobile;
  const char* portable;
};
constexpr KeyName kKeyNames[] = {
    {1005, 3400, "Mobile Console Soft Key 1", "Portable Top Left Side Soft Key"},
    {1006, 3410, "Mobile Console Soft Key 2", "Portable Bottom Left Side Soft Key"},
};

// One column of keys, row r the list's element first + r, each a combo of the rule's choice
// texts in the rule's order.
class CSoftKeyGrid : public CListGrid {
 public:
  using Title = std::string (*)(int row);

  CSoftKeyGrid(CParameterDlg& page, QWidget* placeholder, CEditingStore& store,
               CListGridRules& rules, int number, int rows, int windowRows, int width,
               int titleWidth, Title title)
      : CListGrid(rows, GRID_COMBO, width, placeholder, &page, store, rules, windowRows),
        m_number(number),
        m_first(store.GetListFirst(number)),
        m_titleWidth(titleWidth),
        m_title(title) {}

  CParamIndex GetIndex(int row) override { return CParamIndex(m_number, m_first + row); }
  bool IsRowTitleVisible(int row) override { return IsCellVisible(row, 0); }
  bool IsRowTitleLeftAligned() override { return true; }
  int GetRowTitleWidth() override { return m_titleWidth; }
  int GetRowGap() override { return 5; }
  std::string GetRowTitle(int row) override { return m_title(row); }

 private:
  int m_number;
  int m_first;
  int m_titleWidth;
  Title m_title;
};

std::string SatelliteKeyTitle(int row) {
  char title[16];
  std::snprintf(title, sizeof title, "  Key %01d", row);
  return title;
}

// Keys 0 to 9, * and #.
std::string KeypadKeyTitle(int row) {
  static const char* const kKeys[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "*", "#"};
  return std::string("   Key ") + (row >= 0 && row < 12 ? kKeys[row] : "");
}

// The thirteen help texts, which may be Cyrillic.
class CHelpTextGrid : public CListGrid {
 public:
  CHelpTextGrid(CParameterDlg& page, QWidget* placeholder, CEditingStore& store,
                CListGridRules& rules)
      : CListGrid(13, GRID_EDIT, 200, placeholder, &page, store, rules, 4),
        m_first(store.GetListFirst(kHelpTexts)) {}

  CParamIndex GetIndex(int row) override { return CParamIndex(kHelpTexts, m_first + row); }
  bool IsCyrillicCell(int, int) override { return true; }
  bool IsRowTitleVisible(int row) override { return IsCellVisible(row, 0); }
  int GetRowTitleWidth() override { return 120; }
  bool IsRowTitleLeftAligned() override { return false; }
  std::string GetRowTitle(int row) override { return "Help Text " + std::to_string(row) + "    "; }

 private:
  int m_first;
};

}  // namespace

// The zeroise key takes the place of the top soft key on the radios that have one; which of
// the two shows follows the rules.
CParaSoftKeyPortable::CParaSoftKeyPortable(CPageHost& host, QWidget* parent)
    : CSingleGridPage(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kUserIfTab,
            {
                {nullptr,
                 {RuleCombo(1005, "Portable Top Left Side Soft Key", P(3400)),
                  RuleCombo(1006, "Portable Bottom Left Side Soft Key", P(3410)),
                  RuleCombo(1007, "Zeroise Key Function", P(3797))}},
                {"Mobile Console Satellite Keys", {Slot(kSatellitePlace)}, {P(kSatelliteKeys, 0)}},
            });
  SetGrid(new CSoftKeyGrid(*this, Control(kSatellitePlace), Store(), GridRules(), kSatelliteKeys, 6,
                           6, 330, 40, SatelliteKeyTitle));
  NameKeysByProductType();
}

// A mobile's two keys are console keys, a portable's side keys; the names also become the
// rules' names of the two keys, which later messages and reports use. The radios whose code
// ends in E or F keep the names as they are.
void CParaSoftKeyPortable::NameKeysByProductType() {
  std::string productType;
  try {
    productType = Store().GetText(CParamIndex(901, 1));
  } catch (const CRulesError&) {
    return;  // a rule file without the hardware code: the names stay
  }
  if (productType.size() < 3 || productType[2] == 'E' || productType[2] == 'F') return;
  const bool mobile = IsMobileType(productType);
  for (const KeyName& key : kKeyNames) {
    const char* name = mobile ? key.mobile : key.portable;
    if (QLabel* caption = Caption(Control(key.id))) caption->setText(name);
    Store().SetName(CParamIndex(key.number), name);
  }
  if (mobile && productType[2] == '2')
    if (auto* box = qobject_cast<QGroupBox*>(Control(kSatellitePlace)->parentWidget()))
      box->setTitle("Remote Switch Unit Soft Keys");
}

CParaSoftKeyPortableGen2::CParaSoftKeyPortableGen2(CPageHost& host, QWidget* parent)
    : CSingleGridPage(kDialogId, host, parent) {
  using namespace page;
  BuildPage(kUserIfTab, {
                            {"Soft Keys", {Slot(kKeypadPlace)}, {P(kKeypadSoftKeys, 0)}},
                            {"Help Text", {Slot(kHelpPlace)}, {P(kHelpTexts, 0)}},
                        });
  SetGrid(new CSoftKeyGrid(*this, Control(kKeypadPlace), Store(), GridRules(), kKeypadSoftKeys, 12,
                           4, 250, 50, KeypadKeyTitle));
  SetGrid(new CHelpTextGrid(*this, Control(kHelpPlace), Store(), GridRules()));
}
