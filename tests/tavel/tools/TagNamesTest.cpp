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
      {"<TD\r\nALIGN=left>x</TD\t>", "TD", "/TD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetTagName(c.text, false), c.first) << c.text;
    EXPECT_EQ(GetTagName(c.text, true), c.last) << c.text;
  }
}

TEST(TagNames, StyleTagIsAPrefixTestInAnyCase) {
  const std::vector<std::string> unformatted = {"pre", "script"};
  const struct {
    const char* text;
    bool style;
  } cases[] = {
      {"pre>", true},      {"PRE class=x>", true}, {"/pre>", true},  {"/Script>", true},
      {"preview>", true},  {"p>", false},          {"pr", false},    {"/pr", false},
      {"", false},         {"/", false},           {"!-- pre", false}, {" pre>", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsStyleTag(c.text, unformatted), c.style) << c.text;
  EXPECT_FALSE(IsStyleTag("pre>", {}));
}

}  // namespace
}  // namespace tavel
