#pragma once
// The program's keyboard layouts. The program starts on the layout of the user's keyboard;
// while a Cyrillic edit of a Russian customisation has the focus the Russian layout is active,
// and the keys of a standard (QWERTY) keyboard type the letters the Russian (JCUKEN) layout has
// on the same keys. Only the program's own edits consult it: the desktop's layout is untouched.

#include <QChar>
#include <optional>

namespace platform::qt {

enum class KeyboardLayout { StartUp, Russian };

// The layout the program's edits type with now.
KeyboardLayout ActiveKeyboardLayout();
void ActivateKeyboardLayout(KeyboardLayout layout);

// The letter the Russian layout has on the key that types `typed` on a QWERTY keyboard;
// nothing for a key the two layouts share (digits, blank and most punctuation).
std::optional<QChar> RussianLayoutCharacter(QChar typed);

}  // namespace platform::qt
