#pragma once
// The view of the open customisation: a strip of 13 tabs above the window of the current
// tab. Exactly one tab window exists at a time; it is made when its tab is chosen and deleted
// when another is. Leaving a tab whose value is in error is refused, and so is any change while
// a radio operation runs.

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/TabWindow.h"
#include "model/ParamIndex.h"

class CFormViewHost;
class CQmvDoc;
class QFrame;
class QLineEdit;
namespace platform::qt {
class FormScrollArea;
class VetoTabBar;
}  // namespace platform::qt

class CQMVFormView : public QWidget {
  Q_OBJECT
 public:
  // Makes the window of a tab inside `frame`; null when it cannot.
  using TabWindowFactory = std::function<std::unique_ptr<CTabWindow>(int tab, QWidget* frame)>;
  // Whether tab group `group` (0 to 12) of the open customisation is validated.
  using TabGroupValidated = std::function<bool(int group)>;
  // Shows the page of a parameter and focuses its control (the editing layer's navigation).
  using ParameterLocator = std::function<void(const CParamIndex& index, bool askLeave)>;

  explicit CQMVFormView(CFormViewHost& host, QWidget* parent = nullptr);
  ~CQMVFormView() override;

  // Until these are given, every tab shows the empty page and every group counts as validated.
  void SetTabWindowFactory(TabWindowFactory factory);
  void SetTabGroupSource(TabGroupValidated validated);
  void SetParameterLocator(ParameterLocator locator) { m_locator = std::move(locator); }

  // Shows `tab` (kNoTab closes the shown one). With askLeave the current tab may refuse to be
  // left; clearStatus empties the status text. True at once when `tab` is already shown.
  // Without askLeave a value typed and refused on the tab left is typed again into its control
  // when the next tab shows it; otherwise the status text says it was not kept.
  bool SelectTab(int tab, bool askLeave, bool clearStatus);
  // Makes the current tab's window again so that it shows the store afresh, with a value typed
  // and refused on it typed again.
  void RefreshTab();
  // "*" before a tab's caption while its group is not validated; throws for other numbers.
  void UpdateTabTitle(int tab);
  int GetCurrentTab() const { return m_nCurrentTab; }
  // Set to Default: the shown window's refused value, or the value the validation pass stands on
  // where no page holds it (a value no page shows, or one its page cannot show here), which is
  // then set to its default in `doc` itself.
  void SetToDefault();
  // The value of `doc` the validation pass stands on, until the view shows another tab or the
  // value is set to its default.
  void SetPassStop(const CParamIndex& index, CQmvDoc* doc);
  void ClearPassStop() { m_passStop.reset(); }
  // Before a command works over the page: the page's control with the keyboard focus commits
  // what the user typed into it, as on leaving it; the focus stays with it. False when the page
  // holds a refused value (the refusal is shown and the typed text stays in its control, to be
  // mended there) or refuses to be left for a reason of its own (CTabWindow::MayBeLeft).
  bool MayBeLeft(bool tellInABox = true);
  // The page's control with the keyboard focus holds text the user typed and has not yet
  // committed: the customisation is about to change.
  bool HasTypedValue() const;
  // Shows the parameter of `doc`, the view's document, on its page. With askLeave false a page
  // whose value is in error is left all the same (level-2 validation).
  void GotoParameter(const CParamIndex& index, CQmvDoc* doc, bool askLeave);

  // The print mode the enabling rules read: 0 none, 1 customisation, 2 radio user guide.
  int GetPrintMode() const { return m_nPrintMode; }
  void SetPrintMode(int mode) { m_nPrintMode = mode; }
  // The help context of the shown tab, or 0 when no tab is shown.
  unsigned CurrentHelpContext() const;

  CTabWindow* GetTabWindow() const { return m_pTabWindow.get(); }
  platform::qt::VetoTabBar* GetTabBar() const { return m_tabBar; }
  // The border drawn around the tab's window.
  QWidget& FormBorder() const;

 signals:
  // What HasTypedValue answers may have changed: the user typed, or the focus moved.
  void TypedValueChanged();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool CreateTab(int tab);
  void DefaultPassStop();
  void KeepTypedValue();
  void RetypeKeptValue();
  bool DestroyTab();
  bool ValidateTab();
  bool MayChangeSelection();
  void OnTabClicked(int tab);
  void WatchTyping(QWidget* focused);
  QLineEdit* FocusedPageEdit() const;

  CFormViewHost& m_host;
  platform::qt::VetoTabBar* m_tabBar;
  QFrame* m_frame;
  platform::qt::FormScrollArea* m_scroller;
  TabWindowFactory m_factory;
  TabGroupValidated m_tabGroupValidated;
  ParameterLocator m_locator;
  std::unique_ptr<CTabWindow> m_pTabWindow;
  // A refused value typed on a window the program closed, for the next window shown.
  std::optional<CTabWindow::TypedRefusal> m_keptValue;
  struct PassStop {
    CParamIndex index;
    CQmvDoc* doc;
  };
  std::optional<PassStop> m_passStop;
  int m_nCurrentTab = 13;
  int m_nPrintMode = 0;
  bool m_bFirstShow = true;
  QMetaObject::Connection m_focusWatch;
  QMetaObject::Connection m_typing;  // to the focused edit of the page
};
