#include "platform/FileIO.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

class FileIOTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "FileIOTest.XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all);
    fs::remove_all(dir_);
  }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  // Everything in the folder, so a stray temporary file shows up.
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename().string());
    return names;
  }

  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static mode_t Mode(const std::string& path) {
    struct stat info{};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
  }

  std::string dir_;
};

std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  return bytes;
}

TEST_F(FileIOTest, EveryByteValueRoundTrips) {
  const std::string bytes = AllBytes() + "\r\n\n\r" + AllBytes();
  ASSERT_TRUE(WriteFileAtomic(Path("page.htm"), bytes));
  EXPECT_EQ(Get(Path("page.htm")), bytes);
  std::string read = "old";
  ASSERT_TRUE(ReadWholeFile(Path("page.htm"), &read));
  EXPECT_EQ(read, bytes);

  ASSERT_TRUE(WriteFileAtomic(Path("page.htm"), ""));
  ASSERT_TRUE(ReadWholeFile(Path("page.htm"), &read));
  EXPECT_EQ(read, "");
  EXPECT_EQ(Entries(), std::set<std::string>{"page.htm"});
}

TEST_F(FileIOTest, ReplacingKeepsThePermissionBits) {
  for (mode_t mode : {0600, 0640, 0755, 0604}) {
    Put(Path("page.htm"), "old");
    chmod(Path("page.htm").c_str(), mode);
    ASSERT_TRUE(WriteFileAtomic(Path("page.htm"), "new"));
    EXPECT_EQ(Get(Path("page.htm")), "new");
    EXPECT_EQ(Mode(Path("page.htm")), mode) << std::oct << mode;
  }
}

TEST_F(FileIOTest, NewFileFollowsTheUmask) {
  const mode_t saved = umask(027);
  const bool written = WriteFileAtomic(Path("new.htm"), "x");
  umask(saved);
  ASSERT_TRUE(written);
  EXPECT_EQ(Mode(Path("new.htm")), 0640u);
}

TEST_F(FileIOTest, ReplacingAsRootKeepsTheOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  Put(Path("page.htm"), "old");
  ASSERT_EQ(chown(Path("page.htm").c_str(), 65534, 65534), 0);
  ASSERT_TRUE(WriteFileAtomic(Path("page.htm"), "new"));
  struct stat info{};
  ASSERT_EQ(stat(Path("page.htm").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
}

// Root may write anything, so the refusal must come from the mode itself.
TEST_F(FileIOTest, ReadOnlyTargetIsRefusedAndUntouched) {
  Put(Path("page.htm"), "keep me");
  chmod(Path("page.htm").c_str(), 0444);
  EXPECT_FALSE(WriteFileAtomic(Path("page.htm"), "new"));
  EXPECT_EQ(Get(Path("page.htm")), "keep me");
  EXPECT_EQ(Mode(Path("page.htm")), 0444u);
  EXPECT_EQ(Entries(), std::set<std::string>{"page.htm"});
}

TEST_F(FileIOTest, UnwritableFolderFails) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write into any folder";
  Put(Path("page.htm"), "keep me");
  chmod(dir_.c_str(), 0555);
  EXPECT_FALSE(WriteFileAtomic(Path("page.htm"), "new"));
  EXPECT_FALSE(WriteFileAtomic(Path("other.htm"), "new"));
  chmod(dir_.c_str(), 0755);
  EXPECT_EQ(Get(Path("page.htm")), "keep me");
  EXPECT_EQ(Entries(), std::set<std::string>{"page.htm"});
}

TEST_F(FileIOTest, TargetsThatAreNoFileAreRefused) {
  fs::create_directory(Path("folder"));
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0644), 0);
  for (const std::string& path :
       {Path("missing/page.htm"), Path("folder"), Path("folder/"), Path("pipe"), std::string()}) {
    EXPECT_FALSE(WriteFileAtomic(path, "x")) << path;
  }
  EXPECT_EQ(Entries(), (std::set<std::string>{"folder", "pipe"}));
  EXPECT_TRUE(fs::is_empty(Path("folder")));
}

// A NUL would cut the path short and write another file.
TEST_F(FileIOTest, PathWithNulNamesNoFile) {
  const std::string path = Path(std::string("a\0b", 3));
  EXPECT_FALSE(WriteFileAtomic(path, "x"));
  EXPECT_TRUE(Entries().empty());
  Put(Path("a"), "x");
  std::string bytes;
  EXPECT_FALSE(ReadWholeFile(path, &bytes));
  EXPECT_FALSE(FileExists(path));
}

