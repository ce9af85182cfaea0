#pragma once
// What Find File shows of a file without loading it: the description written into a binary
// customisation or template (.cst, .ctt) and the first 160 bytes of a radio software file
// (.drs). Other files have no description.

#include <string>

struct FileDescription {
  enum class Result { Read, NoDescription, CannotOpen, ReadFailed };
  Result result = Result::NoDescription;
  std::string text;  // program text, up to the first zero byte
};

FileDescription ReadFileDescription(const std::string& path);
