#pragma once
// The customisation templates (*.ctt) of the installation directory.

#include <string>
#include <vector>

// The file names (without the directory) of the regular *.ctt files in `dir`, sorted; none
// when the directory cannot be read.
std::vector<std::string> TemplateFileNames(const std::string& dir);
