#pragma once
// Frequency Alignment Parameters: the TCXO setting (910) of the tool's store, shown and changed
// in one edit and written to the radio with request 9 on OK.

#include "alignment/qt/AlignParamDialog.h"

class CAlignValueEdit;

class CFreqParameterDialog : public CAlignParamDialog {
  Q_OBJECT
 public:
  enum { IDD = 171 };

  explicit CFreqParameterDialog(CAlignmentTool& tool);

  CAlignValueEdit* TcxoEdit() const { return m_edit; }

 protected:
  bool ValidatePage() override;
  void SetToDefault() override;

 private:
  CAlignValueEdit* m_edit;
};
