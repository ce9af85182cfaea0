/*
 * Holds the one layout flag of the process and translates a QWERTY character to the Russian letter
 * on the same key. The translation does not consult the flag, so a caller asks
 * ActiveKeyboardLayout first. Capitals and shifted punctuation are reduced to their unshifted key,
 * looked up in a single table and raised to upper case.
 */
#include "platform/qt/KeyboardLayout.h"

#include <array>
#include <utility>

namespace platform::qt {

namespace {

KeyboardLayout g_activeLayout = KeyboardLayout::StartUp;

// QWERTY key (unshifted) and the Russian layout's lower-case letter on that key.
constexpr std::array<std::pair<char, char16_t>, 33> kRussianKeys{{
    {'q', u'й'}, {'w', u'ц'},  {'e', u'у'}, {'r', u'к'}, {'t', u'е'}, {'y', u'н'}, {'u', u'г'},
    {'i', u'ш'}, {'o', u'щ'},  {'p', u'з'}, {'[', u'х'}, {']', u'ъ'}, {'a', u'ф'}, {'s', u'ы'},
    {'d', u'в'}, {'f', u'а'},  {'g', u'п'}, {'h', u'р'}, {'j', u'о'}, {'k', u'л'}, {'l', u'д'},
    {';', u'ж'}, {'\'', u'э'}, {'z', u'я'}, {'x', u'ч'}, {'c', u'с'}, {'v', u'м'}, {'b', u'и'},
    {'n', u'т'}, {'m', u'ь'},  {',', u'б'}, {'.', u'ю'}, {'`', u'ё'},
}};

// Shifted punctuation keys that carry letters: the shifted key types the capital letter.
constexpr std::array<std::pair<char, char>, 7> kShiftedPunctuation{{
    {'{', '['},
    {'}', ']'},
    {':', ';'},
    {'"', '\''},
    {'<', ','},
    {'>', '.'},
    {'~', '`'},
}};

std::optional<QChar> LowerLetterOnKey(char key) {
  for (const auto& [qwerty, russian] : kRussianKeys)
    if (qwerty == key) return QChar(russian);
  return std::nullopt;
}

}  // namespace

KeyboardLayout ActiveKeyboardLayout() { return g_activeLayout; }

void ActivateKeyboardLayout(KeyboardLayout layout) { g_activeLayout = layout; }

std::optional<QChar> RussianLayoutCharacter(QChar typed) {
  // The tables hold ASCII keys; testing first keeps the narrowing to char from turning some other
  // character into a key.
  if (typed.unicode() > 0x7F) return std::nullopt;
  const char key = static_cast<char>(typed.unicode());
  if (key >= 'A' && key <= 'Z') {
    if (auto letter = LowerLetterOnKey(static_cast<char>(key - 'A' + 'a')))
      return letter->toUpper();
  }
  // The result is dereferenced unchecked, so each plain key listed in kShiftedPunctuation must
  // also be in kRussianKeys: '{' becomes '[', which gives a capital 'Х'.
  for (const auto& [shifted, plain] : kShiftedPunctuation)
    if (shifted == key) return LowerLetterOnKey(plain)->toUpper();
  return LowerLetterOnKey(key);
}

}  // namespace platform::qt
