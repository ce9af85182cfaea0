#pragma once
// A page host over a default customisation of the installation's rule file, at the
// Engineering level: what a page sees of the program, recorded for tests and benchmarks. The
// status text follows the main window's rule: a message set for the user stays until the test
// says the user acted (UserActs).

#include <string>

#include "app/StatusMessage.h"
#include "editing/CustomisationStoreAccess.h"
#include "editing/ListGridRules.h"
#include "editing/PageHost.h"
#include "model/CustomisationStore.h"
#include "model/QuietModelHost.h"

class RuleFilePageHost : public CPageHost {
 public:
  // The rules of `band` are read for the store; its hardware code is the blank one's.
  explicit RuleFilePageHost(int accessLevel = 3, const std::string& productType = "BK1",
                            const std::string& band = "TS")
      : model(RuleFile(), productType, band), store(0, 0, RuleFile().c_str(), accessLevel) {
    store.SetDefaults();
  }
  static std::string RuleFile() { return QV_SOURCE_DIR "/data/TestRule.dat"; }

  CEditingStore& Store() override { return access; }
  CListGridRules& GridRules() override { return rules; }
  void SetModifiedFlag() override { ++modified; }
  void SetStatusText(const std::string& text) override { message.ShowUserMessage(text); }
  void SetParameterError(bool error) override {
    parameterError = error;
    message.SetPageHolds(error);
  }
  void UpdateTabTitle(int) override {}
  void RefreshTab() override {}

  // The user presses a key or a mouse button.
  void UserActs() { message.UserActed(); }

  // The radio's product type and band code, as its hardware code gives them.
  void SetRadio(const std::string& productType, const std::string& band) {
    store.SetText(CParamIndex(901, 1), productType);
    store.SetText(CParamIndex(901, 2), band);
  }

  QuietModelHost model;
  CustomisationStore store;
  CCustomisationStoreAccess access{store};
  CStoreListGridRules rules{store};
  int modified = 0;
  std::string status;
  bool parameterError = false;
  CStatusMessage message{[this](const std::string& text) { status = text; }};
};
