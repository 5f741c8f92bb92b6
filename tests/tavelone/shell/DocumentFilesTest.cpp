// The files beside the document and the program: the preview file, the fixed
// preview file, the template folders and which of their files are templates,
// and when two paths name the same file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "tavelone/shell/DocumentFiles.h"

namespace tavelone {
namespace {

TEST(DocumentFilesTest, PreviewFileLiesBesideTheDocument) {
  const struct {
    const char* document;
    const char* preview;
  } cases[] = {
      {"/home/user/site/page.htm", "/home/user/site/$preview.htm"},
      {"C:\\x\\page.htm", "C:\\x\\$preview.htm"},
      {"/page.htm", "/$preview.htm"},
      {"page.htm", "$preview.htm"},  // the current folder
      {"a/b\\c.htm", "a/b\\$preview.htm"},
      {"site/", "site/$preview.htm"},
  };
  for (const auto& c : cases) EXPECT_EQ(PreviewFilePath(c.document), c.preview) << c.document;
}

TEST(DocumentFilesTest, FixedPreviewAndTemplateFoldersLieInTheirFolder) {
  EXPECT_EQ(FixedPreviewPath("/home/u/.cache/tavelone"), "/home/u/.cache/tavelone/TAVELONETST.HTM");
  EXPECT_EQ(FixedPreviewPath("C:\\"), "C:\\TAVELONETST.HTM");
  EXPECT_EQ(TemplateFolder("/opt/tavelline/bin/", TemplateKind::Standard), "/opt/tavelline/bin/new");
  EXPECT_EQ(TemplateFolder("/opt/tavelline/bin", TemplateKind::Frameset), "/opt/tavelline/bin/frameset");
  EXPECT_EQ(TemplateFolder("C:\\", TemplateKind::Standard), "C:\\new");
}

TEST(DocumentFilesTest, TemplatesAreTheHtmFilesInListOrder) {
  EXPECT_EQ(TemplateNames({"b.htm", "notes.txt", "A.HTM", "page.html", ".hidden.htm", "c.Htm", "htm", "x.htm.bak",
                           "\xC4rger.htm", "B.htm"}),
            (std::vector<std::string>{".hidden.htm", "A.HTM", "B.htm", "b.htm", "c.Htm", "\xC4rger.htm"}));
  EXPECT_TRUE(TemplateNames({}).empty());
}

class SameFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tavelone-samefile-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    std::ofstream(dir_ + "/page.htm") << "page";
    std::ofstream(dir_ + "/other.htm") << "other";
    std::filesystem::create_directory(dir_ + "/sub");
    std::filesystem::create_symlink(dir_ + "/page.htm", dir_ + "/link.htm");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string dir_;
};

TEST_F(SameFileTest, SameFileThroughAnyNameOfIt) {
  const std::string page = dir_ + "/page.htm";
  EXPECT_TRUE(SameFile(page, page));
  EXPECT_TRUE(SameFile(page, dir_ + "/./sub/../page.htm"));
  EXPECT_TRUE(SameFile(page, dir_ + "/link.htm"));
  EXPECT_FALSE(SameFile(page, dir_ + "/other.htm"));
  // A file still to be written: the same place, or another.
  EXPECT_TRUE(SameFile(dir_ + "/new.htm", dir_ + "/sub/../new.htm"));
  EXPECT_FALSE(SameFile(dir_ + "/new.htm", dir_ + "/sub/new.htm"));
  EXPECT_FALSE(SameFile(page, ""));
  EXPECT_FALSE(SameFile("", ""));
}

TEST_F(SameFileTest, RelativePathsCountFromTheCurrentFolder) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  EXPECT_TRUE(SameFile("page.htm", dir_ + "/page.htm"));
  EXPECT_TRUE(SameFile("$preview.htm", dir_ + "/$preview.htm"));
  EXPECT_FALSE(SameFile("$preview.htm", dir_ + "/page.htm"));
  std::filesystem::current_path(before);
}

}  // namespace
}  // namespace tavelone
