/*
 * Builds the page with the ring tones, the character set and the grid of predefined texts.
 * PredefinedStrings flattens two range tables, with the status texts between them, into one list,
 * and the constructor narrows that list with VisibleRows before giving it to the grid. The order
 * of the tables is therefore the order on the screen. Choosing a character set updates no cell in
 * place but asks the host to build the tab again.
 */
#include <QComboBox>
#include <span>

#include "editing/EditingStore.h"
#include "editing/GridCells.h"
#include "editing/PageControls.h"
#include "editing/PageHost.h"
#include "model/TabIndex.h"
#include "pages/general/GeneralPages.h"

namespace {

constexpr int kCharacterSet = 1036;
constexpr int kStringGrid = 1200;
constexpr int kStatusTexts = 3365, kStatusTextCount = 8;

// The predefined text strings in the order the grid shows them (not sorted), as ranges of
// parameter numbers; the eight status texts 3365.0 to 3365.7 stand between them.
struct NumberRange {
  // Both ends are included, so a single string is written with its number twice: {8400, 8400}
  // gives one string, {8342, 8347} gives six.
  int first, last;
};
// Some ranges stand out of numeric order on purpose of display, such as 8721 to 8726 after 8735;
// sorting or merging them would move rows in the grid.
constexpr NumberRange kStringsBeforeStatusTexts[] = {
    {8310, 8330}, {8342, 8347}, {8400, 8400}, {8405, 8406}, {8410, 8410}, {8420, 8420},
    {8425, 8425}, {8430, 8430}, {8440, 8440}, {8450, 8450}, {8460, 8460}, {8465, 8465},
    {8470, 8470}, {8476, 8478}, {8480, 8480}, {8490, 8490}, {8500, 8500}, {8510, 8510},
    {8520, 8520}, {8525, 8525}, {8530, 8530}, {8535, 8535}, {8545, 8545}, {8550, 8558},
    {8560, 8560}, {8565, 8565}, {8570, 8570}, {8575, 8575}, {8580, 8580}, {8585, 8585},
    {8590, 8590}, {8600, 8600}, {8610, 8610}, {8620, 8620}, {8630, 8630}, {8635, 8635},
    {8640, 8640}, {8645, 8650}, {8655, 8655}, {8660, 8660}, {8670, 8670}, {8680, 8680},
    {8690, 8690}, {8695, 8695}, {8700, 8700}, {8705, 8705}, {8710, 8710}, {8715, 8715},
    {8720, 8720}, {8730, 8730}, {8735, 8735}, {8721, 8726}, {8740, 8740}, {8750, 8750},
    {8760, 8760}, {8762, 8762}, {8764, 8764}, {8766, 8766}, {8768, 8768}, {8751, 8753},
    {8761, 8761}, {8765, 8765}, {8769, 8778}, {8780, 8780}, {8783, 8783}, {8785, 8785},
    {8787, 8791}, {8795, 8798}, {8800, 8811}, {8815, 8815}, {8820, 8820}, {8825, 8825},
    {8830, 8830}, {8835, 8836}, {8838, 8838}, {8840, 8846}, {8850, 8853}, {8860, 8860},
    {8870, 8870}, {8875, 8875}, {8880, 8880}, {8885, 8885}, {8887, 8887}, {8890, 8890},
    {8895, 8895}, {8900, 8900}, {8905, 8905}, {8910, 8910}, {8915, 8915}, {8920, 8920},
    {8925, 8925}, {8930, 8930}, {8935, 8935}, {8940, 8940}, {8945, 8948}, {8950, 8950},
    {8953, 8953}, {8956, 8960}, {8965, 8965}, {8970, 8970}, {8972, 8973}, {8975, 8975},
    {8977, 8977}, {8980, 8980}, {8985, 8985}, {8987, 8987}, {8990, 8991}, {8995, 8995},
};
// These numbers fall between those of the first table but are shown last. A number belongs in one
// table only, since AppendRanges drops no duplicates and a second mention would add a second
// entry.
constexpr NumberRange kStringsAfterStatusTexts[] = {
    {8461, 8464}, {8471, 8474}, {8741, 8744}, {8821, 8821}, {8826, 8829},
};

// Adds to what the list already holds, so the order of the calls sets the order of the strings.
void AppendRanges(std::vector<CParamIndex>& strings, std::span<const NumberRange> ranges) {
  for (const NumberRange& range : ranges)
    for (int number = range.first; number <= range.last; ++number) strings.emplace_back(number);
}

// The predefined strings: every cell a text in the customisation's character set.
class CPredefinedStringGrid : public CDeclaredListGrid {
 public:
  using CDeclaredListGrid::CDeclaredListGrid;
  bool IsCyrillicCell(int, int) override { return true; }
};

}  // namespace

std::vector<CParamIndex> CParaLang::PredefinedStrings() {
  std::vector<CParamIndex> strings;
  AppendRanges(strings, kStringsBeforeStatusTexts);
  // The status texts are elements 0 to 7 of one parameter. They need an index of two parts, which
  // the range tables, holding plain parameter numbers, cannot express.
  for (int text = 0; text < kStatusTextCount; ++text) strings.emplace_back(kStatusTexts, text);
  AppendRanges(strings, kStringsAfterStatusTexts);
  return strings;
}

// The character set list is connected through activated, which Qt emits for a user's choice and
// not when the program sets the index, so filling the list starts no rebuild. Choosing the same
// entry again does emit it.
CParaLang::CParaLang(CPageHost& host, QWidget* parent) : CListGridPage(kDialogId, host, parent) {
  using namespace page;
  const std::vector<CParamIndex> strings = PredefinedStrings();
  BuildPage(kLangTab, {
                          {nullptr,
                           {RuleCombo(1035, "National Telephony Ring Tones", P(8300)),
                            RuleComboOfValues(kCharacterSet, "Character Set", P(8301)),
                            Label(1141, "Note: Also used for Default SDS Encoding Scheme")}},
                      });
  page::Grid grid{.id = kStringGrid,
                  .column = {GRID_EDIT, 160},
                  .rows = VisibleRows(strings),
                  .caption = "Predefined Text Strings",
                  .rowTitleWidth = 250,
                  .rowTitlesLeft = true};
  AddGrid<CPredefinedStringGrid>(grid);
  // The tab is built again from the store, so that every text follows the new character set.
  // The host queues the rebuild: this page is deleted by it.
  connect(Control<QComboBox>(kCharacterSet), &QComboBox::activated, this,
          [this] { Host().RefreshTab(); });
  Control(kCharacterSet)->setFocus();
}
