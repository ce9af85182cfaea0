#pragma once
// The two pages of Miscellaneous Alignment Parameters.

#include <string>

#include "alignment/qt/AlignParamPage.h"

class CAlignParamGrid;
class CMiscParameterDialog;
class QComboBox;
class QLineEdit;

// The accessory identity table (editable for a portable radio only) and the external soft key
// table, whose rows name the keys of the radio's kind.
class CMiscAccessoriesPage : public CAlignParamPage {
  Q_OBJECT
 public:
  CMiscAccessoriesPage(CMiscParameterDialog& dialog, QWidget* parent);

  CAlignParamGrid* AccessoryGrid() const { return m_accessories; }
  CAlignParamGrid* SoftKeyGrid() const { return m_softKeys; }

  bool ValidatePage() override;
  void SetToDefault() override;

 private:
  CAlignParamGrid* m_accessories;
  CAlignParamGrid* m_softKeys;
};

// The volume control table, the microphone gain, the TEI and serial numbers (shown only) and the
// loudspeaker power rating (a mobile radio's only).
class CMiscVolCtrlPage : public CAlignParamPage {
  Q_OBJECT
 public:
  CMiscVolCtrlPage(CMiscParameterDialog& dialog, QWidget* parent);

  CAlignParamGrid* VolumeGrid() const { return m_volume; }
  QComboBox* MicGain() const { return m_micGain; }
  QComboBox* PowerRating() const { return m_powerRating; }
  QLineEdit* Tei() const { return m_tei; }
  QLineEdit* SerialNumber(int number) const {
    return number == 970 ? m_terminalSerial : m_mmiSerial;
  }

  bool ValidatePage() override;
  void SetToDefault() override;

 private:
  // Checks and keeps the selection of a list as its index.
  bool CommitIndex(int number, QComboBox* list);
  std::string StoredText(int number) const;

  CAlignParamGrid* m_volume;
  QComboBox* m_micGain;
  QLineEdit* m_tei;
  QLineEdit* m_terminalSerial;
  QLineEdit* m_mmiSerial;
  QComboBox* m_powerRating;
};
