#pragma once
// The base of every parameter page. A page binds its controls to parameters of the open
// customisation; every change reaches the store through SetParameter, which checks the text
// against the parameter's rule, stores it, marks the document and the tab, and shows, hides,
// enables and disables every bound control again. A rejected value locks the page on that
// parameter (the status text names the fault, the focus returns to the control and no other
// value is taken) until it is corrected, set to its default or the page is refreshed.
//
// Enabling never goes beyond what the user's access level allows, and a commit of a parameter
// the user may not change is refused, whatever a page's own rules say.

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/TabWindow.h"
#include "editing/CurrentControl.h"
#include "editing/PageTable.h"
#include "editing/ParamBinding.h"

class CEditingStore;
class CGridControl;
class CListGridRules;
class CListRows;
class CPageHost;
class CStandardControl;
class QGroupBox;
class QLineEdit;
class QLabel;
namespace relations {
enum class ListId;
}

class CParameterDlg : public QWidget, public CTabWindow {
  Q_OBJECT
 public:
  CParameterDlg(int dialogId, CPageHost& host, QWidget* parent = nullptr);
  ~CParameterDlg() override;

  int DialogId() const { return m_dialogId; }

  // CTabWindow
  QWidget* Widget() override { return this; }
  void SuspendCommits() override { m_commitsSuspended = true; }
  // Gives the parameter that last failed its check its rule default and shows it.
  void SetToDefault() override;
  bool HoldsRefusedValue() const override { return m_errorPending || m_committing; }
  bool SetsToDefault(const CParamIndex& index) const override {
    return m_currentParameter == index;
  }
  std::optional<TypedRefusal> HeldTypedValue() const override;
  void RunPendingCommits() override;
  bool Retype(const TypedRefusal& value) override;
  int HelpDialogId() const override { return m_dialogId; }

  // Records the page's binding table and tab (0 to 12).
  void SetBindings(std::vector<CParamBinding> table, int tab);
  // For pages without bound controls.
  void AttachDocument(int tab) { SetBindings({}, tab); }
  int GetTab() const { return m_tab; }
  int GetRecordNumber() const { return m_recordNumber; }
  void SetRecordNumber(int record) { m_recordNumber = record; }
  // Stores nothing, clears the page's lock and shows and enables every bound control again.
  void RefreshAll();

  bool IsErrorPending() const { return m_errorPending; }
  const CParamIndex& CurrentParameter() const { return m_currentParameter; }
  // The control of the current parameter: the cell of a grid as the grid shows it now.
  QWidget* CurrentControl() const { return m_currentControl.Get(); }
  void SetCurrentControl(QWidget* control) { m_currentControl.Set(control); }

  // One parameter the page shows, as the registration check sees it: whether its list is
  // filled from the rule's choice texts, and where the page shows it.
  struct Shown {
    CParamIndex index;
    bool listFromRule;
    QWidget* control = nullptr;            // the bound control; null for a grid's cell
    const page::Control* entry = nullptr;  // its table entry when the page's table made it
    CGridControl* grid = nullptr;          // the grid of a cell, with its logical row and column
    int row = -1;
    int column = -1;
  };
  // Every parameter the page binds or shows in its grids, resolved to the record shown.
  virtual std::vector<Shown> ShownParameters() const;

  // A control of the page's table by its id.
  template <class Widget = QWidget>
  Widget* Control(int id) const {
    auto it = m_controlsById.find(id);
    return it == m_controlsById.end() ? nullptr : qobject_cast<Widget*>(it->second);
  }

  // The caption the table gave a control, or null.
  QLabel* Caption(QWidget* control) const {
    auto it = m_captions.find(control);
    return it == m_captions.end() ? nullptr : it->second;
  }

