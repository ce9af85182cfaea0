#pragma once
// File > Load SSCK File: reads a key delivery file, checks it whole, tells how many of its keys
// the installation's key database holds already and adds the others in one go. A refused file
// or a failed addition leaves the database as it was.

#include <QString>
#include <functional>
#include <string>

class QWidget;

class CLoadSsckFile {
 public:
  // Asks for the delivery file; "" when the user cancels.
  using FileChooser = std::function<std::string(QWidget* parent)>;

  CLoadSsckFile(QWidget* parent, std::string installationDir);

  // Replaces the open-file dialog (tests).
  void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

  void OnLoadSsckFile();

 private:
  void Load(const std::string& path);

  QWidget* m_parent;
  std::string m_installationDir;
  FileChooser m_chooseFile;
};
