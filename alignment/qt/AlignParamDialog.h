#pragma once
// The common frame of the alignment parameter dialogs (Tx, Frequency, Rx, Misc). Each edits a
// private working copy of its parameters, never the tool's store directly:
// - every value is checked against its alignment rule when it is committed; a failed value
//   keeps the focus, its rule's message shows in the status bar, and the status bar's Default
//   button sets it to its rule default;
// - OK checks the page shown and hands over to the dialog's run (CAlignParamRun), which asks
//   for confirmation, copies the working copy into the tool's store and writes the dialog's
//   parameters to the radio; the dialog shows its buttons as the run says;
// - Cancel drops the working copy. Esc, Enter and the close box do nothing, so that neither a
//   stray key nor the window frame ends the dialog with its values half stored.
//
// Tabbed dialogs add their pages with AddTab: the page shown is created in the group box below
// the tabs and destroyed when another tab is chosen, which its check of all values can refuse.

#include <QPointer>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "alignment/AlignParamRun.h"
#include "alignment/qt/AlignRunPage.h"
#include "model/ParamIndex.h"
#include "model/ValidatedControl.h"

class CAlignParamPage;
class CAlignParamStore;
class CAlignTempStore;
class QGroupBox;
class QPushButton;
class QTabBar;
class QVBoxLayout;

class CAlignParamDialog : public CAlignRunPage, public AlignParamView {
  Q_OBJECT
 public:
  using PageFactory = std::function<CAlignParamPage*(CAlignParamDialog& dialog, QWidget* parent)>;

  // Throws "<class>(): Could not create temporary storage." when the working copy cannot be
  // made on the installation's alignment rule file, or when the session has no store.
  CAlignParamDialog(CAlignmentTool& tool, const QString& title, const CAlignParamRun::Plan& plan);
  ~CAlignParamDialog() override;

  CAlignTempStore& WorkingCopy() const { return m_run->WorkingCopy(); }
  CAlignParamStore& MainStore() const { return *m_mainStore; }
  QPushButton* OkButton() const { return m_ok; }
  QPushButton* CancelButton() const { return m_cancel; }

  // AlignParamView
  void EnableButtons(bool enable) override;

  // Commits one value: checks `text` against the rule of `index` in the working copy (the
  // listed controls then follow the element's enabling), stores it when valid and clears the
  // status bar; otherwise shows the rule's message, enables the Default button and gives the
  // focus back to `control`. The element and control become the pending ones either way.
  bool CommitValue(const CParamIndex& index, QWidget* control, const std::string& text,
                   std::initializer_list<ControlBinding> controls = {});
  // The same for what was typed, through the one conversion into the program's text: a letter
  // its code page lacks is refused by name in the same way.
  bool CommitTypedValue(const CParamIndex& index, QWidget* control, const QString& typed,
                        std::initializer_list<ControlBinding> controls = {});
  // The pending element back to its rule default in the working copy; its text is returned
  // for the control that shows it.
  std::string SetPendingToDefault();
  CParamIndex PendingIndex() const { return m_pendingIndex; }
  QWidget* PendingControl() const { return m_pendingControl; }
  // Status text cleared and the Default button disabled.
  void ClearStatus();

  // Tabbed dialogs: the page shown and its type (tab index + 1; 0 for none).
  CAlignParamPage* CurrentPage() const { return m_page; }
  int PageType() const { return m_pageType; }
  QTabBar* Tabs() const { return m_tabs; }
  // Shows tab `index` as a user's click does: refused while the page shown holds a bad value.
  bool SelectTab(int index);

  // Esc and the close box: nothing.
  void reject() override {}

 protected:
  // Pages, in tab order; the first is shown at once.
  void AddTab(const QString& text, PageFactory factory);
  // The check of every value of the page shown; untabbed dialogs check their own values.
  virtual bool ValidatePage();
  // The Default button of the status bar.
  virtual void SetToDefault();
  // Enter does nothing: OK and Cancel act only by their buttons.
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // The refusal of the pending value: `message` in the status bar, the Default button enabled
  // and the focus back to `control`. Returns false.
  bool RefuseValue(QWidget* control, const std::string& message);
  void OnOkButton();
  void CreatePage(int pageType);
  void DestroyPage();
  void OnTabChanged(int index);

  CAlignParamStore* m_mainStore;
  CAlignParamRun* m_run;  // owned by CAlignRunPage
  QPushButton* m_ok;
  QPushButton* m_cancel;
  QTabBar* m_tabs = nullptr;
  QGroupBox* m_pageBox = nullptr;
  QVBoxLayout* m_pageLayout = nullptr;
  std::vector<PageFactory> m_pageFactories;
  CAlignParamPage* m_page = nullptr;
  int m_pageType = 0;
  int m_shownTab = -1;
  CParamIndex m_pendingIndex;
  QPointer<QWidget> m_pendingControl;
};
