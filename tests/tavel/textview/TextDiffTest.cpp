#include "tavel/textview/TextDiff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace tavel {
namespace {

// The length of a longest common subsequence, by the textbook table.
std::size_t LongestCommonLength(const std::string& a, const std::string& b) {
  std::vector<std::vector<std::size_t>> table(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      table[i][j] = a[i - 1] == b[j - 1] ? table[i - 1][j - 1] + 1
                                         : std::max(table[i - 1][j], table[i][j - 1]);
    }
  }
  return table[a.size()][b.size()];
}

// Runs must match, stand in order, and neither touch nor be empty.
void ExpectWellFormed(const std::string& a, const std::string& b, const std::vector<MatchingRun>& runs) {
  std::size_t beforeEnd = 0;
  std::size_t afterEnd = 0;
  bool first = true;
  for (const MatchingRun& run : runs) {
    ASSERT_GT(run.length, 0u);
    ASSERT_LE(run.beforeStart + run.length, a.size());
    ASSERT_LE(run.afterStart + run.length, b.size());
    EXPECT_EQ(a.substr(run.beforeStart, run.length), b.substr(run.afterStart, run.length));
    if (!first) {
      EXPECT_TRUE(run.beforeStart >= beforeEnd && run.afterStart >= afterEnd);
      EXPECT_FALSE(run.beforeStart == beforeEnd && run.afterStart == afterEnd) << "adjacent runs";
    }
    first = false;
    beforeEnd = run.beforeStart + run.length;
    afterEnd = run.afterStart + run.length;
  }
}

std::size_t Matched(const std::vector<MatchingRun>& runs) {
  std::size_t total = 0;
  for (const MatchingRun& run : runs) total += run.length;
  return total;
}

TEST(TextDiff, KnownEdits) {
  using Runs = std::vector<MatchingRun>;
  EXPECT_EQ(MatchingRuns("", ""), Runs{});
  EXPECT_EQ(MatchingRuns("same", "same"), (Runs{{0, 0, 4}}));
  EXPECT_EQ(MatchingRuns("abc", ""), Runs{});
  EXPECT_EQ(MatchingRuns("", "abc"), Runs{});
  EXPECT_EQ(MatchingRuns("Hello world", "Hello, world"), (Runs{{0, 0, 5}, {5, 6, 6}}));
  EXPECT_EQ(MatchingRuns("one two three", "one three"), (Runs{{0, 0, 5}, {9, 5, 4}}));
  EXPECT_EQ(MatchingRuns("xaby", "zabw"), (Runs{{1, 1, 2}}));
  EXPECT_EQ(MatchingRuns("aXbYc", "aZbWc"), (Runs{{0, 0, 1}, {2, 2, 1}, {4, 4, 1}}));
}

// A run never ends or starts inside a UTF-8 character of either text; in a
// Western text every byte is a character.
TEST(TextDiff, RunsCutToWholeCharacters) {
  using Runs = std::vector<MatchingRun>;
  const auto whole = [](std::string_view before, std::string_view after, html::Encoding e) {
    return WholeCharacterRuns(MatchingRuns(before, after), before, after, e);
  };
  EXPECT_EQ(whole("\xC3\xA4", "\xC3\xB6", html::Encoding::Utf8), Runs{});
  EXPECT_EQ(whole("\xC3\xA4", "\xC3\xB6", html::Encoding::Western), (Runs{{0, 0, 1}}));
  EXPECT_EQ(whole("a\xC3\xA4" "b", "a\xC3\xB6" "b", html::Encoding::Utf8), (Runs{{0, 0, 1}, {3, 3, 1}}));
  EXPECT_EQ(whole("\xE6\x97\xA5x", "\xE6\x9C\xA5x", html::Encoding::Utf8), (Runs{{3, 3, 1}}));
  // Matched in one text, cut in the other: "\xC3" alone is no character.
  EXPECT_EQ(whole("\xC3x", "\xC3\xB6", html::Encoding::Utf8), Runs{});
  EXPECT_EQ(whole("x\xC3", "x\xC3", html::Encoding::Utf8), (Runs{{0, 0, 2}}));
}

TEST(TextDiff, FindsALongestCommonSubsequenceOnRandomTexts) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> letter(0, 3);
  std::uniform_int_distribution<int> length(0, 24);
  for (int round = 0; round < 400; ++round) {
    std::string a;
    std::string b;
    for (int i = length(random); i > 0; --i) a += static_cast<char>('a' + letter(random));
    for (int i = length(random); i > 0; --i) b += static_cast<char>('a' + letter(random));
    const std::vector<MatchingRun> runs = MatchingRuns(a, b);
    ExpectWellFormed(a, b, runs);
    EXPECT_EQ(Matched(runs), LongestCommonLength(a, b)) << a << " / " << b;
  }
}

TEST(TextDiff, BeyondTheWorkLimitOnlyTheCommonEndsMatch) {
  const std::string before = "start: alpha beta gamma :end";
  const std::string after = "start: ALPHA beta GAMMA :end";
  EXPECT_EQ(Matched(MatchingRuns(before, after)), before.size() - 10);
  const std::vector<MatchingRun> runs = MatchingRuns(before, after, 0);
  EXPECT_EQ(runs, (std::vector<MatchingRun>{{0, 0, 7}, {23, 23, 5}}));
}

TEST(TextDiff, ASmallEditInABigTextStaysCheap) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> letter(0, 25);
  std::string before;
  for (int i = 0; i < 200000; ++i) before += static_cast<char>('a' + letter(random));
  std::string after = before;
  after[1000] = '#';
  after.insert(150000, "inserted");
  after.erase(60000, 5);
  const std::vector<MatchingRun> runs = MatchingRuns(before, after, 2'000'000);
  ExpectWellFormed(before, after, runs);
  EXPECT_GE(Matched(runs), before.size() - 6);
}

}  // namespace
}  // namespace tavel
