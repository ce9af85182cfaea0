/*
 * Fills a combo box with sorted parameter lines and keeps m_lines in the same order, so a position
 * in the box finds its parameter. g_lastPosition is shared by all dialogs of the run: a pick by
 * the user and the two Select buttons set it, and the buttons step from it. accept turns the
 * current line into m_result, which the caller reads afterwards.
 */
#include "editing/GotoParameterDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <tuple>

#include "app/Message.h"
#include "editing/EditingStore.h"
#include "model/ParamTypes.h"
#include "platform/qt/ProgramText.h"

namespace {

// The line last chosen, kept for the next Goto of the run.
int g_lastPosition = 0;

// "[number.sub1.sub2]" with absent sub-indices left out.
std::string IndexText(const CParamIndex& index) { return "[" + ParamIndexText(index) + "]"; }

struct Line {
  std::string name;
  CParamIndex index;
  // Lines with the same name are ordered by index and then by sub-indices, which keeps the
  // elements of one parameter together.
  bool operator<(const Line& other) const {
    return std::tuple(name, index.GetIndex(), index.GetSubIndex1(), index.GetSubIndex2()) <
           std::tuple(other.name, other.index.GetIndex(), other.index.GetSubIndex1(),
                      other.index.GetSubIndex2());
  }
};

}  // namespace

CGotoParameterDlg::CGotoParameterDlg(CEditingStore& store, QWidget* parent)
    : QDialog(parent), m_list(new QComboBox(this)) {
  setWindowTitle("Goto");
  m_list->setObjectName(QString::number(kParameterList));
  m_list->setMinimumContentsLength(40);
  auto* next = new QPushButton("Select Next", this);
  auto* previous = new QPushButton("Select Previous", this);
  next->setObjectName(QString::number(kSelectNext));
  previous->setObjectName(QString::number(kSelectPrevious));
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton("Goto", QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QDialogButtonBox::Cancel);
  buttons->addButton(next, QDialogButtonBox::ActionRole);
  buttons->addButton(previous, QDialogButtonBox::ActionRole);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Parameter:", this));
  row->addWidget(m_list, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::accepted, this, &CGotoParameterDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CGotoParameterDlg::reject);
  connect(next, &QPushButton::clicked, this, &CGotoParameterDlg::SelectNext);
  connect(previous, &QPushButton::clicked, this, &CGotoParameterDlg::SelectPrevious);
  // activated comes only from the user's choice. currentIndexChanged would also fire when Fill
  // adds the first item, and would overwrite the remembered position with 0.
  connect(m_list, &QComboBox::activated, this, [](int line) { g_lastPosition = line; });

  Fill(store);
  // What is remembered is a position, not a parameter, and the list may have become shorter:
  // position 12 in a list of 10 selects nothing, and accept then asks for a choice.
  m_list->setCurrentIndex(g_lastPosition < m_list->count() ? g_lastPosition : -1);
  m_list->setFocus();
}

void CGotoParameterDlg::Fill(CEditingStore& store) {
  std::vector<Line> lines;
  store.ForEachParameter([&](const CParamIndex& index) {
    if (store.GetParameterType(index) == TYPE_EXTRA || !store.IsParameterVisible(index) ||
        !store.IsListed(index))
      return;
    lines.push_back({store.GetName(index), index});
  });
  std::sort(lines.begin(), lines.end());
  // Items and m_lines grow together after the sort; sorting or inserting in the box alone would
  // make accept return the wrong parameter.
  for (const Line& line : lines) {
    m_list->addItem(platform::qt::FromProgramText(
        std::string(line.name).append(" ").append(IndexText(line.index))));
    m_lines.push_back(line.index);
  }
}

void CGotoParameterDlg::SelectLine(int position) {
  // setCurrentIndex does not emit activated, so the position has to be stored here.
  g_lastPosition = position;
  m_list->setCurrentIndex(position);
}

void CGotoParameterDlg::SelectNext() {
  if (g_lastPosition + 1 >= m_list->count())
    CMessage::Warning("At End of Goto List");
  else
    SelectLine(g_lastPosition + 1);
}

void CGotoParameterDlg::SelectPrevious() {
  if (g_lastPosition <= 0)
    CMessage::Warning("At Start of Goto List");
  else
    SelectLine(g_lastPosition - 1);
}

void CGotoParameterDlg::accept() {
  const int line = m_list->currentIndex();
  if (line < 0) {
    CMessage::Info("A parameter name was not selected.");
    m_list->setFocus();
    return;
  }
  // Set before the base call, which closes the dialog. The early return above leaves the dialog
  // open and the result untouched.
  m_result = m_lines[static_cast<std::size_t>(line)];
  QDialog::accept();
}
