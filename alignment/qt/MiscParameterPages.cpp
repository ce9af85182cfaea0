/*
 * Lays out two tabs of parameter tables, lists and read-only texts over the dialog's working copy.
 * The lists and texts are filled from that copy by parameter number, and a choice the user makes
 * in a list goes back through the dialog's CommitValue with the list's index as the value.
 * ValidatePage checks the controls in turn and stops at the first that fails. SetToDefault offers
 * the request to the page's grids first, then to the list that the dialog holds as pending, and
 * leaves the rest to the base class.
 */
#include "alignment/qt/MiscParameterPages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "alignment/AlignTempStore.h"
#include "alignment/qt/AlignParamGrid.h"
#include "alignment/qt/MiscParameterDialog.h"
#include "platform/qt/ProgramText.h"

namespace {

constexpr int kAccessories = 950;
constexpr int kSoftKeys = 951;
constexpr int kVolumeControl = 952;
constexpr int kMicGain = 953;
constexpr int kTei = 960;
constexpr int kTerminalSerial = 970;
constexpr int kMmiSerial = 980;
constexpr int kPowerRating = 990;
constexpr int kTableRows = 6;
constexpr int kVolumeRows = 9;
constexpr int kMicGainSteps = 16;  // 0 to 45 dB in steps of 3 dB

const char* const kAccessoryTitles[kTableRows] = {
    "RSM", "VA", "Ext Ant", "Ext LS/Earpiece", "Headset", "TUI/Prog Lead"};
const char* const kPortableKeyTitles[kTableRows] = {
    "Third (Alarm) RSM Key", "Top (Up) RSM Key", "Handset hook identifier",
    "Bottom (Down) RSM Key", "Fist Mic Key",     "Fourth (Clear) RSM Key"};
const char* const kMobileKeyTitles[kTableRows] = {
    "Side Satellite Key",   "Left Arrow Satellite Key", "Right Arrow Satellite Key",
    "Source Satellite Key", "Plus Satellite Key",       "Minus Satellite Key"};

}  // namespace

CMiscAccessoriesPage::CMiscAccessoriesPage(CMiscParameterDialog& dialog, QWidget* parent)
    : CAlignParamPage(dialog, parent) {
  // Only a portable radio's accessory identities are the user's to change.
  for (int row = 0; row < kTableRows; ++row)
    dialog.WorkingCopy().SetParameterEnabled(CParamIndex(kAccessories, row),
                                             dialog.IsPortableRadio());
  // The grid is built after the loop above, so the enabled flags of its six rows are already set
  // in the working copy.
  QGroupBox* accessoryBox = AlignGridBox(tr("Accessory Identity Table"), this, 160, 150);
  m_accessories = new CAlignParamGrid(dialog, accessoryBox,
                                      {kAccessories,
                                       kTableRows,
                                       1,
                                       5,
                                       1,
                                       40,
                                       {},
                                       [](int row) { return kAccessoryTitles[row]; },
                                       85},
                                      10, 15);
  QGroupBox* softKeyBox = AlignGridBox(tr("External Soft Key Table"), this, 210, 150);
  m_softKeys = new CAlignParamGrid(dialog, softKeyBox,
                                   {kSoftKeys,
                                    kTableRows,
                                    1,
                                    5,
                                    1,
                                    40,
                                    {},
                                    [&dialog](int row) {
                                      // The title is chosen at each call by the kind of radio. The
                                      // lambda holds the dialog by reference, so the dialog must
                                      // outlive it, and row must stay within 0 to 5, the size of
                                      // both title arrays.
                                      return dialog.IsPortableRadio() ? kPortableKeyTitles[row]
                                                                      : kMobileKeyTitles[row];
                                    },
                                    140},
                                   10, 15);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(accessoryBox);
  layout->addWidget(softKeyBox);
}

// The soft keys are checked only once the accessory cells have passed.
bool CMiscAccessoriesPage::ValidatePage() {
  return m_accessories->ValidateCells() && m_softKeys->ValidateCells();
}

// A false result from SetGridDefault means that neither grid took the request, and the base class
// then handles it.
void CMiscAccessoriesPage::SetToDefault() {
  if (!SetGridDefault({m_accessories, m_softKeys})) CAlignParamPage::SetToDefault();
}

