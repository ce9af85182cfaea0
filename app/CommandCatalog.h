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

// What a command does with a value typed into the page and not yet left.
enum class TypedValueUse {
  Takes,      // commits it first, and does not run over a value the page refuses
  WorksOnIt,  // works on the typed text itself (the clipboard, Set to Default)
  LeavesIt,   // reads and changes nothing of the customisation (help), or asks itself (Exit)
};
// Any id the catalogue does not single out (the View menu's page commands too) takes it.
TypedValueUse UseOfTypedValue(int id);

// Every command of the frame; null for an unknown id.
const CommandInfo* FindCommand(int id);
const std::vector<CommandInfo>& AllCommands();

// The menus and the tool-bar buttons (0 = separator) of a set; empty for an unknown set.
const std::vector<MenuInfo>& MenuSet(int setId);
const std::vector<int>& ToolBarSet(int setId);
