/*
 * Keeps user records in a scrambled file with a CRC after each block, and changes it by replacing
 * the whole file. Reads go through m_master; writes go to m_slave, a second file that is renamed
 * over user.dat once it is flushed and closed. Changes to an existing file keep a copy as user.bak
 * until the rename is done. Scrambling depends on the file offset, so a byte must be read at the
 * position where it was written. Guarded closes both streams when an operation throws.
 */
#include "app/core/PasswordFile.h"

#include "app/core/Crc16Usb.h"
#include "platform/FileCreation.h"
#include "platform/FileReading.h"

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// Three 32-bit fields make 12 bytes, and the two register bytes make 14. The unscrambled CRC
// follows, so a header takes 16 bytes of the file.
constexpr std::size_t kHeaderBlock = 14;  // scrambled bytes of the header, running register last
// The fields fill bytes 0 to 47 and the register bytes 48 and 49; with the CRC a record takes 52
// bytes of the file.
constexpr std::size_t kRecordBlock = 50;  // scrambled bytes of a record, running register last
// The offsets leave 9 bytes for the name (1 to 9) and 33 for the password hash (10 to 42). The
// arrays of PwdUserRecord are copied at their full size, so they must fit these gaps.
constexpr std::size_t kNameOffset = 1;
constexpr std::size_t kPasswordOffset = 10;
constexpr std::size_t kUnusedOffset = 43;
constexpr std::size_t kLevelOffset = 44;

// The texts of each failure, told apart by the stream concerned.
struct StreamTexts {
  const char* empty;
  // The two "before" texts belong to a stream that was already at its end or in error when a byte
  // was asked for; the two "transfer" texts belong to a failure of the read or write itself.
  const char* endBefore;
  const char* errorBefore;
  const char* positioning;
  const char* transferEnd;
  const char* transferError;
  const char* close;
};

constexpr StreamTexts kMasterTexts{
    "Empty master password file stream.",
    "Unexpected end of file reached whilst reading\nthe master password file.",
    "Unexpected error occurred whilst processing\nthe master password file.",
    "Positioning error occurred in the master\npassword file.",
    "Unexpected end of file reached whilst reading\nthe master password file.",
    "Unexpected error occurred whilst reading\nthe master password file.",
    "Failed to close master password file.",
};

constexpr StreamTexts kSlaveTexts{
    "Empty slave password file stream.",
    "Unexpected end of file reached whilst writing to\nthe slave password file.",
    "Unexpected error occurred whilst processing\nthe slave password file.",
    "Positioning error occurred in the slave\npassword file.",
    "Unexpected end of file reached whilst writing to\nthe slave password file.",
    "Unexpected error occurred whilst writing to\nthe master slave file.",
    "Failed to close slave password file.",
};

// Callers can tell failures apart by the code: LogOnChecker adds its advice to reinstall for code
// 1.
[[noreturn]] void Fail(int code, const char* text) { throw CPwdFileError(text, code); }

// Lowest byte first whatever the machine's own order: 258 is stored as 2, 1, 0, 0. The CRC words
// of the same file go high byte first.
void PutInt32(std::uint8_t* at, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

std::int32_t GetInt32(const std::uint8_t* at) {
  std::uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | at[i];
  return static_cast<std::int32_t>(bits);
}

bool ValidLevel(int level) { return level >= 0 && level <= 3; }

// Makes a completed rename survive a power failure.
void SyncDirectory(const std::string& directory) {
#if defined(__unix__) || defined(__APPLE__)
  // An empty directory means the current one, as it does in the file paths. A failure is not
  // reported, since the rename has already taken place.
  const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
#else
  (void)directory;
#endif
}

bool FlushToDisk(std::FILE* file) {
  // The stream's own buffer must reach the system first; fsync would otherwise miss the bytes
  // still held in it.
  if (std::fflush(file) != 0) return false;
#if defined(__unix__) || defined(__APPLE__)
  if (::fsync(::fileno(file)) != 0) return false;
#endif
  return true;
}

}  // namespace

// A name that fills the whole field has no closing zero, so the search stops at the field's size.
std::string PwdUserRecord::Name() const {
  return std::string(name.data(), ::strnlen(name.data(), name.size()));
}

