/*
 * Shows the program's settings in one dialog and writes them back. The constructor builds the
 * widgets, fills them from the settings and only then registers with the host; the destructor
 * undoes the registration. OK checks the alignment path, writes the settings, reopens the link if
 * port or baud rate changed, and closes if every write succeeded. Apply writes just the radio band
 * and type. Both go through WriteRadioConfiguration, which relies on two flags that record whether
 * the user picked a type or band.
 */
#include "app/EnvironmentDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

#include "app/EnvironmentHost.h"
#include "app/Message.h"
#include "app/StatusBarWithButton.h"
#include "app/core/ProgrammerSettings.h"
#include "app/core/TemplateFiles.h"
#include "platform/qt/ProgramText.h"

using platform::qt::FromNativePath;
using platform::qt::FromProgramText;
using platform::qt::ToNativePath;

namespace {

// The list offers ports 1 to 5 whether or not a device was found for each.
constexpr int kPortItems = 5;
constexpr std::array<int, 8> kBaudRates = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

// The Type list: each item configures one product type and is shown for the types it covers.
struct TypeItem {
  const char* name;
  const char* productType;
  // Unused slots are null pointers, which TypeItemFor has to skip before it compares.
  std::array<const char*, 4> shownFor;
};
// The position in this table is also the row in the Type box, and row 0 is the fallback. Entries
// can be added or moved as long as the fallback stays first.
constexpr std::array<TypeItem, 9> kTypeItems = {{
    {"NXA5000", "AK3", {}},  // also every type no other item covers
    {"NXB5000", "BK1", {"BK1"}},
    {"NXA6000 Series", "AK5", {"AK5"}},
    {"NXB6000", "BK6", {"BK6", "BK8"}},
    {"NXD6000", "BK7", {"BK7"}},
    {"NXE7000 Series", "AK9", {"AK9", "AKA", "AKG", "AKH"}},
    {"NXF7300 Series", "AKE", {"AKE", "AKF"}},
    {"NXB7000", "BKC", {"BKC"}},
    {"NXD7000", "BKD", {"BKD"}},
}};

// Finds the row that covers a product type. "BK8" is listed in the fourth entry and gives 3, "AKH"
// gives 5, and "AK3" is listed nowhere and falls through to 0.
int TypeItemFor(const std::string& productType) {
  for (std::size_t i = 0; i < kTypeItems.size(); ++i)
    for (const char* type : kTypeItems[i].shownFor)
      if (type != nullptr && productType == type) return static_cast<int>(i);
  return 0;
}

constexpr char kNoFileName[] =
    "If alignment data is to be retrieved from a file, a valid\nfilename must be supplied.";
constexpr char kPathWithoutFileName[] =
    "The file path for retrieving alignment data must\ncontain a valid filename.";

}  // namespace

CEnvironmentDialog::CEnvironmentDialog(CProgrammerSettings& settings, EnvironmentHost& host,
                                       QWidget* parent)
    : QDialog(parent),
      m_settings(settings),
      m_host(host),
      m_type(new QComboBox(this)),
      m_band(new QComboBox(this)),
      m_blankTemplate(new QComboBox(this)),
      m_audio(new QCheckBox(tr("Enable Audio"), this)),
      m_validationWarnings(new QCheckBox(tr("Enable Validation Warnings"), this)),
      m_filePath(new QLineEdit(this)),
      m_alignmentMessages(new QCheckBox(tr("Display Alignment Validity Messages"), this)),
      m_retrieveFromFile(new QCheckBox(tr("Retrieve Alignment Data from file"), this)),
      m_port(new QComboBox(this)),
      m_baud(new QComboBox(this)),
      m_device(new QLineEdit(this)),
      m_ok(new QPushButton(tr("OK"), this)),
      m_apply(new QPushButton(tr("Apply"), this)),
      m_statusBar(new CStatusBarWithButton(this, false, this)) {
  setWindowTitle(tr("Environment Settings"));
  m_device->setReadOnly(true);

  auto* alignment = new QGroupBox(tr("Alignment"), this);
  auto* alignmentForm = new QFormLayout(alignment);
  alignmentForm->addRow(m_alignmentMessages);
  alignmentForm->addRow(m_retrieveFromFile);
  alignmentForm->addRow(tr("File Path"), m_filePath);

  auto* radio = new QGroupBox(tr("Radio"), this);
  auto* radioForm = new QFormLayout(radio);
  radioForm->addRow(tr("Type"), m_type);
  radioForm->addRow(tr("Frequency Band"), m_band);

  auto* other = new QGroupBox(tr("Other"), this);
  auto* otherForm = new QFormLayout(other);
  otherForm->addRow(tr("Blank Template"), m_blankTemplate);
  otherForm->addRow(m_audio);
  otherForm->addRow(m_validationWarnings);
  otherForm->addRow(tr("Serial Port to Use"), m_port);
  otherForm->addRow(tr("Device"), m_device);
  otherForm->addRow(tr("Baud Rate"), m_baud);

  auto* buttons = new QDialogButtonBox(this);
  m_ok->setDefault(true);
  buttons->addButton(m_ok, QDialogButtonBox::AcceptRole);
  QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
  buttons->addButton(m_apply, QDialogButtonBox::ApplyRole);
  // OK is connected to its own handler and not to the button box's accepted signal, so that a
  // failed check or write can keep the dialog open.
  connect(m_ok, &QPushButton::clicked, this, &CEnvironmentDialog::OnOKButton);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_apply, &QPushButton::clicked, this, &CEnvironmentDialog::OnApply);
  connect(m_retrieveFromFile, &QCheckBox::toggled, this, &CEnvironmentDialog::OnRetrieveFromFile);
  // The activated signal comes only from a choice by the user, so filling the boxes from the
  // settings leaves both flags false. Once set, a flag stays set for the life of the dialog.
  connect(m_type, &QComboBox::activated, this, [this] { m_bTypeChanged = true; });
  connect(m_band, &QComboBox::activated, this, [this] { m_bBandChanged = true; });

  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(alignment);
  left->addWidget(radio);
  left->addStretch();
  columns->addLayout(left);
  columns->addWidget(other);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addWidget(buttons);
  layout->addWidget(m_statusBar);

  FillFromSettings();
  // Registered only once nothing can throw any more: the destructor clears it.
  m_host.SetEnvironmentDialog(this);
  m_host.RecreateDebugTerminal(this);
}

