#pragma once
// Options > Environment: the INI settings a user may change (serial port and baud rate, the
// alignment options, the blank template, sound, validation warnings) and the configured radio
// type and band, which the open customisation follows. OK writes what changed and closes;
// Apply configures the radio type and band at once and keeps the dialog open.

#include <QDialog>

#include <string>

class CProgrammerSettings;
class CStatusBarWithButton;
class EnvironmentHost;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class CEnvironmentDialog : public QDialog {
  Q_OBJECT
 public:
  enum {
    IDD = 143,
    IDC_TYPE = 1299,
    IDC_BAND = 1298,
    IDC_BLANK_TEMPLATE = 1203,
    IDC_AUDIO = 1018,
    IDC_VALIDATION_WARNINGS = 1019,
    IDC_FILE_PATH = 1233,
    IDC_ALIGNMENT_MESSAGES = 1155,
    IDC_RETRIEVE_FROM_FILE = 1156,
    IDC_PORT = 1028,
    IDC_BAUD = 1029,
    ID_APPLY = 3,
  };

  // Registers itself with the host for its lifetime. Throws a text when the settings hold a
  // port or baud rate the lists do not offer.
  CEnvironmentDialog(CProgrammerSettings& settings, EnvironmentHost& host,
                     QWidget* parent = nullptr);
  ~CEnvironmentDialog() override;

  // The comms status texts while the dialog is open.
  void SetStatusText(const std::string& text);

  QComboBox* TypeBox() const { return m_type; }
  QComboBox* BandBox() const { return m_band; }
  QComboBox* BlankTemplateBox() const { return m_blankTemplate; }
  QComboBox* PortBox() const { return m_port; }
  QComboBox* BaudBox() const { return m_baud; }
  QCheckBox* AudioBox() const { return m_audio; }
  QCheckBox* ValidationWarningsBox() const { return m_validationWarnings; }
  QCheckBox* AlignmentMessagesBox() const { return m_alignmentMessages; }
  QCheckBox* RetrieveFromFileBox() const { return m_retrieveFromFile; }
  QLineEdit* FilePathEdit() const { return m_filePath; }
  // The [Communications] Device in use; shown only when one is set.
  QLineEdit* DeviceEdit() const { return m_device; }
  QPushButton* OkButton() const { return m_ok; }
  QPushButton* ApplyButton() const { return m_apply; }
  CStatusBarWithButton* StatusBar() const { return m_statusBar; }

 private:
  void FillFromSettings();
  void OnOKButton();
  void OnApply();
  void OnRetrieveFromFile();
  bool AlignmentFileIsValid() const;
  // Configures the chosen band (when `onlyChanged`, only after the user chose one) and the
  // chosen type (only after the user chose one), each only while its box is enabled. False
  // when a setting could not be written.
  bool WriteRadioConfiguration(bool onlyChanged);
  int SelectedPort() const;
  int SelectedBaud() const;

  CProgrammerSettings& m_settings;
  EnvironmentHost& m_host;
  QComboBox* m_type;
  QComboBox* m_band;
  QComboBox* m_blankTemplate;
  QCheckBox* m_audio;
  QCheckBox* m_validationWarnings;
  QLineEdit* m_filePath;
  QCheckBox* m_alignmentMessages;
  QCheckBox* m_retrieveFromFile;
  QComboBox* m_port;
  QComboBox* m_baud;
  QLineEdit* m_device;
  QPushButton* m_ok;
  QPushButton* m_apply;
  CStatusBarWithButton* m_statusBar;
  bool m_bTypeChanged = false;
  bool m_bBandChanged = false;
};
