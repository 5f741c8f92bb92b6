#include "platform/DesktopEntries.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

class DesktopEntriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "DesktopEntriesTest.XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    folder_ = dir_ + "/applications";
  }
  void TearDown() override { fs::remove_all(dir_); }

  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static OpenWithEntry Entry(std::string program) {
    return {"Open with Tavelline", std::move(program), {"text/html"}};
  }

  std::string dir_;
  std::string folder_;
};

TEST_F(DesktopEntriesTest, WritesADesktopFileTheDesktopOffersForItsTypes) {
  DesktopEntries entries(folder_);
  ASSERT_TRUE(entries.Write("Tavelline", Entry("/opt/ed/tavel")));
  EXPECT_EQ(entries.EntryPath("Tavelline"), folder_ + "/tavelline-open-with.desktop");
  EXPECT_EQ(Get(folder_ + "/tavelline-open-with.desktop"),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Version=1.5\n"
            "Name=Open with Tavelline\n"
            "Exec=\"/opt/ed/tavel\" %f\n"
            "MimeType=text/html;\n"
            "NoDisplay=true\n"
            "Terminal=false\n"
            "X-Tavelline-Verb=Tavelline\n");
  // New folders are the user's own.
  struct stat info{};
  ASSERT_EQ(stat(folder_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  OpenWithEntry read;
  ASSERT_EQ(entries.Read("TAVELLINE", &read), EntryState::Ours);  // verbs ignore letter case
  EXPECT_EQ(read.caption, "Open with Tavelline");
  EXPECT_EQ(read.programPath, "/opt/ed/tavel");
  EXPECT_EQ(read.mimeTypes, std::vector<std::string>{"text/html"});

  // Writing again replaces the entry whole.
  OpenWithEntry two = Entry("/usr/bin/tavel");
  two.mimeTypes = {"text/html", "application/xhtml+xml"};
  ASSERT_TRUE(entries.Write("Tavelline", two));
  ASSERT_EQ(entries.Read("Tavelline", &read), EntryState::Ours);
  EXPECT_EQ(read.programPath, "/usr/bin/tavel");
  EXPECT_EQ(read.mimeTypes, two.mimeTypes);

  // Blanks at either end of a caption and escapes inside it read back.
  for (const std::string caption : {" Open ", "Open  ", "\tOpen\t", "a\\s\\", " "}) {
    OpenWithEntry odd = Entry("/opt/ed/tavel");
    odd.caption = caption;
    ASSERT_TRUE(entries.Write("Tavelline", odd));
    ASSERT_EQ(entries.Read("Tavelline", &read), EntryState::Ours);
    EXPECT_EQ(read.caption, caption);
  }
}

TEST_F(DesktopEntriesTest, TheMimeCacheListsTheEntryAndKeepsEveryOtherLine) {
  DesktopEntries entries(folder_);
  const std::string cache = folder_ + "/mimeinfo.cache";
  const std::string id = "tavelline-open-with.desktop";
  ASSERT_TRUE(entries.Write("Tavelline", Entry("/opt/tavel")));
  EXPECT_EQ(Get(cache), "[MIME Cache]\ntext/html=" + id + ";\n");
  ASSERT_TRUE(entries.Remove("Tavelline"));
  EXPECT_EQ(Get(cache), "[MIME Cache]\n");

  const std::string shared =
      "[MIME Cache]\n"
      "application/pdf=evince.desktop;\n"
      "text/html=firefox.desktop;" + id + ";vim.desktop;\n"
      "text/plain = vim.desktop;" + id + ";\n"
      "\n"
      "[Other]\n"
      "text/plain=" + id + ";\n";
  Put(cache, shared);
  OpenWithEntry two = Entry("/opt/tavel");
  two.mimeTypes = {"text/html", "application/xhtml+xml"};
  ASSERT_TRUE(entries.Write("Tavelline", two));
  EXPECT_EQ(Get(cache),
            "[MIME Cache]\n"
            "application/pdf=evince.desktop;\n"
            "text/html=firefox.desktop;" + id + ";vim.desktop;\n"
            "text/plain=vim.desktop;\n"
            "application/xhtml+xml=" + id + ";\n"
            "\n"
            "[Other]\n"
            "text/plain=" + id + ";\n");
  ASSERT_TRUE(entries.Remove("Tavelline"));
  EXPECT_EQ(Get(cache),
            "[MIME Cache]\n"
            "application/pdf=evince.desktop;\n"
            "text/html=firefox.desktop;vim.desktop;\n"
            "text/plain=vim.desktop;\n"
            "\n"
            "[Other]\n"
            "text/plain=" + id + ";\n");

  // A cache that cannot be written leaves no entry behind it.
  fs::remove(cache);
  fs::create_directory(cache);
  EXPECT_FALSE(entries.Write("Tavelline", Entry("/opt/tavel")));
  OpenWithEntry read;
  EXPECT_EQ(entries.Read("Tavelline", &read), EntryState::Missing);
}

struct ExecCase {
  const char* program;  // the file system's bytes
  const char* line;     // the Exec line as the file holds it
};

TEST_F(DesktopEntriesTest, QuotesEveryProgramPathSoItIsStartedAsWritten) {
  const ExecCase cases[] = {
      {"/home/ann/My Programs/tavel", "Exec=\"/home/ann/My Programs/tavel\" %f"},
      {"/a/$HOME/`x`/\"q\"/tavel", "Exec=\"/a/\\\\$HOME/\\\\`x\\\\`/\\\\\"q\\\\\"/tavel\" %f"},
      {"/a\\b/tavel", "Exec=\"/a\\\\\\\\b/tavel\" %f"},
      {"/100%/%f/tavel", "Exec=\"/100%%/%%f/tavel\" %f"},
      {"/caf\xC3\xA9/\xE5\xBC\xA0/tavel", "Exec=\"/caf\xC3\xA9/\xE5\xBC\xA0/tavel\" %f"},
      {"/tab\there/tavel", "Exec=\"/tab\\there/tavel\" %f"},
      {"/a;b=c #d/tavel", "Exec=\"/a;b=c #d/tavel\" %f"},
  };
  DesktopEntries entries(folder_);
  for (const ExecCase& c : cases) {
    SCOPED_TRACE(c.program);
    ASSERT_TRUE(entries.Write("Tavelline", Entry(c.program)));
    EXPECT_NE(Get(entries.EntryPath("Tavelline")).find(std::string("\n") + c.line + "\n"), std::string::npos)
        << Get(entries.EntryPath("Tavelline"));
    OpenWithEntry read;
    ASSERT_EQ(entries.Read("Tavelline", &read), EntryState::Ours);
    EXPECT_EQ(read.programPath, c.program);
  }
}

TEST_F(DesktopEntriesTest, ACommandEditedByHandNamesNoProgram) {
  fs::create_directories(folder_);
  const std::string path = folder_ + "/tavelline-open-with.desktop";
  DesktopEntries entries(folder_);
  for (const char* exec : {"tavel %f", "\"/opt/tavel\" %U", "\"/opt/tavel\" %f --new", "\"/opt/tavel",
                           "\"/opt/100%/tavel\" %f"}) {
    SCOPED_TRACE(exec);
    Put(path, std::string("[Desktop Entry]\nName=x\nExec=") + exec +
                  "\nMimeType=text/html;\nX-Tavelline-Verb=Tavelline\n");
    OpenWithEntry read;
    ASSERT_EQ(entries.Read("Tavelline", &read), EntryState::Ours);
    EXPECT_EQ(read.programPath, "");
  }
  // Spaces around "=", CR LF line ends and comments are read as desktops read them.
  Put(path, "# mine\r\n[Desktop Entry]\r\nExec = \"/opt/tavel\" %f\r\nName[de]=y\r\n"
            "MimeType=text/html;text/plain\r\nX-Tavelline-Verb=Tavelline\r\n");
  OpenWithEntry read;
  ASSERT_EQ(entries.Read("Tavelline", &read), EntryState::Ours);
  EXPECT_EQ(read.programPath, "/opt/tavel");
  EXPECT_EQ(read.mimeTypes, (std::vector<std::string>{"text/html", "text/plain"}));
}

TEST_F(DesktopEntriesTest, SomeoneElsesFileIsNeverRewrittenNorRemoved) {
  const std::string foreign[] = {
      "[Desktop Entry]\nName=Mine\nExec=\"/opt/tavel\" %f\nMimeType=text/html;\n",
      "[Desktop Entry]\nName=Mine\nExec=\"/opt/tavel\" %f\nX-Tavelline-Verb=Other\n",
      "[Desktop Action x]\nX-Tavelline-Verb=Tavelline\n[Desktop Entry]\nName=Mine\n",
      "",
  };
  fs::create_directories(folder_);
  const std::string cache = "[MIME Cache]\ntext/html=tavelline-open-with.desktop;\n";
  Put(folder_ + "/mimeinfo.cache", cache);
  DesktopEntries entries(folder_);
  const std::string path = entries.EntryPath("Tavelline");
  for (const std::string& bytes : foreign) {
    SCOPED_TRACE(bytes);
    Put(path, bytes);
    OpenWithEntry read;
    EXPECT_EQ(entries.Read("Tavelline", &read), EntryState::Foreign);
    EXPECT_FALSE(entries.Write("Tavelline", Entry("/opt/tavel")));
    EXPECT_FALSE(entries.Remove("Tavelline"));
    EXPECT_EQ(Get(path), bytes);
  }

  // A folder or a link to nowhere under that name is not ours either.
  for (const bool link : {false, true}) {
    fs::remove_all(path);
    if (link) {
      fs::create_symlink(dir_ + "/nowhere", path);
    } else {
      fs::create_directory(path);
    }
    OpenWithEntry read;
    EXPECT_EQ(entries.Read("Tavelline", &read), EntryState::Foreign);
    EXPECT_FALSE(entries.Write("Tavelline", Entry("/opt/tavel")));
    EXPECT_FALSE(entries.Remove("Tavelline"));
    EXPECT_TRUE(fs::exists(fs::symlink_status(path)));
    EXPECT_FALSE(fs::exists(dir_ + "/nowhere"));
  }
  EXPECT_EQ(Get(folder_ + "/mimeinfo.cache"), cache);
}

TEST_F(DesktopEntriesTest, RemoveTakesAwayOnlyTheVerbsOwnFile) {
  DesktopEntries entries(folder_);
  EXPECT_TRUE(entries.Remove("Tavelline"));  // nothing there: nothing of ours is left
  ASSERT_TRUE(entries.Write("Tavelline", Entry("/opt/tavel")));
  ASSERT_TRUE(entries.Write("Other", Entry("/opt/other")));
  Put(folder_ + "/someone.desktop", "[Desktop Entry]\nName=Someone\n");

  EXPECT_TRUE(entries.Remove("Tavelline"));
  OpenWithEntry read;
  EXPECT_EQ(entries.Read("Tavelline", &read), EntryState::Missing);
  EXPECT_EQ(entries.Read("Other", &read), EntryState::Ours);
  EXPECT_TRUE(fs::exists(folder_ + "/someone.desktop"));
}

TEST_F(DesktopEntriesTest, RefusesWhatCannotMakeAWorkingEntry) {
  DesktopEntries entries(folder_);
  OpenWithEntry noTypes = Entry("/opt/tavel");
  noTypes.mimeTypes.clear();
  OpenWithEntry badType = Entry("/opt/tavel");
  badType.mimeTypes = {"text/html;x"};
  OpenWithEntry commentType = Entry("/opt/tavel");
  commentType.mimeTypes = {"#text/html"};
  OpenWithEntry groupType = Entry("/opt/tavel");
  groupType.mimeTypes = {"[text]/html"};
  OpenWithEntry noCaption = Entry("/opt/tavel");
  noCaption.caption.clear();
  for (const OpenWithEntry& entry : {Entry("tavel"), Entry("bin/tavel"), Entry(""),
                                     Entry(std::string("/opt/t\0x", 8)), noTypes, badType, commentType,
                                     groupType, noCaption}) {
    EXPECT_FALSE(entries.Write("Tavelline", entry)) << entry.programPath;
  }
  EXPECT_FALSE(entries.Write("Tavel line", Entry("/opt/tavel")));
  EXPECT_FALSE(fs::exists(folder_));

  // A file where the folder should be.
  Put(dir_ + "/blocked", "x");
  DesktopEntries blocked(dir_ + "/blocked/applications");
  EXPECT_FALSE(blocked.Write("Tavelline", Entry("/opt/tavel")));
  EXPECT_EQ(Get(dir_ + "/blocked"), "x");
}

TEST(DesktopEntryPathTest, NamesAFileOnlyForAPlainVerbInAKnownFolder) {
  const DesktopEntries entries("/data/applications");
  EXPECT_EQ(entries.EntryPath("Tavel_Line-2"), "/data/applications/tavel_line-2-open-with.desktop");
  for (const char* verb : {"", "a b", "../x", "a/b", "x.y", "caf\xE9"}) {
    EXPECT_EQ(entries.EntryPath(verb), "") << verb;
  }
  EXPECT_EQ(DesktopEntries("").EntryPath("Tavelline"), "");
}

TEST(MimeTypeForExtensionTest, KnowsTheHtmlExtensionsInAnyCase) {
  for (const char* extension : {"htm", "HTM", "html", "Html"}) {
    EXPECT_EQ(MimeTypeForExtension(extension), "text/html") << extension;
  }
  for (const char* extension : {"", ".htm", "txt", "htmx"}) {
    EXPECT_EQ(MimeTypeForExtension(extension), "") << extension;
  }
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct FolderCase {
  std::optional<std::string> dataHome;
  std::optional<std::string> home;
  std::string folder;
};

TEST(UserApplicationsFolderTest, FollowsTheBaseDirectoryConventions) {
  const FolderCase cases[] = {
      {"/x/data", "/home/ann", "/x/data/applications"},
      {"/x/data//", "/home/ann", "/x/data/applications"},
      {std::nullopt, "/home/ann", "/home/ann/.local/share/applications"},
      {"", "/home/ann/", "/home/ann/.local/share/applications"},
      {"relative/data", "/home/ann", "/home/ann/.local/share/applications"},  // relative: ignored
      {std::nullopt, std::nullopt, ""},
      {std::nullopt, "ann", ""},
      {"/x/caf\xC3\xA9", "/home/ann", "/x/caf\xC3\xA9/applications"},
      {"/x/\xE2\x82\xAC\xE4\xB8\xAD", "/home/ann", "/x/\xE2\x82\xAC\xE4\xB8\xAD/applications"},
  };
  for (const FolderCase& c : cases) {
    SCOPED_TRACE(c.dataHome.value_or("(unset)") + " " + c.home.value_or("(unset)"));
    const ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
    const ScopedEnv home("HOME", c.home);
    EXPECT_EQ(UserApplicationsFolder(), c.folder);
  }
}

}  // namespace
}  // namespace platform
