#pragma once
// The window's side of the presenter of the boxes of radio operations and alignment sessions
// (radio/session/BoxPresenter.h): it keeps each box while it is open, so that the presenter can
// close the box of an owner that has ended. A box is the first modal dialog shown after the
// presenter opened it, whatever shows it: a message box, a file chooser or a dialog of its own.
// While it exists it is the presenter's closer.
//
// The helpers show the program's own dialogs through the presenter.

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

#include "radio/session/BoxPresenter.h"

class QDialog;
class QWidget;

class COperationQuestionBoxes final : public QObject, public session::BoxCloser {
 public:
  COperationQuestionBoxes();
  ~COperationQuestionBoxes() override;

  // session::BoxCloser
  void Opening(session::BoxKind kind) override;
  void Returned() override;
  void Close(std::size_t depth) override;
  bool AwaitsDialog() const override;
  void ShownWithoutDialog() override;

  bool eventFilter(QObject* watched, QEvent* event) override;
  // The dialog of the box opened `depth`-th of those open, once it has shown one.
  QDialog* DialogAt(std::size_t depth) const {
    return depth < m_boxes.size() ? m_boxes[depth].dialog.data() : nullptr;
  }

 private:
  struct Box {
    QPointer<QDialog> dialog;
    bool closeWhenShown = false;
  };
  // The boxes open, innermost last, each with its dialog once shown.
  std::vector<Box> m_boxes;
  // The boxes opened whose dialog has not been shown yet.
  std::vector<std::size_t> m_awaitingBox;
};

namespace operation_box {

// Runs `dialog` modally through the presenter, for the owner of the scope the caller runs in (or
// for `owner`): its result, or none when its owner ended before it was answered.
std::optional<int> Exec(QDialog& dialog, session::BoxKind kind = session::BoxKind::Question);
std::optional<int> Exec(QDialog& dialog, session::BoxKind kind, session::BoxOwner owner);
// An existing file the user chooses in a file chooser shown through the presenter: empty when the
// user cancels, none when its owner ended first.
std::optional<QString> ChooseExistingFile(QWidget* parent, const QString& directoryOrFile,
                                          const QString& filter, session::BoxOwner owner);

}  // namespace operation_box
