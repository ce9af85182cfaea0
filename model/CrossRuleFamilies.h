#pragma once
// The families of cross-parameter rules, each defined in a file of its own and gathered by
// CrossRuleTable.cpp. A new family is declared here and added to the list there.

#include <span>

#include "model/CrossRuleTable.h"

// System and network parameters: frequencies, ISSI and GSSI ranges, protocol timers and counts,
// gateway timers.
std::span<const CrossRule> SystemCrossRules();
// Talk-group table fields (3300 to 3309).
std::span<const CrossRule> TalkGroupCrossRules();
// User-defined scan lists (3360, 3363).
std::span<const CrossRule> ScanListCrossRules();
// Multigroup members (3390).
std::span<const CrossRule> MultigroupCrossRules();
// Talk-group folders (3800, 3810, 3820 to 3829, 3860).
std::span<const CrossRule> FolderCrossRules();
