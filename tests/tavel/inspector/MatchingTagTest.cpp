#include "tavel/inspector/MatchingTag.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tavel {
namespace {

const std::string kTracked = std::string("\0UL\0LI\0TD\0B\0", 12);

struct Case {
  std::string text;
  std::string caretBefore;  // the caret stands just before the first occurrence of this
  int caretShift;           // ...moved by this many bytes
  TagMatch::Kind kind;
  std::string tag;          // the tag's text, when one is found
  std::string partnerAfter; // the partner's "<" is the first one at or after this prefix's end
  std::string partner;      // the partner's text
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.text << " @" << c.caretBefore << "+" << c.caretShift; }

class MatchingTagTest : public testing::TestWithParam<Case> {};

TEST_P(MatchingTagTest, FindsThePartnerCheckPairs) {
  const Case& c = GetParam();
  const long caret = static_cast<long>(c.text.find(c.caretBefore)) + c.caretShift;
  const TagMatch match = MatchingTag(c.text, caret, kTracked);
  ASSERT_EQ(match.kind, c.kind);
  if (c.kind == TagMatch::Kind::None) return;
  EXPECT_EQ(c.text.substr(static_cast<std::size_t>(match.tagStart), static_cast<std::size_t>(match.tagLength)), c.tag);
  if (c.kind == TagMatch::Kind::Unpaired) return;
  EXPECT_EQ(match.partnerStart, static_cast<long>(c.text.find('<', c.partnerAfter.size())));
  EXPECT_EQ(c.text.substr(static_cast<std::size_t>(match.partnerStart), static_cast<std::size_t>(match.partnerLength)),
            c.partner);
}

using K = TagMatch::Kind;
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchingTagTest,
    testing::Values(
        // Nested lists: the inner and outer pairs, from either end and from
        // every place in a tag.
        Case{"<ul><li>a<ul><li>b</li></ul></li></ul>", "<ul>", 0, K::Paired, "<ul>",
             "<ul><li>a<ul><li>b</li></ul></li>", "</ul>"},
        Case{"<ul><li>a<ul><li>b</li></ul></li></ul>", "<ul>", 3, K::Paired, "<ul>",
             "<ul><li>a<ul><li>b</li></ul></li>", "</ul>"},
        Case{"<ul><li>a<ul><li>b</li></ul></li></ul>", "</ul></li>", 2, K::Paired, "</ul>",
             "<ul><li>a", "<ul>"},
        Case{"<UL><li>a</LI></ul>", "</LI>", 4, K::Paired, "</LI>", "<UL>", "<li>"},
        // The caret after ">" is in the next thing, not in the tag.
        Case{"<ul>x</ul>", "x", 0, K::None, "", "", ""},
        // Untracked names and text have no mark.
        Case{"<ul><i>x</i></ul>", "<i>", 1, K::None, "", "", ""},
        // Never closed; closing nothing; hidden in a comment.
        Case{"<ul><li>a</ul>", "<li>", 1, K::Unpaired, "<li>", "", ""},
        Case{"<ul></b></ul>", "</b>", 1, K::Unpaired, "</b>", "", ""},
        Case{"<ul><!-- </ul> --></ul>", "</ul> --", 1, K::None, "", "", ""},
        Case{"<ul><!-- </ul> --></ul>", "<ul>", 1, K::Paired, "<ul>", "<ul><!-- </ul> -->", "</ul>"},
        // An end tag that closes nothing stays on the path: elements opened
        // after it still pair, but what was open before it no longer does.
        Case{"<ul></b><li></li></ul>", "</li>", 1, K::Paired, "</li>", "<ul></b>", "<li>"},
        Case{"<ul></b><li></li></ul>", "</ul>", 1, K::Unpaired, "</ul>", "", ""},
        // A CR-only page, tags written over several lines, and ">" in a
        // quoted value.
        Case{"<td\rwidth=1>\rx\r</td\r>\r", "</td", 3, K::Paired, "</td\r>", "", "<td\rwidth=1>"},
        Case{"<td title=\"a>b\">x</td>", "</td", 2, K::Paired, "</td>", "", "<td title=\"a>b\">"},
        Case{"", "", 0, K::None, "", "", ""}));

}  // namespace
}  // namespace tavel
