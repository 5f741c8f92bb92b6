#include "tavel/inspector/ElementPath.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tavel {
namespace {

// A check-finish list as the loader builds it.
std::string Tracked(std::initializer_list<const char*> names) {
  std::string list(1, '\0');
  for (const char* name : names) {
    list += name;
    list += '\0';
  }
  return list;
}

const std::string kTracked = Tracked({"UL", "LI", "TD", "P", "B", "TABLE"});

std::vector<std::string> Texts(const ElementScan& scan) {
  std::vector<std::string> texts;
  for (const ElementEntry& entry : scan.entries) texts.push_back(entry.text);
  return texts;
}

// Every entry must select exactly its tag in the text it was found in.
void ExpectPositionsSelectTheirTags(const ElementScan& scan, std::string_view text) {
  for (const ElementEntry& entry : scan.entries) {
    ASSERT_GE(entry.position, 1);
    EXPECT_EQ(text.substr(static_cast<std::size_t>(entry.position - 1), entry.text.size()), entry.text);
  }
}

struct PathCase {
  const char* text;
  long caret;  // -1: the end of the text
  std::vector<std::string> entries;
  int selectedRow;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << testing::PrintToString(std::string(c.text)); }

class CaretPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(CaretPathTest, ListsWhatIsOpenBeforeTheCaret) {
  const PathCase& c = GetParam();
  const std::string text = c.text;
  const long caret = c.caret < 0 ? static_cast<long>(text.size()) : c.caret;
  const ElementScan scan = ElementPathBeforeCaret(text, caret, kTracked);
  EXPECT_EQ(Texts(scan), c.entries) << c.text;
  EXPECT_EQ(scan.selectedRow, c.selectedRow) << c.text;
  EXPECT_EQ(scan.text, text);
  EXPECT_EQ(scan.fixes, 0);
  ExpectPositionsSelectTheirTags(scan, text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CaretPathTest,
    testing::Values(
        PathCase{"<table border=1><tr><td>x</td><td>y", -1, {"<table border=1>", "<td>"}, 1},
        PathCase{"<table><tr><td>x</td></tr></table>", -1, {}, -1},
        PathCase{"<p>a<p>b", -1, {"<p>", "<p>"}, 1},
        PathCase{"<p>a<p>b", 4, {"<p>"}, 0},
        // A tag the caret stands in, or that is not finished, is not counted.
        PathCase{"<b>x<td width=5>", 8, {"<b>"}, 0},
        PathCase{"<b>x<td", -1, {"<b>"}, 0},
        PathCase{"<b>x", 0, {}, -1},
        PathCase{"no tags", -1, {}, -1},
        PathCase{"", -1, {}, -1},
        // End tags: matched without regard to case; one that closes nothing,
        // or something else, stays and is the selected row.
        PathCase{"<B>x</b><b>", -1, {"<b>"}, 0},
        PathCase{"</b>", -1, {"</b>"}, 0},
        PathCase{"<ul><li>a</b><li>", -1, {"<ul>", "<li>", "</b>", "<li>"}, 2},
        PathCase{"<td>x</tr>", -1, {"<td>"}, 0},
        // Comments hide their tags; an unterminated one ends the scan.
        PathCase{"<ul><!-- <table> --><li>", -1, {"<ul>", "<li>"}, 1},
        PathCase{"<ul><!-- <table> <li>", -1, {"<ul>"}, 0},
        PathCase{"<ul><!--> <li> --><li>", -1, {"<ul>", "<li>"}, 1},
        // Offsets count bytes, CR LF as two.
        PathCase{"\r\n<ul>\r\n  <li>", -1, {"<ul>", "<li>"}, 1},
        // Any blank ends a name; ">" inside a quoted value ends no tag.
        PathCase{"<TD\r\nWIDTH=5><table\tborder=1>", -1, {"<TD\r\nWIDTH=5>", "<table\tborder=1>"}, 1},
        PathCase{"<table title=\"a>b\"><td x='<p>'>", -1, {"<table title=\"a>b\">", "<td x='<p>'>"}, 1}));

TEST(ElementPath, CaretOutsideTheTextIsClamped) {
  EXPECT_EQ(Texts(ElementPathBeforeCaret("<b>x", 99, kTracked)), std::vector<std::string>{"<b>"});
  EXPECT_TRUE(ElementPathBeforeCaret("<b>x", -3, kTracked).entries.empty());
}

struct CheckCase {
  const char* text;
  const char* fixed;
  int fixes;
  std::vector<std::string> entries;  // what is left after fixing
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << testing::PrintToString(std::string(c.text)); }

class CheckAndFixTest : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckAndFixTest, InsertsTheMissingEndTags) {
  const CheckCase& c = GetParam();
  const ElementScan scan = CheckElements(c.text, kTracked, true);
  EXPECT_EQ(scan.text, c.fixed);
  EXPECT_EQ(scan.fixes, c.fixes);
  EXPECT_EQ(Texts(scan), c.entries);
  ExpectPositionsSelectTheirTags(scan, scan.text);
  // Fixing is done when a second run finds nothing more to fix.
  EXPECT_EQ(CheckElements(scan.text, kTracked, true).fixes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, CheckAndFixTest,
    testing::Values(
        CheckCase{"<ul><li>a<li>b</ul>", "<ul><li>a</li><li>b</li></ul>", 2, {}},
        CheckCase{"<p>a<p>b", "<p>a</p><p>b", 1, {"<p>"}},
        CheckCase{"<TD>x<td>y", "<TD>x</TD><td>y", 1, {"<td>"}},
        CheckCase{"<td>x</tr>", "<td>x</tr>", 0, {"<td>"}},
        CheckCase{"</b>", "</b>", 0, {"</b>"}},
        CheckCase{"<b></td>", "<b></b></td>", 1, {"</td>"}},
        // Closing the inner element shows the outer one open: a second pass.
        CheckCase{"<ul><li><b>x</ul>", "<ul><li><b>x</b></li></ul>", 2, {}},
        CheckCase{"<ul>\r\n<li>a\r\n<li class=\"x\">b\r\n</ul>\r\n",
                  "<ul>\r\n<li>a\r\n</li><li class=\"x\">b\r\n</li></ul>\r\n", 2, {}},
        CheckCase{"<ul><!-- <li> --><li>a<li>b", "<ul><!-- <li> --><li>a</li><li>b", 1, {"<ul>", "<li>"}},
        CheckCase{"<p>a<p>b<!-- <p>c", "<p>a</p><p>b<!-- <p>c", 1, {"<p>"}},
        CheckCase{"<p title=\"a>b\">x<p\r\nclass=c>y", "<p title=\"a>b\">x</p><p\r\nclass=c>y", 1, {"<p\r\nclass=c>"}},
        CheckCase{"", "", 0, {}}));

TEST(ElementPath, CheckWithoutFixingLeavesTheTextAlone) {
  const ElementScan scan = CheckElements("<p>a<p>b", kTracked, false);
  EXPECT_EQ(scan.text, "<p>a<p>b");
  EXPECT_EQ(scan.fixes, 0);
  EXPECT_EQ(Texts(scan), (std::vector<std::string>{"<p>", "<p>"}));
  EXPECT_EQ(scan.selectedRow, 1);
}

TEST(ElementPath, NamesAreWholeListEntries) {
  EXPECT_TRUE(ElementPathBeforeCaret("<t><tab><tables>", 16, kTracked).entries.empty());
  EXPECT_TRUE(ElementPathBeforeCaret("<b>", 3, Tracked({})).entries.empty());
  EXPECT_TRUE(ElementPathBeforeCaret("<>< >", 5, kTracked).entries.empty());
}

TEST(ElementPath, AListThatNamesEndTagsStillSettles) {
  // If "/b" itself were taken as an element to open, every inserted "</b>"
  // would open one more and fixing would never end.
  const std::string list = Tracked({"B", "/B"});
  const ElementScan scan = CheckElements("<b>x<b>y", list, true);
  EXPECT_EQ(scan.text, "<b>x</b><b>y");
  EXPECT_EQ(scan.fixes, 1);
  EXPECT_EQ(Texts(scan), std::vector<std::string>{"<b>"});
}

// The path holds at most 65,535 entries. A scan that reaches that cap says
// so, and fixing inserts nothing on its account: beyond the cap it cannot
// tell correct nesting from elements left open.
TEST(ElementPath, DeepNestingStopsAtCapacityAndSaysSo) {
  const auto repeat = [](std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
  };
  const std::string list = Tracked({"DIV", "P"});
  struct Case {
    std::string text;
    bool capped;
  };
  const Case cases[] = {
      {repeat("<div>", 65536) + "x" + repeat("</div>", 65536), true},
      {repeat("<p>x", 70000), true},
      {repeat("<div>", 65535) + "x" + repeat("</div>", 65535), false},
  };
  for (const Case& c : cases) {
    const ElementScan path = ElementPathBeforeCaret(c.text, static_cast<long>(c.text.size()), list);
    EXPECT_EQ(path.capped, c.capped);
    const ElementScan checked = CheckElements(c.text, list, false);
    EXPECT_EQ(checked.capped, c.capped);
    EXPECT_EQ(checked.entries.size(), c.capped ? 65535u : 0u);
    if (c.capped) EXPECT_EQ(checked.entries.back().position, 65534L * (c.text[1] == 'p' ? 4 : 5) + 1);
    const ElementScan fixed = CheckElements(c.text, list, true);
    EXPECT_EQ(fixed.capped, c.capped);
    EXPECT_EQ(fixed.fixes, 0);
    EXPECT_TRUE(fixed.text == c.text);
  }
}

}  // namespace
}  // namespace tavel
