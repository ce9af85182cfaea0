#pragma once
// The View menu's page commands: each opens the page of a fixed parameter (found by the
// parameter's rule, not by the command) or selects a tab. Rows without a path are commands that
// only other code sends.

#include <span>

#include "model/TabIndex.h"

struct PageCommand {
  int id;
  const char* path;  // under View, parts separated by " > "; "" when not in the menu
  int number;
  int subIndex1;
  int subIndex2;
};

struct TabCommand {
  int id;
  const char* path;
  int tab;
};

std::span<const PageCommand> PageCommandRows();
std::span<const TabCommand> TabCommandRows();

// View > Security > Access To Terminal > Pin Entry: page 4 of the Security tab.
constexpr int kPinEntryCommand = 40008;
constexpr const char* kPinEntryPath = "Security > Access To Terminal > Pin Entry";
constexpr int kPinEntryPage = 4;
// Menu items whose text or enabling follow the radio's product-type code.
constexpr int kVehicleAdaptorCommand = 32839;
constexpr int kJackSocketCommand = 40166;
