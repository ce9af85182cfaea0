#pragma once
// "Find File": browses folders for customisation files, templates and radio software files and
// shows, for the file chosen, when it was last changed and the description written into it.
// Directories are listed in brackets; choosing one (or ".." to go up) enters it. Open with a
// chosen file closes the dialog; the caller opens the file by its kind.

#include <QDialog>
#include <string>

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

class CFindFileDialog : public QDialog {
  Q_OBJECT
 public:
  // Control ids of the dialog, used as the controls' object names ("control1120").
  enum Control {
    kLookIn = 1012,
    kFileList = 1120,
    kFileName = 1025,
    kFileTypes = 1136,
    kLastEdit = 1021,
    kDescription = 1022,
  };

  // Starts in `directory`, or in the process's current folder when it is empty.
  explicit CFindFileDialog(QWidget* parent = nullptr, const std::string& directory = {});

  // The folder shown and the file chosen in it; "" when no file is chosen.
  std::string SelectedPath() const;
  const std::string& CurrentDirectory() const { return m_strCurrentDirectory; }

  std::string m_strSelectedFile;
  std::string m_strCurrentDirectory;
  std::string m_strFilePattern = "*.cst";

 private:
  void Refill();
  void ClearSelection();
  void OnFileChosen(QListWidgetItem* item);
  // Enters the bracketed directory `entry` ("[..]" goes up).
  void Enter(const QString& entry);
  void ShowDescription(const std::string& name);
  void OnOpen();

  QComboBox* m_lookIn;
  QListWidget* m_files;
  QLineEdit* m_fileName;
  QComboBox* m_fileTypes;
  QLineEdit* m_lastEdit;
  QLineEdit* m_description;
};
