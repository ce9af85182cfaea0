/*
 * Tests the password file on disk, from its byte layout and checksums to its users, its error
 * codes and what a stopped change leaves behind. Most tests share a fixture that pairs one
 * temporary folder with one password file object, and read user.dat back raw to compare it with
 * bytes computed separately. A change is built in user.slv, then user.dat becomes user.bak, the
 * slave becomes user.dat and the backup is removed. A step observer lets the tests look at,
 * sabotage or abort that sequence, and the last groups check that a valid master can be had again
 * after each stop.
 */
#include "app/core/Crc16Usb.h"
#include "app/core/PasswordFile.h"
#include "app/core/PwdFileTestSupport.h"
#include "tests/NamesOfNoFiles.h"
#include "tests/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/platform/ScopedUmask.h"

using namespace pwdtest;

namespace {

// Stands in for the user's answer to the overwrite question.
auto Always(bool answer) {
  return [answer](std::string_view) { return answer; };
}

class PasswordFileTest : public testing::Test {
 protected:
  // Uses the same folder, key and iteration count as the fixture's own object, so both work on one
  // user.dat.
  CPasswordFile NewFile() { return CPasswordFile(dir.Path(), kKey, kFastIterations); }

  // Leaves root (level 2), alice (1) and bob (2) in records at offsets 16, 68 and 120. Tests that
  // compute offsets rely on this order.
  void CreateWithUsers() {
    ASSERT_TRUE(file.Create("rootpw", 2, Always(true)));
    file.AddUser(file.NewUserRecord("alice", "apw", 1));
    file.AddUser(file.NewUserRecord("bob", "bpw", 2));
  }

  // Gives the code of a CPwdFileError, or 0 when the operation succeeds. An exception of another
  // type passes through and fails the test.
  int CodeOf(const std::function<void()>& operation) {
    try {
      operation();
    } catch (const CPwdFileError& error) {
      return error.Code();
    }
    return 0;
  }

  Bytes Master() { return ReadAll(dir.File("user.dat")); }

