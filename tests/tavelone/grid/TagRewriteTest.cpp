#include "tavelone/grid/TagRewrite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tavelone/grid/TagParse.h"

namespace tavelone {
namespace {

using Cells = std::vector<std::string>;

TEST(TagRewriteTest, SpanIsReadBackFromTheGrid) {
  const Span span = ParseSpan("3-13");
  EXPECT_EQ(span.start, 3);
  EXPECT_EQ(span.length, 13);
  EXPECT_EQ(ParseSpan("0-4").start, 0);
  EXPECT_EQ(ParseSpan("").start, 0);
  EXPECT_EQ(ParseSpan("x-4").start, 0);
  EXPECT_EQ(SpanText("ab<td>cd", {3, 4}), "<td>");
  EXPECT_EQ(SpanText("ab<td", {3, 4}), "<td");  // cut short at the end
  EXPECT_EQ(SpanText("ab", {9, 4}), "");
}

TEST(TagRewriteTest, BuildTagNormalisesToTheDefinition) {
  // The definition's spelling and order; the rest at the end, unchanged.
  EXPECT_EQ(BuildTag({"FONT", "1-13", "size=", "3", "color=", "red", "face=", "", "other...", "class=X"}),
            "<FONT size=3 color=red class=X>");
  // Spaces get quotes; a value's own quotes become spaces first, then the
  // value is trimmed, so that Apply on its own result changes nothing.
  EXPECT_EQ(BuildTag({"font", "", "face=", " Times New Roman ", "title=", "\"quoted\"", "other...", ""}),
            "<font face=\"Times New Roman\" title=quoted>");
  EXPECT_EQ(BuildTag({"a", "", "title=", "a \"b\"", "other...", ""}), "<a title=\"a  b\">");
  // A flag with any value is written as its name; an empty value drops the attribute.
  EXPECT_EQ(BuildTag({"td", "", "nowrap", "yes", "width=", "  ", "other...", "  x=1  "}), "<td nowrap x=1>");
  EXPECT_EQ(BuildTag({"td", "", "width=", "", "other...", ""}), "<td>");
  // A value holding ">" (the marker of an unknown kind) is quoted, so the
  // tag does not end inside it.
  EXPECT_EQ(BuildTag({"a", "", "target=", "//ODD//>_blank", "other...", ""}), "<a target=\"//ODD//>_blank\">");
  EXPECT_EQ(BuildTag({"a", "", "title=", "it's", "name=", "a=b", "id=", "x`y", "other...", ""}),
            "<a title=\"it's\" name=\"a=b\" id=\"x`y\">");
}

// Apply without edits gives the same tag again, and the tag still scans
// whole: the link, the quotes and every character stay.
TEST(TagRewriteTest, ApplyWithoutEditsKeepsQuotedValues) {
  const struct {
    const char* definition;
    const char* tag;
    const char* applied;
  } cases[] = {
      {"a href= title=", "<a title=\"see href=old.htm\" href=\"new.htm\">",
       "<a href=new.htm title=\"see href=old.htm\">"},
      {"font size= face=", "<font color=red face=\"Arial size=2\" size=4>",
       "<font size=4 face=\"Arial size=2\" color=red>"},
      {"a href= title=", "<a href=x.htm title=\"a>b\">", "<a href=x.htm title=\"a>b\">"},
      {"a href= title=", "<a title='x\"y' href=z>", "<a href=z title=\"x y\">"},
      // Blanks and line breaks around "=", as a browser reads them: the
      // link written over two lines keeps its address.
      {"a href= name=", "<a href=\n\"http://x.org/projects/p/\" >", "<a href=http://x.org/projects/p/>"},
      {"a href= title=", "<a title = \"a b\" href\r\n=\r\nz>", "<a href=z title=\"a b\">"},
      {"a href= title=", "<a title= href=z>", "<a title=\"href=z\">"},
      // A rest that begins with "=" never becomes a flag's value.
      {"td nowrap", "<td =y nowrap>", "<td =y nowrap>"},
      {"td nowrap", "<td =y x= nowrap>", "<td =y x= nowrap>"},
  };
  for (const auto& c : cases) {
    const std::string text = std::string(c.tag) + "after";
    const TagAtCaret tag = FindTagAtCaret(text, 2);
    const std::string applied = BuildTag(BuildGridCells(c.definition, tag));
    EXPECT_EQ(applied, c.applied) << c.tag;
    const std::string again = applied + "after";
    const TagAtCaret rescanned = FindTagAtCaret(again, 2);
    EXPECT_EQ(rescanned.length, static_cast<long>(applied.size())) << applied;
    EXPECT_EQ(BuildTag(BuildGridCells(c.definition, rescanned)), applied);
  }
}

TEST(TagRewriteTest, ApplyAfterParsingGivesTheTagBackInTheDefinitionsSpelling) {
  const std::string text = "<font size=3>";
  const TagAtCaret tag = FindTagAtCaret(text, 3);
  Cells cells = BuildGridCells("FONT size= color= face=", tag);
  cells[5] = "red";
  EXPECT_EQ(BuildTag(cells), "<FONT size=3 color=red>");
}

struct ReplaceCase {
  const char* text;
  Span span;
  const char* newText;
  const char* result;
  long caret;
};

TEST(TagRewriteTest, ReplacementAndTheCaretAfterIt) {
  const ReplaceCase cases[] = {
      {"ab<font size=3>cd", {3, 13}, "<FONT size=4>", "ab<FONT size=4>cd", 15},
      {"ab<font size=3><b>", {3, 13}, "<FONT>", "ab<FONT><b>", 9},  // into the tag that follows
      {"ab<font size=3>cd", {3, 13}, "", "abcd", 2},                 // Remove
      {"<i><b>x", {4, 3}, "", "<i>x", 3},
      {"<i><b><u>", {4, 3}, "", "<i><u>", 4},
      {"x<font", {2, 6}, "", "x", 1},                                 // an unclosed tag at the end
  };
  for (const ReplaceCase& c : cases) {
    std::string text = c.text;
    const Replacement r = PlanReplacement(text, c.span, c.newText);
    text.replace(r.from, r.count, c.newText);
    EXPECT_EQ(text, c.result) << c.text;
    EXPECT_EQ(r.caret, c.caret) << c.text;
  }
}

TEST(TagRewriteTest, EndTagOfTheLastOpenTag) {
  EXPECT_EQ(EndTagFor(OpenTagEntry("td width=5 nowrap", 4)), "</td>");
  EXPECT_EQ(EndTagFor(OpenTagEntry("B", 4)), "</B>");
  EXPECT_EQ(EndTagFor(OpenTagEntry("/b", 4)), "");
  EXPECT_EQ(OpenTagEntryPosition(OpenTagEntry("td", 4711)), 4711);
  EXPECT_EQ(OpenTagEntryPosition(OpenTagEntry(std::string(300, 'x'), 12)), 12);
  EXPECT_EQ(OpenTagEntryPosition("<b>"), 0);
}

// What a screen reader speaks of an entry: the tag, without the padding
// blanks and the start position behind them.
TEST(TagRewriteTest, OpenTagEntryTagLeavesOutPaddingAndPosition) {
  EXPECT_EQ(OpenTagEntryTag(OpenTagEntry("td", 4711)), "<td>");
  EXPECT_EQ(OpenTagEntryTag(OpenTagEntry("a href=\"x y\"", 1)), "<a href=\"x y\">");
  // A tag cut at the entry's width keeps its first 128 characters.
  EXPECT_EQ(OpenTagEntryTag(OpenTagEntry(std::string(300, 'x'), 12)), "<" + std::string(127, 'x'));
  EXPECT_EQ(OpenTagEntryTag("<b>"), "<b>");
  EXPECT_EQ(OpenTagEntryTag(""), "");
}

TEST(TagRewriteTest, OpenTagSelectionCoversTheWholeTag) {
  const std::string longTag = "<td " + std::string(200, 'x') + ">";
  const TextSelection whole = OpenTagSelection("ab" + longTag + "cd", 3);
  EXPECT_EQ(whole.start, 2);
  EXPECT_EQ(whole.length, static_cast<long>(longTag.size()));
  // The text was cut since the refresh: the caret goes to the place, nothing selected.
  const TextSelection gone = OpenTagSelection("ab<td", 3);
  EXPECT_EQ(gone.start, 2);
  EXPECT_EQ(gone.length, 0);
  EXPECT_EQ(OpenTagSelection("ab", 40).start, 2);
  // A ">" inside a quoted value does not end the selection.
  EXPECT_EQ(OpenTagSelection("<a title=\"a>b\">x", 1).length, 15);
}

}  // namespace
}  // namespace tavelone