CPasswordFile::CPasswordFile(std::string directory, std::string scrambleKey,
                             std::uint32_t hashIterations)
    : m_directory(std::move(directory)),
      m_key(std::move(scrambleKey)),
      m_hashIterations(hashIterations) {
  // Scramble and Unscramble divide by the key length to pick a key byte, so an empty key would
  // mean a division by zero.
  if (m_key.empty())
    throw std::invalid_argument("The password file scramble key must not be empty.");
}

CPasswordFile::~CPasswordFile() { CloseAllQuietly(); }

std::string CPasswordFile::MasterPath() const {
  return (fs::path(m_directory) / "user.dat").string();
}
std::string CPasswordFile::SlavePath() const {
  return (fs::path(m_directory) / "user.slv").string();
}
std::string CPasswordFile::BackupPath() const {
  return (fs::path(m_directory) / "user.bak").string();
}

// Runs one public operation; whatever it opened is closed before a failure leaves it.
template <typename Operation>
auto CPasswordFile::Guarded(Operation operation) -> decltype(operation()) {
  // Operations nest, as when ChangePassword calls FindUser. The inner one then closes the streams
  // and clears the pointers, and the outer one finds nothing left to close.
  try {
    return operation();
  } catch (...) {
    CloseAllQuietly();
    throw;
  }
}

// Results of fclose are ignored, because this runs in the destructor or while another failure is
// already on its way to the caller.
void CPasswordFile::CloseAllQuietly() noexcept {
  if (m_master) std::fclose(m_master);
  if (m_slave) std::fclose(m_slave);
  m_master = m_slave = nullptr;
}

// Called before the step is carried out, so an observer that throws stops the change at that
// point.
void CPasswordFile::Notify(PwdFileStep step) {
  if (m_stepObserver) m_stepObserver(step);
}

// ---- streams ----

// A master that is no file (a named pipe, a folder, a device) is refused as one that cannot be
// opened, without waiting for it.
void CPasswordFile::OpenMaster() {
  std::error_code error;
  const int fd = platform::OpenFileForReading(MasterPath(), error);
  m_master = fd < 0 ? nullptr : ::fdopen(fd, "rb");
  // fdopen takes over the descriptor only when it succeeds; after a failure it still has to be
  // closed here.
  if (fd >= 0 && !m_master) ::close(fd);
  if (!m_master) Fail(1, "Failed to open master password file for read.");
}

void CPasswordFile::CloseMaster() {
  // The pointer is cleared before the close, because a stream is gone even when fclose fails and
  // CloseAllQuietly would otherwise close it a second time.
  std::FILE* master = m_master;
  m_master = nullptr;
  if (master && std::fclose(master) != 0) Fail(4, kMasterTexts.close);
}

// A new slave is renamed over the master at the end of the change. Like every file of the
// password hashes it is readable by its owner only, whatever the master it replaces allowed.
void CPasswordFile::OpenSlave(bool create, int failureCode) {
  // Mode "r+b" needs an existing file and keeps its contents. Callers that pass false have copied
  // the master to the slave first and then overwrite one block of it.
  m_slave = create ? platform::CreateOwnerOnlyStream(SlavePath())
                   : std::fopen(SlavePath().c_str(), "r+b");
  if (!m_slave)
    Fail(failureCode, failureCode == 3
                          ? "Failed to open slave password file for read/write and create."
                          : "Failed to open slave password file for read/write.");
}

// The slave is flushed to disk before it closes: it is renamed over the master next.
void CPasswordFile::CloseSlave() {
  std::FILE* slave = m_slave;
  m_slave = nullptr;
  if (!slave) return;
  // The result is kept until after fclose, so the stream is closed even when the flush fails.
  const bool flushed = FlushToDisk(slave);
  if (std::fclose(slave) != 0 || !flushed) Fail(4, kSlaveTexts.close);
}

long CPasswordFile::Position(Stream stream) {
  std::FILE* file = stream == Stream::Master ? m_master : m_slave;
  const StreamTexts& texts = stream == Stream::Master ? kMasterTexts : kSlaveTexts;
  if (!file) Fail(11, texts.empty);
  const long position = std::ftell(file);
  if (position < 0) Fail(7, texts.positioning);
  return position;
}

