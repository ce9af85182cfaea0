#pragma once
// "New File": the installation's templates (*.ctt) as icons, the blank template marked with its
// own icon and chosen at the start. A double click acts as OK.

#include <QDialog>
#include <string>
#include <vector>

class QListWidget;

class CNewFileDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kNoSelection = 255;

  CNewFileDialog(const std::vector<std::string>& templates, const std::string& blankTemplate,
                 QWidget* parent = nullptr);

  // The chosen template's file name, "" when none is chosen.
  std::string SelectedTemplate() const;

  int m_nSelectedItem = kNoSelection;

 private:
  QListWidget* m_list;
  std::vector<std::string> m_templates;
};
