#include "tavel/textview/TextPieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavel {
namespace {

using namespace std::string_literals;

const std::vector<std::string> kUnformatted = {"pre", "script"};

std::vector<std::string> ShownTexts(std::string_view source) {
  std::vector<std::string> texts;
  for (const TextPiece& piece : CollectTextPieces(source, kUnformatted, html::Encoding::Western)) texts.push_back(piece.text);
  return texts;
}

// source after the pieces' texts were set to texts, in order.
std::string Edited(std::string_view source, const std::vector<std::string>& texts,
                   html::Encoding encoding = html::Encoding::Western) {
  std::vector<TextPiece> pieces = CollectTextPieces(source, kUnformatted, encoding);
  EXPECT_EQ(pieces.size(), texts.size());
  for (std::size_t i = 0; i < pieces.size() && i < texts.size(); ++i) pieces[i].text = texts[i];
  return WriteBackTextPieces(source, pieces);
}

using Texts = std::vector<std::string>;

TEST(TextPieces, ListsTheTextBetweenTags) {
  const struct {
    std::string source;
    Texts texts;
  } cases[] = {
      {"<p>Gr&uuml;&szlig;e &amp; mehr</p>", {"Gr\xFC\xDF" "e & mehr"}},
      {"<b>  Hello  </b>", {"Hello"}},
      {"before<p>\r\n\t<b>bold</b> tail\r\n</p>after", {"before", "bold", "tail", "after"}},
      {"<p>a<!-- a > b <i>x</i> -->b</p>", {"a", "b"}},
      {"<p>a<!-- never closed > x", {"a"}},
      {"<p>a<br never closed", {"a"}},
      {"<!-->x", {"x"}},
      {"<p><!-->x<!--->y</p>", {"x", "y"}},
      {"a<PRE class=x> keep\r\n me </Pre>b<pre>rest to the end", {"a", "b"}},
      // Only the exact name opens unformatted content, and only its own end
      // tag ends it; ">" in a quoted value ends no tag.
      {"<preview>a tag of its own</preview>shown", {"a tag of its own", "shown"}},
      {"<pre>a</prefix>b</pre  >c", {"c"}},
      {"<script>x('</script'+'>');</script>z", {"z"}},
      {"<a title=\"a > b\">text</a>", {"text"}},
      {"<p>\r\n\t \r\n</p>   ", {}},
      {"no tags at all", {"no tags at all"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownTexts(c.source), c.texts) << c.source;
}

TEST(TextPieces, RemembersWhereEachStretchStands) {
  const std::string source = "<p>\r\n  one  </p><!-- x -->two<b>  </b>three";
  const std::vector<TextPiece> pieces = CollectTextPieces(source, kUnformatted, html::Encoding::Western);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].offset, 3u);
  EXPECT_EQ(pieces[0].raw, "\r\n  one  ");
  EXPECT_EQ(pieces[1].offset, 26u);
  EXPECT_EQ(pieces[1].raw, "two");
  EXPECT_EQ(pieces[2].offset, 38u);
  EXPECT_EQ(pieces[2].raw, "three");
  for (const TextPiece& piece : pieces) EXPECT_EQ(piece.text, piece.decoded.shown);

  std::vector<TextPiece> blank;
  AddTextPiece(blank, " \t\r\n", 0, html::Encoding::Western);
  EXPECT_TRUE(blank.empty());
}

TEST(TextPieces, WithoutEditsThePageComesBackByteForByte) {
  const std::string pages[] = {
      "<b>  Hello  </b>",
      "<p>Gr&uuml;&szlig;e\n\tund &copy;\r&nbsp;\xE4 > \"x\"</p>\r\n<pre>\ta &amp; b</pre>\0tail"s,
      "<p>unclosed &lt tag <b class=\"x\"",
  };
  for (const std::string& page : pages) {
    for (const html::Encoding e : {html::Encoding::Western, html::Encoding::Utf8}) {
      EXPECT_EQ(WriteBackTextPieces(page, CollectTextPieces(page, kUnformatted, e)), page) << page;
    }
  }
}

// The entity characters are the page's own: two bytes each in UTF-8. Typed
// characters the page can hold stay as they are; the text area has already
// turned the others into references.
TEST(TextPieces, Utf8PagesShowAndWriteTheirOwnCharacters) {
  const std::string source = "<p>Gr&uuml;&szlig;e \xE6\x97\xA5\xE6\x9C\xAC</p><p>\xE9x</p>";
  std::vector<TextPiece> pieces = CollectTextPieces(source, kUnformatted, html::Encoding::Utf8);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].text, "Gr\xC3\xBC\xC3\x9F" "e \xE6\x97\xA5\xE6\x9C\xAC");
  EXPECT_EQ(Edited(source, {"Gr\xC3\xBC\xC3\x9F" "e \xE6\x97\xA5 \xC3\xB6\xE2\x80\x94 <", "\xE9x!"},
                   html::Encoding::Utf8),
            "<p>Gr&uuml;&szlig;e \xE6\x97\xA5 &ouml;\xE2\x80\x94 &lt;</p><p>\xE9x!</p>");
}

