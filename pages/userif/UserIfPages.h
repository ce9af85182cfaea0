#pragma once
// The pages of the User I/F tab. Each is a table of controls in its own .cpp file, with only the
// code its own rules need beside it.

#include "editing/ListGridPage.h"
#include "editing/SingleGridPage.h"
#include "editing/SteppingPage.h"

// The three alerts of older radios, one combo row each.
class CParaSoftKeyAlerts : public CListGridPage {
 public:
  static constexpr int kDialogId = 250;
  explicit CParaSoftKeyAlerts(CPageHost& host, QWidget* parent = nullptr);
};

// The alerts the radio's rules make visible, in a fixed order, and the two no-service repeat
// timers, whose unit reads "(00 = Band Scan)" while the timer is 0.
class CParaSoftKeyAlertsNew : public CListGridPage {
 public:
  static constexpr int kDialogId = 1592;
  explicit CParaSoftKeyAlertsNew(CPageHost& host, QWidget* parent = nullptr);

  bool IsParameterVisible(const CParamIndex& index, QWidget* control) override;
};

// How each kind of alert is given: the visible alert-type parameters, one combo row each.
class CParaSoftKeyAlertType : public CListGridPage {
 public:
  static constexpr int kDialogId = 1615;
  explicit CParaSoftKeyAlertType(CPageHost& host, QWidget* parent = nullptr);
};

// Text entry for scripts other than Latin: timeouts, stroke component, sort order, text
// direction and the digits script.
class CParaSoftKeyCharInput : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1612;
  explicit CParaSoftKeyCharInput(CPageHost& host, QWidget* parent = nullptr);

  bool IsParameterVisible(const CParamIndex& index, QWidget* control) override;
};

// The IMPA protocol's identity, dial mode and password timeout, and its ten message templates,
// each switched on by its row's check box.
class CParaSoftKeyIMPASDS : public CSingleGridPage {
 public:
  static constexpr int kDialogId = 1613;
  explicit CParaSoftKeyIMPASDS(CPageHost& host, QWidget* parent = nullptr);
};

// The default quick group and the five trunked and five direct-mode quick groups.
class CParaSoftKeyQuickGroups : public CSingleGridPage {
 public:
  static constexpr int kDialogId = 335;
  explicit CParaSoftKeyQuickGroups(CPageHost& host, QWidget* parent = nullptr);

  // The whole page shows with the default quick group.
  bool IsParameterVisible(const CParamIndex& index, QWidget* control) override;
};

// The side (or console) soft keys, the zeroise key and the satellite keys of a mobile console,
// named by the radio's product type.
class CParaSoftKeyPortable : public CSingleGridPage {
 public:
  static constexpr int kDialogId = 249;
  explicit CParaSoftKeyPortable(CPageHost& host, QWidget* parent = nullptr);

 private:
  void NameKeysByProductType();
};

// The twelve keypad soft keys and the thirteen help texts.
class CParaSoftKeyPortableGen2 : public CSingleGridPage {
 public:
  static constexpr int kDialogId = 1571;
  explicit CParaSoftKeyPortableGen2(CPageHost& host, QWidget* parent = nullptr);
};

// Four soft-key sequences of eight steps: each step's function and what follows it.
class CParaSoftKeyUISoftKeySeq : public CSingleGridPage {
 public:
  static constexpr int kDialogId = 1614;
  explicit CParaSoftKeyUISoftKeySeq(CPageHost& host, QWidget* parent = nullptr);
};

// Eight input character sets with their indications and input method editors; the first four
// keep the older parameters in step.
class CParaSoftKeyUIChar : public CSingleGridPage {
 public:
  static constexpr int kDialogId = 379;
  explicit CParaSoftKeyUIChar(CPageHost& host, QWidget* parent = nullptr);
};

// The older parameters of the first four input character sets.
class CParaSoftKeyUICharLegacy : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1611;
  explicit CParaSoftKeyUICharLegacy(CPageHost& host, QWidget* parent = nullptr);

  void SetToDefault() override {}
};

// The texts of the twelve keypad keys; the older 11-character texts follow them.
class CParaSoftKeyKeyPadNEW : public CSingleGridPage {
 public:
  static constexpr int kDialogId = 378;
  explicit CParaSoftKeyKeyPadNEW(CPageHost& host, QWidget* parent = nullptr);
};

// The older 11-character texts of the keypad keys.
class CParaSoftKeypadKeyText : public CSingleGridPage {
 public:
  static constexpr int kDialogId = 1576;
  explicit CParaSoftKeypadKeyText(CPageHost& host, QWidget* parent = nullptr);
};

// The two quick status messages of older radios, each with its identity, dial mode, access
// priority and status value.
class CParaSoftKeyQuickStatus : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1577;
  explicit CParaSoftKeyQuickStatus(CPageHost& host, QWidget* parent = nullptr);
};

