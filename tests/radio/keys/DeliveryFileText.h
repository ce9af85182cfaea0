#pragma once
// Delivery files as the key supplier writes them, for tests: one field per line, the CRC
// computed here bit by bit, apart from the program's table-driven one.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace keytest {

inline std::uint32_t BitwiseCrc32Bzip2(std::string_view bytes) {
  std::uint32_t reg = 0xFFFFFFFF;
  for (const unsigned char ch : bytes) {
    reg ^= static_cast<std::uint32_t>(ch) << 24;
    for (int bit = 0; bit < 8; ++bit)
      reg = (reg & 0x80000000u) ? (reg << 1) ^ 0x04C11DB7u : reg << 1;
  }
  return ~reg;
}

inline std::string CrcLine(std::string_view coveredText) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X:", static_cast<unsigned>(BitwiseCrc32Bzip2(coveredText)));
  return text;
}

// A key record laid out as the supplier does: a marker, the TEI, ",", SCKN, ",", SCK-VN, ",0x",
// the sealed key, ",0x", the RSO. With a two-character SCKN and a six-character SCK-VN it is 82
// characters long.
inline std::string KeyRecordText(const std::string& tei, const std::string& sckn,
                                 const std::string& sckVn, const std::string& ssck,
                                 const std::string& rso) {
  return "T" + tei + "," + sckn + "," + sckVn + ",0x" + ssck + ",0x" + rso;
}

inline std::string Ssck(char digit) { return std::string(30, digit); }
inline std::string Rso(char digit) { return std::string(20, digit); }

struct DeliveryFileText {
  std::vector<std::string> header = {"1,1",   "20261201", "093000", "KEYSUP", "DEALER01", "B0042",
                                     "CRC32", "140",      "",       "",       "",         "",
                                     "",      "INFO1",    "INFO2",  "INFO3"};
  std::string keyCount;  // field 16; the number of records when empty
  std::vector<std::string> records;
  std::string lineEnd = "\n";

  // The file's fields: the header, the key count and the records.
  std::vector<std::string> Fields() const {
    std::vector<std::string> fields = header;
    fields.push_back(keyCount.empty() ? std::to_string(records.size()) : keyCount);
    fields.insert(fields.end(), records.begin(), records.end());
    return fields;
  }

  // The whole file with a correct trailer.
  std::string Text() const {
    std::string covered, text;
    for (const std::string& field : Fields()) {
      covered += field + ";";
      text += field + ";" + lineEnd;
    }
    return text + CrcLine(covered) + lineEnd;
  }

  // The default delivery of three keys for two radios.
  static DeliveryFileText ThreeKeys() {
    DeliveryFileText file;
    file.records = {KeyRecordText("100000000000001", "05", "0X0012", Ssck('A'), Rso('1')),
                    KeyRecordText("100000000000001", "07", "000018", Ssck('B'), Rso('2')),
                    KeyRecordText("100000000000002", "0x1f", "0x12", Ssck('C'), Rso('3'))};
    return file;
  }
};

inline void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace keytest