  // Must stay declared before the file object: members are initialised in declaration order and
  // the file's initialiser uses this folder.
  TestFolder dir{"qv-pwd"};
  CPasswordFile file{dir.Path(), kKey, kFastIterations};
};

TEST(Crc16UsbTest, CheckValueOfDigitsIsB4C8HighByteFirst) {
  const std::uint16_t crc = crc16usb::Compute("123456789");
  EXPECT_EQ(crc >> 8, 0xB4);
  EXPECT_EQ(crc & 0xFF, 0xC8);
  const std::uint8_t digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  // The bitwise routine has to agree with the program's own one here, because the layout tests
  // below use it as their independent reference.
  EXPECT_EQ(BitwiseCrc(digits, sizeof digits), 0xB4C8);
}

TEST_F(PasswordFileTest, CreateWritesHeaderAndRootRecordAtTheirOffsets) {
  ASSERT_TRUE(file.Create("secret", 3, Always(true)));
  const Bytes bytes = Master();
  // A 16-byte header followed by one 52-byte record.
  ASSERT_EQ(bytes.size(), 16u + 52u);

  EXPECT_EQ(PlainInt32(bytes, 0), 1);  // ask flag
  EXPECT_EQ(PlainInt32(bytes, 4), 1);  // root flag
  EXPECT_EQ(PlainInt32(bytes, 8), 3);  // installation level
  // The checksum runs over the stored bytes, not the plain ones. CRC-16/USB inverts its result at
  // the end, so the XOR gives back the running value after bytes 0 to 11, whose high byte is the
  // plain value of byte 12.
  const std::uint16_t afterEleven = BitwiseCrc(bytes.data(), 12) ^ 0xFFFF;
  EXPECT_EQ(Plain(bytes, 12), afterEleven >> 8);
  // Byte 13 takes the low byte of the running value after one more byte, so it depends on how byte
  // 12 was stored.
  const std::uint16_t afterTwelve = BitwiseCrc(bytes.data(), 13) ^ 0xFFFF;
  EXPECT_EQ(Plain(bytes, 13), afterTwelve & 0xFF);
  // The final checksum covers bytes 0 to 13 and is stored as it is, high byte first, which is why
  // the raw bytes are compared here.
  const std::uint16_t headerCrc = BitwiseCrc(bytes.data(), 14);
  EXPECT_EQ(bytes[14], headerCrc >> 8);
  EXPECT_EQ(bytes[15], headerCrc & 0xFF);

  EXPECT_EQ(Plain(bytes, 16), 0);  // live
  const char name[] = "root";
  // Five bytes, so the terminating zero of the name is checked too.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Plain(bytes, 17 + i), static_cast<std::uint8_t>(name[i]));
  // Offsets within a record: 0 the deleted flag, 1 the name, 10 the password field of 33 bytes, 44
  // the level, 48 two filler bytes and 50 the checksum.
  EXPECT_EQ(PlainInt32(bytes, 16 + 44), 3);
  // Each record has a checksum of its own that starts afresh at the record's first byte, so
  // records can be checked one at a time.
  const std::uint16_t recordAfter47 = BitwiseCrc(bytes.data() + 16, 48) ^ 0xFFFF;
  EXPECT_EQ(Plain(bytes, 16 + 48), recordAfter47 >> 8);
  const std::uint16_t recordCrc = BitwiseCrc(bytes.data() + 16, 50);
  EXPECT_EQ(bytes[16 + 50], recordCrc >> 8);
  EXPECT_EQ(bytes[16 + 51], recordCrc & 0xFF);

  EXPECT_TRUE(file.VerifyPassword("root", "secret"));
  EXPECT_FALSE(file.VerifyPassword("root", "Secret"));
}

// A password file that is no file (a named pipe, a folder, a device) is one that cannot be
// opened, at once; a new password file takes its place without asking to overwrite it.
TEST_F(PasswordFileTest, AMasterThatIsNoFileCannotBeOpened) {
  for (const NameOfNoFile& name : NamesOfNoFiles()) {
    SCOPED_TRACE(name.what);
    // A new folder for each kind, since all of them take the name user.dat.
    const TestFolder folder{"qv-pwd-nofile"};
    // The machine's own device cannot be named user.dat: the link to one stands for it.
    if (name.make(folder.File("user.dat")) != folder.File("user.dat")) continue;
    CPasswordFile named(folder.Path(), kKey, kFastIterations);
    EXPECT_EQ(CodeOf([&] { named.GetInstallationLevel(); }), 1);
    PwdUserRecord record;
    EXPECT_EQ(CodeOf([&] { named.FindUser("root", record, true); }), 1);
  }
}

TEST_F(PasswordFileTest, PasswordIsStoredAsSaltedHashNotText) {
  ASSERT_TRUE(file.Create("secret", 1, Always(true)));
  file.AddUser(file.NewUserRecord("twin", "secret", 1));
  const Bytes bytes = Master();
  Bytes rootField, twinField;
  for (int i = 0; i < 33; ++i) {
    // Root's password field starts at 16 + 10 = 26 and twin's at 68 + 10 = 78.
    rootField.push_back(Plain(bytes, 16 + 10 + i));
    twinField.push_back(Plain(bytes, 68 + 10 + i));
  }
  // The leading 0x01 marks a hashed field; an older file has the password's first character there.
  EXPECT_EQ(rootField[0], 0x01);
  EXPECT_EQ(std::string(rootField.begin(), rootField.end()).find("secret"), std::string::npos);
  EXPECT_NE(rootField, twinField);  // same password, different salt
  EXPECT_TRUE(file.VerifyPassword("twin", "secret"));
}

TEST_F(PasswordFileTest, LevelZeroRootMakesFieldDealerInstallation) {
  ASSERT_TRUE(file.Create("pw", 0, Always(true)));
  // Root's level 0 is raised to 1 for the installation level in the header, while root's own
  // record keeps 0.
  EXPECT_EQ(file.GetInstallationLevel(), 1);
  PwdUserRecord root;
  ASSERT_TRUE(file.FindUser("root", root, true));
  EXPECT_EQ(root.accessLevel, 0);
}

TEST_F(PasswordFileTest, CreateOverExistingFileAsksAndNoKeepsIt) {
  ASSERT_TRUE(file.Create("first", 1, Always(true)));
  const Bytes before = Master();
  std::string asked;
  // A refusal returns false without an exception, and the bytes compared below show that nothing
  // was written.
  EXPECT_FALSE(file.Create("second", 3, [&](std::string_view q) {
    asked = q;
    return false;
  }));
  EXPECT_EQ(asked, "A password file already exists.\nDo you wish to overwrite it?");
  EXPECT_EQ(Master(), before);
  EXPECT_TRUE(file.Create("second", 3, Always(true)));
  EXPECT_EQ(file.GetInstallationLevel(), 3);
}

TEST_F(PasswordFileTest, HeaderFieldsChangeThroughTheSlaveAndLeaveNoSideFiles) {
  ASSERT_TRUE(file.Create("pw", 3, Always(true)));
  file.SetAskFlag(0);
  file.SetRootFlag(0);
  // Header field 2 is the installation level, as the header read back below shows.
  file.SetHeaderField(2, 2);
  const PwdFileHeader header = file.GetHeader();
  EXPECT_EQ(header.askFlag, 0);
  EXPECT_EQ(header.rootFlag, 0);
  EXPECT_EQ(header.installationLevel, 2);
  EXPECT_FALSE(std::filesystem::exists(dir.File("user.slv")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("user.bak")));

  const Bytes before = Master();
  // There is no header field 7: the call changes no byte and leaves no slave behind.
  file.SetHeaderField(7, 1);
  EXPECT_EQ(Master(), before);
  EXPECT_FALSE(std::filesystem::exists(dir.File("user.slv")));
}

// The password hashes are their owner's alone whatever the umask and whatever mode an earlier
// installation left user.dat with: every file a change or a new file writes (user.slv, user.bak
// and the new user.dat, a wider slave left by an earlier run included) is 0600 at every step.
TEST_F(PasswordFileTest, EveryFileOfTheHashesIsWrittenForItsOwnerOnly) {
  const ScopedUmask permissive;
  ASSERT_TRUE(file.Create("rootpw", 2, Always(true)));
  EXPECT_EQ(ModeBitsOf(dir.File("user.dat").c_str()), 0600u);
  // The order matters: the user is added, has its password changed and is deleted again, so the
  // next mode starts without it. Create comes last because it replaces the whole file.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"AddUser", [&] { file.AddUser(file.NewUserRecord("user", "pw", 1)); }},
      {"ChangePassword", [&] { file.ChangePassword("user", "pw", "other"); }},
      {"DeleteUser", [&] { file.DeleteUser("user"); }},
      {"SetAskFlag", [&] { file.SetAskFlag(0); }},
      {"Create", [&] { ASSERT_TRUE(file.Create("newroot", 2, Always(true))); }}};
  for (const unsigned mode : {0644u, 0640u, 0666u}) {
    std::ofstream(dir.File("user.slv")) << "leftover";  // the first change writes over it
    ::chmod(dir.File("user.slv").c_str(), 0666);
    for (const auto& [name, change] : changes) {
      SCOPED_TRACE(
          (std::ostringstream() << name << " over a user.dat of " << std::oct << mode).str());
      ::chmod(dir.File("user.dat").c_str(), mode);
      std::vector<std::string> wider;
      // The observer runs at each step of a change, so a side file that is too open for only a
      // moment is caught as well. The mask 077 picks the group and other bits.
      file.SetStepObserver([&](PwdFileStep) {
        for (const char* sideFile : {"user.slv", "user.bak"})
          if (const unsigned bits = ModeBitsOf(dir.File(sideFile).c_str()); bits & 077)
            wider.push_back((std::ostringstream() << sideFile << " " << std::oct << bits).str());
      });
      change();
      // The observer holds a reference to the local list, so it has to go before the list does.
      file.SetStepObserver({});
      EXPECT_TRUE(wider.empty()) << ::testing::PrintToString(wider);
      EXPECT_EQ(ModeBitsOf(dir.File("user.dat").c_str()), 0600u);
    }
  }
}

