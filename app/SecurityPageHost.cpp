/*
 * Keeps one program-wide pointer to the security host without owning it.
 */
#include "app/SecurityPageHost.h"

namespace {

CSecurityHost* g_frameHost = nullptr;

}  // namespace

CSecurityHost* FrameSecurityHost() { return g_frameHost; }

void SetFrameSecurityHost(CSecurityHost* host) { g_frameHost = host; }