  virtual bool IsParameterVisible(const CParamIndex& index, QWidget* control);
  // The store's answer, or with `useControlRule` the page's IsControlEnabled of it; never more
  // than the access level allows.
  virtual bool IsParameterEnabled(const CParamIndex& index, QWidget* control, bool useControlRule);
  // A page's own enabling rule for a control; it may refuse what the store allows.
  virtual bool IsControlEnabled(QWidget* control, bool parameterEnabled);
  virtual bool ValidateGrids() { return true; }
  virtual bool GotoGridParameter(const CParamIndex&) { return false; }
  virtual void LockGrids(bool) {}
  virtual bool IsVisible(const CParamIndex& index) { return IsParameterVisible(index, nullptr); }
  virtual bool IsEnabled(const CParamIndex& index) {
    return IsParameterEnabled(index, nullptr, false);
  }
  // Brings the parameter's control into view and gives it the focus.
  bool GotoParameter(const CParamIndex& index) override;
  // Goes to the first value the page shows (its table's order, then its grids'); the page itself
  // takes the focus when it shows none.
  void GotoFirstShownValue();
  // The text stored for `index` (a binding's sub-index 1 of -2 is the record shown); throws
  // CRulesError for a parameter the customisation does not hold.
  std::string StoredText(const CParamIndex& index) const;
  // The single commit path of every control and grid: `text` is program text.
  virtual bool SetParameter(const CParamIndex& index, QWidget* control, const std::string& text);
  // What was typed into a control of `index` goes to SetParameter through the one conversion
  // into the letters the value keeps (those of the code page of the customisation's texts, or of
  // UCS-2 for a 16-bit set's text that keeps them in its copy): a letter it cannot keep is
  // refused by name, as a failed check is.
  bool SetTypedText(const CParamIndex& index, QWidget* control, const QString& typed);
  // The letters of the value of `index` as the window shows them, and the same shown in `edit`
  // with typing limited to `limit` characters (ShowLimited; line feeds as marks with
  // `lineBreaks`): a page edit takes from then on the letters the value keeps.
  QString ShownLetters(const CParamIndex& index) const;
  void ShowLetters(QLineEdit& edit, const CParamIndex& index, int limit,
                   bool lineBreaks = false) const;
  // Refuses a value for `index` before it reaches the store, as a failed check does: the page's
  // message in the status bar, the page locked on the parameter, the focus back; or, when its
  // control is disabled, the value takes its default. Returns whether the page is free.
  bool RefuseValue(const CParamIndex& index, QWidget* control, const std::string& message);
  // Whether the page may be left: commits every visible bound control again, checks the grids
  // and asks the page's own reason (RefusesToBeLeft).
  bool ValidatePage() override;
  void TakeValuesWithoutAsking() override;

  // Writes values straight into the store, outside the level-1 check (row switches of grids,
  // values kept in step): refused while a value is in error or when the user's level may not
  // change one of them; a change marks the document and the tab like any commit.
  bool WriteDirect(const std::vector<std::pair<CParamIndex, std::string>>& writes);
  // Keeps `to` in step with `from` in the same way: its text and the text's 16-bit copy, both
  // cut to `maxCharacters` (0: whole).
  bool CopyDirect(const CParamIndex& from, const CParamIndex& to, int maxCharacters);
  // After any change of a stored value: the document is modified, the tab not validated.
  void MarkChanged();

  // The page shows rows of the list `list` of the table of relations (model/Relations.h): a value
  // typed into a row's key keeps the list in its shape, and Set to Default on one of its rows
  // does what keeps the list whole. The references to its rows follow them.
  void ShowListRows(relations::ListId list);
  // Whether `index` is an element of a row of a list the page shows.
  bool ShowsListRow(const CParamIndex& index) const;
  // How a row command tells what it changed beyond the rows acted on.
  enum class Telling { StatusText, MessageBox };
  // Runs a row command of the table of relations on the store: refused (false) while a value is
  // in error or a commit runs, or when the user's level may not change `acted`, the value acted
  // on. A change marks the document and the tab.
  bool RunRowCommand(const CParamIndex& acted, const std::function<void(CListRows&)>& command,
                     Telling telling = Telling::StatusText);
  // Shows the store again in the page's grids, after the rows of a list changed.
  virtual void RedrawGrids() {}

 protected:
  CPageHost& Host() const { return m_host; }
  CEditingStore& Store() const;
  CListGridRules& GridRules() const;

  // A table spin's stepped text from the edit's committed value; the base steps the number in
  // the rule's base within its range and writes it in the rule's format. Pages whose edit shows
  // another form of the value (a frequency) say how they step.
  virtual std::string SteppedText(const CParamIndex& index, const std::string& shown, int delta,
                                  int step);
  // The channel `delta` channel steps of the radio's band (901) from `channel`, held within the
  // rule range of the frequency parameter `index`.
  long SteppedChannel(const CParamIndex& index, long channel, int delta) const;
  // The text an edit of the table commits for what was typed, and what it shows of a stored
  // value; the same unless a page shows the value scaled or rounded.
  // A page's conversion may refuse what was typed by throwing CRulesError with its message:
  // the page is then locked on the parameter as after a failed check.
  virtual std::string CommittedText(const CParamIndex&, const std::string& typed) { return typed; }
  virtual std::string ShownText(const CParamIndex&, const std::string& stored) { return stored; }
  // A stepping page shows `record` instead, when it can.
  virtual bool SelectRecord(int) { return false; }
  // A goto gives the value's `control` the focus: an identity or a 12NC takes it in its first
  // part that can be typed in, so that what is typed next reaches that part.
  static void FocusValueControl(QWidget* control);
  // After a goto to a value whose `control` is disabled: the page holds the focus, so that what
  // is typed next reaches no control.
  void FocusPageForDisabledValue(QWidget* control);
  // After a goto has given `control` the focus: `index` is the value Set to Default acts on.
  void KeepGoneToCurrent(const CParamIndex& index, QWidget* control);
  // What Set to Default writes for `index`: its rule default in the store's form, or in a row of
  // an ordered list what keeps the list whole. A page whose parameter takes another value, or
  // none, says so, and names in the status bar any value it writes other than the rule's
  // default. True when the stored value changed; throws CRulesError when the value is refused.
  virtual bool WriteDefault(const CParamIndex& index);
  // What Set to Default wrote other than the rule's default: the status bar shows it once Set to
  // Default has ended the page's error.
  void TellOfDefault(const std::string& line);
  // The notice gathered since it was last taken.
  std::string TakeDefaultNotice();

