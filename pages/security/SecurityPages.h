#pragma once
// The pages of the Security tab: the cipher keys (the legacy SCK and GCK lists, and the 32 SSCK
// records shown one at a time), authentication, the access-to-terminal pages that change who
// may enter the connected radio and with which PINs, and the operation settings. Each is a
// table of controls in its own .cpp file, with only the code its own rules need beside it.
//
// Page objects go whenever another page or tab is chosen: what must outlive them (the PIN
// typed, its kind and the "Enable Update" ticks) lives in the main frame (SecurityHost()).

#include <QWidget>
#include <string>

#include "app/TabWindow.h"
#include "editing/ListGridPage.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The cipher key lists of older radios: static cipher keys (6000) and group cipher keys (6010).
class CParaSecEncryption : public CListGridPage {
 public:
  static constexpr int kDialogId = 247;
  explicit CParaSecEncryption(CPageHost& host, QWidget* parent = nullptr);
};

// One of the 32 SSCK records (6001[n][1..4]) at a time, shown as SCK number n + 1: the key, its
// version number, RSO and sealing type. The shown record can be written into the connected
// radio at once, or all records with the next customisation download. Looking at records
// changes nothing; key material that is not hexadecimal is refused.
class CParaSecEncryptionNew : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1584;
  static constexpr int kRecords = 32;
  CParaSecEncryptionNew(CPageHost& host, int record, QWidget* parent = nullptr);

  bool IsControlEnabled(QWidget* control, bool parameterEnabled) override;
  bool SetParameter(const CParamIndex& index, QWidget* control, const std::string& text) override;
  // Shows SCK number `number` (record number - 1) once the shown record passes its checks;
  // a number outside 1 to 32 is refused with a warning. The number edit shows the record shown.
  bool GotoKeyNumber(long long number);

 protected:
  bool SelectRecord(int record) override { return GotoKeyNumber(record + 1LL); }

 private:
  void ShowKey(int record);
  void ShowNumber();
  void DownloadKeyNow();
  // Refuses the first of the stored key and RSO that the record's sealing type does not take, on
  // its edit; true when both fit.
  bool RefuseUnfitKeyMaterial();

  bool m_downloadPending = false;
};

// Authentication: whether it is supported and made mutual, the K value and the action on a
// failed SwMI authentication. "Make mutual" is offered only while authentication is supported.
class CParaSecAuthentication : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1578;
  explicit CParaSecAuthentication(CPageHost& host, QWidget* parent = nullptr);

  bool IsControlEnabled(QWidget* control, bool parameterEnabled) override;

 protected:
  std::string CommittedText(const CParamIndex& index, const std::string& typed) override;
};

// The PIN the radio asks for before it accepts a change of its security (the user PIN or the
// Reset PIN), and "Update", which writes every change the other access-to-terminal pages ask
// for. It holds no parameter: it can always be left.
class CParaSecPinEntry : public QWidget, public CTabWindow {
 public:
  static constexpr int kDialogId = 296;
  explicit CParaSecPinEntry(CPageHost& host, QWidget* parent = nullptr);

  // CTabWindow
  QWidget* Widget() override { return this; }
  bool ValidatePage() override { return true; }
  void SetToDefault() override {}
  bool GotoParameter(const CParamIndex&) override { return true; }
  int HelpDialogId() const override { return kDialogId; }

  QLineEdit* PinEdit() const { return m_pin; }
  QRadioButton* PinButton() const { return m_userPin; }
  QRadioButton* ResetPinButton() const { return m_resetPin; }
  QCheckBox* AccessCheck() const { return m_access; }
  QPushButton* UpdateButton() const { return m_update; }

 private:
  void ChooseResetPin(bool reset);
  void OnPinEdited();
  void ApplyUpdateRule();

  QLineEdit* m_pin;
  QRadioButton* m_userPin;
  QRadioButton* m_resetPin;
  QCheckBox* m_access;
  QPushButton* m_update;
  bool m_updatePending = false;
};

// The radio's security setting (6115): whether PIN entry is disabled (bit 0) and whether the
// master PIN may be changed through the programmer (bit 1), asked as questions about the
// radio's present state; the other bits are kept as stored.
class CParaSecControlSettings : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1582;
  explicit CParaSecControlSettings(CPageHost& host, QWidget* parent = nullptr);

  bool IsControlEnabled(QWidget* control, bool parameterEnabled) override;

 private:
  bool m_updatePending = false;
};

// A new master PIN (6120, 4 digits) or master reset PIN (6125, 8 digits), typed twice: it is
// taken only when both are the same and of the PIN's length, and "Update" writes it into the
// radio at once.
class CMasterPinPage : public CParameterDlg {
 public:
  struct Layout {
    int dialogId;
    int parameter;
    int digits;
    int newEdit, confirmEdit, check, update;
    const char* newCaption;
    const char* confirmCaption;
    const char* groupCaption;
    int mask;             // of the security update
    bool resetPinNeeded;  // the update needs the Reset PIN
  };
  CMasterPinPage(const Layout& layout, CPageHost& host, QWidget* parent);

  // While the two PINs differ the page is not left, whatever would leave it.
  bool RefusesToBeLeft(bool tellInABox) override;
  bool SetParameter(const CParamIndex& index, QWidget* control, const std::string& text) override;
  bool IsControlEnabled(QWidget* control, bool parameterEnabled) override;

 private:
  bool UpdateFlag() const;
  // Whether the new PIN may be typed: the PIN-change rules of the radio and of the settings
  // about to be written.
  bool NewPinAllowed();
  bool PinsDiffer() const;

  const Layout m_layout;
  bool m_updatePending = false;
};

class CParaSecMasterPin : public CMasterPinPage {
 public:
  static constexpr int kDialogId = 1581;
  explicit CParaSecMasterPin(CPageHost& host, QWidget* parent = nullptr);
};

class CParaSecMasterResetPin : public CMasterPinPage {
 public:
  static constexpr int kDialogId = 1583;
  explicit CParaSecMasterResetPin(CPageHost& host, QWidget* parent = nullptr);
};

// Security classes, what temporary disable does, console disconnect, the KMC address, OTAK and
// the zeroise LED. Its lists follow the access level only, not the store's enabling.
class CParaSecOperation : public CParameterDlg {
 public:
  static constexpr int kDialogId = 366;
  explicit CParaSecOperation(CPageHost& host, QWidget* parent = nullptr);
};
