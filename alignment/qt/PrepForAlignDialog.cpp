/*
 * Shows the preparation steps as labels above OK and Cancel and passes both buttons to the page's
 * run. The run works back on the page through the view interface, where EnableButtons switches the
 * two buttons together.
 */
#include "alignment/qt/PrepForAlignDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "alignment/qt/AlignmentTool.h"

CPrepForAlignDialog::CPrepForAlignDialog(CAlignmentTool& tool)
    : CAlignRunPage(tool, tr("Preparation for Alignment")),
      m_ok(new QPushButton(tr("OK"), this)),
      m_cancel(new QPushButton(tr("Cancel"), this)) {
  for (const char* line :
       {"Please follow the procedure below:", "> Connect power supply and TIU.",
        "> Set power supply current limit to 1A.", "> Switch on power supply.",
        "> Switch on equipment under test.", "> Check that power supply current is less than 1A.",
        "> Click the OK button."})
    Body()->addWidget(new QLabel(tr(line), this));
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(m_ok, QDialogButtonBox::AcceptRole);
  buttons->addButton(m_cancel, QDialogButtonBox::RejectRole);
  Body()->addWidget(buttons);
  m_ok->setDefault(true);
  // PrepRun() casts the page's run to CPrepForAlignRun without a check, so a run of this type must
  // be set before a button or reject() can use it.
  SetRun(std::make_unique<CPrepForAlignRun>(tool.RunHost(), *this));
  connect(m_ok, &QPushButton::clicked, this, [this] { PrepRun().OnOk(); });
  connect(m_cancel, &QPushButton::clicked, this, [this] { PrepRun().OnCancel(); });
}

// The base class's reject() is not called, which leaves it to the run whether the page closes.
void CPrepForAlignDialog::reject() { PrepRun().OnCancel(); }

void CPrepForAlignDialog::EnableButtons(bool enable) {
  m_ok->setEnabled(enable);
  m_cancel->setEnabled(enable);
}
