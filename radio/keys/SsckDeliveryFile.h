#pragma once
// The key supplier's delivery file: a header of ";"-terminated fields, one field per key record
// and a trailer with the CRC-32/BZIP2 of every field. Read checks the whole file before the
// object takes any of it, so a refused file leaves the object as it was.

#include "radio/keys/Crc32Bzip2.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ssck {

constexpr std::size_t kKeyRecordLength = 82;
constexpr std::size_t kMaxLineLength = 254;
// More keys than any delivery holds; a larger count is refused before anything is kept for it.
constexpr long kMaxKeyCount = 1000000;

// A date and time of day as the file gives them.
struct DeliveryTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // "YYYY-MM-DD HH:MM:SS", so that texts sort in time order.
  std::string IsoText() const;
};

// One key of the delivery, its numbers already in the stored form.
struct KeyRecord {
  std::string tei;    // the radio's 15-character TEI, as written
  std::string sckn;   // key number 0-31 as two hexadecimal digits
  std::string sckVn;  // key version as four hexadecimal digits
  std::string ssck;   // 30 hexadecimal digits
  std::string rso;    // 20 hexadecimal digits
};

}  // namespace ssck

// A refused delivery file: the reason and the line it was found on (0 when no line applies).
class CDeliveryFileError : public std::runtime_error {
 public:
  CDeliveryFileError(const std::string& text, int line);
  const std::string& Text() const { return m_text; }
  int Line() const { return m_line; }

 private:
  std::string m_text;
  int m_line;
};

class CSsckDeliveryFile {
 public:
  // Parses and checks the file at `path`; throws CDeliveryFileError ("File Not Found", or what
  // stands there when the name holds no file).
  void Read(const std::string& path);

  int GetKeyCount() const { return static_cast<int>(m_records.size()); }
  const std::vector<ssck::KeyRecord>& GetRecords() const { return m_records; }
  const std::string& GetSender() const { return m_sender; }
  const std::string& GetReceiver() const { return m_receiver; }
  const std::string& GetBatchNumber() const { return m_batchNumber; }
  const std::string& GetThreeFieldInfo() const { return m_threeFieldInfo; }
  const ssck::DeliveryTime& GetTimeAndDate() const { return m_timeAndDate; }

  void UpdateCrc(std::string_view bytes) { m_crc.Update(bytes); }
  std::uint32_t GetCrc() const { return m_crc.Value(); }

 private:
  friend class CDeliveryFileParser;

  ssck::Crc32Bzip2 m_crc;
  std::string m_sender;
  std::string m_receiver;
  std::string m_batchNumber;
  std::string m_threeFieldInfo;
  ssck::DeliveryTime m_timeAndDate;
  std::vector<ssck::KeyRecord> m_records;
};
