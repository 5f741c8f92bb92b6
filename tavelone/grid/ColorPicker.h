#pragma once
// The colour of a COLOR attribute as the picker reads and writes it: six hex
// digits, red, green and blue, in the order HTML writes them. A row's value
// is read as a browser paints it (html/LegacyColor.h): "red", "#fff" and
// "ff0000" are the colours a browser shows. What is typed into the six-digit
// box is read as it is typed: a short text is padded with zeros on the
// right ("f" is f00000), and a character that is not a hex digit counts 0.
//
// ColorPickerState is the picker without its window: the six-digit box
// ECOLVAL, one scroll bar SCMOD and one hex box SCVAL per component, and the
// value it writes into the grid. Each event changes the controls exactly as
// the linked change handlers do (a text or bar set by a handler raises that
// control's own change in turn), so the window only mirrors the state.

#include <array>
#include <string>
#include <string_view>

#include "html/Encoding.h"
#include "tavelone/shell/MainLayout.h"

namespace tavelone {

// red, green, blue, each 0 to 255
using Rgb = std::array<int, 3>;

// The value of one hex digit in either case; 0 for any other character.
int HexDigitValue(char c);

// The components of the first six characters of text, padded with "0".
Rgb ColorFromHexText(std::string_view text);

// Six lower-case hex digits, two per component.
std::string HexColorDigits(const Rgb& color);

// A component in lower-case hex as its box shows it: without a leading zero
// ("0" for 0, "f" for 15), or always with two digits ("0f") while the thumb
// of its bar is dragged. value is taken as 0 to 255.
std::string ComponentBoxText(int value, bool twoDigits);

// The component a hex box holds: two characters as two hex digits, one as a
// single digit, an empty box 0. Only the first two characters count.
int ComponentFromBoxText(std::string_view text);

// The palette: nine swatches in the first row, eight in the second.
inline constexpr int kSwatchCount = 17;

// The colour of swatch index (0 to 16); black outside the palette.
Rgb SwatchColor(int index);

// The name a screen reader gives swatch index, such as "Red"; "" outside
// the palette.
std::string_view SwatchName(int index);

// The controls inside the picker, each in one or more copies.
enum class PickerControl {
  SCOL,   // the red, green and blue marks beside the rows (0 to 2)
  SCVAL,  // the hex box of each component (0 to 2)
  SCMOD,  // the scroll bar of each component (0 to 2)
  ECOL,   // the palette swatches (0 to 16)
};

// The designed place of a copy of a picker control in twips, relative to the
// picker; an empty rect for an index the control does not have.
Rect PickerRect(PickerControl control, int index);

class ColorPickerState {
 public:
  // The picker as it opens: every box "0", every bar 0, no colour text.
  ColorPickerState();

  // A COLOR row was selected: the picker shows the colour its value stands
  // for, the six-digit box its digits (empty for no colour, as for an empty
  // value or "transparent"). Nothing is written: the row keeps its value
  // until the user changes the colour.
  void ShowValue(std::string_view value, html::Encoding encoding);

  // ECOLVAL's text changed (typed): the components are read from it and
  // shown, and the grid value follows.
  void SetColorText(std::string_view text);

  // The text of SCVAL(i) changed: its value moves the bar, and the grid
  // value follows. A bar that moves shows its value in the box again
  // (typed "0f" becomes "f").
  void SetComponentText(int i, std::string_view text);

  // SCMOD(i) was moved to value: by the arrows, a click in the track or the
  // keys (dragging false), or while its thumb is dragged (dragging true,
  // the box then shows two digits).
  void MoveBar(int i, int value, bool dragging);

  // The thumb of SCMOD(i) was let go: the box shows the value without a
  // leading zero.
  void EndDrag(int i);

  // A click on a palette swatch: the six-digit box and the three boxes
  // (two digits each, "00" too) take its colour, and the grid value follows.
  void ClickSwatch(int index);

  // What ECOLVAL shows: the text typed or set, or the last swatch's digits.
  const std::string& ColorText() const { return colorText_; }
  const std::string& ComponentText(int i) const { return boxes_[static_cast<std::size_t>(i)]; }
  int BarValue(int i) const { return bars_[static_cast<std::size_t>(i)]; }
  const Rgb& Color() const { return bars_; }

  // The value the picker writes into the grid's current row: "#" and the
  // six digits of the bars, or "" while ECOLVAL is empty.
  std::string GridValue() const;

  // How often the grid value has been written so far; the window writes it
  // into the grid whenever this count grows.
  int GridWrites() const { return gridWrites_; }

 private:
  void GetCurCol();
  void GetPreCol();
  void SetBoxText(int i, const std::string& text);
  void SetBar(int i, int value, bool dragging);

  std::string colorText_;
  std::array<std::string, 3> boxes_;
  Rgb bars_{};
  int gridWrites_ = 0;
};

}  // namespace tavelone
