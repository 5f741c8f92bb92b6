#include "html/TagSyntax.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace html {
namespace {

constexpr auto npos = std::string_view::npos;

TEST(TagSyntax, TheTagEndsAtTheFirstBracketOutsideQuotedValues) {
  const struct {
    std::string_view text;  // a tag from its "<"
    std::size_t end;
  } cases[] = {
      {"<a href=x>", 9},
      {"<a title=\"a>b\">", 14},
      {"<a title='a>b' x=\"c<d\">", 22},
      {"<a title = \"a>b\">", 16},    // blanks around "=": the quote still opens the value
      {"<a href=\n\"x>\" >", 14},      // so does a line break
      {"<a x\">", 5},                 // a quote after no "=" is a character
      {"<a title=\"a>", 12},          // a value nothing closes runs to the end
      {"<a title='x\"y' b=\"it's\">", 23},
      {"<a href=x=\"a>b\">", 12},     // a quote inside an unquoted value opens nothing
      {"<a href= t=\"a>b\">", 13},    // t="a is href's unquoted value, as a browser reads it
      {"<a x\"=\"a>b\">", 11},         // a quote in a name is a character: x" has a quoted value
      {"<a =\"x>\">", 6},               // an "=" where a name begins begins one
      {"<a href=x <b>", 10},          // another tag begun: "<" ends it
      {"<a href=\"x", 10},            // runs to the end
  };
  for (const auto& c : cases) EXPECT_EQ(html::TagBoundary(c.text, 0), c.end) << c.text;
}

TEST(TagSyntax, AttributeNamesStandWhereABrowserBeginsOne) {
  const struct {
    std::string_view attributes;
    std::string_view key;
    bool valued;
    std::size_t at;
  } cases[] = {
      {" TITLE=\"SEE HREF=X\" HREF=Y", "HREF=", true, 20},
      {"\r\nWIDTH=5", "WIDTH=", true, 2},
      {" MINWIDTH=5", "WIDTH=", true, npos},
      {" A X\" HREF=Z", "HREF=", true, 6},
      {" href = \"x\"", "HREF=", true, 1},     // letter case ignored, blanks around "="
      {" title=\"a\"href=b", "HREF=", true, 10},  // a name may follow a closing quote at once
      // A name inside an unquoted value is no name, and the quotes after it
      // still pair as the tag's scan pairs them; an "=" begins a name.
      {"=TITLE=\" =\" TITLE=\"\"=\"<\"", "TITLE=", true, 12},
      {"X=TITLE=\"A TITLE=B", "TITLE=", true, 11},
      {" ALT= HREF=X", "HREF=", true, npos},     // the value of ALT
      // Of two attributes with one name the first counts, even when it is
      // of the other kind.
      {" TITLE TITLE=A", "TITLE=", true, npos},
      {" NOWRAP=1 NOWRAP", "NOWRAP", false, npos},
      // A flag is a name without a value.
      {" NOWRAPS\tNOWRAP", "NOWRAP", false, 9},
      {" NOWRAP\n = 1", "NOWRAP", false, npos},
      {" TITLE='NOWRAP'", "NOWRAP", false, npos},
      {" A", "", false, npos},                     // a row without a name matches nothing
      {" A", "=", true, npos},
      // Taking it out would give the bare name before it a value.
      {" FOO HREF=X =Y", "HREF=", true, npos},
      {" FOO=1 HREF=X =Y", "HREF=", true, 7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(html::FindAttributeName(c.attributes, c.key, c.valued), c.at) << c.attributes << " / " << c.key;
  }
}

TEST(TagSyntax, AnAttributeTakenOutLeavesTheRestAsItReads) {
  const std::string_view link = " href=\n\"http://x/\" class=a";
  const AttributeSpan href = FindAttribute(link, "href=", true);
  EXPECT_EQ(href.value, "http://x/");
  EXPECT_EQ(WithoutAttribute(link, href), "  class=a");
  const std::string_view spaced = " title = a  x";
  const AttributeSpan title = FindAttribute(spaced, "TITLE=", true);
  EXPECT_EQ(title.value, "a");
  EXPECT_EQ(WithoutAttribute(spaced, title), "  x");
  EXPECT_EQ(WithoutAttribute(" x", FindAttribute(" x", "y=", true)), " x");
}

TEST(TagSyntax, TheRestOfATagIsPlacedSoItReadsTheSame) {
  EXPECT_EQ(PlaceRest("x='a").text, "x='a'");
  EXPECT_FALSE(PlaceRest("x='a").first);
  EXPECT_FALSE(PlaceRest("x=").first);
  EXPECT_EQ(PlaceRest("x=").text, "x=");   // last, nothing follows it
  EXPECT_TRUE(PlaceRest("=y x=").first);   // behind a flag, "=y" would be its value
  EXPECT_EQ(PlaceRest("=y x=").text, "=y x=\"\"");
  EXPECT_TRUE(EndsAwaitingValue("a=b c =\r\n"));
  EXPECT_FALSE(EndsAwaitingValue("a=\"b"));
  EXPECT_FALSE(EndsAwaitingValue("a=b"));
}

TEST(TagSyntax, ValuesReadWithoutTheirQuotes) {
  const struct {
    std::string_view text;
    std::string_view value;
    std::size_t length;
  } cases[] = {
      {"\"a b\" c", "a b", 5}, {"'a\"b' c", "a\"b", 5}, {"x.htm\tc", "x.htm", 5},
      {"\"open to end", "open to end", 12}, {"", "", 0}, {"\"\"x", "", 2},
  };
  for (const auto& c : cases) {
    const AttributeValue read = ReadAttributeValue(c.text);
    EXPECT_EQ(read.value, c.value) << c.text;
    EXPECT_EQ(read.length, c.length) << c.text;
  }
}

TEST(TagSyntax, TheTagAroundAPosition) {
  const std::string text = "<!-- <b> --><a title=\"<i>\">x<p <q>";
  // In the comment: nothing; inside the quoted value: the a tag.
  EXPECT_FALSE(html::FindTagAround(text, 7, true).found);
  EXPECT_TRUE(html::FindTagAround(text, 7, false).found);
  html::TagAround tag = FindTagAround(text, 24, true);
  ASSERT_TRUE(tag.found);
  EXPECT_EQ(tag.open, 12u);
  EXPECT_EQ(tag.end, 26u);
  EXPECT_FALSE(html::FindTagAround(text, 27, true).found);
  // An unfinished tag ends at the "<" of the next.
  tag = html::FindTagAround(text, 31, true);
  ASSERT_TRUE(tag.found);
  EXPECT_EQ(text[tag.end], '<');
  EXPECT_EQ(FindTagAround(text, 33, true).open, 31u);
}

// A browser ends a comment at the first "-->" after its "<!", so the dashes
// of "<!--" count; every scan of both programs asks CommentEnd.
TEST(TagSyntax, CommentsEndWhereABrowserEndsThem) {
  struct Case {
    std::string text;
    std::size_t end;  // npos: nothing ends it
  };
  const Case cases[] = {
      {"<!-->x", 5},
      {"<!--->x", 6},
      {"<!---->x", 7},
      {"<!-- a -- b -->x", 15},
      {"<!-- <b> -->x", 12},
      {"<!--- -->x", 9},
      {"<!--", std::string::npos},
      {"<!--- ->", std::string::npos},
      {"<!-- --!>", std::string::npos},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(html::OpensComment(c.text, 0)) << c.text;
    EXPECT_EQ(html::CommentEnd(c.text, 0), c.end) << c.text;
    EXPECT_EQ(html::CommentEnd("ab" + c.text, 2), c.end == std::string::npos ? c.end : c.end + 2) << c.text;
  }
  EXPECT_FALSE(html::OpensComment("<!-x-->", 0));
  EXPECT_FALSE(html::OpensComment("<!--", 1));
  // The tag around a position: "<!-->" hides nothing after it.
  const std::string text = "<div><!--> <b> --></div>";
  EXPECT_TRUE(html::FindTagAround(text, 13, true).found);
  EXPECT_EQ(html::FindTagAround(text, 13, true).open, 11u);
}

// The finder keeps where its scan stood after each tag, comment or cut-short
// tag. An edit at or before such a point, even one right at the "<" that
// cut a tag short, can change where the tags before it end.
TEST(TagSyntax, TheFinderResumesOnlyFromPointsBeforeAnEdit) {
  struct Edit {
    std::string text;
    std::size_t at;
    std::size_t removed;
    std::string inserted;
  };
  const Edit edits[] = {
      {"<p title=<b>x<i>y", 9, 0, "\""},        // a value opened at the cutting "<"
      {"<p title=<b>x<i>y", 9, 1, ""},           // the cutting "<" removed
      {"<!-- a --><b>x<i>y", 7, 0, "-->"},       // a comment ended sooner
      {"<!-- a --><b>x<i>y", 9, 1, ""},          // a comment's end taken away
      {"<a x=\"1\"><b>x<i>y", 6, 0, "\""},       // a value closed sooner
      {"<a><b>x<i>y", 3, 0, "<c d=\">"},          // a value opened just after a tag
  };
  for (const Edit& edit : edits) {
    std::string text = edit.text;
    html::TagFinder finder(true, 1);
    for (std::size_t position = 0; position <= text.size() + 1; ++position) finder.Find(text, position);
    text.replace(edit.at, edit.removed, edit.inserted);
    finder.TextChangedFrom(edit.at);
    for (std::size_t position = 0; position <= text.size() + 1; ++position) {
      const TagAround kept = finder.Find(text, position);
      const TagAround whole = FindTagAround(text, position, true);
      EXPECT_EQ(kept.found, whole.found) << text << " @" << position;
      EXPECT_EQ(kept.open, whole.open) << text << " @" << position;
      EXPECT_EQ(kept.end, whole.end) << text << " @" << position;
    }
  }
}

TEST(TagSyntax, NamesAndQuotingNeeds) {
  EXPECT_EQ(html::TagNameOf("td\r\nwidth=1"), "td");
  EXPECT_EQ(html::TagNameOf("/table\t"), "/table");
  EXPECT_EQ(html::TrimTagBlanks("\r\n\t a b \t"), "a b");
  for (const char* quoted : {"a b", "a\tb", "a>b", "a<b", "a=b", "a'b", "a\"b", "a`b"}) {
    EXPECT_TRUE(html::ValueNeedsQuotes(quoted)) << quoted;
  }
  for (const char* plain : {"x.htm", "#FF0000", "50%", "a&amp;b"}) EXPECT_FALSE(html::ValueNeedsQuotes(plain)) << plain;
  EXPECT_EQ(html::UnclosedQuote("a=\"x\" b='y"), '\'');
  EXPECT_EQ(html::UnclosedQuote("a=\"x\" b = 'y"), '\'');
  EXPECT_EQ(html::UnclosedQuote("a=\"x\" b=y\"z c\""), 0);
}

}  // namespace
}  // namespace html