// Also clears the end-of-file flag, as fseek does on success, so that ReadByte accepts the stream
// again.
void CPasswordFile::Seek(Stream stream, long offset, int origin) {
  std::FILE* file = stream == Stream::Master ? m_master : m_slave;
  const StreamTexts& texts = stream == Stream::Master ? kMasterTexts : kSlaveTexts;
  if (!file) Fail(11, texts.empty);
  if (std::fseek(file, offset, origin) != 0) Fail(8, texts.positioning);
}

// ---- bytes ----

std::uint8_t CPasswordFile::Scramble(std::uint8_t plain, long offset) const {
  // The key repeats along the file: with 5 key bytes, offset 12 uses key byte 2. The sum wraps at
  // 256, so plain 250 and key 10 are stored as 4, and Unscramble takes 4 - 10 back to 250.
  const auto key =
      static_cast<std::uint8_t>(m_key[static_cast<std::size_t>(offset) % m_key.size()]);
  return static_cast<std::uint8_t>(plain + key);
}

std::uint8_t CPasswordFile::Unscramble(std::uint8_t stored, long offset) const {
  const auto key =
      static_cast<std::uint8_t>(m_key[static_cast<std::size_t>(offset) % m_key.size()]);
  return static_cast<std::uint8_t>(stored - key);
}

// The register runs over the stored bytes, not the plain ones. A record that moves to another
// offset is scrambled differently, so it also needs a new CRC.
std::uint16_t CPasswordFile::CrcUpdate(std::uint16_t crcRegister, std::uint8_t stored) {
  return crc16usb::Update(crcRegister, stored);
}

std::uint8_t CPasswordFile::ReadByte(bool scrambled, std::uint16_t& crcRegister) {
  if (!m_master) Fail(11, kMasterTexts.empty);
  if (std::feof(m_master)) Fail(5, kMasterTexts.endBefore);
  if (std::ferror(m_master)) Fail(6, kMasterTexts.errorBefore);
  // Taken before fgetc moves the stream on, since the key byte belongs to the offset of the byte
  // being read.
  const long position = Position(Stream::Master);
  const int read = std::fgetc(m_master);
  if (read == EOF)
    Fail(9, std::feof(m_master) ? kMasterTexts.transferEnd : kMasterTexts.transferError);
  const auto stored = static_cast<std::uint8_t>(read);
  // Unscrambled bytes are the CRC words themselves and leave the register unchanged.
  if (!scrambled) return stored;
  crcRegister = CrcUpdate(crcRegister, stored);
  return Unscramble(stored, position);
}

void CPasswordFile::WriteByte(std::uint8_t value, bool scrambled, std::uint16_t& crcRegister) {
  if (!m_slave) Fail(11, kSlaveTexts.empty);
  if (std::feof(m_slave)) Fail(5, kSlaveTexts.endBefore);
  if (std::ferror(m_slave)) Fail(6, kSlaveTexts.errorBefore);
  const long position = Position(Stream::Slave);
  std::uint8_t stored = value;
  if (scrambled) {
    // Scrambling comes before the CRC update, so that ReadByte, which updates from the stored
    // byte, arrives at the same register.
    stored = Scramble(value, position);
    crcRegister = CrcUpdate(crcRegister, stored);
  }
  if (std::fputc(stored, m_slave) == EOF)
    Fail(10, std::feof(m_slave) ? kSlaveTexts.transferEnd : kSlaveTexts.transferError);
}

void CPasswordFile::ReadBytes(std::uint8_t* plain, std::size_t count, std::uint16_t& crcRegister) {
  for (std::size_t i = 0; i < count; ++i) plain[i] = ReadByte(true, crcRegister);
}

void CPasswordFile::WriteBytes(const std::uint8_t* plain, std::size_t count,
                               std::uint16_t& crcRegister) {
  for (std::size_t i = 0; i < count; ++i) WriteByte(plain[i], true, crcRegister);
}

std::uint16_t CPasswordFile::ReadRawWord() {
  std::uint16_t unused = 0;
  // Two separate statements fix the order of the reads, which operands of one expression would not
  // have. Bytes 0x12 and 0x34 give 0x1234.
  const std::uint8_t high = ReadByte(false, unused);
  const std::uint8_t low = ReadByte(false, unused);
  return static_cast<std::uint16_t>((high << 8) | low);
}