CMiscVolCtrlPage::CMiscVolCtrlPage(CMiscParameterDialog& dialog, QWidget* parent)
    : CAlignParamPage(dialog, parent),
      m_micGain(new QComboBox(this)),
      m_tei(new QLineEdit(this)),
      m_terminalSerial(new QLineEdit(this)),
      m_mmiSerial(new QLineEdit(this)),
      m_powerRating(new QComboBox(this)) {
  QGroupBox* volumeBox = AlignGridBox(tr("Volume Control Calibration Table"), this, 150, 150);
  m_volume = new CAlignParamGrid(dialog, volumeBox,
                                 {kVolumeControl,
                                  kVolumeRows,
                                  1,
                                  5,
                                  1,
                                  40,
                                  {},
                                  [](int row) { return "Transition " + std::to_string(row); },
                                  65},
                                 10, 15);
  // The item at index n shows n * 3 dB, so index 5 reads "15". The stored value is the index and
  // not the gain, so the items must stay in this order.
  for (int step = 0; step < kMicGainSteps; ++step) m_micGain->addItem(QString::number(step * 3));
  m_powerRating->addItems({"3W", "10W"});
  // The leading "0" lets std::stoi take an empty text, on which it would throw: "" becomes "0" and
  // selects item 0, while "12" becomes "012" and still gives 12, as std::stoi reads base 10 by
  // default.
  m_micGain->setCurrentIndex(std::stoi(std::string("0").append(StoredText(kMicGain))));
  // Stored 0 selects "3W" and 1 selects "10W".
  m_powerRating->setCurrentIndex(std::stoi(std::string("0").append(StoredText(kPowerRating))));
  m_powerRating->setEnabled(!dialog.IsPortableRadio());
  // No request writes these to the radio: the dialog shows them as the radio holds them (the
  // TEI as the digits the preparation read).
  for (auto [edit, number] : {std::pair{m_tei, kTei}, std::pair{m_terminalSerial, kTerminalSerial},
                              std::pair{m_mmiSerial, kMmiSerial}}) {
    // The limit is set before the text and applies to it too: QLineEdit cuts a longer text to 15
    // characters.
    edit->setMaxLength(15);
    edit->setReadOnly(true);
    edit->setText(platform::qt::FromProgramText(StoredText(number)));
  }
  auto* form = new QFormLayout;
  form->addRow(tr("Microphone Gain (dB)"), m_micGain);
  form->addRow(tr("TETRA Equipment Identity (TEI)"), m_tei);
  form->addRow(tr("Company Terminal Serial Number"), m_terminalSerial);
  form->addRow(tr("MMI/Console Serial Number"), m_mmiSerial);
  form->addRow(tr("Mobile Loudspeaker Power Rating"), m_powerRating);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(volumeBox);
  layout->addLayout(form);
  // QComboBox emits activated for a choice by the user and not for setCurrentIndex, so neither the
  // selections made above nor the one in SetToDefault commits through these connections.
  connect(m_micGain, &QComboBox::activated, this, [this] { CommitIndex(kMicGain, m_micGain); });
  connect(m_powerRating, &QComboBox::activated, this,
          [this] { CommitIndex(kPowerRating, m_powerRating); });
}

// Reads one parameter as text from the working copy, so values changed in the dialog but not yet
// written are what it sees.
std::string CMiscVolCtrlPage::StoredText(int number) const {
  std::string text;
  Dialog().WorkingCopy().GetText(CParamIndex(number), text);
  return text;
}

// A list with nothing selected has index -1, which is committed as "0". The list is passed along
// as the control that the value belongs to.
bool CMiscVolCtrlPage::CommitIndex(int number, QComboBox* list) {
  return Dialog().CommitValue(CParamIndex(number), list,
                              std::to_string(std::max(0, list->currentIndex())));
}

// Both lists are committed again here, whether or not the user touched them. A failure in the
// volume table leaves them uncommitted, and a failed gain leaves out the power rating.
bool CMiscVolCtrlPage::ValidatePage() {
  return m_volume->ValidateCells() && CommitIndex(kMicGain, m_micGain) &&
         CommitIndex(kPowerRating, m_powerRating);
}

// Once the volume grid has declined, the pending control decides which list is meant; with neither
// list pending, the base class takes over.
void CMiscVolCtrlPage::SetToDefault() {
  if (SetGridDefault({m_volume})) return;
  QComboBox* list = Dialog().PendingControl() == m_micGain       ? m_micGain
                    : Dialog().PendingControl() == m_powerRating ? m_powerRating
                                                                 : nullptr;
  if (!list) return CAlignParamPage::SetToDefault();
  // The default comes back as the text of an index, and the "0" in front covers an empty one as in
  // the constructor.
  list->setCurrentIndex(std::stoi(std::string("0").append(Dialog().SetPendingToDefault())));
  list->setFocus();
}
