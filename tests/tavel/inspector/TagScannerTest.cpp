#include "tavel/inspector/TagScanner.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tavel {
namespace {

const std::vector<std::string> kTagDefs = {
    "a href= target= title= name=|phrase|Link to another page",
    "img src= alt= width=|media|Image",
    "hr noshade size=|blocks|Horizontal rule",
    "td width=  nowrap bgcolor=|Tables|Cell",
    "tr|tables|Row",
    "table border=|TABLES|Table|with a bar",
    "br",
};

// A text with "^" marking the selection start; the marker is taken out.
struct Caret {
  std::string text;
  long position;
};

Caret AtMarker(std::string marked) {
  const std::size_t at = marked.find('^');
  marked.erase(at, 1);
  return {marked, static_cast<long>(at)};
}

TagScan Scan(const std::string& marked, long selectionLength = 0,
             const std::vector<std::string>& defs = kTagDefs) {
  const Caret caret = AtMarker(marked);
  return ScanTagAtCaret(caret.text, caret.position, selectionLength, defs);
}

std::vector<std::string> RowTexts(const TagScan& scan) {
  std::vector<std::string> texts;
  for (const AttributeRow& row : scan.rows) texts.push_back(AttributeRowText(row.name, row.value));
  return texts;
}

struct FindCase {
  const char* marked;
  long selectionLength;
  const char* name;  // nullptr: no tag
  long start;
  long length;
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << testing::PrintToString(std::string(c.marked)); }

class FindTagTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindTagTest, LocatesTheTagAroundTheScanPosition) {
  const FindCase& c = GetParam();
  const TagScan scan = Scan(c.marked, c.selectionLength);
  if (!c.name) {
    EXPECT_FALSE(scan.found) << c.marked;
    EXPECT_TRUE(scan.rows.empty());
    EXPECT_EQ(scan.label, "");
    return;
  }
  ASSERT_TRUE(scan.found) << c.marked;
  EXPECT_EQ(scan.CurTagName, c.name);
  EXPECT_EQ(scan.CurTagStart, c.start);
  EXPECT_EQ(scan.CurTagLength, c.length);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, FindTagTest,
    testing::Values(
        FindCase{"<p><a href=\"x.htm\"^ target=_top></a>", 0, "a", 4, 28},
        FindCase{"<a^>", 0, "a", 1, 3},
        FindCase{"<^a>", 0, "a", 1, 3},
        // A selection that begins on "<" inspects that tag; a bare caret there
        // stands before it.
        FindCase{"x^<b>y", 1, "b", 2, 3},
        FindCase{"x^<b>y", 0, nullptr, 0, 0},
        FindCase{"<i>x^<b>y", 0, nullptr, 0, 0},
        FindCase{"<b>^", 0, nullptr, 0, 0},
        FindCase{"<b>te^xt</b>", 0, nullptr, 0, 0},
        FindCase{"^<b>", 0, nullptr, 0, 0},
        FindCase{"plain ^text", 0, nullptr, 0, 0},
        // No ">" anywhere after: the tag runs to the end and still counts one.
        FindCase{"<p><a hr^ef=x", 0, "a", 4, 10},
        FindCase{"<a^", 0, "a", 1, 3},
        // An unclosed "<" of another tag before the next ">".
        FindCase{"<a hr^ef <b>", 0, nullptr, 0, 0},
        // Comments: inside one there is no tag; after it scanning is normal.
        FindCase{"<!-- <b^>", 0, nullptr, 0, 0},
        FindCase{"<!-- <b> -- ^<i>", 1, nullptr, 0, 0},
        FindCase{"<!-- x --><b^>", 0, "b", 11, 3},
        FindCase{"<!-- x --> <b^>", 0, "b", 12, 3},
        // A TAB or line break ends the name like a space; CR LF counts as
        // two offsets.
        FindCase{"\r\n\r\n<td\tnowrap^>", 0, "td", 5, 11},
        FindCase{"<td\r\nwidth=1^>", 0, "td", 1, 13},
        // ">" and "<" inside a quoted value are text, wherever the caret is.
        FindCase{"<a href=x.htm title=\"a>b\"^>", 0, "a", 1, 26},
        FindCase{"<a title='a>^b' href=x>", 0, "a", 1, 22},
        FindCase{"<a title=\"x<y\" hr^ef=z>", 0, "a", 1, 22},
        FindCase{"<a title=\"x\">y^<b>", 0, nullptr, 0, 0},
        // A quote that opens no value is a character; a value that nothing
        // closes runs to the end.
        FindCase{"<a x\"^>y<b>", 0, "a", 1, 6},
        FindCase{"<a title=\"x>y^", 0, "a", 1, 14},
        FindCase{"</table^>", 0, "/table", 1, 8},
        FindCase{"<^>", 0, "", 1, 2}));

