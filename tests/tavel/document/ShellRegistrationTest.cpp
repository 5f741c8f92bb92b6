/*
 * Tests the registration of this program as an "Open with" handler for HTML through
 * platform::DesktopEntries, pointed at a new temporary applications folder for each test. Each
 * test builds the entries object on that folder and changes the registration through
 * SetHtmlRegistration or the per-type helpers. It then checks the entry read back, the exact set
 * of files in the folder and the mimeinfo.cache text. HtmlRegistration results are checked for the
 * registered flag and errorText, which is 0 on success and a nonzero code on the failures shown.
 * The last test checks how RegistrationProgramPath turns a recorded command line into an absolute
 * program path.
 */
#include "tavel/document/ShellRegistration.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/DesktopEntries.h"

namespace tavel {
namespace {

namespace fs = std::filesystem;
using platform::DesktopEntries;
using platform::EntryState;
using platform::OpenWithEntry;

// Two absolute program paths, so that an entry written by this copy can be told from one written
// by another copy.
const std::string kMe = "/opt/ed/tavel";
const std::string kOtherCopy = "/home/ann/old/tavel";

class ShellRegistrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "ShellRegistrationTest.XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the created folder's name; if
    // creation fails, the ASSERT stops the test.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    folder_ = dir_ + "/applications";
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // Write access is given back first, because one test makes the folder read-only and remove_all
    // could not empty it otherwise.
    fs::permissions(folder_, fs::perms::owner_all);
    fs::remove_all(dir_);
  }

  // Bare file names are returned, so a test can compare the whole folder and also catch stray
  // files.
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.insert(entry.path().filename().string());
    return names;
  }
  static std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  OpenWithEntry Read() const {
    OpenWithEntry entry;
    // Expects the entry to be recognised as ours, so call this only right after a test has made an
    // entry that it owns.
    EXPECT_EQ(entries_.Read(kTavelVerb, &entry), EntryState::Ours);
    return entry;
  }

  std::string dir_;
  std::string folder_;
  // Built with an empty folder because folder_ is known only after SetUp; each test assigns a
  // DesktopEntries built on its own path before use.
  DesktopEntries entries_{""};
};

TEST_F(ShellRegistrationTest, RegisteringAddsOneEntryAndUnregisteringTakesItAway) {
  entries_ = DesktopEntries(folder_);
  EXPECT_FALSE(IsHtmlRegistered(entries_, kMe));
  for (int round = 0; round < 2; ++round) {  // registering twice changes nothing
    const HtmlRegistration result = SetHtmlRegistration(entries_, true, kMe);
    EXPECT_TRUE(result.registered);
    EXPECT_EQ(result.errorText, 0);
  }
  // Registering a second time leaves this set of files as it was: one entry file beside the cache
  // it updates.
  EXPECT_EQ(Files(), (std::set<std::string>{"mimeinfo.cache", "tavelline-open-with.desktop"}));
  const OpenWithEntry entry = Read();
  EXPECT_EQ(entry.caption, "Open with Tavelline");
  EXPECT_EQ(entry.programPath, kMe);
  EXPECT_EQ(entry.mimeTypes, std::vector<std::string>{"text/html"});
  // Extensions are matched without regard to case, and both htm and html lead to text/html.
  for (const char* extension : {"htm", "HTML", "Html"}) {
    EXPECT_TRUE(IsRegisteredForFileType(entries_, extension, kTavelVerb, kMe)) << extension;
  }
  // The check compares the program path, so another copy's entry does not count as this copy's
  // registration.
  EXPECT_FALSE(IsRegisteredForFileType(entries_, "htm", kTavelVerb, kOtherCopy));

  const HtmlRegistration result = SetHtmlRegistration(entries_, false, kMe);
  EXPECT_FALSE(result.registered);
  EXPECT_EQ(result.errorText, 0);
  // Unregistering deletes the entry file but leaves the cache file in the folder.
  EXPECT_EQ(Files(), std::set<std::string>{"mimeinfo.cache"});
}

