#include "platform/qt/FormScrollArea.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "QtTestApp.h"

namespace {

using platform::qt::FormScrollArea;

// A form of twenty edits, taller than the area that shows it.
class FormScrollAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(form.get());
    for (int i = 0; i < 20; ++i) {
      edits.push_back(new QLineEdit(form.get()));
      layout->addWidget(edits.back());
    }
    area.resize(300, 150);
    area.ShowForm(form.get());
    area.show();
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
  }
  // Whether the whole of `widget` is in the area's view.
  bool InView(QWidget* widget) {
    const QRect shown(widget->mapTo(area.viewport(), QPoint()), widget->size());
    return area.viewport()->rect().contains(shown);
  }

  QApplication& app = TestApp();
  FormScrollArea area;
  std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
  std::vector<QLineEdit*> edits;
};

TEST_F(FormScrollAreaTest, TheFormKeepsItsSizeAndScrollsToTheControlThatGetsTheFocus) {
  EXPECT_GE(form->height(), form->minimumSizeHint().height());
  EXPECT_TRUE(area.verticalScrollBar()->isVisible());
  EXPECT_FALSE(InView(edits.back()));
  edits.back()->setFocus();
  EXPECT_TRUE(InView(edits.back()));
  edits.front()->setFocus();
  EXPECT_TRUE(InView(edits.front()));
}

// The form stays its owner's: deleting it leaves the area empty, and the next form is shown.
TEST_F(FormScrollAreaTest, ShowsTheNextFormAfterItsOwnerDeletedTheLast) {
  form.reset();
  EXPECT_EQ(area.widget(), nullptr);
  QWidget next;
  area.ShowForm(&next);
  EXPECT_EQ(area.widget(), &next);
  area.takeWidget();
}

}  // namespace
