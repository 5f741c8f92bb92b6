#include "tavelone/about/AboutTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace tavelone {
namespace {

TEST(AboutTextsTest, VersionLine) {
  const struct {
    int major, minor, revision;
    const char* line;
  } cases[] = {
      {1, 0, 1, "Tavelline 1.00 [beta 1]"},
      {1, 5, 0, "Tavelline 1.05"},  // no bracket for a release
      {2, 12, 3, "Tavelline 2.12 [beta 3]"},
      {1, 123, 0, "Tavelline 1.123"},
      {1, 0, -1, "Tavelline 1.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(VersionLine(c.major, c.minor, c.revision), c.line);
}

TEST(AboutTextsTest, StoredTextsAreScrambledAndComeBackWhole) {
  constexpr auto stored = Scramble("Tested by:\x01\xff");
  const std::string plain = "Tested by:\x01\xff";
  EXPECT_EQ(Unscramble(stored.bytes), plain);
  EXPECT_EQ(stored.bytes.size(), plain.size());
  int same = 0;
  for (std::size_t i = 0; i < plain.size(); ++i) same += stored.bytes[i] == static_cast<unsigned char>(plain[i]);
  EXPECT_EQ(same, 0);
  EXPECT_EQ(Unscramble({}), "");
}

TEST(AboutTextsTest, LabelsAndLinks) {
  for (const AboutText which : {AboutText::Rights, AboutText::WebPage, AboutText::Mail, AboutText::Testers,
                                AboutText::FirstTester, AboutText::SecondTester}) {
    const std::string text = AboutLabelText(which);
    EXPECT_FALSE(text.empty());
    for (const char c : text) EXPECT_TRUE(c >= ' ' && c <= '~') << text;
  }
  EXPECT_EQ(AboutLinkAddress(AboutText::WebPage), AboutLabelText(AboutText::WebPage));
  EXPECT_TRUE(AboutLinkAddress(AboutText::WebPage).starts_with("https://"));
  EXPECT_EQ(AboutLinkAddress(AboutText::Mail), "mailto:" + AboutLabelText(AboutText::Mail));
  EXPECT_EQ(AboutLinkAddress(AboutText::Rights), "");
}

}  // namespace
}  // namespace tavelone
