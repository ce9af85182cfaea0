#pragma once
// "About Varnok QMV Programmer:": the build number, and the edition and part number that follow
// from the installation level recorded in the password file.

#include <QDialog>

class QLabel;

class CAboutDialog : public QDialog {
  Q_OBJECT
 public:
  // installationLevel: 0 unknown, 1 Field/Dealer, 2 Service, 3 Engineering.
  explicit CAboutDialog(int installationLevel, QWidget* parent = nullptr);

  QString PartNumber() const;
  QString ProgrammerType() const;
  QString BuildNumber() const;

 private:
  QLabel* m_partNumber;
  QLabel* m_language;
  QLabel* m_serialNumber;
  QLabel* m_buildNumber;
  QLabel* m_programmerType;
};
