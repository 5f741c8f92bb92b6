#include "tavel/document/TemplateCaptions.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tavel
