#include "tavel/inspector/AttributeWriter.h"

#include "html/TagSyntax.h"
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

struct QuotingCase {
  const char* value;
  const char* written;  // the alt attribute as Apply writes it
};

// Whatever is typed, the rebuilt tag ends at its own ">" and the scanner
// reads the value back.
TEST(AttributeWriter, QuotesEveryValueThatCouldBreakTheTag) {
  const QuotingCase cases[] = {
      {"plain", "alt=plain"},
      {"two words", R"(alt="two words")"},
      {"a>b", R"(alt="a>b")"},
      {"a<b", R"(alt="a<b")"},
      {"a=b", R"(alt="a=b")"},
      {"a`b", R"(alt="a`b")"},
      {"tab\there", "alt=\"tab\there\""},
      {"it's", R"(alt="it's")"},
      {R"(say "hi")", R"(alt='say "hi"')"},
      {R"(it's "x">)", R"(alt="it's &quot;x&quot;>")"},
      {"  padded  ", "alt=padded"},
  };
  for (const QuotingCase& c : cases) {
    std::vector<AttributeRow> rows = RowsOf("<img src=p.gif>");
    rows[0].value = c.value;
    const std::string tag = BuildTagText("img", rows, "\0"s);
    EXPECT_EQ(tag, "<img "s + c.written + " src=p.gif>") << c.value;
    const TagScan again = ScanTagAtCaret(tag + "<b>", 1, 0, kTags);
    EXPECT_EQ(again.CurTagLength, static_cast<long>(tag.size())) << tag;
    ASSERT_EQ(again.rows.size(), 3u) << tag;
    // A value with both kinds of quote reads back with its references.
    const std::string_view value = html::TrimTagBlanks(c.value);
    const bool bothQuotes = value.find('"') != value.npos && value.find('\'') != value.npos;
    EXPECT_EQ(again.rows[0].value, bothQuotes ? R"(it's &quot;x&quot;>)" : value) << tag;
    EXPECT_EQ(again.rows[1].value, "p.gif") << tag;
    // Applying again without edits changes nothing.
    EXPECT_EQ(BuildTagText("img", again.rows, "\0"s), tag);
  }
}

TEST(AttributeWriter, ListedNamesAreAlwaysQuotedAndEmptyValuesDropped) {
  std::vector<AttributeRow> rows = RowsOf("<img src=p.gif>");
  rows[0].value = "x";
  EXPECT_EQ(BuildTagText("img", rows, "\0ALT\0"s), R"(<img alt="x" src=p.gif>)");
  rows[0].value = "   ";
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
  // A value the rest leaves open is closed, so that the tag ends at its ">".
  rows[2].value = "class=\"k";
  EXPECT_EQ(BuildTagText("td", rows, "\0"s), "<td nowrap class=\"k\">");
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

// Apply without edits keeps every attribute as a browser reads it, and a
// second Apply changes nothing.
TEST(AttributeWriter, ApplyWithoutEditsKeepsWhatABrowserReads) {
  const struct {
    const char* tag;
    const char* applied;
  } cases[] = {
      {"<a href=\n\"http://x.org/projects/p/\" >", "<a href=http://x.org/projects/p/>"},
      {"<a target = \"_top\" href\r\n=\r\nz>", "<a href=z target=_top>"},
      {"<a target= href=z>", "<a target=\"href=z\">"},
      {"<td =y nowrap>", "<td =y nowrap>"},
      {"<td =y x= nowrap>", "<td =y x= nowrap>"},
      {"<td nowrap = 1>", "<td nowrap = 1>"},
  };
  for (const auto& c : cases) {
    const std::string tag = c.tag;
    const std::string applied = BuildTagText(ScanTagAtCaret(tag, 1, 0, kTags).CurTagName, RowsOf(tag), "\0"s);
    EXPECT_EQ(applied, c.applied) << c.tag;
    EXPECT_EQ(BuildTagText(ScanTagAtCaret(applied, 1, 0, kTags).CurTagName, RowsOf(applied), "\0"s), applied);
  }
}

TEST(AttributeWriter, ApplyRebuildsOrRemovesTheTag) {
  const std::string text = "x<td width=5>y";
  std::vector<AttributeRow> rows = RowsOf("<td width=5>");
  rows[0].value = "7";
  TagApply plan = PlanApplyTag(text, "td", 2, 12, rows, true, "\0"s);
  EXPECT_EQ(plan.replacement, "<td width=7>");
  EXPECT_EQ(plan.place.start, 1u);
  EXPECT_EQ(plan.place.length, 12u);
  EXPECT_EQ(plan.place.caret, 13);
  plan = PlanApplyTag(text, "td", 2, 12, rows, false, "\0"s);
  EXPECT_EQ(plan.replacement, "");
  EXPECT_EQ(plan.place.caret, 1);
}

}  // namespace
}  // namespace tavel
