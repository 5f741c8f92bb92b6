#pragma once
// The colour of a COLOR attribute as the picker reads and writes it: six hex
// digits, red, green and blue, in the order HTML writes them. Reading is
// forgiving: a short text is padded with zeros on the right, and a character
// that is not a hex digit counts 0, so a colour name still gives a colour.

#include <array>
#include <string>
#include <string_view>

namespace tavelone {

// red, green, blue, each 0 to 255
using Rgb = std::array<int, 3>;

// The value of one hex digit in either case; 0 for any other character.
int HexDigitValue(char c);

// The components of the first six characters of text, padded with "0".
Rgb ColorFromHexText(std::string_view text);

// Six lower-case hex digits, two per component.
std::string HexColorDigits(const Rgb& color);

// The value an attribute gets from the picker's six-digit box: "#" and the
// digits of its colour, or "" when the box is empty.
std::string ColorValueFromBox(std::string_view boxText);

}  // namespace tavelone
