#include "app/QMVFormView.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QVBoxLayout>
#include <utility>

#include "app/EmptyPage.h"
#include "app/FormViewHost.h"
#include "app/QmvDoc.h"
#include "app/TabTable.h"
#include "model/CharacterSet.h"
#include "model/CustomisationRows.h"
#include "model/ListRows.h"
#include "model/RulesError.h"
#include "platform/qt/FormScrollArea.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/VetoTabBar.h"

CQMVFormView::CQMVFormView(CFormViewHost& host, QWidget* parent)
    : QWidget(parent),
      m_host(host),
      m_tabBar(new platform::qt::VetoTabBar(this)),
      m_frame(new QFrame(this)),
      m_scroller(new platform::qt::FormScrollArea(m_frame)) {
  setObjectName("formView");
  m_tabBar->setObjectName("tabControl");
  m_tabBar->setExpanding(false);
  m_tabBar->setUsesScrollButtons(true);
  m_tabBar->setDrawBase(false);
  m_frame->setObjectName("tabFrame");
  m_frame->setFrameShape(QFrame::StyledPanel);
  // A tab's window bigger than the view scrolls inside it; the main window keeps its size.
  auto* frameLayout = new QVBoxLayout(m_frame);
  frameLayout->setContentsMargins(4, 4, 4, 4);
  frameLayout->addWidget(m_scroller);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(0);
  layout->addWidget(m_tabBar);
  layout->addWidget(m_frame, 1);

  for (const TabInfo& tab : kTabs) m_tabBar->addTab(tab.caption);
  m_tabBar->SetSelectionGuard([this](int, int) { return MayChangeSelection(); });
  connect(m_tabBar, &platform::qt::VetoTabBar::selectionAccepted, this,
          &CQMVFormView::OnTabClicked);
  m_focusWatch = connect(qApp, &QApplication::focusChanged, this,
                         [this](QWidget*, QWidget* now) { WatchTyping(now); });
}

// The focus moves while the view and its tab go: nothing is watched any more.
CQMVFormView::~CQMVFormView() {
  disconnect(m_focusWatch);
  disconnect(m_typing);
  DestroyTab();
}

void CQMVFormView::SetTabWindowFactory(TabWindowFactory factory) { m_factory = std::move(factory); }

void CQMVFormView::SetTabGroupSource(TabGroupValidated validated) {
  m_tabGroupValidated = std::move(validated);
}

void CQMVFormView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!m_bFirstShow) return;
  m_bFirstShow = false;
  DestroyTab();
  CreateTab(0);
}

bool CQMVFormView::CreateTab(int tab) {
  std::unique_ptr<CTabWindow> window;
  if (tab >= 0 && tab < kTabCount && m_factory) window = m_factory(tab, m_frame);
  if (!window) window = std::make_unique<CEmptyPage>(m_frame);
  m_nCurrentTab = tab >= 0 && tab < kTabCount ? tab : kNoTab;
  m_scroller->ShowForm(window->Widget());
  m_pTabWindow = std::move(window);
  RetypeKeptValue();
  return true;
}

// The program closes the shown window itself: a link change, a radio's hardware code, a
// refresh. What the user typed is taken first, as on leaving the control. The window cannot
// refuse the program: one that would refuse to be left for a reason of its own says why in the
// status bar and holds what was typed as a refused value. A value held, now or before, goes on
// to the next window shown.
void CQMVFormView::KeepTypedValue() {
  if (HasTypedValue()) m_pTabWindow->TakeTypedValue();
  if (!m_pTabWindow->HoldsRefusedValue()) m_pTabWindow->RefusesToBeLeft(false);
  if (auto held = m_pTabWindow->HeldTypedValue()) m_keptValue = std::move(held);
}

// The kept value is typed into its control again and refused there as before; without its
// control the user is told it was not kept.
void CQMVFormView::RetypeKeptValue() {
  if (!m_keptValue || m_nCurrentTab == kNoTab) return;
  const CTabWindow::TypedRefusal kept = *std::exchange(m_keptValue, std::nullopt);
  if (m_pTabWindow->Retype(kept)) return;
  std::string typed;
  if (!kept.hidden) {
    // The status bar shows program text: a letter of it that the code page lacks is named.
    const platform::Narrowed<std::string> text = platform::qt::ToProgramText(kept.text);
    typed = " (" + text.text +
            (text.IsWhole() ? ""
                            : ", holding " + character_set::LetterNames(
                                                 text.notKept, platform::qt::ProgramCodePage())) +
            ")";
  }
  m_host.SetStatusText(ParamMessagePrefix(kept.index) + "The value typed" + typed +
                       " was refused and is not kept");
  // Nothing is held for Set to Default to mend.
  if (!m_pTabWindow->HoldsRefusedValue()) m_host.SetParameterError(false);
}

bool CQMVFormView::DestroyTab() {
  if (!m_pTabWindow) return false;
  m_pTabWindow->SuspendCommits();
  m_pTabWindow->Widget()->hide();
  m_pTabWindow.reset();
  m_nCurrentTab = kNoTab;
  return true;
}

bool CQMVFormView::ValidateTab() {
  if (!m_pTabWindow || m_nCurrentTab == kNoTab) return true;
  return m_pTabWindow->ValidatePage();
}

