#pragma once
// The dialogs of the software download commands: the choice before a radio software download
// (dialog 174), the upgrade's confirmation (1589), the GPS software files (324) and the
// confirmation with the software file's header before anything is written (208).

#include <QDialog>
#include <string>

#include "radio/session/SoftwareDownloadHost.h"

class QLineEdit;

// "Software Download" (174): Continue (OK), Upload (ends with kUploadFirst) or Abort.
class CSoftwareDownloadDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kUploadFirst = 1026;
  explicit CSoftwareDownloadDlg(QWidget* parent = nullptr);
};

// "Upgrade Radio" (1589): Continue (OK) or Abort.
class CUpgradeRadioDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CUpgradeRadioDlg(QWidget* parent = nullptr);
};

// "GPS Software Download" (324): the flash loader and application files, typed or browsed.
class CGpsDownloadDlg : public QDialog {
  Q_OBJECT
 public:
  CGpsDownloadDlg(const std::string& loaderPath, const std::string& applicationPath,
                  QWidget* parent = nullptr);
  void accept() override;

  std::string LoaderPath() const { return m_strLoaderPath; }
  std::string ApplicationPath() const { return m_strApplicationPath; }
  QLineEdit* LoaderEdit() const { return m_loader; }
  QLineEdit* ApplicationEdit() const { return m_application; }

 private:
  void TakePaths();
  void Browse(QLineEdit* edit, const char* title, const char* filter);

  QLineEdit* m_loader;
  QLineEdit* m_application;
  std::string m_strLoaderPath;
  std::string m_strApplicationPath;
};

// "Software Download" (208): the file's header values before the download starts; Continue
// (OK) or Cancel.
class CSoftwareHeaderDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CSoftwareHeaderDlg(const SoftwareConfirmation& values, QWidget* parent = nullptr);
};
