#pragma once
// Values brought into a page host's customisation as a text .csa file brings them: the file's
// lines are read whatever their rules say, and what the file leaves out stays as it was.

#include <string>
#include <vector>

#include "RuleFilePageHost.h"
#include "model/BinaryArchive.h"
#include "model/TabIndex.h"

// Loads `lines` ("[3800.0] = STRING \"Name\"", one element each) under a file header; the
// hardware code takes its type and band from the settings, as every file's does.
inline void LoadCsaLines(RuleFilePageHost& host, const std::vector<std::string>& lines) {
  std::string text =
      "  Programmer_ID 9473 \r\n  Programmer_Version 1443234563 \r\n  File_ID 1 \r\n"
      "  Date 16/12/2026  Time 18:10:27 \r\n  User_Text_Description    refused values \r\n"
      "  Hardware_Code BK1TS0000000000\r\n";
  for (int group = 0; group < kTabCount; ++group)
    text += "    TAB_Group_" + std::to_string(group) + "  NOT_Validated\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  CArchive file(CArchive::load, "refused.csa", text);
  host.store.Serialize(file);
}
