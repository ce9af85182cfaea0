// The installation's rule file against every registered page, on a default customisation of
// each product type the rules tell apart (with three talk groups in use, one in direct mode),
// and on customisations whose values are drawn from each parameter's own rule (in the 16-bit
// character sets too, whose texts keep 16-bit copies):
// - every default passes its own rule, and Set to Default through the page that shows a
//   parameter stores exactly that default, as the store keeps it (a frequency as its channel);
// - a number its rule refuses, wherever a page shows it, is set by Set to Default on that page
//   to a value its rule takes, whether or not the page lets the user change it;
// - opening each page, stepping through each record of a stepping page and leaving it writes
//   nothing;
// - every item a list offers and every step of a step control, committed on its page, passes
//   the rule behind it;
// - what each control shows and commits fits its parameter's rule: a frequency is shown by a
//   frequency rule's control, an edit takes no more characters than the rule holds, a list
//   stores only values within the rule's range, and a grid's row titles tell its rows apart.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "PageVisits.h"
#include "RuleFilePageHost.h"
#include "app/Message.h"
#include "editing/GridCells.h"
#include "editing/GridControl.h"
#include "editing/ListGrid.h"
#include "editing/ListGridPage.h"
#include "editing/PageControls.h"
#include "editing/PageNavigator.h"
#include "editing/ParameterDlg.h"
#include "editing/TabRegistry.h"
#include "model/CharacterSet.h"
#include "model/CustomisationStore.h"
#include "model/ParamTypes.h"
#include "model/RawText.h"
#include "model/RelationRules.h"
#include "model/RuleDrawnStore.h"
#include "model/RulesError.h"
#include "pages/ProgramTabs.h"
#include "pages/talkgroup/TalkGroupPages.h"
#include "pages/userif/UserIfPages.h"
#include "platform/DecimalText.h"
#include "platform/qt/ProgramText.h"
#include "tests/editing/EditingTestApp.h"

namespace {

using page_visits::RegisteredPage;
using page_visits::RegisteredPages;
using page_visits::ShowNextRecord;
using page_visits::Where;

// Every product type whose visibility or defaults the rules treat apart: the older portables
// and mobiles, those whose third character is 2 or 4, each newer portable and mobile.
const char* const kProductTypes[] = {"AK1", "AK2", "AK4", "AK5", "AK9", "AKA", "AKE", "AKF",
                                     "AKG", "AKH", "BK1", "BK6", "BK7", "BK8", "BKC", "BKD"};

// The pages whose Set to Default writes nothing for a value the pass takes: it ends the error and
// shows the stored value.
const std::set<int> kPagesWritingNoDefault = {CParaTGFolders::kDialogId,
                                              CParaSoftKeyUICharLegacy::kDialogId};

// Values a page shows in another form than they are stored: 2990 in seconds (stored in tens of
// seconds), the status value 3160 in an edit the page makes 24 characters long.
const std::set<int> kShownInAnotherForm = {2990, 3160};

std::string Name(const CParamIndex& index) { return ParamMessagePrefix(index); }

bool SaysFrequency(const QString& text) {
  return text.contains("MHz") || text.contains("Freq", Qt::CaseInsensitive);
}

long Number(const std::string& text) { return platform::ReadDecimalLong32(text).value; }

// A customisation of the installation's rule file at the Engineering level, and the values
// a check compares with what it holds.
class Customisation {
 public:
  using Snapshot = page_visits::Snapshot;

  // The store reads the rules of `band`.
  explicit Customisation(const std::string& productType = "BK1", const std::string& band = "TS")
      : host(3, productType, band) {}

  std::string Raw(const CParamIndex& index) { return RawText(host.store, index); }

  Snapshot TakeSnapshot() { return page_visits::TakeSnapshot(host); }
  // Puts back every element whose value differs from `before`.
  void Restore(const Snapshot& before) {
    const Snapshot now = TakeSnapshot();
    for (std::size_t i = 0; i < now.size() && i < before.size(); ++i)
      if (now[i].second != before[i].second)
        SetRawText(host.store, before[i].first, before[i].second);
  }
  // The elements whose values differ from `before`, named.
  std::string ChangedSince(const Snapshot& before) {
    return page_visits::ChangedSince(host, before);
  }

  // Every visible parameter the page shows, once, each with the first place it is shown.
  std::vector<CParameterDlg::Shown> VisibleShown(const CParameterDlg& page) {
    std::vector<CParameterDlg::Shown> visible;
    std::set<std::uint32_t> seen;
    for (const CParameterDlg::Shown& shown : page.ShownParameters()) {
      if (shown.index == CParamIndex() || !host.access.IsParameterVisible(shown.index)) continue;
      if (host.store.GetParameterType(shown.index) == TYPE_EXTRA) continue;
      if (seen.insert(shown.index.GetKey()).second) visible.push_back(shown);
    }
    return visible;
  }

