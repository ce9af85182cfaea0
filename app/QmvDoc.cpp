/*
 * Keeps a document's path, modified flag and title in step with its store as customisations are
 * created, loaded and saved through the file access object. OnOpenDocument and OnSaveDocument
 * change the path and flag only after the file call has returned, so a failed load or save leaves
 * both as they were. Exceptions from that call become message boxes and a false result.
 */
#include "app/QmvDoc.h"

#include "app/CustomisationFileAccess.h"
#include "app/Message.h"
#include "model/BinaryArchive.h"

#include <optional>

namespace {

std::string ErrorText(const std::exception& error) { return error.what(); }

}  // namespace

// The file access object is held by reference and must outlive the document.
CQmvDoc::CQmvDoc(const std::string& ruleFile, int accessLevel, CustomisationFileAccess& files)
    : CustomisationStore(0, 0, ruleFile.c_str(), accessLevel), m_files(files) {}

bool CQmvDoc::OnNewDocument(const ReplaceConsent&) {
  SetDefaults();
  m_strPathName.clear();
  m_bModified = false;
  NotifyTitle();
  return true;
}

// The store's load is staged, so a file that fails leaves the customisation as it was. A
// failure in the step after a load leaves the file loaded.
bool CQmvDoc::OnOpenDocument(const std::string& path, const ReplaceConsent&) {
  bool loaded = false;
  std::optional<std::string> failure;
  try {
    m_files.Load(*this, path);
    m_strPathName = path;
    m_bModified = false;
    loaded = true;
    if (m_observer.afterSerialize) m_observer.afterSerialize();
  } catch (const CNotAFileError& error) {
    CMessage::Critical(error.what());
  } catch (const std::exception& error) {
    failure = ErrorText(error);
  } catch (const std::string& text) {
    failure = text;
  }
  // One message serves both kinds of exception: the fixed first line, a blank line, then the
  // exception's own text.
  if (failure) CMessage::Critical(std::string(kCorruptedFile) + "\n\n" + *failure);
  NotifyTitle();
  return loaded;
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
  // For "/data/fleet" the last slash is at 5, so substr(6) gives "fleet"; a path without a slash
  // is returned whole.
  const auto slash = m_strPathName.find_last_of('/');
  return slash == std::string::npos ? m_strPathName : m_strPathName.substr(slash + 1);
}

void CQmvDoc::SetModifiedFlag(bool modified) {
  // Setting the flag to the value it already has tells the observer nothing.
  if (m_bModified == modified) return;
  m_bModified = modified;
  NotifyTitle();
}

void CQmvDoc::NotifyTitle() {
  // Calling an empty std::function throws, so the test lets the document work before SetObserver.
  if (m_observer.titleChanged) m_observer.titleChanged();
}
