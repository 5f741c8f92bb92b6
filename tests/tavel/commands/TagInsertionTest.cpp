#include "tavel/commands/TagInsertion.h"

#include <gtest/gtest.h>

#include "tavel/inspector/ElementPath.h"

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

TEST(TagInsertion, PlansTheInsertMenusEdit) {
  const std::optional<TagInsert> insert = PlanInsertTag("<p class=x>ab", 3, 0, "table", {"table border=1"});
  ASSERT_TRUE(insert);
  EXPECT_EQ(insert->position, 11);  // behind the tag the caret stands in
  EXPECT_EQ(insert->bytes, "<table border=1>");
  EXPECT_EQ(insert->caret, 26);     // before its ">"
  EXPECT_FALSE(PlanInsertTag("<p>ab", 3, 1, "b", {}));  // nothing while text is selected
}

TEST(TagInsertion, CompletionClosesTheInnermostStartTagOnly) {
  ElementScan path;
  EXPECT_EQ(CompletionEndTag(path), "");
  path.entries = {{"<table>", 1}, {"<TD class=x>", 8}};
  EXPECT_EQ(CompletionEndTag(path), "</TD>");
  path.entries.push_back({"</tr>", 20});  // an end tag that closes nothing
  EXPECT_EQ(CompletionEndTag(path), "");
}

}  // namespace
}  // namespace tavel
