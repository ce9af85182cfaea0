#pragma once
// The pages of the Menu tab: the subject-menu list and the settings of the subject menus. Each
// is a table of controls in its own .cpp file, with only the code its own rules need beside it.

#include "editing/ListGridPage.h"
#include "editing/ParameterDlg.h"
#include "editing/SingleGridPage.h"

// The subject-menu list as one list of subjects per position, kept packed: every position after
// the first NONE holds NONE.
class CParaFileGeneral : public CSingleGridPage {
 public:
  static constexpr int kDialogId = 187;
  explicit CParaFileGeneral(CPageHost& host, QWidget* parent = nullptr);

 protected:
  CParaFileGeneral(int dialogId, int list, int subjects, int width, CPageHost& host,
                   QWidget* parent);
};

class CParaFileGeneralNew : public CParaFileGeneral {
 public:
  static constexpr int kDialogId = 1574;
  explicit CParaFileGeneralNew(CPageHost& host, QWidget* parent = nullptr);
};

// Message menu: text editable, sent message size limit and the three report settings.
class CParaFileMessages : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1564;
  explicit CParaFileMessages(CPageHost& host, QWidget* parent = nullptr);
  bool IsControlEnabled(QWidget* control, bool parameterEnabled) override;
};

// Call history type, duplicates and the missed call indication.
class CParaFileCallHistory : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1563;
  explicit CParaFileCallHistory(CPageHost& host, QWidget* parent = nullptr);
  bool IsControlEnabled(QWidget* control, bool parameterEnabled) override;
};

// Automatic network selection.
class CParaFileNetwork : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1575;
  explicit CParaFileNetwork(CPageHost& host, QWidget* parent = nullptr);
  bool IsControlEnabled(QWidget* control, bool parameterEnabled) override;
};

// The directory entries (menu text, dialled digits, dial mode) and whether the user may edit
// the directory on the radio; editable while the subject-menu list offers the directory.
class CParaFileDirectory : public CSingleGridPage {
 public:
  static constexpr int kDialogId = 188;
  explicit CParaFileDirectory(CPageHost& host, QWidget* parent = nullptr);
  bool IsControlEnabled(QWidget* control, bool parameterEnabled) override;

 protected:
  // Dialled digits are never given their default, the free entry's marker, which would take the
  // entry out of use: Set to Default mends refused digits in place.
  bool WriteDefault(const CParamIndex& index) override;
};

// The status entries (text, number, position report) and the default status destination;
// editable while the subject-menu list offers the status menu.
class CParaFileStatus : public CSingleGridPage {
 public:
  static constexpr int kDialogId = 189;
  explicit CParaFileStatus(CPageHost& host, QWidget* parent = nullptr);
  bool IsControlEnabled(QWidget* control, bool parameterEnabled) override;
};

// The radio settings menu's items that the radio has, one list each; editable while the
// subject-menu list offers the radio settings.
class CParaFileSettingsFile : public CListGridPage {
 public:
  static constexpr int kDialogId = 237;
  explicit CParaFileSettingsFile(CPageHost& host, QWidget* parent = nullptr);
  bool IsEnabled(const CParamIndex& index) override;
  bool SetParameter(const CParamIndex& index, QWidget* control, const std::string& text) override;

 private:
  bool LacksSetting();
};

// The scan-list subject menu: two settings and the attribute bits of the ten scan lists;
// editable while the subject-menu list offers the scan lists.
class CParaFileScanList : public CSingleGridPage {
 public:
  static constexpr int kDialogId = 1586;
  explicit CParaFileScanList(CPageHost& host, QWidget* parent = nullptr);
  bool IsControlEnabled(QWidget* control, bool parameterEnabled) override;
};

// Status values that start functions, and the identities such statuses come from.
class CParaFileStatusTriggers : public CSingleGridPage {
 public:
  static constexpr int kDialogId = 1605;
  explicit CParaFileStatusTriggers(CPageHost& host, QWidget* parent = nullptr);
};

// The emergency status and the statuses sent at transmit inhibit on and off.
class CParaFileSpecialStatus : public CParameterDlg {
 public:
  static constexpr int kDialogId = 1587;
  explicit CParaFileSpecialStatus(CPageHost& host, QWidget* parent = nullptr);
};
