#include "tavel/shell/AppPaths.h"

#include <gtest/gtest.h>

#include "platform/CommandLine.h"

namespace tavel {
namespace {

struct PathCase {
  const char* commandLine;
  const char* extension;
  const char* expected;
};

class AppBaseFileTest : public testing::TestWithParam<PathCase> {};

TEST_P(AppBaseFileTest, GivesTheFileBesideTheProgram) {
  const PathCase& c = GetParam();
  const ProgramPathRecord record = MakeProgramPathRecord(c.commandLine, "");
  EXPECT_EQ(AppBaseFile(record, c.extension), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, AppBaseFileTest,
    testing::Values(
        PathCase{R"("C:\Program Files\Ed\Tavel.exe" "C:\my page.htm")", "def", R"(C:\Program Files\Ed\Tavel.def)"},
        PathCase{R"(C:\Ed\TAVEL.EXE page.htm)", "def", R"(C:\Ed\TAVEL.DEF)"},
        PathCase{R"(C:\Ed\TAVEL.EXE page.htm)", "new", R"(C:\Ed\TAVEL.NEW)"},
        PathCase{R"(C:\Ed\tavel.exe)", "DEF", R"(C:\Ed\tavel.def)"},
        PathCase{R"(C:\Ed\tavel.exe)", "Def", R"(C:\Ed\tavel.Def)"},
        PathCase{R"(C:\Ed\Tavel.exe)", "DEF", R"(C:\Ed\Tavel.DEF)"},
        PathCase{R"(C:\Ed\Tavel)", "def", R"(C:\Ed\Tavel.def)"},
        PathCase{R"(C:\Ed\Tavel.exe)", "1", R"(C:\Ed\)"},
        PathCase{"tavel", "def", "tavel.def"},
        PathCase{"tavel", "1", ""},
        PathCase{R"(C:\Program Files\Ed\Tavel.exe)", "def", R"(C:\Program.def)"},
        PathCase{"  /opt/tavelline/bin/tavel  /tmp/a.htm", "def", "/opt/tavelline/bin/tavel.def"},
        PathCase{R"("/home/me/my tools/tavel" "/tmp/x y.htm")", "new", "/home/me/my tools/tavel.new"},
        PathCase{"/opt/v1.2/tavel", "def", "/opt/v1.2/tavel.def"},
        PathCase{"", "def", ".def"}));

TEST(AppBaseFile, NulArgumentGivesTheProgramPath) {
  const std::string_view nul("\0", 1);
  EXPECT_EQ(AppBaseFile(MakeProgramPathRecord("tavel", ""), nul), "tavel");
  EXPECT_EQ(AppBaseFile(MakeProgramPathRecord(R"("C:\Ed\Tavel.exe")", ""), nul), R"(C:\Ed\Tavel.exe)");
}

TEST(AppBaseFile, ProgramStartedThroughPathUsesItsRealFolder) {
  const ProgramPathRecord record = MakeProgramPathRecord("tavel page.htm", "/usr/lib/tavelline/");
  EXPECT_EQ(AppBaseFile(record, "def"), "/usr/lib/tavelline/tavel.def");
  EXPECT_EQ(AppBaseFile(record, "1"), "/usr/lib/tavelline/");
  EXPECT_EQ(AppBaseFile(record, std::string_view("\0", 1)), "/usr/lib/tavelline/tavel");
}

TEST(AppBaseFile, AFolderOnTheCommandLineWinsOverTheRealFolder) {
  const ProgramPathRecord record = MakeProgramPathRecord("./build/bin/tavel", "/elsewhere/");
  EXPECT_EQ(AppBaseFile(record, "def"), "./build/bin/tavel.def");
}

TEST(AppBaseFile, CaseModeFollowsTheBaseName) {
  EXPECT_EQ(MakeProgramPathRecord(R"(C:\x\tavel.exe)", "").caseMode, 1);
  EXPECT_EQ(MakeProgramPathRecord(R"(C:\x\TAVEL.EXE)", "").caseMode, 2);
  EXPECT_EQ(MakeProgramPathRecord(R"(C:\x\Tavel.exe)", "").caseMode, 3);
  // The folder's case does not count, only the base name's.
  EXPECT_EQ(MakeProgramPathRecord(R"(C:\Ed\tavel.EXE)", "").caseMode, 1);
}

struct ArgumentCase {
  const char* commandLine;
  const char* raw;
  const char* path;
  bool malformed;
};

class DocumentArgumentTest : public testing::TestWithParam<ArgumentCase> {};

// A place to open the page at: "+LINE[:COL] PAGE", or "PAGE:LINE[:COL]"
// offered beside the whole name.
TEST(DocumentArgument, PlaceBeforeOrAfterThePath) {
  struct {
    const char* commandLine;
    const char* path;
    long line, column;
    const char* before;
    long placeLine, placeColumn;
  } const cases[] = {
      {"tavel +12 page.htm", "page.htm", 12, 0, "", 0, 0},
      {"tavel +12:5 \"my page.htm\"", "my page.htm", 12, 5, "", 0, 0},
      {"tavel +x page.htm", "+x page.htm", 0, 0, "", 0, 0},
      {"tavel +0 page.htm", "+0 page.htm", 0, 0, "", 0, 0},
      {"tavel +12", "+12", 0, 0, "", 0, 0},
      {"tavel page.htm:12:5", "page.htm:12:5", 0, 0, "page.htm", 12, 5},
      {"tavel site/page.htm:7", "site/page.htm:7", 0, 0, "site/page.htm", 7, 0},
      {"tavel \"my page.htm:3:1\"", "my page.htm:3:1", 0, 0, "my page.htm", 3, 1},
      {"tavel page.htm:x:5", "page.htm:x:5", 0, 0, "page.htm:x", 5, 0},
      {"tavel page.htm:", "page.htm:", 0, 0, "", 0, 0},
      {"tavel :12", ":12", 0, 0, "", 0, 0},
  };
  for (const auto& c : cases) {
    const DocumentArgument argument = ParseDocumentArgument(c.commandLine);
    EXPECT_EQ(argument.path, c.path) << c.commandLine;
    EXPECT_EQ(argument.line, c.line) << c.commandLine;
    EXPECT_EQ(argument.column, c.column) << c.commandLine;
    EXPECT_EQ(argument.pathBeforePlace, c.before) << c.commandLine;
    EXPECT_EQ(argument.placeLine, c.placeLine) << c.commandLine;
    EXPECT_EQ(argument.placeColumn, c.placeColumn) << c.commandLine;
  }
}

TEST_P(DocumentArgumentTest, TakesTheTextAfterTheProgram) {
  const ArgumentCase& c = GetParam();
  const DocumentArgument argument = ParseDocumentArgument(c.commandLine);
  EXPECT_EQ(argument.raw, c.raw);
  EXPECT_EQ(argument.path, c.path);
  EXPECT_EQ(argument.malformed, c.malformed);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, DocumentArgumentTest,
    testing::Values(
        ArgumentCase{"/bin/tavel", "", "", false},
        ArgumentCase{"/bin/tavel   ", "", "", false},
        ArgumentCase{"/bin/tavel /tmp/a.htm", "/tmp/a.htm", "/tmp/a.htm", false},
        ArgumentCase{R"(/bin/tavel "/tmp/my page.htm")", R"("/tmp/my page.htm")", "/tmp/my page.htm", false},
        ArgumentCase{R"("/my bin/tavel"   "/tmp/a b.htm")", R"("/tmp/a b.htm")", "/tmp/a b.htm", false},
        ArgumentCase{R"(/bin/tavel "/a b.htm" "/c d.htm")", R"("/a b.htm" "/c d.htm")", R"(/a b.htm" "/c d.htm)", false},
        ArgumentCase{R"(/bin/tavel ")", R"(")", "", true},
        ArgumentCase{R"(/bin/tavel "")", R"("")", "", false},
        ArgumentCase{R"(/bin/tavel "half.htm)", R"("half.htm)", R"("half.htm)", false},
        ArgumentCase{R"("/my ""best"" bin/tavel" "/tmp/a b.htm")", R"("/tmp/a b.htm")", "/tmp/a b.htm", false}));

// The program's folder may hold any byte but NUL: the command line built
// from argv must give back that folder and the document.
TEST(CommandLineRoundTripTest, ProgramFolderAndDocumentReadBack) {
  const char* const folders[] = {
      "/opt/my \"best\" tools/", "/opt/\"quoted\"/", "/opt/ends in \"/", "/opt/a\"b/",
      "/opt/\"\"/", "/opt/ lead and trail /", "/opt/back\\slash/", "relative \"dir\"/", "/",
  };
  for (const char* folder : folders) {
    const std::string program = std::string(folder) + "tavel";
    for (const char* document : {"", "/tmp/page.htm", "/tmp/my \"odd\" page.htm"}) {
      std::vector<const char*> argv{program.c_str()};
      if (*document) argv.push_back(document);
      const std::string commandLine = platform::BuildCommandLine(static_cast<int>(argv.size()), argv.data());
      const ProgramPathRecord record = MakeProgramPathRecord(commandLine, "/elsewhere/");
      EXPECT_EQ(AppBaseFile(record, "1"), folder) << commandLine;
      EXPECT_EQ(AppBaseFile(record, "def"), program + ".def") << commandLine;
      EXPECT_EQ(ParseDocumentArgument(commandLine).path, document) << commandLine;
    }
  }
}

}  // namespace
}  // namespace tavel
