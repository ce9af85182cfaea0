#pragma once
// Whether a window reads as laid out: every text of its shown widgets fits the space it is
// drawn in (labels, captions, group-box titles, button texts, list items, header titles, the
// text of an edit and the widest value a short digit edit can hold), no widget is squeezed
// below its minimum size, and no widget reaches past the parent that clips it. Beyond fitting:
// no list column is cut at its view's edge, no grid scrolls sideways while its pane has room for
// every column, no label text touches the control beside it, and no label of a form is broken
// into lines while the form has room for it on one. Each fault is a line naming the widget, its
// text and what is short. A column reaching past its view's edge is accepted where the view
// scrolls it into sight with its own scroll bar, but never one cut in half at rest by the edge of
// a pane around its view.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QToolButton>
#include <QTreeView>

#include "editing/GridControl.h"
#include "platform/qt/DialogFit.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace layout_fit {

// The font the window tests give the program, at `points`, so that the results do not hang on
// the desktop's font.
inline QFont ProgramFont(int points) {
  QFont font("DejaVu Sans");
  font.setPointSize(points);
  return font;
}

inline std::string Quote(const QString& text) { return " \"" + text.toStdString() + "\""; }

inline std::string Name(const QWidget* widget) {
  std::string name = widget->metaObject()->className();
  if (!widget->objectName().isEmpty()) name += " '" + widget->objectName().toStdString() + "'";
  if (auto* label = qobject_cast<const QLabel*>(widget)) name += Quote(label->text());
  if (auto* box = qobject_cast<const QGroupBox*>(widget)) name += Quote(box->title());
  return name;
}

inline std::string Short(const QString& what, int needed, int has) {
  return " " + what.toStdString() + " needs " + std::to_string(needed) + " has " +
         std::to_string(has);
}

// The text a button draws: its mnemonic marks are not drawn.
inline QString DrawnText(QString text) { return text.remove(QRegularExpression("&(?!&)")); }

class Checker {
 public:
  std::vector<std::string> faults;

  void Check(const QWidget* top) {
    CheckWidget(top);
    for (const QWidget* widget : top->findChildren<QWidget*>())
      if (widget->isVisibleTo(top) && !InsideComposite(widget, top)) CheckWidget(widget);
  }

 private:
  void Fault(const QWidget* widget, const std::string& text) {
    faults.push_back(Name(widget) + text);
  }

  // The inner parts of Qt's own widgets (a combo box's edit, a list's scroll bars, a tab
  // strip's buttons) are laid out by their widget, not by the program.
  static bool InsideComposite(const QWidget* widget, const QWidget* top) {
    if (qobject_cast<const QHeaderView*>(widget)) return false;  // a view's titles are checked
    for (const QWidget* parent = widget->parentWidget(); parent && parent != top;
         parent = parent->parentWidget())
      if (qobject_cast<const QComboBox*>(parent) ||
          qobject_cast<const QAbstractItemView*>(parent) || qobject_cast<const QTabBar*>(parent))
        return true;
    return false;
  }

