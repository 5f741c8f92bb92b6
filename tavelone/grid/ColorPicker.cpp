#include "tavelone/grid/ColorPicker.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "html/LegacyColor.h"

namespace tavelone {
namespace {

constexpr char kDigits[] = "0123456789abcdef";

// The palette in HTML order, first row then second row.
constexpr int kSwatches[kSwatchCount] = {
    0xffffff, 0xc0c0c0, 0xff0000, 0xff8000, 0xffff00, 0x00ff00, 0x00ffff, 0x0000ff, 0xff00ff,
    0x000000, 0x800000, 0x804000, 0x808000, 0x008000, 0x008080, 0x000080, 0x800080,
};

constexpr int kRowStep = 240;  // twips between the rows and the swatches

bool IsComponent(int i) { return i >= 0 && i < 3; }

}  // namespace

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
  std::string text;
  for (const int component : color) text += ComponentBoxText(component, true);
  return text;
}

std::string ComponentBoxText(int value, bool twoDigits) {
  const int v = std::clamp(value, 0, 255);
  std::string text;
  if (twoDigits || v >= 16) text += kDigits[v >> 4];
  text += kDigits[v & 15];
  return text;
}

int ComponentFromBoxText(std::string_view text) {
  if (text.empty()) return 0;
  if (text.size() == 1) return HexDigitValue(text[0]);
  return 16 * HexDigitValue(text[0]) + HexDigitValue(text[1]);
}

Rgb SwatchColor(int index) {
  if (index < 0 || index >= kSwatchCount) return {};
  const int value = kSwatches[index];
  return {(value >> 16) & 255, (value >> 8) & 255, value & 255};
}

std::string_view SwatchName(int index) {
  static constexpr std::string_view kNames[kSwatchCount] = {
      "White", "Silver", "Red",   "Orange", "Yellow", "Lime", "Aqua", "Blue", "Fuchsia",
      "Black", "Maroon", "Brown", "Olive",  "Green",  "Teal", "Navy", "Purple",
  };
  if (index < 0 || index >= kSwatchCount) return {};
  return kNames[index];
}

Rect PickerRect(PickerControl control, int index) {
  switch (control) {
    case PickerControl::SCOL:
      if (IsComponent(index)) return {0, kRowStep * index, 255, 255};
      break;
    case PickerControl::SCVAL:
      if (IsComponent(index)) return {240, kRowStep * index, 375, 285};
      break;
    case PickerControl::SCMOD:
      if (IsComponent(index)) return {600, kRowStep * index, 2655, 255};
      break;
    case PickerControl::ECOL:
      // The second row leaves the place beside its first swatch free.
      if (index >= 0 && index <= 8) return {kRowStep * index, 720, 255, 255};
      if (index == 9) return {0, 960, 255, 255};
      if (index > 9 && index < kSwatchCount) return {480 + kRowStep * (index - 10), 960, 255, 255};
      break;
  }
  return {};
}

ColorPickerState::ColorPickerState() { boxes_.fill("0"); }

void ColorPickerState::ShowValue(std::string_view value, html::Encoding encoding) {
  const std::optional<std::uint32_t> color = html::ParseLegacyColor(value, encoding);
  bars_ = color ? Rgb{static_cast<int>(*color >> 16 & 255), static_cast<int>(*color >> 8 & 255),
                      static_cast<int>(*color & 255)}
                : Rgb{};
  colorText_ = color ? HexColorDigits(bars_) : std::string();
  for (int i = 0; i < 3; ++i) boxes_[static_cast<std::size_t>(i)] = ComponentBoxText(BarValue(i), false);
}

void ColorPickerState::SetColorText(std::string_view text) {
  colorText_ = std::string(text);
  GetCurCol();
  GetPreCol();
}

void ColorPickerState::SetComponentText(int i, std::string_view text) {
  if (IsComponent(i)) SetBoxText(i, std::string(text));
}

void ColorPickerState::MoveBar(int i, int value, bool dragging) {
  if (IsComponent(i)) SetBar(i, value, dragging);
}

void ColorPickerState::EndDrag(int i) {
  if (IsComponent(i)) SetBoxText(i, ComponentBoxText(BarValue(i), false));
}

// Every swatch gives the colour it shows, each box with the two digits the
// six-digit box shows. The six-digit box takes the colour too: a click on
// an attribute without a value must give it one, or Apply would drop the
// colour just picked.
void ColorPickerState::ClickSwatch(int index) {
  if (index < 0 || index >= kSwatchCount) return;
  const Rgb color = SwatchColor(index);
  colorText_ = HexColorDigits(color);
  for (int i = 0; i < 3; ++i) {
    const int value = color[static_cast<std::size_t>(i)];
    // The bar first: a bar that moves writes its box without a leading zero.
    SetBar(i, value, false);
    SetBoxText(i, ComponentBoxText(value, true));
  }
  GetPreCol();
}

std::string ColorPickerState::GridValue() const {
  return colorText_.empty() ? std::string() : "#" + HexColorDigits(bars_);
}

// From the six-digit box to the bars and their boxes.
void ColorPickerState::GetCurCol() {
  const Rgb color = ColorFromHexText(colorText_);
  for (int i = 0; i < 3; ++i) {
    SetBar(i, color[static_cast<std::size_t>(i)], false);
    SetBoxText(i, ComponentBoxText(color[static_cast<std::size_t>(i)], false));
  }
}

// From the bars to the swatch and the grid: both read the state, so the
// write is all that is left to do here.
void ColorPickerState::GetPreCol() { ++gridWrites_; }

// A box whose text changes moves its bar, then writes the grid value.
void ColorPickerState::SetBoxText(int i, const std::string& text) {
  std::string& box = boxes_[static_cast<std::size_t>(i)];
  if (box == text) return;
  box = text;
  SetBar(i, ComponentFromBoxText(box), false);
  GetPreCol();
}

// A bar whose value changes shows it in its box.
void ColorPickerState::SetBar(int i, int value, bool dragging) {
  int& bar = bars_[static_cast<std::size_t>(i)];
  const int v = std::clamp(value, 0, 255);
  if (bar == v) return;
  bar = v;
  SetBoxText(i, ComponentBoxText(v, dragging));
}

}  // namespace tavelone