TEST_F(ShellRegistrationTest, AnotherCopysEntryIsNotOursToRemoveButRegisteringTakesItOver) {
  entries_ = DesktopEntries(folder_);
  // Another copy's entry under our verb, which also offers text/plain.
  ASSERT_TRUE(entries_.Write(kTavelVerb, {"Open with Tavelline", kOtherCopy, {"text/html", "text/plain"}}));
  const std::string theirs = Get(entries_.EntryPath(kTavelVerb));
  EXPECT_FALSE(IsHtmlRegistered(entries_, kMe));

  // Nothing of ours is registered, so there is nothing to take away.
  const HtmlRegistration off = SetHtmlRegistration(entries_, false, kMe);
  EXPECT_EQ(off.errorText, 0);
  // Turning off an entry we do not own reports no error and leaves the file byte for byte.
  EXPECT_EQ(Get(entries_.EntryPath(kTavelVerb)), theirs);

  // The last registration wins, offering only what this copy registered.
  EXPECT_TRUE(SetHtmlRegistration(entries_, true, kMe).registered);
  EXPECT_EQ(Read().programPath, kMe);
  EXPECT_EQ(Read().mimeTypes, std::vector<std::string>{"text/html"});
  // Now that the entry names kMe, unregistering for the other copy's path succeeds without
  // changing anything, and our registration stays.
  EXPECT_TRUE(UnregisterFileType(entries_, "htm", kTavelVerb, kOtherCopy));
  EXPECT_TRUE(IsHtmlRegistered(entries_, kMe));
}

TEST_F(ShellRegistrationTest, UnregisteringTakesOffOnlyTheTypeItIsAskedFor) {
  entries_ = DesktopEntries(folder_);
  ASSERT_TRUE(entries_.Write(kTavelVerb, {"Open with Tavelline", kMe, {"application/xhtml+xml", "text/html"}}));
  // Upper-case HTM still maps to text/html, and only that type leaves the list.
  EXPECT_TRUE(UnregisterFileType(entries_, "HTM", kTavelVerb, kMe));
  EXPECT_FALSE(IsHtmlRegistered(entries_, kMe));
  EXPECT_EQ(Read().mimeTypes, std::vector<std::string>{"application/xhtml+xml"});
  // Registering a type adds it to the end of the existing list rather than replacing the list.
  EXPECT_TRUE(RegisterFileType(entries_, "html", kTavelVerb, "Open with Tavelline", kMe));
  EXPECT_EQ(Read().mimeTypes, (std::vector<std::string>{"application/xhtml+xml", "text/html"}));

  // An extension without a known type registers nothing and has nothing to remove.
  const std::string before = Get(entries_.EntryPath(kTavelVerb));
  // An unknown extension makes RegisterFileType return false, while UnregisterFileType returns
  // true because there is nothing to undo.
  EXPECT_FALSE(RegisterFileType(entries_, "txt", kTavelVerb, "Open with Tavelline", kMe));
  EXPECT_TRUE(UnregisterFileType(entries_, "txt", kTavelVerb, kMe));
  EXPECT_EQ(Get(entries_.EntryPath(kTavelVerb)), before);
}

TEST_F(ShellRegistrationTest, SomeoneElsesFileUnderTheVerbsNameIsReportedAndKept) {
  entries_ = DesktopEntries(folder_);
  const std::string path = entries_.EntryPath(kTavelVerb);
  const std::string theirs = "[Desktop Entry]\nName=Mine\nExec=\"/opt/ed/tavel\" %f\nMimeType=text/html;\n";
  std::ofstream(path, std::ios::binary) << theirs;

  // The hand-written file names this program and text/html, yet registering fails with the file's
  // path in entryPath, and unregistering leaves it in place.
  const HtmlRegistration on = SetHtmlRegistration(entries_, true, kMe);
  EXPECT_FALSE(on.registered);
  EXPECT_EQ(on.errorText, 131);
  EXPECT_EQ(on.entryPath, path);
  const HtmlRegistration off = SetHtmlRegistration(entries_, false, kMe);
  EXPECT_FALSE(off.registered);
  EXPECT_EQ(off.errorText, 0);
  EXPECT_EQ(Get(path), theirs);
}

