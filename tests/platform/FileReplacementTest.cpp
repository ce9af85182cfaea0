#include "platform/FileReplacement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "tests/TestFolder.h"
#include "tests/platform/ScopedUmask.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class FileReplacementTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }
  static void Write(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static unsigned ModeOf(const std::string& path) { return ModeBitsOf(path.c_str()); }
  // The folder's names, so that a leftover file beside the target shows.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_dir)) names.insert(entry.path().filename());
    return names;
  }

  TestFolder m_folder{"qv-replace"};
  const fs::path& m_dir = m_folder.Path();
};

TEST_F(FileReplacementTest, ReplacesContentAndCreatesNewFiles) {
  const std::string path = PathOf("a.cst");
  EXPECT_FALSE(ReplaceFileContent(path, "first"));
  EXPECT_EQ(Read(path), "first");
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(ModeOf(path), 0666u & ~mask);

  EXPECT_FALSE(ReplaceFileContent(path, std::string("second\0x", 8)));
  EXPECT_EQ(Read(path), std::string("second\0x", 8));
  EXPECT_EQ(Names(), std::set<std::string>{"a.cst"});
}

// A file keeps its permission bits, whichever they are, and the new file that replaces it is
// never readable by more users than the old one, not even before the rename (no umask hides it).
TEST_F(FileReplacementTest, KeepsTheFilesModeAndIsNeverWiderOnTheWay) {
  const ScopedUmask permissive;
  for (unsigned mode : {0600u, 0640u, 0755u, 04750u}) {
    const std::string path = PathOf("m" + std::to_string(mode));
    Write(path, "old");
    ::chmod(path.c_str(), mode);
    std::vector<unsigned> seen;
    EXPECT_FALSE(
        ReplaceFileContent(path, "new", FileAccess::Shared,
                           [&](const std::string& newFile) { seen.push_back(ModeOf(newFile)); }));
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(ModeOf(path), mode);
    ASSERT_EQ(seen.size(), 2u);
    for (unsigned during : seen) EXPECT_EQ(during & ~mode, 0u) << std::oct << mode << " " << during;
  }
}

// Key material and passwords: the file is its owner's alone whatever the umask, at every moment
// of its making, new or written over one that an earlier installation left readable by others.
TEST_F(FileReplacementTest, OwnerOnlyFilesAreNeverReadableByOthers) {
  for (const mode_t mask : {mode_t{0}, mode_t{0277}}) {
    for (const unsigned before : {0u, 0644u, 0666u, 0600u}) {
      const ScopedUmask umask(mask);
      const std::string path = PathOf("key" + std::to_string(mask) + "-" + std::to_string(before));
      if (before != 0) {
        Write(path, "old");
        ::chmod(path.c_str(), before);
      }
      std::vector<unsigned> seen;
      EXPECT_FALSE(
          ReplaceFileContent(path, "secret", FileAccess::OwnerOnly,
                             [&](const std::string& newFile) { seen.push_back(ModeOf(newFile)); }));
      EXPECT_EQ(Read(path), "secret");
      EXPECT_EQ(ModeOf(path), 0600u) << "umask " << std::oct << mask << ", before " << before;
      ASSERT_EQ(seen.size(), 2u);
      for (unsigned during : seen) EXPECT_EQ(during & 077, 0u) << std::oct << during;
    }
  }
}

// A link stays a link, and the file it leads to (through a chain of relative and absolute
// links, or none yet) gets the content.
TEST_F(FileReplacementTest, WritesThroughSymbolicLinks) {
  fs::create_directory(m_dir / "real");
  const std::string target = PathOf("real/target.cst");
  Write(target, "old");
  ::chmod(target.c_str(), 0600);
  fs::create_symlink("real/target.cst", m_dir / "relative.cst");
  fs::create_symlink(m_dir / "relative.cst", m_dir / "chain.cst");

  EXPECT_FALSE(ReplaceFileContent(PathOf("chain.cst"), "new"));
  EXPECT_TRUE(fs::is_symlink(m_dir / "chain.cst"));
  EXPECT_TRUE(fs::is_symlink(m_dir / "relative.cst"));
  EXPECT_EQ(Read(target), "new");
  EXPECT_EQ(ModeOf(target), 0600u);
  EXPECT_EQ(Names(), (std::set<std::string>{"chain.cst", "real", "relative.cst"}));

  fs::create_symlink("real/later.cst", m_dir / "dangling.cst");
  EXPECT_FALSE(ReplaceFileContent(PathOf("dangling.cst"), "made"));
  EXPECT_TRUE(fs::is_symlink(m_dir / "dangling.cst"));
  EXPECT_EQ(Read(PathOf("real/later.cst")), "made");

  fs::create_symlink("loop.cst", m_dir / "loop.cst");
  EXPECT_EQ(ReplaceFileContent(PathOf("loop.cst"), "x"), std::errc::too_many_symbolic_link_levels);
}

// A read-only file is refused even though its folder would allow the rename, also to root.
TEST_F(FileReplacementTest, RefusesReadOnlyFilesAndLeavesNothingBehind) {
  const std::string path = PathOf("locked.cst");
  Write(path, "old");
  ::chmod(path.c_str(), 0444);
  EXPECT_EQ(ReplaceFileContent(path, "new"), std::errc::permission_denied);
  EXPECT_EQ(Read(path), "old");
  EXPECT_EQ(ModeOf(path), 0444u);
  EXPECT_EQ(Names(), std::set<std::string>{"locked.cst"});

  EXPECT_TRUE(ReplaceFileContent(PathOf("missing/x.cst"), "new"));
  EXPECT_EQ(Names(), std::set<std::string>{"locked.cst"});
}

// A leftover new file of an interrupted save is someone's file now: it is not overwritten.
TEST_F(FileReplacementTest, LeavesAnEarlierLeftoverAlone) {
  const std::string path = PathOf("b.cst");
  Write(path + ".saving", "leftover");
  EXPECT_FALSE(ReplaceFileContent(path, "new"));
  EXPECT_EQ(Read(path), "new");
  EXPECT_EQ(Read(path + ".saving"), "leftover");
  EXPECT_EQ(Names(), (std::set<std::string>{"b.cst", "b.cst.saving"}));
}

}  // namespace