// This body runs before Qt deletes the child widgets, so the host drops its pointer while the
// status bar behind SetStatusText still exists.
CEnvironmentDialog::~CEnvironmentDialog() {
  m_host.SetEnvironmentDialog(nullptr);
  m_host.RecreateDebugTerminal(nullptr);
}

void CEnvironmentDialog::SetStatusText(const std::string& text) { m_statusBar->SetText(text); }

void CEnvironmentDialog::FillFromSettings() {
  // A connected radio brings its own type and band.
  const bool connected = m_host.IsRadioConnected();
  // Disabling a box does more than block input: WriteRadioConfiguration also skips a disabled box,
  // so the configured type and band stay untouched while a radio is connected.
  m_band->setEnabled(!connected);
  m_type->setEnabled(!connected);

  const std::vector<std::string> devices = m_host.SerialDevices();
  // Port n goes with devices[n - 1]. With two devices, items 1 and 2 show a path and items 3 to 5
  // just their number. The number is also stored as item data, so reading the choice does not
  // depend on the text.
  for (int port = 1; port <= kPortItems; ++port) {
    QString text = QString::number(port);
    if (port <= static_cast<int>(devices.size()))
      text += "  (" + FromNativePath(devices[port - 1]) + ")";
    m_port->addItem(text, port);
  }
  // A stored port of 6 is not in the list, so findData gives -1 and the constructor ends with the
  // exception, before the host knows of the dialog.
  const int portItem = m_port->findData(int{m_settings.GetPort()});
  if (portItem < 0) throw std::string("CEnvironmentDialog::OnInitDialog :\nInvalid port.");
  m_port->setCurrentIndex(portItem);
  // A configured device path is used instead of the port number.
  const std::string device = m_settings.GetDevice();
  m_device->setText(FromNativePath(device));
  m_device->setVisible(!device.empty());
  m_port->setEnabled(device.empty());

  for (int baud : kBaudRates) m_baud->addItem(QString::number(baud), baud);
  const int baudItem = m_baud->findData(m_settings.GetBaud());
  if (baudItem < 0) throw std::string("CEnvironmentDialog::OnInitDialog :\nInvalid baud rate.");
  m_baud->setCurrentIndex(baudItem);

  m_alignmentMessages->setChecked(m_settings.GetAlignmentMessages() != 0);
  m_retrieveFromFile->setChecked(m_settings.GetUseConfigurationFile() != 0);
  // Set directly because toggled is emitted only on a change: the box starts unchecked, so a
  // stored 0 would not trigger OnRetrieveFromFile and the path would stay editable.
  m_filePath->setEnabled(m_retrieveFromFile->isChecked());
  m_filePath->setText(FromNativePath(m_settings.GetConfigurationFilePath()));
  m_audio->setChecked(m_settings.GetAudio() != 0);
  m_validationWarnings->setChecked(m_settings.GetValidationWarningEnable() != 0);

  for (const std::string& name : TemplateFileNames(m_settings.GetInstallationDir()))
    m_blankTemplate->addItem(FromNativePath(name));
  // A stored template that is not among the files found gives -1, which leaves nothing selected.
  // OnOKButton then reads an empty text and keeps the stored name.
  m_blankTemplate->setCurrentIndex(
      m_blankTemplate->findText(FromNativePath(m_settings.GetBlankTemplate())));

  for (const TypeItem& item : kTypeItems) m_type->addItem(item.name);
  m_type->setCurrentIndex(TypeItemFor(m_settings.GetConfiguredRadioType()));

  // The settings object keeps the position in the band list, so GetFirstBand must come before
  // GetNextBand. An empty name ends the loop. Each item carries the original bytes as data,
  // because the shown text is a conversion of them.
  for (std::string band = m_settings.GetFirstBand(); !band.empty(); band = m_settings.GetNextBand())
    m_band->addItem(FromProgramText(band), QByteArray::fromStdString(band));
  m_band->setCurrentIndex(
      m_band->findData(QByteArray::fromStdString(m_settings.GetConfiguredRadioBand())));
}