void CPasswordFile::WriteRawWord(std::uint16_t word) {
  std::uint16_t unused = 0;
  WriteByte(static_cast<std::uint8_t>(word >> 8), false, unused);
  WriteByte(static_cast<std::uint8_t>(word & 0xFF), false, unused);
}

// ---- header and records ----

// Reads `size` scrambled bytes and the CRC after them; code 21 when they disagree.
std::uint16_t CPasswordFile::ReadCheckedBlock(std::uint8_t* plain, std::size_t size) {
  std::uint16_t crcRegister = crc16usb::kInitialRegister;
  ReadBytes(plain, size, crcRegister);
  // The register bytes at the end of the block count towards the CRC like the fields, but are not
  // compared on their own.
  const auto computed = static_cast<std::uint16_t>(crcRegister ^ 0xFFFF);
  const std::uint16_t stored = ReadRawWord();
  if (stored != computed)
    Fail(
        21,
        "The password file has been tampered with or corrupted.\nPlease reinstall the Programmer.");
  return stored;
}

// Writes `size` scrambled bytes whose last two are the running register at the moment each is
// reached (its high byte, then its low byte), then the complemented register high byte first.
void CPasswordFile::WriteCheckedBlock(std::uint8_t* plain, std::size_t size) {
  std::uint16_t crcRegister = crc16usb::kInitialRegister;
  // The last two bytes of the caller's buffer are overwritten below, so they must not hold a
  // field, and size must be at least 2.
  WriteBytes(plain, size - 2, crcRegister);
  plain[size - 2] = static_cast<std::uint8_t>(crcRegister >> 8);
  WriteByte(plain[size - 2], true, crcRegister);
  plain[size - 1] = static_cast<std::uint8_t>(crcRegister & 0xFF);
  WriteByte(plain[size - 1], true, crcRegister);
  WriteRawWord(static_cast<std::uint16_t>(crcRegister ^ 0xFFFF));
}

// Reads from the current position, so the master must stand at offset 0.
PwdFileHeader CPasswordFile::ReadHeader() {
  std::uint8_t plain[kHeaderBlock];
  PwdFileHeader header;
  header.crc = ReadCheckedBlock(plain, kHeaderBlock);
  header.askFlag = GetInt32(plain);
  header.rootFlag = GetInt32(plain + 4);
  header.installationLevel = GetInt32(plain + 8);
  return header;
}

void CPasswordFile::WriteHeader(const PwdFileHeader& header) {
  std::uint8_t plain[kHeaderBlock] = {};
  PutInt32(plain, header.askFlag);
  PutInt32(plain + 4, header.rootFlag);
  PutInt32(plain + 8, header.installationLevel);
  WriteCheckedBlock(plain, kHeaderBlock);
}

// Leaves the master just behind the record and its CRC; sequential reading and FindRecordOffset
// both depend on that.
PwdUserRecord CPasswordFile::ReadRecord() {
  std::uint8_t plain[kRecordBlock];
  PwdUserRecord record;
  record.crc = ReadCheckedBlock(plain, kRecordBlock);
  record.deletedFlag = plain[0];
  std::memcpy(record.name.data(), plain + kNameOffset, record.name.size());
  std::memcpy(record.password.data(), plain + kPasswordOffset, record.password.size());
  record.unused = plain[kUnusedOffset];
  record.accessLevel = GetInt32(plain + kLevelOffset);
  return record;
}

void CPasswordFile::WriteRecord(const PwdUserRecord& record) {
  std::uint8_t plain[kRecordBlock] = {};
  plain[0] = record.deletedFlag;
  std::memcpy(plain + kNameOffset, record.name.data(), record.name.size());
  std::memcpy(plain + kPasswordOffset, record.password.data(), record.password.size());
  plain[kUnusedOffset] = record.unused;
  PutInt32(plain + kLevelOffset, record.accessLevel);
  WriteCheckedBlock(plain, kRecordBlock);
}

// Leaves the master at its end, so callers seek before they read. An incomplete record at the end
// is not counted: with a header of 16 and records of 52 bytes, 130 bytes give 114 / 52 = 2.
long CPasswordFile::RecordCount() {
  Seek(Stream::Master, 0, SEEK_END);
  const long size = Position(Stream::Master);
  return size < static_cast<long>(kHeaderSize)
             ? 0
             : (size - static_cast<long>(kHeaderSize)) / static_cast<long>(kRecordSize);
}

