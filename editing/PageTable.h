#pragma once
// The description of a page: its controls in group boxes, each with its id, caption, the
// parameter it is bound to and how it commits. The table's order is the binding order, which is
// the order in which the page commits and refreshes its controls. A page class passes its table
// to CParameterDlg::BuildPage and writes code only for what the table cannot say.
//
// A group's controls are caption/control pairs in a form, or, when they are placed At cells,
// the rows of a grid. A page whose checks on leaving go in another order than its layout gives
// BuildPage that order as a list of ids.
//
//   BuildPage(kTab, {
//       {"Identity", {page::Edit(1001, "Radio name", page::P(1000)),
//                     page::RuleCombo(1002, "Mode", page::P(1010))}},
//   });

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "editing/PackedField.h"
#include "model/ChoiceValues.h"
#include "model/ParamIndex.h"

namespace page {

// Sub-index 1 of a binding that stands for the record the page shows.
constexpr int kRecord = CParamIndex::kAny;
inline CParamIndex P(int number, int subIndex1 = CParamIndex::kAbsent,
                     int subIndex2 = CParamIndex::kAbsent) {
  return CParamIndex(number, subIndex1, subIndex2);
}

// The single parameters of these numbers, in this order (a list grid's rows).
inline std::vector<CParamIndex> Numbers(std::initializer_list<int> numbers) {
  std::vector<CParamIndex> indices;
  for (int number : numbers) indices.push_back(P(number));
  return indices;
}

enum class Kind {
  Edit,     // text edit
  Text,     // text edit that may type Cyrillic (the Russian layout for a Russian customisation)
  Digits,   // text edit that takes decimal digits only
  Display,  // read-only edit: shows the value, commits nothing
  Combo,    // drop-down list
  Check,    // check box
  Spin,     // edit with up and down buttons
  Label,    // plain text, bound to nothing
  Button,   // push button (see page::Button); shown and enabled with its parameter
  Tsi,      // TETRA identity entry: MCC, MNC and SSI parts
  Nc12,     // 12NC entry: its digit groups of 4, 3 and 5
  Slot,     // room in the group for a control the page makes itself (a grid)
};

// What a control hands to the commit path.
enum class Commit {
  None,
  Text,             // the edit's text, when it loses the focus
  Position,         // "%d" of the selected position
  PositionPlusOne,  // the selected position + 1 (dial modes 1 to 5)
  Mapped,           // the selected item's own value text; the stored value selects its item
  RuleList,         // position among the rule's choice texts, which fill the list
  Check,            // "1" when checked, else "0"
  // A step of the buttons commits typed text first; then, for Stepped, the value +/- 1 within
  // the rule's range is stored at once, and for SteppedText it only rewrites the edit and is
  // committed when the edit is left.
  Stepped,
  SteppedText,
  TsiText,  // "MCC MNC SSI" of a TSI entry, when one of its parts is left
  // The page's own handler (see Own): the page connects the control's signals to it, fills a
  // list without items and shows the value; the handler runs again when the page is left.
  Page,
};

struct Item {
  const char* text;             // nullptr: the rule's choice text at this position
  const char* value = nullptr;  // the stored text of a Mapped item
  // Another stored text a Mapped item shows; it is kept as stored until the item is chosen.
  const char* alsoShows = nullptr;
};

struct Control {
  Kind kind;
  int id;
  const char* caption;
  CParamIndex index;
  Commit commit;
  std::vector<Item> items;
  bool useControlRule = false;
  int maxLength = 0;    // characters that can be typed (0: no limit); a longer stored text is kept
  int step = 1;         // of a spin's buttons
  PackedField field{};  // the part of the value an edit shows and commits; none by default
  bool lineBreaks = false;  // an edit whose text may hold line feeds, typed with Ctrl+Enter
  std::function<void()> pageCommit = {};  // of a Commit::Page control
  int row = -1;                           // the cell of a control in a grid group
  int column = -1;

