/*
 * Holds the editing rules shared by the parameter dialogs. A typed value is converted to program
 * text, checked against its rule and then put into the run's working copy; a refusal at either
 * stage goes through RefuseValue, which leaves the copy unchanged. The pending index and control
 * remember the last value committed, so that the Default button knows what to reset. Tab pages are
 * made on demand by factories, one at a time, and OK reaches the run once the page shown has
 * passed its check.
 */
#include "alignment/qt/AlignParamDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "alignment/AlignTempStore.h"
#include "alignment/qt/AlignParamPage.h"
#include "alignment/qt/AlignValueEdit.h"
#include "alignment/qt/AlignmentTool.h"
#include "app/Message.h"
#include "app/StatusBarWithButton.h"
#include "model/CharacterSet.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/RegisteredMessages.h"

CAlignParamDialog::CAlignParamDialog(CAlignmentTool& tool, const QString& title,
                                     const CAlignParamRun::Plan& plan)
    : CAlignRunPage(tool, title, true),
      m_mainStore(tool.GetAlignParamStore()),
      m_ok(new QPushButton(tr("OK"), this)),
      m_cancel(new QPushButton(tr("Cancel"), this)) {
  auto run = std::make_unique<CAlignParamRun>(tool.RunHost(), *this, plan);
  m_run = run.get();
  SetRun(std::move(run));
  ClearStatus();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {m_ok, m_cancel}) {
    // A QDialog would otherwise let Enter press one of these buttons.
    button->setAutoDefault(false);
    buttons->addWidget(button);
  }
  Body()->addLayout(buttons);
  connect(m_ok, &QPushButton::clicked, this, &CAlignParamDialog::OnOkButton);
  // Calls done() directly, since reject() is overridden to do nothing.
  connect(m_cancel, &QPushButton::clicked, this, [this] { done(IDCANCEL); });
}

// Closing moves the focus: the edits must not commit into a dialog that is going.
CAlignParamDialog::~CAlignParamDialog() {
  DestroyPage();
  // Covers edits placed in the dialog itself; those of a tab page went with DestroyPage.
  for (CAlignValueEdit* edit : findChildren<CAlignValueEdit*>()) edit->Detach();
}

void CAlignParamDialog::EnableButtons(bool enable) {
  m_ok->setEnabled(enable);
  m_cancel->setEnabled(enable);
}

void CAlignParamDialog::ClearStatus() {
  StatusBar()->SetText("");
  StatusBar()->EnableButton(false);
}

bool CAlignParamDialog::CommitValue(const CParamIndex& index, QWidget* control,
                                    const std::string& text,
                                    std::initializer_list<ControlBinding> controls) {
  // Set before the check, so that after a refusal SetPendingToDefault acts on this element.
  m_pendingIndex = index;
  m_pendingControl = control;
  std::string message;
  if (WorkingCopy().Validate(index, text, message, controls)) {
    WorkingCopy().SetText(index, text);
    ClearStatus();
    return true;
  }
  return RefuseValue(control, message);
}

bool CAlignParamDialog::CommitTypedValue(const CParamIndex& index, QWidget* control,
                                         const QString& typed,
                                         std::initializer_list<ControlBinding> controls) {
  const platform::Narrowed<std::string> text = platform::qt::ToProgramText(typed);
  // Text that lost a letter in conversion is refused before the rule sees it, so a shortened value
  // cannot pass as what the user typed.
  if (text.IsWhole()) return CommitValue(index, control, text.text, controls);
  m_pendingIndex = index;
  m_pendingControl = control;
  return RefuseValue(control,
                     ParamMessagePrefix(index) + "The value cannot hold " +
                         character_set::LetterNames(text.notKept, platform::qt::ProgramCodePage()));
}

bool CAlignParamDialog::RefuseValue(QWidget* control, const std::string& message) {
  StatusBar()->SetText(message);
  StatusBar()->EnableButton(true);
  if (control) control->setFocus();
  return false;
}

