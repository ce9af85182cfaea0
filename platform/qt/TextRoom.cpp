/*
 * Reckons the pixels a control needs by measuring its text with the widget's own font and letting
 * the widget's style add frames and margins. EditWidth, EntryHeight and ComboWidth build a style
 * option and ask for the size around a given text. FitColumns applies widths to a tree view, while
 * OneLine and WrappedText change the text instead of the room. The results hold for the font and
 * style at the time of the call, so they must be taken again when either changes.
 */
#include "platform/qt/TextRoom.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTreeView>
#include <algorithm>

#include "platform/qt/DialogUnits.h"

namespace platform::qt {

namespace {

// QLineEdit's own space around its text.
constexpr int kEditHorizontalMargin = 2;
constexpr int kEditVerticalMargin = 1;

// Without a frame the line width is 0, so that the style reserves no room for one.
QStyleOptionFrame EditOption(const QWidget& widget, bool frame) {
  QStyleOptionFrame option;
  option.initFrom(&widget);
  option.lineWidth =
      frame ? widget.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &widget) : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  return option;
}

// The size of an edit whose text takes `text`: as QLineEdit's own size hint reckons it.
QSize EditSize(const QWidget& widget, bool frame, QSize text) {
  const QStyleOptionFrame option = EditOption(widget, frame);
  return widget.style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, &widget);
}

QSize ComboSize(const QWidget& widget, QSize text) {
  QStyleOptionComboBox option;
  option.initFrom(&widget);
  option.editable = false;
  option.frame = true;
  return widget.style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, &widget);
}

// A very small font still gets a line of 14 pixels.
int TextLineHeight(const QFontMetrics& metrics) { return std::max(metrics.height(), 14); }

}  // namespace

void ShowLimited(QLineEdit& edit, const QString& text, int limit) {
  // The limit is raised before the text is set, because QLineEdit cuts a text to its maximum
  // length: a limit of 10 with 14 stored characters becomes 14.
  if (limit > 0) edit.setMaxLength(std::max<int>(limit, text.size()));
  edit.setText(text);
}

int EditWidth(const QLineEdit& edit) {
  const QFontMetrics metrics = edit.fontMetrics();
  // The cap is in average characters, so a text of many wide letters may reach it before 80 of
  // them.
  int text = std::min(metrics.horizontalAdvance(edit.displayText()),
                      kLongestShownText * metrics.averageCharWidth());
  // An edit limited to 4 characters gets room for four digits even while it is empty; limits above
  // kShortEditLimit leave the width to the text shown.
  if (edit.maxLength() <= kShortEditLimit)
    text = std::max(text, DigitsWidth(metrics, edit.maxLength()));
  const QMargins margins = edit.textMargins();
  const int width = text + 2 * kEditHorizontalMargin + margins.left() + margins.right();
  return EditSize(edit, edit.hasFrame(), QSize(width, TextLineHeight(metrics))).width();
}

std::string CutToRoomNotice(int room) {
  return "This text holds at most " + std::to_string(room) +
         " characters: what was typed or pasted beyond them is left out";
}

int EntryHeight(const QWidget& widget) {
  const QFontMetrics metrics = widget.fontMetrics();
  const int text = TextLineHeight(metrics);
  // The text width of 1 is a mere filler, as only the height is used; taking the taller of the two
  // lets edits and lists line up in a row.
  return std::max(EditSize(widget, true, QSize(1, text + 2 * kEditVerticalMargin)).height(),
                  ComboSize(widget, QSize(1, text + 2)).height());
}

int ComboWidth(const QComboBox& combo) {
  const QFontMetrics metrics = combo.fontMetrics();
  int widest = 0;
  for (int i = 0; i < combo.count(); ++i) {
    int item = metrics.boundingRect(combo.itemText(i)).width();
    // An icon adds its own width and 4 pixels, even where the item's text is empty.
    if (!combo.itemIcon(i).isNull()) item += combo.iconSize().width() + 4;
    widest = std::max(widest, item);
  }
  return ComboSize(combo, QSize(widest, TextLineHeight(metrics) + 2)).width();
}

int ButtonWidth(const QAbstractButton& button) {
  // These draw an indicator beside the text, which their own size hint already counts.
  if (qobject_cast<const QCheckBox*>(&button) || qobject_cast<const QRadioButton*>(&button))
    return button.sizeHint().width();
  const QStyle* style = button.style();
  QString text = button.text();
  // Removes each "&" not followed by another: "&File" is measured as "File", and "R&&D" as "R&D",
  // the way they are drawn.
  static const QRegularExpression kMnemonicMark("&(?!&)");
  text.remove(kMnemonicMark);  // a mnemonic's mark is not drawn
  int width = button.fontMetrics().horizontalAdvance(text) +
              style->pixelMetric(QStyle::PM_ButtonMargin) +
              2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
  if (!button.icon().isNull()) width += button.iconSize().width() + 4;
  return width;
}

// As QLabel measures its text, which may take a pixel more than the text's advance.
int LabelWidth(const QWidget& widget, const QString& text) {
  const QFontMetrics metrics = widget.fontMetrics();
  const QRect drawn = metrics.boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX),
                                           Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs, text);
  // The three measures can differ for slanted letters, tabs or several lines; the largest cuts
  // none of them.
  return std::max(
      {metrics.horizontalAdvance(text), metrics.boundingRect(text).width(), drawn.width()});
}

void FitColumns(QTreeView& view, const std::vector<int>& drawn, ColumnRoom room) {
  const DialogUnits units(view);
  const QHeaderView& header = *view.header();
  const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
  const QAbstractItemView& items = view;  // QTreeView keeps its column measure protected
  // The view is never narrower than its columns, with room for its vertical scroll bar, so that
  // no column is cut at its edge while the form around it has room.
  int columns =
      2 * view.frameWidth() + view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
  // The loop runs over the widths given, so the view needs a model, and columns beyond the list
  // keep their width.
  for (int column = 0; column < static_cast<int>(drawn.size()); ++column) {
    const QString title = view.model()->headerData(column, Qt::Horizontal).toString();
    const int titleWidth =
        header.isHidden() ? 0 : header.fontMetrics().horizontalAdvance(title) + 2 * margin;
    const int width =
        std::max({units.PixelsX(drawn[column]), titleWidth, items.sizeHintForColumn(column)});
    view.setColumnWidth(column, width);
    // A hidden column gets its width for when it is shown again, but adds nothing to the view's
    // minimum.
    if (!header.isSectionHidden(column)) columns += width;
  }
  if (room == ColumnRoom::WidensView) view.setMinimumWidth(columns);
}

QString OneLine(const QString& text) {
  // "Call \n  type" becomes "Call type"; two breaks in a row become two blanks, as each is matched
  // by itself.
  static const QRegularExpression kLineBreak(" *\n *");
  return QString(text).replace(kLineBreak, " ");
}

QString WrappedText(const QWidget& widget, const QString& text, int width) {
  const QFontMetrics metrics = widget.fontMetrics();
  QStringList lines;
  for (const QString& paragraph : text.split('\n')) {
    QString line;
    for (const QString& word : paragraph.split(' ')) {
      const QString longer = line.isEmpty() ? word : line + ' ' + word;
      // The test for an empty line keeps an overlong first word from leaving an empty line above
      // it.
      if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = longer;
      }
    }
    // Also run for an empty paragraph, so blank lines in the text are kept.
    lines.push_back(line);
  }
  return lines.join('\n');
}

}  // namespace platform::qt
