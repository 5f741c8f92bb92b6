#include "platform/CommandLine.h"

#include <unistd.h>

#include "platform/Version.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct CommandLineCase {
  std::vector<const char*> argv;
  std::string expected;
};

TEST(CommandLineTest, BuildsOneStringFromArgv) {
  const CommandLineCase cases[] = {
      {{}, ""},
      {{"/opt/ed/tavel"}, "/opt/ed/tavel"},
      {{"/opt/ed/tavel", "page.htm"}, "/opt/ed/tavel page.htm"},
      {{"/opt/my ed/tavel", "page.htm"}, "\"/opt/my ed/tavel\" page.htm"},
      {{"/opt/ed/tavel", "/home/me/my page.htm"}, "/opt/ed/tavel \"/home/me/my page.htm\""},
      {{"/opt/ed/tavel", "\"/home/me/my page.htm\""}, "/opt/ed/tavel \"/home/me/my page.htm\""},
      {{"/opt/ed/tavel", "\"half quoted.htm"}, "/opt/ed/tavel \"\"half quoted.htm\""},
      {{"tavel", "a", "b c", "d"}, "tavel a \"b c\" d"},
      // The program path reads back whole: inside its quotes a quote is doubled.
      {{"/opt/my \"best\" tools/tavel", "page.htm"}, "\"/opt/my \"\"best\"\" tools/tavel\" page.htm"},
      {{"/opt/a\"b/tavel"}, "\"/opt/a\"\"b/tavel\""},
      {{"\"/opt/my ed/tavel\""}, "\"\"\"/opt/my ed/tavel\"\"\""},
      {{"tavel", ""}, "tavel "},
      {{"tavel", "\""}, "tavel \""},
      // File names are the system's bytes, kept as they are.
      {{"tavel", "caf\xC3\xA9.htm", "\xE2\x82\xAC"}, "tavel caf\xC3\xA9.htm \xE2\x82\xAC"},
      {{"/home/\xE5\xBC\xA0\xE4\xBC\x9F/bin/tavel", "\xE6\x97\xA5 \xE6\x9C\xAC.htm"},
       "/home/\xE5\xBC\xA0\xE4\xBC\x9F/bin/tavel \"\xE6\x97\xA5 \xE6\x9C\xAC.htm\""},
      {{"tavel", "\xE9.htm"}, "tavel \xE9.htm"},
  };
  for (const CommandLineCase& c : cases) {
    EXPECT_EQ(BuildCommandLine(static_cast<int>(c.argv.size()), c.argv.data()), c.expected);
  }
}

TEST(CommandLineTest, ArgumentLineQuotesOnlyArguments) {
  const char* const argv[] = {"/tmp/my \"odd\" page.htm", "x"};
  EXPECT_EQ(BuildArgumentLine(2, argv), "\"/tmp/my \"odd\" page.htm\" x");
  EXPECT_EQ(BuildArgumentLine(0, argv), "");
}

TEST(CommandLineTest, RecordsTheProcessCommandLine) {
  SetProcessCommandLine("tavel \"my page.htm\"");
  EXPECT_EQ(ProcessCommandLine(), "tavel \"my page.htm\"");
  SetProcessCommandLine("");
  EXPECT_EQ(ProcessCommandLine(), "");
}

TEST(CommandLineTest, RunningProgramIsThisTestExecutable) {
  const std::string path = RunningProgramPath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  EXPECT_TRUE(path.ends_with("/CommandLineTest"));
  EXPECT_EQ(access(path.c_str(), X_OK), 0);
  EXPECT_EQ(RunningProgramFolder(), path.substr(0, path.size() - std::string("CommandLineTest").size()));
}

TEST(CommandLineTest, ProgramIsNamedByItsRealPath) {
  // The test executable stands in for a program started through a link.
  const std::vector<const char*> argv = {"/usr/bin/some-link", "my page.htm"};
  EXPECT_EQ(BuildProgramCommandLine(2, argv.data()), RunningProgramPath() + " \"my page.htm\"");
  EXPECT_EQ(BuildProgramCommandLine(0, nullptr), "");
}

TEST(CommandLineTest, AnswersALoneVersionOrHelpOption) {
  const std::string version = "ed (Tavelline) " + std::string(kVersionText) + "\n";
  const struct {
    std::vector<const char*> argv;
    bool answered;
    std::string output;
  } cases[] = {
      {{"ed", "--version"}, true, version},
      {{"ed", "--help"}, true, "Usage: ed\n"},
      {{"ed"}, false, ""},
      {{"ed", "--version", "page.htm"}, false, ""},
      {{"ed", "page.htm", "--help"}, false, ""},
      {{"ed", "--versions"}, false, ""},
      {{"ed", "-v"}, false, ""},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(AnswerInfoOption(static_cast<int>(c.argv.size()), c.argv.data(), "ed", "Usage: ed\n"), c.answered)
        << c.argv.back();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output) << c.argv.back();
  }
}

}  // namespace
}  // namespace platform
