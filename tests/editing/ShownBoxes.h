#pragma once
// The program's message boxes really shown, as the user meets them: each box the program opens
// is left on screen until it is the active window (it has taken the focus from the page, as a
// user's box does), then a timer finds it as the active modal box and presses a button, as the
// user would: a question's answer comes from the script (in turn, the last one again after the
// script ends), any other box takes its default button. Once the box has gone, the window it
// took the focus from is active again, as the window manager makes it. Every box is recorded,
// with how many were opened over a box still open.

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <string>
#include <utility>
#include <vector>

#include "app/Message.h"

class ShownBoxes : public QObject {
 public:
  struct Box {
    std::string text;
    bool question;
  };

  explicit ShownBoxes(std::vector<QMessageBox::StandardButton> answers = {QMessageBox::Yes})
      : m_answers(std::move(answers)) {
    CMessage::SetPresenter({});  // the program's own boxes
    qApp->installEventFilter(this);
  }
  ~ShownBoxes() override { qApp->removeEventFilter(this); }

  int Questions() const {
    int questions = 0;
    for (const Box& box : boxes) questions += box.question;
    return questions;
  }
  // The boxes shown since the last call, one per line.
  std::string TakeTexts() {
    std::string texts;
    for (; m_reported < boxes.size(); ++m_reported) texts += boxes[m_reported].text + "\n";
    return texts;
  }

  std::vector<Box> boxes;
  int overAnother = 0;  // boxes opened while another was open

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (!box || !box->isWindow()) return false;
    if (event->type() == QEvent::Show) {
      if (m_open > 0) ++overAnother;
      ++m_open;
      boxes.push_back(
          {box->text().toStdString(), box->standardButtons().testFlag(QMessageBox::Yes)});
      m_underBox.emplace_back(box, QApplication::activeWindow());
      CloseLater(box, 0);
    } else if (event->type() == QEvent::Hide) {
      --m_open;
      for (auto it = m_underBox.begin(); it != m_underBox.end(); ++it)
        if (it->first == box) {
          QTimer::singleShot(0, this, [window = it->second] {
            if (window && window->isVisible()) QApplication::setActiveWindow(window);
          });
          m_underBox.erase(it);
          break;
        }
    }
    return false;
  }

 private:
  // A box waits until it is the active window, and until no box opened over it is still open:
  // the program's own events run meanwhile. A platform that never activates it is not waited
  // for without end.
  static constexpr int kActivationTicks = 1000;

  void CloseLater(QMessageBox* box, int ticks) {
    QTimer::singleShot(0, this, [this, shown = QPointer<QMessageBox>(box), ticks] {
      if (!shown || !shown->isVisible()) return;
      const bool active = QApplication::activeWindow() == shown.data();
      if (QApplication::activeModalWidget() != shown.data() ||
          (!active && ticks < kActivationTicks)) {
        CloseLater(shown, ticks + 1);
        return;
      }
      Press(*shown);
    });
  }

  void Press(QMessageBox& box) {
    QAbstractButton* button = nullptr;
    if (box.standardButtons().testFlag(QMessageBox::Yes)) {
      const QMessageBox::StandardButton answer =
          m_answers[std::min(m_asked++, m_answers.size() - 1)];
      button = box.button(answer);
    }
    if (!button) button = box.defaultButton();
    if (!button && !box.buttons().isEmpty()) button = box.buttons().first();
    if (button)
      button->click();
    else
      box.reject();
  }

  std::vector<QMessageBox::StandardButton> m_answers;
  std::size_t m_asked = 0;
  std::size_t m_reported = 0;
  int m_open = 0;
  // Each open box with the window that was active when it opened.
  std::vector<std::pair<QMessageBox*, QPointer<QWidget>>> m_underBox;
};
