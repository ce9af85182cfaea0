#pragma once
// "Technical Support": where users get help and programmer updates.

#include <QDialog>

class CTechnicalSupportDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CTechnicalSupportDialog(QWidget* parent = nullptr);
};
