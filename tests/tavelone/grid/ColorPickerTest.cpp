#include "tavelone/grid/ColorPicker.h"

#include <gtest/gtest.h>

namespace tavelone {
namespace {

TEST(ColorPickerTest, BoxTextBecomesAHashAndSixLowerCaseDigits) {
  const struct {
    const char* box;
    const char* value;
  } cases[] = {
      {"FF8000", "#ff8000"},
      {"red", "#0ed000"},  // letters that are no hex digits count 0
      {"abc", "#abc000"},  // a short text is padded on the right
      {"0f0f0f99", "#0f0f0f"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ColorValueFromBox(c.box), c.value) << c.box;
  EXPECT_EQ(ColorFromHexText("FF8000"), (Rgb{255, 128, 0}));
  EXPECT_EQ(HexColorDigits({1, 171, 255}), "01abff");
}

TEST(ColorPickerTest, HexDigitValues) {
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    int expected = 0;
    if (ch >= '0' && ch <= '9') expected = ch - '0';
    if (ch >= 'a' && ch <= 'f') expected = ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') expected = ch - 'A' + 10;
    EXPECT_EQ(HexDigitValue(ch), expected) << c;
  }
}

}  // namespace
}  // namespace tavelone
