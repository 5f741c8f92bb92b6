#include "tavel/inspector/CaretInspection.h"

#include <gtest/gtest.h>

#include "tavel/definitions/Definitions.h"

namespace tavel {
namespace {

DefinitionTables Defs() {
  return ParseDefinitions(
      "[tags]\r\ntable border=|table|Table\r\ntd width=|table|Cell\r\ntr|table|Row\r\n"
      "[checkfinish]\r\ntable\r\ntr\r\ntd\r\n");
}

TEST(CaretInspection, TheTagItsBytesRelatedTagsAndThePathBeforeTheCaret) {
  const std::string text = "<table><tr><td width=5>x";
  const CaretInspection found = InspectAtCaret(text, 14, 0, Defs());
  EXPECT_EQ(found.scan.CurTagName, "td");
  EXPECT_EQ(found.tagText, "<td width=5>");
  ASSERT_EQ(found.related.size(), 2u);
  EXPECT_EQ(found.related[0].name, "table");
  ASSERT_EQ(found.elements.entries.size(), 2u);
  EXPECT_EQ(found.elements.entries[1].text, "<tr>");
}

TEST(CaretInspection, NoTagOrNoDefinitionLeavesTheirPartsEmpty) {
  const CaretInspection between = InspectAtCaret("<table>x", 8, 0, Defs());
  EXPECT_FALSE(between.scan.found);
  EXPECT_EQ(between.tagText, "");
  EXPECT_EQ(between.elements.entries.size(), 1u);

  const CaretInspection unknown = InspectAtCaret("<blink>x", 2, 0, Defs());
  EXPECT_TRUE(unknown.scan.found);
  EXPECT_EQ(unknown.tagText, "<blink>");
  EXPECT_TRUE(unknown.related.empty());
}

}  // namespace
}  // namespace tavel
