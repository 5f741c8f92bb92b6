#include "tavelone/grid/ColorPicker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <string>
#include <vector>

namespace tavelone {
namespace {

using Texts = std::array<std::string, 3>;

Texts BoxTexts(const ColorPickerState& picker) {
  return {picker.ComponentText(0), picker.ComponentText(1), picker.ComponentText(2)};
}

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
  for (const auto& c : cases) {
    ColorPickerState picker;
    picker.SetColorText(c.box);
    EXPECT_EQ(picker.GridValue(), c.value) << c.box;
  }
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

TEST(ColorPickerTest, ComponentBoxTextsBothWays) {
  const struct {
    int value;
    const char* shortText;
    const char* twoDigits;
  } cases[] = {{0, "0", "00"}, {15, "f", "0f"}, {16, "10", "10"}, {128, "80", "80"}, {255, "ff", "ff"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ComponentBoxText(c.value, false), c.shortText);
    EXPECT_EQ(ComponentBoxText(c.value, true), c.twoDigits);
    EXPECT_EQ(ComponentFromBoxText(c.shortText), c.value);
    EXPECT_EQ(ComponentFromBoxText(c.twoDigits), c.value);
  }
  EXPECT_EQ(ComponentBoxText(300, false), "ff");
  EXPECT_EQ(ComponentBoxText(-4, true), "00");
  EXPECT_EQ(ComponentFromBoxText(""), 0);
  EXPECT_EQ(ComponentFromBoxText("F"), 15);
  EXPECT_EQ(ComponentFromBoxText("zz"), 0);  // pasted text that is no hex
  EXPECT_EQ(ComponentFromBoxText("g1"), 1);
  EXPECT_EQ(ComponentFromBoxText("abc"), 0xab);
}

TEST(ColorPickerTest, EverySwatchHasAPlaceOfItsOwnInTwoRows) {
  std::vector<Rect> places;
  for (int k = 0; k < kSwatchCount; ++k) {
    const Rect r = PickerRect(PickerControl::ECOL, k);
    EXPECT_EQ(r.width, 255);
    EXPECT_EQ(r.top, k < 9 ? 720 : 960) << k;
    for (const Rect& other : places) EXPECT_FALSE(other.left == r.left && other.top == r.top) << k;
    places.push_back(r);
  }
  EXPECT_EQ(PickerRect(PickerControl::ECOL, 8).left, 1920);
  EXPECT_EQ(PickerRect(PickerControl::ECOL, 9).left, 0);
  EXPECT_EQ(PickerRect(PickerControl::ECOL, 10).left, 480);
  EXPECT_EQ(PickerRect(PickerControl::ECOL, 16).left, 1920);
  EXPECT_EQ(PickerRect(PickerControl::ECOL, 17).width, 0);
  EXPECT_EQ(PickerRect(PickerControl::SCMOD, 2).top, 480);
  EXPECT_EQ(PickerRect(PickerControl::SCVAL, 3).width, 0);
}

TEST(ColorPickerTest, ColorTextFillsTheBarsAndBoxes) {
  ColorPickerState picker;
  EXPECT_EQ(BoxTexts(picker), (Texts{"0", "0", "0"}));
  EXPECT_EQ(picker.GridValue(), "");

  picker.SetColorText("FF8000");
  EXPECT_EQ(picker.Color(), (Rgb{255, 128, 0}));
  EXPECT_EQ(BoxTexts(picker), (Texts{"ff", "80", "0"}));
  EXPECT_EQ(picker.GridValue(), "#ff8000");

  // Typed text is read as it is typed: "abc" is on its way to abc000.
  picker.SetColorText("abc");
  EXPECT_EQ(picker.GridValue(), "#abc000");
}

// A selected row's value is shown as a browser paints it, and nothing is
// written until the user changes the colour.
TEST(ColorPickerTest, ASelectedValueIsShownAsABrowserPaintsItAndNotWritten) {
  ColorPickerState picker;
  const int writes = picker.GridWrites();
  const struct {
    const char* value;
    Rgb color;
    const char* box;
  } cases[] = {
      {"red", {255, 0, 0}, "ff0000"},       {"#fff", {255, 255, 255}, "ffffff"},
      {"ff0000", {255, 0, 0}, "ff0000"},    {"chucknorris", {192, 0, 0}, "c00000"},
      {"transparent", {0, 0, 0}, ""},       {"", {0, 0, 0}, ""},
  };
  for (const auto& c : cases) {
    picker.ShowValue(c.value, html::Encoding::Western);
    EXPECT_EQ(picker.Color(), c.color) << c.value;
    EXPECT_EQ(picker.ColorText(), c.box) << c.value;
    EXPECT_EQ(BoxTexts(picker)[0], ComponentBoxText(c.color[0], false)) << c.value;
  }
  EXPECT_EQ(picker.GridWrites(), writes);
  // The first change the user makes writes the colour shown.
  picker.ShowValue("red", html::Encoding::Western);
  picker.MoveBar(1, 16, false);
  EXPECT_GT(picker.GridWrites(), writes);
  EXPECT_EQ(picker.GridValue(), "#ff1000");
}

TEST(ColorPickerTest, AnEmptyColorTextKeepsTheGridValueEmpty) {
  ColorPickerState picker;
  picker.SetColorText("123456");
  picker.SetColorText("");
  EXPECT_EQ(picker.GridValue(), "");
  EXPECT_EQ(picker.Color(), (Rgb{0, 0, 0}));
  picker.MoveBar(0, 200, false);
  EXPECT_EQ(picker.GridValue(), "");
  // The components are kept and count as soon as the box has text again.
  EXPECT_EQ(picker.Color(), (Rgb{200, 0, 0}));
  picker.SetColorText("0");
  EXPECT_EQ(picker.GridValue(), "#000000");

  // A swatch gives an empty value its colour, and the six-digit box shows it.
  picker.SetColorText("");
  picker.ClickSwatch(2);
  EXPECT_EQ(picker.ColorText(), "ff0000");
  EXPECT_EQ(picker.GridValue(), "#ff0000");
}

TEST(ColorPickerTest, TypedComponentsMoveTheBarsAndTheValue) {
  ColorPickerState picker;
  picker.SetColorText("000000");
  const struct {
    int component;
    const char* typed;
    int bar;
    const char* shown;  // what the box holds afterwards
    const char* value;
  } steps[] = {
      {1, "f", 15, "f", "#000f00"},  // one digit is that digit's value
      {1, "F", 15, "F", "#000f00"},  // same value: the bar stays, so does the text
      {1, "f8", 248, "f8", "#00f800"},
      {2, "0f", 15, "f", "#00f80f"},  // the moved bar shows its value again
      {2, "", 0, "0", "#00f800"},     // an emptied box is 0
      {0, "zz", 0, "zz", "#00f800"},  // pasted text that is no hex counts 0
  };
  for (const auto& s : steps) {
    picker.SetComponentText(s.component, s.typed);
    EXPECT_EQ(picker.BarValue(s.component), s.bar) << s.typed;
    EXPECT_EQ(picker.ComponentText(s.component), s.shown) << s.typed;
    EXPECT_EQ(picker.GridValue(), s.value) << s.typed;
  }
  EXPECT_EQ(picker.ColorText(), "000000");  // the six-digit box is input only
}

TEST(ColorPickerTest, DraggedBarsShowTwoDigitsUntilLetGo) {
  ColorPickerState picker;
  picker.SetColorText("000000");
  picker.MoveBar(0, 15, true);
  EXPECT_EQ(picker.ComponentText(0), "0f");
  EXPECT_EQ(picker.GridValue(), "#0f0000");
  picker.MoveBar(0, 14, true);
  EXPECT_EQ(picker.ComponentText(0), "0e");
  picker.EndDrag(0);
  EXPECT_EQ(picker.ComponentText(0), "e");
  EXPECT_EQ(picker.GridValue(), "#0e0000");

  // Arrows and clicks in the track show the value without a leading zero.
  picker.MoveBar(2, 1, false);
  EXPECT_EQ(picker.ComponentText(2), "1");
  picker.MoveBar(2, 17, false);
  EXPECT_EQ(picker.ComponentText(2), "11");
  picker.MoveBar(2, 999, false);
  EXPECT_EQ(picker.BarValue(2), 255);
  EXPECT_EQ(picker.GridValue(), "#0e00ff");
  picker.MoveBar(7, 10, false);  // no such bar
  EXPECT_EQ(picker.GridValue(), "#0e00ff");
}

// A screen reader names each swatch by the colour it shows.
TEST(ColorPickerTest, EverySwatchIsNamedForItsColour) {
  const struct {
    std::string_view name;
    int color;
  } named[] = {
      {"White", 0xffffff}, {"Silver", 0xc0c0c0}, {"Red", 0xff0000},  {"Orange", 0xff8000}, {"Yellow", 0xffff00},
      {"Lime", 0x00ff00},  {"Aqua", 0x00ffff},   {"Blue", 0x0000ff}, {"Fuchsia", 0xff00ff}, {"Black", 0x000000},
      {"Maroon", 0x800000}, {"Brown", 0x804000}, {"Olive", 0x808000}, {"Green", 0x008000}, {"Teal", 0x008080},
      {"Navy", 0x000080},  {"Purple", 0x800080},
  };
  ASSERT_EQ(std::size(named), static_cast<std::size_t>(kSwatchCount));
  for (int k = 0; k < kSwatchCount; ++k) {
    const auto* entry = std::find_if(std::begin(named), std::end(named),
                                     [k](const auto& e) { return e.name == SwatchName(k); });
    ASSERT_NE(entry, std::end(named)) << k << " " << SwatchName(k);
    EXPECT_EQ(SwatchColor(k), (Rgb{entry->color >> 16, (entry->color >> 8) & 255, entry->color & 255})) << entry->name;
    for (int other = 0; other < k; ++other) EXPECT_NE(SwatchName(other), SwatchName(k));
  }
  EXPECT_EQ(SwatchName(-1), "");
  EXPECT_EQ(SwatchName(kSwatchCount), "");
}

TEST(ColorPickerTest, EverySwatchGivesTheColourItShows) {
  for (int k = 0; k < kSwatchCount; ++k) {
    ColorPickerState picker;
    picker.SetColorText("123456");
    picker.ClickSwatch(k);
    EXPECT_EQ(picker.Color(), SwatchColor(k)) << k;
    EXPECT_EQ(picker.GridValue(), "#" + HexColorDigits(SwatchColor(k))) << k;
  }
  EXPECT_EQ(SwatchColor(1), (Rgb{0xc0, 0xc0, 0xc0}));
  EXPECT_EQ(SwatchColor(11), (Rgb{0x80, 0x40, 0}));
  EXPECT_EQ(SwatchColor(17), (Rgb{0, 0, 0}));

  ColorPickerState picker;
  picker.SetColorText("123456");
  picker.SetComponentText(2, "0f");
  // Each box shows the two digits the six-digit box shows, "00" included,
  // whether or not its bar moved.
  const struct {
    int swatch;
    Texts boxes;
  } clicks[] = {{3, {"ff", "80", "00"}}, {0, {"ff", "ff", "ff"}}, {7, {"00", "00", "ff"}}, {9, {"00", "00", "00"}}};
  for (const auto& click : clicks) {
    picker.ClickSwatch(click.swatch);
    EXPECT_EQ(BoxTexts(picker), click.boxes) << click.swatch;
    EXPECT_EQ(picker.ColorText(), HexColorDigits(SwatchColor(click.swatch)));
  }
  picker.SetComponentText(1, "F");
  picker.ClickSwatch(0);
  EXPECT_EQ(BoxTexts(picker), (Texts{"ff", "ff", "ff"}));
  picker.ClickSwatch(-1);
  EXPECT_EQ(picker.GridValue(), "#ffffff");
}

}  // namespace
}  // namespace tavelone
