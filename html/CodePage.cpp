#include "html/CodePage.h"

#include <array>

#include "html/Utf8.h"

namespace html {
namespace {

// 0x80-0x9F is the only range where the code page differs from Latin-1. The
// five bytes Windows leaves undefined keep their C1 code points, which keeps
// every byte string lossless.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

struct CaseTables {
  std::array<unsigned char, 256> upper{};
  std::array<unsigned char, 256> lower{};
};

constexpr CaseTables MakeCaseTables() {
  CaseTables tables;
  for (int b = 0; b < 256; ++b) {
    tables.upper[b] = static_cast<unsigned char>(b);
    tables.lower[b] = static_cast<unsigned char>(b);
  }
  auto pair = [&tables](int upperByte, int lowerByte) {
    tables.upper[lowerByte] = static_cast<unsigned char>(upperByte);
    tables.lower[upperByte] = static_cast<unsigned char>(lowerByte);
  };
  for (int b = 'A'; b <= 'Z'; ++b) pair(b, b + 0x20);
  for (int b = 0xC0; b <= 0xDE; ++b) {
    if (b != 0xD7) pair(b, b + 0x20);
  }
  pair(0x8A, 0x9A);
  pair(0x8C, 0x9C);
  pair(0x8E, 0x9E);
  pair(0x9F, 0xFF);
  return tables;
}

constexpr CaseTables kCase = MakeCaseTables();

void AppendAnsi(char32_t cp, std::string* out, bool* lossless) {
  const int byte = UnicodeToAnsiByte(cp);
  if (byte < 0) {
    out->push_back('?');
    *lossless = false;
  } else {
    out->push_back(static_cast<char>(byte));
  }
}

std::string MapBytes(std::string_view text, const std::array<unsigned char, 256>& table) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
  return out;
}

}  // namespace

char32_t AnsiByteToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
  return byte;
}

int UnicodeToAnsiByte(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return static_cast<int>(codePoint);
  }
  for (int i = 0; i < static_cast<int>(kHighControls.size()); ++i) {
    if (kHighControls[i] == codePoint) return 0x80 + i;
  }
  return -1;
}

std::u16string AnsiToUtf16(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (char c : bytes) out.push_back(static_cast<char16_t>(AnsiByteToUnicode(static_cast<unsigned char>(c))));
  return out;
}

std::string AnsiToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) AppendUtf8(AnsiByteToUnicode(static_cast<unsigned char>(c)), &out);
  return out;
}

std::string Utf16ToAnsi(std::u16string_view text, bool* lossless) {
  bool allMapped = true;
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    const bool highSurrogate = unit >= 0xD800 && unit <= 0xDBFF;
    const bool lowSurrogate = unit >= 0xDC00 && unit <= 0xDFFF;
    if (highSurrogate && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      ++i;  // a pair is one character beyond U+FFFF, which the code page never holds
      out.push_back('?');
      allMapped = false;
    } else if (highSurrogate || lowSurrogate) {
      out.push_back('?');
      allMapped = false;
    } else {
      AppendAnsi(unit, &out, &allMapped);
    }
  }
  if (lossless) *lossless = allMapped;
  return out;
}

std::string Utf8ToAnsi(std::string_view text, bool* lossless) {
  bool allMapped = true;
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    // A malformed sequence becomes one "?" for its longest valid prefix.
    const Utf8Char c = DecodeUtf8Char(text, i);
    i += c.length;
    if (c.valid) {
      AppendAnsi(c.codePoint, &out, &allMapped);
    } else {
      out.push_back('?');
      allMapped = false;
    }
  }
  if (lossless) *lossless = allMapped;
  return out;
}

std::string UpperAnsi(std::string_view text) { return MapBytes(text, kCase.upper); }

std::string LowerAnsi(std::string_view text) { return MapBytes(text, kCase.lower); }

char UpperAnsiChar(char c) { return static_cast<char>(kCase.upper[static_cast<unsigned char>(c)]); }

char LowerAnsiChar(char c) { return static_cast<char>(kCase.lower[static_cast<unsigned char>(c)]); }

bool EqualUpperAnsi(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && UpperAnsiChar(a[i]) != UpperAnsiChar(b[i])) return false;
  }
  return true;
}

}  // namespace html
