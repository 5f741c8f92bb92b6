#include "tavel/inspector/CaretInspection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tavel/definitions/Definitions.h"
#include "tests/tavel/ShippedDefinitions.h"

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

const DefinitionTables& Shipped() { return testing_support::ShippedDefinitions(); }

// A refresh that resumes from checkpoints must give what scans of the whole
// text give: the tag, the path and the matching tag.
void ExpectSameAsWholeText(const std::string& text, long caret, CaretCheckpoints& checkpoints) {
  const DefinitionTables& defs = Shipped();
  const CaretInspection kept = InspectAtCaret(text, caret, 0, defs, checkpoints);
  const auto where = [&] { return "caret " + std::to_string(caret) + " of " + std::to_string(text.size()); };

  const TagScan scan = ScanTagAtCaret(text, caret, 0, defs.TagDefs);
  EXPECT_EQ(kept.scan.found, scan.found) << where();
  EXPECT_EQ(kept.scan.CurTagStart, scan.CurTagStart) << where();
  EXPECT_EQ(kept.scan.CurTagLength, scan.CurTagLength) << where();

  const ElementScan path = ElementPathBeforeCaret(text, caret, defs.CheckFinishTags);
  ASSERT_EQ(kept.elements.entries.size(), path.entries.size()) << where();
  for (std::size_t i = 0; i < path.entries.size(); ++i) {
    EXPECT_EQ(kept.elements.entries[i].text, path.entries[i].text) << where() << " entry " << i;
    EXPECT_EQ(kept.elements.entries[i].position, path.entries[i].position) << where() << " entry " << i;
  }
  EXPECT_EQ(kept.elements.selectedRow, path.selectedRow) << where();
  EXPECT_EQ(kept.elements.capped, path.capped) << where();
  EXPECT_EQ(kept.elements.text, path.text) << where();
  EXPECT_EQ(kept.elements.fixes, 0) << where();

  const TagMatch match = MatchingTag(text, caret, defs.CheckFinishTags);
  EXPECT_EQ(kept.match.kind, match.kind) << where();
  EXPECT_EQ(kept.match.tagStart, match.tagStart) << where();
  EXPECT_EQ(kept.match.tagLength, match.tagLength) << where();
  EXPECT_EQ(kept.match.partnerStart, match.partnerStart) << where();
  EXPECT_EQ(kept.match.partnerLength, match.partnerLength) << where();
}

// Typing, pasting and cutting anywhere on a page many checkpoints long:
// before, inside and after the kept states, deletions across several of
// them, tags cut in two or joined at a state, comments and quoted values
// opened or closed far before the caret, and UTF-8 text. The edits since
// the last refresh are told by their lowest offset, as the text area
// reports them, and the caret lands anywhere, also inside a tag or a
// multi-byte character.
void EditAtRandom(std::string text, unsigned seed, int rounds, std::size_t spacing) {
  const char* const pieces[] = {
      "<p>", "</p>", "<td>", "</TD>", "<tr>", "</tr>", "<ul>", "<li>", "</li>", "</ul>", "<table>", "</table>",
      "<div class=x>", "</div>", "<b>", "</b>", "<br>", "x", " ", "\r\n", "<!-- <p> -->", "<!--", "-->", "<", ">",
      "\"", "'", "<td title=\"a>b\">", "<p\r\nclass=c>", "</li\t>", "<a href='<p>'>", "caf\xC3\xA9",
      "\xE6\x97\xA5\xE6\x9C\xAC", "<p title=\"\xC3\xBC>\">", "\xF0\x9F\x98\x80", "<p title=", "="};
  std::mt19937 random(seed);
  const auto piece = [&] { return std::string(pieces[random() % std::size(pieces)]); };
  const auto offset = [&] { return static_cast<std::size_t>(random() % (text.size() + 1)); };
  // Kept states lie just after a tag or at the "<" that cut one short:
  // edits right there test where they end.
  const auto nearTagEdge = [&] {
    const std::size_t edge = text.find_first_of("<>", offset());
    if (edge == std::string::npos) return text.size();
    return std::min(text.size(), edge + random() % 2);
  };
  CaretCheckpoints checkpoints(spacing);
  for (int round = 0; round < rounds; ++round) {
    const int edits = static_cast<int>(random() % 4);
    std::size_t lowest = text.size();
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = random() % 2 ? offset() : nearTagEdge();
      std::size_t removed = 0;
      std::string inserted;
      switch (random() % 4) {
        case 0:  // a few bytes typed
          inserted = piece();
          break;
        case 1:  // a short cut, maybe through a tag
          removed = random() % 8;
          break;
        case 2:  // a long cut across several checkpoints
          removed = random() % (3 * std::max<std::size_t>(spacing, 2048));
          break;
        case 3:  // a block pasted
          for (int i = 0, n = static_cast<int>(random() % 200); i < n; ++i) inserted += piece();
          break;
      }
      removed = std::min(removed, text.size() - at);
      text.replace(at, removed, inserted);
      lowest = std::min(lowest, at);
    }
    if (edits > 0) checkpoints.TextChangedFrom(lowest);
    for (int c = 0; c < 3; ++c) {
      // Near the end, where typing usually happens, or anywhere.
      const std::size_t caret = c == 0 ? text.size() - std::min<std::size_t>(text.size(), random() % 64) : offset();
      ExpectSameAsWholeText(text, static_cast<long>(caret), checkpoints);
      if (testing::Test::HasFailure()) return;
    }
  }
}