TEST_F(PasswordFileTest, CountListAndFindFollowLevelsAndSkipDeleted) {
  CreateWithUsers();
  file.AddUser(file.NewUserRecord("carol", "cpw", 3));
  file.DeleteUser("alice");
  // The level is matched exactly: root and bob have 2, carol has 3 and is not counted. Alice was
  // the only user of level 1, so that count is 0 once she is deleted.
  EXPECT_EQ(file.CountUsers(2), 2);
  EXPECT_EQ(file.CountUsers(1), 0);
  std::vector<std::string> names;
  // The third argument names a user to leave out: bob has level 2 as well, yet only root is
  // listed.
  file.ListUsers(names, 2, "bob");
  EXPECT_EQ(names, std::vector<std::string>{"root"});
  PwdUserRecord record;
  EXPECT_FALSE(file.FindUser("alice", record, true));
  EXPECT_FALSE(file.FindUser("Bob", record, true));  // case-sensitive
  ASSERT_TRUE(file.FindUser("carol", record, true));
  EXPECT_EQ(record.accessLevel, 3);
}

TEST_F(PasswordFileTest, DeleteKeepsSizeMarksRecordAndWipesItsPassword) {
  CreateWithUsers();
  const std::size_t size = Master().size();
  file.DeleteUser("alice");
  const Bytes bytes = Master();
  ASSERT_EQ(bytes.size(), size);
  // Alice is the second record, at 16 + 52 = 68.
  const std::size_t alice = 16 + 52;
  EXPECT_EQ(Plain(bytes, alice), 1);
  for (int i = 0; i < 33; ++i) EXPECT_EQ(Plain(bytes, alice + 10 + i), 0) << i;
  // A deleted record no longer counts as found, so deleting it again gives the same code as an
  // unknown name.
  EXPECT_EQ(CodeOf([&] { file.DeleteUser("alice"); }), 17);
}