std::string CAlignParamDialog::SetPendingToDefault() {
  WorkingCopy().SetElementToDefault(m_pendingIndex);
  std::string text;
  // Read back from the copy, so the control shows the default as the copy formats it.
  WorkingCopy().GetText(m_pendingIndex, text);
  ClearStatus();
  return text;
}

void CAlignParamDialog::AddTab(const QString& text, PageFactory factory) {
  if (!m_tabs) {
    m_tabs = new QTabBar(this);
    m_pageBox = new QGroupBox(this);
    m_pageLayout = new QVBoxLayout(m_pageBox);
    // The tabs and their pages go above the OK and Cancel buttons.
    Body()->insertWidget(0, m_tabs);
    Body()->insertWidget(1, m_pageBox);
    connect(m_tabs, &QTabBar::currentChanged, this, &CAlignParamDialog::OnTabChanged);
  }
  // The factory must be in the list before addTab, because the first tab triggers OnTabChanged at
  // once and CreatePage looks the factory up.
  m_pageFactories.push_back(std::move(factory));
  m_tabs->addTab(text);  // the first tab shows its page through currentChanged
}

bool CAlignParamDialog::SelectTab(int index) {
  if (!m_tabs) return false;
  m_tabs->setCurrentIndex(index);
  // OnTabChanged has already run inside setCurrentIndex, so a refused change is back on the old
  // tab by now and the comparison gives false.
  return m_tabs->currentIndex() == index;
}

// A tab bar cannot refuse a change: a page holding a bad value takes its tab back.
void CAlignParamDialog::OnTabChanged(int index) {
  // The index is -1 when the bar has no current tab.
  if (index < 0 || index == m_shownTab) return;
  if (m_page && !ValidatePage()) {
    // Signals are blocked so that going back to the old tab is not announced as another change.
    const QSignalBlocker blocker(m_tabs);
    m_tabs->setCurrentIndex(m_shownTab);
    // A QPointer, null once its control has been deleted, for instance with an earlier page.
    if (m_pendingControl) m_pendingControl->setFocus();
    return;
  }
  DestroyPage();
  CreatePage(index + 1);
  m_shownTab = index;
}

void CAlignParamDialog::CreatePage(int pageType) {
  // Page types count from 1, so type 1 uses factory 0; 0 is kept for no page.
  if (pageType < 1 || pageType > static_cast<int>(m_pageFactories.size()))
    throw std::string("Unknown parameter page type.");
  m_page = m_pageFactories[static_cast<std::size_t>(pageType - 1)](*this, m_pageBox);
  if (!m_page) throw std::string("Could not create parameter page.");
  m_pageType = pageType;
  m_pageLayout->addWidget(m_page);
  m_page->show();
}

void CAlignParamDialog::DestroyPage() {
  if (!m_page) return;
  m_page->hide();  // a value left now is committed while its page is whole
  delete m_page;
  m_page = nullptr;
  m_pageType = 0;
}

// With no page there is nothing to check here, so OK proceeds unless a derived dialog overrides
// this.
bool CAlignParamDialog::ValidatePage() { return m_page ? m_page->ValidatePage() : true; }

void CAlignParamDialog::SetToDefault() {
  if (m_page) m_page->SetToDefault();
}

void CAlignParamDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  CAlignRunPage::keyPressEvent(event);
}

bool CAlignParamDialog::event(QEvent* event) {
  // Registered on the first event and kept, as the same name is needed for each later comparison.
  static const int defaultButton = platform::qt::RegisterMessage("TrelmaStatusBarDefaultButton");
  if (const auto* message = platform::qt::AsRegisteredMessage(event);
      message && message->Id() == defaultButton) {
    SetToDefault();
    return true;
  }
  return CAlignRunPage::event(event);
}

void CAlignParamDialog::OnOkButton() {
  if (ValidatePage()) m_run->OnOk();
}
