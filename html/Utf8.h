#pragma once
// UTF-8 itself: reading one character, checking a whole text, writing a code
// point. The code page and the encodings of a page both build on it.

#include <cstddef>
#include <string>
#include <string_view>

namespace html {

// One UTF-8 character at pos (pos < text.size()). A well-formed sequence
// gives its code point and length; a malformed one gives valid == false and
// the length of its maximal subpart (at least 1), the unit that one U+FFFD
// replaces.
struct Utf8Char {
  char32_t codePoint;
  std::size_t length;
  bool valid;
};
Utf8Char DecodeUtf8Char(std::string_view text, std::size_t pos);

// True when text is well-formed UTF-8; *hasMultibyte (when given) tells
// whether any character is outside ASCII. Fast on mostly-ASCII pages.
bool IsValidUtf8(std::string_view text, bool* hasMultibyte = nullptr);

// Appends the UTF-8 form of a code point (at most U+10FFFF).
void AppendUtf8(char32_t codePoint, std::string* out);

// The end of the run of ASCII bytes that begins at pos (pos itself when the
// byte there is not ASCII); reads 16 bytes at a time.
std::size_t AsciiPrefix(std::string_view text, std::size_t pos);

}  // namespace html
