#pragma once
// The small modal prompts shared by the program: hexadecimal byte entry, the test options, the
// customisation description and Yes / Yes To All / Cancel.

#include <QDialog>
#include <string>

#include "platform/CodePage.h"

class QCheckBox;
class QLabel;
class QLineEdit;

// "Number Entry Dialog": a line of hexadecimal byte values separated by blanks.
class CNumberEntryDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CNumberEntryDialog(QWidget* parent = nullptr);
  void accept() override;

  // Every blank-separated piece begins with a hexadecimal digit.
  static bool IsHexByteList(const std::string& text);

  std::string m_strText;
  QLineEdit* m_edit;
};

// "Test Option": hide or disable one parameter number across the customisation.
class CTestOptionDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CTestOptionDialog(QWidget* parent = nullptr);
  int exec() override;

  int m_nIgnoreParam = 0;
  int m_nHideParam = 0;
  bool m_bShowAndEnableOthers = false;
  bool m_bTestMode = false;

 private:
  void accept() override;
  QLineEdit* m_ignore;
  QLineEdit* m_hide;
  QCheckBox* m_showOthers;
  QCheckBox* m_testMode;
};

// "User Text Description": the customisation's description, at most 127 characters of the code
// page of its texts (`page`). OK refuses, naming them, the letters that code page lacks and the
// control characters, which would end or break the description in a file; the box stays open
// to mend them. Leaving without OK keeps the description it was opened with.
class CUserTextDialog : public QDialog {
  Q_OBJECT
 public:
  CUserTextDialog(const std::string& description, platform::CodePage page,
                  QWidget* parent = nullptr);
  void accept() override;
  void reject() override;

  std::string m_strText;
  QLineEdit* m_edit;
  // Shown once something typed or pasted was left out for want of room.
  QLabel* m_cutNotice;

 private:
  platform::CodePage m_page;
  std::string m_strOriginal;
};

// Yes (IDOK), Yes To All (IDYESTOALL) or Cancel (IDCANCEL), centred on the main window.
class CYesToAllDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int IDYESTOALL = 1027;
  explicit CYesToAllDialog(const std::string& text, QWidget* parent = nullptr);
  void reject() override { done(IDCANCEL_RESULT); }

 private:
  static constexpr int IDCANCEL_RESULT = 2;
};
