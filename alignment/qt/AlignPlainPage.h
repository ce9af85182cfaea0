#pragma once
// The wizards' pages that do not talk to the radio: the start and result pages, and the page
// that stands for a step not available in this version. Each is a few lines of text over the
// wizard buttons; a button ends the page with its code (OK 1, Close 2, Prev 1106, Next 1107).

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

#include "alignment/AlignSequencer.h"
#include "alignment/qt/WizardLayout.h"

class QLabel;
class QPushButton;

class CAlignPlainPage : public QDialog {
  Q_OBJECT
 public:
  // Which buttons act; Next is the default button when it acts, else Close.
  struct Buttons {
    bool ok = false;
    bool prev = true;
    bool next = true;
  };

  CAlignPlainPage(const QString& title, const std::vector<std::string>& lines, Buttons buttons,
                  QWidget* parent);

  QPushButton* Button(int code) const;
  // Esc and the close box end the page as Close does.
  void reject() override { done(alignEndCancel); }
  // Prev asks the page's Prev question first, when it has one.
  void done(int code) override;
  // The line of text at `index`, for pages that fill a line at initialisation.
  QLabel* Line(std::size_t index) const { return m_lines.at(index); }
  // The page's picture above its text; null when it has none.
  QLabel* Picture() const { return m_picture; }
  void SetPicture(const QPixmap& picture);
  // Prev asks this question first and acts only on OK.
  void SetPrevQuestion(std::string question) { m_prevQuestion = std::move(question); }

  // The start and result pages; `portable` picks the test set-up line of the Tx start page.
  static std::unique_ptr<CAlignPlainPage> Create(AlignPage page, bool portable, QWidget* parent);
  // The page of a step that is not available yet: Prev, Next and Close let the user go on.
  static std::unique_ptr<CAlignPlainPage> NotAvailable(AlignPage page, QWidget* parent);

 private:
  std::vector<QLabel*> m_lines;
  QLabel* m_picture = nullptr;
  std::string m_prevQuestion;
  WizardButtons m_buttons;
};