TEST_F(PasswordFileTest, AddingCompactsAndScramblesMovedRecordsAnew) {
  CreateWithUsers();
  const Bytes before = Master();
  file.DeleteUser("root");
  file.AddUser(file.NewUserRecord("dave", "dpw", 1));
  const Bytes after = Master();
  // Three records were there; root's is dropped and dave's is added, so there are three again,
  // with alice moved from 68 to 16.
  ASSERT_EQ(after.size(), 16u + 3 * 52);

  // alice moved from the second record to the first: same plain bytes, other stored bytes.
  bool storedDiffers = false;
  // Compares 48 bytes only: the last four of a record are derived from its stored bytes, which
  // differ at the new position.
  for (std::size_t i = 0; i < 48; ++i) {
    EXPECT_EQ(Plain(after, 16 + i), Plain(before, 68 + i)) << i;
    storedDiffers |= after[16 + i] != before[68 + i];
  }
  EXPECT_TRUE(storedDiffers);
  EXPECT_TRUE(file.VerifyPassword("alice", "apw"));
  EXPECT_TRUE(file.VerifyPassword("dave", "dpw"));
  PwdUserRecord record;
  EXPECT_FALSE(file.FindUser("root", record, true));
}

TEST_F(PasswordFileTest, AnyChangedStoredByteIsReportedAsTampering) {
  CreateWithUsers();
  const Bytes good = Master();
  // Goes through all 16 + 3 * 52 = 172 bytes. A CRC detects every single-bit change, so one
  // flipped bit is enough at each offset.
  for (std::size_t offset = 0; offset < good.size(); ++offset) {
    Bytes bad = good;
    bad[offset] ^= 0x01;
    WriteAll(dir.File("user.dat"), bad);
    // Reading the header checks the header alone; damage from offset 16 on shows when the records
    // are read, which counting does for all of them.
    const int code =
        offset < 16 ? CodeOf([&] { file.GetHeader(); }) : CodeOf([&] { file.CountUsers(0); });
    EXPECT_EQ(code, 21) << "offset " << offset;
  }
}

