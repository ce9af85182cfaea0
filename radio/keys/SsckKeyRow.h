#pragma once
// One stored key with the header of the delivery it came in, as the key database hands it to the
// key-programming commands and the status reports.

#include <optional>
#include <string>

struct SsckKeyRow {
  long long ssckId = 0;
  long long fileId = 0;
  std::string timeAndDate;  // the delivery's date and time, "YYYY-MM-DD HH:MM:SS"
  std::string sender;
  std::string receiver;
  std::string tei;
  std::string itsi;
  std::string sckn;
  std::string sckVn;
  std::string ssck;
  std::string rso;
  int status = 0;  // 1 once written into a radio
};

namespace ssck {

constexpr int kLastKeyNumber = 31;

// The key number of an [SCKN] text read as hexadecimal, or nothing when the text is empty, not
// hexadecimal or beyond the radio's 32 keys: such a row is neither shown nor written.
std::optional<int> KeyNumberOf(const std::string& sckn);

}  // namespace ssck
