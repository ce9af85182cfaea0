#pragma once
// The entry controls of the pages: they tell the page when they lose the focus, which is when
// an edit's text is committed.

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <string>

#include "model/CharacterSet.h"

class QFocusEvent;
class QToolButton;

// Whether `control`, which lost the focus, was left, so that what it holds is committed. A box
// or dialog of the program that opens over the page takes the focus while the user stays where
// they were (a commit that asks a question is not asked again by the focus its own box took),
// and so does the control's own popup (a list's items, an edit's menu). A switch to another
// program's window, or to the menu bar's menus, leaves it.
bool IsLeaving(const QWidget& control, const QFocusEvent& event);

// A text edit that commits when it is left. It refuses letters that its text cannot keep (those
// of the code page of the customisation's texts, or of UCS-2 for a text that keeps them in its
// 16-bit copy), and control characters, typed or pasted, so that nothing is changed on its way to
// the store. Every refusal is reported, as is a paste cut to the room its text has, so that the
// user learns why something did not appear.
class CPageEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit CPageEdit(QWidget* parent = nullptr);

  // What an edit refused of what was typed or pasted: letters its text cannot keep, control
  // characters, other characters than digits in an edit of digits (each once, in order), or
  // characters beyond the `room` its text has.
  struct Refusal {
    enum class Kind { Letters, ControlCharacters, NotDigits, TooLong };
    Kind kind;
    std::u32string letters;
    int room = 0;
  };
  // Where the edits' refusals go; the document's editing shows them in the status bar.
  static void SetRefusalReport(std::function<void(const Refusal&)> report);

  // The letters the edit takes from now on: the code page's (the default) or UCS-2's.
  void SetLetterForm(character_set::LetterForm form);

  // Pastes the clipboard's text as the user's own paste: Edit > Paste reaches the edit through
  // no event of its own, and its refusal is reported all the same.
  void PasteAsUser();

 signals:
  void focusLost();

 protected:
  bool event(QEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // From now on the edit takes decimal digits only.
  void TakeDigitsOnly();

 private:
  class CLetterValidator;
  // Runs `edit` as a change by the user, whose refusals are reported; its result.
  bool AsUser(const std::function<bool()>& edit);

  CLetterValidator* m_letters;
};

// An edit that takes decimal digits only, typed or pasted alike.
class CDigitsEdit : public CPageEdit {
  Q_OBJECT
 public:
  explicit CDigitsEdit(QWidget* parent = nullptr);
};

// A combo box that also commits when it is left. It knows whether the user chose its
// item: a selection the page made only shows the stored value and is never committed.
class CPageCombo : public QComboBox {
  Q_OBJECT
 public:
  explicit CPageCombo(QWidget* parent = nullptr);

  bool IsChosen() const { return m_chosen && currentIndex() >= 0; }
  // Selects without counting as the user's choice.
  void Show(int position);

 signals:
  void focusLost();

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool m_chosen = false;
};

// An edit with up and down buttons. The buttons, and the Up and Down keys in the edit, only
// report the step; the page decides what the stepped value is.
class CSpinEdit : public QWidget {
  Q_OBJECT
 public:
  explicit CSpinEdit(QWidget* parent = nullptr);

  CPageEdit* Edit() const { return m_edit; }
  // The buttons alone: a page in error stops stepping while its edit stays usable.
  void SetStepEnabled(bool enabled);
  bool IsStepEnabled() const;
  void Step(int delta);

 signals:
  void stepped(int delta);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CPageEdit* m_edit;
  QToolButton* m_up;
  QToolButton* m_down;
};

// The edit of an entry control: the control itself, or a spin's edit; null for any other.
QLineEdit* EditOf(QWidget* control);

// Moves the focus from the focused control of `page` to the next control of the same group box
// (the page's controls outside any box form one group), in the order the page laid them out,
// round to the first; to `whenNone` when no control of the page has the focus. The control left
// commits as usual.
void FocusNextInGroup(QWidget* page, QWidget* whenNone);
