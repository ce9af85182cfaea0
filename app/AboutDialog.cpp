/*
 * Shows the program's identity in a small form and fills in the edition from a table by
 * installation level. The accessors read the labels back, so what they return is what the user
 * sees.
 */
#include "app/AboutDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace {

struct Edition {
  int level;
  const char* type;
  const char* partNumber;
};

// Levels are matched by value and not by position, so the order of the rows is free.
const Edition kEditions[] = {
    {0, "Unknown", "Unknown"},
    {1, "Field/Dealer", "9452 216 20411"},
    {2, "Service", "9452 216 20421"},
    {3, "Engineering", "N/A"},
};

}  // namespace

CAboutDialog::CAboutDialog(int installationLevel, QWidget* parent)
    : QDialog(parent),
      m_partNumber(new QLabel("N/A")),
      m_language(new QLabel("English")),
      m_serialNumber(new QLabel("N/A")),
      m_buildNumber(new QLabel("B.0.0.2")),
      m_programmerType(new QLabel("N/A")) {
  setWindowTitle("About Varnok QMV Programmer:");

  auto* icon = new QLabel;
  icon->setPixmap(QIcon(":/icons/app.svg").pixmap(48, 48));
  auto* heading = new QLabel("<b>Varnok Quillon</b><br>TETRA radio terminal programmer");
  auto* top = new QHBoxLayout;
  top->addWidget(icon);
  top->addWidget(heading, 1);

  auto* group = new QGroupBox;
  auto* form = new QFormLayout(group);
  form->addRow("Part Number:", m_partNumber);
  form->addRow("Language:", m_language);
  form->addRow("Serial Number:", m_serialNumber);
  form->addRow("Build Number:", m_buildNumber);
  form->addRow("Programmer Type:", m_programmerType);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  // The labels and inner layouts were made without a parent; installing this layout on the dialog
  // gives the dialog ownership of them.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(group);
  layout->addWidget(buttons);

  // This replaces the text set in the initialiser list and shows "V.6.3.3". The L suffixes are
  // needed because %ld reads a long.
  m_buildNumber->setText(QString::asprintf("%c.%ld.%ld.%ld", 'V', 6L, 3L, 3L));
  // Level 2 gives "Service" and "9452 216 20421". A level without a row, such as 4, leaves both
  // labels at "N/A".
  for (const Edition& edition : kEditions) {
    if (edition.level == installationLevel) {
      m_programmerType->setText(edition.type);
      m_partNumber->setText(edition.partNumber);
    }
  }
}

QString CAboutDialog::PartNumber() const { return m_partNumber->text(); }
QString CAboutDialog::ProgrammerType() const { return m_programmerType->text(); }
QString CAboutDialog::BuildNumber() const { return m_buildNumber->text(); }
