// The code page: every byte string survives the way to UTF-8 and UTF-16 and
// back, text the code page cannot hold is reported as lossy, and the case
// mappings keep lengths and agree with each other.

#include <string>

#include "FuzzSupport.h"
#include "platform/CodePage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  bool lossless = false;
  FUZZ_CHECK(platform::Utf8ToAnsi(platform::AnsiToUtf8(bytes), &lossless) == bytes && lossless);
  FUZZ_CHECK(platform::Utf16ToAnsi(platform::AnsiToUtf16(bytes), &lossless) == bytes && lossless);
  FUZZ_CHECK(platform::Utf8PathToAnsi(platform::AnsiToUtf8(bytes)) == bytes);

  // The same bytes read as UTF-8 from the system: what converts losslessly
  // converts back to the same UTF-8, and a lossy name never loses its mark.
  const std::string fromUtf8 = platform::Utf8ToAnsi(bytes, &lossless);
  if (lossless) FUZZ_CHECK(platform::AnsiToUtf8(fromUtf8) == bytes);
  const std::string path = platform::Utf8PathToAnsi(bytes);
  FUZZ_CHECK(lossless ? path == fromUtf8 : path == fromUtf8 + '\0');

  std::u16string units;
  for (std::size_t i = 0; i + 1 < size; i += 2) units += static_cast<char16_t>(data[i] | data[i + 1] << 8);
  const std::string fromUtf16 = platform::Utf16ToAnsi(units, &lossless);
  if (lossless) FUZZ_CHECK(platform::AnsiToUtf16(fromUtf16) == units);

  const std::string upper = platform::UpperAnsi(bytes);
  const std::string lower = platform::LowerAnsi(bytes);
  FUZZ_CHECK(upper.size() == bytes.size() && lower.size() == bytes.size());
  FUZZ_CHECK(platform::UpperAnsi(lower) == upper);
  FUZZ_CHECK(platform::LowerAnsi(upper) == lower);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    FUZZ_CHECK(platform::UpperAnsiChar(bytes[i]) == upper[i]);
    const int back = platform::UnicodeToAnsiByte(platform::AnsiByteToUnicode(data[i]));
    FUZZ_CHECK(back == data[i]);
  }
  return 0;
}
