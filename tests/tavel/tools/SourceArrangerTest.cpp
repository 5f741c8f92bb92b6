#include "tavel/tools/SourceArranger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tavel/definitions/Definitions.h"

namespace tavel {
namespace {

using namespace std::string_literals;

std::string List(std::initializer_list<const char*> names) {
  std::string list(1, '\0');
  for (const char* name : names) list += std::string(name) + '\0';
  return list;
}

const std::string kBlocks = List({"HTML", "HEAD", "BODY", "TABLE", "TR", "TD"});
const std::vector<std::string> kPre = {"pre"};

// Lines written as TAB count + text, joined with CR LF as the result is.
std::string Lines(std::initializer_list<std::pair<int, const char*>> lines) {
  std::string text;
  for (const auto& [tabs, line] : lines) text += std::string(static_cast<std::size_t>(tabs), '\t') + line + "\r\n";
  return text;
}

std::string Arrange(std::string_view text, ArrangeStyle style, const std::string& blocks = kBlocks) {
  return ArrangeSource(text, blocks, kPre, style);
}

TEST(SourceArranger, FourStylesOfOnePage) {
  const std::string page =
      "<html><head><title>T</title></head><body><table><tr><td>x</td></tr></table></body></html>\r\n";
  EXPECT_EQ(Arrange(page, ArrangeStyle::Detail),
            Lines({{0, "<html>"}, {1, "<head>"}, {2, "<title>T</title>"}, {2, "</head>"}, {1, "<body>"},
                   {2, "<table>"}, {3, "<tr>"}, {4, "<td>x</td>"}, {4, "</tr>"}, {3, "</table>"},
                   {2, "</body>"}, {1, "</html>"}}));
  EXPECT_EQ(Arrange(page, ArrangeStyle::Standard),
            Lines({{0, "<html>"}, {1, "<head><title>T</title></head>"}, {1, "<body>"}, {2, "<table>"},
                   {3, "<tr>"}, {4, "<td>x</td>"}, {4, "</tr>"}, {3, "</table>"}, {2, "</body>"},
                   {1, "</html>"}}));
  EXPECT_EQ(Arrange(page, ArrangeStyle::Smart),
            Lines({{0, "<html>"}, {1, "<head><title>T</title></head>"}, {1, "<body><table><tr>"},
                   {2, "<td>x</td>"}, {2, "</tr></table></body>"}, {1, "</html>"}}));
  EXPECT_EQ(Arrange(page, ArrangeStyle::Compact),
            Lines({{0, "<html>"}, {1, "<head><title>T</title></head>"},
                   {1, "<body><table><tr><td>x</td></tr></table></body>"}, {1, "</html>"}}));
}

TEST(SourceArranger, SingleChildrenCollapse) {
  const std::string cell = "<table><tr><td><div>x</div></td></tr></table>";
  EXPECT_EQ(Arrange(cell, ArrangeStyle::Smart),
            Lines({{0, "<table><tr>"}, {1, "<td><div>x</div></td>"}, {1, "</tr></table>"}}));
  EXPECT_EQ(Arrange(cell, ArrangeStyle::Compact), Lines({{0, cell.c_str()}}));
  const std::string withDiv = kBlocks + "DIV"s + '\0';
  EXPECT_EQ(Arrange(cell, ArrangeStyle::Smart, withDiv),
            Lines({{0, "<table><tr><td>"}, {1, "<div>x</div>"}, {1, "</td></tr></table>"}}));
}

TEST(SourceArranger, SmallCases) {
  const std::string withDiv = kBlocks + "DIV"s + '\0';
  const struct {
    const char* text;
    ArrangeStyle style;
    std::string expected;
  } cases[] = {
      // Inline tags stay in the flow; only Detail breaks before them.
      {"Hello <b>x</b> world", ArrangeStyle::Standard, "Hello <b>x</b> world\r\n"},
      {"Hello <b>x</b> world", ArrangeStyle::Compact, "Hello <b>x</b> world\r\n"},
      {"Hello <b>x</b> world", ArrangeStyle::Detail, "Hello \r\n<b>x</b> world\r\n"},
      // Text after the last tag stays, on a line of its own once a block closed.
      {"<p>a</p><!-- c -->", ArrangeStyle::Standard, "<p>a</p><!-- c -->\r\n"},
      {"<div>x</div>tail", ArrangeStyle::Standard, "<div>x</div>\r\ntail\r\n"},
      // A comment is copied whole, whatever it holds.
      {"<td><!-- <tr> x > y --></td>", ArrangeStyle::Standard, "<td><!-- <tr> x > y --></td>\r\n"},
      // "<!-->" is a whole comment: the div after it is a tag.
      {"<div><!--> <div>x</div> --></div>", ArrangeStyle::Standard,
       "<div><!--> \r\n\t<div>x</div> -->\r\n\t</div>\r\n"},
      // A stray end tag starts a line at depth 0 and the depth stays 0.
      {"</td><td>x</td>", ArrangeStyle::Standard, "</td>\r\n<td>x</td>\r\n"},
      // Names are matched by their exact first word.
      {"<TD/>x", ArrangeStyle::Standard, "<TD/>x\r\n"},
      // No tags: one line without its line breaks.
      {"one\r\n", ArrangeStyle::Standard, "one\r\n"},
      {"", ArrangeStyle::Compact, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Arrange(c.text, c.style, withDiv), c.expected) << c.text;
  }
}

TEST(SourceArranger, LineBreaksBetweenWordsLeaveASpace) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"<td>one\r\ntwo\tthree</td>", "<td>one two three</td>\r\n"},
      {"<td>one\ntwo</td>", "<td>one two</td>\r\n"},  // LF-only files too
      {"<td>one\rtwo</td>", "<td>one two</td>\r\n"},
      // Next to an inline tag the space stays; next to a block tag it is not needed.
      {"<td>\r\n\tsee\r\n<a href=x>this</a>\r\nnow\r\n</td>", "<td>see <a href=x>this</a> now</td>\r\n"},
      {"<td><b>a</b>\r\n<i>b</i></td>", "<td><b>a</b> <i>b</i></td>\r\n"},
      // Spaces are never removed.
      {"<td>a \r\n b</td>", "<td>a  b</td>\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Arrange(c.text, ArrangeStyle::Standard), c.expected) << c.text;
  }
  // Where the arranger breaks the line itself, no space is left behind.
  EXPECT_EQ(Arrange("word\r\n<b>x</b>", ArrangeStyle::Detail), "word\r\n<b>x</b>\r\n");
}