// Deleted records are visited too, so visitors test for them. Their CRC is checked as well, unlike
// in FindUser, so a damaged deleted record fails with code 21 here. A visitor must not move the
// master.
template <typename Visitor>
void CPasswordFile::ForEachRecord(Visitor visit) {
  const long count = RecordCount();
  Seek(Stream::Master, static_cast<long>(kHeaderSize), SEEK_SET);
  for (long i = 0; i < count; ++i) visit(ReadRecord());
}

// Finds the first live record of `name` in the open master and returns its offset; closes the
// master and throws `notFoundCode` when there is none.
long CPasswordFile::FindRecordOffset(std::string_view name, int notFoundCode,
                                     const char* notFoundText, PwdUserRecord& record) {
  if (!FindUser(name, record, false)) {
    CloseMaster();
    Fail(notFoundCode, notFoundText);
  }
  // After a hit FindUser leaves the master just behind the record, so one record back is its
  // start.
  Seek(Stream::Master, -static_cast<long>(kRecordSize), SEEK_CUR);
  return Position(Stream::Master);
}

// The slave must already be a byte-for-byte copy of the master, so that the offset found in the
// master fits. The record keeps its size, and its neighbours stay untouched.
void CPasswordFile::RewriteRecordAt(long offset, const PwdUserRecord& record) {
  Notify(PwdFileStep::WriteSlave);
  OpenSlave(false, 2);
  Seek(Stream::Slave, offset, SEEK_SET);
  WriteRecord(record);
  CloseSlave();
}

// ---- the replacement sequence ----

void CPasswordFile::CopyMasterToSlave() {
  Notify(PwdFileStep::CopyMasterToSlave);
  // A true result is an error code that is set, so this branch is the failure.
  if (platform::CopyFileOwnerOnly(MasterPath(), SlavePath()))
    Fail(18, "Failed to copy master password file to slave.");
}

// Keeps the current master as user.bak. The master itself stays in place: the slave replaces
// it in one rename, so there is never a moment without a complete user.dat.
void CPasswordFile::RenameMasterAsBackup() {
  Notify(PwdFileStep::RenameMasterAsBackup);
  if (m_master) Fail(12, "Master password file should be closed for renaming.");
  if (platform::CopyFileOwnerOnly(MasterPath(), BackupPath()))
    Fail(19, "Failed to rename master password file as backup.");
}

// This is the moment a change takes effect: until the rename user.dat holds the old contents,
// afterwards the new ones.
void CPasswordFile::RenameSlaveAsMaster() {
  Notify(PwdFileStep::RenameSlaveAsMaster);
  if (m_master || m_slave)
    Fail(12, "Master and slave password files should be closed whilst\nrenaming slave as master.");
  std::error_code error;
  fs::rename(SlavePath(), MasterPath(), error);
  if (error) Fail(19, "Failed to rename slave password file as master.");
  SyncDirectory(m_directory);
}

void CPasswordFile::RemoveBackup() {
  Notify(PwdFileStep::RemoveBackup);
  std::error_code error;
  fs::remove(BackupPath(), error);
  // A missing backup is no error for fs::remove. When this does fail, the new master is already in
  // place, so code 20 does not mean that the change was undone.
  if (error) Fail(20, "Failed to remove backup password file.");
}

// Acts only when user.dat is missing and user.bak exists; true means that the backup has become
// the master. Errors give false and are not thrown.
bool CPasswordFile::RestoreInterruptedChange() {
  std::error_code error;
  if (fs::exists(MasterPath(), error) || !fs::exists(BackupPath(), error)) return false;
  fs::rename(BackupPath(), MasterPath(), error);
  if (error) return false;
  SyncDirectory(m_directory);
  return true;
}

// ---- operations ----

PwdFileHeader CPasswordFile::GetHeader() {
  // Opens the file anew for each call and checks the CRC of the header alone, not of the records.
  return Guarded([&] {
    OpenMaster();
    const PwdFileHeader header = ReadHeader();
    CloseMaster();
    return header;
  });
}

