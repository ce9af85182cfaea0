#pragma once
// What Find File shows of a file without loading it: the description written into a binary
// customisation or template (.cst, .ctt) and the first 160 bytes of a radio software file
// (.drs). Other files have no description. A name that holds no file (a folder, a named pipe, a
// device) is refused at once, with the reason in `text`.

#include <string>

struct FileDescription {
  enum class Result { Read, NoDescription, CannotOpen, ReadFailed, NotAFile };
  Result result = Result::NoDescription;
  // Read: program text, up to the first zero byte; NotAFile: what stands there, for the user.
  std::string text;
};

FileDescription ReadFileDescription(const std::string& path);
