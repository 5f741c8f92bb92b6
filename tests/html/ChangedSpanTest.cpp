// The smallest replacement between two texts, on texts small and large
// enough for the block comparison, with the difference on and around block
// edges and with repeats that let the shared start and end compete.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "html/ChangedSpan.h"

namespace html {
namespace {

// The span is right when replacing it gives after, and smallest when the
// bytes just inside it differ (or it is empty on that side).
void ExpectSmallestReplacement(const std::string& before, const std::string& after) {
  const SpanChange span = DifferingSpan(before, after);
  ASSERT_LE(span.start + span.removed, before.size());
  ASSERT_LE(span.start + span.inserted, after.size());
  std::string rebuilt = before;
  rebuilt.replace(span.start, span.removed, after, span.start, span.inserted);
  EXPECT_EQ(rebuilt, after);
  if (span.removed > 0 && span.inserted > 0) {
    EXPECT_NE(before[span.start], after[span.start]);
    EXPECT_NE(before[span.start + span.removed - 1], after[span.start + span.inserted - 1]);
  }
  if (before == after) {
    EXPECT_EQ(span.removed, 0u);
    EXPECT_EQ(span.inserted, 0u);
  }
}

TEST(ChangedSpan, SmallTexts) {
  const struct {
    std::string before;
    std::string after;
    std::size_t start;
    std::size_t removed;
    std::size_t inserted;
  } cases[] = {
      {"same", "same", 4, 0, 0},
      {"<p>one</p>", "<p>ONE</p>", 3, 3, 3},
      {"aaa", "aaaa", 3, 0, 1},
      {"abc", "", 0, 3, 0},
      {"", "new", 0, 0, 3},
      {"a\r\nb", "a\nb", 1, 1, 0},
  };
  for (const auto& c : cases) {
    const SpanChange span = DifferingSpan(c.before, c.after);
    EXPECT_EQ(span.start, c.start) << c.before;
    EXPECT_EQ(span.removed, c.removed) << c.before;
    EXPECT_EQ(span.inserted, c.inserted) << c.before;
  }
}

TEST(ChangedSpan, DifferencesOnAndAroundBlockEdges) {
  std::string page;
  for (int i = 0; page.size() < 20000; ++i) page += "<p>line " + std::to_string(i) + "</p>\r\n";
  for (const std::size_t at : {std::size_t{0}, std::size_t{1}, std::size_t{4095}, std::size_t{4096},
                               std::size_t{4097}, std::size_t{8192}, page.size() - 4096, page.size() - 1}) {
    std::string changed = page;
    changed[at] = '#';
    ExpectSmallestReplacement(page, changed);
    EXPECT_EQ(html::DifferingSpan(page, changed).start, at);
    ExpectSmallestReplacement(page, page.substr(0, at) + "inserted" + page.substr(at));
    ExpectSmallestReplacement(page, page.substr(0, at) + page.substr(at + 1));
  }
  ExpectSmallestReplacement(page, page);
  ExpectSmallestReplacement(page, "");
  ExpectSmallestReplacement("", page);
}

TEST(ChangedSpan, RepeatedTextsOfRandomShapes) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    const std::size_t size = random() % 12000;
    const std::string before(size, 'a');
    std::string after = before;
    const std::size_t at = size ? random() % size : 0;
    after.insert(at, std::string(random() % 5000, random() % 2 ? 'a' : 'b'));
    ExpectSmallestReplacement(before, after);
    ExpectSmallestReplacement(after, before);
  }
}

}  // namespace
}  // namespace html
