#pragma once
// Colour attributes (bgcolor, color, text, link, ...) as a browser reads
// them for display, by the HTML standard's rules for parsing a legacy colour
// value. Almost any text is some colour: a CSS colour name in any letter
// case, "#" and three hex digits (each one doubled), or else whatever hex
// digits can be found in the text, "#" or not, padded and split into red,
// green and blue ("ff0000" is red, "chucknorris" a dark red). Only an empty
// value and "transparent" give none, and a browser then ignores the
// attribute. Reading never touches a value's bytes: the programs write a
// colour only when the user picks one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "html/Encoding.h"

namespace html {

// The colour a value stands for, as 0xRRGGBB, or nothing for an empty value
// and for "transparent" (any letter case, blanks around it). The value's
// bytes are read in the page's encoding: a character counts once, however
// many bytes it takes, and one beyond U+FFFF as two zeros, as a browser
// counts them; malformed UTF-8 counts one character per broken sequence.
std::optional<std::uint32_t> ParseLegacyColor(std::string_view value, Encoding encoding);

// The colour of a CSS colour name such as "red" or "RebeccaPurple", in any
// ASCII letter case; nothing for any other text.
std::optional<std::uint32_t> NamedColor(std::string_view name);

// A colour as "#" and six lower-case hex digits, the way the standard
// writes a simple colour; bits above the lowest 24 are ignored.
std::string SimpleColorText(std::uint32_t color);

}  // namespace html