TEST(SourceArranger, OpenParagraphsDoNotIndentWithoutEnd) {
  // Thousands of paragraphs never closed: the depth grows, the TABs stop.
  const std::string blocks = List({"P"});
  std::string page;
  for (int i = 0; i < 5000; ++i) page += "<p>x";
  const std::string arranged = ArrangeSource(page, blocks, kPre, ArrangeStyle::Standard);
  EXPECT_LT(arranged.size(), 5000u * (64 + 8));
  EXPECT_TRUE(arranged.ends_with(std::string(64, '\t') + "<p>x\r\n"));
  EXPECT_TRUE(arranged.starts_with("<p>x\r\n\t<p>x\r\n\t\t<p>x\r\n"));
}

TEST(SourceArranger, SiblingsEndingAlikeAreNotJoined) {
  // Only an element's own end tag closes it: three child divs stay apart.
  const std::string blocks = List({"DIV"});
  const std::string page = "<div><div>a</div><div>b</div><div>c</div></div>";
  const std::string expected = Lines({{0, "<div>"}, {1, "<div>a</div>"}, {1, "<div>b</div>"}, {1, "<div>c</div>"}, {1, "</div>"}});
  EXPECT_EQ(ArrangeSource(page, blocks, kPre, ArrangeStyle::Compact), expected);
  EXPECT_EQ(ArrangeSource(page, blocks, kPre, ArrangeStyle::Smart), expected);
}

