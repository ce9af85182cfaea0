#pragma once
// A customisation store of the installation's rule file holding every rule default, set up for
// a BK1 in band TS unless a test makes another, as the window's document's store.

#include <memory>
#include <string>

#include "RuleFileFixture.h"
#include "model/CustomisationStore.h"
#include "model/RawText.h"

class InstalledStoreFixture : public RuleFileFixture {
 protected:
  InstalledStoreFixture() {
    host.ruleFilePath = InstalledRuleFile();
    MakeDefaultStore("BK1", "TS");
  }
  ~InstalledStoreFixture() override { host.documentStore = nullptr; }

  // Replaces the store by one holding every rule default for a radio of `productType` in
  // `band`, with the hardware code of such a radio applied.
  void MakeStore(const std::string& productType, const std::string& band) {
    MakeDefaultStore(productType, band);
    store->SetHardwareCode(productType + band + "0000000000", false);
  }

  std::string Raw(const CParamIndex& index) { return RawText(*store, index); }
  void SetRaw(const CParamIndex& index, const std::string& text) {
    SetRawText(*store, index, text);
  }

  std::unique_ptr<CustomisationStore> store;

 private:
  // The rule defaults, the settings' radio type and band in place; no hardware code applied.
  void MakeDefaultStore(const std::string& productType, const std::string& band) {
    host.documentStore = nullptr;
    host.radioType = productType;
    host.radioBand = band;
    store = std::make_unique<CustomisationStore>(0, 0, host.ruleFilePath.c_str(), 3);
    store->SetDefaults();
    host.documentStore = store.get();
  }
};
