#pragma once
// What every wizard page shows alike: its lines of instructions and the row of wizard buttons
// OK, << Prev, Next >> and Close.

#include <functional>
#include <string>
#include <utility>
#include <vector>

class QBoxLayout;
class QDialog;
class QLabel;
class QPushButton;

using WizardButtons = std::vector<std::pair<int, QPushButton*>>;

std::vector<QLabel*> AddWizardLines(QDialog& page, QBoxLayout& layout,
                                    const std::vector<std::string>& lines);
// Each button ends the page with its code (alignEndOk ... alignEndCancel); OK calls `onOk`
// instead when one is given. None acts on Enter unless made the default.
WizardButtons AddWizardButtons(QDialog& page, QBoxLayout& layout,
                               const std::function<void()>& onOk = {});
// The button of `code`, or nullptr.
QPushButton* WizardButton(const WizardButtons& buttons, int code);
