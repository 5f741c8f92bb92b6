#include "tavelone/grid/ColorPicker.h"

namespace tavelone {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

Rgb ColorFromHexText(std::string_view text) {
  std::string digits(text.substr(0, 6));
  digits.resize(6, '0');
  Rgb color{};
  for (std::size_t i = 0; i < 3; ++i) color[i] = 16 * HexDigitValue(digits[2 * i]) + HexDigitValue(digits[2 * i + 1]);
  return color;
}

std::string HexColorDigits(const Rgb& color) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const int component : color) {
    text += kDigits[(component >> 4) & 15];
    text += kDigits[component & 15];
  }
  return text;
}

std::string ColorValueFromBox(std::string_view boxText) {
  return boxText.empty() ? std::string() : "#" + HexColorDigits(ColorFromHexText(boxText));
}

}  // namespace tavelone
