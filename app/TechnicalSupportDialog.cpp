/*
 * Builds a fixed contact dialog with two telephone numbers and a website, closed by its single OK
 * button.
 */
#include "app/TechnicalSupportDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

CTechnicalSupportDialog::CTechnicalSupportDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Technical Support");
  auto* form = new QFormLayout;
  form->addRow("For Technical Support call:", new QLabel("+44 1632 960418"));
  form->addRow("For Programmer Updates call:", new QLabel("+44 1632 960427"));
  auto* site = new QLabel("https://support.varnok.example/quillon");
  // The address is plain text that can be selected with the mouse for copying; clicking it opens
  // nothing.
  site->setTextInteractionFlags(Qt::TextSelectableByMouse);
  form->addRow("Website:", site);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}
