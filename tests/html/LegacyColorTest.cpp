#include "html/LegacyColor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace html {
namespace {

// The colour as "#rrggbb", or "none".
std::string Read(std::string_view value, Encoding encoding = Encoding::Western) {
  const std::optional<std::uint32_t> color = ParseLegacyColor(value, encoding);
  return color ? SimpleColorText(*color) : "none";
}

// One case for each step of the rules, and the odd strings pages are known
// for, which every browser paints in these colours.
TEST(LegacyColor, ReadsValuesAsABrowserPaintsThem) {
  const struct {
    std::string_view value;
    std::string_view color;
  } cases[] = {
      // No colour: the empty value and "transparent"; the attribute is ignored.
      {"", "none"},
      {"transparent", "none"},
      {" TransParent\t", "none"},
      // Blanks alone are not empty: they pad out to black.
      {"  ", "#000000"},
      // Names in any letter case, blanks around them stripped.
      {"red", "#ff0000"},
      {"RED", "#ff0000"},
      {"\r\n Navy \f", "#000080"},
      {"RebeccaPurple", "#663399"},
      // The three-digit form doubles each digit, and needs its "#".
      {"#fff", "#ffffff"},
      {"#F0a", "#ff00aa"},
      {"fff", "#0f0f0f"},
      // Six digits, with or without "#".
      {"#ff0000", "#ff0000"},
      {"ff0000", "#ff0000"},
      {"00FF00", "#00ff00"},
      // Anything else: not a hex digit counts 0, the text is padded to a
      // multiple of three and split into red, green and blue; each part
      // keeps its last eight digits, loses the zeros all three lead with,
      // and its first two digits count.
      {"chucknorris", "#c00000"},
      {"ninjaturtle", "#00a000"},
      {"crap", "#c0a000"},
      {"sick", "#00c000"},
      {"grass", "#00a000"},
      {"#zzz", "#000000"},
      {"#abcd", "#abcd00"},
      {"#ab", "#0a0b00"},
      {"F", "#0f0000"},
      {"1234", "#123400"},
      {"#ff0000ff", "#ff00ff"},
      {"#123456789", "#124578"},
      {"#1234567890ab", "#125690"},
      {"#12345678901234567890123", "#129078"},
      {"0000fff00", "#000ff0"},
      {"#0000000000f0000000000f", "#00f000"},
      {"abcdefghijklmnopqrstuvwxyz", "#bc0000"},
      // A "#" after the first character is no hex digit.
      {"1#2#3#", "#102030"},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.value), c.color) << '"' << c.value << '"';
}

// Characters, not bytes, are counted: a UTF-8 "ä" is one non-digit, a
// character beyond U+FFFF two zeros. Only the first 128 characters count.
TEST(LegacyColor, CountsCharactersInThePagesEncoding) {
  EXPECT_EQ(Read("\xC3\xA4" "ff", Encoding::Utf8), "#000f0f");       // "0ff"
  EXPECT_EQ(Read("\xC3\xA4" "ff", Encoding::Western), "#00ff00");    // "00ff" padded to "00ff00"
  EXPECT_EQ(Read("\xF0\x9F\x98\x80" "f", Encoding::Utf8), "#00000f");  // "00f"
  EXPECT_EQ(Read("\xFF" "ff", Encoding::Utf8), "#000f0f");           // a broken sequence is one character
  const std::string longValue = "ff" + std::string(126, '0') + "ff";  // the last "ff" is cut off
  EXPECT_EQ(Read(longValue), Read("ff" + std::string(126, '0')));
  EXPECT_EQ(Read(std::string(1 << 20, 'f')), "#ffffff");
}

TEST(LegacyColor, NamesComeFromTheWholeCssList) {
  EXPECT_EQ(NamedColor("aliceblue"), 0xF0F8FFu);
  EXPECT_EQ(NamedColor("YellowGreen"), 0x9ACD32u);
  EXPECT_EQ(NamedColor("lightgoldenrodyellow"), 0xFAFAD2u);
  for (const char* other : {"", "transparent", "currentcolor", "reds", "Canvas", "gray "}) {
    EXPECT_EQ(NamedColor(other), std::nullopt) << other;
  }
  EXPECT_EQ(SimpleColorText(0x1ABCDEFu), "#abcdef");
}

}  // namespace
}  // namespace html
