#pragma once
// Which kind of radio is being aligned. A radio is a portable unless its hardware code begins
// with the mobile letter 'B', as everywhere else in the program; the alignment tool sets its
// portable flag from this one test only.

#include <string>

bool IsPortableHardwareCode(const std::string& hardwareCode);