  RuleFilePageHost host;
  Snapshot baseline;  // what the customisation holds before a check
};

// A default customisation of one product type in band TS, with talk groups 1 to 3 in use and
// the second in direct mode, so that their fields are editable.
class DefaultCustomisation : public Customisation {
 public:
  explicit DefaultCustomisation(const std::string& productType) { Become(productType); }

  // Every element takes the default its rule gives on `productType`; the hardware code's other
  // parts and the programmer's version stay.
  void Become(const std::string& productType) {
    host.SetRadio(productType, "TS");
    defaults.clear();
    m_position.clear();
    host.access.ForEachParameter([&](const CParamIndex& index) {
      if (index.GetIndex() != 901 && index.GetIndex() != 23) host.store.SetDefaultValue(index);
      m_position.emplace(index.GetKey(), defaults.size());
      defaults.emplace_back(index, Raw(index));
    });
    baseline = defaults;
    for (int entry = 1; entry <= 3; ++entry) SetInBaseline(CParamIndex(3300, entry, 1), entry);
    SetInBaseline(CParamIndex(3300, 2, 5), 1);
  }

  const std::string& DefaultOf(const CParamIndex& index) const {
    return defaults[m_position.at(index.GetKey())].second;
  }

  // Stores a value of the parameter's type other than the one it holds, past every rule.
  void Disturb(const CParamIndex& index) {
    const std::string value = Raw(index);
    std::string other;
    switch (host.store.GetParameterType(index)) {
      case TYPE_STRING:
        other = value == "Z" ? "Y" : "Z";
        break;
      case TYPE_TSI:
        other = value == "1:2:3" ? "4:5:6" : "1:2:3";
        break;
      case TYPE_12NC:
        other = value == "1234 567 89012" ? "1 2 3" : "1234 567 89012";
        break;
      case TYPE_PACKDATE:
        other = value == "02 03" ? "04 05" : "02 03";
        break;
      default: {
        const std::string min = host.store.GetMin(index), max = host.store.GetMax(index);
        if (!max.empty() && max != value)
          other = max;
        else if (!min.empty() && min != value)
          other = min;
        else
          other = value == "1" ? "0" : "1";
      }
    }
    SetRawText(host.store, index, other);
  }

  Snapshot defaults;

 private:
  void SetInBaseline(const CParamIndex& index, int value) {
    SetRawText(host.store, index, std::to_string(value));
    baseline[m_position.at(index.GetKey())].second = std::to_string(value);
  }

  std::unordered_map<std::uint32_t, std::size_t> m_position;  // in the walk
};

// The choices a page offers the user: every item of each list and a few steps of each step
// control, on the page itself or in a cell of one of its grids. Grid cells are made again at
// every layout, so a choice names its cell and finds the control when it is made.
class PageChoices {
 public:
  // The steps each step control is given: up, back down, down, back up.
  static constexpr int kSteps[] = {1, -1, -1, 1};

  explicit PageChoices(CParameterDlg& page) : m_page(page) {
    for (QComboBox* combo : page.findChildren<QComboBox*>())
      if (!qobject_cast<CGridComboBox*>(combo)) m_controls.push_back({combo});
    for (CSpinEdit* spin : page.findChildren<CSpinEdit*>()) m_controls.push_back({spin});
    for (CGridControl* grid : page.findChildren<CGridControl*>())
      for (int row = 0; row < grid->GetMaxRow(); ++row)
        for (int column = 0; column < grid->GetMaxCol(); ++column) {
          const int type = grid->GetCellType(row, column);
          if (type == GRID_COMBO || type == GRID_SPIN)
            m_controls.push_back({nullptr, grid, row, column});
        }
  }

  int Controls() const { return static_cast<int>(m_controls.size()); }
  // How many choices the control offers as it stands: its items, or its steps.
  int Options(int control) {
    if (QWidget* widget = Find(control)) {
      if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->count();
      return static_cast<int>(std::size(kSteps));
    }
    return 0;
  }
  // Makes the choice as the user makes it; false when the control is hidden or disabled.
  bool Make(int control, int option) {
    QWidget* widget = Find(control);
    if (!widget || !widget->isVisibleTo(&m_page) || !widget->isEnabled()) return false;
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      if (option >= combo->count()) return false;
      m_made = combo->itemText(option).toStdString();
      combo->setCurrentIndex(option);
      emit combo->activated(option);
      return true;
    }
    const int delta = kSteps[option];
    m_made = delta > 0 ? "a step up" : "a step down";
    if (auto* spin = qobject_cast<CSpinEdit*>(widget)) {
      if (!spin->IsStepEnabled()) return false;
      spin->Step(delta);
      emit spin->Edit()->focusLost();  // the stepped text is committed as the edit is left
      return true;
    }
    static_cast<CGridSpin*>(widget)->Step(delta);
    return true;
  }
  // The control of `control` when it is the page's own (not a grid's cell).
  QWidget* Widget(int control) const { return m_controls[control].widget; }
  // The control and the choice last made, for a report.
  std::string Describe(int control) const {
    const Control& chosen = m_controls[control];
    std::string where = chosen.grid ? "grid cell " + std::to_string(chosen.row) + "," +
                                          std::to_string(chosen.column)
                                    : "control " + chosen.widget->objectName().toStdString();
    return where + " offering \"" + m_made + "\"";
  }

