#include "app/OperationQuestionBoxes.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>

COperationQuestionBoxes::COperationQuestionBoxes() {
  if (QCoreApplication* application = QCoreApplication::instance())
    application->installEventFilter(this);
}

void COperationQuestionBoxes::Asked() {
  m_awaitingBox.push_back(m_boxes.size());
  m_boxes.emplace_back();
}

void COperationQuestionBoxes::Answered() {
  if (m_boxes.empty()) return;
  if (!m_awaitingBox.empty() && m_awaitingBox.back() == m_boxes.size() - 1)
    m_awaitingBox.pop_back();
  m_boxes.pop_back();
}

void COperationQuestionBoxes::CloseAll() {
  m_awaitingBox.clear();
  // Each box's own event loop ends once the loops opened inside it have.
  for (const QPointer<QDialog>& box : m_boxes)
    if (box && box->isVisible()) box->done(QDialog::Rejected);
}

bool COperationQuestionBoxes::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && !m_awaitingBox.empty()) {
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog && dialog->isModal()) {
      m_boxes[m_awaitingBox.back()] = dialog;
      m_awaitingBox.pop_back();
    }
  }
  return QObject::eventFilter(watched, event);
}
