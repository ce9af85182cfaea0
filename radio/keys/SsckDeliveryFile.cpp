#include "radio/keys/SsckDeliveryFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "platform/FileReading.h"

namespace {

constexpr int kFirstRecordField = 17;

// The hexadecimal trailer holds at most the eight digits of a 32-bit CRC.
constexpr std::size_t kMaxCrcDigits = 8;

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsHexDigit(char ch) {
  return IsDigit(ch) || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f');
}
int HexValue(char ch) { return IsDigit(ch) ? ch - '0' : (ch | 0x20) - 'a' + 10; }

std::string_view Stripped(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool AllHex(std::string_view text) {
  for (const char ch : text)
    if (!IsHexDigit(ch)) return false;
  return !text.empty();
}

// The decimal value of a text of digits only, or nothing. At most nine digits, so no overflow.
std::optional<long> Decimal(std::string_view text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  long value = 0;
  for (const char ch : text) {
    if (!IsDigit(ch)) return std::nullopt;
    value = value * 10 + (ch - '0');
  }
  return value;
}

// The numbers of a text made of three groups of digits of the given widths ("20261201" read as
// 4, 2 and 2 digits), or nothing.
std::optional<std::array<int, 3>> DigitGroups(std::string_view text,
                                              std::array<std::size_t, 3> widths) {
  if (text.size() != widths[0] + widths[1] + widths[2]) return std::nullopt;
  std::array<int, 3> values{};
  std::size_t at = 0;
  for (std::size_t group = 0; group < values.size(); at += widths[group++]) {
    const std::optional<long> value = Decimal(text.substr(at, widths[group]));
    if (!value) return std::nullopt;
    values[group] = static_cast<int>(*value);
  }
  return values;
}

// A key number or version: decimal, or hexadecimal after "0x" or "0X".
std::optional<long> KeyNumber(std::string_view text) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    if (text.size() > 8 || !AllHex(text)) return std::nullopt;
    long value = 0;
    for (const char ch : text) value = value * 16 + HexValue(ch);
    return value;
  }
  return Decimal(text);
}

std::string HexText(long value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*lX", width, value);
  return text;
}

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// The "0x" that the supplier writes before the sealed key and the RSO.
bool IsHexPrefix(std::string_view text) { return text == "0x" || text == "0X"; }

// One key record field, stripped of its blanks: a marker, the TEI, ",", the SCKN, ",", the
// SCK-VN, ",0x", the sealed key, ",0x", the RSO, and nothing more. A record shorter than 82
// characters is read as if padded with blanks; a longer one, or one whose fields do not fit the
// 82, is refused, and so is every field that does not hold what its place in the record takes.
ssck::KeyRecord ParseKeyRecord(std::string_view field) {
  if (field.empty()) throw std::string("Empty Key Record");
  if (field.size() > ssck::kKeyRecordLength) throw std::string("Bad Key Record Length");
  std::string padded(field);
  padded.resize(ssck::kKeyRecordLength, ' ');
  const std::string_view record = padded;

  constexpr std::size_t kTeiStart = 1, kTeiLength = 15, kScknStart = kTeiStart + kTeiLength + 1;
  constexpr std::size_t kSsckLength = 30, kRsoLength = 20, kPrefixLength = 2;
  const std::string_view tei = record.substr(kTeiStart, kTeiLength);
  // A radio gives its TEI as 15 decimal digits, one for each of its nibbles: only such a TEI
  // selects a radio's keys.
  if (!std::all_of(tei.begin(), tei.end(), IsDigit) || record[kScknStart - 1] != ',')
    throw std::string("Bad TEI");
  const std::size_t scknEnd = record.find(',', kScknStart);
  if (scknEnd == std::string::npos) throw std::string("Bad SCKN");
  const std::size_t versionEnd = record.find(',', scknEnd + 1);
  if (versionEnd == std::string::npos) throw std::string("Bad SCK-VN");
  const std::size_t ssckStart = versionEnd + 1 + kPrefixLength;
  const std::size_t rsoComma = ssckStart + kSsckLength, rsoStart = rsoComma + 1 + kPrefixLength;
  if (rsoStart + kRsoLength > ssck::kKeyRecordLength) throw std::string("Bad Key Record Length");

  const std::optional<long> sckn = KeyNumber(record.substr(kScknStart, scknEnd - kScknStart));
  if (!sckn || *sckn > 31) throw std::string("Bad SCKN");
  const std::optional<long> version =
      KeyNumber(record.substr(scknEnd + 1, versionEnd - scknEnd - 1));
  if (!version || *version > 0xFFFF) throw std::string("Bad SCK-VN");

  ssck::KeyRecord key;
  key.tei = tei;
  key.sckn = HexText(*sckn, 2);
  key.sckVn = HexText(*version, 4);
  key.ssck = record.substr(ssckStart, kSsckLength);
  key.rso = record.substr(rsoStart, kRsoLength);
  // The sealed key ends where ",0x" and the RSO begin; the RSO ends the record.
  if (!IsHexPrefix(record.substr(versionEnd + 1, kPrefixLength)) || !AllHex(key.ssck) ||
      record[rsoComma] != ',' || !IsHexPrefix(record.substr(rsoComma + 1, kPrefixLength)))
    throw std::string("Bad SSCK");
  if (!AllHex(key.rso) ||
      record.find_first_not_of(' ', rsoStart + kRsoLength) != std::string_view::npos)
    throw std::string("Bad RSO");
  return key;
}

// Reads one line without its end (LF, or CR LF as Windows writes it). False at the end of the file.
// Stops reading a line once it is too long to be one of the file's, so no line is held whole.
bool ReadLine(std::istream& in, std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  char ch;
  bool any = false;
  while (in.get(ch)) {
    any = true;
    if (ch == '\n') break;
    if (line.size() > ssck::kMaxLineLength) {
      tooLong = true;
      return true;
    }
    line.push_back(ch);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > ssck::kMaxLineLength) tooLong = true;
  return any;
}

}  // namespace

