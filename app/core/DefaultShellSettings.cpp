#include "app/core/DefaultShellSettings.h"

DefaultShellSettings::DefaultShellSettings(std::string installationDir)
    : m_installationDir(std::move(installationDir)) {
  if (!m_installationDir.empty() && m_installationDir.back() != '/') m_installationDir += '/';
}
