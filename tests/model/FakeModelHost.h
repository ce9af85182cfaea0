#pragma once
// A ModelHost for tests: records what the model asked of the outside world. Installed for its
// lifetime.

#include <algorithm>
#include <string>
#include <vector>

#include "model/ModelHost.h"

class FakeModelHost : public ModelHost {
 public:
  FakeModelHost() { Install(this); }
  ~FakeModelHost() override { Install(nullptr); }

  int GetUnicodeState() const override { return unicodeState; }
  void SetUnicodeState(int state) override { unicodeState = state; }

  std::string GetRadioBand() const override { return radioBand; }
  void RemoveAllBands() override { bands.clear(); }
  void AddBand(const std::string& code) override {
    if (std::find(bands.begin(), bands.end(), code) == bands.end()) bands.push_back(code);
  }
  std::string GetProgrammerVersion() const override { return programmerVersion; }

  bool IsLinkWasUp() const override { return linkWasUp; }
  bool IsShowLegacy() const override { return showLegacy; }

  int unicodeState = 0;
  std::string radioBand;
  std::vector<std::string> bands;
  std::string programmerVersion;
  bool linkWasUp = false;
  bool showLegacy = false;
};
