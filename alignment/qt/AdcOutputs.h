#pragma once
// ADC Outputs (dialog 175): the seven readings that its run (CAdcOutputsRun) polls while the
// dialog is open, each in a read-only edit beside its label, and the Close button.

#include <map>

#include "alignment/AdcOutputsRun.h"
#include "alignment/qt/AlignRunPage.h"

class QLineEdit;
class QPushButton;

class CAdcOutputs : public CAlignRunPage, public AdcOutputsView {
  Q_OBJECT
 public:
  enum { IDD = 175, IDC_CLOSE = 1225 };
  static constexpr int kSubTypes = CAdcOutputsRun::kSubTypes;

  // Polling starts at once.
  explicit CAdcOutputs(CAlignmentTool& tool);

  // The edit of a sub-type's reading (its control id: 1216 to 1220, 1223, 1222).
  QLineEdit* Reading(int subType) const { return m_readings.at(subType); }
  QPushButton* CloseButton() const { return m_close; }

  // AdcOutputsView
  void ShowReading(int subType, int reading) override;

 private:
  std::map<int, QLineEdit*> m_readings;
  QPushButton* m_close;
};
