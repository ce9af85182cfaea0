#pragma once
// The room a control needs to show its text whole, from its font and the desktop's style: a
// layout of fixed sizes is widened to these so that no text is cut.

#include <string>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QString;
class QTreeView;
class QWidget;

namespace platform::qt {

// An edit's width for the text it shows, up to kLongestShownText characters (a longer text
// scrolls in its edit); an edit limited to a few characters (a number, a code) has room for as
// many of the font's widest digits as it can hold.
int EditWidth(const QLineEdit& edit);
// Shows `text` in the edit with typing limited to `limit` characters (no limit when 0 or less):
// a longer text already stored is shown whole, never cut to the limit.
void ShowLimited(QLineEdit& edit, const QString& text, int limit);
// What the user is told when an edit of `room` characters left out what was typed or pasted
// beyond them.
std::string CutToRoomNotice(int room);
// The height of an edit or a drop-down list of the widget's font, whichever is taller.
int EntryHeight(const QWidget& widget);
// A drop-down list's width for its widest item.
int ComboWidth(const QComboBox& combo);
// A push button's or check box's width for its text.
int ButtonWidth(const QAbstractButton& button);
// A plain label's width for `text`.
int LabelWidth(const QWidget& widget, const QString& text);

// A caption written in lines for a narrow control: its lines joined into one, each line break
// with the blanks around it becoming one blank, since the form makes room for it whole.
QString OneLine(const QString& text);

// `text` with its lines broken between words so that none is wider than `width`, where it can
// be: a word longer than that stands on a line of its own.
QString WrappedText(const QWidget& widget, const QString& text, int width);

// Whether a view takes the width of its columns, or keeps what its pane gives it and scrolls
// its columns sideways inside itself.
enum class ColumnRoom { WidensView, ScrollsInView };

// Sets the view's column widths, drawn for the small system font, from the font in use; a column
// is never narrower than its title or the items it holds now. A view that `WidensView` is never
// narrower than its columns.
void FitColumns(QTreeView& view, const std::vector<int>& drawn,
                ColumnRoom room = ColumnRoom::WidensView);

// The longest limit for which an edit is given room for all it can hold.
constexpr int kShortEditLimit = 12;
// The most characters of average width an edit makes room for.
constexpr int kLongestShownText = 80;

}  // namespace platform::qt
