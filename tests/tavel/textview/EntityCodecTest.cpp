#include "tavel/textview/EntityCodec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tavel {
namespace {

using namespace std::string_literals;

constexpr html::Encoding kWestern = html::Encoding::Western;
constexpr html::Encoding kUtf8 = html::Encoding::Utf8;

std::string Shown(std::string_view raw, html::Encoding e = kWestern) { return DecodeStretch(raw, e).shown; }

// raw rewritten to show text.
std::string Rewritten(std::string_view raw, std::string_view text, html::Encoding e = kWestern) {
  return ReencodeStretch(raw, DecodeStretch(raw, e), text);
}

TEST(EntityCodec, ShowsTheTableEntitiesAsCharacters) {
  const struct {
    std::string raw;
    std::string shown;
  } cases[] = {
      {"Gr&uuml;&szlig;e &amp; mehr", "Gr\xFC\xDF" "e & mehr"},
      {"&auml;&Auml;&ouml;&Ouml;&uuml;&Uuml;&szlig;", "\xE4\xC4\xF6\xD6\xFC\xDC\xDF"},
      {"&lt;b&gt; &quot;x&quot;", "<b> \"x\""},
      {"  Hello  ", "Hello"},
      {"\r\n \t Hello \r\n\t", "Hello"},
      {" \t\r\n ", ""},
      {"&nbsp;", "&nbsp;"},                     // never a character
      {"&amp;lt;", "&lt;"},                     // decoded once, not twice
      {"&amp;quot; &amp;nbsp;", "&quot; &nbsp;"},
      {"&AUML; &Lt; &copy; &#169; &#xA9;", "&AUML; &Lt; &copy; &#169; &#xA9;"},
      {"AT&T & &lt &;", "AT&T & &lt &;"},
      {"a\r\nb", "a\rb"},
      {"a\rb\nc", "a\rb\rc"},                  // every line end is a line break
      {"a\r\n\t\tb\tc", "a\rbc"},              // TABs are not shown
      {"a\0b"s, "a&nbsp;b"},
  };
  for (const auto& c : cases) EXPECT_EQ(Shown(c.raw), c.shown) << c.raw;
  EXPECT_EQ(Shown("Gr&uuml;&szlig;e \xE6\x97\xA5 &lt;\xE9", kUtf8), "Gr\xC3\xBC\xC3\x9F" "e \xE6\x97\xA5 <\xE9");
}

TEST(EntityCodec, TypedTextBecomesHtml) {
  const struct {
    std::string typed;
    std::string html;
  } cases[] = {
      {"a < b \"c\"", "a &lt; b &quot;c&quot;"},
      {"Gr\xFC\xDF" "e & mehr > \xC4\xD6\xDC\xE4\xF6", "Gr&uuml;&szlig;e &amp; mehr &gt; &Auml;&Ouml;&Uuml;&auml;&ouml;"},
      {"&nbsp;", "&nbsp;"},
      {"&lt; &amp;", "&amp;lt; &amp;amp;"},     // shown as characters, so typed as text
      {"&copy; &#169; &#xA9;", "&copy; &#169; &#xA9;"},
      {"&copy &#; &#x; & x", "&amp;copy &amp;#; &amp;#x; &amp; x"},
      {"one\rtwo\r\nthree\nfour", "one\r\ntwo\r\nthree\r\nfour"},
      {"a\0b"s, "a&nbsp;b"},
      {"a\tb", "a\tb"},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeText(c.typed, kWestern), c.html) << c.typed;
  // In UTF-8 the letters of the table are two bytes; 0xE4 alone is no letter.
  EXPECT_EQ(EncodeText("\xC3\xA4\xC3\x9F\xE6\x97\xA5 \xE4 &#26085;", kUtf8), "&auml;&szlig;\xE6\x97\xA5 \xE4 &#26085;");
  EXPECT_EQ(EncodeText("\xC3\xA4\xE4", kWestern), "\xC3\xA4&auml;");
}

TEST(EntityCodec, EditorTextAndPieceText) {
  EXPECT_EQ(EditorTextFromPiece("one\rtwo\r"), "one\r\ntwo\r\n");
  EXPECT_EQ(PieceTextFromEditor("  \r\n one\r\ntwo\nthree\rfour \t\r\n "), "one\rtwo\rthree\rfour");
  EXPECT_EQ(PieceTextFromEditor(" \r\n\t"), "");
  EXPECT_EQ(PieceTextFromEditor(EditorTextFromPiece("a\r\rb")), "a\r\rb");
}

TEST(EntityCodec, AnUnchangedStretchKeepsEveryByte) {
  const std::string raws[] = {
      "  Hello  ", "\r\n\tGr&uuml;&szlig;e\n\tund\r&copy; \xE4 > \"x\"\t\r\n", "a\0b &amp;lt;"s, "&amp;quot;",
  };
  for (const std::string& raw : raws) EXPECT_EQ(Rewritten(raw, Shown(raw)), raw) << raw;
}

TEST(EntityCodec, OnlyTheEditedCharactersAreWrittenAnew) {
  const std::string raw = "\r\n\t<>Gr&uuml;&szlig;e \xE4 &copy; &amp;copy;\r\n\t\t\"2024\"\t\r\n";
  // The "<>" stand for a tag's ends in real pages; here they are text.
  const struct {
    std::string text;
    std::string written;
  } cases[] = {
      {"<>Gr\xFC\xDF" "e \xE4 &copy; &copy;\r\"2025\"",
       "\r\n\t<>Gr&uuml;&szlig;e \xE4 &copy; &amp;copy;\r\n\t\t\"2025\"\t\r\n"},
      {"<>Gr\xFC\xDF" "e \xE4\xF6 &copy; &copy; <b>\r\"2024\"",
       "\r\n\t<>Gr&uuml;&szlig;e \xE4&ouml; &copy; &amp;copy; &lt;b&gt;\r\n\t\t\"2024\"\t\r\n"},
      {"<>Gr\xFC\xDF" "e \xE4 &copy; &copy; \"2024\"",                  // a line break taken out
       "\r\n\t<>Gr&uuml;&szlig;e \xE4 &copy; &amp;copy; \"2024\"\t\r\n"},
      {"<>Gr\xFC\xDF" "e\r\r\xE4 &copy; &copy;\r\"2024\"",              // typed line breaks are CR LF
       "\r\n\t<>Gr&uuml;&szlig;e\r\n\r\n\xE4 &copy; &amp;copy;\r\n\t\t\"2024\"\t\r\n"},
      {"", "\r\n\t\t\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Rewritten(raw, c.text), c.written) << c.text;
}

// In a UTF-8 page the table's letters share their first byte; a letter
// changed into another is typed text all the same, written as its entity,
// as every other typed one is. Kept letters keep their bytes.
TEST(EntityCodec, AChangedCharacterIsTypedWhole) {
  const char* letters[] = {"\xC3\xA4", "\xC3\x84", "\xC3\xB6", "\xC3\x96", "\xC3\xBC", "\xC3\x9C", "\xC3\x9F"};
  const char* entities[] = {"&auml;", "&Auml;", "&ouml;", "&Ouml;", "&uuml;", "&Uuml;", "&szlig;"};
  for (std::size_t from = 0; from < 7; ++from) {
    for (std::size_t to = 0; to < 7; ++to) {
      if (from == to) continue;
      EXPECT_EQ(Rewritten(letters[from], letters[to], kUtf8), entities[to]) << from << " " << to;
      EXPECT_EQ(Rewritten("Gr"s + letters[from] + "n", "Gr"s + letters[to] + "n", kUtf8), "Gr"s + entities[to] + "n");
    }
  }
  const struct {
    std::string raw;
    std::string text;
    std::string written;
  } cases[] = {
      {"\xC3\xA4 \xC3\xA4", "\xC3\xA4 \xC3\xB6", "\xC3\xA4 &ouml;"},
      // Other characters that share bytes are written as themselves.
      {"\xE6\x97\xA5", "\xE6\x97\xA6", "\xE6\x97\xA6"},
      {"a\xE6\x97\xA5\xC3\xA4", "a\xE6\x9C\xAC\xC3\xA4", "a\xE6\x9C\xAC\xC3\xA4"},
      // A byte that is no character stays a byte of its own.
      {"\xC3x", "\xC3\xB6", "&ouml;"},
  };
  for (const auto& c : cases) {
    const std::string written = Rewritten(c.raw, c.text, kUtf8);
    EXPECT_EQ(written, c.written) << testing::PrintToString(c.raw);
    EXPECT_EQ(Shown(written, kUtf8), c.text);
  }
}

TEST(EntityCodec, TabsStayWithTheLineTheyIndent) {
  const std::string raw = "one\r\n\t\ttwo\tthree";  // shown "one\rtwothree"
  const struct {
    std::string text;
    std::string written;
  } cases[] = {
      {"one\rnew\rtwothree", "one\r\nnew\r\n\t\ttwo\tthree"},   // a line typed before "two"
      {"one new\rtwothree", "one new\r\n\t\ttwo\tthree"},
      {"one\rXtwothree", "one\r\n\t\tXtwo\tthree"},           // typed at the start of the line
      {"onetwothree", "onetwo\tthree"},                        // lines joined: the indentation goes
      {"one\rtwoXthree", "one\r\n\t\ttwo\tXthree"},
      {"one\rtwhree", "one\r\n\t\ttwhree"},                   // a TAB goes with a removed neighbour
  };
  for (const auto& c : cases) EXPECT_EQ(Rewritten(raw, c.text), c.written) << c.text;
}

// Typed text next to kept text: a reference the view shows as it stands
// means that reference however it came to be typed (over other text, next
// to kept text, or by completing a bare one); only one left whole keeps its
// source spelling. Anything else never joins with its new neighbours.
TEST(EntityCodec, TypedTextFollowsOneRuleWhateverWasThere) {
  const struct {
    std::string raw;
    std::string text;
    std::string written;
  } cases[] = {
      {"x", "&copy;", "&copy;"},
      {"c", "&copy;", "&copy;"},
      {"copy", "&copy;", "&copy;"},
      {"&co", "&copy;", "&copy;"},
      {"a&nbsp", "a&nbsp;", "a&nbsp;"},
      {"&amp;c", "&copy; x", "&copy; x"},
      {"a\0b"s, "a&nbXsp;b", "a&nbXsp;b"},
      {"&#16", "&#169;", "&#169;"},
      // Left whole, a reference keeps its bytes, even one spelt as text.
      {"&amp;copy; a", "&copy; b", "&amp;copy; b"},
      {"&copy; a", "&copy; b", "&copy; b"},
      // The table's entities are shown as characters, so spelt out they are
      // text, typed or completed.
      {"l", "&lt;", "&amp;lt;"},
      {"x &lt y", "x &lt; y", "x &amp;lt; y"},
      {"x &lxt; y", "x &lt; y", "x &amp;lt; y"},
      {"&", "&amp;", "&amp;amp;"},
      // A lone CR and a lone LF brought together stay two line breaks.
      {"a\rb\nc", "a\r\rc", "a\r\r\nc"},
  };
  for (const auto& c : cases) {
    const std::string written = Rewritten(c.raw, c.text);
    EXPECT_EQ(written, c.written) << testing::PrintToString(c.raw) << " -> " << c.text;
    EXPECT_EQ(Shown(written), c.text) << c.raw;
  }
}

// What a rewritten stretch must show for a piece text: TABs are not shown and
// a NUL comes out as "&nbsp;".
std::string ExpectedShown(const std::string& text) {
  std::string shown;
  for (const char c : text) {
    if (c == '\t') continue;
    shown += c == '\0' ? "&nbsp;"s : std::string(1, c);
  }
  return shown;
}

class AnyEdit : public testing::TestWithParam<html::Encoding> {};

INSTANTIATE_TEST_SUITE_P(BothEncodings, AnyEdit, testing::Values(kWestern, kUtf8));

TEST_P(AnyEdit, ShowsExactlyWhatWasTypedAndKeepsTheBlankEnds) {
  const html::Encoding encoding = GetParam();
  std::vector<std::string> sourceTokens = {
      "a", "b", "l", "t", "x", ";", "&", "#", "1", " ", "  ", "\t", "\r\n", "\r", "\n", "\xE4", ">", "\"",
      "&lt;", "&gt;", "&amp;", "&quot;", "&auml;", "&szlig;", "&nbsp;", "&copy;", "&#169;", "&lt", "\0"s};
  std::vector<std::string> typedTokens = {
      "a", "l", "t", ";", "&", "#", "1", " ", "\t", "\r", "\xE4", "\xDF", "<", ">", "\"", "&lt;", "&nbsp;",
      "&copy;", "&amp;", "\0"s};
  if (encoding == kUtf8) {
    for (auto* tokens : {&sourceTokens, &typedTokens}) {
      tokens->insert(tokens->end(), {"\xC3\xA4", "\xC3\x9F", "\xE6\x97\xA5", "\xC3"});
    }
  }
  std::mt19937 random(2024);
  const auto pick = [&](const std::vector<std::string>& tokens) {
    return tokens[std::uniform_int_distribution<std::size_t>(0, tokens.size() - 1)(random)];
  };
  for (int round = 0; round < 3000; ++round) {
    std::string raw;
    for (int i = std::uniform_int_distribution<int>(0, 14)(random); i > 0; --i) raw += pick(sourceTokens);
    const DecodedStretch decoded = DecodeStretch(raw, encoding);

    std::string edited = EditorTextFromPiece(decoded.shown);
    for (int edits = std::uniform_int_distribution<int>(1, 3)(random); edits > 0; --edits) {
      const std::size_t at = std::uniform_int_distribution<std::size_t>(0, edited.size())(random);
      if (random() % 2 == 0 && at < edited.size()) {
        edited.erase(at, std::uniform_int_distribution<std::size_t>(1, 3)(random));
      } else {
        edited.insert(at, pick(typedTokens));
      }
    }
    const std::string text = PieceTextFromEditor(edited);
    const std::string written = ReencodeStretch(raw, decoded, text);

    ASSERT_EQ(Shown(written, encoding), ExpectedShown(text)) << "raw: " << testing::PrintToString(raw)
                                                   << " text: " << testing::PrintToString(text);
    EXPECT_EQ(written.substr(0, decoded.coreStart), raw.substr(0, decoded.coreStart));
    const std::size_t tail = raw.size() - decoded.coreStart - decoded.coreLength;
    EXPECT_EQ(written.substr(written.size() - tail), raw.substr(raw.size() - tail));
  }
}

}  // namespace
}  // namespace tavel
