#pragma once
// Sizes that follow the font in use, as Windows dialog units followed the dialog's font. The
// program's layouts were drawn for a small system font whose dialog base units are 6 x 13
// pixels; a size given in those pixels, or in dialog units, becomes pixels of the font in use,
// so that a window keeps its proportions at any font size and screen density.

#include <QFontMetrics>
#include <QString>

class QWidget;

namespace platform::qt {

class DialogUnits {
 public:
  // The base units of the font the sizes were drawn for.
  static constexpr int kDrawnBaseX = 6;
  static constexpr int kDrawnBaseY = 13;

  explicit DialogUnits(const QFontMetrics& metrics);
  // From the widget's font.
  explicit DialogUnits(const QWidget& widget);

  // Dialog units (a quarter of the average character width, an eighth of its height).
  int X(int units) const;
  int Y(int units) const;
  // Pixels drawn for the small system font.
  int PixelsX(int drawn) const;
  int PixelsY(int drawn) const;

 private:
  int m_baseX;
  int m_baseY;
};

// Gives a window its first size, drawn for the small system font: from the window's font, within
// the screen's free area.
void ResizeFromDrawn(QWidget& window, int width, int height);

// The width of `count` of the font's widest digit: room for any number of that many digits.
int DigitsWidth(const QFontMetrics& metrics, int count);

}  // namespace platform::qt
