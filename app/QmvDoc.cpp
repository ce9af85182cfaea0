#include "app/QmvDoc.h"

#include "app/CustomisationFileAccess.h"
#include "app/Message.h"

namespace {

std::string ErrorText(const std::exception& error) { return error.what(); }

}  // namespace

CQmvDoc::CQmvDoc(const std::string& ruleFile, int accessLevel, CustomisationFileAccess& files)
    : CustomisationStore(0, 0, ruleFile.c_str(), accessLevel), m_files(files) {}

bool CQmvDoc::OnNewDocument() {
  SetDefaults();
  m_strPathName.clear();
  m_bModified = false;
  NotifyTitle();
  return true;
}

// Stage "0" is the store's own load; stage "1" the step after it. The store's load is staged,
// so a failure in stage 0 leaves the customisation as it was.
bool CQmvDoc::OnOpenDocument(const std::string& path) {
  bool loaded = false;
  const auto failed = [&](const std::string& why) {
    CMessage::Critical(std::string(kCorruptedFile).append(loaded ? "1" : "0").append("\n\n") + why);
    NotifyTitle();
    return loaded;
  };
  try {
    m_files.Load(*this, path);
    m_strPathName = path;
    m_bModified = false;
    loaded = true;
    if (m_observer.afterSerialize) m_observer.afterSerialize();
  } catch (const std::exception& error) {
    return failed(ErrorText(error));
  } catch (const std::string& text) {
    return failed(text);
  }
  NotifyTitle();
  return true;
}

bool CQmvDoc::OnSaveDocument(const std::string& path) {
  try {
    m_files.Save(*this, path);
  } catch (const std::exception& error) {
    CMessage::Critical("The customisation could not be saved to " + path + ".\n\n" +
                       ErrorText(error));
    return false;
  } catch (const std::string& text) {
    CMessage::Critical("The customisation could not be saved to " + path + ".\n\n" + text);
    return false;
  }
  m_strPathName = path;
  m_bModified = false;
  NotifyTitle();
  if (m_observer.afterSerialize) m_observer.afterSerialize();
  return true;
}

void CQmvDoc::SerializeStore(const std::string& path) { m_files.Load(*this, path); }

void CQmvDoc::SetPathName(const std::string& path) {
  m_strPathName = path;
  NotifyTitle();
}

std::string CQmvDoc::GetTitle() const {
  if (m_strPathName.empty()) return "untitled";
  const auto slash = m_strPathName.find_last_of('/');
  return slash == std::string::npos ? m_strPathName : m_strPathName.substr(slash + 1);
}

void CQmvDoc::SetModifiedFlag(bool modified) {
  if (m_bModified == modified) return;
  m_bModified = modified;
  NotifyTitle();
}

void CQmvDoc::NotifyTitle() {
  if (m_observer.titleChanged) m_observer.titleChanged();
}
