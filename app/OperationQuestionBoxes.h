#pragma once
// The boxes in which radio operations ask the user, kept while they are open so that an operation
// that ends before the user has answered can close them (SessionHost::CloseQuestions). A
// question's box is the first modal dialog shown after the question was asked, whatever shows it:
// a message box or a dialog of its own.

#include <QObject>
#include <QPointer>
#include <vector>

class QDialog;

class COperationQuestionBoxes final : public QObject {
 public:
  COperationQuestionBoxes();

  // A question is asked: its box is the next modal dialog shown.
  void Asked();
  // The innermost question open has its answer.
  void Answered();
  // Closes the boxes of the questions still open, as if the user had cancelled them.
  void CloseAll();

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The questions open, innermost last, each with its box once shown.
  std::vector<QPointer<QDialog>> m_boxes;
  // The questions asked whose box has not been shown yet.
  std::vector<std::size_t> m_awaitingBox;
};
