#pragma once
// The outcome of a run started for an automatic download (/D), for the script that started it:
// autorept.txt in the installation directory holds one entry, and the program's exit status
// says whether the radio took the file. The first end of the run is its outcome; whatever ends
// it afterwards (the program closing) changes nothing. The entry is the text the user was shown,
// in UTF-8.

#include <string>

class CAutomaticDownloadReport {
 public:
  // A run for /D begins: its report is `installationDir`'s autorept.txt, from which an earlier
  // run's report is removed. Begun again (the installation directory read from the settings),
  // the run starts over.
  void Begin(const std::string& installationDir);
  // No run for /D: nothing is recorded.
  void Reset() { *this = CAutomaticDownloadReport(); }
  bool IsBegun() const { return !m_strPath.empty(); }
  const std::string& Path() const { return m_strPath; }

  // Removes an earlier run's report; false when it is still there.
  bool RemoveEarlier() const;
  // The run ends with `text` as its entry ("" leaves none), unless it has ended already.
  void End(const std::string& text, bool success = false);
  bool HasEnded() const { return m_bEnded; }
  bool Succeeded() const { return m_bSucceeded; }

 private:
  // Replaces the file's content with `text` and one line end; false when it failed.
  static bool WriteAutoReport(const std::string& path, const std::string& text);

  std::string m_strPath;
  bool m_bEnded = false;
  bool m_bSucceeded = false;
};
