#pragma once
// Names of the files the program finds beside itself at start-up.

#include <string>

// The INI file of a program: its path with a final ".exe" (any case) removed and ".ini"
// appended; empty for an empty path. The case of the path is kept: file names here are
// case-sensitive.
std::string IniFileNameFor(const std::string& programPath);

// The directory part of a path, without its final separator ("" when there is none).
std::string DirectoryOf(const std::string& path);

// The rule file of an installation directory that ends in a separator.
std::string RuleFilePathFor(const std::string& installationDir);