int CPasswordFile::GetAskFlag() { return GetHeader().askFlag; }
int CPasswordFile::GetRootFlag() { return GetHeader().rootFlag; }
int CPasswordFile::GetInstallationLevel() { return GetHeader().installationLevel; }
void CPasswordFile::SetAskFlag(int value) { SetHeaderField(0, value); }
void CPasswordFile::SetRootFlag(int value) { SetHeaderField(1, value); }

void CPasswordFile::SetHeaderField(int field, int value) {
  Guarded([&] {
    // GetHeader closes the master again, which RenameMasterAsBackup below requires.
    PwdFileHeader header = GetHeader();
    switch (field) {
      case 0:
        header.askFlag = value;
        break;
      case 1:
        header.rootFlag = value;
        break;
      case 2:
        header.installationLevel = value;
        break;
      default:
        // An unknown field number leaves before any file is copied or written.
        return;
    }
    CopyMasterToSlave();
    RenameMasterAsBackup();
    Notify(PwdFileStep::WriteSlave);
    OpenSlave(false, 2);
    // A newly opened slave stands at offset 0, so this overwrites the header in place and the
    // copied records keep their offsets.
    WriteHeader(header);
    CloseSlave();
    RenameSlaveAsMaster();
    RemoveBackup();
  });
}

bool CPasswordFile::Create(std::string_view password, int accessLevel,
                           const YesNoQuestion& askOverwrite) {
  if (m_master || m_slave)
    Fail(12,
         "Master and slave password files should be closed\nwhen a new password file is created.");
  // Length and level are checked before the question, so the user is not asked about a change that
  // would then be refused.
  if (password.size() > pwdhash::kMaxPasswordLength) Fail(14, "Password too long.");
  if (!ValidLevel(accessLevel)) Fail(15, "Invalid user access level.");
  // No error from the check means that a readable master exists, and then the user decides; a
  // refusal returns false with nothing written.
  if (!platform::CheckFileReadable(MasterPath()) && !askOverwrite(kOverwriteQuestion)) return false;
  // Built before the slave is opened, so a failure here leaves no half-written file.
  const PwdUserRecord root = NewUserRecord("root", password, accessLevel);
  return Guarded([&] {
    PwdFileHeader header;
    header.askFlag = 1;
    header.rootFlag = 1;
    header.installationLevel = accessLevel == 0 ? kInstallFieldDealer : accessLevel;
    Notify(PwdFileStep::WriteSlave);
    OpenSlave(true, 2);
    WriteHeader(header);
    WriteRecord(root);
    CloseSlave();
    RenameSlaveAsMaster();
    return true;
  });
}

// With openAndClose false the caller has the master open and keeps it open. A hit then leaves it
// just behind the record, and a miss leaves the caller's record unchanged.
bool CPasswordFile::FindUser(std::string_view name, PwdUserRecord& record, bool openAndClose) {
  return Guarded([&] {
    if (openAndClose) OpenMaster();
    const long count = RecordCount();
    for (long i = 0; i < count; ++i) {
      // Each round seeks from the start of the file, because a deleted record is left after its
      // first byte.
      Seek(Stream::Master, static_cast<long>(kHeaderSize + kRecordSize * i), SEEK_SET);
      std::uint16_t unusedRegister = 0;
      if (ReadByte(true, unusedRegister) != 0) continue;  // deleted: skipped unchecked
      // The flag byte belongs to the checked block, so it has to be read again as part of the
      // record.
      Seek(Stream::Master, -1, SEEK_CUR);
      PwdUserRecord candidate = ReadRecord();
      if (candidate.Name() == name) {
        record = candidate;
        if (openAndClose) CloseMaster();
        return true;
      }
    }
    if (openAndClose) CloseMaster();
    return false;
  });
}

// Counts users of exactly this level, whereas ListUsers takes every level up to its limit.
int CPasswordFile::CountUsers(int accessLevel) {
  return Guarded([&] {
    OpenMaster();
    int count = 0;
    ForEachRecord([&](const PwdUserRecord& record) {
      if (!record.IsDeleted() && record.accessLevel == accessLevel) ++count;
    });
    CloseMaster();
    return count;
  });
}

