#pragma once
// The program's command line: at most one flag, /A (open the alignment tool after log-on) or
// /D (automatic download, then exit), followed by exactly one file name; or a file name alone.
// An argument is a flag when it is "/" and letters; any other, an absolute path such as /x.cst
// included, is a file name.
// Parsing only records what is to be done; the main frame carries it out after log-on.

#include <functional>
#include <string>
#include <vector>

class CCommandLineParser {
 public:
  using WarningSink = std::function<void(const std::string& text)>;

  // `currentDirectory` is the working directory at start, used to complete relative names.
  explicit CCommandLineParser(std::string currentDirectory = {});

  // Fills the flags and the file name from the program's arguments (without the program's own
  // name). Each argument is one item as the shell handed it over, so a file name may hold
  // blanks. Every fault is reported once through `warn`; afterwards no flag and no file name
  // are held, so the program starts as if the command line were empty.
  void Parse(const std::vector<std::string>& arguments, const WarningSink& warn);

  // Completes `name` to a full path with the directory recorded at start. False when the
  // name has no file part.
  bool BuildFullPath(const std::string& name, std::string& fullPath) const;

  bool IsDownloadFlagSet() const { return m_bDownload; }
  bool IsAlignFlagSet() const { return m_bAlign; }
  const std::string& GetFileName() const { return m_strFileName; }
  // The arguments asked for an automatic download (a flag /D or /d), whether or not the command
  // line was valid: the script that started the program waits for the download's report.
  bool IsDownloadRequested() const { return m_bDownloadRequested; }

 private:
  void Clear();

  std::string m_strCurrentDirectory;
  bool m_bDownload = false;
  bool m_bAlign = false;
  bool m_bDownloadRequested = false;
  std::string m_strFileName;
};