TEST(SourceArranger, OddEndingsArrangeOnce) {
  // Pages that end inside a tag, a comment or unformatted content, or that
  // hold a tag merely beginning like an unformatted one: a second run must
  // change nothing.
  const std::string blocks = kBlocks + "P"s + '\0' + "PRE"s + '\0';
  const char* pages[] = {"<!--a", "<p>a<b", "<td><pre>a", "<p>x</p><pre/>", "<preview><PRE x>y</PRE>",
                         "<td>a</td>\r\n<!-- open\r\n\tnote", "</p><pre>a", "<p>x</p><pre>a\r\n  b",
                         "<pre/>x", "<preview>x<b>y</b>", "<td><p>x</p>\r\n"};
  for (const char* page : pages) {
    for (const ArrangeStyle style :
         {ArrangeStyle::Detail, ArrangeStyle::Standard, ArrangeStyle::Smart, ArrangeStyle::Compact}) {
      const std::string once = ArrangeSource(page, blocks, kPre, style);
      EXPECT_EQ(ArrangeSource(once, blocks, kPre, style), once) << page << " style " << static_cast<int>(style);
    }
  }
}

TEST(SourceArranger, TextAfterAnInlineTagStaysOnItsLine) {
  const std::string blocks = kBlocks + "DIV"s + '\0';
  EXPECT_EQ(Arrange("<div>a</div>See <a href=x>here</a>.", ArrangeStyle::Standard, blocks),
            "<div>a</div>See <a href=x>here</a>.\r\n");
  // After a block end tag the text still starts a line of its own.
  EXPECT_EQ(Arrange("<div>x</div>tail", ArrangeStyle::Standard, blocks), "<div>x</div>\r\ntail\r\n");
}

TEST(SourceArranger, UnformattedContentIsKeptToTheByte) {
  const std::vector<std::string> raw = {"pre", "script"};
  const std::string blocks = kBlocks + "PRE"s + '\0' + "SCRIPT"s + '\0';
  // LF-only script with tags in its strings, and a pre with TABs and inline tags.
  const std::string page =
      "<body><script>\nif (a <b) {\n\tdocument.write(\"<td>\");\n}\n</script>"
      "<pre>a\t<b>b</b>\n  c</pre></body>";
  EXPECT_EQ(ArrangeSource(page, blocks, raw, ArrangeStyle::Standard),
            "<body>\r\n"
            "\t<script>\r\nif (a <b) {\r\n\tdocument.write(\"<td>\");\r\n}\r\n</script>\r\n"
            "\t<pre>a\t<b>b</b>\r\n  c</pre>\r\n"
            "\t</body>\r\n");
  // An element left open keeps everything after it unchanged.
  EXPECT_EQ(ArrangeSource("<td><pre>x\n<td>y", blocks, raw, ArrangeStyle::Standard),
            "<td>\r\n\t<pre>x\r\n<td>y\r\n");
}

TEST(SourceArranger, UnformattedContentEndsOnlyAtItsOwnEndTag) {
  const std::vector<std::string> raw = {"pre", "script"};
  const std::string blocks = kBlocks + "PRE"s + '\0' + "SCRIPT"s + '\0';
  // A script that writes its own end tag in pieces: joining its lines would
  // put run() into the comment.
  EXPECT_EQ(ArrangeSource("<script>x('</script'+'>');\n//c\nrun();\n</script>", blocks, raw, ArrangeStyle::Standard),
            "<script>x('</script'+'>');\r\n//c\r\nrun();\r\n</script>\r\n");
  EXPECT_EQ(ArrangeSource("<pre>a</prefix>\n b</PRE\t>", blocks, raw, ArrangeStyle::Standard),
            "<pre>a</prefix>\r\n b</PRE\t>\r\n");
  // Tags that only begin like an unformatted one open no such content.
  EXPECT_EQ(ArrangeSource("<preview>a\r\nb</preview>", blocks, raw, ArrangeStyle::Standard),
            "<preview>a b</preview>\r\n");
}

