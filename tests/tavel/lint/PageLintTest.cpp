// The page check over small pages, with the shipped definition file: each
// rule where it fires and where it must stay quiet, the traps of reading
// tags (comments, text elements, quotes, entities, letter case, a tag cut
// by the end of the page, a page at the nesting cap), the link step
// against a table of files, and the kept states of an edited page.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/FileIO.h"
#include "tavel/lint/PageLint.h"
#include "tests/tavel/ShippedDefinitions.h"

namespace tavel {
namespace {

const LintRules& Rules() {
  static const LintRules rules(testing_support::ShippedDefinitions());
  return rules;
}

// "rule@line:column" for each finding, in order.
std::vector<std::string> Found(std::string_view page) {
  std::vector<std::string> found;
  for (const LintFinding& finding : LintPage(page, Rules()).findings) {
    found.push_back(std::string(LintRuleName(finding.rule)) + "@" + std::to_string(finding.line) + ":" +
                    std::to_string(finding.column));
  }
  return found;
}

struct Case {
  const char* name;
  const char* page;
  std::vector<std::string> found;
};

class PageLintRules : public ::testing::TestWithParam<Case> {};

TEST_P(PageLintRules, FindsWhatIsWrongAndNothingElse) {
  EXPECT_EQ(Found(GetParam().page), GetParam().found) << GetParam().page;
}

const Case kCases[] = {
    {"clean", "<!DOCTYPE html><html><head><title>T</title></head><body><p>x<br><img src=a.png alt=\"\"></body></html>",
     {}},
    {"unknownTag", "<blink>x</blink>\n<centre>y</centre>", {"unknown-tag@1:1", "unknown-tag@2:1"}},
    {"customElementIsNoUnknownTag", "<my-widget x=1></my-widget>", {}},
    {"tagCaseIgnored", "<DIV CLASS=a ID=b></div>", {}},
    {"unknownAttribute", "<img src=a alt=b heigth=64>", {"unknown-attribute@1:18"}},
    {"dataAndAriaAttributes", "<div data-x=1 aria-label=\"y\" role=note></div>", {}},
    {"badNumber", "<table width=abc border=x><tr><td colspan=2>a</table>", {"bad-value@1:14", "bad-value@1:25"}},
    {"goodNumbers", "<table width=\"100%\" border=0><tr><td width=\" 50 \" colspan=12>a</table>", {}},
    {"badColor", "<body bgcolor=#12345><font color=redd>x</font></body>", {"bad-value@1:15", "bad-value@1:34"}},
    {"goodColors", "<body bgcolor=#fff text=\"#A0B1C2\" link=Navy></body>", {}},
    {"badDropValue", "<p dir=sideways>x</p><p dir=RTL>y</p>", {"bad-value@1:8"}},
    {"valueWithEntities", "<p dir=&#108;tr>x</p><a href=\"#a&amp;b\" id=\"a&amp;b\">y</a>", {}},
    {"duplicateAttribute", "<td width=1 WIDTH=2>", {"duplicate-attribute@1:13"}},
    {"duplicateId", "<p id=a>x</p>\n<p id=\"a\">y</p>", {"duplicate-id@2:8"}},
    {"strayEndTag", "<div>x</div></div>\n</br>", {"stray-end-tag@1:13", "stray-end-tag@2:1"}},
    {"unclosedInsideParent", "<div><span>x</div>", {"unclosed-element@1:6"}},
    {"misnestedOnce", "<b><i>x</b></i>", {"unclosed-element@1:4"}},
    {"unclosedAtEnd", "<div>x", {"unclosed-element@1:1"}},
    {"optionalEndTagsLeftOpen",
     "<html><body><p>a<p>b<ul><li>x<li>y</ul><table><tr><td>1<td>2<tr><td>3</table><select><option>o</select>",
     {}},
    {"missingAlt", "<img src=a.png>\n<IMG SRC=b ALT=\"\">", {"missing-alt@1:1"}},
    {"commentHidesTags", "<!-- <div id=a> <img> </p> --><!--><p id=a>x</p>", {}},
    {"scriptContentIsText", "<script>if (a<b) document.write('<div foo=1>');</script><style>p>a{}</style>", {}},
    {"quotedGreaterThan", "<a title=\"a > b\" hreff=x>y</a>", {"unknown-attribute@1:18"}},
    {"tagCutByTheEnd", "<p>x</p><img src=a heigth=\"6", {}},
    {"foreignContentUnchecked", "<svg viewBox=\"0 0 1 1\"><path d=M0/><g><circle r=1/></g></svg><p>x</p>", {}},
    {"declarationsSkipped", "<?xml version=\"1.0\"?><!DOCTYPE html PUBLIC \"-//W3C//DTD\"><html></html>", {}},
};

INSTANTIATE_TEST_SUITE_P(Rules, PageLintRules, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PageLint, MessagesSayWhatToWriteInstead) {
  const auto findings = LintPage("<img src=a alt=b heigth=64><p dir=x>y</p>", Rules()).findings;
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].message, "<img> takes no attribute heigth; did you mean height?");
  EXPECT_EQ(findings[0].severity, LintSeverity::Warning);
  EXPECT_EQ(findings[0].offset, 17u);
  EXPECT_EQ(findings[0].length, 9u);
  EXPECT_EQ(findings[1].message, "\"x\" is no value for dir: write one of ltr, rtl, auto");
  // A name far from every declared one gets no guess.
  EXPECT_EQ(LintPage("<p zzzzzz=1>", Rules()).findings.at(0).message, "<p> takes no attribute zzzzzz");
}

