#pragma once
// A page host over a default customisation of the installation's rules at the Engineering
// level, for the benchmarks that build pages.

#include "editing/CustomisationStoreAccess.h"
#include "editing/ListGridRules.h"
#include "editing/PageHost.h"
#include "model/CustomisationStore.h"
#include "model/QuietModelHost.h"

class BenchPageHost : public CPageHost {
 public:
  BenchPageHost() { store.SetDefaults(); }
  CEditingStore& Store() override { return access; }
  CListGridRules& GridRules() override { return rules; }
  void SetModifiedFlag() override {}
  void SetStatusText(const std::string&) override {}
  void SetParameterError(bool) override {}
  void UpdateTabTitle(int) override {}
  void RefreshTab() override {}

  QuietModelHost model{QV_SOURCE_DIR "/data/TestRule.dat"};
  CustomisationStore store{0, 0, QV_SOURCE_DIR "/data/TestRule.dat", 3};
  CCustomisationStoreAccess access{store};
  CStoreListGridRules rules{store};
};