std::string ssck::DeliveryTime::IsoText() const {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                second);
  return text;
}

CDeliveryFileError::CDeliveryFileError(const std::string& text, int line)
    : std::runtime_error(line > 0 ? text + " at line " + std::to_string(line) : text),
      m_text(text),
      m_line(line) {}

// Fills a fresh CSsckDeliveryFile field by field, line by line.
class CDeliveryFileParser {
 public:
  explicit CDeliveryFileParser(CSsckDeliveryFile& file) : m_file(file) {}

  // True once the trailer has been read and checked.
  bool Line(std::string_view rest) {
    for (std::size_t end; (end = rest.find(';')) != std::string_view::npos;
         rest.remove_prefix(end + 1)) {
      const std::string_view field = rest.substr(0, end);
      m_file.UpdateCrc(field);
      m_file.UpdateCrc(";");
      Field(Stripped(field));
    }
    if (rest.find(':') != std::string_view::npos) {
      Trailer(rest);
      return true;
    }
    // A line ends with its last field: anything but blanks after it is a field cut short.
    if (!Stripped(rest).empty()) Fail("No End of Field Marker Found");
    m_file.UpdateCrc(rest);
    return false;
  }

  void Fail(const std::string& text) const { throw CDeliveryFileError(text, m_line); }
  void NextLine() { ++m_line; }
  int LineNumber() const { return m_line; }

 private:
  void Field(std::string_view text) {
    const int number = m_field++;
    switch (number) {
      case 0:
        if (text != "1,0" && text != "1,1") Fail("Bad File Format");
        break;
      case 1:
        Date(text);
        break;
      case 2:
        Time(text);
        break;
      case 3:
        m_file.m_sender = text;
        break;
      case 4:
        m_file.m_receiver = text;
        break;
      case 5:
        m_file.m_batchNumber = text;
        break;
      case 6:
        if (text != "CRC32") Fail("Bad CRC Name");
        break;
      case 7:
        if (text != "140") Fail("Bad INFOCODE");
        break;
      case 13:
        m_file.m_threeFieldInfo = text;
        break;
      case 14:
      case 15:
        m_file.m_threeFieldInfo.append(" ; ").append(text);
        break;
      case 16:
        KeyCount(text);
        break;
      default:
        if (number >= kFirstRecordField) Record(text);
        break;
    }
  }

  void Date(std::string_view text) {
    const auto date = DigitGroups(text, {4, 2, 2});
    if (!date || (*date)[0] < 1900 || (*date)[1] < 1 || (*date)[1] > 12 || (*date)[2] < 1 ||
        (*date)[2] > DaysInMonth((*date)[0], (*date)[1]))
      Fail("Bad Date Format");
    ssck::DeliveryTime& time = m_file.m_timeAndDate;
    time.year = (*date)[0];
    time.month = (*date)[1];
    time.day = (*date)[2];
  }

  void Time(std::string_view text) {
    const auto clock = DigitGroups(text, {2, 2, 2});
    if (!clock || (*clock)[0] > 23 || (*clock)[1] > 59 || (*clock)[2] > 59) Fail("Bad Time Format");
    ssck::DeliveryTime& time = m_file.m_timeAndDate;
    time.hour = (*clock)[0];
    time.minute = (*clock)[1];
    time.second = (*clock)[2];
  }

  void KeyCount(std::string_view text) {
    const std::optional<long> count = Decimal(text);
    if (!count || *count > ssck::kMaxKeyCount) Fail("Bad Key Count");
    m_keyCount = *count;
    m_file.m_records.reserve(static_cast<std::size_t>(std::min<long>(m_keyCount, 4096)));
  }

  void Record(std::string_view text) {
    if (static_cast<long>(m_file.m_records.size()) >= m_keyCount) Fail("Bad Key Count");
    try {
      m_file.m_records.push_back(ParseKeyRecord(text));
    } catch (const std::string& reason) {
      Fail(reason);
    }
  }

  void Trailer(std::string_view text) {
    if (m_field < kFirstRecordField) Fail("Bad File Format");
    if (static_cast<long>(m_file.m_records.size()) != m_keyCount) Fail("Bad Key Count");
    text = Stripped(text);
    std::size_t digits = 0;
    std::uint32_t expected = 0;
    while (digits < text.size() && IsHexDigit(text[digits]))
      expected = expected * 16 + static_cast<std::uint32_t>(HexValue(text[digits++]));
    if (digits == 0 || digits > kMaxCrcDigits || m_file.GetCrc() != expected) Fail("Bad CRC32");
  }

  CSsckDeliveryFile& m_file;
  int m_line = 0;
  int m_field = 0;
  long m_keyCount = 0;
};

void CSsckDeliveryFile::Read(const std::string& path) {
  platform::FileInStream in(path);
  if (const std::error_code error = in.OpenError())
    throw CDeliveryFileError(
        platform::IsNotAFile(error) ? platform::DescribeReadFailure(path, error) : "File Not Found",
        0);

  CSsckDeliveryFile read;
  CDeliveryFileParser parser(read);
  std::string line;
  bool tooLong = false;
  while (ReadLine(in, line, tooLong)) {
    parser.NextLine();
    if (tooLong) parser.Fail("Line Too Long");
    if (parser.Line(line)) {
      *this = std::move(read);
      return;
    }
  }
  if (in.bad()) throw CDeliveryFileError("File Not Read", parser.LineNumber());
  throw CDeliveryFileError("Bad File Format: no CRC trailer", parser.LineNumber());
}
