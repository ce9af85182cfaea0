/*
 * Runs a parameter page and the Goto list on the store of an installed fixture. The page gets its
 * store from the host, which hands out an access object around the fixture's store, so values meet
 * the installation's ranges and access levels. The tests then read the outcome from the store
 * itself.
 */
#include "editing/CustomisationStoreAccess.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "EditingTestApp.h"
#include "FakeStore.h"
#include "editing/GotoParameterDlg.h"
#include "editing/ParameterDlg.h"
#include "model/InstalledStoreFixture.h"

namespace {

// A page of the installation's rule file: a system byte and the radio's programming count.
class CSystemBytePage : public CParameterDlg {
 public:
  static constexpr int kDialogId = 302;
  CSystemBytePage(CPageHost& host) : CParameterDlg(kDialogId, host) {
    BuildPage(1, {{nullptr,
                   {page::Edit(1, "Byte", page::P(2100)),
                    page::Edit(2, "Programming count", page::P(925))}}});
  }
};

// Replaces only the store and keeps the fake host's status text and error flag.
class RealStoreHost : public FakePageHost {
 public:
  explicit RealStoreHost(CustomisationStore& store) : access(store) {}
  CEditingStore& Store() override { return access; }
  CCustomisationStoreAccess access;
};

class CustomisationStoreAccessTest : public InstalledStoreFixture {
 protected:
  CustomisationStoreAccessTest() { TestApp(); }
  // The base class is built first, so its store already exists when it is dereferenced here.
  RealStoreHost pageHost{*store};
};

TEST_F(CustomisationStoreAccessTest, APageCommitsThroughTheRulesOfTheInstallation) {
  CSystemBytePage page(pageHost);
  // 300 is above 255, so the error stays until the default is restored.
  EXPECT_FALSE(page.SetParameter(page::P(2100), page.Control(1), "300"));
  EXPECT_EQ(pageHost.status, "Param 2100: Value out of Range (Range:0 to 255, Default:0)");
  page.SetToDefault();
  EXPECT_FALSE(pageHost.parameterError);
  EXPECT_TRUE(page.SetParameter(page::P(2100), page.Control(1), "7"));
  EXPECT_EQ(store->GetValueText(page::P(2100)), "7");
  EXPECT_EQ(store->GetTabGroupValidated(1), 0);
}

TEST_F(CustomisationStoreAccessTest, ADealerCannotChangeAFactoryNumber) {
  store->SetAccessLevel(1);
  CSystemBytePage page(pageHost);
  EXPECT_FALSE(page.Control(2)->isEnabled());
  // Called directly although the control is disabled, to show that the value is refused as well.
  EXPECT_FALSE(page.SetParameter(page::P(925), page.Control(2), "9"));
  EXPECT_EQ(store->GetValueText(page::P(925)), "0");
  EXPECT_TRUE(page.Control(1)->isEnabled());
}

TEST_F(CustomisationStoreAccessTest, TheGotoListNamesTheInstallationsParameters) {
  CGotoParameterDlg dialog(pageHost.access);
  EXPECT_GE(dialog.List()->findText("MAC Timer 1 [2100]"), 0);
}

}  // namespace