bool CQMVFormView::SelectTab(int tab, bool askLeave, bool clearStatus) {
  if (tab == m_nCurrentTab) return true;
  if (m_pTabWindow) {
    if (askLeave && !ValidateTab()) return false;
    KeepTypedValue();
    if (!DestroyTab()) return false;
  }
  m_passStop.reset();
  m_host.SetParameterError(false);
  if (clearStatus) m_host.SetStatusText("");
  if (tab >= 0 && tab < kTabCount) m_tabBar->SelectWithoutAsking(tab);
  return CreateTab(tab);
}

void CQMVFormView::RefreshTab() {
  const int tab = m_nCurrentTab;
  if (m_pTabWindow) KeepTypedValue();
  if (m_pTabWindow && !DestroyTab()) throw std::string("Can't delete tab in RefreshTab");
  if (tab >= 0 && tab < kTabCount) m_tabBar->SelectWithoutAsking(tab);
  if (!CreateTab(tab)) throw std::string("Can't add tab in RefreshTab");
}

void CQMVFormView::UpdateTabTitle(int tab) {
  if (tab < 0 || tab >= kTabCount)
    throw std::string("QMVFormView::UpdateTabTitle() - Unrecognised Tab Ident.");
  const bool validated = !m_tabGroupValidated || m_tabGroupValidated(tab);
  const QString caption = kTabs[tab].caption;
  m_tabBar->setTabText(tab, validated ? caption : "*" + caption);
  m_frame->raise();
}

void CQMVFormView::SetToDefault() {
  if (m_passStop && !(m_pTabWindow && (m_pTabWindow->HoldsRefusedValue() ||
                                       m_pTabWindow->SetsToDefault(m_passStop->index)))) {
    DefaultPassStop();
    return;
  }
  if (m_pTabWindow) m_pTabWindow->SetToDefault();
}

bool CQMVFormView::MayBeLeft(bool tellInABox) {
  return !m_pTabWindow || m_pTabWindow->MayBeLeft(tellInABox);
}

void CQMVFormView::SetPassStop(const CParamIndex& index, CQmvDoc* doc) {
  if (doc) m_passStop = PassStop{index, doc};
}

// The value is mended as a page would mend it: where the table of relations keeps a list whole or
// a reference sound it decides, otherwise the rule's default; the pass goes on from there.
void CQMVFormView::DefaultPassStop() {
  const PassStop stop = *std::exchange(m_passStop, std::nullopt);
  CustomisationRows values(*stop.doc);
  ChangeNotingRowStore noted(values);
  CListRows rows(noted);
  try {
    if (!rows.SetToDefault(stop.index)) noted.SetDefault(stop.index);
  } catch (const CRulesError& error) {
    m_host.SetStatusText(error.GetMessage());
    return;
  }
  if (noted.Changed()) {
    stop.doc->SetModifiedFlag();
    const int tab = stop.doc->GetTab(stop.index);
    if (tab >= 0 && tab < kTabCount) {
      stop.doc->SetTabGroupValidated(tab, 0);
      UpdateTabTitle(tab);
    }
  }
  m_host.SetParameterError(false);
  // A value that already holds its default (a customisation without a folder) is not mended by
  // it: the status says so rather than that it was set.
  const char* done =
      noted.Changed() ? "Set to its default" : "Holds its default already: nothing was changed";
  m_host.SetStatusText(rows.Told().empty() ? ParamMessagePrefix(stop.index) + done
                                           : CListRows::Joined(rows.Told(), "; "));
}

// Text can only be typed into the focused control: only its edits are watched.
void CQMVFormView::WatchTyping(QWidget* focused) {
  disconnect(m_typing);
  if (QLineEdit* edit = FocusedPageEdit(); edit && edit == focused)
    m_typing = connect(edit, &QLineEdit::textEdited, this, &CQMVFormView::TypedValueChanged);
  emit TypedValueChanged();
}

QLineEdit* CQMVFormView::FocusedPageEdit() const {
  auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (!edit || !m_pTabWindow || !m_pTabWindow->Widget()->isAncestorOf(edit)) return nullptr;
  return edit;
}

QWidget& CQMVFormView::FormBorder() const { return *m_frame; }

bool CQMVFormView::HasTypedValue() const {
  const QLineEdit* edit = FocusedPageEdit();
  return edit && edit->isModified() && !edit->isReadOnly();
}

void CQMVFormView::GotoParameter(const CParamIndex& index, CQmvDoc*, bool askLeave) {
  if (m_locator) m_locator(index, askLeave);
}

unsigned CQMVFormView::CurrentHelpContext() const {
  if (!m_pTabWindow || m_nCurrentTab == kNoTab) return 0;
  const int shown = m_pTabWindow->HelpDialogId();
  return kHelpContextBase +
         static_cast<unsigned>(shown ? shown : kTabs[m_nCurrentTab].helpDialogId);
}

// With nobody logged on the strip stays where the window is.
bool CQMVFormView::MayChangeSelection() {
  if (m_host.IsBusy() || m_host.GetAccessLevel() == 0) return false;
  return !m_pTabWindow || ValidateTab();
}

void CQMVFormView::OnTabClicked(int tab) {
  DestroyTab();
  CreateTab(tab);
}
