#pragma once
// The text edit of pages and grids. For a Russian customisation an edit with the Cyrillic flag
// types with the Russian keyboard layout while it has the focus. With line breaks enabled
// Ctrl+Enter types the line-break mark, which stands for a line feed of the stored text.

#include <functional>

#include "editing/PageControls.h"

class CCyrillicEdit : public CPageEdit {
  Q_OBJECT
 public:
  // The character that stands for a line feed of the stored text (0xB6 in the program text).
  static constexpr QChar kLineBreakMark = QChar(0x00B6);

  explicit CCyrillicEdit(bool cyrillic = true, QWidget* parent = nullptr);
  ~CCyrillicEdit() override;

  // Whether the open customisation is Russian; the main frame installs the test.
  static void SetRussianCustomisationTest(std::function<bool()> test);
  static bool IsRussianCustomisation();

  // From now on Ctrl+Enter types the line-break mark.
  void EnableLineBreaks() { m_lineBreaks = true; }
  bool IsCyrillic() const { return m_cyrillic; }

  // Stored text with its line feeds shown as marks, and back.
  static QString MarksFromLineFeeds(QString text);
  static QString LineFeedsFromMarks(QString text);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool TypesRussian() const { return m_cyrillic && IsRussianCustomisation(); }

  bool m_cyrillic;
  bool m_lineBreaks = false;
};
