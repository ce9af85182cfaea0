// The alignment parameter dialogs send the radio exactly the values the user meant, against the
// simulated alignment radio: with the tool's store holding values drawn from each parameter's
// own rule (odd channels included, which the 800 MHz band of the older radios cannot show
// exactly), every dialog opened on every band the frequency texts know and every kind of radio
// the rules tell apart, every tab visited and OK pressed without an edit sends the stored values
// and leaves the store as it was. An edited cell is normalised as it is committed, and sent so.

#include <gtest/gtest.h>

#include <QTabBar>
#include <QTest>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "AlignDialogWrites.h"
#include "AlignPageFixture.h"
#include "alignment/AlignParamTable.h"
#include "alignment/qt/AlignParamDialog.h"
#include "alignment/qt/AlignParamGrid.h"
#include "alignment/qt/AlignParamPage.h"
#include "alignment/qt/FreqParameterDialog.h"
#include "alignment/qt/MiscParameterDialog.h"
#include "alignment/qt/RxParameterDialog.h"
#include "alignment/qt/RxParameterPages.h"
#include "alignment/qt/TxParameterDialog.h"
#include "alignment/qt/TxParameterPages.h"
#include "editing/GridCells.h"
#include "model/ParamRule.h"
#include "model/ParamTypes.h"
#include "model/ProductType.h"
#include "radio/link/CommsRequest.h"

namespace align_frame {
namespace {

using Bytes = sim::Bytes;

// The bands whose channels the frequency texts convert, and the older and newer portables and
// mobiles (an older radio's 800 MHz channels are even ones only).
const char* const kBands[] = {"TN", "TT", "TW", "TG", "TR", "TL", "TS", "TZ",
                              "U0", "UC", "UD", "W2", "WB", "TK", "XB"};
const char* const kProductTypes[] = {"AK1", "AK5", "BK1", "BK6"};

constexpr int kHardwareCode = 901;
constexpr int kLoudspeakerRating = 990;

// Every element of the alignment table, except the hardware code, at a value drawn from its
// own rule; keeps what the radio must receive of each parameter: its elements' values in table
// order, words high byte first, written here from the values rather than by the program.
class DrawnStore {
 public:
  DrawnStore(CAlignParamStore& store, unsigned seed) : m_random(seed) {
    ForEachAlignElement([&](const CParamIndex& index, std::size_t) {
      if (index.GetIndex() != kHardwareCode) Draw(store, index);
    });
  }

  const Bytes& Expected(int number) const { return m_expected.at(number); }
  bool HasOddChannel() const { return m_oddChannel; }

 private:
  long Between(const std::string& low, const std::string& high) {
    return std::uniform_int_distribution<long>(std::stol(low), std::stol(high))(m_random);
  }

  void Draw(CAlignParamStore& store, const CParamIndex& index) {
    const CParamRule& rule = store.MatchRule(index);
    Bytes& expected = m_expected[index.GetIndex()];
    void* value = store[index];
    switch (rule.GetType()) {
      case TYPE_FREQUENCY:
      case TYPE_WORD:
      case TYPE_SWORD: {
        const auto word = static_cast<std::uint16_t>(Between(rule.GetMin(), rule.GetMax()));
        if (rule.GetType() == TYPE_FREQUENCY && word % 2 != 0) m_oddChannel = true;
        *static_cast<std::uint16_t*>(value) = word;
        expected.push_back(static_cast<std::uint8_t>(word >> 8));
        expected.push_back(static_cast<std::uint8_t>(word));
        return;
      }
      case TYPE_BYTE: {
        const auto byte = static_cast<std::uint8_t>(Between(rule.GetMin(), rule.GetMax()));
        *static_cast<std::uint8_t*>(value) = byte;
        expected.push_back(byte);
        return;
      }
      case TYPE_BIT: {
        const auto bit = static_cast<std::int32_t>(Between("0", "1"));
        *static_cast<std::int32_t*>(value) = bit;
        expected.push_back(static_cast<std::uint8_t>(bit));
        return;
      }
      case TYPE_920:
      case TYPE_921:
        for (int k = 0; k < 10; ++k)
          static_cast<std::uint8_t*>(value)[k] = static_cast<std::uint8_t>(Between("0", "255"));
        return;
      case TYPE_STRING: {
        std::string digits;
        for (int k = 0; k < rule.GetWidth(); ++k)
          digits.push_back(static_cast<char>('0' + Between("0", "9")));
        store.SetText(index, digits);
        return;
      }
      default:
        FAIL() << "no drawing for the type of " << index.GetIndex();
    }
  }

