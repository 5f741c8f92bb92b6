#include "tavel/definitions/Definitions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace tavel {
namespace {

using namespace std::string_literals;

TEST(Definitions, OneTagLineFillsOnlyTheTagTable) {
  const DefinitionTables t = ParseDefinitions("[TAGS]\r\nb|font|Bold text\r\n");
  ASSERT_EQ(t.TagDefCount(), 1u);
  EXPECT_EQ(t.TagDefs[0], "b|font|Bold text");
  EXPECT_EQ(t.OptionDefCount() + t.ElementDefCount() + t.UnformattedTagCount() + t.PresetCount(), 0u);
  EXPECT_EQ(t.CheckFinishTags, "\0"s);
  EXPECT_EQ(t.CheckQuoteArgs, "\0"s);
  EXPECT_EQ(t.DefinitionInfo, "");
}

TEST(Definitions, LineRules) {
  const DefinitionTables t = ParseDefinitions(
      "  [Tags]  \r\n"
      "   // a comment\r\n"
      "; another\r\n"
      "\r\n"
      "      \r"
      "\t// kept: only spaces are trimmed\r\n"
      "  td width= nowrap|table|Cell  \r\n"
      "a|x|text with\nan LF inside\r"
      "img src= // not a comment\r\n");
  ASSERT_EQ(t.TagDefCount(), 4u);
  EXPECT_EQ(t.TagDefs[0], "\t// kept: only spaces are trimmed");
  EXPECT_EQ(t.TagDefs[1], "td width= nowrap|table|Cell");
  EXPECT_EQ(t.TagDefs[2], "a|x|text with\nan LF inside");
  EXPECT_EQ(t.TagDefs[3], "img src= // not a comment");
}

TEST(Definitions, HeadersMustMatchExactly) {
  const DefinitionTables t = ParseDefinitions(
      "[tags] ; x\r\nwrong\r\n"
      "[ TAGS ]\r\nwrong too\r\n"
      "[TaGs]\r\nright\r\n");
  ASSERT_EQ(t.TagDefCount(), 1u);
  EXPECT_EQ(t.TagDefs[0], "right");
}

TEST(Definitions, AnyBracketLineEndsTheSection) {
  const DefinitionTables t = ParseDefinitions("[tags]\r\np\r\n[note\r\nb\r\n[tags]\r\ni\r\n");
  ASSERT_EQ(t.TagDefCount(), 1u);  // the second [tags] is never read
  EXPECT_EQ(t.TagDefs[0], "p");
}

TEST(Definitions, SectionsInAnyOrderEachWithItsOwnRule) {
  const DefinitionTables t = ParseDefinitions(
      "stray line before any header\r\n"
      "[presets]\r\ntable border=1\r\n"
      "[unformatedtags]\r\nPRE\r\nScript\r\n"
      "[checkquotes]\r\nalt\r\nTitle\r\n"
      "[checkfinish]\r\ntable\r\nTD\r\n"
      "[elements]\r\nClosing note\r\nCOLOR=Pick a colour\r\n"
      "[options]\r\nalign=DROP:left,right|Alignment\r\n"
      "[endtags]\r\nBR void\r\np Optional\r\n"
      "[addresses]\r\nhref\r\nSrc\r\n"
      "[other]\r\nignored\r\n"
      "[version]\r\nv1\r\nv2\r\nv3\r\nv4\r\nv5\r\n");
  EXPECT_EQ(t.Presets, std::vector<std::string>{"table border=1"});
  EXPECT_EQ(t.UnformattedTags, (std::vector<std::string>{"pre", "script"}));
  EXPECT_EQ(t.CheckQuoteArgs, "\0ALT\0TITLE\0"s);
  EXPECT_EQ(t.CheckFinishTags, "\0TABLE\0TD\0"s);
  EXPECT_EQ(t.EndTagDefs, (std::vector<std::string>{"br void", "p optional"}));
  EXPECT_EQ(t.AddressArgs, "\0HREF\0SRC\0"s);
  EXPECT_EQ(t.ElementDefs, (std::vector<std::string>{"Closing note", "COLOR=Pick a colour"}));
  EXPECT_EQ(t.OptionDefs, std::vector<std::string>{"align=DROP:left,right|Alignment"});
  EXPECT_EQ(t.DefinitionInfo, "v1\rv2\rv3");
  EXPECT_EQ(t.TagDefCount(), 0u);
}

TEST(Definitions, NameListsMatchWholeNamesOnly) {
  // The indexed set must answer exactly as the list itself.
  const DefinitionTables t = ParseDefinitions("[checkfinish]\r\ntable\r\nTD\r\n\xE9T\xC9\r\n");
  const NameSet set(t.CheckFinishTags);
  const std::pair<const char*, bool> cases[] = {
      {"td", true},  {"Table", true}, {"\xE9t\xE9", true},  // accented letters fold too
      {"T", false},  {"tab", false},  {"", false},
  };
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(NameListContains(t.CheckFinishTags, name), expected) << name;
    EXPECT_EQ(set.Contains(name), expected) << name;
  }
  EXPECT_FALSE(NameListContains("\0"s, "td"));
  EXPECT_FALSE(NameSet("\0"s).Contains("td"));
  // A list with an empty entry holds the empty name.
  EXPECT_TRUE(NameListContains("\0TD\0\0"s, ""));
  EXPECT_TRUE(NameSet("\0TD\0\0"s).Contains(""));
  // A look-up upper-cases only the name asked for: a hand-made list entry in
  // lower case matches nothing.
  EXPECT_FALSE(NameListContains("\0td\0"s, "td"));
  EXPECT_FALSE(NameSet("\0td\0"s).Contains("td"));
}

