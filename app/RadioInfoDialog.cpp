/*
 * Reads the radio through the host as a chain of steps and shows the decoded answers in read-only
 * fields. OnCommsControl makes the due step current and sends its request; OnCommsReply stores the
 * answer according to the current step, sets the step that follows and queues OnCommsControl
 * again. After the last reading, Show fills the fields. AbortComms puts End in place of the due
 * step, which closes the dialog.
 */
#include "app/RadioInfoDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <ctime>

#include "app/Message.h"
#include "app/RadioInfoHost.h"
#include "app/StatusBarWithButton.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramText.h"
#include "radio/codec/RadioInformation.h"
#include "radio/link/CommsRequest.h"

namespace {

constexpr char kCannotCommunicate[] = "Programmer unable to communicate with radio.";
constexpr int kHardwareCodeParameter = 901;
constexpr int kBuildStandardParameter = 902;
constexpr int kTeiParameter = 960;

struct FieldRow {
  int id;
  const char* label;
};
// The rows appear on screen in this order. A doubled ampersand is displayed as one, since a single
// one would mark a shortcut letter in the label.
constexpr FieldRow kRows[] = {
    {CRadioInfoDialog::IDC_PRODUCT_TYPE, "Product Type"},
    {CRadioInfoDialog::IDC_BAND, "Tx && Rx Frequency Band (MHz)"},
    {CRadioInfoDialog::IDC_SECURITY, "Security"},
    {CRadioInfoDialog::IDC_MARKET_CODE, "Market Code"},
    {CRadioInfoDialog::IDC_CUSTOMISATION, "Customisation"},
    {CRadioInfoDialog::IDC_POWER_CLASS, "Power Class"},
    {CRadioInfoDialog::IDC_FLASH_MEMORY, "FLASH Memory Type"},
    {CRadioInfoDialog::IDC_CONSOLE, "Console"},
    {CRadioInfoDialog::IDC_GPS, "GPS"},
    {CRadioInfoDialog::IDC_BATTERY, "Battery"},
    {CRadioInfoDialog::IDC_BUILD_STANDARD, "Hardware Build Standard"},
    {CRadioInfoDialog::IDC_TEI, "TETRA Equipment Identity (TEI)"},
    {CRadioInfoDialog::IDC_PROGRAMMER_SERIAL, "Programmer Serial Number"},
    {CRadioInfoDialog::IDC_PC_TIME, "PC Current Time && Date"},
};

}  // namespace