 private:
  struct Control {
    QPointer<QWidget> widget;
    CGridControl* grid = nullptr;
    int row = -1;
    int column = -1;
  };

  QWidget* Find(int control) {
    const Control& chosen = m_controls[control];
    if (!chosen.grid) return chosen.widget;
    if (!chosen.grid->isVisibleTo(&m_page) ||
        !chosen.grid->IsCellVisible(chosen.row, chosen.column))
      return nullptr;
    int type = 0;
    CGridCellControls* cell = chosen.grid->LogicalToPhysical(chosen.row, chosen.column, &type);
    if (!cell) {
      chosen.grid->SetGridPos(chosen.row, chosen.grid->GetFirstColumn(), true);
      cell = chosen.grid->LogicalToPhysical(chosen.row, chosen.column, &type);
    }
    if (!cell) return nullptr;
    return cell->combo ? static_cast<QWidget*>(cell->combo) : static_cast<QWidget*>(cell->spin);
  }

  CParameterDlg& m_page;
  std::vector<Control> m_controls;
  std::string m_made;
};

// The stored texts of the parameters a page binds to its own controls.
std::vector<std::pair<CParamIndex, std::string>> BoundTexts(CParameterDlg& page,
                                                            RuleFilePageHost& host) {
  std::vector<std::pair<CParamIndex, std::string>> texts;
  for (const CParameterDlg::Shown& shown : page.ShownParameters()) {
    try {
      texts.emplace_back(shown.index, RawText(host.store, shown.index));
    } catch (const CRulesError&) {
    }
  }
  return texts;
}

// The choice on `chosen` was taken, and the page holds on another of its parameters that no
// longer fits it (a key whose length the new sealing type refuses): the choice is not refused,
// its consequence waits for the user's mend.
bool HoldsANeighbour(CParameterDlg& page, QWidget* chosen, const std::string& status) {
  if (!chosen) return false;
  for (const CParameterDlg::Shown& shown : page.ShownParameters())
    if (shown.control == chosen) return !status.starts_with(Name(shown.index));
  return false;
}

// How many records of a stepping page have their choices made: each record offers the same
// controls over other values.
constexpr int kRecordsChosenIn = 3;

// Every item each list offers and every step of each step control, chosen on its page and
// committed with it, is accepted by the rule behind it: on each page, in the first records of a
// stepping page, each choice made from the state the choices before it left. A refused choice is
// named and the page is opened again on its record.
void ExpectEveryChoicePassesItsRule(RuleFilePageHost& host) {
  for (const RegisteredPage& registered : RegisteredPages()) {
    SCOPED_TRACE(Where(registered));
    std::unique_ptr<CTabWindow> window = registered.entry->create(host, 1);
    auto* page = dynamic_cast<CParameterDlg*>(window.get());
    if (!page) continue;
    for (int walked = 0; walked < kRecordsChosenIn; ++walked) {
      const int record = page->GetRecordNumber();
      auto choices = std::make_unique<PageChoices>(*page);
      for (int control = 0; control < choices->Controls(); ++control)
        for (int option = 0; option < choices->Options(control); ++option) {
          const auto bound = BoundTexts(*page, host);
          if (!choices->Make(control, option)) break;
          if (!page->IsErrorPending() && page->ValidatePage()) continue;
          if (HoldsANeighbour(*page, choices->Widget(control), host.status)) {
            // The user mends the neighbour; here the page's values are put back.
            for (const auto& [index, text] : bound) SetRawText(host.store, index, text);
          } else {
            ADD_FAILURE() << "record " << record << ": " << choices->Describe(control) << ": "
                          << host.status;
          }
          window = registered.entry->create(host, record);
          page = dynamic_cast<CParameterDlg*>(window.get());
          choices = std::make_unique<PageChoices>(*page);
        }
      if (!registered.entry->steps || !ShowNextRecord(*page)) break;
    }
  }
}

class PageRuleAgreement : public ::testing::TestWithParam<const char*> {
 protected:
  PageRuleAgreement() { TestApp(); }

  int Type(const CParamIndex& index) { return host.store.GetParameterType(index); }

