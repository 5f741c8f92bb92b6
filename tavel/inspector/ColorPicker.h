#pragma once
// The arithmetic of the colour editor: the palette of hues (left to right)
// and brightness (bottom to top, black through full colour to white), the
// colour under a point of it, and how typed hex text becomes a colour.
//
// Two encodings of a colour are used. Text order is the value of six hex
// digits written red first (red in the high byte), as in attribute values;
// display order has red in the low byte, as painting wants it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavel {

inline constexpr int kPaletteHueSteps = 896;         // one cycle of 768, plus 128
inline constexpr int kPaletteBrightnessSteps = 767;  // 511 is full colour, 767 white

// The colour of a hue step and a brightness (0 black, 511 full colour, 767
// white), in display order when displayOrder is true, else in text order.
int PaletteColor(int hue, int brightness, bool displayOrder);

// The palette painted for a drawing area of width x height: (width + 1) x
// (height + 1) points, row by row from the top, each 0xRRGGBB. Empty when a
// side is 0 or less.
std::vector<std::uint32_t> PaletteImage(int width, int height);

// The text-order colour under the point (x, y) of a palette of width x
// height, or nothing when the point lies outside it or a side is 0.
std::optional<int> PalettePick(double x, double y, int width, int height);

// The colour a partly typed hex text stands for: its first six characters
// padded on the right with "0" ("F" means F00000), read until the first
// character that is not a hex digit.
int TypedHexColor(std::string_view text);

// A text-order colour as the colour editor writes it: six upper-case hex
// digits, red first; bits above the lowest 24 are ignored.
std::string HexColorText(int color);

// The number a hex value box's text holds: hex digits up to the first other
// character (nothing readable is 0). Anything above 255 reads as 256, so
// long input cannot overflow and the box can tell "too large" from "FF".
int HexBoxNumber(std::string_view text);

}  // namespace tavel