  void CheckWidget(const QWidget* widget) {
    CheckRoom(widget);
    if (auto* grid = dynamic_cast<const CGridControl*>(widget)) CheckGridWindow(grid);
    if (auto* area = qobject_cast<const QScrollArea*>(widget)) CheckReach(area);
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
      CheckLabelGap(label);
      CheckLabelLines(label);
      return CheckLabel(label);
    }
    if (auto* box = qobject_cast<const QGroupBox*>(widget)) return CheckGroupBox(box);
    if (auto* combo = qobject_cast<const QComboBox*>(widget)) return CheckCombo(combo);
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return CheckEdit(edit);
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return CheckButton(button);
    if (auto* header = qobject_cast<const QHeaderView*>(widget)) return CheckHeader(header);
    if (auto* view = qobject_cast<const QAbstractItemView*>(widget)) return CheckItems(view);
  }

  // Squeezed below its minimum, or reaching past its parent.
  void CheckRoom(const QWidget* widget) {
    QSize minimum = widget->minimumSize();
    if (widget->layout() && widget->layout()->sizeConstraint() != QLayout::SetNoConstraint)
      minimum = minimum.expandedTo(widget->layout()->totalMinimumSize());
    if (widget->width() < minimum.width() || widget->height() < minimum.height())
      Fault(widget, " squeezed: needs " + std::to_string(minimum.width()) + "x" +
                        std::to_string(minimum.height()) + " has " +
                        std::to_string(widget->width()) + "x" + std::to_string(widget->height()));
    const QWidget* parent = widget->parentWidget();
    if (!parent || widget->isWindow() || IsScrolledContent(widget)) return;
    if (!parent->rect().contains(widget->geometry()))
      Fault(widget, " reaches past its parent " + Name(parent));
    // Siblings that cover each other hide what is under them.
    if (DrawsNothing(widget)) return;
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(widget) + 1; i < siblings.size(); ++i) {
      auto* sibling = qobject_cast<const QWidget*>(siblings[i]);
      if (sibling && !sibling->isWindow() && sibling->isVisibleTo(parent) &&
          !DrawsNothing(sibling) && sibling->geometry().intersects(widget->geometry()))
        Fault(widget, " overlaps " + Name(sibling));
    }
  }

  // Content bigger than its scroll area's view is reached by a scroll bar.
  void CheckReach(const QScrollArea* area) {
    const QWidget* content = area->widget();
    if (!content || !content->isVisibleTo(area)) return;
    const QSize view = area->viewport()->size();
    const std::pair<const QScrollBar*, int> beyond[] = {
        {area->horizontalScrollBar(), content->width() - view.width()},
        {area->verticalScrollBar(), content->height() - view.height()}};
    for (const auto& [bar, over] : beyond)
      if (over > 0 && (!bar->isVisibleTo(area) || bar->maximum() < over))
        Fault(area, " cuts its content: " + std::to_string(over) + " pixels beyond reach");
  }

  static bool DrawsNothing(const QWidget* widget) {
    auto* label = qobject_cast<const QLabel*>(widget);
    return label && label->text().isEmpty() && label->pixmap().isNull() &&
           label->frameShape() == QFrame::NoFrame;
  }

  // The content of a scroll area's viewport moves under it.
  static bool IsScrolledContent(const QWidget* widget) {
    const QWidget* viewport = widget->parentWidget();
    auto* area =
        viewport ? qobject_cast<const QAbstractScrollArea*>(viewport->parentWidget()) : nullptr;
    return area && area->viewport() == viewport;
  }

  void CheckLabel(const QLabel* label) {
    if (label->text().isEmpty() || !label->pixmap().isNull()) return;
    const QSize needed = label->wordWrap() ? QSize(0, label->heightForWidth(label->width()))
                                           : label->minimumSizeHint();
    if (label->width() < needed.width() || label->height() < needed.height())
      Fault(label, " clipped: needs " + std::to_string(needed.width()) + "x" +
                       std::to_string(needed.height()) + " has " + std::to_string(label->width()) +
                       "x" + std::to_string(label->height()));
  }

  // The text's right end against the nearest control to its right on the same line.
  void CheckLabelGap(const QLabel* label) {
    if (label->text().isEmpty() || !label->pixmap().isNull() || label->wordWrap()) return;
    const QRect inside = label->contentsRect();
    const int text = label->fontMetrics().horizontalAdvance(OneLineText(label));
    const int textRight =
        label->x() +
        ((label->alignment() & Qt::AlignRight) ? inside.right() : inside.left() + text - 1);
    const QWidget* parent = label->parentWidget();
    if (!parent) return;
    for (const QObject* child : parent->children()) {
      auto* control = qobject_cast<const QWidget*>(child);
      if (!control || !IsEntry(control) || !control->isVisibleTo(parent) ||
          control->geometry().left() < label->geometry().left() ||
          control->geometry().top() > label->geometry().bottom() ||
          control->geometry().bottom() < label->geometry().top())
        continue;
      const int gap = control->geometry().left() - textRight - 1;
      if (gap < kLeastLabelGap)
        Fault(label, " touches " + Name(control) + ": " + std::to_string(gap) + " pixels apart");
    }
  }

  static bool IsEntry(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractButton*>(widget);
  }

  // The label's text on one line as it draws it: a label with a buddy draws no mnemonic marks.
  static QString OneLineText(const QLabel* label) {
    const QString text = label->text().simplified();
    return label->buddy() ? DrawnText(text) : text;
  }

  // A label of a form shown in more lines than it needs, while the form could be as wide as
  // the label on one line without scrolling.
  void CheckLabelLines(const QLabel* label) {
    if (label->text().isEmpty() || Qt::mightBeRichText(label->text())) return;
    const QFontMetrics metrics = label->fontMetrics();
    const QString line = OneLineText(label);
    const bool broken = label->text().contains('\n') ||
                        (label->wordWrap() && label->height() >= 2 * metrics.lineSpacing());
    if (!broken) return;
    const int growth = metrics.horizontalAdvance(line) - label->contentsRect().width();
    // A label that wraps its words already has all the width its form gives it; a label broken
    // by its text may take room its row's control leaves.
    const bool wrapsWords = label->wordWrap() && !label->text().contains('\n');
    if (growth <= FormRoom(label, wrapsWords))
      Fault(label, " wrapped where one line of " + std::to_string(metrics.horizontalAdvance(line)) +
                       " pixels fits");
  }

  // The room a form in a scroll area has to grow before it scrolls sideways, from its minimum
  // width or, `fromItsWidth`, from the width it has; none outside a scroll area.
  static int FormRoom(const QWidget* widget, bool fromItsWidth = false) {
    for (const QWidget* form = widget; form; form = form->parentWidget())
      if (IsScrolledContent(form)) {
        const QWidget* viewport = form->parentWidget();
        return viewport->width() - (fromItsWidth ? form->width() : form->minimumSizeHint().width());
      }
    return std::numeric_limits<int>::min();
  }

  // A grid that scrolls sideways over columns the pane that holds it (its group box, or its
  // form) has the room to show at once.
  void CheckGridWindow(const CGridControl* grid) {
    if (!grid->HorizontalBar()->isVisible() || grid->GetWindowColumns() >= grid->GetMaxCol() ||
        grid->GetMaxCol() > CGridControl::MAX_COL)
      return;
    int every = grid->ColumnTitle(0)->x();
    for (int column = 0; column < grid->GetMaxCol(); ++column)
      every += grid->ColumnWidth(column) + grid->ColumnGap();
    const QWidget* pane = grid->parentWidget();
    for (const QWidget* outer = pane; outer; outer = outer->parentWidget()) {
      pane = outer;
      if (qobject_cast<const QGroupBox*>(outer) || IsScrolledContent(outer)) break;
    }
    QRect inside = pane->contentsRect();
    if (pane->layout()) inside = inside.marginsRemoved(pane->layout()->contentsMargins());
    const int room = inside.right() + 1 - grid->mapTo(pane, QPoint(0, 0)).x();
    if (every <= room)
      Fault(grid, " scrolls sideways though its pane has room for every column: needs " +
                      std::to_string(every) + " has " + std::to_string(room));
  }

  void CheckGroupBox(const QGroupBox* box) {
    if (box->title().isEmpty()) return;
    const int needed = box->minimumSizeHint().width();
    if (box->width() < needed)
      Fault(box, Quote(box->title()) + Short("title", needed, box->width()));
  }

  void CheckCombo(const QComboBox* combo) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    // The item's text is drawn one pixel in from each side of the field.
    const int room = field.width() - 2;
    const QFontMetrics metrics = combo->fontMetrics();
    for (int i = 0; i < combo->count(); ++i) {
      const QString text = combo->itemText(i);
      int needed = metrics.boundingRect(text).width();
      if (!combo->itemIcon(i).isNull()) needed += combo->iconSize().width() + 4;
      if (needed > room) {
        Fault(combo, " item" + Quote(text) + Short("", needed, room));
        return;
      }
    }
  }

  // The text shown, and for a short edit of digits the widest value it can hold.
  void CheckEdit(const QLineEdit* edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    const QRect contents =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    const int room = contents.width() - margins.left() - margins.right() - 2 * kEditTextMargin;
    const QFontMetrics metrics = edit->fontMetrics();
    const QString text = edit->displayText();
    if (text.size() > kLongText) return;  // scrolls in its edit
    int needed = metrics.horizontalAdvance(text);
    QString widest = text;
    const bool digits =
        !text.isEmpty() && text.toStdString().find_first_not_of("0123456789") == std::string::npos;
    if ((digits || IsDigitsOnly(edit)) && edit->maxLength() <= kShortDigitEdit) {
      widest = QString(edit->maxLength(), WidestDigit(metrics));
      needed = std::max(needed, metrics.horizontalAdvance(widest));
    }
    if (needed > room) Fault(edit, Quote(widest) + Short("text", needed, room));
  }

  static bool IsDigitsOnly(const QLineEdit* edit) {
    const QValidator* validator = edit->validator();
    if (!validator) return false;
    QString letter = "a";
    int position = 0;
    return validator->validate(letter, position) == QValidator::Invalid;
  }

  static QChar WidestDigit(const QFontMetrics& metrics) {
    QChar widest = '0';
    for (QChar digit = '0'; digit <= '9'; digit = QChar(digit.unicode() + 1))
      if (metrics.horizontalAdvance(digit) > metrics.horizontalAdvance(widest)) widest = digit;
    return widest;
  }

  void CheckButton(const QAbstractButton* button) {
    if (button->text().isEmpty()) return;
    if (auto* tool = qobject_cast<const QToolButton*>(button);
        tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
      return;  // shows its icon, not its text
    int needed = 0;
    if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
      needed = button->sizeHint().width();
    } else {
      const QStyle* style = button->style();
      needed = button->fontMetrics().horizontalAdvance(DrawnText(button->text())) +
               style->pixelMetric(QStyle::PM_ButtonMargin) +
               2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
      if (!button->icon().isNull()) needed += button->iconSize().width() + 4;
    }
    if (button->width() < needed)
      Fault(button, Quote(button->text()) + Short("text", needed, button->width()));
  }

  void CheckHeader(const QHeaderView* header) {
    if (!header->model()) return;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin);
    const QFontMetrics metrics = header->fontMetrics();
    for (int section = 0; section < header->count(); ++section) {
      if (header->isSectionHidden(section)) continue;
      const QString text = header->model()->headerData(section, header->orientation()).toString();
      if (text.isEmpty()) continue;
      const int needed = metrics.horizontalAdvance(text) + 2 * margin;
      const int has = header->sectionSize(section);
      if (has < needed) Fault(header, Quote(text) + Short("title", needed, has));
      if (header->orientation() != Qt::Horizontal) continue;
      // A column that reaches past the view's edge is read by the view's own scroll bar, or not
      // at all.
      const int start = header->sectionViewportPosition(section);
      const int end = start + has;
      const int width = header->viewport()->width();
      if ((start < 0 || end > width) && !ScrollsIntoView(header, start, end))
        Fault(header, Quote(text) + " cut at its view's edge: ends at " + std::to_string(end) +
                          " of " + std::to_string(width));
      // The part of the column in its view, cut in half at rest by the edge of a pane around it.
      const int inViewStart = std::max(start, 0);
      const int inViewEnd = std::min(end, width);
      const auto [left, right] = ShownSpan(header->viewport(), inViewStart, inViewEnd);
      if (left < right && (left > inViewStart || right < inViewEnd))
        Fault(header, Quote(text) + " cut at its pane's edge: shows " +
                          std::to_string(right - left) + " of " + std::to_string(has));
    }
  }

  // The header's view scrolls its columns sideways far enough to show [start, end) whole.
  static bool ScrollsIntoView(const QHeaderView* header, int start, int end) {
    auto* view = qobject_cast<const QAbstractScrollArea*>(header->parentWidget());
    if (!view) return false;
    const QScrollBar* bar = view->horizontalScrollBar();
    return bar->isVisibleTo(view) && -start <= bar->value() - bar->minimum() &&
           end - header->viewport()->width() <= bar->maximum() - bar->value();
  }

  // The part of [left, right) of `widget` that the widgets around it leave in sight, in the
  // widget's own coordinates: empty where none is.
  static std::pair<int, int> ShownSpan(const QWidget* widget, int left, int right) {
    for (const QWidget* outer = widget->parentWidget(); outer; outer = outer->parentWidget()) {
      const int offset = widget->mapTo(outer, QPoint(0, 0)).x();
      left = std::max(left, -offset);
      right = std::min(right, outer->width() - offset);
      if (outer->isWindow()) break;
    }
    return {left, right};
  }

  // The items in view: each needs what its delegate asks for.
  void CheckItems(const QAbstractItemView* view) {
    const QAbstractItemModel* model = view->model();
    if (!model) return;
    const QRect shown = view->viewport()->rect();
    CheckRows(view, QModelIndex(), shown);
  }

  void CheckRows(const QAbstractItemView* view, const QModelIndex& parent, const QRect& shown) {
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(parent); ++row) {
      for (int column = 0; column < model->columnCount(parent); ++column) {
        const QModelIndex index = model->index(row, column, parent);
        const QRect rect = view->visualRect(index);
        if (rect.isEmpty() || !rect.intersects(shown)) continue;
        const QString text = index.data().toString();
        if (text.isEmpty()) continue;
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.font = view->font();
        // An icon view draws each text under its icon.
        if (auto* list = qobject_cast<const QListView*>(view);
            list && list->viewMode() == QListView::IconMode) {
          option.decorationPosition = QStyleOptionViewItem::Top;
          option.displayAlignment = Qt::AlignHCenter | Qt::AlignBottom;
        }
        option.decorationSize = view->iconSize().isValid()
                                    ? view->iconSize()
                                    : QSize(view->style()->pixelMetric(QStyle::PM_SmallIconSize),
                                            view->style()->pixelMetric(QStyle::PM_SmallIconSize));
        const int needed = view->itemDelegateForIndex(index)->sizeHint(option, index).width();
        if (rect.width() < needed)
          Fault(view, " item" + Quote(text) + Short("", needed, rect.width()));
      }
      const QModelIndex first = model->index(row, 0, parent);
      if (auto* tree = qobject_cast<const QTreeView*>(view); tree && tree->isExpanded(first))
        CheckRows(view, first, shown);
    }
  }

  static constexpr int kEditTextMargin = 2;  // QLineEdit's own margin on each side of its text
  // The least room between a label's text and the control beside it.
  static constexpr int kLeastLabelGap = 3;
  static constexpr int kShortDigitEdit = 12;
  static constexpr int kLongText = 80;
};

inline std::vector<std::string> Faults(const QWidget* top) {
  Checker checker;
  checker.Check(top);
  return checker.faults;
}

// A dialog's faults, and whether its title fits and it fits the smallest screen, 1024 x 700.
inline std::vector<std::string> DialogFaults(const QWidget& dialog) {
  std::vector<std::string> faults = Faults(&dialog);
  if (dialog.width() < platform::qt::DialogFit::TitleWidth(dialog))
    faults.push_back(Name(&dialog) + " title" + Quote(dialog.windowTitle()) + " cut");
  if (dialog.width() > 1024 || dialog.height() > 700)
    faults.push_back(Name(&dialog) + " larger than the screen: " + std::to_string(dialog.width()) +
                     "x" + std::to_string(dialog.height()));
  return faults;
}

inline std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace layout_fit