  // An edit that shows its parameter's value as stored takes no more characters than the rule
  // holds: a text's width, a digit string's size, the digits of an unsigned number's largest
  // value. (A page that shows the value in another form, as seconds of a value stored in tens,
  // is not compared.)
  void CheckLimit(const CParamIndex& index, int maxLength, const QString& shown) {
    if (maxLength <= 0 || maxLength >= 32767 || kShownInAnotherForm.contains(index.GetIndex()))
      return;
    if (platform::qt::ToProgramText(shown).text != host.access.GetText(index)) return;
    switch (Type(index)) {
      case TYPE_STRING:
        if (host.store.GetWidth(index) > 0) {
          EXPECT_LE(maxLength, host.store.GetWidth(index));
        }
        break;
      case TYPE_NUMERIC:
        if (host.store.GetSize(index) > 0) {
          EXPECT_LE(maxLength, host.store.GetSize(index));
        }
        break;
      case TYPE_BYTE:
        EXPECT_LE(maxLength, 3) << "characters for a byte";
        break;
      case TYPE_WORD:
        EXPECT_LE(maxLength, 5) << "characters for a 16-bit value";
        break;
      default:
        break;
    }
  }

  // A stored value a list commits lies within the rule's range.
  void CheckInRange(const CParamIndex& index, long value) {
    const std::string min = host.store.GetMin(index), max = host.store.GetMax(index);
    if (min.empty() || max.empty() || host.store.GetRuleBase(index) != 10) return;
    EXPECT_GE(value, Number(min)) << "a list item stores " << value;
    EXPECT_LE(value, Number(max)) << "a list item stores " << value;
  }

  // A frequency is shown only by the control of a frequency rule, as the frequency its channel
  // is; the edit of a frequency rule shows that text.
  void CheckFrequency(const CParamIndex& index, const QString& describedAs, QLineEdit* edit) {
    const bool frequencyRule = Type(index) == TYPE_FREQUENCY || Type(index) == TYPE_TETRACHAN;
    if (SaysFrequency(describedAs)) {
      EXPECT_TRUE(frequencyRule) << describedAs.toStdString() << " shows a rule of type "
                                 << Type(index);
    }
    if (frequencyRule && edit) {
      EXPECT_EQ(platform::qt::ToProgramText(edit->text()).text, host.access.GetText(index));
    }
  }

  void CheckControl(CParameterDlg& page, const CParameterDlg::Shown& shown) {
    QString describedAs;
    if (QLabel* caption = page.Caption(shown.control)) describedAs = caption->text();
    if (auto* label = qobject_cast<QLabel*>(shown.control)) describedAs = label->text();
    if (auto* box = qobject_cast<QGroupBox*>(shown.control)) describedAs = box->title();
    QLineEdit* edit = qobject_cast<QLineEdit*>(shown.control);
    if (auto* spin = qobject_cast<CSpinEdit*>(shown.control)) edit = spin->Edit();
    CheckFrequency(shown.index, describedAs, edit);
    const page::Control* entry = shown.entry;
    if (!entry || entry->field.IsField()) return;
    if (edit) CheckLimit(shown.index, entry->maxLength, edit->text());
    auto* combo = qobject_cast<QComboBox*>(shown.control);
    if (entry->commit == page::Commit::Check) {
      CheckInRange(shown.index, 0);
      CheckInRange(shown.index, 1);
    }
    if (!combo) return;
    for (int item = 0; item < combo->count(); ++item) {
      switch (entry->commit) {
        case page::Commit::Position:
        case page::Commit::RuleList:
          CheckInRange(shown.index, item);
          break;
        case page::Commit::PositionPlusOne:
          CheckInRange(shown.index, item + 1);
          break;
        case page::Commit::Mapped:
          if (item < static_cast<int>(entry->items.size()) && entry->items[item].value)
            CheckInRange(shown.index, Number(entry->items[item].value));
          break;
        default:
          break;
      }
    }
  }

  // The cell of a grid, laid out where the grid shows it.
  void CheckGridCell(const CParameterDlg::Shown& shown) {
    CGridControl& grid = *shown.grid;
    int type = 0;
    CGridCellControls* cell = grid.LogicalToPhysical(shown.row, shown.column, &type);
    if (!cell) {
      grid.SetGridPos(shown.row, shown.column, true);
      cell = grid.LogicalToPhysical(shown.row, shown.column, &type);
    }
    ASSERT_NE(cell, nullptr) << "row " << shown.row << " column " << shown.column;
    const QString describedAs = platform::qt::FromProgramText(grid.Column(shown.column).title +
                                                              " " + grid.GetRowTitle(shown.row));
    CheckFrequency(shown.index, describedAs, cell->edit);
    if (cell->edit) CheckLimit(shown.index, cell->edit->maxLength(), cell->edit->text());
    // A list grid's list stores the position of its item (unless the page's grid says more).
    if (cell->combo && typeid(grid) == typeid(CDeclaredListGrid))
      for (int item = 0; item < cell->combo->count(); ++item) CheckInRange(shown.index, item);
  }