TEST(PageLint, LinesEndAtCrLfCrOrLf) {
  EXPECT_EQ(Found("\r\n\r<p>\n\n<x>"), std::vector<std::string>({"unknown-tag@5:1"}));
}

TEST(PageLint, PageAtTheNestingCapIsNotJudgedBeyondIt) {
  std::string page;
  for (int i = 0; i < 70000; ++i) page += "<div>";
  page += "<img src=a>";
  for (int i = 0; i < 70000; ++i) page += "</div>";
  // The other rules still see the whole page; nesting is not guessed.
  EXPECT_EQ(Found(page), std::vector<std::string>({"missing-alt@1:350001"}));
}

TEST(PageLint, RulesComeFromTheDefinitionFile) {
  DefinitionTables tables;
  tables.TagDefs = {"x a= b|g|X", "y|g|Y"};
  tables.OptionDefs = {"a=SIZE|", "b=KEYWORD|"};
  tables.EndTagDefs = {"y void"};
  const LintRules rules(tables);
  std::vector<std::string> found;
  for (const auto& finding : LintPage("<x a=1 b c=2><y></y></x><p>", rules).findings) {
    found.push_back(std::string(LintRuleName(finding.rule)));
  }
  EXPECT_EQ(found, std::vector<std::string>({"unknown-attribute", "stray-end-tag", "unknown-tag"}));
}

class FakeTargets : public LinkTargets {
 public:
  std::map<std::string, PageAnchors> pages;
  std::vector<std::string> files;
  bool Exists(const std::string& path) override {
    return pages.contains(path) || std::find(files.begin(), files.end(), path) != files.end();
  }
  const PageAnchors* AnchorsOf(const std::string& path) override {
    const auto found = pages.find(path);
    return found == pages.end() ? nullptr : &found->second;
  }
};

