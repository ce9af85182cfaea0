/*
 * Keeps the installation directory ending in a slash, unless it is empty, and the bands free of
 * duplicates in the order they were added.
 */
#include "app/core/DefaultShellSettings.h"

#include <algorithm>

DefaultShellSettings::DefaultShellSettings(std::string installationDir)
    : m_installationDir(std::move(installationDir)) {
  if (!m_installationDir.empty() && m_installationDir.back() != '/') m_installationDir += '/';
}

void DefaultShellSettings::AddBand(const std::string& code) {
  if (!HasBand(code)) m_bands.push_back(code);
}

bool DefaultShellSettings::HasBand(const std::string& code) const {
  return std::find(m_bands.begin(), m_bands.end(), code) != m_bands.end();
}