TEST(TagScanner, SelectionStartOutsideTheTextIsClamped) {
  EXPECT_EQ(ScanTagAtCaret("<a href=x", 99, 0, kTagDefs).CurTagName, "a");
  EXPECT_FALSE(ScanTagAtCaret("<a href=x>", -5, 0, kTagDefs).found);
  EXPECT_TRUE(ScanTagAtCaret("<a href=x>", -5, 3, kTagDefs).found);
  EXPECT_FALSE(ScanTagAtCaret("", 0, 0, kTagDefs).found);
  EXPECT_TRUE(ScanTagAtCaret("<b>", 0, 2, kTagDefs).found);
}

struct RowsCase {
  const char* marked;
  std::vector<std::string> rows;  // the row texts, "*Other" included
};

void PrintTo(const RowsCase& c, std::ostream* os) { *os << testing::PrintToString(std::string(c.marked)); }

class AttributeRowsTest : public testing::TestWithParam<RowsCase> {};

TEST_P(AttributeRowsTest, SplitsTheDeclaredAttributes) {
  const RowsCase& c = GetParam();
  const TagScan scan = Scan(c.marked);
  ASSERT_TRUE(scan.found);
  EXPECT_EQ(RowTexts(scan), c.rows) << c.marked;
}

INSTANTIATE_TEST_SUITE_P(
    Tags, AttributeRowsTest,
    testing::Values(
        RowsCase{"<a href=\"x.htm\"^ target=_top>",
                 {"href: x.htm", "target: _top", "title: ", "name: ", "*Other: "}},
        RowsCase{"<img alt=\"\" src=\"p.gif\"^>", {"src: p.gif", "alt: ", "width: ", "*Other: "}},
        RowsCase{"<A HREF=Index.HTM^>", {"href: Index.HTM", "target: ", "title: ", "name: ", "*Other: "}},
        // Flags: present gives the key itself, absent gives "".
        RowsCase{"<hr noshade^>", {"noshade:  NOSHADE ", "size: ", "*Other: "}},
        RowsCase{"<hr^>", {"noshade: ", "size: ", "*Other: "}},
        RowsCase{"<hr NoShade size=2^>", {"noshade:  NOSHADE ", "size: 2", "*Other: "}},
        RowsCase{"<hr noshades^>", {"noshade: ", "size: ", "*Other: noshades"}},
        // Blanks and line breaks may stand on either side of "=", as a
        // browser reads them: a link written over two lines keeps its address.
        RowsCase{"<a href = \"x\"^>", {"href: x", "target: ", "title: ", "name: ", "*Other: "}},
        RowsCase{"<a href=\n\"http://x/p/\" ^>",
                 {"href: http://x/p/", "target: ", "title: ", "name: ", "*Other: "}},
        RowsCase{"<a title\r\n=\tt href=y^>", {"href: y", "target: ", "title: t", "name: ", "*Other: "}},
        // An "=" with nothing behind it takes the next word as its value.
        RowsCase{"<a title= href=y^>", {"href: ", "target: ", "title: href=y", "name: ", "*Other: "}},
        // A flag with a value is no flag.
        RowsCase{"<hr noshade = 1^>", {"noshade: ", "size: ", "*Other: noshade = 1"}},
        RowsCase{"<a href='x y'^>", {"href: x y", "target: ", "title: ", "name: ", "*Other: "}},
        RowsCase{"<a href=\"x.htm target=_top^",
                 {"href: x.htm target=_top", "target: ", "title: ", "name: ", "*Other: "}},
        // Undeclared text keeps order, case and spacing, joined by one space
        // where a declared attribute was taken out.
        RowsCase{"<a  ID=top   Class=c  href=x.htm   Lang=\"en  gb\"  ^>",
                 {"href: x.htm", "target: ", "title: ", "name: ",
                  "*Other: ID=top   Class=c Lang=\"en  gb\""}},
        // A doubled space in the definition line declares no empty name.
        RowsCase{"<td nowrap width=5^>", {"width: 5", "nowrap:  NOWRAP ", "bgcolor: ", "*Other: "}}));