// The twelve quick status messages, one at a time: its status value, identity, dial mode,
// access priority, air interface and encapsulation format.
class CParaSoftKeyQuickStatusNew : public CSteppingPage {
 public:
  static constexpr int kDialogId = 1591;
  static constexpr int kMessages = 12;
  CParaSoftKeyQuickStatusNew(CPageHost& host, int record, QWidget* parent = nullptr);

  // The selectors show while any parameter of a message does.
  bool IsParameterVisible(const CParamIndex& index, QWidget* control) override;
  bool IsControlEnabled(QWidget* control, bool parameterEnabled) override;

 protected:
  void ShowRecord(int record) override;
};

// How the radio indicates dynamic group assignments, the default lifetime of a temporary
// assignment, and how talk-group and folder-slot numbers are displayed.
class CParaSoftKeyTgIndications : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1566;
  explicit CParaSoftKeyTgIndications(CPageHost& host, QWidget* parent = nullptr);
};

// The fast access mode, its left and right keys, and the identity individual fast access calls
// with its dial mode and alarm, which apply only once an identity is entered.
class CParaSoftKeyFastAccess : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1557;
  explicit CParaSoftKeyFastAccess(CPageHost& host, QWidget* parent = nullptr);

  bool IsControlEnabled(QWidget* control, bool parameterEnabled) override;
};

// The quick status messages the green and red keys send, and the feature's enable setting.
class CParaSoftKeyRedGreenStatus : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1609;
  explicit CParaSoftKeyRedGreenStatus(CPageHost& host, QWidget* parent = nullptr);
};

// The PNC and APD aliasing templates: each setting and, while it is 1, its protocol identity
// and dial mode. The whole page shows with the PNC setting.
class CParaSoftKeySdsTemplates : public CParameterDlg {
 public:
  static constexpr int kDialogId = 106;
  explicit CParaSoftKeySdsTemplates(CPageHost& host, QWidget* parent = nullptr);

  bool IsParameterVisible(const CParamIndex& index, QWidget* control) override;
  bool IsControlEnabled(QWidget* control, bool parameterEnabled) override;
};

// The navigation cards: each card a type and a value, the value a number typed in the card's
// edit or an entry of the list its type opens (cards, networks, scan lists or talk-group
// folders). The legacy and current pages differ only in their parameter and its forms.
class CNavCardPage : public CParameterDlg {
 public:
  bool IsParameterVisible(const CParamIndex& index, QWidget* control) override;
  bool IsControlEnabled(QWidget* control, bool parameterEnabled) override;

 protected:
  struct Form {
    int number;  // the cards' parameter: type n.1, value n.2
    int cards;
    bool current;  // folder targets, the last type stored as 254, four card entries remapped
  };
  CNavCardPage(int dialogId, const Form& form, CPageHost& host, QWidget* parent);
  ~CNavCardPage() override;
  void ShowStoredValue(const CParamIndex& index, QWidget* control) override;

 private:
  struct Card;
  Card* CardOf(const QWidget* control);
  int ShownType(const Card& card) const;
  bool IsListType(int type) const;
  void ShowCard(Card& card);
  void FillTargets(Card& card);
  void CommitType(Card& card);
  void CommitValue(Card& card);
  void CommitTarget(Card& card);
  void StartType(Card& card);
  int FirstFolderEntry(const Card& card);
  void StepValue(Card& card, int delta);

  const Form m_form;
  std::vector<long> m_typeValues;  // the stored type of each entry of the type lists
  std::vector<std::unique_ptr<Card>> m_cards;
};

class CParaSoftKeyNavCard : public CNavCardPage {
 public:
  static constexpr int kDialogId = 1569;
  explicit CParaSoftKeyNavCard(CPageHost& host, QWidget* parent = nullptr);
};

class CParaSoftKeyNavCardNew : public CNavCardPage {
 public:
  static constexpr int kDialogId = 1590;
  explicit CParaSoftKeyNavCardNew(CPageHost& host, QWidget* parent = nullptr);
};

// Backlight and LED behaviour, missed-event alerts, the general help texts and a grid of ten
// numeric settings.
class CParaSoftKeyUiPara : public CListGridPage {
 public:
  static constexpr int kDialogId = 251;
  explicit CParaSoftKeyUiPara(CPageHost& host, QWidget* parent = nullptr);
};

// What the radio does at switch-on, and whether it may be switched off with unread messages.
class CParaSoftKeySwitchOnOff : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1562;
  explicit CParaSoftKeySwitchOnOff(CPageHost& host, QWidget* parent = nullptr);
};

// The transmit-inhibit icon, drawn in the radio's picture set, and the status message sent
// while transmission is inhibited.
class CParaSoftKeyTxInhibit : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1588;
  explicit CParaSoftKeyTxInhibit(CPageHost& host, QWidget* parent = nullptr);
};
