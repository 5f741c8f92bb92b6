#include "tavel/resources/StringTable.h"

#include <gtest/gtest.h>

namespace tavel {
namespace {

TEST(StringTable, HoldsTheProgramsOwnTextsAsWritten) {
  EXPECT_EQ(ResourceText(200), "Tavelline HTML Editor");
  EXPECT_EQ(ResourceText(277), "Standart &arrange");
  EXPECT_EQ(ResourceText(311), "Mussing or incorrect definition file:|$");
  EXPECT_EQ(ResourceText(125), "Html document (*.htm; *.html; *.htt)");
  EXPECT_EQ(ResourceText(999), "");
}

TEST(StringTable, EveryNumberTheProgramAsksForExists) {
  for (const int id : {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 120, 121, 122, 125,
                       126, 130, 200, 201, 210, 211, 215, 220, 221, 222, 223, 224, 225, 226, 227,
                       240, 241, 250, 251, 252, 253, 254, 255, 270, 271, 272, 273, 274, 275, 276,
                       277, 278, 279, 280, 290, 291, 300, 301, 310, 311, 320, 321, 322, 330, 331,
                       332, 333, 340, 350, 360, 361}) {
    EXPECT_FALSE(ResourceText(id).empty()) << id;
  }
}

TEST(StringTable, MessageTextFillsTheValueBeforeTheLineBreaks) {
  EXPECT_EQ(MessageText(311, "/opt/t/tavel.def"), "Mussing or incorrect definition file:\r/opt/t/tavel.def");
  // A "|" that comes in with the value becomes a line break too.
  EXPECT_EQ(MessageText(321, "a|b"), "Error loading file:\ra\rb");
  EXPECT_EQ(MessageText(361, "3"), "3 fixes");
}

TEST(StringTable, FillTextReplacesBothPlaceholdersOnce) {
  EXPECT_EQ(FillText(101, "1.00", "2"), "Tavelline Version 1.00 [beta 2]");
  EXPECT_EQ(FillText(201, "/tmp/100%.htm"), "Tavelline HTML Editor - /tmp/100%.htm");
}

TEST(StringTable, StripAccessKeys) {
  EXPECT_EQ(StripAccessKeys("Save &as..."), "Save as...");
  EXPECT_EQ(StripAccessKeys("Fish && &Chips"), "Fish & Chips");
}

}  // namespace
}  // namespace tavel
