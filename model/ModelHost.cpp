#include "model/ModelHost.h"

namespace {
ModelHost* g_host = nullptr;
}

ModelHost* ModelHost::Current() { return g_host; }

void ModelHost::Install(ModelHost* host) { g_host = host; }