TEST(SourceArranger, TagsOverSeveralLinesStayWhole) {
  // A TAB between attributes stays; a line break in a tag is indented anew.
  EXPECT_EQ(Arrange("<td\twidth=1>x</td>", ArrangeStyle::Standard), "<td\twidth=1>x</td>\r\n");
  EXPECT_EQ(Arrange("<table>\n<td\n\t\twidth=1>x</td></table>", ArrangeStyle::Standard),
            Lines({{0, "<table>"}, {1, "<td"}, {2, "width=1>x</td>"}, {1, "</table>"}}));
  EXPECT_EQ(Arrange("<HTML\r\n><body\tclass=x>y</body></HTML\r\n>", ArrangeStyle::Standard),
            Lines({{0, "<HTML"}, {1, ">"}, {1, "<body\tclass=x>y</body>"}, {1, "</HTML"}, {2, ">"}}));
  // A ">" inside a quoted value ends no tag: the line break in the value
  // stays a line break, not a space.
  EXPECT_EQ(Arrange("<td><a title=\"a>b\r\nc\">x</a></td>", ArrangeStyle::Standard),
            Lines({{0, "<td><a title=\"a>b"}, {1, "c\">x</a></td>"}}));
}

// The words outside tags, in order: arranging must neither join nor split them.
std::vector<std::string> Words(const std::string& page) {
  std::string text;
  bool inTag = false;
  for (char c : page) {
    if (c == '<') inTag = true;
    if (!inTag) text += c;
    if (c == '>') inTag = false;
    if (c == '<' || c == '>') text += ' ';
  }
  std::istringstream in(text);
  return {std::istream_iterator<std::string>(in), {}};
}

TEST(SourceArranger, ShippedPagesKeepTheirWordsAndArrangeOnce) {
  DefinitionTables defs;
  ASSERT_TRUE(LoadDefinitions(TAVELLINE_DATA "/tavel/tavel.def", &defs));
  std::vector<std::filesystem::path> pages = {std::filesystem::path(TAVELLINE_DATA) / "../docs/sample-page.htm"};
  for (const auto& entry : std::filesystem::directory_iterator(TAVELLINE_DATA "/tavel/Template")) {
    pages.push_back(entry.path());
  }
  for (const auto& path : pages) {
    std::ifstream in(path, std::ios::binary);
    const std::string page{std::istreambuf_iterator<char>(in), {}};
    for (const ArrangeStyle style :
         {ArrangeStyle::Detail, ArrangeStyle::Standard, ArrangeStyle::Smart, ArrangeStyle::Compact}) {
      const std::string once = ArrangeSource(page, defs.CheckFinishTags, defs.UnformattedTags, style);
      EXPECT_EQ(Words(once), Words(page)) << path << " style " << static_cast<int>(style);
      EXPECT_EQ(ArrangeSource(once, defs.CheckFinishTags, defs.UnformattedTags, style), once)
          << path << " style " << static_cast<int>(style);
    }
  }
}

// Golden files: tests/fixtures/arranger/<case>/input.htm arranged with the
// shipped definitions must give expected.<Style>.htm byte for byte.
TEST(SourceArranger, GoldenFiles) {
  DefinitionTables defs;
  ASSERT_TRUE(LoadDefinitions(TAVELLINE_DATA "/tavel/tavel.def", &defs));
  const auto read = [](const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  int cases = 0;
  for (const auto& folder : std::filesystem::directory_iterator(TAVELLINE_FIXTURES "/arranger")) {
    const std::string input = read(folder.path() / "input.htm");
    const std::pair<ArrangeStyle, const char*> styles[] = {{ArrangeStyle::Detail, "Detail"},
                                                           {ArrangeStyle::Standard, "Standard"},
                                                           {ArrangeStyle::Smart, "Smart"},
                                                           {ArrangeStyle::Compact, "Compact"}};
    for (const auto& [style, name] : styles) {
      const auto expected = folder.path() / (std::string("expected.") + name + ".htm");
      ASSERT_TRUE(std::filesystem::exists(expected)) << expected;
      EXPECT_EQ(ArrangeSource(input, defs.CheckFinishTags, defs.UnformattedTags, style), read(expected)) << expected;
      ++cases;
    }
  }
  EXPECT_GT(cases, 0);
}

TEST(SourceArranger, CountLeadingTabs) {
  EXPECT_EQ(CountLeadingTabs("\t\tx\t"), 2);
  EXPECT_EQ(CountLeadingTabs("\t\t"), 2);
  EXPECT_EQ(CountLeadingTabs(""), 0);
}

}  // namespace
}  // namespace tavel
