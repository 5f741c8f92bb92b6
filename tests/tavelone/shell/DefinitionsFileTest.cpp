#include "tavelone/shell/DefinitionsFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tavelone {
namespace {

using Lines = std::vector<std::string>;

TEST(DefinitionsFileTest, LinesEndAtCrLfOrALoneCrButNotAtALoneLf) {
  const std::vector<std::string_view> lines = SplitDefinitionLines("a\r\nb\rc\nd\r\n\r\ne");
  EXPECT_EQ(lines, (std::vector<std::string_view>{"a", "b", "c\nd", "", "e"}));
  EXPECT_TRUE(SplitDefinitionLines("").empty());
  EXPECT_EQ(SplitDefinitionLines("last\r\n"), (std::vector<std::string_view>{"last"}));
}

TEST(DefinitionsFileTest, HeadersAreFoundInAnyCaseAndIndentedButNotWithTextAfterTheBracket) {
  EXPECT_EQ(ReadSection("[options]\r\nsize=VALUE|s\r\n", "Options"), Lines{"size=VALUE|s"});
  EXPECT_EQ(ReadSection("   [OPTIONS]   \r\nsize=VALUE|s\r\n", "Options"), Lines{"size=VALUE|s"});
  EXPECT_EQ(ReadSection("[Options] more\r\nsize=VALUE|s\r\n", "Options"), Lines{});
  EXPECT_EQ(ReadSection("[Sections]\r\nfont size=\r\n", "Options"), Lines{});
}

TEST(DefinitionsFileTest, SectionEndsAtABlankLineOrALineOpeningWithABracket) {
  const std::string file =
      "[Options]\r\n"
      "a=ANY|x\r\n"
      "   \r\n"
      "b=ANY|x\r\n"
      "[Sections]\r\n"
      "font size=\r\n"
      "[unclosed\r\n"
      "b\r\n"
      "[CheckFinish]\r\n"
      "td\r\n"
      " [indented]\r\n"
      "tr\r\n";
  EXPECT_EQ(ReadSection(file, "Options"), Lines{"a=ANY|x"});
  EXPECT_EQ(ReadSection(file, "Sections"), Lines{"font size="});
  EXPECT_EQ(ReadSection(file, "CheckFinish"), (Lines{"td", " [indented]", "tr"}));
}

TEST(DefinitionsFileTest, CommentsAreSkippedWithoutEndingTheSectionAndEntriesKeepTheirSpaces) {
  const std::string file =
      "[Sections]\r\n"
      "// a remark\r\n"
      "font size= \r\n"
      "; another\r\n"
      " // indented, so an entry\r\n"
      "  B|Bold\r\n";
  EXPECT_EQ(ReadSection(file, "Sections"), (Lines{"font size= ", " // indented, so an entry", "  B|Bold"}));
}

TEST(DefinitionsFileTest, OnlyTheFirstOfTwoSectionsOfOneNameIsRead) {
  const std::string file = "[Special]\r\nfirst\r\n\r\n[Special]\r\nsecond\r\n";
  EXPECT_EQ(ReadSection(file, "Special"), Lines{"first"});
}

TEST(DefinitionsFileTest, FourTablesComeFromTheirSectionsInAnyOrder) {
  const std::string file =
      "[Special]\r\nfooter\r\nANY=type\r\n\r\n"
      "[CheckQuotes]\r\nface\r\n\r\n"
      "[Options]\r\nface=ANY|Font\r\n\r\n"
      "[CheckFinish]\r\nfont\r\n\r\n"
      "[Sections]\r\nfont size= face=\r\n";
  const DefinitionTables tables = ParseDefinitions(file);
  EXPECT_EQ(tables.LST, Lines{"font size= face="});
  EXPECT_EQ(tables.DAT, Lines{"font"});
  EXPECT_EQ(tables.SPINFO, Lines{"face=ANY|Font"});
  EXPECT_EQ(tables.SPIX, (Lines{"footer", "ANY=type"}));
  EXPECT_TRUE(ParseDefinitions("").LST.empty());
}

TEST(DefinitionsFileTest, LoadReadsTheFileAndFailsWithoutTouchingTheTables) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "tavelone-defs-test.DEF";
  std::ofstream(path, std::ios::binary) << "[Sections]\r\nb\r\n";
  DefinitionTables tables;
  ASSERT_TRUE(LoadDefinitions(path.string(), &tables));
  EXPECT_EQ(tables.LST, Lines{"b"});
  std::filesystem::remove(path);
  EXPECT_FALSE(LoadDefinitions(path.string(), &tables));
  EXPECT_EQ(tables.LST, Lines{"b"});
}

}  // namespace
}  // namespace tavelone