int CEnvironmentDialog::SelectedPort() const { return m_port->currentData().toInt(); }
int CEnvironmentDialog::SelectedBaud() const { return m_baud->currentData().toInt(); }

void CEnvironmentDialog::OnRetrieveFromFile() {
  m_filePath->setEnabled(m_retrieveFromFile->isChecked());
}

// Judges the text of the path alone, and only while the option is ticked. "data/" is refused
// because it ends in a separator, and "data/unit1" is accepted.
bool CEnvironmentDialog::AlignmentFileIsValid() const {
  if (!m_retrieveFromFile->isChecked()) return true;
  const QString path = m_filePath->text();
  if (path.isEmpty()) {
    CMessage::Info(kNoFileName);
    return false;
  }
  if (path.endsWith('/') || path.endsWith('\\')) {
    CMessage::Warning(kPathWithoutFileName);
    return false;
  }
  return true;
}

bool CEnvironmentDialog::WriteRadioConfiguration(bool onlyChanged) {
  // Throughout the dialog the setter stands to the left of "&& written". The other way round, one
  // failed write would short-circuit and skip all the writes after it.
  bool written = true;
  // The band as the settings name it, whatever letters the list shows it in.
  const std::string band = m_band->currentData().toByteArray().toStdString();
  if (m_band->isEnabled() && !band.empty() && (m_bBandChanged || !onlyChanged))
    written = m_settings.SetRadioBand(band, m_host.Document()) && written;
  // The row doubles as the index into kTypeItems, so -1, meaning no selection, must be ruled out
  // first.
  const int typeItem = m_type->currentIndex();
  if (m_type->isEnabled() && m_bTypeChanged && typeItem >= 0)
    written =
        m_settings.SetRadioType(kTypeItems[typeItem].productType, m_host.Document()) && written;
  return written;
}

void CEnvironmentDialog::OnOKButton() {
  // Stops before the first write, so a refused path changes no setting at all.
  if (!AlignmentFileIsValid()) return;

  // Must be worked out before the writes below, after which box and setting would agree. When a
  // device path is set, the port box is disabled and still shows the stored port, so for the user
  // only another baud rate makes this true.
  const bool commsChanged =
      SelectedPort() != m_settings.GetPort() || SelectedBaud() != m_settings.GetBaud();
  bool written = true;
  if (commsChanged) {
    written = m_settings.SetPort(SelectedPort()) && written;
    written = m_settings.SetBaud(SelectedBaud()) && written;
  }
  written = m_settings.SetAlignmentMessages(m_alignmentMessages->isChecked() ? 1 : 0) && written;
  written = m_settings.SetUseConfigurationFile(m_retrieveFromFile->isChecked() ? 1 : 0) && written;
  written = m_settings.SetConfigurationFilePath(ToNativePath(m_filePath->text())) && written;
  written = m_settings.SetAudio(m_audio->isChecked() ? 1 : 0) && written;
  written =
      m_settings.SetValidationWarningEnable(m_validationWarnings->isChecked() ? 1 : 0) && written;
  const std::string blankTemplate = ToNativePath(m_blankTemplate->currentText());
  if (!blankTemplate.empty()) written = m_settings.SetBlankTemplate(blankTemplate) && written;
  // With true, a band the user did not pick is left alone. Apply passes false and writes the
  // selected band in any case.
  written = WriteRadioConfiguration(true) && written;

  // The link is opened again with whatever the settings now hold.
  if (commsChanged) m_host.ReinitialiseComms();
  // The dialog stays open so the user can try again or cancel. Settings that were written stay
  // written, as nothing is rolled back here.
  if (!written) {
    CMessage::Warning("Some settings could not be written to " + m_settings.GetIniPath() +
                      " and keep their old values.");
    return;
  }
  accept();
}

// The change flags are not cleared, so a later OK writes a picked band or type once more.
void CEnvironmentDialog::OnApply() {
  if (!WriteRadioConfiguration(false)) {
    CMessage::Warning("The radio type and band could not be written to " + m_settings.GetIniPath() +
                      ".");
  }
}
