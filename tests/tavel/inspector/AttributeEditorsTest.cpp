#include "tavel/inspector/AttributeEditors.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tavel/definitions/Definitions.h"

namespace tavel {
namespace {

DefinitionTables Defs(const std::vector<std::string>& options, const std::vector<std::string>& elements = {}) {
  std::string file = "[options]\r\n";
  for (const std::string& line : options) file += line + "\r\n";
  file += "[elements]\r\n";
  for (const std::string& line : elements) file += line + "\r\n";
  return ParseDefinitions(file);
}

// The declared rows, then the "*Other" row the scanner always appends.
std::vector<AttributeRow> Rows(std::vector<AttributeRow> declared, std::string other = "") {
  declared.push_back({std::string(kOtherRowName), std::move(other)});
  return declared;
}

std::vector<std::string> WithNumbers(std::vector<std::string> items, int lo, int hi) {
  for (int n = lo; n <= hi; ++n) items.push_back(std::to_string(n));
  return items;
}

struct KindCase {
  std::string optionLine;
  AttributeRow row;
  EditorKind kind;
  std::vector<std::string> items;
  int selectedItem;
  std::string text;
  int editMode;
  bool checked;
};

TEST(AttributeEditors, EachKindGetsItsEditor) {
  const std::vector<KindCase> cases = {
      // Closed lists: the empty entry first; a value matches ignoring case and
      // the last match wins; an empty item also takes a value nothing matched.
      {"align=DROP:left,right,center|h", {"align=", "Center"}, EditorKind::Only, {"", "left", "right", "center"}, 3, "", 0, false},
      {"align=DROP:left,right,LEFT|h", {"align=", "left"}, EditorKind::Only, {"", "left", "right", "LEFT"}, 3, "", 0, false},
      {"align=DROP:left,right|h", {"align=", "middle"}, EditorKind::Only, {"", "left", "right"}, -1, "", 0, false},
      {"align=DROP:left,right|h", {"align=", ""}, EditorKind::Only, {"", "left", "right"}, -1, "", 0, false},
      {"align=DROP:left,,right|h", {"align=", ""}, EditorKind::Only, {"", "left", "", "right"}, 2, "", 0, false},
      {"align=DROP:left,,right|h", {"align=", "middle"}, EditorKind::Only, {"", "left", "", "right"}, 2, "", 0, false},
      {"align=DROP:,left|h", {"align=", "left"}, EditorKind::Only, {"", "", "left"}, 2, "", 0, false},
      {"valign=drop:Top,Bottom|kind words in any case", {"valign=", "bottom"}, EditorKind::Only, {"", "Top", "Bottom"}, 2, "", 0, false},
      // Open lists: items in order, then the numbers lo..hi when hi > 0.
      {"size=DROPSIZE:1-7,+1,-1|h", {"size=", "+1"}, EditorKind::Mixed, WithNumbers({"", "+1", "-1"}, 1, 7), -1, "+1", 1, false},
      {"x=DROPVALUE:0-0|h", {"x=", "5"}, EditorKind::Mixed, {""}, -1, "5", 2, false},
      {"width=DROPVALUE:0-0,100%,50%|h", {"width=", "50%"}, EditorKind::Mixed, {"", "100%", "50%"}, -1, "50%", 2, false},
      {"w=DROPVALUE:5-3,a|h", {"w=", ""}, EditorKind::Mixed, {"", "a"}, -1, "", 2, false},
      {"w=DROPVALUE:1 - 3,a|h", {"w=", ""}, EditorKind::Mixed, WithNumbers({"", "a"}, 1, 3), -1, "", 2, false},
      {"w=DROPVALUE:8-10px,a|h", {"w=", ""}, EditorKind::Mixed, WithNumbers({"", "a"}, 8, 10), -1, "", 2, false},
      {"w=DROPVALUE:lo-hi,a|h", {"w=", ""}, EditorKind::Mixed, {"", "a"}, -1, "", 2, false},
      {"w=DROPVALUE:7|h", {"w=", ""}, EditorKind::Mixed, {""}, -1, "", 2, false},
      {"w=DROPVALUE|h", {"w=", ""}, EditorKind::Mixed, {""}, -1, "", 2, false},
      // A range without "-" stays a range: the "-" of a later item is no bound.
      {"w=DROPSIZE:1,-3|h", {"w=", ""}, EditorKind::Mixed, {"", "-3"}, -1, "", 1, false},
      {"lang=DROPANY:en,de|h", {"lang=", "fr"}, EditorKind::Mixed, {"", "en", "de"}, -1, "fr", 0, false},
      {"lang=DROPANY:1-3,en|a range means nothing here", {"lang=", ""}, EditorKind::Mixed, {"", "1-3", "en"}, -1, "", 0, false},
      {"tabindex=DROPANY|h", {"tabindex=", "2"}, EditorKind::Mixed, {""}, -1, "2", 0, false},
      // Typing editors and their key filter selectors.
      {"alt=ANY|h", {"alt=", "Logo"}, EditorKind::Text, {}, -1, "Logo", 0, false},
      {"href=FILE|h", {"href=", "x.htm"}, EditorKind::Text, {}, -1, "x.htm", 1, false},
      {"hspace=SIZE|h", {"hspace=", "4"}, EditorKind::Text, {}, -1, "4", 2, false},
      {"height=VALUE|h", {"height=", "50%"}, EditorKind::Text, {}, -1, "50%", 3, false},
      // Flags: a present flag holds the scanner's search key.
      {"nowrap=KEYWORD|h", {"nowrap", " NOWRAP "}, EditorKind::Check, {}, -1, " NOWRAP ", 0, true},
      {"nowrap=KEYWORD|h", {"nowrap", ""}, EditorKind::Check, {}, -1, "nowrap", 0, false},
      {"nonce=NONE|h", {"nonce=", "abc"}, EditorKind::Disabled, {}, -1, "", 0, false},
      {"odd=SLIDER:1-3|h", {"odd=", "2"}, EditorKind::Other, {}, -1, "2", 0, false},
      {"odd= ANY|a space makes the kind unknown", {"odd=", "2"}, EditorKind::Other, {}, -1, "2", 0, false},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.optionLine + " / " + c.row.value);
    const EditorSetup setup = SetupAttributeEditor(Rows({c.row}), 0, Defs({c.optionLine}));
    EXPECT_EQ(setup.kind, c.kind);
    EXPECT_EQ(setup.items, c.items);
    EXPECT_EQ(setup.selectedItem, c.selectedItem);
    EXPECT_EQ(setup.text, c.text);
    EXPECT_EQ(setup.editMode, c.editMode);
    EXPECT_EQ(setup.checked, c.checked);
  }
}

// The colour editor shows a value as a browser paints it; an empty value is
// no colour at all, which the editor must not show as black. Selecting the
// row leaves its value as it is.
TEST(AttributeEditors, ColorReadsValuesAsABrowserAndKnowsNoColor) {
  const DefinitionTables defs = Defs({"bgcolor=COLOR|h"});
  struct Case {
    const char* value;
    int color;
    bool none;
  };
  const Case cases[] = {{"#FF8000", 0xFF8000, false}, {"0067FD", 0x0067FD, false}, {"", 0, true},
                        {"transparent", 0, true},    {"red", 0xFF0000, false},   {"Navy", 0x000080, false},
                        {" beige ", 0xF5F5DC, false}, {"#fff", 0xFFFFFF, false}, {"#000000", 0, false},
                        {"gray-ish", 0x0A0000, false}, {"chucknorris", 0xC00000, false}};
  for (const Case& c : cases) {
    std::vector<AttributeRow> rows = Rows({{"bgcolor=", c.value}});
    const EditorSetup setup = SelectAttributeRow(rows, 0, defs);
    EXPECT_EQ(setup.kind, EditorKind::Color) << c.value;
    EXPECT_EQ(setup.color, c.color) << c.value;
    EXPECT_EQ(setup.noColor, c.none) << c.value;
    EXPECT_EQ(rows[0].value, c.value);
  }
  // Characters count in the page's encoding.
  std::vector<AttributeRow> rows = Rows({{"bgcolor=", "\xC3\xA4" "ff"}});
  EXPECT_EQ(SetupAttributeEditor(rows, 0, defs, html::Encoding::Utf8).color, 0x000F0F);
  EXPECT_EQ(SetupAttributeEditor(rows, 0, defs, html::Encoding::Western).color, 0x00FF00);
}

TEST(AttributeEditors, NoEditorWithoutASelectedRowOrAKindLine) {
  const DefinitionTables defs = Defs({"align=DROP:left|h"});
  const std::vector<AttributeRow> rows = Rows({{"align=", "left"}, {"undeclared=", "x"}});
  for (const int selected : {-1, 3, 99}) {
    const EditorSetup setup = SetupAttributeEditor(rows, selected, defs);
    EXPECT_EQ(setup.kind, EditorKind::Disabled) << selected;
    EXPECT_EQ(setup.help, "") << selected;
  }
  EXPECT_EQ(SetupAttributeEditor({}, 0, defs).kind, EditorKind::Disabled);

  const EditorSetup unknown = SetupAttributeEditor(rows, 1, defs);
  EXPECT_EQ(unknown.kind, EditorKind::Hidden);
  EXPECT_EQ(unknown.help, "");
}

TEST(AttributeEditors, OtherRowAlwaysUsesTheMultiLineBox) {
  // Even an options line written for the row's name does not apply to it.
  const DefinitionTables defs = Defs({"*Other=DROP:a,b|h", "align=DROP:left|h"});
  const EditorSetup setup = SetupAttributeEditor(Rows({{"align=", ""}}, "onclick=go() Data-X=1"), 1, defs);
  EXPECT_EQ(setup.kind, EditorKind::Other);
  EXPECT_EQ(setup.text, "onclick=go() Data-X=1");
  EXPECT_EQ(setup.help, "");
  EXPECT_TRUE(setup.items.empty());
}

TEST(AttributeEditors, HelpJoinsAttributeKindAndClosingTexts) {
  const DefinitionTables defs = Defs(
      {"align=DROP:left|Alignment|of the content", "alt=ANY", "nonce=NONE|Not edited.", "odd=SLIDER|Odd."},
      {"Closing note.", "DROP=Pick one.|Empty drops it.", "ANY=Type it.", "drop=Second note.",
       "no equals sign here", "DROPANY=Not for DROP."});
  const std::vector<AttributeRow> rows = Rows({{"align=", ""}, {"alt=", ""}, {"nonce=", ""}, {"odd=", ""}});
  const std::vector<std::string> expected = {
      "Alignment\rof the content\rPick one.\rEmpty drops it.\rSecond note.\rClosing note.",
      "\rType it.\rClosing note.",
      "Not edited.\rClosing note.",
      "Odd.\rClosing note.",
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(SetupAttributeEditor(rows, static_cast<int>(i), defs).help, expected[i]) << rows[i].name;
  }
  EXPECT_EQ(SetupAttributeEditor(rows, 0, Defs({"align=DROP:left|A|B"})).help, "A\rB\r");
}

TEST(AttributeEditors, RangesAreCappedSoABadLineCannotFreezeTheEditor) {
  struct RangeCase {
    std::string range;
    std::size_t numbers;
    std::string first;
    std::string last;
  };
  const std::vector<RangeCase> cases = {
      {"5-10004", 10000, "5", "10004"},
      {"5-10005", 10000, "5", "10004"},
      {"0-2000000000", 10000, "0", "9999"},
      {"1-99999999999999999999999999", 10000, "1", "10000"},
      {"99999999999999999999999999-99999999999999999999999999", 1, "1000000000000", "1000000000000"},
  };
  for (const RangeCase& c : cases) {
    const DefinitionTables defs = Defs({"w=DROPVALUE:" + c.range + ",x|h"});
    const EditorSetup setup = SetupAttributeEditor(Rows({{"w=", ""}}), 0, defs);
    ASSERT_EQ(setup.items.size(), 2 + c.numbers) << c.range;
    EXPECT_EQ(setup.items[1], "x");
    EXPECT_EQ(setup.items[2], c.first) << c.range;
    EXPECT_EQ(setup.items.back(), c.last) << c.range;
  }
}

TEST(AttributeEditors, FindOptionLineMatchesNamesWithOrWithoutEquals) {
  const std::vector<std::string> options = {
      "nowrap", "align=DROP:left|first", "  Valign  = ANY|h", "ALIGN=ANY|second", "=ANY|no name"};
  struct FindCase {
    std::string name;
    const std::string* line;
  };
  const std::vector<FindCase> cases = {
      {"align=", &options[1]}, {"ALIGN", &options[1]}, {"  aLiGn=  ", &options[1]},
      {"valign=", &options[2]}, {"align==", nullptr}, {"aligned", nullptr},
      {"nowrap", nullptr},  // a line without "=" declares nothing
      {"lign=", nullptr},
  };
  for (const FindCase& c : cases) EXPECT_EQ(FindOptionLine(options, c.name), c.line) << c.name;
  EXPECT_EQ(FindOptionLine({}, "align"), nullptr);
}

TEST(AttributeEditors, OtherBoxDropsLineFeedsAndTurnsReturnsIntoSpaces) {
  EXPECT_EQ(OtherBoxValue("a=1\r\nb=2\rc=3\nd=4"), "a=1 b=2 c=3d=4");
  EXPECT_EQ(OtherBoxValue("Keep Case\t\"as is\""), "Keep Case\t\"as is\"");
  EXPECT_EQ(OtherBoxValue(""), "");
}


// The characters each filter lets through besides backspace, written out
// from the filter definitions rather than from the code.
constexpr std::string_view kFilterA =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!@#$%^&*()-_=+[]{}<>;:~'.,/?";
constexpr std::string_view kFileNames =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!@#$%&*()-_=+[]{}~./?";
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kDigitsPercent = "0123456789%";
constexpr std::string_view kMixedNumbers = "!#$%0123456789";

bool Passes(std::string_view allowed, int key) {
  return key == 8 || (key > 0 && key < 256 && allowed.find(static_cast<char>(key)) != std::string_view::npos);
}

TEST(AttributeEditors, KeyFiltersOverEveryKeyCode) {
  struct FilterCase {
    const char* name;
    bool (*filter)(int);
    std::string_view allowed;
  };
  const std::vector<FilterCase> cases = {
      {"A", [](int key) { return PassesKeyFilterA(key); }, kFilterA},
      {"text 0", [](int key) { return PassesTextBoxKey(key, 0); }, kFilterA},
      {"text 1 (file)", [](int key) { return PassesTextBoxKey(key, 1); }, kFileNames},
      {"text 2 (size)", [](int key) { return PassesTextBoxKey(key, 2); }, kDigits},
      {"text 3 (value)", [](int key) { return PassesTextBoxKey(key, 3); }, kDigitsPercent},
      {"mixed 0", [](int key) { return PassesMixedBoxKey(key, 0); }, kFilterA},
      {"mixed 1", [](int key) { return PassesMixedBoxKey(key, 1); }, kMixedNumbers},
      {"mixed 2", [](int key) { return PassesMixedBoxKey(key, 2); }, kMixedNumbers},
      {"mixed 3", [](int key) { return PassesMixedBoxKey(key, 3); }, kFilterA},
  };
  for (const FilterCase& c : cases) {
    for (int key = -1; key <= 256; ++key) {
      EXPECT_EQ(c.filter(key), Passes(c.allowed, key)) << c.name << ", key " << key;
    }
    EXPECT_TRUE(c.filter(8)) << c.name;
    for (const int rejected : std::vector<int>{' ', '"', '\t', '\r', '\n', 22 /* Ctrl+V */, 0xE9, 0x10000}) {
      EXPECT_FALSE(c.filter(rejected)) << c.name << ", key " << rejected;
    }
  }
}

// Every attribute that common tags declare in the shipped definition file
// must get an editor and a help text; a typo in a kind word or a missing
// options line would show up here as an unknown kind or a hidden editor.
TEST(AttributeEditors, ShippedDefinitionsGiveEveryCommonAttributeAnEditor) {
  DefinitionTables defs;
  ASSERT_TRUE(LoadDefinitions(std::string(TAVELLINE_DATA) + "/tavel/tavel.def", &defs));
  for (const std::string tag : {"a", "img", "td", "font", "body", "input", "table"}) {
    std::vector<AttributeRow> rows;
    for (const std::string& line : defs.TagDefs) {
      const std::string_view declaration = std::string_view(line).substr(0, line.find('|'));
      if (declaration.substr(0, declaration.find(' ')) != tag) continue;
      std::size_t start = declaration.find(' ');
      while (start != std::string_view::npos) {
        const std::size_t end = declaration.find(' ', start + 1);
        const std::string_view name = declaration.substr(start + 1, end - start - 1);
        if (!name.empty()) rows.push_back({std::string(name), ""});
        start = end;
      }
      break;
    }
    ASSERT_FALSE(rows.empty()) << tag;
    rows = Rows(rows);
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
      SCOPED_TRACE(tag + " " + rows[i].name);
      const EditorSetup setup = SetupAttributeEditor(rows, static_cast<int>(i), defs);
      EXPECT_NE(setup.kind, EditorKind::Hidden);
      EXPECT_FALSE(setup.help.empty());
      EXPECT_EQ(setup.help.find('|'), std::string::npos);
      const bool flag = rows[i].name.back() != '=';
      EXPECT_EQ(setup.kind == EditorKind::Check, flag);
    }
  }
}

