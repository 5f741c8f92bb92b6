#include "tavel/inspector/ColorPicker.h"

#include <gtest/gtest.h>

namespace tavel {
namespace {

struct PaletteCase {
  int hue;
  int brightness;
  bool displayOrder;
  int expected;
};

class PaletteColorTest : public testing::TestWithParam<PaletteCase> {};

TEST_P(PaletteColorTest, Computes) {
  const PaletteCase& c = GetParam();
  EXPECT_EQ(PaletteColor(c.hue, c.brightness, c.displayOrder), c.expected)
      << "hue " << c.hue << " brightness " << c.brightness;
}

INSTANTIATE_TEST_SUITE_P(
    Points, PaletteColorTest,
    testing::Values(PaletteCase{64, 511, false, 0xFF0000},   // pure red
                    PaletteCase{64, 767, false, 0xFFFFFF},   // white
                    PaletteCase{64, 0, false, 0x000000},     // black at any hue
                    PaletteCase{500, 0, true, 0x000000},
                    PaletteCase{320, 255, true, 0x00FF00},   // k = 256: green, display order
                    PaletteCase{320, 255, false, 0x00FF00},
                    PaletteCase{576, 511, false, 0x0000FF},  // k = 512: blue
                    PaletteCase{576, 511, true, 0xFF0000},   // the same blue, red in the low byte
                    PaletteCase{832, 511, false, 0xFF0000},  // one cycle on: red again
                    PaletteCase{-704, 511, false, 0xFF0000}, // a negative hue wraps as well
                    PaletteCase{64, 1, false, 0x010000},
                    PaletteCase{64, 2000, false, 0xFFFFFF}));

TEST(ColorPicker, HalvesRoundToTheEvenNeighbour) {
  // On a palette 1792 wide, x = 1 is hue step 0.5 and x = 3 is 1.5: they go
  // to the even steps 0 and 2, not away from zero.
  EXPECT_EQ(PalettePick(1, 256, 1792, 767), PaletteColor(0, 511, false));
  EXPECT_EQ(PalettePick(3, 256, 1792, 767), PaletteColor(2, 511, false));
  EXPECT_NE(PaletteColor(0, 511, false), PaletteColor(1, 511, false));
  EXPECT_NE(PaletteColor(2, 511, false), PaletteColor(1, 511, false));
}

TEST(ColorPicker, ImageRunsFromRedAtTheTopLeftToBlackAtTheBottom) {
  const int w = 896;
  const int h = 767;
  const std::vector<std::uint32_t> image = PaletteImage(w, h);
  ASSERT_EQ(image.size(), static_cast<std::size_t>((w + 1) * (h + 1)));
  EXPECT_EQ(image.front(), static_cast<std::uint32_t>(PaletteColor(0, 767, false)));  // white row
  const std::size_t bottom = static_cast<std::size_t>(h) * (w + 1);
  EXPECT_EQ(image[bottom], 0u);                               // black row
  EXPECT_EQ(image[(h - 511) * (w + 1) + 64], 0xFF0000u);      // hue 64, full colour
  EXPECT_TRUE(PaletteImage(0, 10).empty());
  EXPECT_TRUE(PaletteImage(10, -1).empty());
}

TEST(ColorPicker, PickInsideThePaletteOnly) {
  EXPECT_EQ(PalettePick(64, 767 - 511, 896, 767), 0xFF0000);
  EXPECT_EQ(PalettePick(0, 0, 168, 56), PaletteColor(0, 767, false));
  EXPECT_EQ(PalettePick(168, 56, 168, 56), PaletteColor(896, 0, false));
  EXPECT_FALSE(PalettePick(-0.5, 10, 168, 56));
  EXPECT_FALSE(PalettePick(10, 56.5, 168, 56));
  EXPECT_FALSE(PalettePick(0, 0, 0, 56));
}

TEST(ColorPicker, TypedTextIsPaddedOnTheRight) {
  const std::pair<const char*, int> cases[] = {
      {"1", 0x100000}, {"F", 0xF00000}, {"00FF80", 0x00FF80}, {"00ff80ab", 0x00FF80},
      {"", 0},         {"red", 0},      {"12x", 0x12},    {"abcdef", 0xABCDEF},
  };
  for (const auto& [text, color] : cases) EXPECT_EQ(TypedHexColor(text), color) << text;
}

TEST(ColorPicker, HexBoxNumberSaturatesAbove255) {
  const std::pair<const char*, int> cases[] = {
      {"A0", 160}, {"ff", 255}, {"100", 256}, {"FFFFFFFFFFFFFFFF", 256}, {"", 0}, {"x1", 0}, {"1x", 1},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(HexBoxNumber(text), value) << text;
}

TEST(ColorPicker, HexColorTextIsSixUpperCaseDigits) {
  EXPECT_EQ(HexColorText(0xFF8000), "FF8000");
  EXPECT_EQ(HexColorText(0x00000A), "00000A");
  EXPECT_EQ(HexColorText(0x1ABCDEF), "ABCDEF");
}

}  // namespace
}  // namespace tavel