  // The titles of a grid's shown rows differ, and none is a rule's name that only numbers it.
  void CheckRowTitles(CGridControl& grid) {
    std::map<std::string, int> rows;
    for (int row = 0; row < grid.GetMaxRow(); ++row) {
      const CParamIndex index = grid.GetCellIndex(row, 0);
      if (index == CParamIndex() || !host.access.IsParameterVisible(index)) continue;
      const std::string title = grid.GetRowTitle(row);
      if (title.find_first_not_of(' ') == std::string::npos) continue;
      const auto [first, added] = rows.emplace(title, row);
      EXPECT_TRUE(added) << "rows " << first->second << " and " << row << " are both titled \""
                         << title << "\"";
      EXPECT_EQ(title.find(std::to_string(index.GetIndex())), std::string::npos)
          << "row " << row << " is titled with its parameter's number: \"" << title << "\"";
    }
  }

  MessageRecorder messages;
  DefaultCustomisation customisation{GetParam()};
  RuleFilePageHost& host = customisation.host;
};

TEST_P(PageRuleAgreement, VisitingEveryRecordOfEveryPageWritesNothing) {
  page_visits::ExpectVisitsWriteNothing(customisation.host);
}

// A card of the type Folders names a folder there is: the customisation has its Favourites (with
// none, the type is refused, which the User I/F tab's tests show).
TEST_P(PageRuleAgreement, EveryChoiceAPageOffersPassesItsRule) {
  SetRawText(host.store, CParamIndex(3800, 0), "Favourites");
  ExpectEveryChoicePassesItsRule(host);
}

// What each control and grid cell shows and commits fits the rule of its parameter, and the
// row titles of a grid tell its rows apart.
TEST_P(PageRuleAgreement, EveryControlFitsItsParametersRule) {
  for (const RegisteredPage& registered : RegisteredPages()) {
    SCOPED_TRACE(Where(registered));
    std::unique_ptr<CTabWindow> window = registered.entry->create(host, 1);
    auto* page = dynamic_cast<CParameterDlg*>(window.get());
    if (!page) continue;
    std::set<CGridControl*> grids;
    for (const CParameterDlg::Shown& shown : customisation.VisibleShown(*page)) {
      SCOPED_TRACE(Name(shown.index));
      if (shown.grid) {
        grids.insert(shown.grid);
        CheckGridCell(shown);
      } else {
        CheckControl(*page, shown);
      }
    }
    for (CGridControl* grid : grids) CheckRowTitles(*grid);
  }
  EXPECT_EQ(host.modified, 0);
}

INSTANTIATE_TEST_SUITE_P(ProductTypes, PageRuleAgreement, ::testing::ValuesIn(kProductTypes));

// A product type the rules treat apart, the seed its customisation is drawn with and the
// character set drawn for it (0: the set is drawn like any other value).
struct DrawnCase {
  RuleProductType type;
  unsigned seed;
  int characterSet;
};

inline void PrintTo(const DrawnCase& drawn, std::ostream* os) {
  PrintTo(drawn.type, os);
  *os << ", seed " << drawn.seed << ", character set " << drawn.characterSet;
}

// A customisation whose every value is drawn from its parameter's own rule with a fixed seed.
class DrawnCustomisation : public Customisation {
 public:
  explicit DrawnCustomisation(const DrawnCase& drawn)
      : Customisation(drawn.type.code, drawn.type.band) {
    host.store.SetHardwareCode(drawn.type.HardwareCode(), false);
    FillFromRules(host.store, drawn.seed, drawn.characterSet);
    baseline = TakeSnapshot();
  }
};

// The seeds each product type's customisation is drawn with.
constexpr unsigned kSeeds[] = {1, 2};

std::vector<DrawnCase> ProductTypeCases() {
  std::vector<DrawnCase> cases;
  for (const RuleProductType& type : RuleProductTypes())
    for (unsigned seed : kSeeds) cases.push_back({type, seed, 0});
  return cases;
}

// The 16-bit character sets, each drawn with its own number as the seed, as the radio's round
// trip draws them.
std::vector<DrawnCase> SixteenBitSetCases() {
  std::vector<DrawnCase> cases;
  for (int set : {character_set::kUcs2, character_set::kUtf16})
    cases.push_back({{"BK1", "TS"}, static_cast<unsigned>(set), set});
  return cases;
}

std::string DrawnCaseName(const testing::TestParamInfo<DrawnCase>& info) {
  const DrawnCase& drawn = info.param;
  return drawn.type.code + drawn.type.band + "Seed" + std::to_string(drawn.seed) +
         (drawn.characterSet ? "Set" + std::to_string(drawn.characterSet) : "");
}

class DrawnPageRuleAgreement : public ::testing::TestWithParam<DrawnCase> {
 protected:
  DrawnPageRuleAgreement() { TestApp(); }

  MessageRecorder messages;
  DrawnCustomisation customisation{GetParam()};
};

TEST_P(DrawnPageRuleAgreement, VisitingEveryRecordOfEveryPageWritesNothing) {
  page_visits::ExpectVisitsWriteNothing(customisation.host);
}

