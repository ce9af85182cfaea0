#include "app/OperationQuestionBoxes.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QMetaObject>

namespace {

// A box closed as if the user had cancelled it: a dialog of the program's pages ends through its
// own done(), which a page's run may keep waiting until the radio's tests are off.
void Cancel(QDialog* dialog) {
  if (dialog && dialog->isVisible()) dialog->done(QDialog::Rejected);
}

}  // namespace

COperationQuestionBoxes::COperationQuestionBoxes() {
  if (QCoreApplication* application = QCoreApplication::instance())
    application->installEventFilter(this);
  session::CBoxPresenter::Instance().SetCloser(this);
}

COperationQuestionBoxes::~COperationQuestionBoxes() {
  session::CBoxPresenter& presenter = session::CBoxPresenter::Instance();
  if (presenter.Closer() == this) presenter.SetCloser(nullptr);
}

void COperationQuestionBoxes::Opening(session::BoxKind) {
  m_awaitingBox.push_back(m_boxes.size());
  m_boxes.emplace_back();
}

void COperationQuestionBoxes::Returned() {
  if (m_boxes.empty()) return;
  if (!m_awaitingBox.empty() && m_awaitingBox.back() == m_boxes.size() - 1)
    m_awaitingBox.pop_back();
  m_boxes.pop_back();
}

// Each box's own event loop ends once the loops opened inside it have.
void COperationQuestionBoxes::Close(std::size_t depth) {
  if (depth >= m_boxes.size()) return;
  Box& box = m_boxes[depth];
  if (box.dialog)
    Cancel(box.dialog);
  else
    box.closeWhenShown = true;
}

void COperationQuestionBoxes::ShownWithoutDialog() {
  if (AwaitsDialog()) m_awaitingBox.pop_back();
}

bool COperationQuestionBoxes::AwaitsDialog() const {
  return !m_awaitingBox.empty() && m_awaitingBox.back() + 1 == m_boxes.size();
}

bool COperationQuestionBoxes::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && !m_awaitingBox.empty()) {
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog && dialog->isModal()) {
      Box& box = m_boxes[m_awaitingBox.back()];
      box.dialog = dialog;
      m_awaitingBox.pop_back();
      // Its owner ended before it showed: it closes once its event loop runs.
      if (box.closeWhenShown)
        QMetaObject::invokeMethod(
            dialog, [dialog = QPointer<QDialog>(dialog)] { Cancel(dialog); }, Qt::QueuedConnection);
    }
  }
  return QObject::eventFilter(watched, event);
}

namespace operation_box {

std::optional<int> Exec(QDialog& dialog, session::BoxKind kind) {
  return Exec(dialog, kind, session::CBoxPresenter::Instance().CurrentOwner());
}

std::optional<int> Exec(QDialog& dialog, session::BoxKind kind, session::BoxOwner owner) {
  return session::CBoxPresenter::Instance().Show(kind, std::move(owner),
                                                 [&dialog] { return dialog.exec(); });
}

std::optional<QString> ChooseExistingFile(QWidget* parent, const QString& directoryOrFile,
                                          const QString& filter, session::BoxOwner owner) {
  return session::CBoxPresenter::Instance().Show(session::BoxKind::Chooser, std::move(owner), [&] {
    return QFileDialog::getOpenFileName(parent, QString(), directoryOrFile, filter);
  });
}

}  // namespace operation_box
