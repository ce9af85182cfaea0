#pragma once

#include <string>
#include <string_view>

// The settings file of a program: its own path with a final ".exe" removed and ".ini" appended,
// so /opt/varnok/qmvprog uses /opt/varnok/qmvprog.ini. Empty for an empty path. The path keeps
// its case: on a case-sensitive file system a lower-cased path would name another file.
std::string IniPathForProgram(std::string_view programPath);
