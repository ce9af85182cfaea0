#pragma once
// A form view with the program's registered tabs over a default customisation of the rule
// file, shown and active, for the tests of each tab's pages.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>

#include "RuleFilePageHost.h"
#include "app/FormViewHost.h"
#include "app/QMVFormView.h"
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
  // Replaces the edit's text by typing and leaves it.
  static void TypeAndLeave(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    edit->clearFocus();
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
