// Plain-text search with and without matching case, for whole words, in
// both encodings and both directions.

#include "html/TextSearch.h"

#include <gtest/gtest.h>

#include <string>

#include "html/CodePage.h"

namespace {

using html::Encoding;

struct Case {
  const char* name;
  std::string text;   // UTF-8 source; converted for a Western case
  std::string needle;
  Encoding encoding;
  bool matchCase;
  bool wholeWord;
  long start;  // -1: no match
  long end;
};

std::string InEncoding(const std::string& utf8, Encoding e) {
  return e == Encoding::Utf8 ? utf8 : html::Utf8ToAnsi(utf8);
}

TEST(TextSearchTest, FindsTheFirstMatchForwards) {
  const Case cases[] = {
      {"ascii", "Hello World", "world", Encoding::Utf8, false, false, 6, 11},
      {"ascii match case", "Hello World", "world", Encoding::Utf8, true, false, -1, -1},
      {"umlaut upper in page", "Der Ärger", "ärger", Encoding::Utf8, false, false, 4, 10},
      {"umlaut lower in page", "ÜBERMUT über", "über", Encoding::Utf8, false, false, 0, 5},
      {"umlaut match case", "ÜBERMUT über", "über", Encoding::Utf8, true, false, 9, 14},
      {"greek final sigma", "ΟΔΟΣ", "οδος", Encoding::Utf8, false, false, 0, 8},
      {"cyrillic", "Москва", "МОСКВА", Encoding::Utf8, false, false, 0, 12},
      {"kelvin sign has another length", "5 \u212A", "k", Encoding::Utf8, false, false, 2, 5},
      {"sharp s is no ss", "STRASSE", "straße", Encoding::Utf8, false, false, -1, -1},
      {"capital sharp s", "GROẞ", "groß", Encoding::Utf8, false, false, 0, 6},
      {"western umlaut", "Der Ärger", "ärger", Encoding::Western, false, false, 4, 9},
      {"western s caron", "ŠKODA", "škoda", Encoding::Western, false, false, 0, 5},
      {"western y diaeresis", "ŸES", "ÿes", Encoding::Western, false, false, 0, 3},
      {"western oe", "ŒUVRE", "œuvre", Encoding::Western, false, false, 0, 5},
      {"western times sign is no letter", "×÷", "÷", Encoding::Western, false, false, 1, 2},
      {"whole word ascii", "cat concat cat", "cat", Encoding::Utf8, false, true, 0, 3},
      {"whole word after umlaut", "über ber", "ber", Encoding::Utf8, false, true, 6, 9},
      {"whole word before umlaut", "Bärü bär", "bär", Encoding::Utf8, false, true, 7, 11},
      {"whole word western", "über ber", "ber", Encoding::Western, false, true, 5, 8},
      {"whole word cjk", "日本語 本", "本", Encoding::Utf8, false, true, 10, 13},
      {"whole word digits", "a1b ab", "ab", Encoding::Utf8, false, true, 4, 6},
      {"whole word underscore", "my_var var", "var", Encoding::Utf8, false, true, 7, 10},
      {"whole word punctuation needle", "x--y --", "--", Encoding::Utf8, false, true, 1, 3},
      {"never inside a character", "\xC3\xA4", "\xA4", Encoding::Utf8, true, false, -1, -1},
      {"a lone byte finds itself", "a\xFF" "b\xFF", "\xFF", Encoding::Utf8, false, false, 1, 2},
      {"a lone lead byte ends at the next byte", "\xC4\xFF", "\xFF", Encoding::Utf8, false, false, 1, 2},
      {"empty needle", "abc", "", Encoding::Utf8, false, false, -1, -1},
  };
  for (const Case& c : cases) {
    const std::string text = InEncoding(c.text, c.encoding);
    const std::string needle = InEncoding(c.needle, c.encoding);
    const auto found = html::FindText(text, 0, text.size(), needle, c.encoding,
                                      {.matchCase = c.matchCase, .wholeWord = c.wholeWord});
    EXPECT_EQ(found ? static_cast<long>(found->start) : -1L, c.start) << c.name;
    EXPECT_EQ(found ? static_cast<long>(found->end) : -1L, c.end) << c.name;
  }
}

TEST(TextSearchTest, KeepsWithinTheRangeInBothDirections) {
  const std::string text = "Äa äa ÄA äA";  // Ä takes two bytes
  const html::SearchOptions forward{};
  const html::SearchOptions backward{.forward = false};
  struct Range {
    std::size_t from, to;
    bool forward;
    long start;
  };
  const Range ranges[] = {
      {0, text.size(), true, 0},   {1, text.size(), true, 4},  {4, 7, true, 4},
      {4, 6, true, -1},            {0, text.size(), false, 12}, {0, 13, false, 8},
      {0, 3, false, 0},            {5, 8, false, -1},
  };
  for (const Range& r : ranges) {
    const auto found = html::FindText(text, r.from, r.to, "äa", Encoding::Utf8, r.forward ? forward : backward);
    EXPECT_EQ(found ? static_cast<long>(found->start) : -1, r.start) << r.from << ".." << r.to;
    if (found) {
      EXPECT_LE(found->end, r.to);
    }
  }
}

TEST(TextSearchTest, FoldsAndClassifiesCharacters) {
  EXPECT_EQ(html::FoldCase(U'Ä'), U'ä');
  EXPECT_EQ(html::FoldCase(U'ä'), U'ä');
  EXPECT_EQ(html::FoldCase(U'Σ'), U'σ');
  EXPECT_EQ(html::FoldCase(U'ς'), U'σ');
  EXPECT_EQ(html::FoldCase(U'€'), U'€');
  EXPECT_EQ(html::FoldCase(U'\U00010400'), U'\U00010428');  // Deseret
  for (const char32_t letter : {U'a', U'Z', U'_', U'7', U'é', U'ß', U'Ж', U'日', U'\u0301', U'٣'}) {
    EXPECT_TRUE(html::IsWordCharacter(letter)) << static_cast<long>(letter);
  }
  for (const char32_t other : {U' ', U'-', U'\u00A0', U'×', U'€', U'\u2014', U'\u3002', U'\U0001F600'}) {
    EXPECT_FALSE(html::IsWordCharacter(other)) << static_cast<long>(other);
  }
}

}  // namespace