// A write that fails half-way (here: over the file size limit) must leave
// the old file whole, take its temporary file away, and say why.
TEST_F(FileIOTest, FailedWriteLeavesOldFileAndNoTemporaryFile) {
  Put(Path("page.htm"), "old");
  const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  std::string reason;
  const bool written = WriteFileAtomic(Path("page.htm"), std::string(100000, 'x'), &reason);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(reason, "File too large");
  EXPECT_EQ(Get(Path("page.htm")), "old");
  EXPECT_EQ(Entries(), std::set<std::string>{"page.htm"});
}

TEST_F(FileIOTest, SymbolicLinkKeepsPointingAtItsFile) {
  fs::create_directory(Path("real"));
  Put(Path("real/page.htm"), "old");
  chmod(Path("real/page.htm").c_str(), 0640);
  fs::create_symlink("real/page.htm", Path("link.htm"));
  fs::create_symlink("link.htm", Path("link2.htm"));

  ASSERT_TRUE(WriteFileAtomic(Path("link2.htm"), "new"));
  EXPECT_TRUE(fs::is_symlink(Path("link.htm")));
  EXPECT_TRUE(fs::is_symlink(Path("link2.htm")));
  EXPECT_EQ(fs::read_symlink(Path("link.htm")), "real/page.htm");
  EXPECT_EQ(Get(Path("real/page.htm")), "new");
  EXPECT_EQ(Mode(Path("real/page.htm")), 0640u);
  EXPECT_EQ(Entries(), (std::set<std::string>{"link.htm", "link2.htm", "real"}));
}

TEST_F(FileIOTest, DanglingLinkCreatesTheFileItNames) {
  fs::create_symlink("target.htm", Path("link.htm"));
  ASSERT_TRUE(WriteFileAtomic(Path("link.htm"), "new"));
  EXPECT_TRUE(fs::is_symlink(Path("link.htm")));
  EXPECT_EQ(Get(Path("target.htm")), "new");
}

TEST_F(FileIOTest, OwnFileReplacesALinkInsteadOfWritingThroughIt) {
  Put(Path("victim.htm"), "mine");
  fs::create_symlink("victim.htm", Path("$preview.htm"));
  ASSERT_TRUE(WriteScratchFile(Path("$preview.htm"), "preview"));
  EXPECT_FALSE(fs::is_symlink(Path("$preview.htm")));
  EXPECT_EQ(Get(Path("$preview.htm")), "preview");
  EXPECT_EQ(Get(Path("victim.htm")), "mine");
  ASSERT_TRUE(WriteScratchFile(Path("$preview.htm"), "again"));  // an ordinary file is replaced
  EXPECT_EQ(Get(Path("$preview.htm")), "again");
}

TEST_F(FileIOTest, LinkLoopFails) {
  fs::create_symlink("b", Path("a"));
  fs::create_symlink("a", Path("b"));
  EXPECT_FALSE(WriteFileAtomic(Path("a"), "x"));
  EXPECT_EQ(Entries(), (std::set<std::string>{"a", "b"}));
}

// Paths are the file system's bytes, whatever characters they hold, and
// even when they are not UTF-8 at all.
TEST_F(FileIOTest, AnyNameIsWrittenReadAndFoundAsItsOwnBytes) {
  for (const std::string name : {"\xE6\x97\xA5\xE6\x9C\xAC.htm", "\xCE\x95\xCE\xBB.html", "caf\xE9.htm"}) {
    ASSERT_TRUE(WriteFileAtomic(Path(name), name));
    EXPECT_TRUE(FileExists(Path(name)));
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(Path(name), &bytes));
    EXPECT_EQ(bytes, name);
  }
  EXPECT_EQ(Entries(), (std::set<std::string>{"\xE6\x97\xA5\xE6\x9C\xAC.htm", "\xCE\x95\xCE\xBB.html", "caf\xE9.htm"}));
}

TEST_F(FileIOTest, ReadingWhatIsNoFileFailsAndKeepsTheBuffer) {
  fs::create_directory(Path("folder"));
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0644), 0);  // opening must not wait for a writer
  for (const std::string& path : {Path("missing.htm"), Path("folder"), Path("pipe"), std::string()}) {
    std::string bytes = "untouched";
    EXPECT_FALSE(ReadWholeFile(path, &bytes)) << path;
    EXPECT_EQ(bytes, "untouched");
  }
}

TEST_F(FileIOTest, OversizedFileIsRefusedAndAPrefixCanBeRead) {
  // A sparse file just past the limit: refused at once, without reading it.
  const std::string big = Path("big.htm");
  Put(big, "<!--CAPTION=Big-->\r\n");
  fs::resize_file(big, kMaxWholeFileBytes + 1);
  std::string bytes = "untouched";
  EXPECT_FALSE(ReadWholeFile(big, &bytes));
  EXPECT_EQ(bytes, "untouched");
  ASSERT_TRUE(ReadFileStart(big, 20, &bytes));
  EXPECT_EQ(bytes, "<!--CAPTION=Big-->\r\n");

  Put(Path("small.htm"), "abc");
  ASSERT_TRUE(ReadFileStart(Path("small.htm"), 20, &bytes));
  EXPECT_EQ(bytes, "abc");
  ASSERT_TRUE(ReadWholeFile(Path("small.htm"), &bytes));
  EXPECT_EQ(bytes, "abc");
}

