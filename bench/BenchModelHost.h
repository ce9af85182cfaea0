#pragma once
// The model's outside world in a benchmark: the installation's rule file and its default radio.

#include "model/QuietModelHost.h"

class BenchModelHost : public QuietModelHost {
 public:
  BenchModelHost() : QuietModelHost(QV_SOURCE_DIR "/data/TestRule.dat") {}
};