  std::mt19937 m_random;
  std::map<int, Bytes> m_expected;
  bool m_oddChannel = false;
};

// Every element of the whole store as it is kept: a text as its text, any other value as its
// bytes.
std::vector<std::string> Snapshot(CAlignParamStore& store) {
  std::vector<std::string> values;
  ForEachAlignElement([&](const CParamIndex& index, std::size_t) {
    std::size_t size = 0;
    switch (store.GetParameterType(index)) {
      case TYPE_STRING: {
        std::string text;
        store.GetText(index, text);
        values.push_back(text);
        return;
      }
      case TYPE_BYTE:
        size = 1;
        break;
      case TYPE_BIT:
        size = sizeof(std::int32_t);
        break;
      case TYPE_920:
      case TYPE_921:
        size = 10;
        break;
      default:
        size = 2;
    }
    values.emplace_back(static_cast<const char*>(store[index]), size);
  });
  return values;
}

// A dialog, and the requests OK makes of it: request code and the parameter sent; a mobile's
// loudspeaker rating last, by its number, where the dialog writes it.
struct DialogKind {
  const char* name;
  std::function<std::unique_ptr<CAlignParamDialog>(CAlignmentTool&)> open;
  DialogWrites writes;
  bool writesLoudspeakerRating = false;
};

const DialogKind kDialogs[] = {
    {"Tx", [](CAlignmentTool& tool) { return std::make_unique<CTxParameterDialog>(tool); },
     kTxDialogWrites},
    {"Frequency", [](CAlignmentTool& tool) { return std::make_unique<CFreqParameterDialog>(tool); },
     kFrequencyDialogWrites},
    {"Rx", [](CAlignmentTool& tool) { return std::make_unique<CRxParameterDialog>(tool); },
     kRxDialogWrites},
    {"Misc", [](CAlignmentTool& tool) { return std::make_unique<CMiscParameterDialog>(tool); },
     kMiscDialogWrites, true},
};

class ParameterDialogValuesTest : public AlignPageTest {
 protected:
  // The radio of `productType` in `band`, as the preparation leaves the session.
  void SetRadioCode(const std::string& productType, const std::string& band) {
    Store().SetText(CParamIndex(kHardwareCode, 1), productType);
    Store().SetText(CParamIndex(kHardwareCode, 2), band);
    SetRadio(!IsMobileType(productType), band);
  }

  // Open, every tab shown in turn and back to the first, OK; true once the dialog has ended
  // with its writes answered.
  bool OkWithoutAnEdit(CAlignParamDialog& dialog) {
    ShowActive(dialog);
    if (QTabBar* tabs = dialog.Tabs()) {
      for (int tab = 1; tab < tabs->count(); ++tab)
        if (!dialog.SelectTab(tab)) return false;
      if (!dialog.SelectTab(0)) return false;
    }
    dialog.OkButton()->click();
    return Ended(dialog, IDOK);
  }

  static CGridEdit* Cell(CGridControl& grid, int row) {
    int type = 0;
    CGridCellControls* cell = grid.LogicalToPhysical(row, 0, &type);
    return cell ? cell->edit : nullptr;
  }
  std::uint16_t& Channel(const CParamIndex& index) {
    return *static_cast<std::uint16_t*>(Store()[index]);
  }

