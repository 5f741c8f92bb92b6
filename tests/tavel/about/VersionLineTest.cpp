#include "tavel/about/VersionLine.h"

#include <gtest/gtest.h>

namespace {

struct VersionCase {
  int major, minor, revision;
  const char* line;
};

TEST(VersionLineTest, ReleaseAndBetaLines) {
  const VersionCase cases[] = {
      {1, 0, 11, "Tavelline Version 1.00 [beta 11]"},
      {2, 5, 0, "Tavelline Version 2.05"},
      {3, 12, 0, "Tavelline Version 3.12"},
      {1, 123, 2, "Tavelline Version 1.23 [beta 2]"},  // only the last two digits
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tavel::VersionLine(c.major, c.minor, c.revision), c.line)
        << c.major << "." << c.minor << " r" << c.revision;
  }
}

}  // namespace