TEST(Definitions, CapacitiesCutTheSectionButNotTheNext) {
  std::string file = "[unformatedtags]\r\n";
  for (int i = 0; i < 300; ++i) file += "tag" + std::to_string(i) + "\r\n";
  file += "[presets]\r\np class=x\r\n[tags]\r\n";
  for (int i = 0; i < 65540; ++i) file += "t" + std::to_string(i) + "\r\n";
  const DefinitionTables t = ParseDefinitions(file);
  ASSERT_EQ(t.UnformattedTagCount(), 255u);
  EXPECT_EQ(t.UnformattedTags.back(), "tag254");
  EXPECT_EQ(t.Presets, std::vector<std::string>{"p class=x"});
  ASSERT_EQ(t.TagDefCount(), 65535u);
  EXPECT_EQ(t.TagDefs.back(), "t65534");
}

TEST(Definitions, LfOnlyFileIsOneLongLinePerScan) {
  const DefinitionTables t = ParseDefinitions("[tags]\nb|font|Bold\n[options]\nx=ANY|y\n");
  EXPECT_EQ(t.TagDefCount(), 0u);
  EXPECT_EQ(t.OptionDefCount(), 0u);
}

TEST(Definitions, SplitLinesAtCrLfAndLoneCr) {
  const auto lines = SplitDefinitionLines("a\r\nb\rc\nd\r\n\r\ne");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "a");
  EXPECT_EQ(lines[1], "b");
  EXPECT_EQ(lines[2], "c\nd");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "e");
}

TEST(Definitions, LoadReadsTheFileAndFailsWhenItCannot) {
  const std::string path = testing::TempDir() + "definitions-load-test.def";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("[tags]\r\nhr noshade|block|Rule\r\n", f);
  std::fclose(f);

  DefinitionTables t;
  ASSERT_TRUE(LoadDefinitions(path, &t));
  EXPECT_EQ(t.TagDefs, std::vector<std::string>{"hr noshade|block|Rule"});

  DefinitionTables untouched;
  untouched.Presets.push_back("kept");
  EXPECT_FALSE(LoadDefinitions(path + ".missing", &untouched));
  EXPECT_FALSE(LoadDefinitions(testing::TempDir(), &untouched));  // a folder
  EXPECT_EQ(untouched.Presets, std::vector<std::string>{"kept"});
  std::remove(path.c_str());
}

}  // namespace
}  // namespace tavel