TEST_P(DrawnPageRuleAgreement, EveryChoiceAPageOffersPassesItsRule) {
  ExpectEveryChoicePassesItsRule(customisation.host);
}

// A number its rule refuses as one past either end of its range, or nothing when the rule
// refuses neither (its range is the type's whole range, or it has none).
std::optional<std::string> RefusedNumber(CustomisationStore& store, const CParamIndex& index) {
  const int type = store.GetParameterType(index);
  if (type != TYPE_BYTE && type != TYPE_WORD) return std::nullopt;
  const long limit = type == TYPE_BYTE ? 0xFF : 0xFFFF;
  const std::string before = RawText(store, index);
  std::optional<std::string> refused;
  for (const long candidate : {Number(store.GetMax(index)) + 1, Number(store.GetMin(index)) - 1}) {
    if (candidate < 0 || candidate > limit) continue;
    SetRawText(store, index, std::to_string(candidate));
    std::string message;
    if (!store.ValidateParameter(index, message)) refused = std::to_string(candidate);
    SetRawText(store, index, before);
    if (refused) break;
  }
  return refused;
}

// A value its rule refuses, as a file or the radio may bring it, is mended on the page that shows
// it: Set to Default there (the validation pass stops on the value and offers it) gives it a value
// its rule takes, whether or not the page lets the user change the value's control. Each number a
// page shows whose rule refuses one past an end of its range is put there in turn.
// Once for each product type: what a page enables does not hang on the seed.
class RefusedValueOnItsPage : public DrawnPageRuleAgreement {};

TEST_P(RefusedValueOnItsPage, IsSetToItsDefaultThere) {
  RuleFilePageHost& host = customisation.host;
  for (const RegisteredPage& registered : RegisteredPages()) {
    SCOPED_TRACE(Where(registered));
    std::unique_ptr<CTabWindow> window = registered.entry->create(host, 1);
    auto* page = dynamic_cast<CParameterDlg*>(window.get());
    if (!page) continue;
    for (const CParameterDlg::Shown& shown : customisation.VisibleShown(*page)) {
      const CParamIndex& index = shown.index;
      if (host.store.IsReadOnly(index)) continue;
      const std::optional<std::string> refused = RefusedNumber(host.store, index);
      if (!refused) continue;
      SCOPED_TRACE(Name(index) + *refused);
      const std::string before = customisation.Raw(index);
      SetRawText(host.store, index, *refused);
      if (page->GotoParameter(index)) {
        page->SetToDefault();
        std::string message;
        EXPECT_TRUE(host.store.ValidateParameter(index, message)) << message;
        EXPECT_FALSE(page->IsErrorPending());
      }
      SetRawText(host.store, index, before);
    }
  }
}

// The 16-bit copy of a text as its units in hexadecimal.
std::string WideCopyText(CustomisationStore& store, const CParamIndex& index) {
  const unsigned char* data = nullptr;
  int length = 0;
  store.GetUnicode(index, data, length);
  std::string text;
  char unit[8];
  for (int i = 0; i + 1 < length; i += 2) {
    std::snprintf(unit, sizeof unit, " %02X%02X", data[i], data[i + 1]);
    text += unit;
  }
  return text;
}

// Every talk-group entry, each as its ten fields are stored, the alias with its 16-bit copy.
using TalkGroupEntry = std::array<std::string, CTalkGroupList::kFields>;
std::vector<TalkGroupEntry> TalkGroupEntries(Customisation& customisation) {
  std::vector<TalkGroupEntry> entries(CTalkGroupList::kEntries);
  for (int entry = 1; entry <= CTalkGroupList::kEntries; ++entry)
    for (int field = 1; field <= CTalkGroupList::kFields; ++field) {
      const CParamIndex index = CTalkGroupList::FieldIndex(entry, field);
      entries[entry - 1][field - 1] = customisation.Raw(index);
      if (field == CTalkGroupList::kAlias)
        entries[entry - 1][field - 1] += " |" + WideCopyText(customisation.host.store, index);
    }
  return entries;
}

// In a 16-bit character set, entries 1 to 8 get the aliases an older 16-bit file gives: each
// letter its code page cannot make (a Greek one, different in each) a '?' in the 8-bit text and
// itself in the 16-bit copy; neighbours share an 8-bit text, or differ in it, with copies apart.
void GiveAliasesLettersBeyondTheCodePage(CustomisationStore& store) {
  const int set = character_set::Of(store);
  if (set != character_set::kUcs2 && set != character_set::kUtf16) return;
  for (int entry = 1; entry <= 8; ++entry) {
    const CParamIndex alias = CTalkGroupList::FieldIndex(entry, CTalkGroupList::kAlias);
    const bool odd = entry % 2 != 0;
    SetRawText(store, alias, odd ? "G?" : "?H");
    const unsigned char greek = static_cast<unsigned char>(0x91 + entry);  // U+0392 onwards
    const std::vector<unsigned char> copy =
        odd ? std::vector<unsigned char>{0x00, 'G', 0x03, greek}
            : std::vector<unsigned char>{0x03, greek, 0x00, 'H'};
    store.SetUnicode(alias, copy.data(), static_cast<int>(copy.size()));
  }
}

