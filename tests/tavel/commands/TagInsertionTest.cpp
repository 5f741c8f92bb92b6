#include "tavel/commands/TagInsertion.h"

#include <gtest/gtest.h>

namespace tavel {
namespace {

TEST(TagInsertion, TagEndPosition) {
  const struct {
    const char* text;
    long caret;
    long expected;
  } cases[] = {
      {"<b class=x>text", 5, 11},      // inside a tag: behind its ">"
      {"<b cla<i>", 6, 6},             // no ">" before the next "<": at the caret
      {"<b>text", 3, 3},               // right after ">"
      {"<b>text", 5, 5},               // between tags
      {"", 0, 0},
      {"<p", 2, 2},                    // an unclosed last tag
      {"a<br>b", 2, 5},
      {"x", 9, 1},                     // beyond the text: its end
      {"<a title=\"a>b\" href=x>y", 4, 22},  // ">" in a quoted value ends no tag
      {"<a title=\"a>b\">y", 12, 15},
  };
  for (const auto& c : cases) EXPECT_EQ(TagEndPosition(c.text, c.caret), c.expected) << c.text << " @" << c.caret;
}

TEST(TagInsertion, PresetLookup) {
  const std::vector<std::string> presets = {"table border=0", "TABLE width=100%", "metagenx a=1",
                                            "meta name=\"author\" content=\"\"", "img src=\"\" alt=\"\""};
  EXPECT_EQ(InsertTagText("table", presets), "TABLE width=100%");  // the last match wins, as written
  EXPECT_EQ(InsertTagText("meta", presets), "meta name=\"author\" content=\"\"");
  EXPECT_EQ(InsertTagText("metagen", presets), "meta name=\"Generator\" content=\"Tavelline\"");
  EXPECT_EQ(InsertTagText("p", presets), "p");
  EXPECT_EQ(InsertTagText("i", presets), "i");  // "img" does not match "i"
  EXPECT_EQ(InsertTagText("metagen", {"metagen content=x"}), "metagen content=x");
  EXPECT_EQ(InsertTagText("metagen", {"MetaGen"}), "meta name=\"Generator\" content=\"Tavelline\"");
  EXPECT_EQ(InsertTagText("td", {"td"}), "td");
}

TEST(TagInsertion, EndTagKeepsTheNamesCase) {
  EXPECT_EQ(EndTagFor("<TD ALIGN=left>"), "</TD>");
  EXPECT_EQ(EndTagFor("<table>"), "</table>");
}

}  // namespace
}  // namespace tavel
