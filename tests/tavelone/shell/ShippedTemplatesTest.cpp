// The page templates delivered in the folders "new" and "frameset": complete
// pages with CR LF line ends, every tracked element closed, and the program's
// template list finds them.

#include <gtest/gtest.h>

#include <string>

#include "html/Encoding.h"
#include "platform/FileIO.h"
#include "tavelone/grid/TagParse.h"
#include "tavelone/shell/DefinitionsFile.h"
#include "tavelone/shell/DocumentFiles.h"

namespace tavelone {
namespace {

bool OnlyCrLfLineEnds(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes.compare(i, 2, "\r\n") == 0) {
      ++i;
    } else if (bytes[i] == '\r' || bytes[i] == '\n') {
      return false;
    }
  }
  return true;
}

void CheckFolder(TemplateKind kind, const std::string& doctype, const std::string& mainTag) {
  std::string definitions;
  ASSERT_TRUE(platform::ReadWholeFile(TAVELLINE_DATA "/tavelone/tavelone.DEF", &definitions));
  const DefinitionTables tables = ParseDefinitions(definitions);
  const std::string folder = TemplateFolder(TAVELLINE_DATA "/tavelone", kind);
  const std::vector<std::string> names = TemplateNames(platform::ListFiles(folder));
  ASSERT_GE(names.size(), 3u) << folder;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::string page;
    ASSERT_TRUE(platform::ReadWholeFile(folder + "/" + name, &page));
    EXPECT_TRUE(page.starts_with("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 " + doctype + "//EN\""));
    EXPECT_TRUE(page.ends_with("</html>\r\n"));
    EXPECT_TRUE(OnlyCrLfLineEnds(page));
    // Declared UTF-8 and valid UTF-8, so the page opens the same everywhere.
    EXPECT_NE(page.find("charset=utf-8"), std::string::npos);
    EXPECT_TRUE(html::IsValidUtf8(page));
    EXPECT_EQ(html::DetectEncoding(page).encoding, html::Encoding::Utf8);
    const std::size_t title = page.find("<title>");
    ASSERT_NE(title, std::string::npos);
    EXPECT_NE(page.compare(title, 15, "<title></title>"), 0);
    EXPECT_NE(page.find(mainTag), std::string::npos);
    EXPECT_EQ(ListOpenTags(page, static_cast<long>(page.size()), tables.DAT), std::vector<std::string>());
  }
}

TEST(ShippedTemplatesTest, StandardTemplatesAreCompletePages) {
  CheckFolder(TemplateKind::Standard, "Transitional", "<body");
}

TEST(ShippedTemplatesTest, FramesetTemplatesAreCompleteFramesets) {
  CheckFolder(TemplateKind::Frameset, "Frameset", "<frameset");
}

}  // namespace
}  // namespace tavelone
