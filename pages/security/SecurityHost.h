#pragma once
// The host the security pages use (CSecurityHost says what they need of it).

#include "app/SecurityPageHost.h"

// Whether the authorisation PIN entered has all its digits, checked before any Update posts
// a security write: otherwise the user is told so and nothing is sent.
bool AuthorisationPinReady();

// The host the pages use: one put in place with SetSecurityHost, else the program's main
// frame's, else (no frame) one with no radio linked.
CSecurityHost& SecurityHost();
// Null restores the main frame's.
void SetSecurityHost(CSecurityHost* host);
