#include "html/CodePage.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

#include <gtest/gtest.h>

namespace html {
namespace {

std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  return bytes;
}

TEST(CodePageTest, EveryByteSurvivesBothRoundTrips) {
  const std::string bytes = AllBytes();
  bool lossless = false;
  EXPECT_EQ(html::Utf16ToAnsi(html::AnsiToUtf16(bytes), &lossless), bytes);
  EXPECT_TRUE(lossless);
  lossless = false;
  EXPECT_EQ(html::Utf8ToAnsi(html::AnsiToUtf8(bytes), &lossless), bytes);
  EXPECT_TRUE(lossless);
}

TEST(CodePageTest, ByteToCodePointIsOneToOne) {
  for (int b = 0; b < 256; ++b) {
    const char32_t cp = html::AnsiByteToUnicode(static_cast<unsigned char>(b));
    EXPECT_EQ(html::UnicodeToAnsiByte(cp), b) << "byte " << b;
  }
}

TEST(CodePageTest, KnownMappings) {
  const std::pair<unsigned char, char32_t> cases[] = {
      {0x00, 0x0000}, {0x41, 0x0041}, {0x7F, 0x007F}, {0x80, 0x20AC}, {0x81, 0x0081},
      {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D}, {0x85, 0x2026},
      {0x8A, 0x0160}, {0x92, 0x2019}, {0x99, 0x2122}, {0x9F, 0x0178}, {0xA0, 0x00A0},
      {0xE9, 0x00E9}, {0xFF, 0x00FF},
  };
  for (const auto& [byte, cp] : cases) {
    EXPECT_EQ(html::AnsiByteToUnicode(byte), cp) << "byte " << int(byte);
  }
  EXPECT_EQ(html::AnsiToUtf8("\x80\x9F\xE9"), "\xE2\x82\xAC\xC5\xB8\xC3\xA9");
}

TEST(CodePageTest, C1CodePointsOutsideTheFiveHaveNoByte) {
  for (char32_t cp = 0x80; cp < 0xA0; ++cp) {
    const bool kept = cp == 0x81 || cp == 0x8D || cp == 0x8F || cp == 0x90 || cp == 0x9D;
    EXPECT_EQ(html::UnicodeToAnsiByte(cp), kept ? static_cast<int>(cp) : -1) << "U+" << std::hex << static_cast<unsigned>(cp);
  }
}

TEST(CodePageTest, Utf16ThatTheCodePageCannotHoldBecomesQuestionMarks) {
  struct Case {
    std::u16string text;
    std::string expected;
  };
  const Case cases[] = {
      {u"a\u0101b", "a?b"},              // Latin Extended-A outside the table
      {u"\u20AC\u0080", "\x80?"},        // U+0080 has no byte; the euro sign does
      {u"x\U0001F600y", "x?y"},          // a surrogate pair is one character
      {std::u16string(u"a\xD800") + u"b", "a?b"},  // lone high surrogate
      {std::u16string(u"\xDC00"), "?"},  // lone low surrogate
      {std::u16string(u"a\xD800"), "a?"},  // high surrogate at the end
  };
  for (const Case& c : cases) {
    bool lossless = true;
    EXPECT_EQ(html::Utf16ToAnsi(c.text, &lossless), c.expected);
    EXPECT_FALSE(lossless) << c.expected;
  }
  bool lossless = false;
  EXPECT_EQ(html::Utf16ToAnsi(u"", &lossless), "");
  EXPECT_TRUE(lossless);
}

TEST(CodePageTest, Utf8ThatIsMalformedOrUnmappableBecomesQuestionMarks) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"a\xC4\x81z", "a?z"},              // U+0101, well-formed but not in the table
      {"\xF0\x9F\x98\x80", "?"},          // U+1F600
      {"a\x80z", "a?z"},                  // stray continuation byte
      {"\xC0\xAF", "??"},                 // overlong "/"
      {"\xE0\x80\xAF", "???"},            // overlong three-byte form
      {"\xED\xA0\x80", "???"},            // encoded surrogate
      {"\xF4\x90\x80\x80", "????"},       // above U+10FFFF
      {"\xE2\x82", "?"},                  // truncated euro sign
      {"\xE2\x82z", "?z"},                // truncated, followed by ASCII
      {"\xFFok", "?ok"},                  // byte that never starts a sequence
  };
  for (const Case& c : cases) {
    bool lossless = true;
    EXPECT_EQ(html::Utf8ToAnsi(c.text, &lossless), c.expected) << c.expected;
    EXPECT_FALSE(lossless) << c.expected;
  }
}

TEST(CodePageTest, NulIsAnOrdinaryCharacter) {
  const std::string bytes("a\0b", 3);
  EXPECT_EQ(html::AnsiToUtf16(bytes), std::u16string(u"a\0b", 3));
  EXPECT_EQ(html::Utf8ToAnsi(html::AnsiToUtf8(bytes)), bytes);
}

TEST(CodePageTest, CaseMappingOfStrings) {
  EXPECT_EQ(html::UpperAnsi("<a href=\"caf\xE9\">\x9A\x9C\x9E\xFF\xDF\xB5\xF7"),
            "<A HREF=\"CAF\xC9\">\x8A\x8C\x8E\x9F\xDF\xB5\xF7");
  EXPECT_EQ(html::LowerAnsi("TABLE \xC0\xDE\xD7\x8A\x8C\x8E\x9F"), "table \xE0\xFE\xD7\x9A\x9C\x9E\xFF");
  EXPECT_EQ(html::UpperAnsi(std::string("a\0b", 3)), std::string("A\0B", 3));
}

// The table must agree with Unicode wherever the partner exists in the code
// page; glibc's C.UTF-8 case mapping serves as an independent reference.
TEST(CodePageTest, CaseMappingAgreesWithUnicodeOverEveryByte) {
  const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  if (utf8 == static_cast<locale_t>(nullptr)) GTEST_SKIP() << "no C.UTF-8 locale";
  auto expected = [](char32_t partner, int byte) {
    const int mapped = html::UnicodeToAnsiByte(partner);
    return static_cast<char>(mapped < 0 ? byte : mapped);
  };
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    const auto cp = static_cast<wint_t>(html::AnsiByteToUnicode(byte));
    const char c = static_cast<char>(b);
    EXPECT_EQ(html::UpperAnsiChar(c), expected(towupper_l(cp, utf8), b)) << "byte " << b;
    EXPECT_EQ(html::LowerAnsiChar(c), expected(towlower_l(cp, utf8), b)) << "byte " << b;
  }
  freelocale(utf8);
}

}  // namespace
}  // namespace html
