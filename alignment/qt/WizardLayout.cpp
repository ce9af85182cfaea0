/*
 * Adds the parts common to wizard pages, the wrapped instruction lines and the row of closing
 * buttons, to a layout the caller provides. The labels and buttons are children of the page, which
 * deletes them, so the returned pointers are valid only while it lives.
 */
#include "alignment/qt/WizardLayout.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "alignment/AlignSequencer.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/TextRoom.h"

namespace {
// How wide an instruction runs before it is broken, in dialog units.
constexpr int kLineUnits = 250;
}  // namespace

// A long instruction is broken between words, so that the page stays within the screen.
std::vector<QLabel*> AddWizardLines(QDialog& page, QBoxLayout& layout,
                                    const std::vector<std::string>& lines) {
  const int width = platform::qt::DialogUnits(page).X(kLineUnits);
  std::vector<QLabel*> labels;
  for (const std::string& text : lines) {
    auto* line =
        new QLabel(platform::qt::WrappedText(page, QString::fromStdString(text), width), &page);
    layout.addWidget(line);
    labels.push_back(line);
  }
  return labels;
}

WizardButtons AddWizardButtons(QDialog& page, QBoxLayout& layout,
                               const std::function<void()>& onOk) {
  WizardButtons buttons;
  auto* row = new QHBoxLayout;
  // The order here is the order on screen from left to right.
  const std::pair<int, const char*> kinds[] = {{alignEndOk, "&OK"},
                                               {alignEndPrev, "<< &Prev"},
                                               {alignEndNext, "&Next >>"},
                                               {alignEndCancel, "&Close"}};
  for (const auto& [code, caption] : kinds) {
    auto* button = new QPushButton(QDialog::tr(caption), &page);
    button->setAutoDefault(false);
    // An empty std::function tests false, so without a handler OK ends the page with its code like
    // the others. With one, the handler alone decides whether the page closes.
    if (code == alignEndOk && onOk)
      QObject::connect(button, &QPushButton::clicked, &page, onOk);
    else
      QObject::connect(button, &QPushButton::clicked, &page,
                       [&page, code = code] { page.done(code); });
    row->addWidget(button);
    buttons.emplace_back(code, button);
  }
  layout.addLayout(row);
  return buttons;
}

// A code that is not in the row yields nullptr, which the caller must expect before using the
// result.
QPushButton* WizardButton(const WizardButtons& buttons, int code) {
  for (const auto& [buttonCode, button] : buttons)
    if (buttonCode == code) return button;
  return nullptr;
}
