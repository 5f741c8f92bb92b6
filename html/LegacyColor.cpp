#include "html/LegacyColor.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "html/Utf8.h"

namespace html {
namespace {

struct NamedEntry {
  std::string_view name;  // lower case, sorted
  std::uint32_t color;
};

constexpr NamedEntry kNamedColors[] = {
#include "html/LegacyColorNames.inc"
};

// The standard's ASCII whitespace, which it strips from the value's ends.
bool IsAsciiWhitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringAsciiCase(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() &&
         std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) { return LowerAscii(a) == b; });
}

// The longest text the rules look at, in characters.
constexpr std::size_t kMaxCharacters = 128;

// The value as the rules see it once every character is one byte: a hex
// digit and "#" stay, a character beyond U+FFFF becomes "00", any other
// becomes "0"; cut at kMaxCharacters.
std::string HexDigitsOf(std::string_view value, Encoding encoding) {
  std::string digits;
  for (std::size_t pos = 0; pos < value.size() && digits.size() < kMaxCharacters;) {
    const char c = value[pos];
    if (static_cast<unsigned char>(c) < 0x80 || encoding == Encoding::Western) {
      digits += IsHexDigit(c) || c == '#' ? c : '0';
      ++pos;
      continue;
    }
    const Utf8Char read = DecodeUtf8Char(value, pos);
    digits += read.valid && read.codePoint > 0xFFFF ? "00" : "0";
    pos += read.length;
  }
  digits.resize(std::min(digits.size(), kMaxCharacters));
  return digits;
}

}  // namespace

std::optional<std::uint32_t> NamedColor(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), LowerAscii);
  const auto* end = std::end(kNamedColors);
  const auto* found = std::lower_bound(std::begin(kNamedColors), end, lower,
                                       [](const NamedEntry& e, const std::string& key) { return e.name < key; });
  if (found == end || found->name != lower) return std::nullopt;
  return found->color;
}

std::optional<std::uint32_t> ParseLegacyColor(std::string_view value, Encoding encoding) {
  // Only the empty value gives no colour: one of blanks alone is black.
  if (value.empty()) return std::nullopt;
  while (!value.empty() && IsAsciiWhitespace(value.front())) value.remove_prefix(1);
  while (!value.empty() && IsAsciiWhitespace(value.back())) value.remove_suffix(1);
  if (EqualsIgnoringAsciiCase(value, "transparent")) return std::nullopt;
  if (const std::optional<std::uint32_t> named = NamedColor(value)) return named;
  if (value.size() == 4 && value[0] == '#' && IsHexDigit(value[1]) && IsHexDigit(value[2]) && IsHexDigit(value[3])) {
    return static_cast<std::uint32_t>(HexValue(value[1]) * 17 << 16 | HexValue(value[2]) * 17 << 8 |
                                      HexValue(value[3]) * 17);
  }

  std::string digits = HexDigitsOf(value, encoding);
  if (!digits.empty() && digits.front() == '#') digits.erase(0, 1);
  std::replace(digits.begin(), digits.end(), '#', '0');
  while (digits.empty() || digits.size() % 3 != 0) digits += '0';

  std::size_t length = digits.size() / 3;
  std::array<std::string_view, 3> components;
  for (std::size_t i = 0; i < 3; ++i) components[i] = std::string_view(digits).substr(i * length, length);
  if (length > 8) {
    for (std::string_view& component : components) component.remove_prefix(length - 8);
    length = 8;
  }
  while (length > 2 && components[0][0] == '0' && components[1][0] == '0' && components[2][0] == '0') {
    for (std::string_view& component : components) component.remove_prefix(1);
    --length;
  }
  std::uint32_t color = 0;
  for (std::string_view component : components) {
    component = component.substr(0, 2);
    std::uint32_t number = 0;
    for (const char c : component) number = number * 16 + static_cast<std::uint32_t>(HexValue(c));
    color = color << 8 | number;
  }
  return color;
}

std::string SimpleColorText(std::uint32_t color) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "#000000";
  for (std::size_t i = 6; i >= 1; --i, color >>= 4) text[i] = kDigits[color & 0xF];
  return text;
}

}  // namespace html
