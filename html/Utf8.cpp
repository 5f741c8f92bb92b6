#include "html/Utf8.h"

#include <cstdint>
#include <cstring>

namespace html {

// 16 bytes at a time while they are all ASCII, which most of a page is.
std::size_t AsciiPrefix(std::string_view text, std::size_t pos) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  while (text.size() - pos >= 16) {
    std::uint64_t a, b;
    std::memcpy(&a, text.data() + pos, 8);
    std::memcpy(&b, text.data() + pos + 8, 8);
    if ((a | b) & kHighBits) break;
    pos += 16;
  }
  while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80) ++pos;
  return pos;
}

Utf8Char DecodeUtf8Char(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) return {lead, 1, true};
  // The narrowed second-byte ranges exclude overlong forms, surrogates and
  // values above U+10FFFF, as Unicode's table of well-formed sequences does.
  int trail = 0;
  char32_t cp = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    trail = 1;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    trail = 2;
    cp = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    trail = 3;
    cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {0xFFFD, 1, false};
  }
  std::size_t length = 1;
  for (int k = 0; k < trail; ++k) {
    const std::size_t at = pos + length;
    const auto next = at < text.size() ? static_cast<unsigned char>(text[at]) : 0u;
    if (next < low || next > high) return {0xFFFD, length, false};
    cp = (cp << 6) | (next & 0x3F);
    ++length;
    low = 0x80;
    high = 0xBF;
  }
  return {cp, length, true};
}

// The same rules as DecodeUtf8Char, unrolled: detection checks a whole page
// before it is shown, so this runs at memory speed on ASCII and close to it
// on text that is all multi-byte.
bool IsValidUtf8(std::string_view text, bool* hasMultibyte) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  bool multibyte = false;
  std::size_t pos = 0;
  const auto trail = [&](std::size_t at) { return at < size && (bytes[at] & 0xC0) == 0x80; };
  bool valid = true;
  while (valid) {
    pos = AsciiPrefix(text, pos);
    if (pos >= size) break;
    multibyte = true;
    do {
      const unsigned char lead = bytes[pos];
      if (lead < 0x80) break;
      if (lead >= 0xC2 && lead <= 0xDF) {
        valid = trail(pos + 1);
        pos += 2;
      } else if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char second = pos + 1 < size ? bytes[pos + 1] : 0;
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        valid = second >= low && second <= high && trail(pos + 2);
        pos += 3;
      } else if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char second = pos + 1 < size ? bytes[pos + 1] : 0;
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        valid = second >= low && second <= high && trail(pos + 2) && trail(pos + 3);
        pos += 4;
      } else {
        valid = false;
      }
    } while (valid && pos < size);
  }
  if (hasMultibyte) *hasMultibyte = multibyte;
  return valid;
}

void AppendUtf8(char32_t cp, std::string* out) {
  if (cp < 0x80) {
    out->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace html