// The list operations of the Talk Group Parameters page move every other entry with each field
// as stored: its channel (an odd one where the band steps by two), its Number whole and its
// alias with the 16-bit copy. Entries 1 to 5 are put in use, so that there is a list to work on.
TEST_P(DrawnPageRuleAgreement, TalkGroupListOperationsMoveEveryOtherEntryAsStored) {
  RuleFilePageHost& host = customisation.host;
  for (int entry = 1; entry <= 5; ++entry) {
    const CParamIndex number = CTalkGroupList::FieldIndex(entry, CTalkGroupList::kNumber);
    if (host.rules.GetStoredNumber(number) >= CTalkGroupList::kNotInUse)
      SetRawText(host.store, number, std::to_string(entry));
  }
  GiveAliasesLettersBeyondTheCodePage(host.store);
  CMessage::SetPresenter([](CMessage::Kind, const std::string&, unsigned) { return IDYES; });
  CParaTalkGroup page(host, 1);
  const int count = page.CountGroups();
  ASSERT_GE(count, 5);

  // Deleting entry 1: the entries after it move up, the last takes the Number "not in use" and
  // the UDSL number 31 and keeps its other fields.
  std::vector<TalkGroupEntry> before = TalkGroupEntries(customisation);
  page.DeleteSelected();
  std::vector<TalkGroupEntry> after = TalkGroupEntries(customisation);
  for (int entry = 1; entry < CTalkGroupList::kEntries; ++entry)
    EXPECT_EQ(after[entry - 1], before[entry]) << "entry " << entry << " after a delete";
  TalkGroupEntry last = before.back();
  last[CTalkGroupList::kNumber - 1] = std::to_string(CTalkGroupList::kNotInUse);
  last[CTalkGroupList::kUdslNumber - 1] = "31";
  EXPECT_EQ(after.back(), last);

  // Insert Copy of entry 1: entry 2 is its copy, the entries after it move down one.
  before = after;
  page.SelectGroup(1, false);
  page.InsertCopy();
  after = TalkGroupEntries(customisation);
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after[1], before[0]);
  for (int entry = 3; entry <= CTalkGroupList::kEntries; ++entry)
    EXPECT_EQ(after[entry - 1], before[entry - 2]) << "entry " << entry << " after a copy";

  // Re-ordering by Number: the entries in use in the order of their Numbers, each whole; the
  // entries past them as they were.
  before = after;
  const int inUse = page.CountGroups();
  page.SortByNumber();
  after = TalkGroupEntries(customisation);
  EXPECT_TRUE(
      std::is_sorted(after.begin(), after.begin() + inUse, [](const auto& a, const auto& b) {
        return std::stol(a[CTalkGroupList::kNumber - 1]) <
               std::stol(b[CTalkGroupList::kNumber - 1]);
      }));
  EXPECT_EQ(std::multiset<TalkGroupEntry>(after.begin(), after.begin() + inUse),
            std::multiset<TalkGroupEntry>(before.begin(), before.begin() + inUse));
  EXPECT_TRUE(std::equal(after.begin() + inUse, after.end(), before.begin() + inUse));
  CMessage::SetPresenter({});
}

INSTANTIATE_TEST_SUITE_P(ProductTypes, DrawnPageRuleAgreement,
                         ::testing::ValuesIn(ProductTypeCases()), DrawnCaseName);
INSTANTIATE_TEST_SUITE_P(SixteenBitCharacterSets, DrawnPageRuleAgreement,
                         ::testing::ValuesIn(SixteenBitSetCases()), DrawnCaseName);

