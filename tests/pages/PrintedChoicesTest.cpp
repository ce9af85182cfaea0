// The printed customisation names each choice as the page that shows it: on customisations drawn
// from the rules (in each character set too), every value of the print list that a page shows in
// a list prints as the text the list shows for it. The page is the oracle: it lists the rule's
// choice texts through its own table, which the printout must read the same way.

#include <gtest/gtest.h>

#include <QComboBox>
#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PageVisits.h"
#include "RuleFilePageHost.h"
#include "app/Message.h"
#include "app/core/PrintParameterList.h"
#include "app/core/PrintValueText.h"
#include "editing/GridCells.h"
#include "editing/GridControl.h"
#include "editing/ParameterDlg.h"
#include "model/CharacterSet.h"
#include "model/RawText.h"
#include "model/RuleDrawnStore.h"
#include "platform/qt/ProgramText.h"
#include "tests/editing/EditingTestApp.h"

namespace {

using page_visits::RegisteredPage;
using page_visits::RegisteredPages;

// The parameters that the printout words in terms of its own rather than the page's: "access"
// and "no access" for the menu settings' TRUE and FALSE (3200 to 3297), "authenticate all bases"
// and "enabled" for YES and ENABLE (6100, 6110, 6807), a full description of each external alert
// operation (7125); a talk group's key by its number where the page lists the keys' material,
// and a talk group's mode and the call types whole where the page's lists show one part each
// (3300, 9210).
const std::set<int> kPrintedInItsOwnWords = {3200, 3205, 3210, 3220, 3230, 3240, 3250,
                                             3260, 3270, 3280, 3290, 3295, 3297, 6100,
                                             6110, 6807, 7125, 3300, 9210};

// A shortcut card's target prints "N/A" unless its card type is a number (1) or a card (4); the
// page lists the talk groups, folders or entries that the other types go to.
bool TargetPrintedAsNotApplicable(CustomisationStore& store, const CParamIndex& index) {
  const int number = index.GetIndex();
  if ((number != 3430 && number != 3431) || index.GetSubIndex2() < 2) return false;
  const std::string type = RawText(store, CParamIndex(number, index.GetSubIndex1(), 1));
  return type != "1" && type != "4";
}

// A text's letters and digits, in upper case: the printout may word a choice in lower case and
// without the page's punctuation ("pre-emptive" for "PRE EMPTIVE").
std::string Words(const std::string& text) {
  std::string words;
  for (const unsigned char c : text)
    if (std::isalnum(c)) words += static_cast<char>(std::toupper(c));
  return words;
}

// The list that shows the value: the page's own, or its grid's cell, scrolled into view.
QComboBox* ListOf(const CParameterDlg::Shown& shown) {
  if (!shown.grid) return qobject_cast<QComboBox*>(shown.control);
  int type = 0;
  CGridCellControls* cell = shown.grid->LogicalToPhysical(shown.row, shown.column, &type);
  if (!cell) {
    shown.grid->SetGridPos(shown.row, shown.grid->GetFirstColumn(), true);
    cell = shown.grid->LogicalToPhysical(shown.row, shown.column, &type);
  }
  return cell ? cell->combo : nullptr;
}

// Whether `printed` names the item the list shows for the stored value: its text, or the stored
// number itself; when the list shows none, no item's text.
bool NamesTheShownItem(const std::string& printed, const QComboBox& list,
                       const std::string& stored) {
  const std::string shown =
      list.currentIndex() < 0 ? "" : platform::qt::ToProgramText(list.currentText()).text;
  if (Words(printed) == Words(shown) || printed == stored) return true;
  if (!shown.empty()) return false;
  for (int item = 0; item < list.count(); ++item)
    if (Words(printed) == Words(platform::qt::ToProgramText(list.itemText(item)).text))
      return false;
  return true;
}

struct DrawnCase {
  RuleProductType type;
  unsigned seed;
  int characterSet;  // 0: drawn like any other value
};

void PrintTo(const DrawnCase& drawn, std::ostream* os) {
  PrintTo(drawn.type, os);
  *os << ", seed " << drawn.seed << ", character set " << drawn.characterSet;
}

// Each product type the rules tell apart, and each character set on the older mobile.
std::vector<DrawnCase> DrawnCases() {
  std::vector<DrawnCase> cases;
  for (const RuleProductType& type : RuleProductTypes()) cases.push_back({type, 1, 0});
  for (const int set : character_set::kListed)
    cases.push_back({{"BK1", "TS"}, static_cast<unsigned>(set), set});
  return cases;
}

class PrintedChoices : public ::testing::TestWithParam<DrawnCase> {
 protected:
  PrintedChoices() { TestApp(); }

  MessageRecorder messages;
};

TEST_P(PrintedChoices, EachValueAPageListsPrintsAsTheItemItShows) {
  const DrawnCase& drawn = GetParam();
  RuleFilePageHost host(3, drawn.type.code, drawn.type.band);
  host.store.SetHardwareCode(drawn.type.HardwareCode(), false);
  FillFromRules(host.store, drawn.seed, drawn.characterSet);
  const std::set<int> printed(PrintParameterList.begin(), PrintParameterList.end());
  int compared = 0;
  for (const RegisteredPage& registered : RegisteredPages()) {
    std::unique_ptr<CTabWindow> window = registered.entry->create(host, 1);
    auto* page = dynamic_cast<CParameterDlg*>(window.get());
    if (!page) continue;
    for (const CParameterDlg::Shown& shown : page->ShownParameters()) {
      const int number = shown.index.GetIndex();
      if (!printed.contains(number) || kPrintedInItsOwnWords.contains(number) ||
          TargetPrintedAsNotApplicable(host.store, shown.index) ||
          !host.access.IsParameterVisible(shown.index))
        continue;
      const QComboBox* list = ListOf(shown);
      if (!list) continue;
      const std::string stored = RawText(host.store, shown.index);
      const std::string text = PrintValueTextOrError(host.store, shown.index);
      EXPECT_TRUE(NamesTheShownItem(text, *list, stored))
          << page_visits::Where(registered) << ": " << ParamMessagePrefix(shown.index) << "stored "
          << stored << " prints \"" << text << "\", the page shows \""
          << platform::qt::ToProgramText(list->currentText()).text << "\"";
      ++compared;
    }
  }
  EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(DrawnCustomisations, PrintedChoices, ::testing::ValuesIn(DrawnCases()),
                         [](const testing::TestParamInfo<DrawnCase>& info) {
                           const DrawnCase& drawn = info.param;
                           return drawn.type.code + drawn.type.band + "Seed" +
                                  std::to_string(drawn.seed) + "Set" +
                                  std::to_string(drawn.characterSet);
                         });

}  // namespace
