#include "tavelone/shell/ProgramFiles.h"

#include <gtest/gtest.h>

namespace tavelone {
namespace {

struct ArgumentCase {
  const char* arguments;
  const char* path;
  bool malformed;
};

TEST(ProgramFilesTest, DocumentPathIsTheWholeArgumentTextWithOnePairOfQuotesRemoved) {
  const ArgumentCase cases[] = {
      {"", "", false},
      {"C:\\pages\\a.htm", "C:\\pages\\a.htm", false},
      {"\"C:\\my pages\\a.htm\"", "C:\\my pages\\a.htm", false},
      {"/home/u/my page.htm", "/home/u/my page.htm", false},  // not split at spaces
      {"\"/home/u/a.htm", "\"/home/u/a.htm", false},          // a lone opening quote stays
      {"/home/u/a.htm\"", "/home/u/a.htm\"", false},
      {"\"\"a.htm\"\"", "\"a.htm\"", false},                  // only one pair goes
      {"\"\"", "", false},
      {"\"", "", true},
  };
  for (const ArgumentCase& c : cases) {
    const DocumentArgument argument = DocumentPathFromArguments(c.arguments);
    EXPECT_EQ(argument.path, c.path) << c.arguments;
    EXPECT_EQ(argument.malformed, c.malformed) << c.arguments;
  }
}

TEST(ProgramFilesTest, ProgramFileStandsBesideTheProgramAndARootAddsOnlyItsSeparator) {
  const struct {
    const char* folder;
    const char* path;
  } cases[] = {
      {"C:\\Tools", "C:\\Tools\\TavelOne.DEF"},
      {"C:\\Tools\\", "C:\\Tools\\TavelOne.DEF"},
      {"C:\\", "C:\\TavelOne.DEF"},
      {"/opt/tavelline/bin/", "/opt/tavelline/bin/TavelOne.DEF"},
      {"/opt/tavelline/bin", "/opt/tavelline/bin/TavelOne.DEF"},
      {"/", "/TavelOne.DEF"},
      {"", "TavelOne.DEF"},
  };
  for (const auto& c : cases) EXPECT_EQ(ProgramFilePath(c.folder, "TavelOne.DEF"), c.path) << c.folder;
}

TEST(ProgramFilesTest, DefinitionsFileTakesTheProgramNameWithoutExe) {
  EXPECT_EQ(DefinitionsFileName("tavelone"), "tavelone.DEF");
  EXPECT_EQ(DefinitionsFileName("TavelOne.exe"), "TavelOne.DEF");
  EXPECT_EQ(DefinitionsFileName("TAVELONE.EXE"), "TAVELONE.DEF");
  EXPECT_EQ(DefinitionsFileName("my.editor"), "my.editor.DEF");
  EXPECT_EQ(DefinitionsFileName(".exe"), ".exe.DEF");
}

}  // namespace
}  // namespace tavelone
