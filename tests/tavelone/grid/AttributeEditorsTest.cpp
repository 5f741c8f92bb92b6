#include "tavelone/grid/AttributeEditors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavelone {
namespace {

using Items = std::vector<std::string>;

TEST(AttributeEditorsTest, OneKeyServesTheFlagAndTheValuedAttributeInAnyCase) {
  for (const char* entry : {"SIZE=VALUE|Size", "size=VALUE|Size", "  size  =VALUE|Size"}) {
    const std::vector<std::string> spinfo = {"width=ANY|w", entry};
    for (const char* name : {"size=", "size", "SIZE=", " size= "}) {
      const std::optional<OptionDefinition> option = FindOption(spinfo, name);
      ASSERT_TRUE(option) << entry << " / " << name;
      EXPECT_EQ(option->kind, "VALUE");
      EXPECT_EQ(option->description, "Size");
    }
  }
  EXPECT_FALSE(FindOption({"size=VALUE|x"}, "sizes="));
  EXPECT_FALSE(FindOption({"size=VALUE|x"}, "size=="));
}

TEST(AttributeEditorsTest, OptionSplitsIntoKindArgumentsAndDescription) {
  const std::vector<std::string> spinfo = {
      "broken entry without equals",
      "align=drop:Left,Right:x|Alignment|second line",
      "align=ANY|never reached",
      "face=DROPANY",
  };
  const std::optional<OptionDefinition> align = FindOption(spinfo, "align=");
  ASSERT_TRUE(align);
  EXPECT_EQ(align->kind, "DROP");
  EXPECT_EQ(align->arguments, "Left,Right:x");
  EXPECT_EQ(align->description, "Alignment|second line");
  const std::optional<OptionDefinition> face = FindOption(spinfo, "face=");
  ASSERT_TRUE(face);
  EXPECT_EQ(face->kind, "DROPANY");
  EXPECT_EQ(face->arguments, "");
  EXPECT_EQ(face->description, "");
  EXPECT_FALSE(FindOption(spinfo, "broken"));
}

TEST(AttributeEditorsTest, HelpIsDescriptionThenTheKindsLinesThenTheFooter) {
  const std::vector<std::string> spix = {"Footer", "drop=Pick one.", "VALUE=Digits.", "no equals", "DROP=Or none."};
  EXPECT_EQ(BuildHelpText("Alignment|of the cell", "DROP", spix),
            "Alignment\rof the cell\rPick one.\rOr none.\rFooter");
  EXPECT_EQ(BuildHelpText("Colour", "COLOR", spix), "Colour\rFooter");
  // An empty Special section leaves the help ending in an empty line.
  EXPECT_EQ(BuildHelpText("Colour", "COLOR", {}), "Colour\r");
}

TEST(AttributeEditorsTest, DropAndValueItems) {
  EXPECT_EQ(DropItems("left,right"), (Items{"left", "right"}));
  EXPECT_EQ(DropItems(",left,right"), (Items{"", "left", "right"}));
  EXPECT_EQ(DropItems("a,,b,"), (Items{"a", "", "b", ""}));
  EXPECT_EQ(DropItems(""), Items{""});
  EXPECT_EQ(ValueItems("1-7"), (Items{"", "1", "2", "3", "4", "5", "6", "7"}));
  EXPECT_EQ(ValueItems("7"), Items{""});
  EXPECT_EQ(ValueItems("3-1"), Items{""});
  EXPECT_EQ(ValueItems(" 2- 3"), (Items{"", "2", "3"}));
  EXPECT_EQ(ValueItems("x-2"), (Items{"", "0", "1", "2"}));
  EXPECT_EQ(ValueItems("1-99999999999").size(), static_cast<std::size_t>(kMaxValueItems + 1));
}

struct SetupCase {
  const char* kind;
  const char* arguments;
  const char* value;
  EditorKind editor;
  const char* text;
  int selected;
};

TEST(AttributeEditorsTest, EditorOfEachKindAndWhatItIsFilledWith) {
  const SetupCase cases[] = {
      {"ANY", "", "a b", EditorKind::Any, "a b", -1},
      {"COLOR", "", "#FF8000", EditorKind::Color, "FF8000", -1},
      {"COLOR", "", "red", EditorKind::Color, "red", -1},
      {"FILE", "", "a.htm", EditorKind::File, "a.htm", -1},
      {"VALUE", "", "12", EditorKind::Value, "12", -1},
      {"NONE", "", "nowrap", EditorKind::None, "", -1},
      {"DROPANY", "Arial,Verdana", "Times", EditorKind::DropAny, "Times", -1},
      {"DROPVALUE", "1-7", "3", EditorKind::DropValue, "3", -1},
      {"ODD", "", "v", EditorKind::Any, "//ODD//>v", -1},
      // DROP: the last item equal to the value, else the first empty one, else none.
      {"DROP", "left,right", "RIGHT", EditorKind::Drop, "RIGHT", 1},
      {"DROP", ",left,right", "", EditorKind::Drop, "", 0},
      {"DROP", "left,,right,", "center", EditorKind::Drop, "center", 1},
      {"DROP", "left,right", "center", EditorKind::Drop, "center", -1},
      {"DROP", "a,b,A", "a", EditorKind::Drop, "a", 2},
  };
  for (const SetupCase& c : cases) {
    const EditorSetup setup = SetUpEditor({c.kind, c.arguments, ""}, c.value);
    EXPECT_EQ(setup.editor, c.editor) << c.kind << " " << c.value;
    EXPECT_EQ(setup.text, c.text) << c.kind << " " << c.value;
    EXPECT_EQ(setup.selected, c.selected) << c.kind << " " << c.arguments << " " << c.value;
  }
  EXPECT_EQ(SetUpEditor({"DROPVALUE", "1-2", ""}, "").items, (Items{"", "1", "2"}));
  EXPECT_EQ(SetUpEditor({"DROP", "", ""}, "x").items, Items{""});
}

TEST(AttributeEditorsTest, KeyFiltersAcceptOnlyTheirCharacters) {
  for (char32_t key = 0; key < 300; ++key) {
    const bool digit = key >= U'0' && key <= U'9';
    EXPECT_EQ(KeyAccepted(KeyFilter::Digits, key), digit || key == 8) << static_cast<int>(key);
    const bool hex = digit || (key >= U'a' && key <= U'f') || (key >= U'A' && key <= U'F');
    EXPECT_EQ(KeyAccepted(KeyFilter::HexDigits, key), hex || key == 8) << static_cast<int>(key);
    EXPECT_TRUE(KeyAccepted(KeyFilter::Any, key));
  }
  for (const char32_t key : std::u32string(U"az09!@#$%^&*()-_=+[]{}<>;:~'.,/?")) {
    EXPECT_TRUE(KeyAccepted(KeyFilter::FileName, key)) << static_cast<int>(key);
  }
  for (const char32_t key : std::u32string(U"AZ \\\"|`\x08\x16\xe9\x20ac")) {
    EXPECT_FALSE(KeyAccepted(KeyFilter::FileName, key)) << static_cast<int>(key);
  }
}

}  // namespace
}  // namespace tavelone