TEST_F(PasswordFileTest, DamagedDeletedRecordIsSkippedByFindButNotByCount) {
  // Blocks are encoded for the offset at which they will stand (0, 16 and 68), because the
  // scrambling depends on the position in the file.
  Bytes bytes = EncodeBlock(HeaderPlain(1, 1, 2), 0);
  const Bytes gone = EncodeBlock(LegacyRecordPlain("gone", "x", 2, 1), 16);
  const Bytes kept = EncodeBlock(LegacyRecordPlain("kept", "y", 2), 68);
  bytes.insert(bytes.end(), gone.begin(), gone.end());
  bytes.insert(bytes.end(), kept.begin(), kept.end());
  // Byte 36 is offset 20 of the deleted record, inside its password field. The deleted flag at
  // offset 0 stays readable, which lets FindUser pass over the record.
  bytes[16 + 20] ^= 0xFF;  // damage the deleted record's body
  WriteAll(dir.File("user.dat"), bytes);

  PwdUserRecord record;
  EXPECT_TRUE(file.FindUser("kept", record, true));
  EXPECT_EQ(CodeOf([&] { file.CountUsers(2); }), 21);
  EXPECT_EQ(CodeOf([&] {
              std::vector<std::string> names;
              file.ListUsers(names, 3, "");
            }),
            21);
  // Adding fails too, since it goes through the old records when it drops the deleted ones.
  EXPECT_EQ(CodeOf([&] { file.AddUser(file.NewUserRecord("new", "n", 1)); }), 21);
}

TEST_F(PasswordFileTest, HeaderOnlyFileAndTrailingPartialRecord) {
  Bytes bytes = EncodeBlock(HeaderPlain(0, 0, 2), 0);
  WriteAll(dir.File("user.dat"), bytes);
  PwdUserRecord record;
  // A file with a header and no records is valid: a search finds nothing and a count gives 0,
  // without an error.
  EXPECT_FALSE(file.FindUser("root", record, true));
  EXPECT_EQ(file.CountUsers(0), 0);

  const Bytes user = EncodeBlock(LegacyRecordPlain("user", "pw", 2), 16);
  bytes.insert(bytes.end(), user.begin(), user.end());
  // Seven bytes are less than a record of 52. Such a tail is ignored, whereas a file too short for
  // its header is an error.
  bytes.insert(bytes.end(), {1, 2, 3, 4, 5, 6, 7});
  WriteAll(dir.File("user.dat"), bytes);
  EXPECT_EQ(file.CountUsers(2), 1);
  EXPECT_TRUE(file.FindUser("user", record, true));
}

TEST_F(PasswordFileTest, PlainTextPasswordOfOlderFileIsAcceptedThenHashedAtChange) {
  Bytes bytes = EncodeBlock(HeaderPlain(1, 0, 2), 0);
  const Bytes old = EncodeBlock(LegacyRecordPlain("old", "letmein", 2), 16);
  bytes.insert(bytes.end(), old.begin(), old.end());
  WriteAll(dir.File("user.dat"), bytes);

  EXPECT_TRUE(file.VerifyPassword("old", "letmein"));
  // One character less and one more are both refused, so neither the typed nor the stored password
  // may match as a mere prefix.
  EXPECT_FALSE(file.VerifyPassword("old", "letmei"));
  EXPECT_FALSE(file.VerifyPassword("old", "letmein!"));
  EXPECT_TRUE(file.ChangePassword("old", "letmein", "newer"));
  // A change of password replaces the plain text with a hash, seen by the 0x01 at the start of the
  // first record's password field.
  EXPECT_EQ(Plain(Master(), 16 + 10), 0x01);
  EXPECT_TRUE(file.VerifyPassword("old", "newer"));
  EXPECT_FALSE(file.VerifyPassword("old", "letmein"));
}

