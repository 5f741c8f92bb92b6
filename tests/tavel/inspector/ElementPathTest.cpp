#include "tavel/inspector/ElementPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "html/CodePage.h"
#include "tavel/definitions/Definitions.h"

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

std::vector<long> Positions(const ElementScan& scan) {
  std::vector<long> positions;
  for (const ElementEntry& entry : scan.entries) positions.push_back(entry.position);
  return positions;
}

std::string Repeat(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// Fixing as it was first written, kept as the reference: a pass scans the
// whole text, inserts an end tag for every element its path shows left open
// (followed on the path by an end tag or by the same element opened again),
// and passes repeat until one finds nothing; a pass whose scan would reach
// the cap is not made.
ElementScan RepeatedPasses(const std::string& original, const std::string& list) {
  const auto nameOf = [](std::string_view tag) {
    const std::string_view content = tag.substr(1, tag.size() - 2);
    return content.substr(0, content.find_first_of(" \t\r\n"));
  };
  std::string text = original;
  ElementScan scan = ElementPathBeforeCaret(text, static_cast<long>(text.size()), list);
  int fixes = 0;
  while (!scan.capped) {
    std::string fixed;
    std::size_t copied = 0;
    int inserted = 0;
    for (std::size_t k = 0; k + 1 < scan.entries.size(); ++k) {
      const std::string_view name = nameOf(scan.entries[k].text);
      const std::string_view next = nameOf(scan.entries[k + 1].text);
      if (name.starts_with('/') || !(next.starts_with('/') || html::UpperAnsi(next) == html::UpperAnsi(name))) {
        continue;
      }
      const auto at = static_cast<std::size_t>(scan.entries[k + 1].position - 1);
      fixed.append(text, copied, at - copied).append("</").append(name).append(">");
      copied = at;
      ++inserted;
    }
    if (inserted == 0) break;
    fixed.append(text, copied);
    ElementScan next = ElementPathBeforeCaret(fixed, static_cast<long>(fixed.size()), list);
    if (next.capped) break;
    text = std::move(fixed);
    scan = std::move(next);
    fixes += inserted;
  }
  scan.text = text;
  scan.fixes = fixes;
  return scan;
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
  EXPECT_EQ(scan.text, "");  // the path leaves the page where it is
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
        // "<!-->" and "<!--->" are whole comments, as a browser reads them.
        PathCase{"<ul><!--> <li> --><li>", -1, {"<ul>", "<li>", "<li>"}, 2},
        PathCase{"<ul><!---> <li> --><li>", -1, {"<ul>", "<li>", "<li>"}, 2},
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
        // "<!-->" hides nothing: the second table is a tag, and stays open.
        CheckCase{"<table><!--> <table> --></table>", "<table><!--> <table> --></table>", 0, {"<table>"}},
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
  const std::string list = Tracked({"DIV", "P"});
  struct Case {
    std::string text;
    bool capped;
  };
  const Case cases[] = {
      {Repeat("<div>", 65536) + "x" + Repeat("</div>", 65536), true},
      {Repeat("<p>x", 70000), true},
      {Repeat("<div>", 65535) + "x" + Repeat("</div>", 65535), false},
  };
  for (const Case& c : cases) {
    const ElementScan path = ElementPathBeforeCaret(c.text, static_cast<long>(c.text.size()), list);
    EXPECT_EQ(path.capped, c.capped);
    const ElementScan checked = CheckElements(c.text, list, false);
    EXPECT_EQ(checked.capped, c.capped);
    EXPECT_EQ(checked.entries.size(), c.capped ? 65535u : 0u);
    if (c.capped) {
      EXPECT_EQ(checked.entries.back().position, 65534L * (c.text[1] == 'p' ? 4 : 5) + 1);
    }
    const ElementScan fixed = CheckElements(c.text, list, true);
    EXPECT_EQ(fixed.capped, c.capped);
    EXPECT_EQ(fixed.fixes, 0);
    EXPECT_TRUE(fixed.text == c.text);
  }
}

// Pages of any size: fixing gives exactly what the passes over the text
// give, end tag for end tag, and the same path.
void ExpectSameAsRepeatedPasses(const std::string& text, const std::string& list, const std::string& what) {
  const ElementScan fixed = CheckElements(text, list, true);
  const ElementScan reference = RepeatedPasses(text, list);
  ASSERT_TRUE(fixed.text == reference.text) << what;
  EXPECT_EQ(fixed.fixes, reference.fixes) << what;
  EXPECT_EQ(Texts(fixed), Texts(reference)) << what;
  EXPECT_EQ(Positions(fixed), Positions(reference)) << what;
  EXPECT_EQ(fixed.selectedRow, reference.selectedRow) << what;
}

TEST(ElementPath, FixingEqualsRepeatedPassesOnRandomPages) {
  const char* const pieces[] = {"<p>",    "<P class=x>", "</p>",  "<td>",    "</TD>", "<tr>",  "</tr>", "<ul>",
                                "<li>",   "</li>",       "</ul>", "<table>", "</table>", "<b>", "</b>",  "<i>",
                                "</i>",   "x",           "\r\n",  "<!-- <p> -->", "<>", "</>", "</ b>", "<br>",
                                "<td title=\"a>b\">", "<p\r\nclass=c>", "</li\t>", "\"", "<b x='<p>'>"};
  const std::string lists[] = {kTracked, Tracked({"B", "/B", "P"}), Tracked({"TD", "TR", ""})};
  std::mt19937 random(7);
  for (int round = 0; round < 20000; ++round) {
    const int length = static_cast<int>(random() % (round < 10000 ? 12 : 48));
    std::string text;
    for (int i = 0; i < length; ++i) text += pieces[random() % std::size(pieces)];
    // Now and then a tag left unfinished or a comment that never ends.
    if (random() % 16 == 0) text.insert(random() % (text.size() + 1), random() % 2 ? "<" : "<!--");
    ExpectSameAsRepeatedPasses(text, lists[round % std::size(lists)], text);
    if (HasFailure()) return;
  }
}

// Elements left open inside each other need a pass per level: the shapes
// that made fixing grow with the square of the page.
TEST(ElementPath, FixingEqualsRepeatedPassesOnDeepPages) {
  const std::string list = Tracked({"TABLE", "TR", "TD", "UL", "LI", "P"});
  ExpectSameAsRepeatedPasses("<table>" + Repeat("<tr><td>cell ", 300) + "</table>", list, "table");
  ExpectSameAsRepeatedPasses("<ul>" + Repeat("<li><p>item ", 300) + "</ul>", list, "list");
  ExpectSameAsRepeatedPasses(Repeat("<p>x", 3000), list, "paragraphs");
}

TEST(ElementPath, FixingEqualsRepeatedPassesOnRealPages) {
  DefinitionTables definitions;
  ASSERT_TRUE(LoadDefinitions(TAVELLINE_DATA "/tavel/tavel.def", &definitions));
  std::vector<std::filesystem::path> pages{TAVELLINE_DATA "/../docs/sample-page.htm"};
  for (const auto& entry : std::filesystem::directory_iterator(TAVELLINE_DATA "/tavel/Template")) {
    pages.push_back(entry.path());
  }
  // The bench corpus (bench/corpus.sh) when it has been built.
  const char* corpus = std::getenv("TAVELLINE_BENCH_CORPUS");
  const std::filesystem::path corpusDir = corpus != nullptr ? corpus : TAVELLINE_BENCH_CORPUS;
  for (const auto& folder : {corpusDir, corpusDir / "pages"}) {
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.is_regular_file()) pages.push_back(entry.path());
    }
  }
  for (const auto& page : pages) {
    std::ifstream in(page, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(text.empty()) << page;
    ExpectSameAsRepeatedPasses(text, definitions.CheckFinishTags, page.string());
  }
}

}  // namespace
}  // namespace tavel
