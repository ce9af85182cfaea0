#pragma once
// Branching a run of the real program at the boxes its operations open. The boxes are found
// through the presenter (radio/session/BoxPresenter.h), not from a list: each modal box the
// program shows is answered from within its own event loop, as a user does, and a box that the
// presenter holds for an operation, a command or a session counts. A run goes on past every
// such box; the run branched at one of them moves the cable to another radio while the box is
// open (by one of the ways a link comes back), waits for the program to notice, and then
// answers the box one way, if it is still open.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/OperationQuestionBoxes.h"
#include "platform/qt/ProgramText.h"
#include "radio/session/BoxPresenter.h"

namespace branching {

// The ways a link comes back, each with another radio behind it.
enum class Way { Unplug, PowerCycle, LinkRestart, Silence };

inline const char* WayName(Way way) {
  switch (way) {
    case Way::Unplug:
      return "Unplug";
    case Way::PowerCycle:
      return "PowerCycle";
    case Way::LinkRestart:
      return "LinkRestart";
    case Way::Silence:
      return "Silence";
  }
  return "";
}

// A box an operation opened: its text, and how many ways it can be answered.
struct FoundBox {
  std::string text;
  int answers = 0;
};

// Where a run branches: at the `box`-th box found, answered the `answer`-th way once
// `moveCable` has moved the cable and the program has noticed.
struct Branch {
  std::size_t box = 0;
  int answer = 0;
  std::function<void(QDialog& box)> moveCable;
};

class BoxWalker {
 public:
  explicit BoxWalker(std::optional<Branch> branch = std::nullopt) : m_branch(std::move(branch)) {
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
    m_timer.start(5);
  }

  const std::vector<FoundBox>& Found() const { return m_found; }
  bool Branched() const { return m_branched; }
  // The box branched at was closed by the program before it could be answered.
  bool ClosedByProgram() const { return m_closedByProgram; }
  // The texts of the boxes that no operation held (what the program told meanwhile).
  const std::vector<std::string>& Told() const { return m_told; }

  static std::string TextOf(const QDialog& box) {
    const auto* message = qobject_cast<const QMessageBox*>(&box);
    return message ? platform::qt::ToProgramText(message->text()).text
                   : box.windowTitle().toStdString();
  }

 private:
  static int AnswerCount(QDialog& box) {
    const auto* message = qobject_cast<QMessageBox*>(&box);
    return message ? static_cast<int>(message->buttons().size()) : 2;
  }
  // The answer that carries the operation on: Yes, Retry or OK; a dialog's OK.
  static void GoOn(QDialog& box) {
    auto* message = qobject_cast<QMessageBox*>(&box);
    if (!message) return box.accept();
    for (const auto button : {QMessageBox::Yes, QMessageBox::Retry, QMessageBox::Ok}) {
      if (QAbstractButton* found = message->button(button)) return found->click();
    }
    message->buttons().front()->click();
  }
  static void Answer(QDialog& box, int answer) {
    if (auto* message = qobject_cast<QMessageBox*>(&box))
      return message->buttons().at(answer)->click();
    if (answer == 0)
      box.accept();
    else
      box.reject();
  }
  // Whether the presenter holds `box` for an owner.
  static bool IsOwned(const QDialog& box) {
    session::CBoxPresenter& presenter = session::CBoxPresenter::Instance();
    const auto* closer = dynamic_cast<const COperationQuestionBoxes*>(presenter.Closer());
    for (std::size_t depth = 0; closer && depth < presenter.OpenBoxes(); ++depth)
      if (closer->DialogAt(depth) == &box) return presenter.IsOwned(depth);
    return false;
  }

  void Tick() {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    if (std::find(m_handled.begin(), m_handled.end(), box) != m_handled.end()) return;
    m_handled.emplace_back(box);
    if (!IsOwned(*box)) {
      m_told.push_back(TextOf(*box));
      return GoOn(*box);
    }
    const std::size_t index = m_found.size();
    m_found.push_back({TextOf(*box), AnswerCount(*box)});
    if (!m_branch || index != m_branch->box) return GoOn(*box);
    // Out of this tick: the ticks answer the boxes shown meanwhile, and Qt fires no timer inside
    // its own slot.
    QTimer::singleShot(0, box, [this, open = QPointer<QDialog>(box)] { BranchAt(open); });
  }

  void BranchAt(const QPointer<QDialog>& open) {
    m_branched = true;
    if (open) m_branch->moveCable(*open);
    if (!open || !open->isVisible()) {
      m_closedByProgram = true;
      return;
    }
    Answer(*open, m_branch->answer);
  }

  std::optional<Branch> m_branch;
  QTimer m_timer;
  std::vector<QPointer<QDialog>> m_handled;
  std::vector<FoundBox> m_found;
  std::vector<std::string> m_told;
  bool m_branched = false;
  bool m_closedByProgram = false;
};

}  // namespace branching
