// The commands that work on a page's bytes (Insert, Complete last tag, Check
// and fix, the four arrange styles) on a UTF-8 page with multi-byte text
// right against its tags: whatever they insert or move, every character of
// the page stays whole, and only what the command adds is new.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "html/Encoding.h"
#include "tavel/commands/TagInsertion.h"
#include "tavel/definitions/Definitions.h"
#include "tavel/inspector/ElementPath.h"
#include "tavel/tools/SourceArranger.h"
#include "tests/tavel/ShippedDefinitions.h"

namespace tavel {
namespace {

// Greek, Japanese, Cyrillic and accented Latin text touching the tags on
// both sides, with CR LF, LF and TAB between them.
constexpr std::string_view kPage =
    "<html><head><title>Café — 日本</title></head>\r\n"
    "<body><p>Ελληνικά<b>日本語</b>テキスト\r\n"
    "<ul><li>éè<li>中文\n"
    "</ul><div>\tЖ<p>漢字</div>€\r\n"
    "<pre>前\r\n  後</pre><table><tr><td>ü<td>ß</table>\r\n"
    "</body></html>";

const DefinitionTables& Shipped() { return testing_support::ShippedDefinitions(); }

bool OnBoundary(std::string_view text, long offset) {
  return html::CharacterStart(text, static_cast<std::size_t>(offset), html::Encoding::Utf8) ==
         static_cast<std::size_t>(offset);
}

// The page's characters other than blanks, in order: what arranging may not
// change.
std::string WithoutBlanks(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') kept += c;
  }
  return kept;
}

// True when removing the given ASCII-only insertions gives the page back:
// the command only added whole tags between characters.
bool OnlyInserted(std::string_view result, std::string_view page) {
  std::size_t p = 0;
  for (std::size_t r = 0; r < result.size(); ++r) {
    if (p < page.size() && result[r] == page[p]) {
      ++p;
    } else if (static_cast<unsigned char>(result[r]) >= 0x80) {
      return false;  // an inserted byte may only be ASCII
    }
  }
  return p == page.size();
}

TEST(Utf8PageCommands, InsertAndCompleteLandOnCharacterBoundaries) {
  ASSERT_TRUE(html::IsValidUtf8(kPage));
  const auto& defs = Shipped();
  for (long caret = 0; caret <= static_cast<long>(kPage.size()); ++caret) {
    if (!OnBoundary(kPage, caret)) continue;  // the text area never puts the caret there

    const auto insert = PlanInsertTag(kPage, caret, 0, "b", defs.Presets);
    if (!insert) continue;
    EXPECT_TRUE(OnBoundary(kPage, insert->position)) << "insert at caret " << caret;
    std::string inserted(kPage);
    inserted.insert(static_cast<std::size_t>(insert->position), insert->bytes);
    EXPECT_TRUE(html::IsValidUtf8(inserted)) << "insert at caret " << caret;
    EXPECT_TRUE(OnBoundary(inserted, insert->caret)) << "insert at caret " << caret;

    const std::string end = CompletionEndTag(ElementPathBeforeCaret(kPage, caret, defs.CheckFinishTags));
    EXPECT_TRUE(html::IsValidUtf8(end)) << "complete at caret " << caret;
  }
}

TEST(Utf8PageCommands, CheckAndFixOnlyAddsWholeEndTags) {
  const auto& defs = Shipped();
  const ElementScan fixed = CheckElements(kPage, defs.CheckFinishTags, true);
  EXPECT_GT(fixed.fixes, 0);  // the page leaves list items and paragraphs open
  EXPECT_TRUE(html::IsValidUtf8(fixed.text));
  EXPECT_TRUE(OnlyInserted(fixed.text, kPage));
  for (const ElementEntry& entry : CheckElements(kPage, defs.CheckFinishTags, false).entries) {
    EXPECT_TRUE(OnBoundary(kPage, entry.position - 1)) << entry.text;
  }
}

TEST(Utf8PageCommands, ArrangingMovesOnlyBlanks) {
  const auto& defs = Shipped();
  for (const ArrangeStyle style :
       {ArrangeStyle::Detail, ArrangeStyle::Standard, ArrangeStyle::Smart, ArrangeStyle::Compact}) {
    const std::string arranged = ArrangeSource(kPage, defs.CheckFinishTags, defs.UnformattedTags, style);
    EXPECT_TRUE(html::IsValidUtf8(arranged)) << static_cast<int>(style);
    EXPECT_EQ(WithoutBlanks(arranged), WithoutBlanks(kPage)) << static_cast<int>(style);
    EXPECT_NE(arranged.find("前\r\n  後"), std::string::npos) << "pre content kept, style " << static_cast<int>(style);
  }
}

}  // namespace
}  // namespace tavel
