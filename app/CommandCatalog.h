#pragma once
// The main frame's commands as data: each command's text, shortcut and tool-bar icon, and the
// menus and tool bars of the three sets (normal, validation in progress, alignment tool).

#include <string>
#include <vector>

struct CommandInfo {
  int id;
  const char* text;      // menu text with its mnemonic
  const char* shortcut;  // key sequence, "" for none
  const char* icon;      // tool-bar icon in the resources, "" for none
  const char* tip;       // status tip
  bool checkable = false;
};

struct MenuInfo {
  const char* title;
  std::vector<int> items;  // command ids; 0 is a separator
};

// Every command of the frame; null for an unknown id.
const CommandInfo* FindCommand(int id);
const std::vector<CommandInfo>& AllCommands();

// The menus and the tool-bar buttons (0 = separator) of a set; empty for an unknown set.
const std::vector<MenuInfo>& MenuSet(int setId);
const std::vector<int>& ToolBarSet(int setId);
