#include "tavelone/grid/TagParse.h"

#include "tavelone/grid/TagRewrite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavelone {
namespace {

using Cells = std::vector<std::string>;

// A text with "^" marking the caret; the marker is taken out.
struct Marked {
  std::string text;
  long caret;
};

Marked AtMarker(std::string marked) {
  const std::size_t at = marked.find('^');
  marked.erase(at, 1);
  return {marked, static_cast<long>(at)};
}

struct FindCase {
  const char* marked;
  bool found;
  bool inside;
  long start;
  long length;
  const char* content;
};

TEST(TagParseTest, FindTagAtCaret) {
  const FindCase cases[] = {
      {"ab<td width=5>^", false, false, 0, 0, ""},       // after ">"
      {"ab^<td width=5>", false, false, 0, 0, ""},       // before "<"
      {"ab<^td width=5>", true, true, 3, 12, "td width=5"},
      {"ab<td wid^th=5>", true, true, 3, 12, "td width=5"},
      {"ab<td width=5^>", true, true, 3, 12, "td width=5"},
      {"<b>x<i^", true, true, 5, 3, "i"},                 // unclosed at the end
      {"<i ^<b>", true, false, 1, 4, "i "},               // a "<" comes first: blocked
      {"a > b^", false, false, 0, 0, ""},
      {"^", false, false, 0, 0, ""},
      {"<p\r\nclass=x^>", true, true, 1, 12, "p\r\nclass=x"},
      // ">" and "<" inside a quoted value end no tag.
      {"<a href=x.htm title=\"a>b\"^>", true, true, 1, 26, "a href=x.htm title=\"a>b\""},
      {"<a title='x<^y' href=z>", true, true, 1, 22, "a title='x<y' href=z"},
      {"<a title=\"a>b\">^", false, false, 0, 0, ""},
  };
  for (const FindCase& c : cases) {
    const Marked m = AtMarker(c.marked);
    const TagAtCaret tag = FindTagAtCaret(m.text, m.caret);
    EXPECT_EQ(tag.found, c.found) << c.marked;
    EXPECT_EQ(tag.inside, c.inside) << c.marked;
    if (!c.found) continue;
    EXPECT_EQ(tag.start, c.start) << c.marked;
    EXPECT_EQ(tag.length, c.length) << c.marked;
    EXPECT_EQ(tag.content, c.content) << c.marked;
  }
  EXPECT_TRUE(FindTagAtCaret("<b>", 99).found == false);
  EXPECT_TRUE(FindTagAtCaret("<b", 99).inside);
  EXPECT_FALSE(FindTagAtCaret("<b>", -4).found);
}

TEST(TagParseTest, DefinitionIsTheLastEntryOfTheTagsNameWithoutItsRemark) {
  const std::vector<std::string> lst = {"font size=|old", "td width=", "FONT size= color=|new", "br|line break"};
  EXPECT_EQ(TagDefinition(lst, "Font size=3"), "FONT size= color=");
  EXPECT_EQ(TagDefinition(lst, "td"), "td width=");
  EXPECT_EQ(TagDefinition(lst, "br"), "br");
  EXPECT_EQ(TagDefinition(lst, "tr"), "");
  EXPECT_EQ(TagDefinition(lst, "td\r\nwidth=3"), "td width=");  // any blank ends the name
  EXPECT_EQ(TagDefinition(lst, "td\twidth=3"), "td width=");
  EXPECT_EQ(DefinitionWords("td width=  nowrap "), (Cells{"td", "width=", "", "nowrap", ""}));
}

// The grid cells for a tag written as "<" + content + ">" at the text's start.
Cells Grid(const char* definition, const char* content) {
  TagAtCaret tag;
  tag.found = tag.inside = true;
  tag.start = 1;
  tag.content = content;
  tag.length = static_cast<long>(tag.content.size()) + 2;
  return BuildGridCells(definition, tag);
}

TEST(TagParseTest, GridRowsHoldTheDefinitionsAttributesWithTheirValues) {
  EXPECT_EQ(Grid("FONT size= color= face=", "font color=red SIZE=3 class=x"),
            (Cells{"FONT", "1-31", "size=", "3", "color=", "red", "face=", "", "other...", "class=x"}));
  // Quoted values keep their spaces and lose their quotes; unquoted ones end at a space.
  EXPECT_EQ(Grid("font face= size=", "font face=\"Times New Roman\" size=+1 x"),
            (Cells{"font", "1-39", "face=", "Times New Roman", "size=", "+1", "other...", "x"}));
  // A flag present shows its own name; an absent one stays empty.
  EXPECT_EQ(Grid("td nowrap width= noshade", "td NOWRAP width="),
            (Cells{"td", "1-18", "nowrap", "nowrap", "width=", "", "noshade", "", "other...", ""}));
  EXPECT_EQ(Grid("br", "br clear=all"), Cells{});
  EXPECT_EQ(Grid("", "br"), Cells{});
}

TEST(TagParseTest, GridEdgeCases) {
  // A definition naming size without "=" takes it for a flag: size=3 stays in "other...".
  EXPECT_EQ(Grid("font size", "font size=3"), (Cells{"font", "1-13", "size", "", "other...", "size=3"}));
  // The first of two occurrences fills the row; the second stays in "other...".
  EXPECT_EQ(Grid("font size=", "font size=1 size=2"),
            (Cells{"font", "1-20", "size=", "1", "other...", "size=2"}));
  // A double space and a trailing space in the definition give empty rows and lose nothing.
  EXPECT_EQ(Grid("td  width= ", "td width=5 nowrap"),
            (Cells{"td", "1-19", "", "", "width=", "5", "", "", "other...", "nowrap"}));
  // A row without a name matches nothing: the rest of the tag keeps every
  // byte, the TAB and the line breaks included.
  EXPECT_EQ(Grid("img  alt=", "img\nsize=\"align===</b>\t\r\n -->"),
            (Cells{"img", "1-31", "", "", "alt=", "", "other...", "size=\"align===</b>\t\r\n -->"}));
  EXPECT_EQ(Grid("td width= ", "td\tnowrap\r\n\tid=x"),
            (Cells{"td", "1-18", "width=", "", "", "", "other...", "nowrap\r\n\tid=x"}));
  // A tag without attributes: every row empty.
  EXPECT_EQ(Grid("td width=", "td"), (Cells{"td", "1-4", "width=", "", "other...", ""}));
  // An unclosed quote runs to the end of the tag.
  EXPECT_EQ(Grid("font face= size=", "font face=\"Arial size=3"),
            (Cells{"font", "1-25", "face=", "Arial size=3", "size=", "", "other...", ""}));
  // Attribute names only match whole words.
  EXPECT_EQ(Grid("td width=", "td minwidth=3"), (Cells{"td", "1-15", "width=", "", "other...", "minwidth=3"}));
}

// Names written inside quoted values are text; taking them from there
// rewrote the link on the next Apply and lost a character.
TEST(TagParseTest, GridSkipsQuotedValuesAndSplitsAtEveryBlank) {
  EXPECT_EQ(Grid("a href= title=", "a title=\"see href=old.htm\" href=\"new.htm\""),
            (Cells{"a", "1-43", "href=", "new.htm", "title=", "see href=old.htm", "other...", ""}));
  EXPECT_EQ(Grid("font size= face=", "font color=red face=\"Arial size=2\" size=4"),
            (Cells{"font", "1-43", "size=", "4", "face=", "Arial size=2", "other...", "color=red"}));
  EXPECT_EQ(Grid("a href= title=", "a title='x \"href=y\"' href=z"),
            (Cells{"a", "1-29", "href=", "z", "title=", "x \"href=y\"", "other...", ""}));
  // A closing quote directly followed by text: nothing after it is lost.
  EXPECT_EQ(Grid("a href=", "a href=\"x\"class=c"), (Cells{"a", "1-19", "href=", "x", "other...", "class=c"}));
  // A stray quote opens no value.
  EXPECT_EQ(Grid("a href=", "a x\" href=z"), (Cells{"a", "1-13", "href=", "z", "other...", "x\""}));
  EXPECT_EQ(Grid("td width= nowrap", "TD\r\nWIDTH=\"33%\"\tNOWRAP\r\n"),
            (Cells{"td", "1-26", "width=", "33%", "nowrap", "nowrap", "other...", ""}));
}

TEST(TagParseTest, OpenTagEntryIsPaddedTo128CharactersThenThePosition) {
  const std::string entry = OpenTagEntry("td width=5", 42);
  EXPECT_EQ(entry.size(), 131u);
  EXPECT_EQ(entry.substr(0, 12), "<td width=5>");
  EXPECT_EQ(entry.substr(12, 116), std::string(116, ' '));
  EXPECT_EQ(entry.substr(128), " 42");
  const std::string longEntry = OpenTagEntry(std::string(200, 'x'), 7);
  EXPECT_EQ(longEntry, "<" + std::string(127, 'x') + " 7");
}

// The tag texts of the open-tag list, padding and position dropped.
std::vector<std::string> OpenTags(const char* marked, const std::vector<std::string>& dat) {
  const Marked m = AtMarker(marked);
  std::vector<std::string> tags;
  for (const std::string& entry : ListOpenTags(m.text, m.caret, dat)) {
    const std::string shown = entry.substr(0, 128);
    tags.push_back(shown.substr(0, shown.find_last_not_of(' ') + 1) + "@" + entry.substr(129));
  }
  return tags;
}

TEST(TagParseTest, OpenTagsAreAStackOfTrackedTags) {
  const std::vector<std::string> dat = {"table", "td", "b", "i"};
  EXPECT_EQ(OpenTags("<table><tr><td x=1>a</td><td>b<b>^", dat),
            (Cells{"<table>@1", "<td>@26", "<b>@31"}));
  // An end tag that closes the last entry removes it; one for an earlier tag is listed itself.
  EXPECT_EQ(OpenTags("<b><i>x</b>^", dat), (Cells{"<b>@1", "<i>@4", "</b>@8"}));
  EXPECT_EQ(OpenTags("<B>x</b>^", dat), Cells{});
  EXPECT_EQ(OpenTags("</b>^", dat), Cells{"</b>@1"});
  // Text after the last ">" before the caret, a tag being typed included, is ignored.
  EXPECT_EQ(OpenTags("<b>x<td ^", dat), Cells{"<b>@1"});
  EXPECT_EQ(OpenTags("<b>^<i>", dat), Cells{"<b>@1"});
  EXPECT_EQ(OpenTags("no tags^", dat), Cells{});
  EXPECT_EQ(OpenTags("^<b>", dat), Cells{});
  EXPECT_EQ(OpenTags("<b>x^", {}), Cells{});
  // A name tracked twice is pushed twice and popped twice.
  EXPECT_EQ(OpenTags("<b><b>^", {"b", "B"}), (Cells{"<b>@1", "<b>@1", "<b>@4", "<b>@4"}));
  EXPECT_EQ(OpenTags("<b></b>^", {"b", "B"}), Cells{});
  // Any blank ends a name; ">" in a quoted value ends no tag.
  EXPECT_EQ(OpenTags("<table\r\nborder=1><td title=\"a>b\">x</td\r\n>^", dat), Cells{"<table\r\nborder=1>@1"});
}

TEST(TagParseTest, OpenTagListIsBounded) {
  std::string text;
  for (std::size_t i = 0; i < kMaxOpenTags + 10; ++i) text += "<p>x";
  const std::vector<std::string> entries = ListOpenTags(text, static_cast<long>(text.size()), {"p"});
  ASSERT_EQ(entries.size(), kMaxOpenTags);
  EXPECT_EQ(OpenTagEntryPosition(entries.back()), static_cast<long>(4 * (kMaxOpenTags - 1) + 1));
}

TEST(TagParseTest, MatchingOpenTagPairsAsTheListDoes) {
  const std::vector<std::string> dat = {"table", "td", "b"};
  using Kind = OpenTagMatch::Kind;
  struct Case {
    const char* text;  // "^" marks the caret
    Kind kind;
    const char* tag;
    const char* partner;
  };
  const Case cases[] = {
      {"<table><td>x</td></t^able>", Kind::Paired, "</table>", "<table>"},
      {"^<table><td>x</td></table>", Kind::Paired, "<table>", "</table>"},
      {"<table><td^>x</table>", Kind::Unpaired, "<td>", ""},
      {"<table><td>x</table^>", Kind::Unpaired, "</table>", ""},
      {"<B><i>x</b^>", Kind::Paired, "</b>", "<B>"},
      {"<i^>x</i>", Kind::None, "", ""},
      {"<b>^x</b>", Kind::None, "", ""},
      {"<td title=\"a>b\">x</t^d>", Kind::Paired, "</td>", "<td title=\"a>b\">"},
      {"<b\r\nclass=x>y</b^\r\n>", Kind::Paired, "</b\r\n>", "<b\r\nclass=x>"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    const auto caret = static_cast<long>(text.find('^'));
    text.erase(static_cast<std::size_t>(caret), 1);
    const OpenTagMatch match = MatchingOpenTag(text, caret, dat);
    const auto spanText = [&](const TagSpan& span) {
      return text.substr(static_cast<std::size_t>(span.start), static_cast<std::size_t>(span.length));
    };
    EXPECT_EQ(match.kind, c.kind) << c.text;
    if (match.kind == Kind::None) continue;
    EXPECT_EQ(spanText(match.tag), c.tag) << c.text;
    if (match.kind == Kind::Paired) {
      EXPECT_EQ(spanText(match.partner), c.partner) << c.text;
    }
  }
}

}  // namespace
}  // namespace tavelone
