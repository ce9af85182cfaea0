#pragma once
// Radio Information: reads the connected radio's disabled state, hardware code, hardware build
// standard and TEI one request at a time, and shows them decoded with the PC's time. OK is
// enabled once the reading has ended, whichever way it ended.

#include <QDialog>

#include <cstdint>
#include <map>
#include <string>

class CStatusBarWithButton;
class QLineEdit;
class QPushButton;
class RadioInfoHost;

class CRadioInfoDialog : public QDialog {
  Q_OBJECT
 public:
  enum {
    IDD = 144,
    IDC_PRODUCT_TYPE = 1170,
    IDC_BAND = 1171,
    IDC_SECURITY = 1172,
    IDC_MARKET_CODE = 1173,
    IDC_CUSTOMISATION = 1174,
    IDC_POWER_CLASS = 1175,
    IDC_FLASH_MEMORY = 1176,
    IDC_CONSOLE = 1198,
    IDC_GPS = 1177,
    IDC_BATTERY = 1199,
    IDC_BUILD_STANDARD = 1190,
    IDC_TEI = 1191,
    IDC_PROGRAMMER_SERIAL = 1009,
    IDC_PC_TIME = 1169,
  };

  // Registers itself with the host for its lifetime and starts reading once the dialog runs.
  explicit CRadioInfoDialog(RadioInfoHost& host, QWidget* parent = nullptr);
  ~CRadioInfoDialog() override;

  // A good reply to the request of the current step.
  void OnCommsReply(const std::uint8_t* data, std::size_t count);
  // Ends a reading that runs: OK is enabled and the dialog closes. A reading already shown
  // stays.
  void AbortComms();
  // Runs the current step again (the radio was busy and the user chose Retry).
  void ContinueComms() { PostCommsControl(); }
  // The request ended without a reply: the reading stops and OK is enabled.
  void OnRequestEnded();
  void SetStatusText(const std::string& text);

  QLineEdit* Field(int id) const { return m_fields.at(id); }
  QPushButton* OkButton() const { return m_ok; }
  CStatusBarWithButton* StatusBar() const { return m_statusBar; }

 private:
  // The steps, in the order they run.
  enum Step {
    ReadDisabled = 0,
    ReadHardwareCode = 1,
    ReadBuildStandard = 2,
    ReadTei = 3,
    Show = 5,
    End = 6
  };

  void PostCommsControl();
  void OnCommsControl();
  void DataNotReceived();
  void FillDisplay();

  RadioInfoHost& m_host;
  int m_nNextStep = ReadDisabled;
  int m_nCurrentStep = ReadDisabled;
  std::string m_hardwareCode;
  std::uint16_t m_buildStandard = 0;
  std::string m_tei;
  std::map<int, QLineEdit*> m_fields;
  QPushButton* m_ok;
  CStatusBarWithButton* m_statusBar;
};
