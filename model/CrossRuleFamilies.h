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
// Menus and subject cards (3010, 3011, 3150) and navigate-to-card shortcuts (3430, 3431).
std::span<const CrossRule> MenuCrossRules();
// Soft keys, stack-change sequences, remote-control keys and keypad keys.
std::span<const CrossRule> KeyCrossRules();
// Quick-group select keys, quick groups and the default quick group.
std::span<const CrossRule> QuickGroupCrossRules();
// User-interface and protocol settings, location and data reports.
std::span<const CrossRule> InterfaceCrossRules();
// Alarms and the live microphone.
std::span<const CrossRule> AlarmCrossRules();
// Accessory and audio settings with their warnings, and options of the radio type.
std::span<const CrossRule> AudioCrossRules();
// Language and character-set settings.
std::span<const CrossRule> LanguageCrossRules();
// Dialling modes of identities and the dialling algorithms (9200).
std::span<const CrossRule> DiallingCrossRules();
// The SCK material's keys and RSOs against their sealing types (6001).
std::span<const CrossRule> SckMaterialCrossRules();