TEST_F(PasswordFileTest, WrongExistingPasswordLeavesAllThreeFilesAsTheyWere) {
  CreateWithUsers();
  // The side files get recognisable contents, so that it shows if the change touches them before
  // it has checked the old password.
  WriteAll(dir.File("user.slv"), {1, 2, 3});
  WriteAll(dir.File("user.bak"), {4, 5});
  const Bytes master = Master();
  EXPECT_EQ(CodeOf([&] { file.ChangePassword("alice", "wrong", "new"); }), 16);
  EXPECT_EQ(Master(), master);
  EXPECT_EQ(ReadAll(dir.File("user.slv")), (Bytes{1, 2, 3}));
  EXPECT_EQ(ReadAll(dir.File("user.bak")), (Bytes{4, 5}));
  EXPECT_TRUE(file.VerifyPassword("alice", "apw"));
}

TEST_F(PasswordFileTest, ErrorCodesOfArgumentsAndContent) {
  // No file exists yet, and reading gives code 1.
  EXPECT_EQ(CodeOf([&] { file.GetHeader(); }), 1);
  // A password may have up to 32 characters, so 33 is the first length refused; levels outside 0
  // to 3 give 15.
  EXPECT_EQ(CodeOf([&] { file.Create(std::string(33, 'x'), 1, Always(true)); }), 14);
  EXPECT_EQ(CodeOf([&] { file.Create("pw", 4, Always(true)); }), 15);
  EXPECT_EQ(CodeOf([&] { file.Create("pw", -1, Always(true)); }), 15);
  CreateWithUsers();
  EXPECT_EQ(CodeOf([&] { file.ChangePassword("alice", "apw", std::string(33, 'x')); }), 14);
  EXPECT_EQ(CodeOf([&] { file.ChangePassword("nobody", "x", "y"); }), 17);
  EXPECT_EQ(CodeOf([&] { file.VerifyPassword("nobody", "x"); }), 17);
  EXPECT_EQ(CodeOf([&] { file.NewUserRecord("x", std::string(33, 'p'), 1); }), 14);
  EXPECT_EQ(CodeOf([&] { file.NewUserRecord("x", "p", 9); }), 15);

  // Five bytes cannot hold the 16-byte header: the file opens, but reading it gives 9 instead of
  // 1.
  WriteAll(dir.File("user.dat"), {1, 2, 3, 4, 5});  // shorter than a header
  EXPECT_EQ(CodeOf([&] { file.GetHeader(); }), 9);
}

TEST_F(PasswordFileTest, ErrorTextsOfMissingRecords) {
  CreateWithUsers();
  auto textOf = [](const std::function<void()>& operation) {
    try {
      operation();
    } catch (const CPwdFileError& error) {
      return error.Message();
    }
    return std::string();
  };
  // The first three cases share code 17 and differ only in their text, which names the operation
  // that missed the record.
  EXPECT_EQ(textOf([&] { file.DeleteUser("x"); }), "Record not found for deleting.");
  EXPECT_EQ(textOf([&] { file.ChangePassword("x", "a", "b"); }),
            "Record not found for password change.");
  EXPECT_EQ(textOf([&] { file.VerifyPassword("x", "a"); }), "Record not found for given user.");
  EXPECT_EQ(textOf([&] { file.ChangePassword("alice", "a", "b"); }),
            "Incorrect existing password.");
}

