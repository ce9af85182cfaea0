#pragma once
// The program's command line: at most one flag, /A (open the alignment tool after log-on) or
// /D (automatic download, then exit), followed by exactly one file name; or a file name alone.
// Parsing only records what is to be done; the main frame carries it out after log-on.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CCommandLineParser {
 public:
  using WarningSink = std::function<void(const std::string& text)>;

  // `currentDirectory` is the working directory at start, used to complete relative names.
  explicit CCommandLineParser(std::string currentDirectory = {});

  // Fills the flags and the file name from the argument part of the command line. Every fault
  // is reported once through `warn`; afterwards no flag and no file name are held, so the
  // program starts as if the command line were empty.
  void Parse(std::string_view commandLine, const WarningSink& warn);

  // Completes `name` to a full path with the directory recorded at start. False when the
  // name has no file part.
  bool BuildFullPath(const std::string& name, std::string& fullPath) const;

  bool IsDownloadFlagSet() const { return m_bDownload; }
  bool IsAlignFlagSet() const { return m_bAlign; }
  const std::string& GetFileName() const { return m_strFileName; }

  // Joins program arguments into one command line: the first is quoted when it holds blanks,
  // as a shell hands a single quoted path to the program.
  static std::string JoinArguments(const std::vector<std::string>& arguments);

 private:
  void Clear();

  std::string m_strCurrentDirectory;
  bool m_bDownload = false;
  bool m_bAlign = false;
  std::string m_strFileName;
};
