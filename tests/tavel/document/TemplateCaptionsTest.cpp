#include "tavel/document/TemplateCaptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace tavel {
namespace {

struct CaptionCase {
  const char* line;
  const char* caption;  // nullptr: not a template
};

class TemplateCaptionTest : public testing::TestWithParam<CaptionCase> {};

TEST_P(TemplateCaptionTest, ReadsTheFirstLine) {
  const CaptionCase& c = GetParam();
  const std::optional<std::string> caption = TemplateCaption(c.line);
  if (c.caption) {
    ASSERT_TRUE(caption.has_value()) << c.line;
    EXPECT_EQ(*caption, c.caption);
  } else {
    EXPECT_FALSE(caption.has_value()) << c.line;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TemplateCaptionTest,
    testing::Values(CaptionCase{"<!--caption=Simple page-->", "Simple page"},
                    CaptionCase{"<!--CAPTION=&Table layout-->", "&Table layout"},
                    CaptionCase{"<!--Caption=  spaced   -->", "spaced"},
                    CaptionCase{"<!--CAPTION=a-->b-->", "a-->b"},
                    CaptionCase{"<!--CAPTION=-->", nullptr},
                    CaptionCase{"<!--CAPTION= & -->", nullptr},
                    CaptionCase{"<!--CAPTION=&&-->", nullptr},
                    CaptionCase{"<!--CAPTION=--->", nullptr},
                    CaptionCase{" <!--CAPTION=Lead-->", nullptr},
                    CaptionCase{"<!--CAPTION=Tail--> ", nullptr},
                    CaptionCase{"<!--CAPTION=Tail-->x", nullptr},
                    CaptionCase{"<!-- CAPTION=Gap-->", nullptr},
                    CaptionCase{"<html>", nullptr},
                    CaptionCase{"", nullptr}));

TEST(TemplateCaptions, FirstLineAndContent) {
  EXPECT_EQ(FirstLine("<!--CAPTION=A-->\r\n<html>\r\n"), "<!--CAPTION=A-->");
  EXPECT_EQ(FirstLine("<!--CAPTION=A-->\r<html>"), "<!--CAPTION=A-->");
  EXPECT_EQ(FirstLine("<!--CAPTION=A-->\n<html>"), "<!--CAPTION=A-->\n<html>");
  EXPECT_EQ(TemplateContent("<!--CAPTION=A-->\r\n<html>\r\n</html>"), "<html>\r\n</html>");
  EXPECT_EQ(TemplateContent("no line end"), "");
  EXPECT_EQ(TemplateContent("\r\n"), "");
}

TEST(TemplateCaptions, SortsByUpperCasedCaption) {
  std::vector<TemplateEntry> entries = {
      {"zeta", "b.htm"}, {"Alpha", "a.htm"}, {"Contact", "c.htm"}, {"about us", "d.htm"}};
  SortTemplates(&entries);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].fileName, "d.htm");
  EXPECT_EQ(entries[1].fileName, "a.htm");
  EXPECT_EQ(entries[2].fileName, "c.htm");
  EXPECT_EQ(entries[3].fileName, "b.htm");
}

TEST(TemplateCaptions, EqualCaptionsFollowTheSwaps) {
  // "b" is swapped to the end when "a" moves to the front, so the two equal
  // captions come out in the order the swaps leave them.
  std::vector<TemplateEntry> entries = {{"b", "1"}, {"B", "2"}, {"a", "3"}};
  SortTemplates(&entries);
  EXPECT_EQ(entries[0].fileName, "3");
  EXPECT_EQ(entries[1].fileName, "2");
  EXPECT_EQ(entries[2].fileName, "1");
}

TEST(TemplateCaptions, FindTemplatesInAFolder) {
  const std::string folder = testing::TempDir() + "find-templates/";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder + "sub.htm");
  const auto put = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(folder + name, std::ios::binary) << bytes;
  };
  put("b.htm", "<!--CAPTION=zeta-->\r\n<html>");
  put("a.HTM", "<!--caption=&Alpha-->\r\n<html>");
  put("c.html", "<!--CAPTION=Wrong extension-->\r\n");
  put("d.htm", "<html>\r\n");
  put("e.htm", "");
  const std::vector<TemplateEntry> found = FindTemplates(folder);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].caption, "&Alpha");
  EXPECT_EQ(found[0].fileName, "a.HTM");
  EXPECT_EQ(found[1].fileName, "b.htm");
  EXPECT_TRUE(FindTemplates(folder + "missing/").empty());

  // Only the first 64 in listing order count, then they are sorted.
  for (int i = 0; i < 70; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "t%02d.htm", i);
    put(name, "<!--CAPTION=" + std::to_string(99 - i) + "-->\r\n");
  }
  const std::vector<TemplateEntry> many = FindTemplates(folder);
  ASSERT_EQ(many.size(), 64u);
  EXPECT_EQ(many.front().caption, "&Alpha");
  EXPECT_EQ(many[1].caption, "38");  // t61 is the 64th file after a.HTM and b.htm
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tavel