  void OkSendsTheStoredValues(const DialogKind& kind) {
    unsigned seed = 0;
    bool oddChannels = false;
    for (const char* band : kBands)
      for (const char* productType : kProductTypes) {
        SCOPED_TRACE(std::string(kind.name) + " dialog, " + productType + " in band " + band);
        const DrawnStore drawn(Store(), ++seed);
        oddChannels = oddChannels || drawn.HasOddChannel();
        SetRadioCode(productType, band);
        const std::vector<std::string> before = Snapshot(Store());
        const std::size_t from = alignmentRadio.Requests().size();
        const std::unique_ptr<CAlignParamDialog> dialog = kind.open(*tool);
        ASSERT_TRUE(OkWithoutAnEdit(*dialog));

        std::vector<std::pair<std::uint8_t, Bytes>> expected;
        for (const auto& [request, number] : kind.writes)
          expected.emplace_back(request, drawn.Expected(number));
        if (kind.writesLoudspeakerRating && IsMobileType(productType)) {
          Bytes numbered = {kLoudspeakerRating >> 8, kLoudspeakerRating & 0xFF};
          numbered.push_back(drawn.Expected(kLoudspeakerRating).at(0));
          expected.emplace_back(radio::MSG_WRITE_PARAMETER, numbered);
        }
        std::vector<std::pair<std::uint8_t, Bytes>> sent;
        for (const sim::SimRequest& request : Requests(from))
          sent.emplace_back(request.code, request.data);
        EXPECT_EQ(sent, expected);
        EXPECT_EQ(Snapshot(Store()), before) << "the store holds what it held";
        if (HasFailure()) return;
      }
    EXPECT_TRUE(oddChannels) << "the drawn channels include odd ones";
  }
};

TEST_F(ParameterDialogValuesTest, TxOkWithoutAnEditSendsTheStoredValues) {
  OkSendsTheStoredValues(kDialogs[0]);
}
TEST_F(ParameterDialogValuesTest, FrequencyOkWithoutAnEditSendsTheStoredValue) {
  OkSendsTheStoredValues(kDialogs[1]);
}
TEST_F(ParameterDialogValuesTest, RxOkWithoutAnEditSendsTheStoredValues) {
  OkSendsTheStoredValues(kDialogs[2]);
}
TEST_F(ParameterDialogValuesTest, MiscOkWithoutAnEditSendsTheStoredValues) {
  OkSendsTheStoredValues(kDialogs[3]);
}

// On an older radio's 800 MHz band a typed frequency is read as the even channel at or below
// it and shown so; OK sends it beside the untouched odd channels, which stay as they were.
TEST_F(ParameterDialogValuesTest, AnEditedChannelIsNormalisedAndSentBesideTheUntouchedOnes) {
  struct Case {
    int number;
    int channels;
    std::uint8_t request;
    const DialogKind& kind;
    std::function<CAlignParamGrid*(CAlignParamPage*)> grid;
  };
  const Case cases[] = {
      {900, 9, 34, kDialogs[0],
       [](CAlignParamPage* page) {
         return qobject_cast<CTxCalibFreqPage*>(page)->FrequencyGrid();
       }},
      {905, 5, 35, kDialogs[2],
       [](CAlignParamPage* page) {
         return qobject_cast<CRxCalibFreqPage*>(page)->FrequencyGrid();
       }},
  };
  SetRadioCode("BK1", "XB");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    for (int element = 0; element < c.channels; ++element)
      Channel(CParamIndex(c.number, element)) = static_cast<std::uint16_t>(2401 + 2 * element);
    const std::size_t from = alignmentRadio.Requests().size();
    const std::unique_ptr<CAlignParamDialog> dialog = c.kind.open(*tool);
    ShowActive(*dialog);
    CAlignParamGrid* grid = c.grid(dialog->CurrentPage());
    CGridEdit* edited = Cell(*grid, 1);
    edited->setFocus();
    edited->selectAll();
    QTest::keyClicks(edited, "816.03125");  // channel 2405
    Cell(*grid, 2)->setFocus();             // leaving the cell commits it
    EXPECT_EQ(edited->text(), "816.0250");  // channel 2404
    dialog->OkButton()->click();
    ASSERT_TRUE(Ended(*dialog, IDOK));
    Bytes expected;
    for (int element = 0; element < c.channels; ++element) {
      const int channel = element == 1 ? 2404 : 2401 + 2 * element;
      expected.push_back(static_cast<std::uint8_t>(channel >> 8));
      expected.push_back(static_cast<std::uint8_t>(channel));
    }
    const std::vector<sim::SimRequest> sent = Requests(from);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front().code, c.request);
    EXPECT_EQ(sent.front().data, expected);
    EXPECT_EQ(Channel(CParamIndex(c.number, 1)), 2404);
  }
}

}  // namespace
}  // namespace align_frame