std::string RandomPage(unsigned seed, std::size_t size) {
  const char* const pieces[] = {"<table>", "<tr><td>", "cell ", "</td></tr>", "</table>", "<p>", "text ",
                                "\r\n", "<ul><li>", "</li></ul>", "<!-- note -->", "<b>", "</b>", "caf\xC3\xA9 "};
  std::mt19937 random(seed);
  std::string page;
  while (page.size() < size) page += pieces[random() % std::size(pieces)];
  return page;
}

TEST(CaretInspection, CheckpointsGiveWhatWholeTextScansGiveAfterRandomEdits) {
  // A state after nearly every tag, a few tags apart, and as the editor
  // keeps them.
  for (const std::size_t spacing : {std::size_t{1}, std::size_t{200}, ElementCheckpoints::kSpacing}) {
    EditAtRandom(RandomPage(1, 6 * ElementCheckpoints::kSpacing), 11, 200, spacing);
  }
}

// Idle slices scan on to the end of the page and stop where the scans stop:
// here at a tag whose quoted value never ends.
TEST(CaretInspection, WarmingScansOnUntilTheScansEnd) {
  const std::string page = RandomPage(3, 40 * 1024);
  const std::size_t open = page.find('<', page.size() / 2);
  const std::string list = Shipped().CheckFinishTags;
  struct Case {
    std::string text;
    std::size_t reaches;  // the last state lies within a spacing of this
  };
  for (const Case& c : {Case{page, page.size()}, Case{page.substr(0, open) + "<a title=\"x" + page.substr(open), open}}) {
    CaretCheckpoints checkpoints(200);
    int slices = 0;
    while (checkpoints.Warm(c.text, 1000, list) && slices < 1000) ++slices;
    EXPECT_GT(slices, 10);
    EXPECT_LT(slices, 1000);
    EXPECT_LE(checkpoints.elements.LastState(), c.reaches);
    EXPECT_GT(checkpoints.elements.LastState() + 400, c.reaches);
    EXPECT_GT(checkpoints.tags.LastPoint() + 400, c.reaches);
    ExpectSameAsWholeText(c.text, static_cast<long>(c.text.size()), checkpoints);
  }
}

// Near the path's cap of 65,535 entries, edits move the page across it.
TEST(CaretInspection, CheckpointsKeepTheCapAcrossEdits) {
  std::string page;
  for (int i = 0; i < 65530; ++i) page += "<div>";
  EditAtRandom(page + RandomPage(2, 2 * ElementCheckpoints::kSpacing), 12, 12, 4096);
}

}  // namespace
}  // namespace tavel