// Names are appended in file order; what the vector already holds stays.
void CPasswordFile::ListUsers(std::vector<std::string>& names, int maxLevel,
                              std::string_view excludedName) {
  Guarded([&] {
    OpenMaster();
    ForEachRecord([&](const PwdUserRecord& record) {
      if (!record.IsDeleted() && record.accessLevel <= maxLevel && record.Name() != excludedName)
        names.push_back(record.Name());
    });
    CloseMaster();
  });
}

bool CPasswordFile::VerifyPassword(std::string_view name, std::string_view password) {
  return Guarded([&] {
    OpenMaster();
    PwdUserRecord record;
    const bool found = FindUser(name, record, false);
    CloseMaster();
    // An unknown user is an error with code 17, so false always means a wrong password.
    if (!found) Fail(17, "Record not found for given user.");
    return pwdhash::Verify(password, record.password);
  });
}

PwdUserRecord CPasswordFile::NewUserRecord(std::string_view name, std::string_view password,
                                           int accessLevel) const {
  // The bound keeps the copy below within the name field. A name that is too long gives
  // invalid_argument, while a bad password length or level gives a CPwdFileError.
  if (name.size() > kMaxNameLength)
    throw std::invalid_argument("A user name has at most 8 characters.");
  if (password.size() > pwdhash::kMaxPasswordLength) Fail(14, "Password too long.");
  if (!ValidLevel(accessLevel)) Fail(15, "Invalid user access level.");
  PwdUserRecord record;
  std::copy(name.begin(), name.end(), record.name.begin());
  record.password = pwdhash::Hash(password, m_hashIterations);
  record.accessLevel = accessLevel;
  return record;
}

// Writes the file anew instead of patching a copy, and leaves deleted records out. With records A,
// deleted B and C, the last moves from offset 120 to 68.
void CPasswordFile::AddUser(const PwdUserRecord& record) {
  Guarded([&] {
    OpenMaster();
    OpenSlave(true, 3);
    const long count = RecordCount();
    // RecordCount has left the master at its end. From here header and records are read one after
    // the other without another seek.
    Seek(Stream::Master, 0, SEEK_SET);
    const PwdFileHeader header = ReadHeader();
    Notify(PwdFileStep::WriteSlave);
    WriteHeader(header);
    for (long i = 0; i < count; ++i) {
      const PwdUserRecord existing = ReadRecord();
      if (!existing.IsDeleted()) WriteRecord(existing);  // scrambled anew at its new offset
    }
    WriteRecord(record);
    // Both streams must be closed before the replacement steps, which refuse to run with an open
    // one.
    CloseSlave();
    CloseMaster();
    RenameMasterAsBackup();
    RenameSlaveAsMaster();
    RemoveBackup();
  });
}

void CPasswordFile::DeleteUser(std::string_view name) {
  Guarded([&] {
    OpenMaster();
    PwdUserRecord record;
    const long offset = FindRecordOffset(name, 17, "Record not found for deleting.", record);
    CloseMaster();
    // The record keeps its place with the flag set and its hash zeroed, so the offsets of later
    // records stay valid. The next AddUser drops it.
    record.deletedFlag = 1;
    record.password.fill(0);
    CopyMasterToSlave();
    RenameMasterAsBackup();
    RewriteRecordAt(offset, record);
    RenameSlaveAsMaster();
    RemoveBackup();
  });
}

bool CPasswordFile::ChangePassword(std::string_view name, std::string_view existing,
                                   std::string_view newPassword) {
  if (newPassword.size() > pwdhash::kMaxPasswordLength) Fail(14, "Password too long.");
  return Guarded([&] {
    OpenMaster();
    PwdUserRecord record;
    const long offset = FindRecordOffset(name, 17, "Record not found for password change.", record);
    // Checked before any copy is made, so a wrong password leaves the files as they were.
    if (!pwdhash::Verify(existing, record.password)) {
      CloseMaster();
      Fail(16, "Incorrect existing password.");
    }
    CloseMaster();
    // The new hash has the size of the old one, so the record can be rewritten at the same offset.
    record.password = pwdhash::Hash(newPassword, m_hashIterations);
    CopyMasterToSlave();
    RenameMasterAsBackup();
    RewriteRecordAt(offset, record);
    RenameSlaveAsMaster();
    RemoveBackup();
    return true;
  });
}