  void keyPressEvent(QKeyEvent* event) override;

  // Lays out the table's controls in group boxes, binds them with their standard commits in
  // table order (or first those named by `bindingOrder`, in its order), records the tab, shows
  // the stored values and refreshes.
  void BuildPage(int tab, const page::Table& table, const std::vector<int>& bindingOrder = {});
  // BuildPage without showing or refreshing: for a page whose own state (its record's lists,
  // what it keeps of its controls) decides what it shows, and which shows and refreshes itself
  // once that state is set.
  void LayOutPage(int tab, const page::Table& table, const std::vector<int>& bindingOrder = {});
  // Shows the stored values in the table's controls again (a stepping page's new record).
  void ShowStoredValues();
  // Shows the stored value of `index` in `control` (after Set to Default). The base shows it in
  // a table control, or as the text of an edit; pages with special controls add their own.
  virtual void ShowStoredValue(const CParamIndex& index, QWidget* control);
  // Shows the stored values again in the controls the page fills and commits itself, when the
  // lock on another value refused a commit: a list keeps no choice the store does not hold. The
  // control of the value in error (CurrentControl) keeps what the user is to correct.
  virtual void ShowOwnValues() {}
  // A sub-index 1 of -2 becomes the record number; talk-group entries are mapped to their
  // parameter (always, or only when the record was put in).
  CParamIndex ResolveIndex(const CParamIndex& index, bool alwaysMapList) const;

 private:
  // The controls that commit `index` as it is bound, in page order (a PIN and its confirmation).
  std::vector<QWidget*> ValueControls(const CParamIndex& index) const;
  bool CommitRefused(const CParamIndex& index, QWidget* control);
  // Refuses typed letters the value of `index` cannot keep, naming them.
  bool RefuseLetters(const CParamIndex& index, QWidget* control, const std::u32string& letters);
  // After a typed value changed a row's key: the list keeps its shape.
  void KeepListShape(const CParamIndex& index);
  void ShowRows();
  void Tell(const std::vector<std::string>& lines, Telling telling);
  // A refused value: the page holds the user on it, or, in a control the user cannot change,
  // it takes its default. Returns whether the page is free.
  bool TakeRefusal(const CParamIndex& index, QWidget* control, const std::string& message);
  void EndError(QWidget* control);
  // A commit refused while the page is locked on another value; returns false.
  bool KeepLocked(QWidget* control);
  // RefuseValue with the whole status text.
  bool Refuse(const CParamIndex& index, QWidget* control, const std::string& message);
  // A direct write: refused while a value is in error or when the level may not change one of
  // `indices`; marks the document and tab when `write` changed something.
  bool Direct(const std::vector<CParamIndex>& indices, const std::function<bool()>& write);
  void FailCommit(QWidget* control, const std::string& message);
  void RefreshBindings();
  void RefreshGroups();
  bool CommitStandard(const CStandardControl& control);
  void StepStandard(const CStandardControl& control, int delta);
  std::string StepText(const CStandardControl& control, const CParamIndex& index,
                       const std::string& from, int delta);
  void ShowStandard(const CStandardControl& control);
  // A table edit of a text whose letters its value keeps beyond the code page.
  bool KeepsLettersBeyondCodePage(const CStandardControl& control, const CParamIndex& index) const;
  const CStandardControl* StandardControlOf(const QWidget* widget) const;

  const int m_dialogId;
  CPageHost& m_host;
  int m_tab = 0;
  int m_recordNumber = 1;
  std::vector<CParamBinding> m_bindings;
  bool m_commitsSuspended = false;
  bool m_errorPending = false;
  bool m_validatingAll = false;
  bool m_leavingWithoutAsking = false;
  // The base WriteDefault wrote the rule's default (which the page does not name itself).
  bool m_ruleDefaultWritten = false;
  // A commit runs. A control that loses the focus to what the commit itself does (the focus sent
  // back to a refused value, a box it opens, a queued report handled while the box waits) starts
  // no commit of its own, and the page is not left meanwhile: nothing of it is taken.
  bool m_committing = false;
  CParamIndex m_currentParameter;
  CCurrentControl m_currentControl;
  // While SetTypedText commits letters that a text keeps beyond its code page: the program text
  // it hands SetParameter, which then stores the letters for it.
  struct TypedLetters {
    CParamIndex index;
    std::string text;
    std::u16string letters;
  };
  std::optional<TypedLetters> m_typedLetters;
  std::vector<std::unique_ptr<CStandardControl>> m_standardControls;
  std::vector<relations::ListId> m_lists;
  std::string m_defaultNotice;
  std::map<int, QWidget*> m_controlsById;
  std::map<const QWidget*, QLabel*> m_captions;
  // Each group box with the parameters that keep it shown.
  std::vector<std::pair<QGroupBox*, std::vector<CParamIndex>>> m_groups;
};