TEST_F(ShellRegistrationTest, ThePackagesOwnMenuEntriesAreNeverTouched) {
  // Both can lie in one folder: the package's entries, listed in the cache as
  // the desktop's tools write it, beside the entry that registering writes.
  const std::vector<std::string> packaged = {"org.example.tavelline.Tavel.desktop",
                                             "org.example.tavelline.TavelOne.desktop"};
  for (const std::string& name : packaged) {
    // TAVELLINE_DATA is joined to the literal at compile time to reach the packaging folder in the
    // source tree.
    fs::copy_file(TAVELLINE_DATA "/../packaging/" + name, folder_ + "/" + name);
  }
  const std::string cache =
      "[MIME Cache]\n"
      "application/xhtml+xml=org.example.tavelline.Tavel.desktop;org.example.tavelline.TavelOne.desktop;\n"
      "text/html=org.example.tavelline.Tavel.desktop;org.example.tavelline.TavelOne.desktop;\n";
  std::ofstream(folder_ + "/mimeinfo.cache", std::ios::binary) << cache;
  entries_ = DesktopEntries(folder_);

  ASSERT_TRUE(SetHtmlRegistration(entries_, true, kMe).registered);
  // Only our file name is added, at the end of the text/html line; the xhtml line and the existing
  // order stay as they were.
  EXPECT_EQ(Get(folder_ + "/mimeinfo.cache"),
            "[MIME Cache]\n"
            "application/xhtml+xml=org.example.tavelline.Tavel.desktop;org.example.tavelline.TavelOne.desktop;\n"
            "text/html=org.example.tavelline.Tavel.desktop;org.example.tavelline.TavelOne.desktop;"
            "tavelline-open-with.desktop;\n");
  EXPECT_FALSE(SetHtmlRegistration(entries_, false, kMe).registered);
  // Unregistering puts the cache back exactly as it was before.
  EXPECT_EQ(Get(folder_ + "/mimeinfo.cache"), cache);
  std::set<std::string> expected(packaged.begin(), packaged.end());
  expected.insert("mimeinfo.cache");
  // Only the packaged entries and the cache remain, and the packaged entries match their sources.
  EXPECT_EQ(Files(), expected);
  for (const std::string& name : packaged) {
    EXPECT_EQ(Get(folder_ + "/" + name), Get(TAVELLINE_DATA "/../packaging/" + name)) << name;
  }
}

TEST_F(ShellRegistrationTest, AFailedChangeIsReportedAndTheStateReadBack) {
  // No folder can be made where a file stands.
  std::ofstream(dir_ + "/file") << "x";
  // The folder path runs through a regular file, so the folder cannot be created and registering
  // fails.
  entries_ = DesktopEntries(dir_ + "/file/applications");
  const HtmlRegistration on = SetHtmlRegistration(entries_, true, kMe);
  EXPECT_FALSE(on.registered);
  EXPECT_EQ(on.errorText, 131);

  // A relative program path would never start from the desktop.
  entries_ = DesktopEntries(folder_);
  // A relative program path is refused before anything is written, so the folder stays empty.
  EXPECT_EQ(SetHtmlRegistration(entries_, true, "tavel").errorText, 131);
  EXPECT_TRUE(Files().empty());
}

TEST_F(ShellRegistrationTest, AnEntryThatCannotBeRemovedIsReportedAndStaysChecked) {
  // Root ignores the folder's write permission, so the read-only folder would not stop the
  // removal.
  if (geteuid() == 0) GTEST_SKIP() << "root may remove files from a read-only folder";
  entries_ = DesktopEntries(folder_);
  ASSERT_TRUE(SetHtmlRegistration(entries_, true, kMe).registered);
  // Read and search permission only, so the entry file stays readable but cannot be unlinked.
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  const HtmlRegistration off = SetHtmlRegistration(entries_, false, kMe);
  // After the failed removal, the state read back from the folder is still registered, and the
  // error is reported with code 132.
  EXPECT_TRUE(off.registered);
  EXPECT_EQ(off.errorText, 132);
}

TEST(RegistrationProgramPath, IsAlwaysAnAbsolutePath) {
  const std::pair<const char*, const char*> cases[] = {
      {"/opt/ed/tavel page.htm", "/opt/ed/tavel"},
      {"\"/opt/my ed/tavel\" \"a b.htm\"", "/opt/my ed/tavel"},
      {"bin/tavel page.htm", "/real/bin/tavel"},
      {"./tavel", "/real/bin/tavel"},
  };
  // An absolute first word is used as given, and quotes keep the spaces in it; a relative first
  // word such as bin/tavel or ./tavel gives way to the running program's path.
  for (const auto& [commandLine, expected] : cases) {
    EXPECT_EQ(RegistrationProgramPath(MakeProgramPathRecord(commandLine, ""), "/real/bin/tavel"), expected)
        << commandLine;
  }
  // Started through PATH: the record already holds the running program's folder.
  EXPECT_EQ(RegistrationProgramPath(MakeProgramPathRecord("tavel", "/usr/bin/"), "/opt/x/tavel"),
            "/usr/bin/tavel");
}

}  // namespace
}  // namespace tavel
