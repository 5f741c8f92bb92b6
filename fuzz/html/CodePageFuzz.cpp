// The code page and the document encodings: every byte string survives the
// way to UTF-8 and UTF-16 and back, text the code page cannot hold is
// reported as lossy, the case mappings keep lengths and agree with each
// other; detection always decides, and encoding text into a document never
// gives bytes that read back as other text.

#include <string>

#include "FuzzSupport.h"
#include "html/CodePage.h"
#include "html/Encoding.h"

namespace {

// What text reads back as once encoded into a document of encoding e: each
// character the encoding cannot hold as its numeric reference, malformed
// UTF-8 as U+FFFD.
std::string ReadBack(std::string_view utf8, html::Encoding e) {
  std::string expected;
  for (std::size_t at = 0; at < utf8.size();) {
    const html::Utf8Char c = html::DecodeUtf8Char(utf8, at);
    FUZZ_CHECK(c.length >= 1 && at + c.length <= utf8.size());
    at += c.length;
    const char32_t code = c.valid ? c.codePoint : U'\uFFFD';
    if (e == html::Encoding::Western && html::UnicodeToAnsiByte(code) < 0) {
      expected += "&#" + std::to_string(static_cast<unsigned long>(code)) + ";";
    } else {
      html::AppendUtf8(code, &expected);
    }
  }
  return expected;
}

void CheckEncodings(std::string_view bytes) {
  const html::EncodingGuess guess = html::DetectEncoding(bytes);
  FUZZ_CHECK(guess.encoding == html::Encoding::Utf8 || guess.encoding == html::Encoding::Western);
  for (const auto e : {html::Encoding::Utf8, html::Encoding::Western}) {
    FUZZ_CHECK(html::EncodeFromUtf16(html::DecodeToUtf16(bytes, e), e) == bytes);
    const std::string utf8 = html::DecodeToUtf8(bytes, e);
    FUZZ_CHECK(html::IsValidUtf8(utf8));
    FUZZ_CHECK(html::DecodeToUtf8(html::EncodeFromUtf8(bytes, e), e) == ReadBack(bytes, e));
    for (std::size_t pos = 0; pos < bytes.size(); pos += 7) {
      const std::size_t start = html::CharacterStart(bytes, pos, e);
      FUZZ_CHECK(start <= pos && (e == html::Encoding::Utf8 || start == pos));
    }
  }
  bool multibyte = false;
  if (html::IsValidUtf8(bytes, &multibyte)) {
    FUZZ_CHECK(html::EncodeFromUtf8(bytes, html::Encoding::Utf8) == bytes);
    FUZZ_CHECK(html::DecodeToUtf8(bytes, html::Encoding::Utf8) == bytes);
    // Without a declaration, valid UTF-8 with a multi-byte character is UTF-8.
    std::string lower(bytes);
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const bool utf16 = bytes.starts_with(std::string_view("<\0?\0x\0", 6)) ||
                       bytes.starts_with(std::string_view("\0<\0?\0x", 6));
    if (multibyte && !utf16 && lower.find("charset") == std::string::npos &&
        lower.find("encoding") == std::string::npos) {
      FUZZ_CHECK(guess.encoding == html::Encoding::Utf8);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  bool lossless = false;
  FUZZ_CHECK(html::Utf8ToAnsi(html::AnsiToUtf8(bytes), &lossless) == bytes && lossless);
  FUZZ_CHECK(html::Utf16ToAnsi(html::AnsiToUtf16(bytes), &lossless) == bytes && lossless);

  // The same bytes read as UTF-8: what converts losslessly converts back to
  // the same UTF-8.
  const std::string fromUtf8 = html::Utf8ToAnsi(bytes, &lossless);
  if (lossless) FUZZ_CHECK(html::AnsiToUtf8(fromUtf8) == bytes);

  std::u16string units;
  for (std::size_t i = 0; i + 1 < size; i += 2) units += static_cast<char16_t>(data[i] | data[i + 1] << 8);
  const std::string fromUtf16 = html::Utf16ToAnsi(units, &lossless);
  if (lossless) FUZZ_CHECK(html::AnsiToUtf16(fromUtf16) == units);

  const std::string upper = html::UpperAnsi(bytes);
  const std::string lower = html::LowerAnsi(bytes);
  FUZZ_CHECK(upper.size() == bytes.size() && lower.size() == bytes.size());
  FUZZ_CHECK(html::UpperAnsi(lower) == upper);
  FUZZ_CHECK(html::LowerAnsi(upper) == lower);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    FUZZ_CHECK(html::UpperAnsiChar(bytes[i]) == upper[i]);
    const int back = html::UnicodeToAnsiByte(html::AnsiByteToUnicode(data[i]));
    FUZZ_CHECK(back == data[i]);
  }
  CheckEncodings(bytes);
  return 0;
}