TEST(AttributeEditors, SelectingARowStoresWhatItsEditorShows) {
  const DefinitionTables defs = Defs({"align=DROP:left,Center|Alignment", "width=SIZE|Width"});
  std::vector<AttributeRow> rows = Rows({{"align=", "CENTER"}, {"width=", "5"}}, "a\r\nb");
  SelectAttributeRow(rows, 0, defs);
  EXPECT_EQ(rows[0].value, "Center");  // the list's spelling
  SelectAttributeRow(rows, 1, defs);
  EXPECT_EQ(rows[1].value, "5");
  SelectAttributeRow(rows, 2, defs);
  EXPECT_EQ(rows[2].value, "a b");  // the "*Other" box holds one line
}

TEST(AttributeEditors, ValuesGivenToEachEditor) {
  const DefinitionTables defs = Defs({"align=DROP:left,Center|Alignment", "bgcolor=COLOR|Colour",
                                      "nowrap=KEYWORD|No wrap", "width=SIZE|Width"});
  const std::vector<AttributeRow> rows =
      Rows({{"align=", ""}, {"bgcolor=", ""}, {"nowrap", ""}, {"width=", ""}, {"title=", ""}});
  const struct {
    int row;
    const char* given;
    std::optional<std::string> stored;
  } cases[] = {
      {0, "center", "Center"}, {0, "", ""}, {0, "middle", std::nullopt},
      {1, "#ff8", "#FF8000"},  {1, "00ff00", "#00FF00"}, {1, "", ""},
      {2, "1", "nowrap"},      {2, "", ""},
      {3, "50%", "50%"},       {4, "x y", "x y"},  // no options line: as given
      {5, "a\r\nb", "a b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EditorValueFor(SetupAttributeEditor(rows, c.row, defs), c.given), c.stored) << c.row << " " << c.given;
  }
}

}  // namespace
}  // namespace tavel