std::vector<DrawnCase> OneSeedOfEachProductType() {
  std::vector<DrawnCase> cases;
  for (const RuleProductType& type : RuleProductTypes()) cases.push_back({type, kSeeds[0], 0});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(ProductTypes, RefusedValueOnItsPage,
                         ::testing::ValuesIn(OneSeedOfEachProductType()), DrawnCaseName);

// Each default is valid under its own rule: the check Set to Default makes passes, and what it
// stores is what a new customisation holds. Set to Default through the page: each visible
// parameter a page shows, first given another value, comes back to exactly its default. A row of
// a list kept in order that is in use (or would leave a gap) takes a value that keeps the list
// whole, dialled digits and the pages that edit their values otherwise keep what is stored. Each
// parameter number (and sub-index 2: the elements of a list share their rule) is checked on the
// page that shows it for the first product type that shows it with its default; a later type opens
// only the pages that show such a parameter anew.
TEST(PageRuleAgreementAcrossTypes, EveryDefaultIsValidAndSetToDefaultStoresIt) {
  TestApp();
  MessageRecorder messages;
  using Key = std::tuple<int, int, int, std::string>;  // tab and page, number, sub-index 2, default
  std::set<Key> checked;
  std::set<std::tuple<int, int, std::string>> validated;  // number, sub-index 2, default
  DefaultCustomisation customisation(kProductTypes[0]);
  RuleFilePageHost& host = customisation.host;
  for (const char* productType : kProductTypes) {
    SCOPED_TRACE(productType);
    customisation.Become(productType);
    const auto keyOf = [&](int tab, int type, const CParamIndex& index) {
      return Key(tab * 100 + type, index.GetIndex(), index.GetSubIndex2(),
                 customisation.DefaultOf(index));
    };

    // The pages (tab, page type) with parameters not checked yet, and their keys. One visible
    // element of a list stands for the list (the multigroups and UDSLs have a page each).
    std::map<std::pair<int, int>, std::set<Key>> pagesToOpen;
    std::set<std::tuple<int, int, int>> listsSeen;
    for (std::size_t i = 0; i < customisation.defaults.size(); ++i) {
      const auto& [index, value] = customisation.defaults[i];
      if (index.GetIndex() == 901 || index.GetIndex() == 23) continue;
      const int number = index.GetIndex();
      const bool pagePerList = number == 3360 || number == 3361 || number == 3390 || number == 3395;
      const std::tuple<int, int, int> list(number, index.GetSubIndex2(),
                                           pagePerList ? index.GetSubIndex1() : 0);
      if (listsSeen.contains(list)) continue;
      if (validated.emplace(index.GetIndex(), index.GetSubIndex2(), value).second) {
        SCOPED_TRACE(Name(index));
        try {
          host.store.SetCheckedDefault(index);
        } catch (const CRulesError& error) {
          ADD_FAILURE() << error.GetMessage();
        }
        EXPECT_EQ(customisation.Raw(index), value);
        SetRawText(host.store, index, customisation.baseline[i].second);
      }
      const int tab = host.access.GetTab(index);
      if (tab < 0 || !host.access.IsParameterVisible(index)) continue;
      listsSeen.insert(list);
      const int type =
          ProgramTabs().IsSinglePage(tab) ? 1 : PageOfParameter(host.access, tab, index);
      const Key key = keyOf(tab, type, index);
      if (!checked.contains(key)) pagesToOpen[{tab, type}].insert(key);
    }

    for (const RegisteredPage& registered : RegisteredPages()) {
      const auto keys = pagesToOpen.find({registered.tab, registered.entry->type});
      if (keys == pagesToOpen.end()) continue;
      SCOPED_TRACE(Where(registered));
      std::unique_ptr<CTabWindow> window = registered.entry->create(host, 1);
      auto* page = dynamic_cast<CParameterDlg*>(window.get());
      if (!page) continue;
      const bool writesNothing = kPagesWritingNoDefault.contains(page->DialogId());
      for (const CParameterDlg::Shown& shown : customisation.VisibleShown(*page)) {
        const CParamIndex& index = shown.index;
        if (host.store.IsReadOnly(index)) continue;
        if (!checked.insert(keyOf(registered.tab, registered.entry->type, index)).second) continue;
        SCOPED_TRACE(Name(index));
        const std::string before = customisation.Raw(index);
        customisation.Disturb(index);
        const std::string disturbed = customisation.Raw(index);
        // A value that names a row not in use, or breaks its list, is one the pass stops on:
        // Set to Default mends it even where the page otherwise writes nothing.
        const bool relationBroken = !relations::Fault(host.access, index).empty();
        page->GotoParameter(index);
        page->SetToDefault();
        if (writesNothing && relationBroken) {
          EXPECT_EQ(relations::Fault(host.access, index), "");
        } else if (writesNothing || (index.GetIndex() == 3107 && index.GetSubIndex2() == 1)) {
          EXPECT_EQ(customisation.Raw(index), disturbed);
        } else if (page->ShowsListRow(index) &&
                   customisation.Raw(index) != customisation.DefaultOf(index)) {
          // A row of a list kept in order takes what keeps the list whole (the hunt of ordered
          // lists checks what): a value its rule takes.
          std::string message;
          EXPECT_TRUE(host.store.ValidateParameter(index, message)) << message;
        } else {
          EXPECT_EQ(customisation.Raw(index), customisation.DefaultOf(index));
        }
        EXPECT_FALSE(page->IsErrorPending());
        SetRawText(host.store, index, before);
        // Taking a row out of a list moves the rows after it and what names them, which the
        // next check must not inherit.
        if (page->ShowsListRow(index)) customisation.Restore(customisation.baseline);
      }
      checked.insert(keys->second.begin(), keys->second.end());  // what the page does not show
    }
    EXPECT_EQ(customisation.ChangedSince(customisation.baseline), "");
  }
}

}  // namespace
