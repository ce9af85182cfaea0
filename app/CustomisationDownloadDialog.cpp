#include "app/CustomisationDownloadDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/ProgramText.h"

using platform::qt::FromProgramText;

namespace {

struct SecurityLine {
  const char* objectName;
  const char* text;
  bool (*applies)(const SecuritySelections& s);
};

// Nothing is written with a PIN short of its digits; the PIN control settings and the master
// reset PIN are written only with the 8-digit PIN.
const SecurityLine kSecurityLines[] = {
    {"sckMaterialLine", "- SCK material",
     [](const SecuritySelections& s) { return s.updateSckMaterial; }},
    {"pinControlLine", "- PIN Control Settings",
     [](const SecuritySelections& s) {
       return s.HasFullPin() && s.updateSecuritySetting && s.longPinEntered;
     }},
    {"masterPinLine", "- Master PIN",
     [](const SecuritySelections& s) { return s.HasFullPin() && s.updateMasterPin; }},
    {"masterResetPinLine", "- Master Reset PIN",
     [](const SecuritySelections& s) {
       return s.HasFullPin() && s.updateResetPin && s.longPinEntered;
     }},
};

}  // namespace

CCustomisationDownloadDialog::CCustomisationDownloadDialog(const SecuritySelections& selections,
                                                           QWidget* parent)
    : QDialog(parent) {
  setObjectName("customisationDownloadDialog");
  setWindowTitle("Customisation Download");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(
      FromProgramText("This download will contain\nsecurity data which contains"), this));
  for (const SecurityLine& line : kSecurityLines) {
    auto* label = new QLabel(FromProgramText(line.text), this);
    label->setObjectName(line.objectName);
    const bool applies = line.applies(selections);
    label->setVisible(applies);
    m_bAnyLine = m_bAnyLine || applies;
    layout->addWidget(label);
  }
  layout->addWidget(new QLabel(
      FromProgramText(
          "This operation will overwrite\nsecurity data already present\nin the radio\n\n"
          "Do You want to continue?"),
      this));
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* yes = buttons->addButton("YES", QDialogButtonBox::AcceptRole);
  QPushButton* no = buttons->addButton("NO", QDialogButtonBox::RejectRole);
  yes->setObjectName("yesButton");
  no->setObjectName("noButton");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

int CCustomisationDownloadDialog::exec() {
  if (!m_bAnyLine) {
    setResult(QDialog::Accepted);
    return QDialog::Accepted;
  }
  return QDialog::exec();
}