// A file system object where a side file should be makes each step of a change fail with its
// own code; user.dat stays as it was.
TEST_F(PasswordFileTest, FailingStepsReportTheirCodesAndKeepTheMaster) {
  CreateWithUsers();
  const Bytes master = Master();
  auto blockWithDirectory = [&](const char* name) {
    // The directory is given something inside, because an empty one could simply be removed by a
    // plain delete and would block nothing.
    std::filesystem::create_directories(std::filesystem::path(dir.File(name)) / "occupied");
  };
  auto unblock = [&](const char* name) { std::filesystem::remove_all(dir.File(name)); };

  blockWithDirectory("user.slv");
  // The same obstacle gives three codes, depending on the operation: 18 for a header field, 3 for
  // adding a user and 2 for creating a file.
  EXPECT_EQ(CodeOf([&] { file.SetAskFlag(0); }), 18);
  EXPECT_EQ(CodeOf([&] { file.AddUser(file.NewUserRecord("e", "e", 1)); }), 3);
  EXPECT_EQ(CodeOf([&] { file.Create("pw", 1, Always(true)); }), 2);
  unblock("user.slv");

  blockWithDirectory("user.bak");
  EXPECT_EQ(CodeOf([&] { file.DeleteUser("bob"); }), 19);
  unblock("user.bak");
  EXPECT_EQ(Master(), master);

  // The observer is called before its step is carried out, so removing the slave here makes the
  // coming rename fail. The master has to be intact after that.
  file.SetStepObserver([&](PwdFileStep step) {
    if (step == PwdFileStep::RenameSlaveAsMaster) std::filesystem::remove(dir.File("user.slv"));
  });
  EXPECT_EQ(CodeOf([&] { file.SetRootFlag(0); }), 19);
  EXPECT_EQ(Master(), master);

  // By this step the new user.dat is in place. A backup that cannot be removed is reported as 20,
  // yet the change stands.
  file.SetStepObserver([&](PwdFileStep step) {
    if (step == PwdFileStep::RemoveBackup) {
      std::filesystem::remove(dir.File("user.bak"));
      blockWithDirectory("user.bak");
    }
  });
  EXPECT_EQ(CodeOf([&] { file.SetRootFlag(0); }), 20);
  EXPECT_EQ(file.GetRootFlag(), 0);  // the change itself was complete
}

TEST_F(PasswordFileTest, SlaveThatCannotBeFlushedGivesCloseError) {
  // Writes to /dev/full fail for want of space. Through a buffer that shows only at the flush,
  // hence code 4 and not the 3 of a slave that cannot be opened.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  CreateWithUsers();
  const Bytes master = Master();
  std::filesystem::create_symlink("/dev/full", dir.File("user.slv"));
  EXPECT_EQ(CodeOf([&] { file.AddUser(file.NewUserRecord("e", "e", 1)); }), 4);
  EXPECT_EQ(Master(), master);
}

TEST_F(PasswordFileTest, FilesWrittenWithOneKeyAreNotReadWithAnother) {
  ASSERT_TRUE(file.Create("pw", 1, Always(true)));
  CPasswordFile otherKey(dir.Path(), "AbCdEf", kFastIterations);
  // The checksum covers the stored bytes, so it is right under any key and nothing is thrown; the
  // values merely come out different.
  EXPECT_NE(otherKey.GetInstallationLevel(), 1);
  PwdUserRecord record;
  EXPECT_FALSE(otherKey.FindUser("root", record, true));
  // An empty key is refused by the constructor, before any file is touched.
  EXPECT_THROW(CPasswordFile(dir.Path(), ""), std::invalid_argument);
}

// A change stopped at any of its steps (as by a crash) leaves a complete user.dat that holds
// either the old or the new state.
struct InterruptedChange {
  const char* name;
  std::function<void(CPasswordFile&)> change;
};

class InterruptedChangeTest
    : public testing::TestWithParam<std::tuple<InterruptedChange, PwdFileStep>> {};

// Not derived from std::exception, so a handler for that type cannot swallow it on the way out of
// the change.
struct Killed {};