// A failure says why in one line, for the second line of the message.
TEST_F(FileIOTest, FailuresGiveTheirReason) {
  fs::create_directory(Path("folder"));
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0644), 0);
  Put(Path("read-only.htm"), "keep");
  chmod(Path("read-only.htm").c_str(), 0444);
  const std::string big = Path("big.htm");
  Put(big, "x");
  fs::resize_file(big, kMaxWholeFileBytes + 1);
  const struct {
    std::string path;
    std::string readReason;
    std::string writeReason;
  } cases[] = {
      {Path("missing.htm"), "No such file or directory", ""},
      {Path("missing/page.htm"), "No such file or directory", "No such file or directory"},
      {Path("folder"), "Is a directory", "Is a directory"},
      {Path("folder/"), "Is a directory", "Is a directory"},
      {Path("pipe"), "it is not a regular file", "it is not a regular file"},
      {Path("read-only.htm"), "", "the file is read-only"},
      {big, "the file is larger than 1024 MB", ""},
      {"", "no file name was given", "no file name was given"},
      {Path(std::string("a\0b", 3)), "the file name holds a NUL character", "the file name holds a NUL character"},
  };
  for (const auto& c : cases) {
    std::string bytes;
    std::string reason = "untouched";
    EXPECT_EQ(ReadWholeFile(c.path, &bytes, &reason), c.readReason.empty()) << c.path;
    EXPECT_EQ(reason, c.readReason.empty() ? "untouched" : c.readReason) << c.path;
    if (c.path == Path("missing.htm") || c.path == big) continue;  // writing them would succeed
    reason = "untouched";
    EXPECT_FALSE(WriteFileAtomic(c.path, "x", &reason)) << c.path;
    EXPECT_EQ(reason, c.writeReason) << c.path;
  }

  if (geteuid() != 0) {  // root may write into any folder
    chmod(dir_.c_str(), 0555);
    std::string reason;
    EXPECT_FALSE(WriteFileAtomic(Path("new.htm"), "x", &reason));
    chmod(dir_.c_str(), 0755);
    EXPECT_EQ(reason, "Permission denied");
  }
}

TEST_F(FileIOTest, FileExistsOnlyForRegularFiles) {
  Put(Path("page.htm"), "x");
  fs::create_directory(Path("folder"));
  fs::create_symlink("page.htm", Path("link.htm"));
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0644), 0);
  EXPECT_TRUE(FileExists(Path("page.htm")));
  EXPECT_TRUE(FileExists(Path("link.htm")));
  EXPECT_FALSE(FileExists(Path("folder")));
  EXPECT_FALSE(FileExists(Path("pipe")));
  EXPECT_FALSE(FileExists(Path("missing.htm")));
  EXPECT_FALSE(FileExists(""));
}

TEST_F(FileIOTest, ListFilesGivesSortedRegularFilesAsTheirBytes) {
  Put(Path("b.htm"), "x");
  Put(Path("A.htm"), "x");
  Put(Path("caf\xC3\xA9.htm"), "x");
  Put(Path("\xE6\x97\xA5.htm"), "x");
  fs::create_directory(Path("folder.htm"));
  fs::create_symlink("b.htm", Path("link.htm"));
  EXPECT_EQ(ListFiles(dir_),
            (std::vector<std::string>{"A.htm", "b.htm", "caf\xC3\xA9.htm", "link.htm", "\xE6\x97\xA5.htm"}));
  EXPECT_EQ(ListFiles(dir_ + "/"), ListFiles(dir_));
  EXPECT_TRUE(ListFiles(Path("missing")).empty());
  EXPECT_TRUE(ListFiles(Path("b.htm")).empty());
}

TEST_F(FileIOTest, ListFolderGivesFilesAndFoldersWithoutHiddenOnes) {
  Put(Path("b.htm"), "x");
  Put(Path(".hidden"), "x");
  fs::create_directory(Path("img"));
  fs::create_symlink("img", Path("pictures"));
  fs::create_symlink("missing", Path("dangling"));
  std::vector<std::pair<std::string, bool>> listed;
  for (const FolderEntry& entry : ListFolder(dir_)) listed.emplace_back(entry.name, entry.folder);
  EXPECT_EQ(listed, (std::vector<std::pair<std::string, bool>>{{"b.htm", false}, {"img", true}, {"pictures", true}}));
  EXPECT_TRUE(ListFolder(Path("missing")).empty());
  EXPECT_TRUE(ListFolder(Path("b.htm")).empty());
}

}  // namespace
}  // namespace platform