// A declared name written inside an earlier quoted value is text, not the
// attribute: taking it from there would have Apply rewrite the quoted text.
INSTANTIATE_TEST_SUITE_P(
    QuotedValues, AttributeRowsTest,
    testing::Values(
        RowsCase{"<a title=\"see href=x\" href=y.htm^>",
                 {"href: y.htm", "target: ", "title: see href=x", "name: ", "*Other: "}},
        RowsCase{"<a Lang=\"en href=x\"^>",
                 {"href: ", "target: ", "title: ", "name: ", "*Other: Lang=\"en href=x\""}},
        RowsCase{"<a alt=\"a \" x=\" href=c\" href=\"b\"^>",
                 {"href: b", "target: ", "title: ", "name: ", "*Other: alt=\"a \" x=\" href=c\""}},
        RowsCase{"<td title=\"a nowrap b\" width=5^>",
                 {"width: 5", "nowrap: ", "bgcolor: ", "*Other: title=\"a nowrap b\""}},
        RowsCase{"<td title=\"a\" nowrap^>",
                 {"width: ", "nowrap:  NOWRAP ", "bgcolor: ", "*Other: title=\"a\""}},
        // Only quotes that open and close a value count: a stray one, or one
        // inside a value of the other kind, hides nothing after it.
        RowsCase{"<a x\" href=z^>", {"href: z", "target: ", "title: ", "name: ", "*Other: x\""}},
        RowsCase{"<a title='x\"y' href=z^>", {"href: z", "target: ", "title: x\"y", "name: ", "*Other: "}},
        RowsCase{"<a name=\"it's\" href='say \"href=q\"'^>",
                 {"href: say \"href=q\"", "target: ", "title: ", "name: it's", "*Other: "}}));

// Generated pages break tags across lines and indent with TABs: every blank
// separates attributes, and the blank ends of what is left go.
INSTANTIATE_TEST_SUITE_P(
    Blanks, AttributeRowsTest,
    testing::Values(
        RowsCase{"<TD\r\nWIDTH=\"33%\"^>", {"width: 33%", "nowrap: ", "bgcolor: ", "*Other: "}},
        RowsCase{"<td\tnowrap\r\n\tclass=c\twidth=5\r\n^>",
                 {"width: 5", "nowrap:  NOWRAP ", "bgcolor: ", "*Other: class=c"}},
        RowsCase{"<a\nhref=x\ttarget=_top\r\n^>", {"href: x", "target: _top", "title: ", "name: ", "*Other: "}}));

TEST(TagScanner, RowsKeepNamesAsDeclaredAndValuesAsWritten) {
  const TagScan scan = Scan("<hr SIZE=\"3\" NOSHADE^>");
  ASSERT_EQ(scan.rows.size(), 3u);
  EXPECT_EQ(scan.rows[0].name, "noshade");
  EXPECT_EQ(scan.rows[0].value, " NOSHADE ");
  EXPECT_EQ(scan.rows[1].name, "size=");
  EXPECT_EQ(scan.rows[1].value, "3");
  EXPECT_EQ(scan.rows[2].name, kOtherRowName);
  EXPECT_EQ(scan.rows[2].value, "");
}

TEST(TagScanner, DefinitionLabelAndGroup) {
  TagScan scan = Scan("<td nowrap^>");
  ASSERT_EQ(scan.definitionIndex, 3u);
  EXPECT_EQ(scan.label, "Cell");
  EXPECT_EQ(scan.groupWord, "TABLES");

  scan = Scan("<TABLE^>");
  EXPECT_EQ(scan.label, "Table|with a bar");

  // A line that declares no attributes, or has no fields at all, gives no rows.
  scan = Scan("<tr class=x^>");
  EXPECT_EQ(scan.label, "Row");
  EXPECT_TRUE(scan.rows.empty());
  scan = Scan("<br^>");
  ASSERT_EQ(scan.definitionIndex, 6u);
  EXPECT_EQ(scan.label, "");
  EXPECT_EQ(scan.groupWord, "");
  EXPECT_TRUE(scan.rows.empty());

  // A tag no line begins with is found but has no definition.
  scan = Scan("<blink id=x^>");
  EXPECT_TRUE(scan.found);
  EXPECT_FALSE(scan.definitionIndex.has_value());
  EXPECT_EQ(scan.label, "");
  EXPECT_TRUE(scan.rows.empty());
}

