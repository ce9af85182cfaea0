/*
 * Shows the templates as icons in a list and reports which one is chosen. Items are added in the
 * order of the given names, so a row number is also an index into the stored copy of the names.
 * The current row is mirrored into the selection field, which SelectedTemplate turns back into a
 * name.
 */
#include "app/NewFileDialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramText.h"

CNewFileDialog::CNewFileDialog(const std::vector<std::string>& templates,
                               const std::string& blankTemplate, QWidget* parent)
    : QDialog(parent), m_list(new QListWidget(this)), m_templates(templates) {
  setWindowTitle("New File");
  m_list->setViewMode(QListView::IconMode);
  m_list->setIconSize(QSize(32, 32));
  m_list->setResizeMode(QListView::Adjust);
  for (const std::string& name : templates) {
    const bool blank = name == blankTemplate;
    m_list->addItem(new QListWidgetItem(QIcon(blank ? ":/icons/new.svg" : ":/icons/open.svg"),
                                        platform::qt::FromNativePath(name)));
  }
  // The last item with the blank template's name is chosen first.
  for (int i = static_cast<int>(templates.size()) - 1; i >= 0; --i) {
    if (templates[i] == blankTemplate) {
      m_nSelectedItem = i;
      break;
    }
  }
  // The initial choice is already in the field, so the row is set before the handler below is
  // connected.
  if (m_nSelectedItem != kNoSelection) m_list->setCurrentRow(m_nSelectedItem);
  connect(m_list, &QListWidget::currentRowChanged, this,
          [this](int row) { m_nSelectedItem = row < 0 ? kNoSelection : row; });
  connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list);
  layout->addWidget(buttons);
  m_list->setFocus();
  platform::qt::ResizeFromDrawn(*this, 420, 300);
}

std::string CNewFileDialog::SelectedTemplate() const {
  // With three templates, kNoSelection (255) fails the upper bound and gives an empty name.
  if (m_nSelectedItem < 0 || m_nSelectedItem >= static_cast<int>(m_templates.size())) return {};
  return m_templates[m_nSelectedItem];
}
