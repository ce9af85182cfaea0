#include "alignment/qt/FreqParameterDialog.h"

#include <QFormLayout>
#include <QGroupBox>

#include "alignment/AlignParamPlans.h"
#include "alignment/qt/AlignValueEdit.h"

namespace {

constexpr int kTcxo = 910;

}  // namespace

CFreqParameterDialog::CFreqParameterDialog(CAlignmentTool& tool)
    : CAlignParamDialog(tool, tr("Frequency Alignment Parameters"), align_param::FrequencyPlan()),
      m_edit(new CAlignValueEdit(*this, CParamIndex(kTcxo), this)) {
  auto* box = new QGroupBox(this);
  auto* form = new QFormLayout(box);
  form->addRow(tr("TCXO Frequency"), m_edit);
  Body()->insertWidget(0, box);
  m_edit->ShowValue();
}

// The value is committed as the edit is left; OK checks it once more, so that a value typed
// just before OK is never stored unchecked.
bool CFreqParameterDialog::ValidatePage() { return m_edit->Commit(); }

void CFreqParameterDialog::SetToDefault() {
  m_edit->ShowDefault(SetPendingToDefault());
  m_edit->setFocus();
}