TEST(TagScanner, NamesResolveToTheFirstLineThatBeginsWithThem) {
  const std::vector<std::string> bodyFirst = {"body bgcolor=|sections|Body", "b|phrase|Bold"};
  const std::vector<std::string> bFirst = {"b|phrase|Bold", "body bgcolor=|sections|Body"};
  EXPECT_EQ(Scan("<b^>", 0, bodyFirst).label, "Body");
  EXPECT_EQ(Scan("<B^>", 0, bFirst).label, "Bold");
  EXPECT_EQ(Scan("<bo^>", 0, bFirst).label, "Body");
  EXPECT_FALSE(Scan("<bodyx^>", 0, bFirst).definitionIndex.has_value());
  // The empty name takes the first line, when there is one.
  EXPECT_EQ(Scan("<^>", 0, bFirst).label, "Bold");
  EXPECT_EQ(Scan("< ^>", 0, bodyFirst).definitionIndex, 0u);
  EXPECT_TRUE(Scan("< ^>", 0, {}).found);
  EXPECT_FALSE(Scan("< ^>", 0, {}).definitionIndex.has_value());
}

TEST(TagScanner, RowCountStopsAtCapacity) {
  std::string line = "big";
  for (int i = 0; i < 70000; ++i) line += " a" + std::to_string(i) + "=";
  std::string tag = "<big a5=five a69999=last";
  const TagScan scan = ScanTagAtCaret(tag, 3, 0, {line + "|g|Big"});
  ASSERT_EQ(scan.rows.size(), kMaxAttributeRows);
  EXPECT_EQ(scan.rows[5].value, "five");
  EXPECT_EQ(scan.rows.back().name, kOtherRowName);
  EXPECT_EQ(scan.rows.back().value, "a69999=last");
}

TEST(TagScanner, LargeTextBeforeTheCaret) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "<p>text <!-- note --> more</p>\r\n";
  const std::size_t tagAt = text.size();
  text += "<a target=_blank href=\"page.htm\">";
  const TagScan scan = ScanTagAtCaret(text, static_cast<long>(text.size()) - 1, 0, kTagDefs);
  ASSERT_TRUE(scan.found);
  EXPECT_EQ(scan.CurTagStart, static_cast<long>(tagAt + 1));
  EXPECT_EQ(RowTexts(scan), (std::vector<std::string>{"href: page.htm", "target: _blank", "title: ",
                                                       "name: ", "*Other: "}));
}

TEST(TagScanner, RelatedTagsShareTheGroupWord) {
  const std::vector<RelatedTag> related = RelatedTags(kTagDefs, kTagDefs[3], "TABLES");
  ASSERT_EQ(related.size(), 2u);
  EXPECT_EQ(related[0].name, "tr");
  EXPECT_EQ(related[0].label, "Row");
  EXPECT_EQ(related[1].name, "table");
  EXPECT_EQ(related[1].label, "Table|with a bar");

  // Any line equal to the tag's own is left out; an empty group matches nothing.
  const std::vector<std::string> defs = {"p|x|One", "q||Empty", "p|x|One", "r|X|Three", "s"};
  const std::vector<RelatedTag> sameGroup = RelatedTags(defs, defs[0], "X");
  ASSERT_EQ(sameGroup.size(), 1u);
  EXPECT_EQ(sameGroup[0].name, "r");
  EXPECT_TRUE(RelatedTags(defs, defs[1], "").empty());
}

TEST(TagScanner, RelatedTagsStopAtSixtyFour) {
  std::vector<std::string> defs;
  for (int i = 0; i < 100; ++i) defs.push_back("t" + std::to_string(i) + " x=|grp|T");
  const std::vector<RelatedTag> related = RelatedTags(defs, defs[0], "GRP");
  ASSERT_EQ(related.size(), kMaxRelatedTags);
  EXPECT_EQ(related.front().name, "t1");
  EXPECT_EQ(related.back().name, "t64");
}

}  // namespace
}  // namespace tavel