TEST_P(InterruptedChangeTest, NextStartFindsValidMaster) {
  const auto& [change, killAt] = GetParam();
  TestFolder dir{"qv-pwd"};
  {
    // The inner scope ends this object's life before the next one starts, so only what is on disk
    // carries over.
    CPasswordFile file(dir.Path(), kKey, kFastIterations);
    ASSERT_TRUE(file.Create("rootpw", 2, Always(true)));
    file.AddUser(file.NewUserRecord("alice", "apw", 1));
    // Set only after the file is filled; otherwise the set-up itself would be cut off.
    file.SetStepObserver([&](PwdFileStep step) {
      if (step == killAt) throw Killed{};
    });
    try {
      change.change(file);
    } catch (const Killed&) {
    }
  }
  CPasswordFile next(dir.Path(), kKey, kFastIterations);
  // The result is not checked, because whether there is anything to restore depends on the step at
  // which the change stopped.
  next.RestoreInterruptedChange();
  EXPECT_EQ(next.GetInstallationLevel(), 2);
  PwdUserRecord record;
  EXPECT_TRUE(next.FindUser("root", record, true));
  // Counting reads every record whatever level is asked for, so it doubles as a check of the whole
  // file.
  EXPECT_NO_THROW(next.CountUsers(1));  // every record checks out
  EXPECT_TRUE(next.VerifyPassword("root", "rootpw"));
}

// None of these changes touches root's record or the installation level, so the test's
// expectations hold for the old state as well as the new.
const InterruptedChange kChanges[] = {
    {"SetAskFlag", [](CPasswordFile& f) { f.SetAskFlag(0); }},
    {"AddUser", [](CPasswordFile& f) { f.AddUser(f.NewUserRecord("bob", "b", 1)); }},
    {"DeleteUser", [](CPasswordFile& f) { f.DeleteUser("alice"); }},
    {"ChangePassword", [](CPasswordFile& f) { f.ChangePassword("alice", "apw", "x"); }},
};

const PwdFileStep kSteps[] = {PwdFileStep::CopyMasterToSlave, PwdFileStep::WriteSlave,
                              PwdFileStep::RenameMasterAsBackup, PwdFileStep::RenameSlaveAsMaster,
                              PwdFileStep::RemoveBackup};

std::string InterruptedChangeName(
    const testing::TestParamInfo<std::tuple<InterruptedChange, PwdFileStep>>& info) {
  // Indexed by the numeric value of the step, so the names must keep the order of the enumeration.
  static const char* const steps[] = {"Copy", "Write", "Backup", "Rename", "RemoveBackup"};
  return std::string(std::get<0>(info.param).name) + "_" +
         steps[static_cast<int>(std::get<1>(info.param))];
}

// Four changes times five steps give 20 tests, with names such as AddUser_Write.
INSTANTIATE_TEST_SUITE_P(EveryStep, InterruptedChangeTest,
                         testing::Combine(testing::ValuesIn(kChanges), testing::ValuesIn(kSteps)),
                         InterruptedChangeName);

// An older program moved user.dat to user.bak before it renamed the slave; a crash between
// the two left no user.dat. The backup becomes the master again.
TEST_F(PasswordFileTest, MissingMasterIsRestoredFromBackup) {
  CreateWithUsers();
  std::filesystem::rename(dir.File("user.dat"), dir.File("user.bak"));
  // A slave left by a stopped change may be incomplete. This one is garbage, so the test fails if
  // it is taken for the master instead of the backup.
  WriteAll(dir.File("user.slv"), {9, 9, 9});
  EXPECT_EQ(CodeOf([&] { file.GetHeader(); }), 1);
  EXPECT_TRUE(file.RestoreInterruptedChange());
  EXPECT_TRUE(file.VerifyPassword("bob", "bpw"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("user.bak")));
  // With the master back in place there is nothing left to do, and the call says so by returning
  // false.
  EXPECT_FALSE(file.RestoreInterruptedChange());
}

}  // namespace
