#include "tavel/tools/TagNames.h"

#include <gtest/gtest.h>

namespace tavel {
namespace {

TEST(TagNames, FirstAndLastTag) {
  const struct {
    const char* text;
    const char* first;
    const char* last;
  } cases[] = {
      {"<td>x</td>", "td", "/td"},
      {"</tr></table>", "/tr", "/table"},
      {"", "", ""},
      {"<a href=x>", "a", "a"},
      {"plain", "plain", "plain"},
      {"<TD ALIGN=left>", "TD", "TD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetTagName(c.text, false), c.first) << c.text;
    EXPECT_EQ(GetTagName(c.text, true), c.last) << c.text;
  }
}

}  // namespace
}  // namespace tavel
