#pragma once
// A control of a dialog that level-1 validation refreshes after a check: shown or hidden and
// enabled or disabled as the visibility and enabling of its own parameter say.

#include "model/ParamIndex.h"

class ValidatedControl {
 public:
  virtual ~ValidatedControl() = default;
  virtual void SetControlEnabled(bool enabled) = 0;
  virtual void SetControlVisible(bool visible) = 0;
};

// A control and the parameter whose state it follows.
struct ControlBinding {
  ValidatedControl* control;
  CParamIndex index;
};
