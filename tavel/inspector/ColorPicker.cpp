#include "tavel/inspector/ColorPicker.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tavel {
namespace {

// Stored products round to the nearest whole number, halves to the even one.
int Round(double value) {
  return static_cast<int>(std::nearbyint(value));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

int PaletteColor(int hue, int brightness, bool displayOrder) {
  // A negative hue would leave k outside every segment; wrap it like any other.
  const int k = ((hue + 704) % 768 + 768) % 768;
  const double s = std::min(brightness, 511);
  int red = 0;
  int green = 0;
  int blue = 0;
  if (k <= 255) {
    red = Round((255 - k) / 255.0 * s);
    green = Round(k / 255.0 * s);
  } else if (k <= 511) {
    green = Round((511 - k) / 255.0 * s);
    blue = Round((k - 256) / 255.0 * s);
  } else {
    red = Round((k - 512) / 255.0 * s);
    blue = Round((767 - k) / 255.0 * s);
  }
  if (brightness > 511) {
    const double e = brightness - 511;
    if (k <= 255) {
      blue += Round(e);
      green = Round((255 - k) / 255.0 * e + green);
      red = Round(k / 255.0 * e + red);
    } else if (k <= 511) {
      red += Round(e);
      blue = Round((511 - k) / 255.0 * e + blue);
      green = Round((k - 256) / 255.0 * e + green);
    } else {
      green += Round(e);
      blue = Round((k - 512) / 255.0 * e + blue);
      red = Round((767 - k) / 255.0 * e + red);
    }
  }
  red = std::clamp(red, 0, 255);
  green = std::clamp(green, 0, 255);
  blue = std::clamp(blue, 0, 255);
  return displayOrder ? red + 256 * green + 65536 * blue : 65536 * red + 256 * green + blue;
}

std::vector<std::uint32_t> PaletteImage(int width, int height) {
  std::vector<std::uint32_t> points;
  if (width <= 0 || height <= 0) return points;
  points.reserve(static_cast<std::size_t>(width + 1) * static_cast<std::size_t>(height + 1));
  for (int y = 0; y <= height; ++y) {
    const int brightness = Round(static_cast<double>(height - y) / height * kPaletteBrightnessSteps);
    for (int x = 0; x <= width; ++x) {
      const int hue = Round(static_cast<double>(x) / width * kPaletteHueSteps);
      points.push_back(static_cast<std::uint32_t>(PaletteColor(hue, brightness, false)));
    }
  }
  return points;
}

std::optional<int> PalettePick(double x, double y, int width, int height) {
  if (width <= 0 || height <= 0 || x < 0 || y < 0 || x > width || y > height) return std::nullopt;
  return PaletteColor(Round(x / width * kPaletteHueSteps),
                      Round((height - y) / height * kPaletteBrightnessSteps), false);
}

int TypedHexColor(std::string_view text) {
  const std::string digits = (std::string(text.substr(0, 6)) + "000000").substr(0, 6);
  int color = 0;
  for (const char c : digits) {
    const int digit = HexDigit(c);
    if (digit < 0) break;
    color = color * 16 + digit;
  }
  return color;
}

std::string HexColorText(int color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(6, '0');
  for (int i = 5; i >= 0; --i, color >>= 4) text[static_cast<std::size_t>(i)] = kDigits[color & 0xF];
  return text;
}

int HexBoxNumber(std::string_view text) {
  int value = 0;
  for (const char c : text) {
    const int digit = HexDigit(c);
    if (digit < 0) break;
    value = std::min(value * 16 + digit, 256);
  }
  return value;
}

}  // namespace tavel
