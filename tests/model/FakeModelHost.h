#pragma once
// A ModelHost for tests: records what the model asked of the outside world. Installed for its
// lifetime.

#include "model/ModelHost.h"

class FakeModelHost : public ModelHost {
 public:
  FakeModelHost() { Install(this); }
  ~FakeModelHost() override { Install(nullptr); }

  int GetUnicodeState() const override { return unicodeState; }
  void SetUnicodeState(int state) override { unicodeState = state; }

  int unicodeState = 0;
};
