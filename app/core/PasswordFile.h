#pragma once
// The installation's password file: its users and the installation's own level.
//
// user.dat is the master and the only file read; every change is made on the slave user.slv,
// which is written completely, flushed to disk and then renamed over user.dat in one atomic
// step, so that user.dat is never missing or half written. user.bak keeps the previous master
// while a change is under way.
//
// Layout: a 16-byte header and 52-byte user records. Every data byte is stored as
// (plain + key[offset mod key length]) mod 256 at its absolute file offset; the header and each
// record end in a running CRC register (2 bytes) and a CRC-16/USB of their stored bytes
// (2 bytes, high byte first, not scrambled).
//
// Every operation opens the files it needs and closes them again; failures throw
// CPwdFileError.

#include "app/core/PasswordHash.h"
#include "app/core/PwdFileError.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct PwdFileHeader {
  std::int32_t askFlag = 0;
  std::int32_t rootFlag = 0;
  std::int32_t installationLevel = 0;
  std::uint16_t crc = 0;
};

struct PwdUserRecord {
  std::uint8_t deletedFlag = 0;
  std::array<char, 9> name{};
  pwdhash::Field password{};
  std::uint8_t unused = 0;
  std::int32_t accessLevel = 0;
  std::uint16_t crc = 0;

  bool IsDeleted() const { return deletedFlag != 0; }
  std::string Name() const;
};

// Installation levels in the header.
enum PwdInstallationLevel { kInstallFieldDealer = 1, kInstallService = 2, kInstallEngineering = 3 };

// The moments of a change at which the files on disk differ; reported to a step observer.
enum class PwdFileStep {
  CopyMasterToSlave,
  WriteSlave,
  RenameMasterAsBackup,
  RenameSlaveAsMaster,
  RemoveBackup
};

class CPasswordFile {
 public:
  static constexpr std::size_t kHeaderSize = 16;
  static constexpr std::size_t kRecordSize = 52;
  static constexpr std::size_t kMaxNameLength = 8;
  static constexpr const char* kDefaultScrambleKey = "TrElMa";
  static constexpr const char* kOverwriteQuestion =
      "A password file already exists.\nDo you wish to overwrite it?";

  using YesNoQuestion = std::function<bool(std::string_view text)>;
  using StepObserver = std::function<void(PwdFileStep)>;

  // `directory` holds user.dat, user.slv and user.bak. The scramble key is a setting whose
  // default is the program's own key; files written with one key are read only with it.
  explicit CPasswordFile(std::string directory, std::string scrambleKey = kDefaultScrambleKey,
                         std::uint32_t hashIterations = pwdhash::kDefaultIterations);
  ~CPasswordFile();
  CPasswordFile(const CPasswordFile&) = delete;
  CPasswordFile& operator=(const CPasswordFile&) = delete;

  PwdFileHeader GetHeader();
  int GetAskFlag();
  int GetRootFlag();
  int GetInstallationLevel();
  void SetAskFlag(int value);
  void SetRootFlag(int value);
  // field 0 ask flag, 1 root flag, 2 installation level; any other field changes nothing.
  void SetHeaderField(int field, int value);

  // Writes a new file whose only user is "root" with the given password and level. When
  // user.dat exists, `askOverwrite` is asked kOverwriteQuestion; No returns false.
  bool Create(std::string_view password, int accessLevel, const YesNoQuestion& askOverwrite);

  bool FindUser(std::string_view name, PwdUserRecord& record, bool openAndClose);
  int CountUsers(int accessLevel);
  void ListUsers(std::vector<std::string>& names, int maxLevel, std::string_view excludedName);
  // Whether `password` is the password of the first live user of that name (code 17 when
  // there is none). Stored passwords are never given out.
  bool VerifyPassword(std::string_view name, std::string_view password);
  // A live record for AddUser with the password hashed. Throws code 14 for a password over
  // 32 characters, 15 for a level outside 0 to 3, std::invalid_argument for a name over 8.
  PwdUserRecord NewUserRecord(std::string_view name, std::string_view password,
                              int accessLevel) const;
  // Appends a record; deleted records are dropped and the file rewritten (compaction).
  void AddUser(const PwdUserRecord& record);
  // Marks the first live record of that name deleted and wipes its password bytes.
  void DeleteUser(std::string_view name);
  // Replaces the password after checking the existing one (code 16 when it is wrong).
  bool ChangePassword(std::string_view name, std::string_view existing,
                      std::string_view newPassword);

  // At start-up: a change interrupted while user.dat was missing leaves user.bak; it becomes
  // user.dat again. Returns true when it restored the backup.
  bool RestoreInterruptedChange();

  // Called before each step of a change (tests use it to interrupt a change).
  void SetStepObserver(StepObserver observer) { m_stepObserver = std::move(observer); }

  std::string MasterPath() const;
  std::string SlavePath() const;
  std::string BackupPath() const;

 private:
  enum class Stream { Master, Slave };

  template <typename Operation>
  auto Guarded(Operation operation) -> decltype(operation());
  void CloseAllQuietly() noexcept;
  void Notify(PwdFileStep step);

  void OpenMaster();
  void CloseMaster();
  void OpenSlave(bool create, int failureCode);
  void CloseSlave();

  PwdFileHeader ReadHeader();
  void WriteHeader(const PwdFileHeader& header);
  PwdUserRecord ReadRecord();
  void WriteRecord(const PwdUserRecord& record);
  std::uint16_t ReadCheckedBlock(std::uint8_t* plain, std::size_t size);
  void WriteCheckedBlock(std::uint8_t* plain, std::size_t size);

  std::uint8_t ReadByte(bool scrambled, std::uint16_t& crcRegister);
  void WriteByte(std::uint8_t value, bool scrambled, std::uint16_t& crcRegister);
  void ReadBytes(std::uint8_t* plain, std::size_t count, std::uint16_t& crcRegister);
  void WriteBytes(const std::uint8_t* plain, std::size_t count, std::uint16_t& crcRegister);
  std::uint16_t ReadRawWord();
  void WriteRawWord(std::uint16_t word);
  std::uint8_t Scramble(std::uint8_t plain, long offset) const;
  std::uint8_t Unscramble(std::uint8_t stored, long offset) const;
  static std::uint16_t CrcUpdate(std::uint16_t crcRegister, std::uint8_t stored);

  long Position(Stream stream);
  void Seek(Stream stream, long offset, int origin);
  long RecordCount();
  long FindRecordOffset(std::string_view name, int notFoundCode, const char* notFoundText,
                        PwdUserRecord& record);
  void RewriteRecordAt(long offset, const PwdUserRecord& record);
  template <typename Visitor>
  void ForEachRecord(Visitor visit);

  void CopyMasterToSlave();
  void RenameMasterAsBackup();
  void RenameSlaveAsMaster();
  void RemoveBackup();

  std::string m_directory;
  std::string m_key;
  std::uint32_t m_hashIterations;
  StepObserver m_stepObserver;
  std::FILE* m_master = nullptr;
  std::FILE* m_slave = nullptr;
};
