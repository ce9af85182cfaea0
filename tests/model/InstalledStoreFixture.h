#pragma once
// A customisation store of the installation's rule file holding every rule default, set up for
// band TS, as the active document's store.

#include <memory>
#include <string>

#include "RuleFileFixture.h"
#include "model/CustomisationStore.h"
#include "model/RawText.h"

class InstalledStoreFixture : public RuleFileFixture {
 protected:
  InstalledStoreFixture() {
    host.radioType = "BK1";
    host.radioBand = "TS";
    host.ruleFilePath = InstalledRuleFile();
    store = std::make_unique<CustomisationStore>(0, 0, host.ruleFilePath.c_str(), 3);
    store->SetDefaults();
    host.activeStore = store.get();
  }
  ~InstalledStoreFixture() override { host.activeStore = nullptr; }

  std::string Raw(const CParamIndex& index) { return RawText(*store, index); }
  void SetRaw(const CParamIndex& index, const std::string& text) {
    SetRawText(*store, index, text);
  }

  std::unique_ptr<CustomisationStore> store;
};
