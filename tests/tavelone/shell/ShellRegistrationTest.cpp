#include "tavelone/shell/ShellRegistration.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/DesktopEntries.h"

namespace tavelone {
namespace {

namespace fs = std::filesystem;

constexpr char kProgram[] = "/opt/one/tavelone";
constexpr char kCommand[] = "\"/opt/one/tavelone\" \"%1\"";
constexpr std::string_view kKey = kExplorerVerbCommandKey;

class ShellRegistrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "TavelOneShellRegistrationTest.XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    folder_ = dir_ + "/applications";
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string EntryFile() const { return folder_ + "/tavelline-open-with.desktop"; }
  static std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }

  std::string dir_;
  std::string folder_;
};

TEST_F(ShellRegistrationTest, CheckingAndUncheckingAddsAndRemovesTheVerb) {
  platform::DesktopEntries entries(folder_);
  EXPECT_EQ(ReadRegString(entries, kKey), "");
  EXPECT_FALSE(IsExplorerVerbRegistered(entries, kProgram));

  // Check, uncheck, check: one entry, listed once, with the current path.
  for (const bool wanted : {true, false, true}) {
    const ExplorerVerbChange change = SetExplorerVerb(entries, wanted, kProgram);
    EXPECT_EQ(change.error, ExplorerVerbError::None);
    EXPECT_EQ(change.registered, wanted);
    EXPECT_EQ(ExplorerVerbErrorText(change), "");
    EXPECT_EQ(ReadRegString(entries, kKey), wanted ? kCommand : "");
    EXPECT_EQ(fs::exists(EntryFile()), wanted);
  }
  EXPECT_TRUE(IsExplorerVerbRegistered(entries, kProgram));
  EXPECT_EQ(SetExplorerVerb(entries, true, kProgram).error, ExplorerVerbError::None);  // checking again is harmless
  const std::string entry = Get(EntryFile());
  EXPECT_NE(entry.find("Name=Tavelline\n"), std::string::npos);
  EXPECT_NE(entry.find("Exec=\"/opt/one/tavelone\" %f\n"), std::string::npos);
  EXPECT_NE(entry.find("MimeType=text/html;\n"), std::string::npos);
  EXPECT_EQ(Count(Get(folder_ + "/mimeinfo.cache"), "tavelline-open-with.desktop"), 1);

  // Only the one key holds a value.
  EXPECT_EQ(ReadRegString(entries, "htmlfile\\Shell\\Tavelline"), "");
  EXPECT_EQ(ReadRegString(entries, "htmlfile\\Shell\\Other\\Command"), "");

  EXPECT_TRUE(SetExplorerVerb(entries, false, kProgram).error == ExplorerVerbError::None);
  EXPECT_EQ(SetExplorerVerb(entries, false, kProgram).error, ExplorerVerbError::None);  // nothing left to remove
  EXPECT_EQ(Count(Get(folder_ + "/mimeinfo.cache"), "tavelline-open-with.desktop"), 0);
}

TEST_F(ShellRegistrationTest, AnotherProgramsVerbIsTakenOverButNeverRemoved) {
  platform::DesktopEntries entries(folder_);
  // The other program, or a copy in another folder, registered last.
  ASSERT_TRUE(entries.Write(kExplorerVerb,
                            {"Open with Tavelline", "/usr/bin/tavel", {"application/xhtml+xml", "text/html"}}));
  EXPECT_EQ(ReadRegString(entries, kKey), "\"/usr/bin/tavel\" \"%1\"");
  EXPECT_FALSE(IsExplorerVerbRegistered(entries, kProgram));

  const std::string before = Get(EntryFile());
  const ExplorerVerbChange kept = SetExplorerVerb(entries, false, kProgram);
  EXPECT_EQ(kept.error, ExplorerVerbError::None);  // it does not start this program: done
  EXPECT_FALSE(kept.registered);
  EXPECT_EQ(Get(EntryFile()), before);

  const ExplorerVerbChange taken = SetExplorerVerb(entries, true, kProgram);
  EXPECT_EQ(taken.error, ExplorerVerbError::None);
  EXPECT_TRUE(taken.registered);
  platform::OpenWithEntry entry;
  ASSERT_EQ(entries.Read(kExplorerVerb, &entry), platform::EntryState::Ours);
  EXPECT_EQ(entry.programPath, kProgram);
  EXPECT_EQ(entry.mimeTypes, std::vector<std::string>{"text/html"});  // the other's types are not ours to offer

  // An entry of ours for other files only is no HTML verb.
  ASSERT_TRUE(entries.Write(kExplorerVerb, {"Tavelline", kProgram, {"text/plain"}}));
  EXPECT_EQ(ReadRegString(entries, kKey), "");
  EXPECT_EQ(SetExplorerVerb(entries, false, kProgram).error, ExplorerVerbError::None);
  EXPECT_TRUE(fs::exists(EntryFile()));
}

TEST_F(ShellRegistrationTest, FailuresAreReportedAndChangeNothing) {
  // Someone else's file under the entry's name.
  fs::create_directories(folder_);
  const std::string foreign = "[Desktop Entry]\nType=Application\nName=Mine\nExec=mine %f\nMimeType=text/html;\n";
  std::ofstream(EntryFile(), std::ios::binary) << foreign;
  platform::DesktopEntries entries(folder_);
  EXPECT_EQ(ReadRegString(entries, kKey), "");
  const ExplorerVerbChange notOurs = SetExplorerVerb(entries, true, kProgram);
  EXPECT_EQ(notOurs.error, ExplorerVerbError::NotOurs);
  EXPECT_FALSE(notOurs.registered);
  EXPECT_EQ(notOurs.entryPath, EntryFile());
  EXPECT_NE(ExplorerVerbErrorText(notOurs).find("did not write"), std::string::npos);
  EXPECT_TRUE(ExplorerVerbErrorText(notOurs).ends_with("\r\n" + EntryFile()));
  EXPECT_EQ(SetExplorerVerb(entries, false, kProgram).error, ExplorerVerbError::None);
  EXPECT_EQ(Get(EntryFile()), foreign);

  const struct {
    std::string folder;
    std::string program;
    ExplorerVerbError error;
  } cases[] = {
      {"", kProgram, ExplorerVerbError::NoFolder},
      {dir_ + "/other", "tavelone", ExplorerVerbError::NoProgram},
      {dir_ + "/other", "", ExplorerVerbError::NoProgram},
      {dir_ + "/a-file/applications", kProgram, ExplorerVerbError::AddFailed},  // no folder can be made
  };
  std::ofstream(dir_ + "/a-file") << "x";
  for (const auto& c : cases) {
    platform::DesktopEntries place(c.folder);
    const ExplorerVerbChange change = SetExplorerVerb(place, true, c.program);
    EXPECT_EQ(change.error, c.error) << c.folder << " " << c.program;
    EXPECT_FALSE(change.registered);
    EXPECT_FALSE(ExplorerVerbErrorText(change).empty());
    EXPECT_FALSE(IsExplorerVerbRegistered(place, c.program));
  }
  EXPECT_FALSE(fs::exists(dir_ + "/other"));
  EXPECT_EQ(ExplorerVerbErrorText({false, ExplorerVerbError::AddFailed, "/x/y.desktop"}),
            "The \"Open with\" entry could not be written:\r\n/x/y.desktop");
}

}  // namespace
}  // namespace tavelone
