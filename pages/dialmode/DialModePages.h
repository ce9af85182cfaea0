#pragma once
// The pages of the Dial Mode tab: dial modes, special numbers and dialling algorithms, each
// shown one record at a time, and the remaining dialling setting. Each is a table of controls
// in its own .cpp file, with only the code its own rules need beside it.

#include <string>

#include "editing/SteppingPage.h"

class CPageCombo;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The name of dialling algorithm 1 to 21, as the algorithm selector and the dial mode's list of
// algorithms show it.
std::string AlgorithmName(int algorithm);

// Dial modes 1 to 5: enabled, icon, special numbers and the PTT key, and the algorithms that
// dial in the mode.
class CParaDialModeConfig : public CSteppingPage {
 public:
  static constexpr int kDialogId = 263;
  CParaDialModeConfig(CPageHost& host, int mode, QWidget* parent = nullptr);

  bool IsParameterVisible(const CParamIndex& index, QWidget* control) override;
  bool IsControlEnabled(QWidget* control, bool parameterEnabled) override;
  QPlainTextEdit* AlgorithmList() const { return m_algorithms; }
  // The picture set of the radio: 353, 355 or 289 by its product type.
  int PictureSet() const { return m_pictureSet; }

 protected:
  void ShowRecord(int mode) override;

 private:
  void ShowAlgorithmList();

  int m_pictureSet;
  QPlainTextEdit* m_algorithms = nullptr;
};

// Special numbers 1 to 10: dialled digits converted into other digits dialled in a mode.
class CParaDialSpecialNumber : public CSteppingPage {
 public:
  static constexpr int kDialogId = 265;
  CParaDialSpecialNumber(CPageHost& host, int number, QWidget* parent = nullptr);

  bool IsControlEnabled(QWidget* control, bool parameterEnabled) override;

 protected:
  void ShowRecord(int number) override;
};

// Dialling algorithms 1 to 21: how a dialled string is recognised, the mode that dials it, the
// identities used and the individual call types allowed. Which identity parts can be edited
// depends on the algorithm.
class CParaDialAlgorithm : public CSteppingPage {
 public:
  static constexpr int kDialogId = 264;
  CParaDialAlgorithm(CPageHost& host, int algorithm, QWidget* parent = nullptr);

  bool ValidatePage() override;
  bool IsParameterVisible(const CParamIndex& index, QWidget* control) override;
  bool IsControlEnabled(QWidget* control, bool parameterEnabled) override;

 protected:
  void ShowRecord(int algorithm) override;
  void ShowStoredValue(const CParamIndex& index, QWidget* control) override;
  std::string ShownText(const CParamIndex& index, const std::string& stored) override;

 private:
  void ShowCallTypes();
  // Both call-type lists make one value: bit 0 duplex, bit 1 half-duplex disabled.
  bool CommitCallTypes(QWidget* from);
  void SetAllNetworkMni(int identity);
};

// The predefined subscriber number length.
class CParaDialMisc : public CParameterDlg {
 public:
  static constexpr int kDialogId = 266;
  explicit CParaDialMisc(CPageHost& host, QWidget* parent = nullptr);
};
