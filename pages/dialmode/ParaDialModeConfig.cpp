/*
 * Edits one dial mode record at a time and lists, read-only, the algorithms that use it. The
 * constructor builds the controls, connects the number field and the step buttons, and then shows
 * the record the page was opened with. ShowRecord fills the controls, rebuilds the algorithm list
 * and checks the stored enabling last. The two overrides at the end decide from the store and the
 * current record number what is visible and what can be used.
 */
#include <QComboBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "editing/EditingStore.h"
#include "editing/ListGridRules.h"
#include "model/TabIndex.h"
#include "pages/dialmode/DialModeIcons.h"
#include "pages/dialmode/DialModePages.h"
#include "platform/qt/ProgramText.h"

namespace {

constexpr int kModes = 5;
constexpr int kAlgorithms = 21;
constexpr int kModeEnable = 1236, kIcon = 1285, kNumber = 1274, kNext = 1027, kPrevious = 1026;
constexpr int kAlgorithmList = 1318;
constexpr int kDialModes = 9000, kAlgorithmTable = 9200;

}  // namespace

CParaDialModeConfig::CParaDialModeConfig(CPageHost& host, int mode, QWidget* parent)
    : CSteppingPage(kDialogId, host, mode, kModes,
                    "Invalid Dial Mode Configuration Group Selection - %d", parent),
      m_pictureSet(dialmode::PictureSetOf(Store())) {
  using namespace page;
  // The number field, both step buttons and the enable list all carry this index, so
  // IsControlEnabled has to tell them apart by control and not by parameter.
  const CParamIndex enable = P(kDialModes, kRecord, 1);
  std::vector<Item> icons;
  for (const dialmode::IconItem& icon : dialmode::kIcons) icons.push_back({icon.text, icon.code});
  BuildPage(
      kDialTab,
      {
          {"Selection",
           {Own(Digits(kNumber, "Select Dial Mode:", enable).Limit(2)).ControlRule(),
            Button(kPrevious, "<< Prev", enable).ControlRule(),
            Button(kNext, "Next >>", enable).ControlRule()}},
          {"Parameters",
           {Combo(kModeEnable, "Mode Enable:", enable, {{"DISABLED"}, {"ENABLED"}}).ControlRule(),
            ComboMapped(kIcon, "Icon Select:", P(kDialModes, kRecord, 2), icons),
            Combo(1286, "Special Numbers Applied:", P(kDialModes, kRecord, 3),
                  {{"NOT APPLIED"}, {"APPLIED"}}),
            Combo(1237, "Effect of PTT Key from dial box / call files:", P(kDialModes, kRecord, 4),
                  {{"HOOKING SETUP"}, {"DIRECT SETUP"}})}},
          {"Algorithms that use this Mode", {Slot(kAlgorithmList)}, {P(kAlgorithmTable, 1, 2)}},
      });
  dialmode::SetPictures(*Control<QComboBox>(kIcon), m_pictureSet);

  // The text box becomes a child of the slot, so BuildPage must have made the slot first.
  m_algorithms = new QPlainTextEdit(Control(kAlgorithmList));
  m_algorithms->setReadOnly(true);
  m_algorithms->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* layout = new QVBoxLayout(Control(kAlgorithmList));
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_algorithms);

  ConnectSelection(kNumber, kPrevious, kNext, true);
  // m_algorithms must exist by now, because ShowRecord writes to it through ShowAlgorithmList.
  ShowRecord(GetRecordNumber());
  Control(kNumber)->setFocus();
}

void CParaDialModeConfig::ShowRecord(int mode) {
  ShowRecordValues(mode);
  ShowAlgorithmList();
  // The mode's enabling is checked as it is shown; the refresh applies the rules of the mode.
  CheckStored(page::P(kDialModes, page::kRecord, 1), kModeEnable);
}

void CParaDialModeConfig::ShowAlgorithmList() {
  QString list;
  // Compares the mode stored for each of the 21 algorithms with the record number: while record 3
  // is shown, an algorithm with a stored 3 gets a line. If none matches, the box is emptied.
  for (int algorithm = 1; algorithm <= kAlgorithms; ++algorithm)
    if (GridRules().GetStoredNumber(CParamIndex(kAlgorithmTable, algorithm, 2)) ==
        GetRecordNumber())
      list += platform::qt::FromProgramText(AlgorithmName(algorithm)) + "\n";
  m_algorithms->setPlainText(list);
}

// The list of algorithms shows only while the algorithms' modes and the dial modes both show.
bool CParaDialModeConfig::IsParameterVisible(const CParamIndex& index, QWidget* control) {
  // The slot was built with element 1 as its index, so that one element stands for the whole list
  // here.
  if (index == CParamIndex(kAlgorithmTable, 1, 2))
    return Store().IsParameterVisible(index) &&
           Store().IsParameterVisible(CParamIndex(kDialModes, 1, 1));
  return CParameterDlg::IsParameterVisible(index, control);
}

// Mode 1 is always enabled; the step buttons stop at the first and last mode.
bool CParaDialModeConfig::IsControlEnabled(QWidget* control, bool) {
  // In mode 1 the enable list and Previous are off, in mode 5 Next is off, and in modes 2 to 4 all
  // three are on.
  const int mode = GetRecordNumber();
  if (control == Control(kModeEnable) || control == Control(kPrevious)) return mode != 1;
  if (control == Control(kNext)) return mode != kModes;
  return true;
}
