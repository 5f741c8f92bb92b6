#include "tavel/inspector/AttributeWriter.h"

#include "tavel/inspector/TagScanner.h"

#include <gtest/gtest.h>

namespace tavel {
namespace {

using namespace std::string_literals;

const std::vector<std::string> kTags = {"a href= target=|link|Link", "td width= nowrap|table|Cell",
                                        "img alt= src=|media|Image"};

// The rows the scanner gives for the tag around the first "<" of text.
std::vector<AttributeRow> RowsOf(const std::string& text) {
  return ScanTagAtCaret(text, 1, 0, kTags).rows;
}

TEST(AttributeWriter, RebuildsInDefinitionOrderAndSpelling) {
  const std::string tag = R"t(<A HREF=x.htm TARGET="_top" onclick="go()">)t";
  EXPECT_EQ(BuildTagText("A", RowsOf(tag), "\0"s), R"t(<A href=x.htm target=_top onclick="go()">)t");
}

TEST(AttributeWriter, QuotingRules) {
  std::vector<AttributeRow> rows = RowsOf("<img src=p.gif>");
  rows[0].value = "two words";
  EXPECT_EQ(BuildTagText("img", rows, "\0"s), R"(<img alt="two words" src=p.gif>)");
  rows[0].value = R"(say "hi")";  // double quotes inside a value are dropped
  EXPECT_EQ(BuildTagText("img", rows, "\0"s), R"(<img alt="say hi" src=p.gif>)");
  rows[0].value = "x";  // a listed name is always quoted
  EXPECT_EQ(BuildTagText("img", rows, "\0ALT\0"s), R"(<img alt="x" src=p.gif>)");
  rows[0].value = "   ";  // empty after trimming: left out
  rows[1].value = "";
  EXPECT_EQ(BuildTagText("img", rows, "\0ALT\0"s), "<img>");
}

TEST(AttributeWriter, FlagsAreWrittenByNameWhenSet) {
  std::vector<AttributeRow> rows = RowsOf("<td nowrap>");
  EXPECT_EQ(BuildTagText("td", rows, "\0"s), "<td nowrap>");
  rows[1].value = "";
  EXPECT_EQ(BuildTagText("td", rows, "\0"s), "<td>");
  rows[1].value = "anything";
  rows[2].value = "  class=k  ";
  EXPECT_EQ(BuildTagText("td", rows, "\0"s), "<td nowrap class=k>");
}

TEST(AttributeWriter, PlansTheReplacementAndTheCaret) {
  const std::string text = "x<td>y";
  // Tag "td" starts at offset 2 and is 4 long.
  TagRewrite plan = PlanTagRewrite(text, 2, 4, "<td width=5>");
  EXPECT_EQ(plan.start, 1u);
  EXPECT_EQ(plan.length, 4u);
  EXPECT_EQ(plan.caret, 13);
  // Another tag right behind: the caret goes inside it.
  plan = PlanTagRewrite("<td><b>", 1, 4, "<td nowrap>");
  EXPECT_EQ(plan.caret, 12);
  // Remove: the caret stands where the tag began, or inside the next tag.
  EXPECT_EQ(PlanTagRewrite("a<br>b", 2, 4, "").caret, 1);
  EXPECT_EQ(PlanTagRewrite("<br><i>", 1, 4, "").caret, 1);
  // A tag that runs to the end without ">" replaces only what is there.
  plan = PlanTagRewrite("ab<img src", 3, 9, "<img>");
  EXPECT_EQ(plan.start, 2u);
  EXPECT_EQ(plan.length, 8u);
  EXPECT_EQ(plan.caret, 7);
}

// The tag "<p align=left>" was scanned at offset 2 of "x <p align=left>y",
// then the text was edited before Apply.
TEST(AttributeWriter, FindsTheScannedTagAfterAnEdit) {
  const std::string_view tag = "<p align=left>";
  struct Case {
    const char* now;
    long change;
    long caret;
    std::optional<long> start;
  };
  const Case cases[] = {
      {"x <p align=left>y", 0, 5, 3},          // nothing changed
      {"xzz <p align=left>y", 2, 3, 5},        // typed before the tag
      {"<p align=left>y", -2, 0, 1},           // deleted before it
      {"x <p align=left>yzz", 2, 19, 3},       // typed behind it
      {"x <p align=leftz>y", 1, 16, std::nullopt},  // typed inside it
      {"x <p align=right>y", 1, 15, std::nullopt},
      {"x ", -15, 2, std::nullopt},            // the tag was deleted
  };
  for (const Case& c : cases) EXPECT_EQ(LocateScannedTag(c.now, 3, tag, c.change, c.caret), c.start) << c.now;
}

}  // namespace
}  // namespace tavel
