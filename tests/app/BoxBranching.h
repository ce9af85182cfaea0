#pragma once
// Branching a run of the real program at the boxes its operations open. The boxes are found
// through the presenter (radio/session/BoxPresenter.h), not from a list: each modal box the
// program shows is answered from within its own event loop, as a user does, and a box that the
// presenter holds for an operation, a command or a session counts. A run goes on past every
// such box; the run branched at one of them moves the cable to another radio while the box is
// open (by one of the ways a link comes back), waits for the program to notice, and then
// answers the box one way, if it is still open. From then on what the program tells is
// acknowledged, and nothing new is begun from it.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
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

// One answer to a page that neither OK nor Cancel stands for (a wizard page's buttons, a page
// whose OK starts a run): false while it cannot be given yet, and it is tried again.
using PageAnswer = std::function<bool(QDialog& page)>;

// How a run answers what it is asked besides messages: a file chooser with `chosenFile` (or
// Cancel), a page with the answers `pageAnswers` gives for it, the one that carries the run on
// first, and any other dialog with OK (or Cancel).
struct Answering {
  std::string chosenFile;
  std::function<std::vector<PageAnswer>(QDialog& box)> pageAnswers;
};

class BoxWalker {
 public:
  explicit BoxWalker(std::optional<Branch> branch = std::nullopt, Answering answering = {})
      : m_branch(std::move(branch)), m_answering(std::move(answering)) {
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
  std::vector<PageAnswer> PageAnswers(QDialog& box) const {
    if (!m_answering.pageAnswers || qobject_cast<QMessageBox*>(&box)) return {};
    return m_answering.pageAnswers(box);
  }
  int AnswerCount(QDialog& box) const {
    if (const auto* message = qobject_cast<QMessageBox*>(&box))
      return static_cast<int>(message->buttons().size());
    const std::size_t pageAnswers = PageAnswers(box).size();
    return pageAnswers ? static_cast<int>(pageAnswers) : 2;
  }
  // The answer that carries the operation on: Yes, Retry or OK; a page's first; a dialog's OK.
  void GoOn(QDialog& box) {
    auto* message = qobject_cast<QMessageBox*>(&box);
    if (!message) return Answer(box, 0);
    for (const auto button : {QMessageBox::Yes, QMessageBox::Retry, QMessageBox::Ok}) {
      if (QAbstractButton* found = message->button(button)) return found->click();
    }
    message->buttons().front()->click();
  }
  // What the program tells once the cable has moved is read, and nothing new is begun from it:
  // OK, Cancel or No.
  static void Acknowledge(QDialog& box) {
    auto* message = qobject_cast<QMessageBox*>(&box);
    if (!message) return box.reject();
    for (const auto button : {QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::No}) {
      if (QAbstractButton* found = message->button(button)) return found->click();
    }
    message->buttons().back()->click();
  }
  void Answer(QDialog& box, int answer) {
    if (auto* message = qobject_cast<QMessageBox*>(&box))
      return message->buttons().at(answer)->click();
    if (const std::vector<PageAnswer> answers = PageAnswers(box); !answers.empty()) {
      const auto at = static_cast<std::size_t>(answer);
      return at < answers.size() ? Give(box, answers[at]) : box.reject();
    }
    if (answer != 0) return box.reject();
    if (auto* chooser = qobject_cast<QFileDialog*>(&box))
      chooser->selectFile(QString::fromStdString(m_answering.chosenFile));
    box.accept();
  }
  // Out of the tick, as a user's click: what the click starts may show boxes of its own.
  void Give(QDialog& box, PageAnswer answer) {
    QTimer::singleShot(0, &box, [this, page = QPointer<QDialog>(&box), answer] {
      if (page && !answer(*page)) m_pending.push_back({page, answer});
    });
  }
  // Whether the presenter holds `box` for an owner.
  static bool IsOwned(const QDialog& box) {
    session::CBoxPresenter& presenter = session::CBoxPresenter::Instance();
    const auto* closer = dynamic_cast<const COperationQuestionBoxes*>(presenter.Closer());
    for (std::size_t depth = 0; closer && depth < presenter.OpenBoxes(); ++depth)
      if (closer->DialogAt(depth) == &box) return presenter.IsOwned(depth);
    return false;
  }
  bool IsPending(const QDialog* box) const {
    return std::any_of(m_pending.begin(), m_pending.end(),
                       [box](const auto& pending) { return pending.first == box; });
  }

  void Tick() {
    for (auto& [page, answer] : std::exchange(m_pending, {}))
      if (page) Give(*page, answer);
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    if (std::find(m_handled.begin(), m_handled.end(), box) != m_handled.end()) {
      // A page left open once the branch has been answered is closed, as the user would.
      if (m_answered && box != m_branchBox && !IsPending(box)) box->reject();
      return;
    }
    m_handled.emplace_back(box);
    if (!IsOwned(*box)) {
      m_told.push_back(TextOf(*box));
      return m_branched ? Acknowledge(*box) : GoOn(*box);
    }
    const std::size_t index = m_found.size();
    m_found.push_back({TextOf(*box), AnswerCount(*box)});
    if (!m_branch || index != m_branch->box) return m_branched ? Acknowledge(*box) : GoOn(*box);
    // Out of this tick: the ticks answer the boxes shown meanwhile, and Qt fires no timer inside
    // its own slot.
    m_branchBox = box;
    QTimer::singleShot(0, box, [this, open = QPointer<QDialog>(box)] { BranchAt(open); });
  }

  void BranchAt(const QPointer<QDialog>& open) {
    m_branched = true;
    if (open) m_branch->moveCable(*open);
    m_answered = true;
    if (!open || !open->isVisible()) {
      m_closedByProgram = true;
      return;
    }
    Answer(*open, m_branch->answer);
  }

  std::optional<Branch> m_branch;
  Answering m_answering;
  QTimer m_timer;
  std::vector<QPointer<QDialog>> m_handled;
  std::vector<std::pair<QPointer<QDialog>, PageAnswer>> m_pending;
  std::vector<FoundBox> m_found;
  std::vector<std::string> m_told;
  QPointer<QDialog> m_branchBox;
  bool m_branched = false;
  bool m_answered = false;
  bool m_closedByProgram = false;
};

}  // namespace branching
