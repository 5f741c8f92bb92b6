#include "html/Encoding.h"

#include <gtest/gtest.h>

namespace html {
namespace {

struct DetectCase {
  const char* name;
  std::string bytes;
  Encoding encoding;
  std::string declared;
};

const std::string kCafe = "Caf\xC3\xA9 \xE2\x80\x94 \xE6\x97\xA5\xE6\x9C\xAC";  // Café — 日本

class DetectEncodingTest : public testing::TestWithParam<DetectCase> {};

TEST_P(DetectEncodingTest, FirstMatchingRuleWins) {
  const DetectCase& c = GetParam();
  const EncodingGuess guess = DetectEncoding(c.bytes);
  EXPECT_EQ(guess.encoding, c.encoding);
  EXPECT_EQ(guess.declared, c.declared);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, DetectEncodingTest,
    testing::Values(
        DetectCase{"Empty", "", html::Encoding::Western, ""},
        DetectCase{"AsciiOnly", "<p>plain</p>", Encoding::Western, ""},
        DetectCase{"Bom", "\xEF\xBB\xBF<p>x</p>", Encoding::Utf8, ""},
        DetectCase{"BomBeatsDeclaration", "\xEF\xBB\xBF<meta charset=shift_jis>", Encoding::Utf8, ""},
        DetectCase{"MetaCharset", "<meta charset=\"utf-8\"><p>x", Encoding::Utf8, ""},
        DetectCase{"MetaCharsetUnquotedUpper", "<META CHARSET=UTF8>", Encoding::Utf8, ""},
        DetectCase{"MetaCharsetOldLabel", "<meta charset='unicode-1-1-utf-8'>", Encoding::Utf8, ""},
        DetectCase{"MetaCharsetBlanks", "<meta charset=\" utf-8 \">", Encoding::Utf8, ""},
        DetectCase{"SelfClosingMeta", "<meta/charset=\"utf-8\"/>", Encoding::Utf8, ""},
        DetectCase{"HttpEquiv",
                   "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">", Encoding::Utf8, ""},
        DetectCase{"HttpEquivAfterContent", "<meta content='text/html;charset = \"utf-8\"' http-equiv=content-type>",
                   Encoding::Utf8, ""},
        DetectCase{"ContentWithoutPragmaIgnored", "<meta content=\"text/html; charset=utf-8\">" + kCafe,
                   Encoding::Utf8, ""},
        DetectCase{"ContentWithoutPragmaFallsThrough", "<meta content=\"text/html; charset=utf-8\">caf\xE9",
                   Encoding::Western, ""},
        DetectCase{"DeclaredWesternBeatsUtf8Bytes", "<meta charset=iso-8859-1>" + kCafe, Encoding::Western, ""},
        DetectCase{"WesternFamily", "<meta charset=windows-1252>", Encoding::Western, ""},
        DetectCase{"UsAscii", "<meta http-equiv=content-type content=\"text/html; charset=us-ascii\">",
                   Encoding::Western, ""},
        DetectCase{"Unsupported", "<meta charset=\"Shift_JIS\">" + kCafe, Encoding::Western, "shift_jis"},
        // A label that names no encoding is skipped; the scan goes on.
        DetectCase{"UnknownLabelSkipped", "<meta charset=\"foo\"><meta charset=\"utf-8\">", Encoding::Utf8, ""},
        DetectCase{"MisspeltLabelSkipped", "<meta charset=utf-9><p>caf\xE9<meta charset=koi8-r>", Encoding::Western,
                   "koi8-r"},
        DetectCase{"UnknownContentLabelSkipped",
                   "<meta http-equiv=content-type content=\"text/html; charset=foo\"><meta charset=utf-8>",
                   Encoding::Utf8, ""},
        // A charset that names nothing still outranks the content of its meta.
        DetectCase{"FailedCharsetHidesContent",
                   "<meta charset=foo http-equiv=content-type content=\"text/html; charset=shift_jis\">" + kCafe,
                   Encoding::Utf8, ""},
        DetectCase{"LaterCharsetThatFailsDropsContent",
                   "<meta http-equiv=content-type content=\"charset=gbk\" charset=foo><meta charset=utf-8>",
                   Encoding::Utf8, ""},
        // A meta's UTF-16 label means UTF-8; x-user-defined means Western.
        DetectCase{"Utf16MetaMeansUtf8", "<meta charset=utf-16>caf\xE9", Encoding::Utf8, ""},
        DetectCase{"Utf16ContentMeansUtf8", "<meta http-equiv=content-type content='charset=\"UCS-2\"'>",
                   Encoding::Utf8, ""},
        DetectCase{"UserDefinedMeansWestern", "<meta charset=x-user-defined>" + kCafe, Encoding::Western, ""},
        // A real UTF-16 page starts with its byte order mark.
        DetectCase{"Utf16LeBom", std::string("\xFF\xFE<\0m\0e\0t\0a\0", 12), Encoding::Western, "utf-16le"},
        DetectCase{"Utf16BeBom", std::string("\xFE\xFF\0<\0p\0>", 8), Encoding::Western, "utf-16be"},
        DetectCase{"Utf16XmlDeclaration", std::string("<\0?\0x\0m\0l\0", 10), Encoding::Western, "utf-16le"},
        DetectCase{"XmlDeclaration", "<?xml version=\"1.0\" encoding='Shift_JIS'?><p>", Encoding::Western,
                   "shift_jis"},
        DetectCase{"XmlDeclarationUtf8", "<?xml version=\"1.0\" encoding=\"utf-8\"?>", Encoding::Utf8, ""},
        DetectCase{"MetaBeatsXmlDeclaration", "<?xml version=\"1.0\" encoding=\"gbk\"?><meta charset=utf-8>",
                   Encoding::Utf8, ""},
        // Every tag's attributes are read: a ">" in a quoted value ends no
        // tag, and a quote never closed hides every later meta.
        DetectCase{"GtInQuotedValue", "<a title=\"x > <meta charset=koi8-r>\"><meta charset=utf-8>",
                   Encoding::Utf8, ""},
        DetectCase{"UnclosedQuoteSwallowsMeta", "<a title=\"x > y <meta charset=utf-8><p>caf\xE9", Encoding::Western,
                   ""},
        DetectCase{"GtInEndTagValue", "</a title='>'><meta charset=utf-8>", Encoding::Utf8, ""},
        // A meta counts only when read to its ">".
        DetectCase{"MetaCutShort", "<p>caf\xE9<meta charset=utf-8 ", Encoding::Western, ""},
        DetectCase{"Gbk", "<meta charset=GBK>", Encoding::Western, "gbk"},
        DetectCase{"LabelAsWritten", "<meta charset=' X-SJIS '>", Encoding::Western, "x-sjis"},
        DetectCase{"Cyrillic", "<meta http-equiv=Content-Type content=\"text/html; charset=windows-1251\">",
                   Encoding::Western, "windows-1251"},
        DetectCase{"CommentHidesMeta", "<!-- <meta charset=utf-8> -->caf\xE9", Encoding::Western, ""},
        DetectCase{"ShortComment", "<!--><meta charset=utf-8>", Encoding::Utf8, ""},
        DetectCase{"MetaInsideAttributeValue", "<p title='<meta charset=utf-8>'>caf\xE9", Encoding::Western, ""},
        DetectCase{"MetaNamePrefix", "<metadata charset=utf-8>caf\xE9", Encoding::Western, ""},
        DetectCase{"EmptyCharsetSkipped", "<meta charset=\"\"><meta charset=utf-8>", Encoding::Utf8, ""},
        DetectCase{"FirstAttributeOfANameCounts", "<meta charset=utf-8 charset=shift_jis>", Encoding::Utf8, ""},
        DetectCase{"DeclarationPast1024Bytes", std::string(1024, ' ') + "<meta charset=utf-8>caf\xE9",
                   Encoding::Western, ""},
        DetectCase{"DeclarationCutAt1024", std::string(1010, ' ') + "<meta charset=utf-8>caf\xE9",
                   Encoding::Western, ""},
        DetectCase{"UndeclaredUtf8", "<title>" + kCafe + "</title>", Encoding::Utf8, ""},
        DetectCase{"Utf8AfterLongAsciiRun", std::string(5000, 'a') + "\xC3\xA9", Encoding::Utf8, ""},
        DetectCase{"InvalidUtf8IsWestern", "<title>" + kCafe + "\xE9</title>", Encoding::Western, ""},
        DetectCase{"TruncatedAtEnd", "abc\xE6\x97", Encoding::Western, ""},
        DetectCase{"Windows1252Quotes", "\x93quoted\x94 \x80", Encoding::Western, ""}),
    [](const testing::TestParamInfo<DetectCase>& info) { return info.param.name; });

TEST(EncodingTest, DecodeUtf8CharTable) {
  struct Case {
    std::string bytes;
    char32_t codePoint;
    std::size_t length;
    bool valid;
  };
  const Case cases[] = {
      {"A", 'A', 1, true},
      {std::string(1, '\0'), 0, 1, true},
      {"\xC3\xA9", 0xE9, 2, true},
      {"\xE2\x82\xAC", 0x20AC, 3, true},
      {"\xF0\x9F\x98\x80", 0x1F600, 4, true},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4, true},
      {"\x80", 0xFFFD, 1, false},          // lone continuation byte
      {"\xC0\xAF", 0xFFFD, 1, false},      // overlong lead
      {"\xE0\x80\xAF", 0xFFFD, 1, false},  // overlong three-byte form
      {"\xED\xA0\x80", 0xFFFD, 1, false},  // encoded surrogate
      {"\xF4\x90\x80\x80", 0xFFFD, 1, false},  // above U+10FFFF
      {"\xF5\x80", 0xFFFD, 1, false},      // byte that never leads
      {"\xE2\x82z", 0xFFFD, 2, false},     // truncated, then ASCII
      {"\xF0\x9F\x98", 0xFFFD, 3, false},  // truncated at the end
  };
  for (const Case& c : cases) {
    const Utf8Char got = DecodeUtf8Char(c.bytes, 0);
    EXPECT_EQ(got.valid, c.valid) << testing::PrintToString(c.bytes);
    EXPECT_EQ(got.length, c.length) << testing::PrintToString(c.bytes);
    if (c.valid) {
      EXPECT_EQ(got.codePoint, c.codePoint) << testing::PrintToString(c.bytes);
    }
  }
}

TEST(EncodingTest, DecodeToUtf8ReplacesEachMaximalSubpart) {
  EXPECT_EQ(html::DecodeToUtf8(kCafe, Encoding::Utf8), kCafe);
  EXPECT_EQ(html::DecodeToUtf8("a\xE9z\xE2\x82\xF0\x9F\x98", Encoding::Utf8),
            "a\xEF\xBF\xBDz\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(html::DecodeToUtf8("\x80\x93x\x94\xE9", Encoding::Western), "\xE2\x82\xAC\xE2\x80\x9Cx\xE2\x80\x9D\xC3\xA9");
  const std::string nul("a\0b", 3);
  EXPECT_EQ(html::DecodeToUtf8(nul, Encoding::Utf8), nul);
  for (std::string bytes : {std::string("\xFF\xFE"), kCafe + "\xC0"}) {
    for (html::Encoding e : {Encoding::Utf8, Encoding::Western}) EXPECT_TRUE(html::IsValidUtf8(html::DecodeToUtf8(bytes, e)));
  }
}

TEST(EncodingTest, EncodeWritesWhatTheEncodingHoldsAndReferencesTheRest) {
  struct Case {
    std::string utf8;
    Encoding encoding;
    std::string expected;
  };
  const Case cases[] = {
      {"\xC3\xA9\xE6\x97\xA5", Encoding::Utf8, "\xC3\xA9\xE6\x97\xA5"},                 // é日
      {"\xE2\x82\xAC\xE2\x80\x93\xE2\x80\x9Cx\xE2\x80\x9D", Encoding::Western, "\x80\x96\x93x\x94"},  // €–“x”
      {"\xC3\xA9\xE6\x97\xA5", Encoding::Western, "\xE9&#26085;"},
      {"\xF0\x9F\x98\x80", Encoding::Western, "&#128512;"},
      {"\xC2\x80", Encoding::Western, "&#128;"},  // U+0080 is not the byte 0x80
      {"\xC2\x81", Encoding::Western, "\x81"},    // one of the five kept C1 controls
      {"a\xFFz", Encoding::Utf8, "a\xEF\xBF\xBDz"},
      {"a\xFFz", Encoding::Western, "a&#65533;z"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(html::EncodeFromUtf8(c.utf8, c.encoding), c.expected) << testing::PrintToString(c.utf8);
  }
}

std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  return bytes;
}

TEST(EncodingTest, Utf16BridgeKeepsEveryByteInBothEncodings) {
  const std::string mixed = kCafe + "\r\n\xE9\x80\0\xC3\r\xF0\x9F\x98\x80\n\xED\xA0\x80" + AllBytes();
  for (html::Encoding e : {Encoding::Utf8, Encoding::Western}) {
    EXPECT_EQ(html::EncodeFromUtf16(html::DecodeToUtf16(mixed, e), e), mixed);
  }
  EXPECT_EQ(html::DecodeToUtf16("x\xE9\xF0\x9F\x98\x80", Encoding::Utf8), std::u16string(u"x\xDCE9\U0001F600"));
}

TEST(EncodingTest, Utf16TypedTextIsEncodedOrReferenced) {
  EXPECT_EQ(html::EncodeFromUtf16(u"\u20AC\u2013\u201Cx\u201D", Encoding::Western), "\x80\x96\x93x\x94");
  EXPECT_EQ(html::EncodeFromUtf16(u"\u00E9\u65E5", Encoding::Utf8), "\xC3\xA9\xE6\x97\xA5");
  EXPECT_EQ(html::EncodeFromUtf16(u"\u65E5\U0001F600", Encoding::Western), "&#26085;&#128512;");
  EXPECT_EQ(html::EncodeFromUtf16(std::u16string(u"a\xD800z"), Encoding::Utf8), "a\xEF\xBF\xBDz");
  EXPECT_EQ(html::EncodeFromUtf16(std::u16string(u"a\xDC41"), Encoding::Western), "a&#65533;");
}

TEST(EncodingTest, CharacterStartNeverSplitsAWellFormedCharacter) {
  const std::string text = "a\xE6\x97\xA5\xE9\x80z\xF0\x9F\x98\x80";
  //                        0 1   2   3   4   5   6 7   8   9   10
  const std::size_t expected[] = {0, 1, 1, 1, 4, 5, 6, 7, 7, 7, 7, 11};
  for (std::size_t pos = 0; pos <= text.size(); ++pos) {
    EXPECT_EQ(html::CharacterStart(text, pos, Encoding::Utf8), expected[pos]) << pos;
    EXPECT_EQ(html::CharacterStart(text, pos, Encoding::Western), pos) << pos;
  }
}

TEST(EncodingTest, EveryLabelOfTheStandardNamesItsEncoding) {
  const struct {
    const char* label;
    const char* name;
  } cases[] = {
      {"utf8", "UTF-8"},         {" Latin1\f", "windows-1252"}, {"US-ASCII", "windows-1252"},
      {"866", "IBM866"},         {"sjis", "Shift_JIS"},         {"cskoi8r", "KOI8-R"},
      {"x-gbk", "GBK"},          {"iso-2022-kr", "replacement"}, {"replacement", "replacement"},
      {"utf-16", "UTF-16LE"},    {"unicode", "UTF-16LE"},       {"ucs-2", "UTF-16LE"},
      {"unicodefffe", "UTF-16BE"}, {"x-user-defined", "x-user-defined"}, {"utf-9", ""},
      {"", ""},                  {"utf-8;", ""},                {"utf\xC3\xA9", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(html::EncodingNameOfLabel(c.label), c.name) << c.label;

  // Every UTF-16 label in a meta means UTF-8.
  for (const char* label : {"csunicode", "iso-10646-ucs-2", "ucs-2", "unicode", "unicodefeff", "utf-16", "utf-16le",
                            "unicodefffe", "utf-16be"}) {
    const EncodingGuess guess = DetectEncoding("<meta charset=" + std::string(label) + ">caf\xE9");
    EXPECT_EQ(guess.encoding, Encoding::Utf8) << label;
    EXPECT_EQ(guess.declared, "") << label;
  }
}

TEST(EncodingTest, LabelsAndTextEncoding) {
  html::Encoding e = Encoding::Western;
  EXPECT_TRUE(html::EncodingOfLabel(" UTF-8\t", &e));
  EXPECT_EQ(e, Encoding::Utf8);
  EXPECT_TRUE(html::EncodingOfLabel("Latin1", &e));
  EXPECT_EQ(e, Encoding::Western);
  EXPECT_FALSE(html::EncodingOfLabel("iso-8859-15", &e));
  EXPECT_EQ(html::TextEncoding("/home/\xE5\xBC\xA0\xE4\xBC\x9F/a.htm"), Encoding::Utf8);
  EXPECT_EQ(html::TextEncoding("caf\xE9"), Encoding::Western);
  EXPECT_EQ(html::TextEncoding("plain"), Encoding::Utf8);
}

}  // namespace
}  // namespace html
