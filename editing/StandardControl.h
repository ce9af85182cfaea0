#pragma once
// A control made from a page table entry: it knows how to show a stored value text and which
// text it hands to the commit path.

#include <QString>
#include <optional>
#include <string>

#include "editing/PageTable.h"
#include "model/CharacterSet.h"

class CEditingStore;
class QLineEdit;
class CEditTSI;
class QWidget;

class CStandardControl {
 public:
  // Makes the widget of `entry` as a child of `parent`, its list filled.
  CStandardControl(const page::Control& entry, CEditingStore& store, QWidget* parent);

  const page::Control& Entry() const { return m_entry; }
  QWidget* Widget() const { return m_widget; }
  // The TSI entry of a Tsi control, else null.
  CEditTSI* Tsi() const { return m_tsi; }

  // Shows a stored value text (of an edit with a field, the field); a list with no item for it
  // selects nothing. An edit takes the letters of the code page.
  void Show(const std::string& storedText) const;
  // Shows a text's letters in an edit, which takes from then on the letters of `form`.
  void ShowLetters(const QString& letters, character_set::LetterForm form) const;
  // Whether the control is an edit (alone or with a spin).
  bool IsEdit() const;
  // What the user typed into an edit, its line-break marks as line feeds; nothing for an edit
  // whose text the user did not change, which leaves the stored value as it is (a page may show
  // it rounded or scaled), and for any other control.
  std::optional<QString> TypedText() const;
  // The program text any other control commits; nothing for a list whose item the user did not
  // choose, and for an edit.
  std::optional<std::string> CommitText() const;
  // The control's caption as the page shows it: on one line.
  QString Caption() const;

 private:
  QWidget* Make(CEditingStore& store, QWidget* parent);
  void ShowInEdit(QLineEdit& edit, QString text, character_set::LetterForm form) const;

  page::Control m_entry;
  CEditTSI* m_tsi = nullptr;
  QWidget* m_widget;
};
