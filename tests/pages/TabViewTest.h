#pragma once
// A form view with the program's registered tabs over a default customisation of the rule
// file, shown and active, for the tests of each tab's pages.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <algorithm>

#include "RuleFilePageHost.h"
#include "app/FormViewHost.h"
#include "app/QMVFormView.h"
#include "editing/ParameterDlg.h"
#include "editing/TabContainer.h"
#include "editing/TabRegistry.h"
#include "pages/ProgramTabs.h"
#include "tests/editing/EditingTestApp.h"

class TabViewFrame : public CFormViewHost {
 public:
  bool IsBusy() const override { return false; }
  int GetAccessLevel() const override { return 3; }
  void SetParameterError(bool) override {}
  void SetStatusText(const std::string&) override {}
};

class TabViewTest : public ::testing::Test {
 protected:
  explicit TabViewTest(int accessLevel = 3) : host(accessLevel) {}
  void SetUp() override {
    ProgramTabs().InstallIn(view, host);
    view.resize(1000, 700);
    view.show();
    QApplication::setActiveWindow(&view);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
  }
  std::string Stored(const CParamIndex& index) { return host.access.GetText(index); }
  // The user picks the item at `position`.
  static void Choose(QComboBox* combo, int position) {
    combo->setFocus();
    combo->setCurrentIndex(position);
    emit combo->activated(position);
  }
  // Replaces the edit's text by typing and leaves it.
  static void TypeAndLeave(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    edit->clearFocus();
  }
  // Shows each page type from 1 to `last` of the tab's container in turn, the tab entered
  // afresh each time: a goto finds each visible parameter the page shows, and the page can be
  // left. Returns the types that could not be shown (folders).
  std::vector<int> VisitEveryPage(int tab, int last) {
    std::vector<int> refused;
    for (int type = 1; type <= last; ++type) {
      SCOPED_TRACE("type " + std::to_string(type));
      view.SelectTab(kNoTab, false, true);
      view.SelectTab(tab, false, true);
      auto& container = *dynamic_cast<CTabContainer*>(view.GetTabWindow());
      bool outOfRange = false;
      if (!container.SelectPageEx(type, &outOfRange, 0)) {
        refused.push_back(type);
        continue;
      }
      auto* page = dynamic_cast<CParameterDlg*>(container.GetPage());
      if (!page) continue;
      for (const CParameterDlg::Shown& shown : page->ShownParameters()) {
        if (host.access.IsParameterVisible(shown.index)) {
          EXPECT_TRUE(container.GotoParameter(shown.index)) << ParamMessagePrefix(shown.index);
          // The page's controls as they are after the goto.
          if (auto* now = dynamic_cast<CParameterDlg*>(container.GetPage()))
            ExpectFocusInValueControl(now->ShownParameters(), shown.index);
          else
            ADD_FAILURE() << ParamMessagePrefix(shown.index) << "no page after the goto";
        }
      }
      EXPECT_TRUE(container.ValidatePage());
    }
    return refused;
  }
  // After a goto the focus is in a control that commits the value, whenever the page has one
  // enabled: a record selector or a step button bound to the same value is no place to type it.
  static void ExpectFocusInValueControl(const std::vector<CParameterDlg::Shown>& shownList,
                                        const CParamIndex& index) {
    std::vector<QWidget*> own;
    for (const CParameterDlg::Shown& shown : shownList)
      if (shown.index == index && shown.entry && shown.entry->commit != page::Commit::None &&
          shown.control && shown.control->isEnabled())
        own.push_back(shown.control);
    if (own.empty()) return;
    QWidget* focused = QApplication::focusWidget();
    EXPECT_TRUE(focused && std::any_of(own.begin(), own.end(),
                                       [focused](QWidget* control) {
                                         return control == focused ||
                                                control->isAncestorOf(focused);
                                       }))
        << ParamMessagePrefix(index) << "focus in "
        << (focused ? focused->objectName().toStdString() : "nothing");
  }
  // The part edits a three-part entry (a TSI or 12NC) shows, from left to right.
  static QList<QLineEdit*> PartEdits(QWidget* entry) {
    QList<QLineEdit*> parts;
    for (QLineEdit* edit : entry->findChildren<QLineEdit*>())
      if (!edit->isHidden()) parts.push_back(edit);
    std::sort(parts.begin(), parts.end(), [](QLineEdit* a, QLineEdit* b) {
      return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    return parts;
  }

  QApplication& app = TestApp();
  RuleFilePageHost host;
  TabViewFrame frame;
  CQMVFormView view{frame};
};