  // The page's IsControlEnabled also decides this control's enabling.
  Control ControlRule() const {
    Control copy = *this;
    copy.useControlRule = true;
    return copy;
  }
  Control Limit(int characters) const {
    Control copy = *this;
    copy.maxLength = characters;
    return copy;
  }
  // The text's line feeds show as marks, Ctrl+Enter types one, and Cyrillic is typed in a
  // Russian customisation.
  Control LineBreaks() const {
    Control copy = *this;
    copy.lineBreaks = true;
    return copy;
  }
  Control Step(int by) const {
    Control copy = *this;
    copy.step = by;
    return copy;
  }
  // The edit or list shows and commits one bit field of the value; the rest is kept as stored,
  // and a spin steps the field within its own range.
  Control Field(PackedField part) const {
    Control copy = *this;
    copy.field = part;
    return copy;
  }
  // In a grid group: the control's cell. It has no caption there; a note beside it names it.
  Control At(int cellRow, int cellColumn) const {
    Control copy = *this;
    copy.row = cellRow;
    copy.column = cellColumn;
    return copy;
  }
  bool IsInCell() const { return row >= 0; }
  // A label or slot is bound only when it names a parameter to show and hide with (a note).
  bool IsBound() const {
    return (kind != Kind::Slot && kind != Kind::Label) || index != CParamIndex();
  }
  // Whether the page base shows the stored value in it: not in a button, nor in a control the
  // page fills itself (a value shown only, red on grey, is shown).
  bool ShowsValue() const {
    return IsBound() && ((commit != Commit::None && commit != Commit::Page) ||
                         kind == Kind::Display || kind == Kind::Nc12);
  }
  // A list without item texts of its own lists the rule's choice texts, unless the page commits
  // it, and so fills it, itself.
  bool FillsFromRule() const {
    return kind == Kind::Combo && commit != Commit::Page &&
           (items.empty() || items.front().text == nullptr);
  }
};

struct Group {
  const char* caption;  // nullptr: the controls without a group box
  std::vector<Control> controls;
  // The box shows while any of these is visible; empty: any parameter its controls bind.
  std::vector<CParamIndex> visibleWith = {};
  // A box with an id is reached with Control(id); one bound to a parameter is shown, hidden and
  // enabled with it like a control, by the page's IsControlEnabled.
  int id = 0;
  CParamIndex boundTo = {};
};

// A group box bound to `index` (see Group).
inline Group Box(int id, const char* caption, CParamIndex index, std::vector<Control> controls) {
  return {caption, std::move(controls), {}, id, index};
}

using Table = std::vector<Group>;

inline Control Edit(int id, const char* caption, CParamIndex index) {
  return {Kind::Edit, id, caption, index, Commit::Text, {}};
}
inline Control Text(int id, const char* caption, CParamIndex index) {
  return {Kind::Text, id, caption, index, Commit::Text, {}};
}
inline Control Digits(int id, const char* caption, CParamIndex index) {
  return {Kind::Digits, id, caption, index, Commit::Text, {}};
}
inline Control Display(int id, const char* caption, CParamIndex index) {
  return {Kind::Display, id, caption, index, Commit::None, {}};
}
inline Control Combo(int id, const char* caption, CParamIndex index, std::vector<Item> items) {
  return {Kind::Combo, id, caption, index, Commit::Position, std::move(items)};
}
inline Control ComboPlusOne(int id, const char* caption, CParamIndex index,
                            std::vector<Item> items) {
  return {Kind::Combo, id, caption, index, Commit::PositionPlusOne, std::move(items)};
}
inline Control ComboMapped(int id, const char* caption, CParamIndex index,
                           std::vector<Item> items) {
  return {Kind::Combo, id, caption, index, Commit::Mapped, std::move(items)};
}
// Filled from the rule's choice texts, or its false and true texts when it has none.
inline Control RuleCombo(int id, const char* caption, CParamIndex index) {
  return {Kind::Combo, id, caption, index, Commit::RuleList, {}};
}
// The rule's choice texts, each standing for the stored value given for its position; a stored
// value that none stands for selects nothing and is kept.
inline Control RuleComboMapped(int id, const char* caption, CParamIndex index,
                               std::vector<const char*> values) {
  std::vector<Item> items;
  for (const char* value : values) items.push_back({nullptr, value});
  return {Kind::Combo, id, caption, index, Commit::Mapped, std::move(items)};
}
inline Control Check(int id, const char* caption, CParamIndex index) {
  return {Kind::Check, id, caption, index, Commit::Check, {}};
}
inline Control Spin(int id, const char* caption, CParamIndex index) {
  return {Kind::Spin, id, caption, index, Commit::Stepped, {}};
}
// Stepped by its buttons in the rule's format; committed when the edit is left.
inline Control SpinEdit(int id, const char* caption, CParamIndex index) {
  return {Kind::Spin, id, caption, index, Commit::SteppedText, {}};
}
// A push button bound to `index` for its visibility and enabling; the page connects its click
// with CTabWindow::ConnectButton, so that it never acts over a refused value typed on the page.
inline Control Button(int id, const char* caption, CParamIndex index) {
  return {Kind::Button, id, caption, index, Commit::None, {}};
}
// A control bound to its parameter for its visibility and enabling only: the page shows what
// it holds and acts on it (a record selector, a list that makes one value with another).
inline Control Own(Control control) {
  control.commit = Commit::None;
  return control;
}
// A control the page shows and commits itself: `commit` is its binding's handler, run when the
// page is left; the page connects the control's signals to what it does on them.
inline Control Own(Control control, std::function<void()> commit) {
  control.commit = Commit::Page;
  control.pageCommit = std::move(commit);
  return control;
}
inline Control Label(int id, const char* caption) {
  return {Kind::Label, id, caption, CParamIndex(), Commit::None, {}};
}
// A text about a parameter, shown and hidden with it.
inline Control Note(int id, const char* caption, CParamIndex index) {
  return {Kind::Label, id, caption, index, Commit::None, {}};
}
inline Control Tsi(int id, const char* caption, CParamIndex index) {
  return {Kind::Tsi, id, caption, index, Commit::TsiText, {}};
}
// A 12NC the user types in its three digit groups, committed when one of them is left.
inline Control Nc12(int id, const char* caption, CParamIndex index) {
  return {Kind::Nc12, id, caption, index, Commit::TsiText, {}};
}
// A 12NC shown red on grey in its digit groups; it commits nothing.
inline Control Display12NC(int id, const char* caption, CParamIndex index) {
  return {Kind::Nc12, id, caption, index, Commit::None, {}};
}
// The text of a number from 0 to 255, kept for as long as the program runs (an item's text).
inline const char* NumberText(int number) {
  static const std::vector<std::string> kTexts = [] {
    std::vector<std::string> texts;
    for (int number = 0; number <= 255; ++number) texts.push_back(std::to_string(number));
    return texts;
  }();
  return kTexts.at(number).c_str();
}
// The numbers `first` to `last` as item texts, of a list that stores the position or the
// position + 1.
inline std::vector<Item> NumberItems(int first, int last) {
  std::vector<Item> items;
  for (int number = first; number <= last; ++number) items.push_back({NumberText(number)});
  return items;
}
// The rule's choice texts, each standing for the value that choice_values gives it.
inline Control RuleComboOfValues(int id, const char* caption, CParamIndex index) {
  std::vector<const char*> values;
  for (int value : choice_values::Of(index.GetIndex())) values.push_back(NumberText(value));
  return RuleComboMapped(id, caption, index, std::move(values));
}
// The dial modes 1 to 5, each stored as itself; a stored 255 or other value no item shows is
// kept.
inline std::vector<Item> DialModes() {
  std::vector<Item> modes = NumberItems(1, 5);
  for (Item& mode : modes) mode.value = mode.text;
  return modes;
}
// A place for the page's own control (a grid), reached with Control(id) after BuildPage.
inline Control Slot(int id, const char* caption = "") {
  return {Kind::Slot, id, caption, CParamIndex(), Commit::None, {}};
}
// A place for a control the page makes, and makes again, itself (an entry of the record shown):
// the place is shown, hidden and enabled with `index`.
inline Control Slot(int id, CParamIndex index) {
  return {Kind::Slot, id, "", index, Commit::None, {}};
}

}  // namespace page
