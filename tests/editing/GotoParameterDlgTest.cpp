/*
 * Checks the dialog that lists parameters by name and hands back the index chosen. The fixture
 * adds a list of three elements and three single parameters, one of them hidden and one unlisted,
 * which leaves four entries. The tests move the selection, then read the result, the list position
 * and the messages recorded.
 */
#include "editing/GotoParameterDlg.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include "EditingTestApp.h"
#include "FakeStore.h"
#include "editing/PageTable.h"

namespace {

class GotoParameterDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    FakeStore& store = host.store;
    for (int element : {1, 2, 3}) store.Add(page::P(3300, element, 1)).name = "Talk Group Number";
    store.Add(page::P(100)).name = "Audio Level";
    store.Add(page::P(101)).name = "Hidden";
    store.At(page::P(101)).visible = false;
    store.Add(page::P(102)).name = "Unlisted";
    store.At(page::P(102)).listed = false;
  }
  FakePageHost host;
  MessageRecorder messages;
};

TEST_F(GotoParameterDlgTest, ListsEveryVisibleListedElementAndGoesToTheOneChosen) {
  CGotoParameterDlg dialog(host.store);
  QComboBox* list = dialog.List();
  // Audio Level was added after the three elements yet is expected first, so the list does not
  // keep the order of adding.
  ASSERT_EQ(list->count(), 4);
  EXPECT_EQ(list->itemText(0), "Audio Level [100]");
  EXPECT_EQ(list->itemText(2), "Talk Group Number [3300.2.1]");
  list->setCurrentIndex(2);
  // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it.
  emit list->activated(2);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Result(), page::P(3300, 2, 1));
}

TEST_F(GotoParameterDlgTest, SelectNextAndPreviousStopAtTheEndsAndTheLineIsRemembered) {
  {
    CGotoParameterDlg dialog(host.store);
    dialog.List()->setCurrentIndex(0);
    emit dialog.List()->activated(0);
    dialog.SelectPrevious();
    EXPECT_EQ(messages.shown, std::vector<std::string>{"At Start of Goto List"});
    for (int i = 0; i < 3; ++i) dialog.SelectNext();
    EXPECT_EQ(dialog.List()->currentIndex(), 3);
    dialog.SelectNext();
    EXPECT_EQ(messages.shown.back(), "At End of Goto List");
    EXPECT_EQ(dialog.List()->currentIndex(), 3);
  }
  // The first dialog is destroyed by now, so the position must outlive it.
  CGotoParameterDlg again(host.store);
  EXPECT_EQ(again.List()->currentIndex(), 3);
}

TEST_F(GotoParameterDlgTest, GotoWithoutAChoiceAsksForOne) {
  FakePageHost empty;
  CGotoParameterDlg dialog(empty.store);
  dialog.accept();
  EXPECT_EQ(messages.shown, std::vector<std::string>{"A parameter name was not selected."});
  EXPECT_EQ(dialog.Result(), CParamIndex());
  EXPECT_NE(dialog.result(), QDialog::Accepted);
}

}  // namespace