TEST(PageLint, LinksAreCheckedAgainstTheFilesAround) {
  const std::string page =
      "<a name=top2 href=\"#top2\">a</a><a href=\"#nowhere\">b</a>\n"
      "<a href=\"other.htm#there\">c</a><a href=\"other.htm#gone\">d</a><a href=\"../gone.htm\">e</a>\n"
      "<img src=\"img/a%20b.png\" alt=\"\"><a href=\"https://x.org/none\">f</a><a href=\"mailto:a@b\">g</a>\n"
      "<a href=\"/root.htm?q=1&amp;r=2\">h</a><a href=\"page.htm#top2\">i</a><a href=\"#top\">j</a>";
  FakeTargets targets;
  targets.pages["site/sub/other.htm"].names = {"there"};
  targets.pages["site/root.htm"] = {};
  targets.pages["site/sub/page.htm"] = {};
  targets.files = {"site/sub/img/a b.png"};
  const PageLintResult result = LintPage(page, Rules());
  std::vector<std::string> found;
  for (const auto& finding : CheckLinks(result, page, {"site/sub/page.htm", "site"}, targets)) {
    found.push_back(std::string(LintRuleName(finding.rule)) + "@" + std::to_string(finding.line) + ":" +
                    std::to_string(finding.column) + " " + finding.message);
  }
  EXPECT_EQ(found, std::vector<std::string>({
                       "missing-fragment@1:41 no id or <a name> \"nowhere\" in this page",
                       "missing-fragment@2:41 no id or <a name> \"gone\" in \"other.htm\"",
                       "missing-file@2:71 \"../gone.htm\" names no file (looked for site/gone.htm)",
                   }));

  // A <base href> makes relative addresses unknowable; own #names still count.
  const std::string based = "<base href=\"https://x.org/\"><a href=\"none.htm\">a</a><a href=\"#no\">b</a>";
  const auto baseFindings = CheckLinks(LintPage(based, Rules()), based, {"site/p.htm", ""}, targets);
  ASSERT_EQ(baseFindings.size(), 1u);
  EXPECT_EQ(baseFindings[0].rule, LintRule::MissingFragment);
}

// An edited page checked again resumes near the edit and finds what a check
// from the start finds.
TEST(PageLint, CheckpointsResumeNearTheEditWithTheSameResult) {
  std::string page;
  for (int i = 0; i < 400; ++i) {
    page += "<div id=d" + std::to_string(i) + "><p>text <img src=a.png alt=x> <a href=\"#d" + std::to_string(i / 2) +
            "\">l</a></div>\r\n";
  }
  LintCheckpoints checkpoints(256);
  const auto same = [&](const std::string& text) {
    const PageLintResult& kept = checkpoints.Lint(text, Rules());
    const PageLintResult fresh = LintPage(text, Rules());
    ASSERT_EQ(kept.findings.size(), fresh.findings.size());
    for (std::size_t i = 0; i < fresh.findings.size(); ++i) {
      EXPECT_EQ(kept.findings[i].offset, fresh.findings[i].offset);
      EXPECT_EQ(kept.findings[i].message, fresh.findings[i].message);
      EXPECT_EQ(kept.findings[i].line, fresh.findings[i].line);
    }
    EXPECT_EQ(kept.anchors.names, fresh.anchors.names);
    EXPECT_EQ(kept.links.size(), fresh.links.size());
  };
  same(page);
  const std::vector<std::pair<std::size_t, std::string>> edits = {
      {page.size() / 2, "<div id=d3 foo=1>"},  // a duplicate id and an open div
      {100, "</span>"},
      {page.size() - 10, "<b>"},
      {0, "<p id=d399>"},
  };
  for (const auto& [at, inserted] : edits) {
    page.insert(at, inserted);
    checkpoints.TextChangedFrom(at);
    same(page);
    EXPECT_LE(checkpoints.ResumedAt(), at);
    if (at > 1000) EXPECT_GT(checkpoints.ResumedAt(), at - 1000);
  }
  // Removing text too.
  page.erase(50, 300);
  checkpoints.TextChangedFrom(50);
  same(page);
}

// No false alarm on what Tavel ships: the skeleton, the templates and the
// sample page know every tag, attribute and value they use.
TEST(PageLint, ShippedPagesPassTheDefinitionRules) {
  std::vector<std::filesystem::path> pages = {std::filesystem::path(TAVELLINE_DATA) / "tavel/tavel.new",
                                              std::filesystem::path(TAVELLINE_DATA) / "../docs/sample-page.htm"};
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TAVELLINE_DATA) / "tavel/Template")) {
    pages.push_back(entry.path());
  }
  for (const auto& path : pages) {
    std::string text;
    ASSERT_TRUE(platform::ReadWholeFile(path.string(), &text)) << path;
    for (const LintFinding& finding : LintPage(text, Rules()).findings) {
      ADD_FAILURE() << path << ":" << finding.line << ":" << finding.column << ": " << finding.message;
    }
  }
}

}  // namespace
}  // namespace tavel
