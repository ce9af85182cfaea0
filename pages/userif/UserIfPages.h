#pragma once
// The pages of the User I/F tab. Each is a table of controls in its own .cpp file, with only the
// code its own rules need beside it.

#include "editing/ListGridPage.h"
#include "editing/SingleGridPage.h"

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
  // The grids' values are switched by their check boxes; there is no default to set.
  void SetToDefault() override {}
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
