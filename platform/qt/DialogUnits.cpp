/*
 * Scales sizes by the ratio of the current font's base units to those a size was given in,
 * rounding to the nearest pixel. The font is measured once, when a DialogUnits is built, so a font
 * change needs a new object.
 */
#include "platform/qt/DialogUnits.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace platform::qt {

namespace {

// Windows' average character width: the width of the 52 letters, per letter, rounded.
int AverageCharacterWidth(const QFontMetrics& metrics) {
  static const QString kLetters =
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // Dividing by 26 gives twice the average, so adding 1 and halving rounds it: 390 pixels give 15,
  // then 8.
  return std::max(1, (metrics.horizontalAdvance(kLetters) / 26 + 1) / 2);
}

int Scaled(int value, int base, int drawnBase) {
  // Adding half the divisor rounds positive sizes: 100 drawn pixels at base 8 against 6 give (800
  // + 3) / 6 = 133.
  return (value * base + drawnBase / 2) / drawnBase;
}

}  // namespace

DialogUnits::DialogUnits(const QFontMetrics& metrics)
    : m_baseX(AverageCharacterWidth(metrics)), m_baseY(std::max(1, metrics.height())) {}

DialogUnits::DialogUnits(const QWidget& widget) : DialogUnits(widget.fontMetrics()) {}

int DialogUnits::X(int units) const { return Scaled(units, m_baseX, 4); }
int DialogUnits::Y(int units) const { return Scaled(units, m_baseY, 8); }
int DialogUnits::PixelsX(int drawn) const { return Scaled(drawn, m_baseX, kDrawnBaseX); }
int DialogUnits::PixelsY(int drawn) const { return Scaled(drawn, m_baseY, kDrawnBaseY); }

void ResizeFromDrawn(QWidget& window, int width, int height) {
  const DialogUnits units(window);
  window.resize(QSize(units.PixelsX(width), units.PixelsY(height))
                    .boundedTo(window.screen()->availableGeometry().size()));
}

int DigitsWidth(const QFontMetrics& metrics, int count) {
  int widest = 0;
  for (char digit = '0'; digit <= '9'; ++digit)
    widest = std::max(widest, metrics.horizontalAdvance(QChar(digit)));
  return widest * count;
}

}  // namespace platform::qt
