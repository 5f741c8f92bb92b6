// Apply after the text changed under the grid: the user's grid edits go onto
// the same tag as it is now, or nowhere.

#include "tavelone/grid/GridEdits.h"

#include <gtest/gtest.h>

namespace tavelone {
namespace {

using Cells = std::vector<std::string>;

// <font size=3 class=x> at position 5, as the earlier refresh showed it.
const GridSnapshot kBefore{{"FONT", "5-21", "size=", "3", "color=", "", "other...", "class=x"},
                           "<font size=3 class=x>"};
// The user set the colour and left the rest.
const Cells kEdited{"FONT", "5-21", "size=", "3", "color=", "red", "other...", "class=x"};

TEST(GridEditsTest, EditsGoOntoTheSameTagAsItIsNow) {
  const struct {
    const char* what;
    GridSnapshot now;
    Cells applied;
  } cases[] = {
      {"typed inside the tag: the typing stays, the edit is added",
       {{"FONT", "5-21", "size=", "4", "color=", "", "other...", "class=y"}, "<font size=4 class=y>"},
       {"FONT", "5-21", "size=", "4", "color=", "red", "other...", "class=y"}},
      {"moved by text put in before it",
       {{"FONT", "8-21", "size=", "3", "color=", "", "other...", "class=x"}, "<font size=3 class=x>"},
       {"FONT", "8-21", "size=", "3", "color=", "red", "other...", "class=x"}},
      {"the edited value was typed over too: the grid's edit wins",
       {{"FONT", "5-26", "size=", "3", "color=", "blue", "other...", "class=x"}, "<font size=3 color=blue class=x>"},
       {"FONT", "5-26", "size=", "3", "color=", "red", "other...", "class=x"}},
  };
  for (const auto& c : cases) {
    const std::optional<Cells> applied = CarryGridEdits(kBefore, kEdited, c.now);
    ASSERT_TRUE(applied) << c.what;
    EXPECT_EQ(*applied, c.applied) << c.what;
  }
}

TEST(GridEditsTest, AnotherTagTakesNoEdits) {
  const struct {
    const char* what;
    GridSnapshot now;
  } cases[] = {
      {"another tag of the same kind elsewhere",
       {{"FONT", "40-21", "size=", "3", "color=", "", "other...", "class=z"}, "<font size=3 class=z>"}},
      {"another kind of tag at the same place",
       {{"B", "5-14", "class=", "x", "other...", ""}, "<b class=x>"}},
      {"the same place, other rows", {{"FONT", "5-21", "size=", "3", "face=", "", "other...", "class=x"}, "<font>"}},
      {"no tag at the caret", {{}, ""}},
  };
  for (const auto& c : cases) EXPECT_FALSE(CarryGridEdits(kBefore, kEdited, c.now)) << c.what;
}

}  // namespace
}  // namespace tavelone