CRadioInfoDialog::CRadioInfoDialog(RadioInfoHost& host, QWidget* parent)
    : QDialog(parent),
      m_host(host),
      m_ok(new QPushButton(tr("OK"), this)),
      m_statusBar(new CStatusBarWithButton(this, false, this)) {
  setWindowTitle(tr("Radio Information"));
  auto* form = new QFormLayout;
  for (const FieldRow& row : kRows) {
    auto* edit = new QLineEdit(this);
    edit->setReadOnly(true);
    edit->setMinimumWidth(platform::qt::DialogUnits(*edit).PixelsX(260));
    form->addRow(row.label, edit);
    // FillDisplay looks its edits up in this map without a check, so each id it writes needs a row
    // in kRows; a missing one would give a null pointer.
    m_fields[row.id] = edit;
  }
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(m_ok, QDialogButtonBox::RejectRole);
  connect(m_ok, &QPushButton::clicked, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  layout->addWidget(m_statusBar);

  // Registration comes before the first step is queued, so the host knows the dialog by the time a
  // reply can arrive.
  m_host.SetRadioInfoDialog(this);
  m_host.RecreateDebugTerminal(this);
  m_ok->setEnabled(false);
  PostCommsControl();
}

// This body runs before the base class deletes the child widgets, so a debug terminal owned by the
// dialog is replaced before it could be deleted along with it. Clearing the host's pointer keeps
// it from delivering replies to a destroyed dialog.
CRadioInfoDialog::~CRadioInfoDialog() {
  m_host.SetRadioInfoDialog(nullptr);
  m_host.RecreateDebugTerminal(nullptr);
}

void CRadioInfoDialog::SetStatusText(const std::string& text) { m_statusBar->SetText(text); }

void CRadioInfoDialog::PostCommsControl() {
  // A queued call runs from the event loop even when posted from the same thread, so the handler
  // of one reply returns before the next request is sent. Qt drops the call if the dialog is
  // destroyed first.
  QMetaObject::invokeMethod(this, &CRadioInfoDialog::OnCommsControl, Qt::QueuedConnection);
}

void CRadioInfoDialog::OnCommsControl() {
  // The test stands before the switch, so it applies to Show and End as well as to the four reads.
  if (m_host.LinkState() != radio::LINK_IDLE) {
    CMessage::Critical(kCannotCommunicate, mb::SYSTEMMODAL);
    m_ok->setEnabled(true);
    reject();
    return;
  }
  // The current step changes only here, so a reply is matched with the request sent last. Without
  // a reply the due step stays the same, which is why ContinueComms sends the same request again.
  m_nCurrentStep = m_nNextStep;
  switch (m_nCurrentStep) {
    case ReadDisabled:
      m_host.ReadDisabledState();
      break;
    case ReadHardwareCode:
      m_host.ReadParameter(kHardwareCodeParameter);
      break;
    case ReadBuildStandard:
      m_host.ReadParameter(kBuildStandardParameter);
      break;
    case ReadTei:
      m_host.ReadParameter(kTeiParameter);
      break;
    case Show:
      m_ok->setEnabled(true);
      FillDisplay();
      break;
    case End:
      m_ok->setEnabled(true);
      reject();
      break;
    default:
      break;
  }
}

void CRadioInfoDialog::OnCommsReply(const std::uint8_t* data, std::size_t count) {
  switch (m_nCurrentStep) {
    case ReadDisabled:
      // Null data is turned into an empty string, because a string must not be built from a null
      // pointer and a count.
      if (m_host.CheckTerminalDisabled(
              data ? std::string(reinterpret_cast<const char*>(data), count) : "")) {
        AbortComms();
        return;
      }
      m_nNextStep = ReadHardwareCode;
      break;
    case ReadHardwareCode:
      m_hardwareCode = radio_info::HardwareCodeFromReply(data, count);
      m_nNextStep = ReadBuildStandard;
      break;
    case ReadBuildStandard: {
      const auto buildStandard = radio_info::BuildStandardFromReply(data, count);
      // Without a build standard the reading ends here: the hardware code already stored is not
      // shown, because End closes the dialog without calling FillDisplay.
      if (!buildStandard) return DataNotReceived();
      m_buildStandard = *buildStandard;
      m_nNextStep = ReadTei;
      break;
    }
    case ReadTei:
      // Each byte the radio sent is shown, however few: nothing else depends on the TEI here.
      m_tei = radio_info::TeiFromReply(data, count, m_host.TeiCharacters());
      m_nNextStep = Show;
      break;
    default:
      return;  // no request of this dialog is outstanding
  }
  PostCommsControl();
}

void CRadioInfoDialog::DataNotReceived() {
  CMessage::Warning(radio_info::kDataNotReceivedText);
  AbortComms();
}

void CRadioInfoDialog::AbortComms() {
  // A reading that has been shown has nothing left to end: a link lost afterwards (the cable
  // pulled out) is told in the status bar alone, as it is with no dialog open, and what was read
  // stays on show.
  if (m_nCurrentStep == Show) return;
  // Replaces the step that was due. Aborting during step 2, for example, makes 6 the next step,
  // and its run rejects the dialog instead of asking for the TEI.
  m_nNextStep = End;
  m_ok->setEnabled(true);
  PostCommsControl();
}

// Queues nothing, so the dialog stays open until the user closes it, whereas AbortComms closes it.
void CRadioInfoDialog::OnRequestEnded() { m_ok->setEnabled(true); }

void CRadioInfoDialog::FillDisplay() {
  using platform::qt::FromProgramText;
  const radio_info::HardwareCodeFields fields = radio_info::DecodeHardwareCode(m_hardwareCode);
  // The table holds pointers, not copies; they stay valid because the decoded fields live until
  // the end of this function.
  const std::pair<int, const std::string*> texts[] = {
      {IDC_PRODUCT_TYPE, &fields.productType},
      {IDC_BAND, &fields.band},
      {IDC_SECURITY, &fields.security},
      {IDC_MARKET_CODE, &fields.marketCode},
      {IDC_CUSTOMISATION, &fields.customisation},
      {IDC_POWER_CLASS, &fields.powerClass},
      {IDC_FLASH_MEMORY, &fields.flashMemory},
      {IDC_CONSOLE, &fields.console},
      {IDC_GPS, &fields.gps},
      {IDC_BATTERY, &fields.battery},
      {IDC_TEI, &m_tei},
  };
  for (const auto& [id, text] : texts) m_fields[id]->setText(FromProgramText(*text));
  m_fields[IDC_PROGRAMMER_SERIAL]->setText(radio_info::kProgrammerSerialText);
  m_fields[IDC_BUILD_STANDARD]->setText(QString::number(m_buildStandard));
  // The time is taken when the fields are filled, so it tells when the reading finished and not
  // when the dialog opened.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Writes into the caller's own structure, where localtime would use a shared static one.
  localtime_r(&now, &local);
  m_fields[IDC_PC_TIME]->setText(QString::fromStdString(radio_info::PcTimeText(local)));
}