TEST(TextPieces, AnEditedPieceIsWrittenAtItsOwnPlaceOnly) {
  const std::string source = "<td>\r\n\tGr&uuml;&szlig;e\r\n</td><td> a\tb </td><pre>x</pre>  last ";
  EXPECT_EQ(Edited(source, {"Gr\xFC\xDF" "e & mehr", "ab", "last"}),
            "<td>\r\n\tGr&uuml;&szlig;e &amp; mehr\r\n</td><td> a\tb </td><pre>x</pre>  last ");
  EXPECT_EQ(Edited(source, {"Gr\xFC\xDF" "e", "a < b \"c\"", "first"}),
            "<td>\r\n\tGr&uuml;&szlig;e\r\n</td><td> a\t &lt; b &quot;c&quot; </td><pre>x</pre>  first ");
  EXPECT_EQ(Edited(source, {"", "b", "last\rline"}),
            "<td>\r\n\t\r\n</td><td> b </td><pre>x</pre>  last\r\nline ");
}

TEST(TextPieces, BigPagesAreListedWhole) {
  std::string source;
  for (int i = 0; i < 40000; ++i) source += "<b>" + std::to_string(i) + "</b>\r\n";
  std::vector<TextPiece> pieces = CollectTextPieces(source, kUnformatted, html::Encoding::Western);
  ASSERT_EQ(pieces.size(), 40000u);
  EXPECT_EQ(pieces.back().text, "39999");
  pieces.back().text = "last";
  pieces[35000].text = "far";
  std::string expected = source;
  expected.replace(expected.rfind("39999"), 5, "last");
  expected.replace(expected.find("<b>35000<"), 8, "<b>far");
  EXPECT_EQ(WriteBackTextPieces(source, pieces), expected);
}

TEST(TextPieces, APieceWhosePlaceChangedIsNotWritten) {
  const std::string source = "<p>one</p><p>two</p>";
  std::vector<TextPiece> pieces = CollectTextPieces(source, kUnformatted, html::Encoding::Western);
  pieces[0].text = "ONE";
  pieces[1].text = "TWO";
  EXPECT_EQ(WriteBackTextPieces("<p>one</p><p>tw0</p>", pieces), "<p>ONE</p><p>tw0</p>");
  EXPECT_EQ(WriteBackTextPieces("<p>", pieces), "<p>");
}

TEST(TextPieces, ChangedSpanIsTheSmallestReplacement) {
  const struct {
    std::string before;
    std::string after;
    std::size_t start;
    std::size_t length;
    std::string bytes;
  } cases[] = {
      {"same", "same", 4, 0, ""},
      {"<p>one</p>", "<p>ONE</p>", 3, 3, "ONE"},
      {"aaa", "aaaa", 3, 0, "a"},
      {"abc", "", 0, 3, ""},
      {"", "new", 0, 0, "new"},
  };
  for (const auto& c : cases) {
    const TextChange change = ChangedSpan(c.before, c.after);
    EXPECT_EQ(change.start, c.start) << c.before;
    EXPECT_EQ(change.length, c.length) << c.before;
    EXPECT_EQ(change.bytes, c.bytes) << c.before;
    EXPECT_EQ(std::string(c.before).replace(change.start, change.length, change.bytes), c.after);
  }
}

}  // namespace
}  // namespace tavel
