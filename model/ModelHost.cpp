/*
 * Keeps the one installed host in a pointer it does not own and supplies the default clock.
 */
#include "model/ModelHost.h"

namespace {
ModelHost* g_host = nullptr;
}

ModelHost* ModelHost::Current() { return g_host; }

void ModelHost::Install(ModelHost* host) { g_host = host; }

std::tm ModelHost::LocalTimeNow() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}
